#!/usr/bin/env python3
"""Draws the pictures of the Window Layout dialog: the six arrangements (bitmaps 20529-20534)
and, for each arrangement, its six pane orders (20535 + 6a .. 20540 + 6a), each 36 x 36 pixels
in a few of the 16 standard colours, and writes them as XPM text into
resources/bitmaps_layout.cpp. Run from the repository root after changing a picture.

The places are those the browser window gives its panes: place 0, 1 and 2 of each arrangement,
filled in pane-order with the group list, the message list and the message text."""

SIZE = 36
COLORS = {
    ".": "#C0C0C0",  # button face around the window
    "k": "#000000",  # window frame and splitters
    "n": "#000080",  # caption
    "w": "#FFFFFF",  # empty place
    "y": "#FFFF00",  # group list
    "o": "#808000",  # group list marks
    "c": "#00FFFF",  # message list
    "t": "#008080",  # message list rows
    "g": "#808080",  # message text lines
}

# Pane orders: the pane of place 0, 1, 2 (0 groups, 1 messages, 2 text).
ORDERS = [(0, 1, 2), (0, 2, 1), (1, 0, 2), (1, 2, 0), (2, 0, 1), (2, 1, 0)]

# The window: frame at 2..33, caption rows 3..5, client 3..32 by 7..32.
LEFT, TOP, RIGHT, BOTTOM = 3, 7, 33, 33


def places(arrangement):
    """The three places as (left, top, right, bottom), right and bottom exclusive, with the
    splitters as one-pixel black lines between them."""
    w, h = RIGHT - LEFT, BOTTOM - TOP
    mx, my = LEFT + w // 2, TOP + h // 2
    x1, x2 = LEFT + w // 3, LEFT + 2 * w // 3
    y1, y2 = TOP + h // 3, TOP + 2 * h // 3
    if arrangement == 0:
        return [(LEFT, TOP, mx, my), (mx + 1, TOP, RIGHT, my), (LEFT, my + 1, RIGHT, BOTTOM)]
    if arrangement == 1:
        return [(LEFT, TOP, mx, BOTTOM), (mx + 1, TOP, RIGHT, my), (mx + 1, my + 1, RIGHT, BOTTOM)]
    if arrangement == 2:
        return [(LEFT, TOP, RIGHT, my), (LEFT, my + 1, mx, BOTTOM), (mx + 1, my + 1, RIGHT, BOTTOM)]
    if arrangement == 3:
        return [(LEFT, TOP, mx, my), (LEFT, my + 1, mx, BOTTOM), (mx + 1, TOP, RIGHT, BOTTOM)]
    if arrangement == 4:
        return [(LEFT, TOP, x1, BOTTOM), (x1 + 1, TOP, x2, BOTTOM), (x2 + 1, TOP, RIGHT, BOTTOM)]
    return [(LEFT, TOP, RIGHT, y1), (LEFT, y1 + 1, RIGHT, y2), (LEFT, y2 + 1, RIGHT, BOTTOM)]


def fill_pane(px, rect, pane):
    l, t, r, b = rect
    for y in range(t, b):
        for x in range(l, r):
            if pane is None:
                px[y][x] = "w"
            elif pane == 0:
                # Groups: yellow with a column of small marks and their names.
                px[y][x] = "y"
                row = (y - t - 1) % 4
                if row == 0 and x == l + 1:
                    px[y][x] = "o"
                if row == 0 and l + 3 <= x < r - 1 and (x - l) % 5 != 0:
                    px[y][x] = "o"
            elif pane == 1:
                # Messages: cyan rows.
                px[y][x] = "c"
                if (y - t) % 3 == 1 and l + 1 <= x < r - 1:
                    px[y][x] = "t"
            else:
                # Text: white with lines of differing length.
                px[y][x] = "w"
                line = (y - t) % 3 == 1
                width = (r - l - 2) * (3 + ((y - t) // 3) % 3) // 5
                if line and l + 1 <= x < l + 1 + width:
                    px[y][x] = "g"


def picture(arrangement, order):
    px = [["."] * SIZE for _ in range(SIZE)]
    for y in range(2, 34):
        for x in range(2, 34):
            px[y][x] = "k"
    for y in range(3, 6):
        for x in range(3, 33):
            px[y][x] = "n"
    for place, rect in enumerate(places(arrangement)):
        fill_pane(px, rect, None if order is None else ORDERS[order][place])
    return ["".join(row) for row in px]


def xpm(name, rows):
    lines = ['    "%d %d %d 1",' % (SIZE, SIZE, len(COLORS))]
    lines += ['    "%s c %s",' % (k, v) for k, v in COLORS.items()]
    lines += ['    "%s",' % row for row in rows]
    lines[-1] = lines[-1].rstrip(",")
    return "const char* const %s[] = {\n%s};\n" % (name, "\n".join(lines))


def main():
    out = [
        "// The pictures of the Window Layout dialog: the six arrangements of a browser window's",
        "// panes, and for each arrangement its six pane orders. Written by",
        "// scripts/make_layout_pictures.py; change the script, not this file.",
        "#include <iterator>",
        "",
        '#include "platform/win/image_resources.h"',
        "",
        "namespace {",
        "",
    ]
    entries = []
    for a in range(6):
        name = "kArrangement%d" % a
        out.append(xpm(name, picture(a, None)))
        entries.append((20529 + a, name))
    for a in range(6):
        for o in range(6):
            name = "kArrangement%dOrder%d" % (a, o)
            out.append(xpm(name, picture(a, o)))
            entries.append((20535 + 6 * a + o, name))
    out.append("}  // namespace")
    out.append("")
    out.append("KOLVI_IMAGE_TABLE(kLayoutPictures,")
    rows = ["                  ImageResourceEntry{ImageResourceKind::Bitmap, %d, %s}" % e for e in entries]
    out.append(",\n".join(rows) + ")")
    with open("resources/bitmaps_layout.cpp", "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
