"""Prints how many pixels of each uncompressed 8-bit TIFF plate (as Ghostscript's tiffsep
device writes them with -sCompression=none) carry ink: those that differ from the plate's
top-left corner, which the logo's box leaves blank. One line per plate: COUNT NAME.

    python3 plate_ink.py PLATE.tif...
"""
import struct
import sys


def read_plate(name):
    """The plate's width, height and pixels, one byte each, top row first."""
    data = open(name, "rb").read()
    order = "<" if data[:2] == b"II" else ">"
    (ifd,) = struct.unpack(order + "I", data[4:8])
    (entries,) = struct.unpack(order + "H", data[ifd:ifd + 2])
    tags = {}
    for i in range(entries):
        tag, kind, count, value = struct.unpack(order + "HHII", data[ifd + 2 + 12 * i:ifd + 14 + 12 * i])
        if kind == 3 and count == 1:
            value &= 0xFFFF if order == "<" else 0xFFFFFFFF
            if order == ">":
                value >>= 16
        if count > 1 and kind in (3, 4):
            size = 2 if kind == 3 else 4
            # Values that fit in the entry's four bytes stand there instead of at an offset.
            at = ifd + 2 + 12 * i + 8 if count * size <= 4 else value
            value = list(struct.unpack(order + ("H" if size == 2 else "I") * count, data[at:at + size * count]))
        tags[tag] = value
    offsets, counts = tags[273], tags[279]
    if not isinstance(offsets, list):
        offsets, counts = [offsets], [counts]
    return tags[256], tags[257], b"".join(data[o:o + c] for o, c in zip(offsets, counts))


if __name__ == "__main__":
    for name in sys.argv[1:]:
        pixels = read_plate(name)[2]
        blank = pixels[0]
        print(sum(1 for p in pixels if p != blank), name)
