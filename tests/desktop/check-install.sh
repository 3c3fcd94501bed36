#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what the desktop reads there: the program
# with its files, the menu entry, the icons and the quiz file type that opens in ORVA.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

# The command runs the program in its own folder, where its bundled files lie.
[[ -L "$prefix/bin/orva" ]] || fail "bin/orva is not a link"
program=$(readlink -f "$prefix/bin/orva")
[[ -x "$program" ]] || fail "bin/orva leads to no program"
[[ -f "$(dirname "$program")/Bumble.mid" ]] || fail "Bumble.mid is not beside the program"

entry="$prefix/share/applications/orva.desktop"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'Exec=orva %f' "$entry" || fail "the entry does not hand the file to orva"
grep -qx 'Icon=orva' "$entry" || fail "the entry names another icon"

for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/orva.png"
  [[ "$(identify -format '%m %wx%h' "$icon")" == "PNG ${size}x${size}" ]] || fail "icon $size"
done

# The file type: the database built from the installed package maps *.oqt to it, and the
# desktop's cache of entries offers ORVA for it.
update-mime-database "$prefix/share/mime" >/dev/null
grep -qx 'application/x-orva-quiz:\*\.oqt' <(cut -d: -f2- "$prefix/share/mime/globs2") \
  || fail "*.oqt is not the quiz type"
update-desktop-database "$prefix/share/applications"
grep -qx 'application/x-orva-quiz=orva.desktop;' "$prefix/share/applications/mimeinfo.cache" \
  || fail "ORVA is not offered for quiz files"
echo "PASS: installed into a temporary prefix"
