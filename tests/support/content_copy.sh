# A copy of content/ in which test maps stand in for the game's rooms, for the runner's
# screenshot scripts (sourced by them; ROOT is the repository):
#   content_copy DIR          makes DIR: links to content/'s folders, and its rooms copied
#   content_map MAP ROOM DIR  puts tests/rooms/MAP.tmj into DIR as room ROOM
content_copy() {
  mkdir "$1"
  for d in "$ROOT"/content/*; do
    [ "$(basename "$d")" = rooms ] || ln -s "$d" "$1/$(basename "$d")"
  done
  mkdir "$1/rooms"
  cp "$ROOT"/content/rooms/*.tmj "$1/rooms/"
}

# The test maps reach the content through ../../content/; in the copy it is one folder up.
content_map() {
  sed 's#\.\./\.\./content/#../#g' "$ROOT/tests/rooms/$1.tmj" > "$3/rooms/$2.tmj"
}
