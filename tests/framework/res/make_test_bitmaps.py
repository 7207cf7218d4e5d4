#!/usr/bin/env python3
"""Writes the small solid-colour bitmaps the framework tests load (24-bit BMP)."""
import struct


def write_bmp(path, width, height, pixel_at):
    row_size = (width * 3 + 3) & ~3
    image = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up rows
        row = bytearray()
        for x in range(width):
            r, g, b = pixel_at(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        image += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(image), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + image)


SOLID = {
    "normal.bmp": (255, 0, 0),
    "pressed.bmp": (0, 255, 0),
    "focus.bmp": (0, 0, 255),
    "disabled.bmp": (255, 255, 0),
}
for name, colour in SOLID.items():
    write_bmp(name, 8, 8, lambda x, y, c=colour: c)

# Four 16x15 images side by side for the test toolbar.
STRIP = [(200, 0, 0), (0, 200, 0), (0, 0, 200), (200, 200, 0)]
write_bmp("strip.bmp", 64, 15, lambda x, y: STRIP[x // 16])
