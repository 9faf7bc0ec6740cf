#!/usr/bin/env python3
"""Packs the game's content for the page: one package per picture set, each a data file (the
files one after the other) and a JSON list of where each file lies in it and where it goes in
the browser's file system (/content/...). The sd package also carries the sounds and the
licences. Sorted, so the same content gives the same bytes.

Usage: package-content.py RESOURCES OUTPUT_FOLDER
"""
import json
import os
import sys

# Package name: the top folders (and files) of the content it carries.
PACKAGES = {
    "sd": ["sd", "sound", "LICENSES.md"],
    "hd": ["hd"],
    "xd": ["xd"],
}


def files_below(root, entry):
    path = os.path.join(root, entry)
    if os.path.isfile(path):
        return [entry]
    found = []
    for folder, folders, names in os.walk(path):
        folders.sort()
        for name in sorted(names):
            found.append(os.path.relpath(os.path.join(folder, name), root))
    return found


def pack(root, output, name, entries):
    files = sorted(f for entry in entries for f in files_below(root, entry))
    listing = []
    offset = 0
    with open(os.path.join(output, f"content-{name}.data.tmp"), "wb") as data:
        for relative in files:
            with open(os.path.join(root, relative), "rb") as source:
                contents = source.read()
            data.write(contents)
            listing.append({"filename": "/content/" + relative.replace(os.sep, "/"),
                            "start": offset, "end": offset + len(contents)})
            offset += len(contents)
    with open(os.path.join(output, f"content-{name}.json.tmp"), "w") as metadata:
        json.dump({"files": listing}, metadata, indent=0)
    for suffix in ("data", "json"):
        target = os.path.join(output, f"content-{name}.{suffix}")
        os.replace(target + ".tmp", target)
    return offset


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root, output = sys.argv[1], sys.argv[2]
    os.makedirs(output, exist_ok=True)
    for name, entries in PACKAGES.items():
        size = pack(root, output, name, entries)
        print(f"package-content: content-{name}.data {size} bytes")


if __name__ == "__main__":
    main()
