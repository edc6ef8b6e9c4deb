#!/usr/bin/env python3
"""Draws the rating star of the details panel.

Writes the star twice from one drawing: assets/ect/star.gif (copied into the
program folder, where the program loads it at each activation) and
catalogue/main/resources/star.png (built into the program, shown when the
file is missing). Only the standard library is used.

Run from the repository root:  python3 assets/ect/draw_star.py
"""
import math
import struct
import zlib
from pathlib import Path

WIDTH, HEIGHT = 31, 24          # 465 x 360 twips at 96 dpi
SAMPLES = 4                     # supersampling per axis
FILL = (255, 204, 0)            # gold
OUTLINE = (176, 112, 0)         # dark amber
OUTLINE_WIDTH = 1.2             # pixels


def star_polygon(cx, cy, outer, inner):
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def inside(polygon, x, y):
    result = False
    j = len(polygon) - 1
    for i, (xi, yi) in enumerate(polygon):
        xj, yj = polygon[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def coverage(polygon, px, py):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            if inside(polygon, px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def draw():
    """Returns rows of (fill coverage, outline coverage) per pixel."""
    cx, cy = WIDTH / 2, HEIGHT / 2 + 1.0
    outer = star_polygon(cx, cy, 12.0, 5.0)
    inner = star_polygon(cx, cy, 12.0 - OUTLINE_WIDTH * 2.2, 5.0 - OUTLINE_WIDTH)
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            whole = coverage(outer, x, y)
            fill = coverage(inner, x, y)
            row.append((fill, max(0.0, whole - fill)))
        rows.append(row)
    return rows


def png_bytes(rows):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for fill, outline in row:
            alpha = fill + outline
            if alpha == 0:
                raw += bytes(4)
                continue
            rgb = [round((f * fill + o * outline) / alpha) for f, o in zip(FILL, OUTLINE)]
            raw += bytes(rgb + [round(alpha * 255)])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def lzw_codes(pixels, min_code_size):
    clear = 1 << min_code_size
    end = clear + 1
    code_size = min_code_size + 1
    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    codes = [(clear, code_size)]
    current = ()
    for pixel in pixels:
        extended = current + (pixel,)
        if extended in table:
            current = extended
            continue
        codes.append((table[current], code_size))
        if next_code < 4096:
            table[extended] = next_code
            next_code += 1
            if next_code == (1 << code_size) + 1 and code_size < 12:
                code_size += 1
        else:
            codes.append((clear, code_size))
            table = {(i,): i for i in range(clear)}
            next_code = end + 1
            code_size = min_code_size + 1
        current = (pixel,)
    codes.append((table[current], code_size))
    codes.append((end, code_size))
    return codes


def pack_codes(codes):
    out = bytearray()
    buffer = bits = 0
    for code, size in codes:
        buffer |= code << bits
        bits += size
        while bits >= 8:
            out.append(buffer & 0xFF)
            buffer >>= 8
            bits -= 8
    if bits:
        out.append(buffer & 0xFF)
    return out


def gif_bytes(rows):
    # Palette: 0 transparent, 1 fill, 2 outline, 3 unused.
    pixels = []
    for row in rows:
        for fill, outline in row:
            if fill + outline < 0.5:
                pixels.append(0)
            else:
                pixels.append(1 if fill >= outline else 2)
    palette = bytes((255, 255, 255) + FILL + OUTLINE + (0, 0, 0))
    data = pack_codes(lzw_codes(pixels, 2))
    blocks = bytearray()
    for start in range(0, len(data), 255):
        piece = data[start:start + 255]
        blocks.append(len(piece))
        blocks += piece
    blocks.append(0)
    return (b"GIF89a" + struct.pack("<HHBBB", WIDTH, HEIGHT, 0x81, 0, 0) + palette
            + b"\x21\xf9\x04\x01\x00\x00\x00\x00"          # transparency: index 0
            + b"\x2c" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
            + bytes([2]) + bytes(blocks) + b"\x3b")


def main():
    root = Path(__file__).resolve().parents[2]
    rows = draw()
    (root / "assets/ect/star.gif").write_bytes(gif_bytes(rows))
    (root / "catalogue/main/resources/star.png").write_bytes(png_bytes(rows))


if __name__ == "__main__":
    main()
