#!/usr/bin/env bash
# Every header of the game opens with a comment on what it holds, so a reader knows a file
# before its first declaration; the test folders are left out.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
status=0
while IFS= read -r -d '' header; do
  if ! head -n 1 "$header" | grep -q '^//'; then
    echo "${header#"$root"/} does not open with a line on what it holds"
    status=1
  fi
done < <(find "$root" \( -path "$root/build" -o -path "$root/tests" -o -path "$root/.git" \
  -o -path "$root/node_modules" -o -path "$root/*/node_modules" \) -prune -o -name '*.h' -print0)
exit "$status"
