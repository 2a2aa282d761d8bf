#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Writes a Windows icon file from square RGBA PNGs, one image per size,
or the installer's side picture from one of them.

Usage: make_ico.py OUT.ico IN.png...
       make_ico.py --side OUT.bmp IN.png

Images up to 255 pixels are stored as 32-bit bitmaps with their mask, the
form every part of Windows reads; larger ones as the PNG itself, which is
how Windows expects a 256-pixel image. Only the standard library is used,
so a build needs nothing more than Python.
"""
import struct
import sys
import zlib


def read_png(path):
    """(size, rows of RGBA bytes) of an 8-bit RGBA, non-interlaced PNG."""
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    at, header, compressed = 8, None, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0) or width != height:
        raise SystemExit(f"{path}: wanted a square 8-bit RGBA PNG without interlacing")
    raw = zlib.decompress(compressed)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            left = row[x - 4] if x >= 4 else 0
            up = previous[x]
            corner = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - corner
                pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, rows, data


def bitmap(size, rows):
    """A 32-bit bottom-up bitmap with its AND mask (set where transparent)."""
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    mask = bytearray()
    mask_stride = (size + 31) // 32 * 4
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = row[4 * x:4 * x + 4]
            pixels += bytes((b, g, r, a))
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(pixels) + bytes(mask)


def side_picture(out, path):
    """The picture beside the installer's first and last page (164 x 314):
    the icon near the top on a light ground, as a 24-bit bitmap."""
    width, height, ground = 164, 314, (0xEE, 0xF3, 0xF9)
    size, rows, _ = read_png(path)
    left, top = (width - size) // 2, 48
    lines = []
    for y in range(height):
        line = bytearray()
        for x in range(width):
            r, g, b = ground
            if left <= x < left + size and top <= y < top + size:
                pr, pg, pb, pa = rows[y - top][4 * (x - left):4 * (x - left) + 4]
                r, g, b = ((p * pa + q * (255 - pa) + 127) // 255 for p, q in ((pr, r), (pg, g), (pb, b)))
            line += bytes((b, g, r))
        lines.append(bytes(line) + bytes(-len(line) % 4))
    pixels = b"".join(reversed(lines))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(out, "wb") as bmp:
        bmp.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 14 + len(header)))
        bmp.write(header + pixels)


def main(out, inputs):
    images = []
    for path in inputs:
        size, rows, png = read_png(path)
        images.append((size, png if size > 255 else bitmap(size, rows)))
    images.sort(key=lambda image: image[0])
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        side = 0 if size > 255 else size  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, "wb") as ico:
        ico.write(directory + b"".join(data for _, data in images))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--side":
        side_picture(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 3 and not sys.argv[1].startswith("-"):
        main(sys.argv[1], sys.argv[2:])
    else:
        raise SystemExit(__doc__)
