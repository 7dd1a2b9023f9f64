#!/usr/bin/env python3
"""Writes the resource collection files of resources/ from the files that lie there.

One collection per bundle; a file added under one of the folders below joins its bundle the next
time this runs (the launcher's own collection is kept by hand and is not touched):

    python3 scripts/make-qrc.py            # rewrite the collections
    python3 scripts/make-qrc.py --check    # exit 1 when a committed collection is out of date
"""

import argparse
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources"))

IDENTITY = ["res/ombrel.ico", "res/ombrel_test.ico", "res/logo-Varo.png", "res/logo-Varo-test.png",
            "res/logo-Varo.icns", "res/logo-Varo-test.icns", "fonts/Ubuntu-R.ttf"]

# bundle file -> (folders taken whole, single files)
BUNDLES = {
    "identity.qrc": ([], IDENTITY),
    "images.qrc": (["flags", "img", "logo", "mimetypes"], ["res/myombrel_twins.html"]),
    "components.qrc": (["qml/OmbrelCommon"], []),
    "shaders.qrc": (["shaders"], []),
}


def files_under(root, folder):
    found = []
    for base, _dirs, names in os.walk(os.path.join(root, folder)):
        for name in names:
            found.append(os.path.relpath(os.path.join(base, name), root).replace(os.sep, "/"))
    return found


def collection(root, folders, singles):
    paths = list(singles)
    for folder in folders:
        paths += files_under(root, folder)
    missing = [p for p in paths if not os.path.isfile(os.path.join(root, p))]
    if missing:
        raise SystemExit("make-qrc: missing " + ", ".join(missing))
    body = "".join(f"        <file>{p}</file>\n" for p in sorted(set(paths)))
    return f'<!DOCTYPE RCC>\n<RCC version="1.0">\n    <qresource prefix="/">\n{body}    </qresource>\n</RCC>\n'


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--root", default=ROOT)
    args = parser.parse_args()
    stale = []
    for name, (folders, singles) in BUNDLES.items():
        text = collection(args.root, folders, singles)
        path = os.path.join(args.root, name)
        current = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if current == text:
            continue
        if args.check:
            stale.append(name)
        else:
            with open(path, "w", encoding="utf-8", newline="\n") as handle:
                handle.write(text)
    for name in stale:
        print(f"make-qrc: out of date: {name}", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
