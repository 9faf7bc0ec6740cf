#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree as a packager and a player
# would: the menu entry and the AppStream file pass their validators, the icons have their
# sizes, the licences ship, the manual page renders, and the installed program starts from another folder (also after the tree was moved),
# reading the installed content and showing the main menu.
# usage: install-check.sh BUILD_DIR [BINDIR]   BINDIR: the program's folder in the prefix, as the
#        build was configured (CMAKE_INSTALL_BINDIR: bin, or games for a distribution's games)
set -euo pipefail
build=$1
bindir=${2:-bin}
id=org.vexilla.Vexilla
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install-check: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/$bindir/vexilla" ] || fail "no program in $bindir/"
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml"
grep -q "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the entry names another icon"
# Both speak every language of the game (one string table each): English untagged, the rest
# translated.
languages=$(find "$prefix/share/vexilla/sd/localization" -name '*-var.strings' | wc -l)
comments=$(grep -c '^Comment' "$prefix/share/applications/$id.desktop")
summaries=$(grep -c '<summary' "$prefix/share/metainfo/$id.metainfo.xml")
[ "$comments" -eq "$languages" ] || fail "the menu entry has $comments comments for $languages languages"
[ "$summaries" -eq "$languages" ] || fail "the AppStream data has $summaries summaries for $languages languages"

for size in 16 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  python3 - "$icon" "$size" <<'PY' || fail "$icon is not ${size}x${size}"
import struct, sys
with open(sys.argv[1], 'rb') as f:
    head = f.read(24)
width, height = struct.unpack('>II', head[16:24])
sys.exit(0 if head[:8] == b'\x89PNG\r\n\x1a\n' and width == height == int(sys.argv[2]) else 1)
PY
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"

# The licences ship: the code's, and the content's list with every licence text it refers to.
[ -f "$prefix/share/doc/vexilla/LICENSE" ] || fail "no LICENSE in share/doc/vexilla"
licences=$prefix/share/vexilla/LICENSES.md
[ -f "$licences" ] || fail "no LICENSES.md with the content"
! grep -n "/usr/share/common-licenses" "$licences" || fail "LICENSES.md names texts of a Debian system"
for text in $(grep -oE 'licenses/[A-Za-z0-9.+-]+\.txt' "$licences" | sort -u); do
  [ -s "$prefix/share/vexilla/$text" ] || fail "LICENSES.md refers to $text, which is not installed"
done

# The manual page renders without a warning and names every option of --help.
manual=$prefix/share/man/man6/vexilla.6
[ -f "$manual" ] || fail "no manual page"
warnings=$(groff -man -Tutf8 -ww -z "$manual" 2>&1) || fail "the manual page does not render"
[ -z "$warnings" ] || fail "the manual page: $warnings"
page=$(groff -man -Tutf8 "$manual" 2>/dev/null | sed 's/.\x08//g')
for option in $("$prefix/$bindir/vexilla" --help | grep -oE '^  --[a-z-]+'); do
  grep -qF -- "$option" <<<"$page" || fail "the manual page lacks $option"
done

# Runs the installed program from an unrelated folder (also after the tree was moved).
run_from_elsewhere() {
  "$(dirname "$0")/first-screen-check.sh" "$1/$bindir/vexilla" "$1/share/vexilla" "$work"
}
run_from_elsewhere "$prefix"
mv "$prefix" "$work/moved"
run_from_elsewhere "$work/moved"
echo "install-check: the install tree is complete and runs"
