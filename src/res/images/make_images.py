#!/usr/bin/env python3
"""Draws KR-Tallvane's bitmaps and icon pixel by pixel and writes them as BMP/ICO.

Run it from anywhere; it rewrites the images next to itself. The outputs are
checked in, so building never needs Python.
"""
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SILVER = (192, 192, 192)

# 5x7 capitals, one string per row, '#' = ink.
GLYPHS = {
    'K': ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    'B': ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    'M': ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    'G': [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
    'Q': [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    'U': ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'E': ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    'N': ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    ' ': [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, c)

    def text(self, x, y, s, c, scale=1):
        for ch in s:
            for gy, row in enumerate(GLYPHS[ch]):
                for gx, v in enumerate(row):
                    if v == '#':
                        self.rect(x + gx * scale, y + gy * scale,
                                  x + (gx + 1) * scale, y + (gy + 1) * scale, c)
            x += 6 * scale
        return x

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.set(ox + x, oy + y, other.px[y][x])


def write_bmp(path, cv):
    """24-bit bottom-up BMP."""
    stride = (cv.w * 3 + 3) & ~3
    data = bytearray()
    for y in range(cv.h - 1, -1, -1):
        row = bytearray()
        for x in range(cv.w):
            r, g, b = cv.px[y][x]
            row += bytes((b, g, r))
        row += b'\0' * (stride - len(row))
        data += row
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, cv.w, cv.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


def icon_image(cv, transparent):
    """One ICO image: 32-bit BGRA DIB plus the AND mask."""
    xor = bytearray()
    for y in range(cv.h - 1, -1, -1):
        for x in range(cv.w):
            r, g, b = cv.px[y][x]
            a = 0 if (r, g, b) == transparent else 255
            xor += bytes((b, g, r, a))
    mask_stride = ((cv.w + 31) // 32) * 4
    mask = bytearray()
    for y in range(cv.h - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(cv.w):
            if cv.px[y][x] == transparent:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    info = struct.pack('<IiiHHIIiiII', 40, cv.w, cv.h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + xor + mask


def write_ico(path, canvases, transparent):
    images = [icon_image(cv, transparent) for cv in canvases]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for cv, img in zip(canvases, images):
        out += struct.pack('<BBBBHHII', cv.w % 256, cv.h % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    with open(path, 'wb') as f:
        f.write(out + b''.join(images))


def disc(cv, cx, cy, r, c):
    for y in range(cv.h):
        for x in range(cv.w):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                cv.set(x, y, c)


def ring(cv, cx, cy, r_out, r_in, c, skip=lambda x, y: False):
    for y in range(cv.h):
        for x in range(cv.w):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if r_in * r_in <= d <= r_out * r_out and not skip(x, y):
                cv.set(x, y, c)


def toolbar():
    strip = Canvas(200, 19, SILVER)
    navy = (0, 0, 128)
    for i, word in enumerate(("KB", "MB", "GB")):
        btn = Canvas(20, 19, SILVER)
        btn.text(4, 6, word, navy)
        strip.blit(btn, i * 20, 0)
    # A red no-entry sign.
    stop = Canvas(20, 19, SILVER)
    disc(stop, 9.5, 9, 8.3, (128, 0, 0))
    disc(stop, 9.5, 9, 7.3, (224, 0, 0))
    stop.rect(4, 8, 16, 11, (255, 255, 255))
    strip.blit(stop, 60, 0)
    # Two blue circular arrows chasing each other.
    arrows = Canvas(20, 19, SILVER)
    blue = (0, 64, 208)
    ring(arrows, 9.5, 9, 7.5, 5, blue, skip=lambda x, y: (abs(y - 9) <= 1 and x < 6) or (abs(y - 9) <= 1 and x > 13))
    for dx, dy in ((0, 0), (1, 0), (2, 0), (-1, 0), (-2, 0), (0, 1), (1, 1), (-1, 1), (0, 2)):
        arrows.set(3 + dx, 7 + dy, blue)     # left head, pointing down
        arrows.set(16 + dx, 11 - dy, blue)   # right head, pointing up
    strip.blit(arrows, 80, 0)
    # Up one level: a yellow folder with a dark green arrow rising out of it.
    up = Canvas(20, 19, SILVER)
    folder, rim = (236, 188, 60), (128, 96, 0)
    up.rect(2, 9, 18, 17, rim)
    up.rect(3, 10, 17, 16, folder)
    up.rect(2, 7, 8, 9, rim)
    green = (0, 112, 0)
    up.rect(9, 5, 12, 14, green)
    for row in range(4):
        up.rect(10 - row, 1 + row, 11 + row, 2 + row, green)
    strip.blit(up, 100, 0)
    # A yellow question mark with a dark edge.
    q = Canvas(20, 19, SILVER)
    shape = ["..####..", ".##..##.", ".##..##.", ".....##.", "....##..", "...##...",
             "...##...", "........", "...##...", "...##..."]
    ink, edge = (255, 220, 0), (96, 64, 0)
    for y, row in enumerate(shape):
        for x, v in enumerate(row):
            if v == '#':
                for ex, ey in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                    if q.px[4 + y + ey][6 + x + ex] == SILVER:
                        q.set(6 + x + ex, 4 + y + ey, edge)
    for y, row in enumerate(shape):
        for x, v in enumerate(row):
            if v == '#':
                q.set(6 + x, 4 + y, ink)
    strip.blit(q, 180, 0)
    # The three views of the right pane, between Up and the question mark.
    # Folders: three rows, each a small yellow folder and a line of text.
    rows = Canvas(20, 19, SILVER)
    folder, rim, ink = (236, 188, 60), (128, 96, 0), (0, 0, 128)
    for i in range(3):
        y = 3 + i * 5
        rows.rect(2, y, 7, y + 4, rim)
        rows.rect(3, y + 1, 6, y + 3, folder)
        rows.rect(9, y + 2, 18, y + 3, ink)
    strip.blit(rows, 120, 0)
    # Largest files: bars that shorten down the list.
    bars = Canvas(20, 19, SILVER)
    for i, length in enumerate((15, 11, 8, 5)):
        y = 3 + i * 4
        bars.rect(2, y, 2 + length, y + 3, (0, 0, 0))
        bars.rect(3, y + 1, 1 + length, y + 2, (0, 160, 0))
    strip.blit(bars, 140, 0)
    # File types: four squares in four type colours.
    types = Canvas(20, 19, SILVER)
    for (x, y), c in zip(((2, 2), (10, 2), (2, 10), (10, 10)),
                         ((31, 119, 180), (255, 127, 14), (44, 160, 44), (214, 39, 40))):
        types.rect(x, y, x + 8, y + 8, (0, 0, 0))
        types.rect(x + 1, y + 1, x + 7, y + 7, c)
    strip.blit(types, 160, 0)
    return strip


def logo():
    cv = Canvas(165, 19, (255, 255, 255))
    teal = (0, 96, 112)
    cv.rect(0, 0, 19, 19, teal)
    for i in range(4):
        cv.rect(3 + i * 4, 15 - (i + 1) * 3, 5 + i * 4, 16, (255, 255, 255))
    cv.text(26, 6, "QUENMOOR", teal)
    cv.rect(26, 15, 73, 16, (255, 160, 0))
    return cv


def mottled():
    rnd = random.Random(134)
    cv = Canvas(14, 14, SILVER)
    for y in range(14):
        for x in range(14):
            g = rnd.randint(150, 230)
            cv.set(x, y, (rnd.randint(0, 60), g, rnd.randint(0, 60)))
    for i in range(14):
        cv.set(i, 0, (0, 96, 0)); cv.set(i, 13, (0, 96, 0))
        cv.set(0, i, (0, 96, 0)); cv.set(13, i, (0, 96, 0))
    return cv


def down_arrow():
    # Drawn as is by the path bar's button, on the bar's white: no silver tile.
    cv = Canvas(14, 14, (255, 255, 255))
    grey = (128, 128, 128)
    cv.rect(5, 2, 9, 7, grey)
    for row in range(5):
        cv.rect(2 + row, 7 + row, 12 - row, 8 + row, grey)
    return cv


def app_icon(size):
    bg = (255, 0, 255)  # transparent
    cv = Canvas(size, size, bg)
    s = size / 32.0
    folder = (236, 188, 60)
    cv.rect(int(2 * s), int(6 * s), int(14 * s), int(10 * s), folder)
    cv.rect(int(2 * s), int(9 * s), int(30 * s), int(28 * s), folder)
    bars = ((0, 200, 0), (120, 200, 0), (220, 120, 0), (220, 0, 0))
    for i, c in enumerate(bars):
        top = int((24 - (i + 1) * 4) * s)
        cv.rect(int((6 + i * 6) * s), top, int((10 + i * 6) * s), int(26 * s), c)
    return cv, bg


def main():
    write_bmp(os.path.join(HERE, "toolbar.bmp"), toolbar())
    write_bmp(os.path.join(HERE, "logo.bmp"), logo())
    write_bmp(os.path.join(HERE, "setpath.bmp"), mottled())
    write_bmp(os.path.join(HERE, "setpath_disabled.bmp"), down_arrow())
    big, bg = app_icon(32)
    small, _ = app_icon(16)
    write_ico(os.path.join(HERE, "tallvane.ico"), [big, small], bg)


if __name__ == "__main__":
    main()
