# What the game reads of content/: maps, tilesets, manifests, paths, sheets, fonts with their
# licences, sounds. The sources they are built from (src/, src_terrain/, scripts, the level
# tools' terrain table) are left out. The install and the web build's content package both
# take the content through this one list (install(DIRECTORY) and file(COPY) arguments).
set(QUILLMOOR_CONTENT_FILES
  FILES_MATCHING
    PATTERN "*.tmj" PATTERN "*.tsj" PATTERN "*.json" PATTERN "*.png" PATTERN "*.ogg"
    PATTERN "*.ttf" PATTERN "*.LICENSE.txt"
  PATTERN "src" EXCLUDE
  PATTERN "src_terrain" EXCLUDE
  PATTERN "terrain.json" EXCLUDE)
