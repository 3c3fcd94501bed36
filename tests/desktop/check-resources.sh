#!/usr/bin/env bash
# Every bundled file lies beside the built program as it is in resources/, also after a bundled
# file was changed or added without the program being linked again.
set -euo pipefail
resources=$1
program_folder=$(realpath "$2")
cd "$resources"
status=0
while IFS= read -r -d '' file; do
  if ! cmp -s "$file" "$program_folder/$file"; then
    echo "FAIL: $file is missing or out of date beside the program" >&2
    status=1
  fi
done < <(find . -type f -print0)
[[ $status -eq 0 ]] && echo "PASS: the bundled files beside the program match resources/"
exit $status
