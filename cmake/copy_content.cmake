# cmake -DSOURCE=content -DDEST=dir -P copy_content.cmake: DEST becomes a copy of what the game
# reads of SOURCE (the web build's content package is made from it).
include("${CMAKE_CURRENT_LIST_DIR}/content_files.cmake")
file(REMOVE_RECURSE "${DEST}")
file(COPY "${SOURCE}/" DESTINATION "${DEST}" ${QUILLMOOR_CONTENT_FILES})
