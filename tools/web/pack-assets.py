#!/usr/bin/python3
"""The browser build's copy of the assets the content generator made for the desktop:

    tools/web/pack-assets.py FROM TO

The same files at the same sizes, but the pictures (TEXTURES/**.png) in 256 colours each,
dithered (libimagequant, as pngquant does it): the generator paints them in full colour at two
pixels per virtual unit, which is what a phone of 1080 to 1440 pixels across its short side
shows sharp, and in a palette they are a third of the download (13.2 MB of PNG to 5.1 MB:
the whole site fits in 15 MB) with no difference the eye finds. A picture the palette would
not make smaller is copied as it is.

Only files that changed since the last run are written again; TO/.stamp is touched when any
did, so the site's data file is packed again.
"""
import io
import os
import shutil
import sys

from PIL import Image, features

QUANTIZE = features.check_feature("libimagequant")


def in_palette(src, dst):
    with Image.open(src) as im:
        q = im.convert("RGBA").quantize(256, method=Image.LIBIMAGEQUANT, dither=Image.FLOYDSTEINBERG)
    out = io.BytesIO()
    q.save(out, "PNG", optimize=True)
    if out.tell() >= os.path.getsize(src):
        return False
    with open(dst, "wb") as f:
        f.write(out.getvalue())
    return True


def pack(src, dst, rel):
    picture = rel.startswith("TEXTURES" + os.sep) and rel.endswith(".png")
    if not (picture and QUANTIZE and in_palette(src, dst)):
        shutil.copyfile(src, dst)
    shutil.copystat(src, dst)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: pack-assets.py FROM TO")
    src_root, dst_root = sys.argv[1], sys.argv[2]
    if not os.path.isdir(os.path.join(src_root, "FontSkin")):
        sys.exit("pack-assets: no assets in %s (build the desktop game first)" % src_root)
    if not QUANTIZE:
        print("web: this Pillow has no libimagequant: the pictures go in full colour")
    wanted, changed = set(), 0
    for folder, _, files in os.walk(src_root):
        for name in files:
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, src_root)
            dst = os.path.join(dst_root, rel)
            wanted.add(rel)
            st = os.stat(src)
            if os.path.exists(dst) and int(os.stat(dst).st_mtime) == int(st.st_mtime):
                continue
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            pack(src, dst, rel)
            changed += 1
    # Files the generator no longer makes leave the copy too.
    for folder, _, files in os.walk(dst_root):
        for name in files:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, dst_root)
            if rel != ".stamp" and rel not in wanted:
                os.remove(path)
                changed += 1
    stamp = os.path.join(dst_root, ".stamp")
    if changed or not os.path.exists(stamp):
        with open(stamp, "w") as f:
            f.write("%d files packed\n" % changed)
    print("web: assets packed into %s (%d written)" % (dst_root, changed))


if __name__ == "__main__":
    main()
