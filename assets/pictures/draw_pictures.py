#!/usr/bin/env python3
"""Draws the program's small pictures: the media filter icons (ICO), the
toolbar pictures (PNG) and the icons of the program and of its cover viewer
(PNG). Each picture is painted on a supersampled canvas and
reduced, so edges come out smooth without any imaging library.

    python3 draw_pictures.py OUTPUT_FOLDER

writes OUTPUT_FOLDER/ect/*.ico, OUTPUT_FOLDER/toolbar/*.png and
OUTPUT_FOLDER/program/*.png.
"""
import math
import os
import struct
import sys
import zlib

SUPERSAMPLE = 4


class Canvas:
    """An RGBA canvas of `size` pixels, drawn at SUPERSAMPLE times that size."""

    def __init__(self, size):
        self.size = size
        self.n = size * SUPERSAMPLE
        self.px = [[(0, 0, 0, 0)] * self.n for _ in range(self.n)]

    def _scaled(self, v):
        return v * SUPERSAMPLE

    def plot(self, x, y, colour):
        if 0 <= x < self.n and 0 <= y < self.n:
            self.px[y][x] = colour

    def fill(self, inside, colour):
        """Paints every sample whose centre (in picture pixels) satisfies inside(x, y)."""
        for y in range(self.n):
            fy = (y + 0.5) / SUPERSAMPLE
            row = self.px[y]
            for x in range(self.n):
                if inside((x + 0.5) / SUPERSAMPLE, fy):
                    row[x] = colour

    def disc(self, cx, cy, r, colour):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r_out, r_in, colour):
        self.fill(lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out,
                  colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.fill(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            hit = False
            j = len(points) - 1
            for i, (xi, yi) in enumerate(points):
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit
        self.fill(inside, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1e-9

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            qx, qy = x0 + t * dx, y0 + t * dy
            return (x - qx) ** 2 + (y - qy) ** 2 <= (width / 2) ** 2
        self.fill(inside, colour)

    def reduced(self):
        """The picture at its real size: each pixel averages its samples."""
        out = []
        s2 = SUPERSAMPLE * SUPERSAMPLE
        for y in range(self.size):
            row = []
            for x in range(self.size):
                r = g = b = a = 0
                for sy in range(SUPERSAMPLE):
                    for sx in range(SUPERSAMPLE):
                        pr, pg, pb, pa = self.px[y * SUPERSAMPLE + sy][x * SUPERSAMPLE + sx]
                        r += pr * pa
                        g += pg * pa
                        b += pb * pa
                        a += pa
                if a:
                    row.append((r // a, g // a, b // a, a // s2))
                else:
                    row.append((0, 0, 0, 0))
            out.append(row)
        return out


# ---------------------------------------------------------------- encoders

def ico_bytes(images):
    """An ICO file holding 32-bit images (list of pixel rows, top row first)."""
    header = struct.pack('<HHH', 0, 1, len(images))
    entries = b''
    blobs = b''
    offset = 6 + 16 * len(images)
    for pixels in images:
        size = len(pixels)
        xor = b''.join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
        mask_stride = ((size + 31) // 32) * 4
        mask = bytearray()
        for row in reversed(pixels):
            bits = bytearray(mask_stride)
            for x, (_, _, _, a) in enumerate(row):
                if a == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0,
                           len(xor) + len(mask), 0, 0, 0, 0)
        blob = info + xor + bytes(mask)
        entries += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32,
                               len(blob), offset)
        blobs += blob
        offset += len(blob)
    return header + entries + blobs


def png_bytes(pixels):
    size = len(pixels)
    raw = b''.join(b'\x00' + b''.join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))
    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


# ---------------------------------------------------------------- drawings
# Each drawing paints on a canvas whose coordinates run 0..s (s = picture size).

BLACK = (20, 20, 20, 255)
WHITE = (255, 255, 255, 255)
SILVER = (196, 200, 210, 255)
SHEEN = (150, 200, 240, 255)
GOLD = (225, 180, 60, 255)
RED = (200, 40, 40, 255)
GREEN = (40, 150, 60, 255)
BLUE = (40, 90, 190, 255)
GREY = (120, 120, 120, 255)
YELLOW = (245, 200, 40, 255)


def draw_all(c, s):
    """Four small cases in a grid: every medium."""
    q = s / 2
    colours = [SILVER, BLACK, GOLD, BLUE]
    for i, colour in enumerate(colours):
        x, y = (i % 2) * q, (i // 2) * q
        c.rect(x + s * 0.06, y + s * 0.06, x + q - s * 0.06, y + q - s * 0.06, GREY)
        c.rect(x + s * 0.1, y + s * 0.1, x + q - s * 0.1, y + q - s * 0.1, colour)


def draw_disc(c, s, face, sheen, label=None):
    m = s / 2
    c.disc(m, m, s * 0.47, GREY)
    c.disc(m, m, s * 0.44, face)
    c.polygon([(m, m), (m + s * 0.44, m - s * 0.1), (m + s * 0.3, m - s * 0.33)], sheen)
    c.ring(m, m, s * 0.16, s * 0.08, GREY)
    c.disc(m, m, s * 0.08, (0, 0, 0, 0))
    if label:
        label(c, s)


def draw_dvd(c, s):
    draw_disc(c, s, SILVER, SHEEN)


def draw_vcd(c, s):
    def v_mark(cv, size):
        cv.line(size * 0.18, size * 0.66, size * 0.28, size * 0.9, size * 0.07, BLUE)
        cv.line(size * 0.28, size * 0.9, size * 0.38, size * 0.66, size * 0.07, BLUE)
    draw_disc(c, s, GOLD, (250, 230, 150, 255), v_mark)


def draw_laser(c, s):
    m = s / 2
    c.disc(m, m, s * 0.49, GREY)
    c.disc(m, m, s * 0.47, SILVER)
    for r, colour in ((0.42, SHEEN), (0.34, (170, 220, 200, 255)), (0.26, SILVER)):
        c.ring(m, m, s * r, s * (r - 0.03), colour)
    c.disc(m, m, s * 0.05, (0, 0, 0, 0))


def draw_vhs(c, s):
    c.rect(s * 0.04, s * 0.2, s * 0.96, s * 0.8, BLACK)
    c.rect(s * 0.2, s * 0.3, s * 0.8, s * 0.52, (240, 240, 230, 255))
    for cx in (s * 0.33, s * 0.67):
        c.disc(cx, s * 0.41, s * 0.09, GREY)
        c.disc(cx, s * 0.41, s * 0.04, WHITE)
    c.rect(s * 0.3, s * 0.62, s * 0.7, s * 0.74, GREY)


def draw_print(c, s):
    c.rect(s * 0.25, s * 0.05, s * 0.75, s * 0.45, WHITE)
    c.rect(s * 0.25, s * 0.05, s * 0.75, s * 0.1, GREY)
    c.rect(s * 0.05, s * 0.4, s * 0.95, s * 0.8, GREY)
    c.rect(s * 0.25, s * 0.65, s * 0.75, s * 0.98, WHITE)
    c.rect(s * 0.75, s * 0.48, s * 0.85, s * 0.55, GREEN)


def draw_add(c, s):
    c.rect(s * 0.42, s * 0.1, s * 0.58, s * 0.9, GREEN)
    c.rect(s * 0.1, s * 0.42, s * 0.9, s * 0.58, GREEN)


def draw_delete(c, s):
    c.line(s * 0.18, s * 0.18, s * 0.82, s * 0.82, s * 0.18, RED)
    c.line(s * 0.82, s * 0.18, s * 0.18, s * 0.82, s * 0.18, RED)


def draw_find(c, s):
    c.ring(s * 0.4, s * 0.4, s * 0.32, s * 0.2, BLACK)
    c.disc(s * 0.4, s * 0.4, s * 0.2, (190, 225, 250, 255))
    c.line(s * 0.62, s * 0.62, s * 0.92, s * 0.92, s * 0.16, BLACK)


def draw_sort(c, s, ascending):
    bars = (0.3, 0.55, 0.8) if ascending else (0.8, 0.55, 0.3)
    for i, length in enumerate(bars):
        y = s * (0.12 + i * 0.3)
        c.rect(s * 0.05, y, s * 0.05 + s * 0.5 * length, y + s * 0.16, BLUE)
    tip, tail = (s * 0.95, s * 0.1) if ascending else (s * 0.05, s * 0.9)
    c.line(s * 0.8, tail, s * 0.8, tip if ascending else s * 0.9 - s * 0.8, s * 0.12, BLACK)
    c.polygon([(s * 0.62, s * 0.7), (s * 0.98, s * 0.7), (s * 0.8, s * 0.98)] if ascending else
              [(s * 0.62, s * 0.3), (s * 0.98, s * 0.3), (s * 0.8, s * 0.02)], BLACK)


def draw_sort_ascending(c, s):
    draw_sort(c, s, True)


def draw_sort_descending(c, s):
    draw_sort(c, s, False)


def draw_lookup(c, s):
    c.rect(s * 0.02, s * 0.2, s * 0.98, s * 0.8, YELLOW)
    c.rect(s * 0.12, s * 0.32, s * 0.22, s * 0.68, BLACK)
    c.rect(s * 0.32, s * 0.32, s * 0.42, s * 0.68, BLACK)
    c.rect(s * 0.52, s * 0.32, s * 0.62, s * 0.68, BLACK)
    c.rect(s * 0.72, s * 0.32, s * 0.88, s * 0.68, BLACK)


def draw_help(c, s):
    c.disc(s / 2, s / 2, s * 0.47, BLUE)
    c.ring(s / 2, s * 0.38, s * 0.2, s * 0.09, WHITE)
    c.rect(s * 0.25, s * 0.38, s * 0.5, s * 0.6, BLUE)
    c.rect(s * 0.44, s * 0.5, s * 0.56, s * 0.66, WHITE)
    c.disc(s / 2, s * 0.8, s * 0.07, WHITE)


def draw_reel(c, s):
    """The program's icon: a film reel with a strip of film running off it."""
    m = s * 0.44
    c.polygon([(m, s * 0.86), (s * 0.98, s * 0.7), (s * 0.98, s * 0.9), (m, s * 0.98)], BLACK)
    for i in range(4):
        x = s * (0.58 + i * 0.1)
        y = s * (0.82 - i * 0.035)
        c.rect(x, y, x + s * 0.04, y + s * 0.03, WHITE)
    c.disc(m, m, s * 0.43, GREY)
    c.disc(m, m, s * 0.4, SILVER)
    for i in range(5):
        angle = math.pi * 2 * i / 5 - math.pi / 2
        c.disc(m + math.cos(angle) * s * 0.23, m + math.sin(angle) * s * 0.23, s * 0.1, BLUE)
    c.disc(m, m, s * 0.07, GREY)
    c.disc(m, m, s * 0.035, WHITE)


FILTER_ICONS = {
    'all.ico': draw_all,
    'dvd16.ico': draw_dvd,
    'vhs.ico': draw_vhs,
    'vcd.ico': draw_vcd,
    'laser.ico': draw_laser,
}

TOOLBAR_PICTURES = {
    'print.png': draw_print,
    'add.png': draw_add,
    'delete.png': draw_delete,
    'find.png': draw_find,
    'sort-ascending.png': draw_sort_ascending,
    'sort-descending.png': draw_sort_descending,
    'lookup.png': draw_lookup,
    'help.png': draw_help,
}


def draw_cover_viewer(c, s):
    """The cover viewer's icon: a framed cover with a reel on it."""
    c.rect(s * 0.12, s * 0.02, s * 0.88, s * 0.98, BLACK)
    c.rect(s * 0.18, s * 0.08, s * 0.82, s * 0.92, WHITE)
    c.disc(s / 2, s / 2, s * 0.26, BLUE)
    for dx, dy in ((0, -0.13), (0.12, 0.04), (-0.12, 0.04)):
        c.disc(s * (0.5 + dx), s * (0.5 + dy), s * 0.06, WHITE)


PROGRAM_PICTURES = {
    'reelhaus.png': (draw_reel, 48),
    'cover-viewer.png': (draw_cover_viewer, 32),
}


def painted(draw, size):
    canvas = Canvas(size)
    draw(canvas, size)
    return canvas.reduced()


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else '.'
    os.makedirs(os.path.join(out, 'ect'), exist_ok=True)
    os.makedirs(os.path.join(out, 'toolbar'), exist_ok=True)
    os.makedirs(os.path.join(out, 'program'), exist_ok=True)
    for name, draw in FILTER_ICONS.items():
        with open(os.path.join(out, 'ect', name), 'wb') as f:
            f.write(ico_bytes([painted(draw, 32), painted(draw, 16)]))
    for name, draw in TOOLBAR_PICTURES.items():
        with open(os.path.join(out, 'toolbar', name), 'wb') as f:
            f.write(png_bytes(painted(draw, 16)))
    for name, (draw, size) in PROGRAM_PICTURES.items():
        with open(os.path.join(out, 'program', name), 'wb') as f:
            f.write(png_bytes(painted(draw, size)))


if __name__ == '__main__':
    main()
