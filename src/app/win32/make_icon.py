#!/usr/bin/env python3
"""Writes korvane.ico: a green felt square with a small grid of keys, at 16, 32 and 48 px.

Run from this folder when the picture changes; the .ico is committed."""
import struct


def pixel(x, y, n):
    # Rounded dark-green tile.
    r = n * 0.18
    dx = max(r - x - 0.5, 0, x + 0.5 - (n - r))
    dy = max(r - y - 0.5, 0, y + 0.5 - (n - r))
    if dx * dx + dy * dy > r * r:
        return (0, 0, 0, 0)
    # 3 x 3 keys on it; the middle one highlighted, as a hovered candidate.
    margin, step = n * 0.16, n * 0.24
    col, row = (x - margin) / step, (y - margin) / step
    if 0 <= col < 3 and 0 <= row < 3 and (col % 1) < 0.8 and (row % 1) < 0.8:
        if int(col) == 1 and int(row) == 1:
            return (255, 255, 128, 255)
        return (250, 250, 250, 255)
    return (28, 96, 52, 255)


def image(n):
    rows = []
    for y in reversed(range(n)):  # bottom-up
        for x in range(n):
            r, g, b, a = pixel(x, y, n)
            rows.append(struct.pack('<BBBB', b, g, r, a))
    xor = b''.join(rows)
    and_row = ((n + 31) // 32) * 4
    header = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 32, 0, len(xor) + and_row * n, 0, 0, 0, 0)
    return header + xor + b'\0' * (and_row * n)


sizes = [16, 32, 48]
images = [image(n) for n in sizes]
out = struct.pack('<HHH', 0, 1, len(sizes))
offset = 6 + 16 * len(sizes)
for n, data in zip(sizes, images):
    out += struct.pack('<BBBBHHII', n % 256, n % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
with open('korvane.ico', 'wb') as f:
    f.write(out + b''.join(images))
