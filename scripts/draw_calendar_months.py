#!/usr/bin/env python3
"""Draws the twelve month pictures of the calendar's schedule view (our own drawings).

Each picture is a small seasonal landscape: a sky, a sun or moon, two rows of hills and what the
month brings (snow, rain, blossom, leaves, stars). Written with the standard library only:
    python3 scripts/draw_calendar_months.py assets/images/calendar_months
"""
import math
import os
import random
import struct
import sys
import zlib

W, H = 786, 240  # twice the month header of a 393-point-wide phone

MONTHS = [
    # name, sky top, sky bottom, far hills, near hills, (sun colour, x, y, r), weather, weather colour
    ("January", "#1E3A5F", "#6F94BF", "#DCE7F2", "#FFFFFF", ("#F4F1DE", 640, 60, 26), "snow", "#FFFFFF"),
    ("February", "#5B7DB1", "#C9D8EE", "#E8EEF7", "#FFFFFF", ("#FFE8A3", 120, 70, 28), "snow", "#FFFFFF"),
    ("March", "#7FB8E8", "#E3F2FD", "#9CCC65", "#7CB342", ("#FFE082", 660, 58, 30), "blossom", "#F8BBD0"),
    ("April", "#8FA9C4", "#DDE7F0", "#A5D6A7", "#66BB6A", ("#FFFFFF", 150, 52, 30), "rain", "#5C7FA3"),
    ("May", "#64B5F6", "#E1F5FE", "#AED581", "#8BC34A", ("#FFD54F", 640, 62, 34), "blossom", "#FFF176"),
    ("June", "#2196F3", "#BBDEFB", "#81C784", "#43A047", ("#FFCA28", 130, 58, 40), "none", ""),
    ("July", "#1E88E5", "#B3E5FC", "#4FC3F7", "#FFE0B2", ("#FFB300", 650, 56, 40), "waves", "#FFFFFF"),
    ("August", "#FF8A65", "#FFE0B2", "#FFB74D", "#8D6E63", ("#FFF3E0", 400, 150, 46), "none", ""),
    ("September", "#90CAF9", "#FFF8E1", "#C5E1A5", "#D4A373", ("#FFD180", 140, 60, 30), "leaves", "#E76F51"),
    ("October", "#F4A261", "#FFE8CC", "#E9C46A", "#BC6C25", ("#FFF3E0", 640, 64, 30), "leaves", "#9C3D1B"),
    ("November", "#607D8B", "#CFD8DC", "#A1887F", "#6D4C41", ("#ECEFF1", 150, 60, 26), "rain", "#90A4AE"),
    ("December", "#0D1B2A", "#415A77", "#D9E2EC", "#FFFFFF", ("#FFF8E1", 650, 56, 22), "stars", "#FFF8E1"),
]


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


class Canvas:
    def __init__(self):
        self.px = [[(0.0, 0.0, 0.0)] * W for _ in range(H)]

    def blend(self, x, y, colour, alpha):
        if 0 <= x < W and 0 <= y < H and alpha > 0:
            self.px[y][x] = mix(self.px[y][x], colour, alpha)

    def disc(self, cx, cy, r, colour, alpha=1.0, squash=1.0):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x + 0.5 - cx, (y + 0.5 - cy) / squash) - r
                self.blend(x, y, colour, alpha * clamp01(0.5 - d))

    def line(self, x0, y0, x1, y1, colour, width, alpha=1.0):
        lo_x, hi_x = int(min(x0, x1) - width - 1), int(max(x0, x1) + width + 2)
        lo_y, hi_y = int(min(y0, y1) - width - 1), int(max(y0, y1) + width + 2)
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1.0
        for y in range(lo_y, hi_y):
            for x in range(lo_x, hi_x):
                t = clamp01(((x + 0.5 - x0) * dx + (y + 0.5 - y0) * dy) / length2)
                d = math.hypot(x + 0.5 - (x0 + t * dx), y + 0.5 - (y0 + t * dy)) - width / 2
                self.blend(x, y, colour, alpha * clamp01(0.5 - d))

    def png(self):
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for r, g, b in row:
                raw += bytes((int(r + 0.5), int(g + 0.5), int(b + 0.5)))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


def hills(canvas, colour, base, amplitude, waves, phase):
    c = rgb(colour)
    for x in range(W):
        top = base - amplitude * (0.6 * math.sin(x / W * math.pi * waves + phase) +
                                  0.4 * math.sin(x / W * math.pi * waves * 2.3 + phase * 1.7))
        for y in range(max(0, int(top) - 1), H):
            canvas.blend(x, y, c, clamp01(y + 0.5 - top))


def draw(month):
    name, top, bottom, far, near, sun, weather, weather_colour = month
    rng = random.Random(name)
    canvas = Canvas()
    a, b = rgb(top), rgb(bottom)
    for y in range(H):
        row = mix(a, b, y / (H - 1))
        canvas.px[y] = [row] * W
    sun_colour, sx, sy, sr = sun
    canvas.disc(sx, sy, sr * 1.6, rgb(sun_colour), 0.18)
    canvas.disc(sx, sy, sr, rgb(sun_colour))
    if weather == "stars":
        for _ in range(60):
            canvas.disc(rng.uniform(0, W), rng.uniform(0, 130), rng.uniform(0.8, 2.2), rgb(weather_colour), 0.9)
    hills(canvas, far, 150, 22, 3, rng.uniform(0, 6))
    hills(canvas, near, 195, 16, 2, rng.uniform(0, 6))
    c = rgb(weather_colour) if weather_colour else None
    if weather in ("snow", "stars"):
        for _ in range(90 if weather == "snow" else 30):
            canvas.disc(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(1.5, 3.5), c, 0.85)
    elif weather == "rain":
        for _ in range(70):
            x, y = rng.uniform(0, W), rng.uniform(0, H - 20)
            canvas.line(x, y, x - 5, y + 16, c, 2, 0.7)
    elif weather == "blossom":
        for _ in range(26):
            x, y = rng.uniform(20, W - 20), rng.uniform(170, H - 8)
            for k in range(5):
                ang = k / 5 * 2 * math.pi
                canvas.disc(x + 5 * math.cos(ang), y + 5 * math.sin(ang), 4, c)
            canvas.disc(x, y, 3, rgb("#FFB300"))
    elif weather == "leaves":
        for _ in range(34):
            x, y = rng.uniform(0, W), rng.uniform(10, H - 10)
            canvas.disc(x, y, 6, c, 0.9, squash=0.55)
            canvas.line(x - 6, y, x + 6, y, mix(c, (0, 0, 0), 0.3), 1, 0.6)
    elif weather == "waves":
        for row in range(4):
            y0 = 160 + row * 18
            for x in range(0, W, 3):
                y = y0 + 4 * math.sin(x / 28 + row)
                canvas.disc(x, y, 1.4, c, 0.6)
    return canvas.png()


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/images/calendar_months"
    os.makedirs(out, exist_ok=True)
    for month in MONTHS:
        with open(os.path.join(out, month[0] + ".png"), "wb") as f:
            f.write(draw(month))


if __name__ == "__main__":
    main()
