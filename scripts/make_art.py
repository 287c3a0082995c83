#!/usr/bin/env python3
"""Turns the drawings in SOURCE_DIR/*.txt into .bmp and .cur files in OUT_DIR.

usage: make_art.py SOURCE_DIR OUT_DIR

A drawing is a heading followed by rows of pixels, one letter of INKS each; a dot is the background.
A blank line ends it, and lines that start with a semicolon are comments. The headings:

    button NAME         NAME.bmp on the grey of a button face
    glyph NAME          NAME.bmp on white; monochrome when black is its only ink
    icon NAME           NAME.bmp on white, and NAME_mask.bmp, black where the drawing is not background
    cursor NAME X Y     NAME.cur with its hot spot at X, Y; its black gets a white rim to show on any ground
"""

import struct
import sys
from pathlib import Path

# The sixteen colours that every display has, as 0xRRGGBB.
INKS = {
    "#": 0x000000, "r": 0x800000, "g": 0x008000, "y": 0x808000,
    "b": 0x000080, "m": 0x800080, "c": 0x008080, "+": 0x808080,
    "-": 0xC0C0C0, "R": 0xFF0000, "G": 0x00FF00, "Y": 0xFFFF00,
    "B": 0x0000FF, "M": 0xFF00FF, "C": 0x00FFFF, "o": 0xFFFFFF,
}  # fmt: skip
BLACK, WHITE, BUTTON_FACE, BACKGROUND = "#", "o", "-", "."
CURSOR_SIZE = 32


def read_drawings(path):
    """Yields the words of each heading with its rows."""
    lines = [line.rstrip() for line in path.read_text().splitlines() if not line.startswith(";")]
    for block in "\n".join(lines).split("\n\n"):
        if not block.strip():
            continue
        heading, *rows = block.strip().splitlines()
        if len({len(row) for row in rows}) != 1:
            sys.exit(f"{path}: {heading}: the rows differ in length")
        if unknown := set("".join(rows)) - set(INKS) - {BACKGROUND}:
            sys.exit(f"{path}: {heading}: no such ink: {' '.join(sorted(unknown))}")
        yield heading.split(), rows


def pack_pixels(rows, palette):
    """The rows as palette indices, bottom row first, each padded to 32 bits."""
    depth = 1 if len(palette) == 2 else 4
    packed = b""
    for row in reversed(rows):
        bits = "".join(format(palette.index(ink), f"0{depth}b") for ink in row)
        bits += "0" * (-len(bits) % 32)
        packed += int(bits, 2).to_bytes(len(bits) // 8, "big")
    return packed


def bitmap_info(width, height, palette):
    depth = 1 if len(palette) == 2 else 4
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, depth, 0, 0, 0, 0, 0, 0)
    return header + b"".join(struct.pack("<I", INKS[ink]) for ink in palette)


def bitmap_file(rows, background):
    rows = [row.replace(BACKGROUND, background) for row in rows]
    palette = [BLACK, WHITE] if set("".join(rows)) <= {BLACK, WHITE} else list(INKS)
    info = bitmap_info(len(rows[0]), len(rows), palette)
    pixels = pack_pixels(rows, palette)
    start = 14 + len(info)
    return struct.pack("<2sIHHI", b"BM", start + len(pixels), 0, 0, start) + info + pixels


def silhouette(rows):
    return ["".join(WHITE if ink == BACKGROUND else BLACK for ink in row) for row in rows]


def with_rim(rows):
    def touches_black(x, y):
        return any(BLACK in row[max(x - 1, 0) : x + 2] for row in rows[max(y - 1, 0) : y + 2])

    return [
        "".join(WHITE if ink == BACKGROUND and touches_black(x, y) else ink for x, ink in enumerate(row))
        for y, row in enumerate(rows)
    ]


def cursor_file(rows, hot_x, hot_y):
    rows = [row.ljust(CURSOR_SIZE, BACKGROUND) for row in rows + [""] * (CURSOR_SIZE - len(rows))]
    rows = with_rim(rows)
    palette = [BLACK, WHITE]
    image = bitmap_info(CURSOR_SIZE, 2 * CURSOR_SIZE, palette)
    image += pack_pixels([row.replace(BACKGROUND, BLACK) for row in rows], palette)
    image += pack_pixels(silhouette(rows), palette)
    directory = struct.pack("<HHHBBBBHHII", 0, 2, 1, CURSOR_SIZE, CURSOR_SIZE, 0, 0, hot_x, hot_y, len(image), 22)
    return directory + image


def files_of(heading, rows):
    """The names and contents of the files that one drawing gives."""
    kind, name, *hot_spot = heading
    if kind == "button":
        return {f"{name}.bmp": bitmap_file(rows, BUTTON_FACE)}
    if kind == "glyph":
        return {f"{name}.bmp": bitmap_file(rows, WHITE)}
    if kind == "icon":
        return {f"{name}.bmp": bitmap_file(rows, WHITE), f"{name}_mask.bmp": bitmap_file(silhouette(rows), WHITE)}
    if kind == "cursor":
        return {f"{name}.cur": cursor_file(rows, *map(int, hot_spot))}
    sys.exit(f"{name}: no such kind of drawing: {kind}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source_dir, out_dir = map(Path, sys.argv[1:])
    out_dir.mkdir(parents=True, exist_ok=True)
    for path in sorted(source_dir.glob("*.txt")):
        for heading, rows in read_drawings(path):
            for name, contents in files_of(heading, rows).items():
                (out_dir / name).write_bytes(contents)


if __name__ == "__main__":
    main()
