#!/usr/bin/env python3
"""Draws the pictures of the login and factory reset dialogs: enter.png (an
arrow into a door), password_key.png (a key) and delete.png (a red cross).
Standard library only, with the helpers of
../../dialogs/images/draw_images.py: run it in this folder to write the files
again."""

import importlib.util
import math
import os

# The PNG writer and the distance helper of the coordinator's dialog pictures.
_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "dialogs_draw_images", os.path.join(_here, "..", "..", "dialogs", "images", "draw_images.py"))
_dialogs = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_dialogs)
segment_distance, write_png = _dialogs.segment_distance, _dialogs.write_png


def draw(strokes, rings, colour, size=32, half_width=0.07):
    """strokes: polylines of points in unit coordinates; rings: (cx, cy, r)."""
    pixels = []
    w = size * half_width
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            d = float("inf")
            for line in strokes:
                for i in range(len(line) - 1):
                    (ax, ay), (bx, by) = line[i], line[i + 1]
                    d = min(d, segment_distance(px, py, ax * size, ay * size, bx * size, by * size))
            for cx, cy, r in rings:
                d = min(d, abs(math.hypot(px - cx * size, py - cy * size) - r * size))
            alpha = max(0.0, min(1.0, w + 0.5 - d))
            pixels += list(colour) + [int(round(alpha * 255))]
    return pixels


if __name__ == "__main__":
    write_png("enter.png", 32, 32, draw(
        [[(0.55, 0.15), (0.85, 0.15), (0.85, 0.85), (0.55, 0.85)],
         [(0.12, 0.5), (0.62, 0.5)], [(0.45, 0.33), (0.62, 0.5), (0.45, 0.67)]],
        [], (0x2E, 0x6E, 0xB8)))
    write_png("password_key.png", 32, 32, draw(
        [[(0.45, 0.5), (0.9, 0.5)], [(0.78, 0.5), (0.78, 0.68)], [(0.88, 0.5), (0.88, 0.64)]],
        [(0.3, 0.5, 0.15)], (0xC0, 0x8A, 0x10)))
    write_png("delete.png", 32, 32, draw(
        [[(0.22, 0.22), (0.78, 0.78)], [(0.78, 0.22), (0.22, 0.78)]],
        [], (0xC8, 0x28, 0x28), half_width=0.085))
