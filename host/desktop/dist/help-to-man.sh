#!/bin/sh
# Writes the manual page vexilla.6 from the program's own --help, so that the two never differ.
# The user folders are shown as a player reads them (~/...), and the line naming where this
# build found its content is left out (FILES says where an installed program looks).
# usage: help-to-man.sh PROGRAM VERSION DATE OUTPUT
set -eu
program=$1 version=$2 date=$3 output=$4
home=/vexilla-manual-home
env -i HOME="$home" "$program" --help | sed "s|$home|~|g" |
  awk -v version="$version" -v date="$date" '
function roff(text) {
    gsub(/\\/, "\\e", text)
    gsub(/-/, "\\-", text)
    sub(/^[.'"'"']/, "\\\\\\&&", text)
    return text
}
# "  --size WxH        frame size..." or "  tap X Y    touch down...": the part before the first
# run of two blanks is the synopsis, the rest its help.
function item(line,    at, head, rest, words, i, out) {
    sub(/^  /, "", line)
    at = match(line, /  +/)
    head = at ? substr(line, 1, at - 1) : line
    rest = at ? substr(line, at + RLENGTH) : ""
    split(head, words, " ")
    out = "\\fB" roff(words[1]) "\\fR"
    for (i = 2; i in words; ++i) out = out " \\fI" roff(words[i]) "\\fR"
    print ".TP"
    print out
    if (rest != "") print roff(rest)
}
# "  Enter, Space      press ...": the keys in bold, then their help.
function key(line,    at) {
    sub(/^  /, "", line)
    at = match(line, /  +/)
    print ".TP"
    print "\\fB" roff(at ? substr(line, 1, at - 1) : line) "\\fR"
    if (at) print roff(substr(line, at + RLENGTH))
}
BEGIN {
    print ".TH VEXILLA 6 \"" date "\" \"vexilla " version "\" \"Games\""
    print ".SH NAME"
    print "vexilla \\- a quiz game about the flags of the world"
    print ".SH SYNOPSIS"
    print ".B vexilla"
    print "[\\fIoptions\\fR]"
    print ".SH DESCRIPTION"
    print "Pick a continent and one of seven modes: choose the right name among several, spell it"
    print "letter by letter, match six names to six flags, race the clock, go through flashcards"
    print "or look everything up in a table. Hint bulbs, stars and progress are kept between"
    print "games. Without options the game opens a window."
    print ".SH OPTIONS"
    part = "options"
}
/^usage:/ { next }
/^The game.s content/ { next }
/^exit status: / {
    sub(/^exit status: /, "")
    print ".SH EXIT STATUS"
    print roff($0)
    part = "between"
    next
}
/^Progress is kept in / { print ".SH FILES"; part = "files" }
/^keys in the window/ { print ".SH KEYS"; print roff($0); part = "keys"; next }
/^script commands/ { print ".SH SCRIPTS"; part = "scripts" }
/^$/ { if (part != "options") print ".PP"; next }
part == "options" && /^  -/ { item($0); next }
part == "scripts" && /^  [a-z]/ { item($0); next }
part == "keys" && /^  [^ ]/ { key($0); next }
/^                    / { sub(/^ +/, ""); print roff($0); next }
{ print roff($0) }
END {
    print ".PP"
    print "The game reads its content from \\fIresources\\fR next to the program, or else from"
    print "\\fI../share/vexilla\\fR relative to the program'"'"'s folder (\\fI/usr/share/vexilla\\fR for"
    print "\\fI/usr/games/vexilla\\fR), or from the folder given with \\fB\\-\\-resources\\fR."
}' >"$output"
