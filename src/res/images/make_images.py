#!/usr/bin/env python3
"""Draws KR-Tallvane's bitmaps and icon pixel by pixel and writes them as BMP/ICO.

Run it from anywhere; it rewrites the images next to itself. The outputs are
checked in, so building never needs Python.

The toolbar strip and the logo are drawn at 100, 150, 200 and 300 % (the 16,
24, 32 and 48 px sizes of screens at 96 DPI and above): each shape is given in
the coordinates of the 100 % drawing and filled pixel by pixel at the scale, so
that the larger sizes are drawn anew, sharp, rather than stretched. At 100 %
the images are exactly the ones drawn before there were other sizes.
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


# The scales drawn, in percent of the 100 % drawing, and the file suffix of each.
SCALES = ((100, ""), (150, "_150"), (200, "_200"), (300, "_300"))


def scaled(n, scale):
    """A 100 % length at scale, halves rounded up, as the program's MulDiv does."""
    return int(n * scale + 0.5)


class Canvas:
    """Pixels of a drawing whose shapes are given at 100 %, filled at scale."""

    def __init__(self, w, h, bg, scale=1.0):
        self.scale = scale
        self.w, self.h = scaled(w, scale), scaled(h, scale)
        self.px = [[bg] * self.w for _ in range(self.h)]

    def put(self, x, y, c):
        """One pixel of the scaled canvas."""
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        """The colour at a 100 % point."""
        return self.px[scaled(y, self.scale)][scaled(x, self.scale)]

    def set(self, x, y, c):
        """A 100 % pixel: a square of the scale."""
        self.rect(x, y, x + 1, y + 1, c)

    def rect(self, x0, y0, x1, y1, c):
        s = self.scale
        for y in range(scaled(y0, s), scaled(y1, s)):
            for x in range(scaled(x0, s), scaled(x1, s)):
                self.put(x, y, c)

    def pixels(self):
        """Every pixel of the canvas with its centre in 100 % coordinates."""
        s = self.scale
        for y in range(self.h):
            for x in range(self.w):
                yield x, y, (x + 0.5) / s - 0.5, (y + 0.5) / s - 0.5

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
        dx, dy = scaled(ox, self.scale), scaled(oy, self.scale)
        for y in range(other.h):
            for x in range(other.w):
                self.put(dx + x, dy + y, other.px[y][x])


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
    for px, py, x, y in cv.pixels():
        if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
            cv.put(px, py, c)


def ring(cv, cx, cy, r_out, r_in, c, skip=lambda x, y: False):
    for px, py, x, y in cv.pixels():
        d = (x - cx) ** 2 + (y - cy) ** 2
        if r_in * r_in <= d <= r_out * r_out and not skip(x, y):
            cv.put(px, py, c)


def toolbar(scale=1.0):
    strip = Canvas(200, 19, SILVER, scale)
    navy = (0, 0, 128)
    for i, word in enumerate(("KB", "MB", "GB")):
        btn = Canvas(20, 19, SILVER, scale)
        btn.text(4, 6, word, navy)
        strip.blit(btn, i * 20, 0)
    # A red no-entry sign.
    stop = Canvas(20, 19, SILVER, scale)
    disc(stop, 9.5, 9, 8.3, (128, 0, 0))
    disc(stop, 9.5, 9, 7.3, (224, 0, 0))
    stop.rect(4, 8, 16, 11, (255, 255, 255))
    strip.blit(stop, 60, 0)
    # Two blue circular arrows chasing each other.
    arrows = Canvas(20, 19, SILVER, scale)
    blue = (0, 64, 208)
    ring(arrows, 9.5, 9, 7.5, 5, blue, skip=lambda x, y: (abs(y - 9) <= 1 and x < 6) or (abs(y - 9) <= 1 and x > 13))
    for dx, dy in ((0, 0), (1, 0), (2, 0), (-1, 0), (-2, 0), (0, 1), (1, 1), (-1, 1), (0, 2)):
        arrows.set(3 + dx, 7 + dy, blue)     # left head, pointing down
        arrows.set(16 + dx, 11 - dy, blue)   # right head, pointing up
    strip.blit(arrows, 80, 0)
    # Up one level: a yellow folder with a dark green arrow rising out of it.
    up = Canvas(20, 19, SILVER, scale)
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
    q = Canvas(20, 19, SILVER, scale)
    shape = ["..####..", ".##..##.", ".##..##.", ".....##.", "....##..", "...##...",
             "...##...", "........", "...##...", "...##..."]
    ink, edge = (255, 220, 0), (96, 64, 0)
    for y, row in enumerate(shape):
        for x, v in enumerate(row):
            if v == '#':
                for ex, ey in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                    if q.get(6 + x + ex, 4 + y + ey) == SILVER:
                        q.set(6 + x + ex, 4 + y + ey, edge)
    for y, row in enumerate(shape):
        for x, v in enumerate(row):
            if v == '#':
                q.set(6 + x, 4 + y, ink)
    strip.blit(q, 180, 0)
    # The three views of the right pane, between Up and the question mark.
    # Folders: three rows, each a small yellow folder and a line of text.
    rows = Canvas(20, 19, SILVER, scale)
    folder, rim, ink = (236, 188, 60), (128, 96, 0), (0, 0, 128)
    for i in range(3):
        y = 3 + i * 5
        rows.rect(2, y, 7, y + 4, rim)
        rows.rect(3, y + 1, 6, y + 3, folder)
        rows.rect(9, y + 2, 18, y + 3, ink)
    strip.blit(rows, 120, 0)
    # Largest files: bars that shorten down the list.
    bars = Canvas(20, 19, SILVER, scale)
    for i, length in enumerate((15, 11, 8, 5)):
        y = 3 + i * 4
        bars.rect(2, y, 2 + length, y + 3, (0, 0, 0))
        bars.rect(3, y + 1, 1 + length, y + 2, (0, 160, 0))
    strip.blit(bars, 140, 0)
    # File types: four squares in four type colours.
    types = Canvas(20, 19, SILVER, scale)
    for (x, y), c in zip(((2, 2), (10, 2), (2, 10), (10, 10)),
                         ((31, 119, 180), (255, 127, 14), (44, 160, 44), (214, 39, 40))):
        types.rect(x, y, x + 8, y + 8, (0, 0, 0))
        types.rect(x + 1, y + 1, x + 7, y + 7, c)
    strip.blit(types, 160, 0)
    return strip


def logo(scale=1.0):
    cv = Canvas(165, 19, (255, 255, 255), scale)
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
    for percent, suffix in SCALES:
        write_bmp(os.path.join(HERE, "toolbar%s.bmp" % suffix), toolbar(percent / 100.0))
        write_bmp(os.path.join(HERE, "logo%s.bmp" % suffix), logo(percent / 100.0))
    write_bmp(os.path.join(HERE, "setpath.bmp"), mottled())
    write_bmp(os.path.join(HERE, "setpath_disabled.bmp"), down_arrow())
    big, bg = app_icon(32)
    small, _ = app_icon(16)
    write_ico(os.path.join(HERE, "tallvane.ico"), [big, small], bg)


if __name__ == "__main__":
    main()
