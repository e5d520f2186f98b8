#!/usr/bin/env bash
# Each generator writes into a scratch folder; every file it makes must equal the committed one,
# so an edit to a tool that was not run again (or a hand edit of its output) fails here, naming
# the file.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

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
    fi
  done
}
check make_levels.py scenes
check make_meshes.py meshes
check make_sounds.py sounds
check make_textures.py textures
exit "$status"
