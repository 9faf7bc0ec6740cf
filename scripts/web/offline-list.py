#!/usr/bin/env python3
"""Writes the site's service worker from its template: the files the first visit caches (all
but the content packages, which the page names by its screen class) and a build name from all
of their contents, so that a new build replaces the cache.

Usage: offline-list.py SITE_FOLDER
"""
import hashlib
import json
import os
import sys

WORKER = "service-worker.js"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    site = sys.argv[1]
    template = os.path.join(site, WORKER + ".in")
    digest = hashlib.sha256()
    files = []
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if not os.path.isfile(path) or name.startswith(WORKER) or name.endswith(".log"):
            continue
        with open(path, "rb") as contents:
            digest.update(name.encode() + b"\0" + hashlib.sha256(contents.read()).digest())
        if not name.startswith("content-"):
            files.append(name)
    files.append("./")
    with open(template) as source:
        text = source.read()
    text = text.replace("@BUILD@", digest.hexdigest()[:16])
    text = text.replace("@FILES@", json.dumps(files))
    with open(os.path.join(site, WORKER), "w") as target:
        target.write(text)


if __name__ == "__main__":
    main()
