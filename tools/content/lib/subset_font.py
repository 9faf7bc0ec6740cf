#!/usr/bin/python3
"""Subsets a font to the characters the game shows and gives it a family name of its own (the
fonts' licences ask modified versions not to carry the original names). Deterministic: the
font's own timestamps are kept.

usage: subset_font.py INPUT[#INDEX] OUTPUT FAMILY (--text-file FILE | --unicodes U+XXXX,...)

INDEX picks one face of a collection (.ttc).
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def main(argv):
    source, target, family = argv[1], argv[2], argv[3]
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    unicodes = []
    text = ""
    if argv[4] == "--text-file":
        with open(argv[5], encoding="utf-8") as f:
            text = f.read()
    else:
        unicodes = [int(u.replace("U+", ""), 16) for u in argv[5].split(",")]
    index = -1
    if "#" in source:
        source, number = source.rsplit("#", 1)
        index = int(number)
    font = TTFont(source, recalcTimestamp=False, fontNumber=index)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text, unicodes=unicodes)
    subsetter.subset(font)
    rename(font, family)
    font.save(target, reorderTables=True)


def rename(font, family):
    table = font["name"]
    style = table.getDebugName(2) or "Regular"
    postscript = (family + "-" + style).replace(" ", "")
    for record in list(table.names):
        if record.nameID in (16, 17, 21, 22):
            table.removeNames(nameID=record.nameID)
    values = {1: family, 3: postscript, 4: family + " " + style, 6: postscript}
    for record in table.names:
        if record.nameID in values:
            record.string = values[record.nameID]


if __name__ == "__main__":
    main(sys.argv)
