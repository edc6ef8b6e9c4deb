#!/usr/bin/env python3
"""Draws the placeholder cover None.jpg: a grey card with a film reel between
two strips of sprocket holes, the picture a movie shows once its cover was
deleted. Written as a baseline JPEG by the small encoder below, so only the
standard library is needed.

Run from the repository root:  python3 assets/Covers/draw_none_cover.py
"""
import math
import struct
from pathlib import Path

WIDTH, HEIGHT = 186, 240         # the panel's cover box is 97 x 125 pixels
SAMPLES = 4                      # supersampling per axis
CARD = (228, 228, 224)
STRIP = (92, 92, 96)
HOLE = (236, 236, 232)
REEL = (64, 0, 0)[::-1]          # the dark blue of the title box (0x400000)
REEL_HOLE = CARD
QUALITY = 90


# ----------------------------------------------------------------- drawing

def strip_hole(x, y):
    """The sprocket holes of the strips along the top and the bottom edge."""
    for top in (8, HEIGHT - 28):
        if top <= y < top + 20:
            return (x - 5) % 18 < 9 and 6 <= y - top < 14
    return False


def in_strip(y):
    return 8 <= y < 28 or HEIGHT - 28 <= y < HEIGHT - 8


def reel_part(x, y):
    """'reel', 'hole' or None for a point of the film reel in the middle."""
    cx, cy, radius = WIDTH / 2, HEIGHT / 2, 58
    dx, dy = x - cx, y - cy
    distance = math.hypot(dx, dy)
    if distance > radius:
        return None
    if distance < 7:
        return "hole"
    for k in range(5):
        angle = -math.pi / 2 + k * 2 * math.pi / 5
        hx, hy = cx + 32 * math.cos(angle), cy + 32 * math.sin(angle)
        if math.hypot(x - hx, y - hy) < 15:
            return "hole"
    return "reel"


def colour_at(x, y):
    if in_strip(y):
        return HOLE if strip_hole(x, y) else STRIP
    part = reel_part(x, y)
    if part == "reel":
        return REEL
    if part == "hole":
        return REEL_HOLE
    return CARD


def draw():
    rows = []
    for py in range(HEIGHT):
        row = []
        for px in range(WIDTH):
            total = [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    for i in range(3):
                        total[i] += c[i]
            row.append(tuple(round(t / SAMPLES ** 2) for t in total))
        rows.append(row)
    return rows


# ------------------------------------------------------ baseline JPEG encoder

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41,
          34, 27, 20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30,
          37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63]

# The example tables of the JPEG standard (Annex K), in natural order.
LUMA_QUANT = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24,
              40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77,
              24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95,
              98, 112, 100, 103, 99]
CHROMA_QUANT = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99,
                99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32

DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a16"
    "1718191a25262728292a3435363738393a434445464748494a535455565758595a63646566676869"
    "6a737475767778797a838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6"
    "b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8"
    "f9fa"))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a1624"
    "34e125f11718191a262728292a35363738393a434445464748494a535455565758595a6364656667"
    "68696a737475767778797a82838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3"
    "b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7"
    "f8f9fa"))


def scaled(table):
    scale = 5000 / QUALITY if QUALITY < 50 else 200 - 2 * QUALITY
    return [min(255, max(1, (q * scale + 50) // 100)) for q in table]


def huffman_codes(table):
    counts, values = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.buffer = 0
        self.bits = 0

    def write(self, value, length):
        for i in range(length - 1, -1, -1):
            self.buffer = self.buffer << 1 | (value >> i) & 1
            self.bits += 1
            if self.bits == 8:
                self.out.append(self.buffer)
                if self.buffer == 0xFF:
                    self.out.append(0)       # byte stuffing
                self.buffer = self.bits = 0

    def flush(self):
        while self.bits:
            self.write(1, 1)


COSINES = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]


def dct(block):
    rows = [[sum(block[y * 8 + x] * COSINES[u][x] for x in range(8)) for u in range(8)]
            for y in range(8)]
    result = [0.0] * 64
    for v in range(8):
        for u in range(8):
            s = sum(rows[y][u] * COSINES[v][y] for y in range(8))
            cu = math.sqrt(0.5) if u == 0 else 1
            cv = math.sqrt(0.5) if v == 0 else 1
            result[v * 8 + u] = s * cu * cv / 4
    return result


def magnitude(value):
    size = abs(value).bit_length()
    return size, value if value >= 0 else value + (1 << size) - 1


def encode_block(writer, block, quant, dc_codes, ac_codes, previous_dc):
    coefficients = dct([p - 128 for p in block])
    quantised = [round(coefficients[ZIGZAG[i]] / quant[ZIGZAG[i]]) for i in range(64)]
    size, bits = magnitude(quantised[0] - previous_dc)
    writer.write(*dc_codes[size])
    writer.write(bits, size)
    run = 0
    for value in quantised[1:]:
        if value == 0:
            run += 1
            continue
        while run > 15:
            writer.write(*ac_codes[0xF0])    # sixteen zeros
            run -= 16
        size, bits = magnitude(value)
        writer.write(*ac_codes[run << 4 | size])
        writer.write(bits, size)
        run = 0
    if run:
        writer.write(*ac_codes[0x00])        # end of block
    return quantised[0]


def ycbcr(rgb):
    r, g, b = rgb
    return (0.299 * r + 0.587 * g + 0.114 * b,
            128 - 0.168736 * r - 0.331264 * g + 0.5 * b,
            128 + 0.5 * r - 0.418688 * g - 0.081312 * b)


def segment(marker, body):
    return struct.pack(">HH", marker, len(body) + 2) + body


def jpeg_bytes(rows):
    quants = [scaled(LUMA_QUANT), scaled(CHROMA_QUANT)]
    tables = [(DC_LUMA, AC_LUMA), (DC_CHROMA, AC_CHROMA)]
    codes = [(huffman_codes(dc), huffman_codes(ac)) for dc, ac in tables]
    planes = [[[ycbcr(p)[c] for p in row] for row in rows] for c in range(3)]
    writer = BitWriter()
    previous = [0, 0, 0]
    for by in range(0, HEIGHT, 8):
        for bx in range(0, WIDTH, 8):
            for c in range(3):
                block = [planes[c][min(by + y, HEIGHT - 1)][min(bx + x, WIDTH - 1)]
                         for y in range(8) for x in range(8)]
                t = 0 if c == 0 else 1
                previous[c] = encode_block(writer, block, quants[t], codes[t][0], codes[t][1],
                                           previous[c])
    writer.flush()

    out = bytearray(b"\xff\xd8")
    out += segment(0xFFE0, b"JFIF\0\x01\x01\x01" + struct.pack(">HH", 96, 96) + b"\0\0")
    for t, quant in enumerate(quants):
        out += segment(0xFFDB, bytes([t]) + bytes(quant[ZIGZAG[i]] for i in range(64)))
    out += segment(0xFFC0, struct.pack(">BHHB", 8, HEIGHT, WIDTH, 3)
                   + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for t, (dc, ac) in enumerate(tables):
        out += segment(0xFFC4, bytes([0x00 | t]) + bytes(dc[0]) + bytes(dc[1]))
        out += segment(0xFFC4, bytes([0x10 | t]) + bytes(ac[0]) + bytes(ac[1]))
    out += segment(0xFFDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    out += writer.out + b"\xff\xd9"
    return bytes(out)


def main():
    target = Path(__file__).resolve().parent / "None.jpg"
    target.write_bytes(jpeg_bytes(draw()))


if __name__ == "__main__":
    main()
