#!/usr/bin/env python3
"""Draws the program's icon for desktop menus: a film reel above a strip of
film on a rounded tile. One drawing, written twice: as SVG (the scalable icon)
and as PNG in the usual hicolor sizes, painted with the supersampling canvas
of assets/pictures/draw_pictures.py. Only the standard library is used.

Run from the repository root:  python3 assets/desktop/draw_app_icon.py

writes assets/desktop/icons/<size>.png and assets/desktop/icons/scalable.svg.
"""
import math
import os
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / 'pictures'))
from draw_pictures import Canvas, png_bytes  # noqa: E402

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

TILE = (38, 56, 104, 255)
TILE_EDGE = (24, 36, 70, 255)
REEL = (214, 218, 226, 255)
REEL_RIM = (150, 156, 170, 255)
HOLE = TILE
HUB = (70, 76, 90, 255)
FILM = (28, 28, 32, 255)
FRAME = (236, 190, 72, 255)
PERFORATION = (240, 240, 236, 255)


def shapes():
    """The drawing in unit coordinates (0..1 across the icon), back to front."""
    out = [
        ('rounded', 0.04, 0.04, 0.96, 0.96, 0.18, TILE_EDGE),
        ('rounded', 0.07, 0.07, 0.93, 0.93, 0.15, TILE),
        ('disc', 0.5, 0.42, 0.33, REEL_RIM),
        ('disc', 0.5, 0.42, 0.30, REEL),
    ]
    for i in range(5):
        angle = -math.pi / 2 + i * 2 * math.pi / 5
        out.append(('disc', 0.5 + 0.17 * math.cos(angle), 0.42 + 0.17 * math.sin(angle),
                    0.075, HOLE))
    out += [
        ('disc', 0.5, 0.42, 0.06, HUB),
        ('disc', 0.5, 0.42, 0.025, REEL),
        ('rect', 0.12, 0.72, 0.88, 0.88, FILM),
    ]
    for i in range(3):
        x = 0.2 + i * 0.22
        out.append(('rect', x, 0.765, x + 0.16, 0.835, FRAME))
    for i in range(6):
        x = 0.155 + i * 0.127
        out.append(('rect', x, 0.735, x + 0.05, 0.752, PERFORATION))
        out.append(('rect', x, 0.848, x + 0.05, 0.865, PERFORATION))
    return out


def paint(size):
    canvas = Canvas(size)
    s = size
    for shape in shapes():
        kind, args, colour = shape[0], shape[1:-1], shape[-1]
        if kind == 'disc':
            cx, cy, r = args
            canvas.disc(cx * s, cy * s, r * s, colour)
        elif kind == 'rect':
            x0, y0, x1, y1 = args
            canvas.rect(x0 * s, y0 * s, x1 * s, y1 * s, colour)
        elif kind == 'rounded':
            x0, y0, x1, y1, r = (a * s for a in args)
            canvas.fill(lambda x, y, x0=x0, y0=y0, x1=x1, y1=y1, r=r:
                        x0 <= x <= x1 and y0 <= y <= y1 and
                        (max(x0 + r - x, 0, x - (x1 - r)) ** 2 +
                         max(y0 + r - y, 0, y - (y1 - r)) ** 2) <= r * r, colour)
    return canvas.reduced()


def svg():
    def colour(c):
        return '#%02x%02x%02x' % c[:3]
    parts = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
             'viewBox="0 0 1 1">']
    for shape in shapes():
        kind, args, fill = shape[0], shape[1:-1], colour(shape[-1])
        if kind == 'disc':
            cx, cy, r = args
            parts.append(f'  <circle cx="{cx:.4f}" cy="{cy:.4f}" r="{r:.4f}" fill="{fill}"/>')
        else:
            x0, y0, x1, y1 = args[:4]
            radius = f' rx="{args[4]:.4f}"' if kind == 'rounded' else ''
            parts.append(f'  <rect x="{x0:.4f}" y="{y0:.4f}" width="{x1 - x0:.4f}" '
                         f'height="{y1 - y0:.4f}"{radius} fill="{fill}"/>')
    parts.append('</svg>')
    return '\n'.join(parts) + '\n'


def main():
    out = HERE / 'icons'
    os.makedirs(out, exist_ok=True)
    (out / 'scalable.svg').write_text(svg())
    for size in SIZES:
        (out / f'{size}.png').write_bytes(png_bytes(paint(size)))


if __name__ == '__main__':
    main()
