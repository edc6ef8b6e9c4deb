#!/usr/bin/env python3
"""Writes the test pictures that Qt cannot write itself: a GIF and three
Windows metafiles (WMF), each 60 x 80 pixels with a red left half and a blue
right half, so a test can tell the picture was read and drawn the right way
round. The metafile records follow their published layout (16-bit words,
little-endian); only the standard library is used.

    python3 write_pictures.py OUTPUT_FOLDER

writes cover.gif, cover.wmf (placeable, drawn with rectangles),
bitmap.wmf (placeable, a stretched bitmap) and plain.wmf (no placeable
header: as large as what it draws).
"""
import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "assets" / "ect"))
from draw_star import lzw_codes, pack_codes  # noqa: E402  (the star's GIF encoder)

WIDTH, HEIGHT = 60, 80
RED, BLUE = (255, 0, 0), (0, 0, 255)


def gif():
    pixels = [0 if x < WIDTH // 2 else 1 for _ in range(HEIGHT) for x in range(WIDTH)]
    palette = bytes(RED + BLUE + (0, 0, 0) * 2)
    data = pack_codes(lzw_codes(pixels, 2))
    blocks = bytearray()
    for start in range(0, len(data), 255):
        piece = data[start:start + 255]
        blocks += bytes([len(piece)]) + piece
    blocks.append(0)
    return (b"GIF89a" + struct.pack("<HHBBB", WIDTH, HEIGHT, 0x81, 0, 0) + palette
            + b"\x2c" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
            + bytes([2]) + bytes(blocks) + b"\x3b")


class Metafile:
    """The records of a WMF file, each a size in words, a function number and
    its parameters."""

    def __init__(self):
        self.records = []

    def record(self, function, *words, data=b""):
        body = b"".join(struct.pack("<H", w & 0xFFFF) for w in words) + data
        if len(body) % 2:
            body += b"\0"
        self.records.append(struct.pack("<IH", 3 + len(body) // 2, function) + body)

    @staticmethod
    def colour(rgb):
        red, green, blue = rgb
        value = red | green << 8 | blue << 16     # COLORREF 0x00BBGGRR
        return value & 0xFFFF, value >> 16

    def null_pen(self):
        self.record(0x02FA, 5, 0, 0, 0, 0)          # CreatePenIndirect, PS_NULL

    def brush(self, rgb):
        self.record(0x02FC, 0, *self.colour(rgb), 0)  # CreateBrushIndirect, BS_SOLID

    def select(self, index):
        self.record(0x012D, index)                  # SelectObject

    def delete(self, index):
        self.record(0x01F0, index)                  # DeleteObject

    def window(self, width, height):
        self.record(0x020B, 0, 0)                   # SetWindowOrg (y, x)
        self.record(0x020C, height, width)          # SetWindowExt (y, x)

    def rectangle(self, left, top, right, bottom):
        self.record(0x041B, bottom, right, top, left)

    def stretch_dib(self, x, y, width, height, dib, source_width, source_height):
        srccopy = 0x00CC0020
        self.record(0x0F43, srccopy & 0xFFFF, srccopy >> 16, 0,
                    source_height, source_width, 0, 0, height, width, y, x, data=dib)

    def bytes(self, objects, placeable):
        body = b"".join(self.records) + struct.pack("<IH", 3, 0)  # EOF record
        largest = max(len(r) for r in self.records) // 2
        header = struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2, objects, largest, 0)
        if not placeable:
            return header + body
        frame = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, WIDTH, HEIGHT, 96, 0)
        checksum = 0
        for i in range(0, len(frame), 2):
            checksum ^= struct.unpack("<H", frame[i:i + 2])[0]
        return frame + struct.pack("<H", checksum) + header + body


def halves_wmf(placeable):
    wmf = Metafile()
    wmf.window(WIDTH, HEIGHT)
    wmf.null_pen()
    wmf.select(0)
    for left, rgb in ((0, RED), (WIDTH // 2, BLUE)):
        wmf.brush(rgb)
        wmf.select(1)
        wmf.rectangle(left, 0, left + WIDTH // 2, HEIGHT)
        wmf.delete(1)
    return wmf.bytes(objects=2, placeable=placeable)


def bitmap_wmf():
    # A 2 x 1 bitmap, bottom-up BGR rows padded to four bytes.
    pixels = bytes(RED[::-1] + BLUE[::-1]) + b"\0\0"
    info = struct.pack("<IiiHHIIiiII", 40, 2, 1, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    wmf = Metafile()
    wmf.window(WIDTH, HEIGHT)
    wmf.stretch_dib(0, 0, WIDTH, HEIGHT, info + pixels, 2, 1)
    return wmf.bytes(objects=0, placeable=True)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "cover.gif").write_bytes(gif())
    (out / "cover.wmf").write_bytes(halves_wmf(placeable=True))
    (out / "plain.wmf").write_bytes(halves_wmf(placeable=False))
    (out / "bitmap.wmf").write_bytes(bitmap_wmf())


if __name__ == "__main__":
    main()
