#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what the desktop reads there: the program
# with its files, the menu entry, the icons and the quiz file type that opens in ORVA. Then stages
# an install as a package build does and checks that it writes nothing outside its stage.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$root/prefix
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

# The file type: the install itself brought the prefix's caches up to date, so the database maps
# *.oqt to the quiz type and the desktop's cache of entries offers ORVA for it.
[[ -f "$prefix/share/mime/globs2" ]] || fail "the install did not update the MIME database"
grep -qx 'application/x-orva-quiz:\*\.oqt' <(cut -d: -f2- "$prefix/share/mime/globs2") \
  || fail "*.oqt is not the quiz type"
[[ -f "$prefix/share/applications/mimeinfo.cache" ]] || fail "the install did not update the entries' cache"
grep -qx 'application/x-orva-quiz=orva.desktop;' "$prefix/share/applications/mimeinfo.cache" \
  || fail "ORVA is not offered for quiz files"

# A staged install for a package: the prefix it is meant for already has the desktop's folders,
# whose caches are the package's to update once it is installed. Nothing there may change.
target=$root/target
stage=$root/stage
mkdir -p "$target/share/mime/packages" "$target/share/applications"
before=$(find "$target" -printf '%p %y %s %T@\n' | sort)
DESTDIR="$stage" cmake --install "$build" --prefix "$target" >/dev/null
after=$(find "$target" -printf '%p %y %s %T@\n' | sort)
[[ "$after" == "$before" ]] || fail "the staged install wrote outside its stage:
$(diff <(echo "$before") <(echo "$after") || true)"
staged=$stage$target
[[ -f "$staged/share/applications/orva.desktop" && -f "$staged/share/mime/packages/orva-quiz.xml" ]] \
  || fail "the stage lacks the entry or the file type"
[[ "$(readlink -f "$staged/bin/orva")" == "$staged/lib/orva/orva" ]] || fail "the staged bin/orva leads elsewhere"
# Nor does the stage carry caches of its own, which would clash with those of the system.
[[ ! -e "$staged/share/mime/mime.cache" && ! -e "$staged/share/applications/mimeinfo.cache" ]] \
  || fail "the stage holds the desktop's caches"
echo "PASS: installed into a temporary prefix and staged for one"
