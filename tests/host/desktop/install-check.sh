#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree as a packager and a player
# would: the menu entry and the AppStream file pass their validators, the icons have their
# sizes, the manual page renders, and the installed program starts from another folder (also after the tree was moved),
# reading the installed content and showing the main menu.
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

# The manual page renders without a warning and names every option of --help.
manual=$prefix/share/man/man6/vexilla.6
[ -f "$manual" ] || fail "no manual page"
warnings=$(groff -man -Tutf8 -ww -z "$manual" 2>&1) || fail "the manual page does not render"
[ -z "$warnings" ] || fail "the manual page: $warnings"
page=$(groff -man -Tutf8 "$manual" 2>/dev/null | sed 's/.\x08//g')
for option in $("$prefix/bin/vexilla" --help | grep -oE '^  --[a-z-]+'); do
  grep -qF -- "$option" <<<"$page" || fail "the manual page lacks $option"
done

# Fails unless the PNG holds a drawn screen: many colours, none of them covering almost all of it
# (a blank or single-colour frame is what a screenshot taken before the first screen looks like).
check_drawn() {
  python3 - "$1" <<'PY' || fail "$1 shows no screen"
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
pos, chunks, idat = 8, {}, b''
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b'IDAT':
        idat += body
    else:
        chunks[kind] = body
    pos += 12 + length
width, height, depth, colour = struct.unpack('>IIBB', chunks[b'IHDR'][:10])
assert depth == 8 and colour in (2, 6), 'an RGB or RGBA picture'
stride = {2: 3, 6: 4}[colour]
raw, rows, previous = zlib.decompress(idat), [], bytearray(width * stride)
for y in range(height):
    line = raw[y * (width * stride + 1):(y + 1) * (width * stride + 1)]
    kind, row = line[0], bytearray(line[1:])
    for x in range(len(row)):
        left = row[x - stride] if x >= stride else 0
        up, corner = previous[x], previous[x - stride] if x >= stride else 0
        if kind == 1: row[x] = (row[x] + left) & 255
        elif kind == 2: row[x] = (row[x] + up) & 255
        elif kind == 3: row[x] = (row[x] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    rows.append(bytes(row))
    previous = row
counts = {}
for row in rows[::4]:
    for x in range(0, len(row), stride * 4):
        key = row[x:x + 3]
        counts[key] = counts.get(key, 0) + 1
most = max(counts.values()) / sum(counts.values())
print(f'{sys.argv[1]}: {len(counts)} colours, the commonest on {most:.0%}')
sys.exit(0 if len(counts) >= 50 and most < 0.9 else 1)
PY
}

# Runs the installed program headless from an unrelated folder and checks it found the content
# under its own prefix, drew the main menu as its first screen, and shows it to a script.
run_from_elsewhere() {
  local root=$1 elsewhere=$work/elsewhere-$RANDOM
  mkdir -p "$elsewhere"
  (
    cd "$elsewhere"
    "$root/bin/vexilla" --help | grep -qF "content is read from $root/share/vexilla." ||
      fail "the program in $root does not read the content under it"
    "$root/bin/vexilla" --headless --data-dir "$elsewhere/data" --shots "$elsewhere/shots"
    printf 'wait 2\nexpect-screen MainMenu\nexpect-text Settings\n' >"$elsewhere/menu.script"
    "$root/bin/vexilla" --headless --lang en --data-dir "$elsewhere/data" \
      --script "$elsewhere/menu.script" || fail "the program in $root does not show the menu"
  )
  [ -s "$elsewhere/shots/first-frame.png" ] || fail "no first frame from $root"
  check_drawn "$elsewhere/shots/first-frame.png"
}
run_from_elsewhere "$prefix"
mv "$prefix" "$work/moved"
run_from_elsewhere "$work/moved"
echo "install-check: the install tree is complete and runs"
