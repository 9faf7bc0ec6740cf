#!/usr/bin/env bash
# Adds a deb-src entry for each Debian archive the machine already uses, so that
# `apt-get source` finds the SDL family's source packages (scripts/web/build-libs.sh).
#   --check  only answers: 0 when a deb-src entry exists
set -euo pipefail
lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
if [ "${1:-}" = "--check" ]; then
  grep -qsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' "${lists[@]}"
  exit
fi
target=/etc/apt/sources.list.d/vexilla-deb-src.sources
# deb822 files: each stanza of type deb, as deb-src.
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && [ "$file" != "$target" ] || continue
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ && !/(^|\n)Enabled:[ \t]*no/ {
         sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
done >"$target.tmp"
# One-line lists: each deb line, as deb-src.
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] || continue
  sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$file"
done >"${target%.sources}.list.tmp"
mv "$target.tmp" "$target"
if [ -s "${target%.sources}.list.tmp" ]; then
  mv "${target%.sources}.list.tmp" "${target%.sources}.list"
else
  rm -f "${target%.sources}.list.tmp"
fi
echo "deb-src: source entries written to $target"
