#!/usr/bin/env python3
"""CaptionsWhole.py DESIGN.cpp PICTURE.png: every button caption in a picture of
the window shows whole: its text keeps at least 2 rows of the button's face
above and below it, where a caption that needs more lines than its button
holds is cut off at the edge of the face. The buttons' places come from the
design (twips), the picture's scale and the client area's corner from the
design's dark-cyan lines (kLineLeft to kLineRight, 3 pixels thick at their
design heights); each face's top and bottom are found in the picture."""
import re
import struct
import sys
import zlib

design_path, picture_path = sys.argv[1:3]


def read_png(path):
    data = open(path, "rb").read()
    at, compressed = 8, b""
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                sys.exit("%s: not an 8-bit RGB picture" % path)
        elif kind == b"IDAT":
            compressed += body
        at += 12 + length
    step = 3 if colour == 2 else 4
    raw, stride, rows = zlib.decompress(compressed), width * step, []
    previous, at = bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            up, corner = previous[x], previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[x] = (line[x] + near[2]) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, step)])
        previous = line
    return rows


design = open(design_path).read()
buttons = [(name, *map(int, place)) for name, *place in
           re.findall(r'\{"(cmd\w+)",\s*"[^"]*",\s*\{(\d+), (\d+), (\d+), (\d+)\}', design)]
lines = sorted(int(y) for y in re.findall(r"\{\d+, (\d+)\}", design[design.index("kLines[]"):].split(";")[0]))
header = open(design_path.replace(".cpp", ".h")).read()
line_left = int(re.search(r"kLineLeft = (\d+)", header).group(1))
line_right = int(re.search(r"kLineRight = (\d+)", header).group(1))

rows = read_png(picture_path)
teal = [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row) if pixel == (0, 128, 128)]
if not buttons or not teal:
    sys.exit("no buttons in the design or no lines in the picture")
left, right = min(x for x, _ in teal), max(x for x, _ in teal)
scale = (right + 1 - left) / (line_right - line_left)
origin_x = left - line_left * scale
origin_y = min(y for _, y in teal) + 1 - lines[0] * scale

cut = []
for name, x, y, width, height in buttons:
    x0, x1 = round(origin_x + x * scale) + 3, round(origin_x + (x + width) * scale) - 3
    top = bottom = round(origin_y + (y + height / 2) * scale)
    face = rows[top][x0]  # beside the centred caption
    while rows[top - 1][x0] == face:
        top -= 1
    while rows[bottom + 1][x0] == face:
        bottom += 1
    text_rows = [r for r in range(top, bottom + 1) if any(sum(p) < 300 for p in rows[r][x0:x1])]
    if not text_rows:
        cut.append(name + " (no caption found)")
    elif text_rows[0] - top < 2 or bottom - text_rows[-1] < 2:
        cut.append(name)
if cut:
    sys.exit("%s: captions cut off: %s" % (picture_path, ", ".join(cut)))
print("%s: %d captions whole" % (picture_path, len(buttons)))
