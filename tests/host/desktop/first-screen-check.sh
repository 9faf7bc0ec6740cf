#!/usr/bin/env bash
# Runs an installed program headless from an unrelated folder, as a player would start it, and
# checks that it reads the content of its own install (CONTENT), that the screenshot of a run
# without a script shows a drawn screen, and that a script sees the main menu (with the
# feedback button of a platform without a store).
# usage: first-screen-check.sh PROGRAM CONTENT WORK_FOLDER
set -euo pipefail
program=$1 content=$2
elsewhere=$(mktemp -d "$3/elsewhere-XXXXXX")
fail() { echo "first-screen-check: $*" >&2; exit 1; }
cd "$elsewhere"
"$program" --help | grep -qF "content is read from $content." ||
  fail "$program does not read the content of its install ($content)"
"$program" --headless --data-dir "$elsewhere/data" --shots "$elsewhere/shots"
printf 'wait 2\nexpect-screen MainMenu\nexpect-text Settings\nexpect-text Feedback\nexpect-no-text Rate\n' >"$elsewhere/menu.script"
"$program" --headless --lang en --data-dir "$elsewhere/data" --script "$elsewhere/menu.script" ||
  fail "$program does not show the main menu"
shot=$elsewhere/shots/first-frame.png
[ -s "$shot" ] || fail "no first frame from $program"

# A drawn screen has many colours, none of them on almost all of it (a blank or single-colour
# frame is what a screenshot taken before the first screen looks like).
python3 - "$shot" <<'PY' || fail "$shot shows no screen"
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
