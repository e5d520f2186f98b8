#!/usr/bin/env bash
# Each generator writes into a scratch folder; every file it makes must equal the committed one,
# so an edit to a tool that was not run again (or a hand edit of its output) fails here, naming
# the file. .gitattributes marks what the tools make as generated, and nothing else: a file it
# marks that no tool makes any more is left over.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# The attributes come from git; a copy of the tree without its history checks the files only.
attributes=1
git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1 || attributes=0
generated() {
  [ "$(git -C "$root" check-attr generated -- "$1" | sed 's/.*: //')" = set ]
}

status=0
check() {
  local tool="$1" folder="$2"
  python3 "$root/tools/$tool" --out "$scratch/$folder" >/dev/null
  for made in "$scratch/$folder"/*; do
    local name committed
    name="$(basename "$made")"
    committed="$root/assets/$folder/$name"
    if [ ! -f "$committed" ]; then
      echo "tools/$tool makes assets/$folder/$name, which is not committed"
      status=1
    elif ! cmp -s "$made" "$committed"; then
      echo "assets/$folder/$name differs from what tools/$tool makes (run: python3 tools/$tool)"
      status=1
    elif [ "$attributes" -eq 1 ] && ! generated "assets/$folder/$name"; then
      echo "tools/$tool makes assets/$folder/$name, which .gitattributes does not mark generated"
      status=1
    fi
  done
  if [ "$attributes" -eq 1 ]; then
    for committed in "$root/assets/$folder"/*; do
      local name
      name="$(basename "$committed")"
      if generated "assets/$folder/$name" && [ ! -e "$scratch/$folder/$name" ]; then
        echo "assets/$folder/$name is marked generated, but no tool makes it"
        status=1
      fi
    done
  fi
}
check make_levels.py scenes
check make_meshes.py meshes
check make_sounds.py sounds
check make_textures.py textures
exit "$status"
