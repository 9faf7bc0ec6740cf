#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree as a packager and a player
# would: the menu entry and the AppStream file pass their validators, the icons have their
# sizes, and the installed program starts from another folder (also after the tree was moved),
# reading the installed content.
# usage: install-check.sh BUILD_DIR
set -euo pipefail
build=$1
id=org.vexilla.Vexilla
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install-check: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/vexilla" ] || fail "no program in bin/"
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml"
grep -q "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the entry names another icon"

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

# Runs the installed program headless from an unrelated folder and checks it found the content
# under its own prefix and drew its first frame.
run_from_elsewhere() {
  local root=$1 elsewhere=$work/elsewhere-$RANDOM
  mkdir -p "$elsewhere"
  (
    cd "$elsewhere"
    "$root/bin/vexilla" --help | grep -qF "content is read from $root/share/vexilla." ||
      fail "the program in $root does not read the content under it"
    "$root/bin/vexilla" --headless --data-dir "$elsewhere/data" --shots "$elsewhere/shots"
  )
  [ -s "$elsewhere/shots/first-frame.png" ] || fail "no first frame from $root"
}
run_from_elsewhere "$prefix"
mv "$prefix" "$work/moved"
run_from_elsewhere "$work/moved"
echo "install-check: the install tree is complete and runs"
