#!/usr/bin/env python3
"""Packs a content folder into a .zip the game plays from: swordbow --content content.zip.

The archive's top holds what the folder does (build.json, scenes/ ...). Entries are sorted
and dated 1980-01-01, so the same folder always packs to the same bytes. Symbolic links
are packed as the files they point at.

    tools/content/pack_content.py [CONTENT_DIR [OUT_ZIP]]   (default: content content.zip)
"""

import os
import sys
import zipfile

# Already compressed: deflating them again only costs time at every start.
STORED = {".png", ".ogg", ".ttf"}


def pack(folder, out):
    files = []
    for top, dirs, names in os.walk(folder, followlinks=True):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(top, name)
            files.append((os.path.relpath(path, folder).replace(os.sep, "/"), path))
    if not any(name == "build.json" for name, _ in files):
        sys.exit(f"pack_content: {folder} has no build.json; is it a content folder?")
    tmp = out + ".part"
    with zipfile.ZipFile(tmp, "w") as archive:
        for name, path in files:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            stored = os.path.splitext(name)[1].lower() in STORED
            info.compress_type = zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(path, "rb") as f:
                archive.writestr(info, f.read())
    os.replace(tmp, out)  # a stopped run never leaves half an archive under the real name


def main(argv):
    if len(argv) > 3 or (len(argv) > 1 and argv[1] in ("-h", "--help")):
        sys.exit(__doc__.strip())
    folder = argv[1] if len(argv) > 1 else "content"
    out = argv[2] if len(argv) > 2 else "content.zip"
    pack(folder, out)


if __name__ == "__main__":
    main(sys.argv)
