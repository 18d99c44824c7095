#!/usr/bin/env python3
"""Writes the group list's state icons (picture and mask pairs, 14 x 14) as XPM text into
resources/icons_groups.cpp. Run from the repository root after changing a picture.
In the art '.' is see-through; every other letter is a colour of PALETTE."""

PALETTE = {
    "k": "#000000", "w": "#FFFFFF", "y": "#FFD800", "o": "#F08A00", "g": "#808080",
    "l": "#C0C0C0", "b": "#2050C0", "t": "#E8B84A", "d": "#A07010", "r": "#C02020",
}

ICONS = [
    (20497, "kSun", "a sun: a new group", [
        "..............",
        "......o.......",
        ".o....o....o..",
        "..o...o...o...",
        "...o.yyy.o....",
        "...yyyyyyy....",
        "..yyyyyyyyy...",
        "ooyyyyyyyyyoo.",
        "..yyyyyyyyy...",
        "...yyyyyyy....",
        "...o.yyy.o....",
        "..o...o...o...",
        ".o....o....o..",
        "......o.......",
    ]),
    (20517, "kNewspaper", "a newspaper: a subscribed group", [
        "kkkkkkkkkkkk..",
        "kwwwwwwwwwwkk.",
        "kwkkkkkkkkwkwk",
        "kwwwwwwwwwwkkk",
        "kwkkkkwgggwwk.",
        "kwkkkkwwwwwwk.",
        "kwkkkkwgggwwk.",
        "kwwwwwwwwwwwk.",
        "kwgggwgggwwwk.",
        "kwwwwwwwwwwwk.",
        "kwgggwgggwwwk.",
        "kwwwwwwwwwwwk.",
        "kwgggwgggwwwk.",
        "kkkkkkkkkkkkk.",
    ]),
    (20669, "kFolder", "a folder", [
        "..............",
        ".kkkkk........",
        "ktttttk.......",
        "kttttttkkkkkk.",
        "kwwwwwwwwwwwk.",
        "kwtttttttttdk.",
        "kwtttttttttdk.",
        "kwtttttttttdk.",
        "kwtttttttttdk.",
        "kwtttttttttdk.",
        "kwtttttttttdk.",
        "kdddddddddddk.",
        "kkkkkkkkkkkkk.",
        "..............",
    ]),
    (20501, "kTrayArrow", "an arrow into a tray: marked work", [
        "..............",
        ".....kkkk.....",
        ".....kbbk.....",
        ".....kbbk.....",
        ".....kbbk.....",
        "..kkkkbbkkkk..",
        "...kbbbbbbk...",
        "....kbbbbk....",
        "kk...kbbk...kk",
        "klk...kk...klk",
        "klk........klk",
        "klkkkkkkkkkklk",
        "kllllllllllllk",
        "kkkkkkkkkkkkkk",
    ]),
]


def xpm(lines, colors):
    used = sorted({c for row in lines for c in row})
    head = '"%d %d %d 1"' % (len(lines[0]), len(lines), len(used))
    out = [head] + ['"%s c %s"' % (c, colors[c]) for c in used]
    out += ['"%s"' % row for row in lines]
    return out


def main():
    parts = [
        "// The group list's state icons, 14 x 14, each a picture (black where the row shows\n"
        "// through) and its mask (black where the picture covers the row). Written by\n"
        "// scripts/make_group_icons.py.\n"
        "#include <iterator>\n\n"
        '#include "platform/win/image_resources.h"\n\n'
        "namespace {\n"
    ]
    entries = []
    for ident, name, what, art in ICONS:
        assert len(art) == 14 and all(len(r) == 14 for r in art), name
        picture = [r.replace(".", "K") for r in art]
        mask = ["".join("W" if c == "." else "K" for c in r) for r in art]
        colors = dict(PALETTE, K="#000000", W="#FFFFFF")
        for suffix, lines in (("", picture), ("Mask", mask)):
            parts.append("\n// %s%s\nconst char* const %s%s[] = {\n    %s};\n" % (
                what, " (mask)" if suffix else "", name, suffix, ",\n    ".join(xpm(lines, colors))))
        entries.append("    ImageResourceEntry{ImageResourceKind::Bitmap, %d, %s}" % (ident, name))
        entries.append("    ImageResourceEntry{ImageResourceKind::Bitmap, %d, %sMask}" % (ident + 1, name))
    parts.append("\n}  // namespace\n\nKOLVI_IMAGE_TABLE(kGroupIcons,\n%s)\n" % ",\n".join(entries))
    with open("resources/icons_groups.cpp", "w") as f:
        f.write("".join(parts))


if __name__ == "__main__":
    main()
