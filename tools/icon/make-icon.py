#!/usr/bin/python3
"""Draws the program's icon: a young tree beside a clear stream under a pale sun (the program's
name speaks of a clear stream and a fine tree). One table of shapes gives both the SVG and the
PNG sizes of the hicolor theme, so the two never drift apart; the PNGs are rasterised here with
4x4 supersampling (no SVG renderer is needed on the build machine).

usage: tools/icon/make-icon.py OUTDIR   (writes OUTDIR/qiming.svg and OUTDIR/NxN/qiming.png)
"""
import math
import os
import struct
import sys
import zlib

SIZE = 256
SIZES = [16, 24, 32, 48, 64, 128, 256]


def wave_band(y, amplitude, thickness, x0=40, x1=216, steps=24):
    top = [(x0 + (x1 - x0) * i / steps,
            y + amplitude * math.sin(2 * math.pi * 2 * i / steps)) for i in range(steps + 1)]
    bottom = [(x, py + thickness) for x, py in reversed(top)]
    return top + bottom


# (kind, geometry, colour, opacity); painted in order.
SHAPES = [
    ("rrect", (16, 16, 240, 240, 48), ("#3aa876", "#1d6e8c"), 1.0),
    ("circle", (178, 72, 24), "#fff3c4", 1.0),
    ("poly", [(121, 196), (124, 140), (132, 140), (135, 196)], "#6b4a2b", 1.0),
    ("circle", (98, 134, 30), "#cdeeb8", 1.0),
    ("circle", (158, 134, 30), "#cdeeb8", 1.0),
    ("circle", (128, 108, 42), "#e6f8d8", 1.0),
    ("poly", wave_band(202, 5, 9), "#d6f1ff", 0.95),
    ("poly", wave_band(220, 5, 8), "#d6f1ff", 0.7),
]


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def svg():
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
           'viewBox="0 0 256 256">',
           '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
           '</linearGradient></defs>' % SHAPES[0][2]]
    for kind, g, colour, opacity in SHAPES:
        fill = 'url(#sky)' if isinstance(colour, tuple) else colour
        extra = '' if opacity == 1.0 else ' fill-opacity="%g"' % opacity
        if kind == "rrect":
            x0, y0, x1, y1, r = g
            out.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s/>' %
                       (x0, y0, x1 - x0, y1 - y0, r, fill, extra))
        elif kind == "circle":
            out.append('<circle cx="%g" cy="%g" r="%g" fill="%s"%s/>' % (*g, fill, extra))
        else:
            points = " ".join("%.1f,%.1f" % p for p in g)
            out.append('<polygon points="%s" fill="%s"%s/>' % (points, fill, extra))
    out.append('</svg>')
    return "\n".join(out) + "\n"


def inside(kind, g, x, y):
    if kind == "circle":
        return (x - g[0]) ** 2 + (y - g[1]) ** 2 <= g[2] ** 2
    if kind == "rrect":
        x0, y0, x1, y1, r = g
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    result = False
    j = len(g) - 1
    for i in range(len(g)):
        xi, yi = g[i]
        xj, yj = g[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def sample(x, y):
    r = g = b = a = 0.0
    for kind, geometry, colour, opacity in SHAPES:
        if not inside(kind, geometry, x, y):
            continue
        if isinstance(colour, tuple):
            t = min(max((y - geometry[1]) / (geometry[3] - geometry[1]), 0), 1)
            top, bottom = rgb(colour[0]), rgb(colour[1])
            c = tuple(top[k] + (bottom[k] - top[k]) * t for k in range(3))
        else:
            c = rgb(colour)
        r = c[0] * opacity + r * (1 - opacity)
        g = c[1] * opacity + g * (1 - opacity)
        b = c[2] * opacity + b * (1 - opacity)
        a = opacity + a * (1 - opacity)
    return r * a, g * a, b * a, a  # premultiplied


def png(size):
    scale = SIZE / size
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(4):
                for sx in range(4):
                    s = sample((px + (sx + 0.5) / 4) * scale, (py + (sy + 0.5) / 4) * scale)
                    for k in range(4):
                        acc[k] += s[k] / 16
            alpha = acc[3]
            colour = [round(acc[k] / alpha) if alpha > 0 else 0 for k in range(3)]
            row += bytes(colour + [round(alpha * 255)])
        rows.append(bytes(row))

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    with open(os.path.join(outdir, "qiming.svg"), "w") as f:
        f.write(svg())
    for size in SIZES:
        folder = os.path.join(outdir, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "qiming.png"), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
