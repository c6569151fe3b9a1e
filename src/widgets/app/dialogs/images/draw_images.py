#!/usr/bin/env python3
"""Draws the pictures of the dialogs: confirm.png (a green tick) and
wait.gif (a spinner of eight dots, looping for ever). Standard library only:
run it in this folder to write both files again."""

import math
import struct
import zlib


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def write_png(path, width, height, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def draw_tick(size=32):
    pixels = []
    points = [(0.18, 0.52), (0.42, 0.76), (0.84, 0.26)]
    half_width = size * 0.085
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            d = min(segment_distance(px, py, points[i][0] * size, points[i][1] * size,
                                     points[i + 1][0] * size, points[i + 1][1] * size)
                    for i in range(len(points) - 1))
            alpha = max(0.0, min(1.0, half_width + 0.5 - d))
            pixels += [0x2E, 0x9E, 0x3C, int(round(alpha * 255))]
    return pixels


def lzw_encode(indices, min_code_size):
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = {(i,): i for i in range(clear)}
    next_code, code_size = end + 1, min_code_size + 1
    bits, bit_count, out = 0, 0, bytearray()

    def emit(code):
        nonlocal bits, bit_count
        bits |= code << bit_count
        bit_count += code_size
        while bit_count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            bit_count -= 8

    emit(clear)
    current = (indices[0],)
    for index in indices[1:]:
        candidate = current + (index,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << code_size) and code_size < 12:
                code_size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            next_code, code_size = end + 1, min_code_size + 1
        current = (index,)
    emit(table[current])
    emit(end)
    if bit_count:
        out.append(bits & 0xFF)
    return bytes(out)


def write_spinner_gif(path, size=64, frames=8, delay_cs=10):
    # Palette: 0 transparent background, 1..8 dot shades from light to dark.
    palette = [(255, 255, 255)]
    for i in range(8):
        level = int(0xD8 - i * (0xD8 - 0x30) / 7)
        palette.append((level, level, min(255, level + 0x20)))
    palette += [(0, 0, 0)] * (16 - len(palette))

    centre, ring, dot = size / 2, size * 0.34, size * 0.09
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", size, size, 0xF3, 0, 0)  # global table of 16 colours
    for r, g, b in palette:
        data += bytes((r, g, b))
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for frame in range(frames):
        indices = [0] * (size * size)
        for k in range(8):
            angle = 2 * math.pi * k / 8
            cx, cy = centre + ring * math.sin(angle), centre - ring * math.cos(angle)
            shade = 1 + (k - frame - 1) % 8  # the head dot is the darkest
            for y in range(int(cy - dot - 1), int(cy + dot + 2)):
                for x in range(int(cx - dot - 1), int(cx + dot + 2)):
                    if 0 <= x < size and 0 <= y < size and math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= dot:
                        indices[y * size + x] = shade
        data += b"\x21\xF9\x04" + struct.pack("<BHBB", 0x09, delay_cs, 0, 0)  # restore bg, transparent 0
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, size, size, 0)
        data += b"\x04"  # LZW minimum code size
        encoded = lzw_encode(indices, 4)
        for i in range(0, len(encoded), 255):
            block = encoded[i:i + 255]
            data += bytes((len(block),)) + block
        data += b"\x00"
    data += b"\x3B"
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    write_png("confirm.png", 32, 32, draw_tick())
    write_spinner_gif("wait.gif")
