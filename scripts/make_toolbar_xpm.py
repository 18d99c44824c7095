#!/usr/bin/env python3
"""Writes the main frame's tool-bar glyphs (16 x 16, one per command id) and the main, browser
and log icons (32 x 32, drawn at 16 x 16 and doubled) as XPM text into
resources/images_main_frame.cpp. Run from the repository root after changing a picture.
In the art '.' is see-through; every other letter is a colour of PALETTE. Each glyph is a
base picture (newspaper, envelope, page, folder...) with an action mark over its lower right."""

PALETTE = {
    "k": "#000000", "w": "#FFFFFF", "y": "#FFD800", "o": "#F08A00", "g": "#808080",
    "l": "#C0C0C0", "b": "#2050C0", "t": "#E8B84A", "d": "#A07010", "r": "#C02020",
    "G": "#208020", "c": "#80B0F0",
}

NEWSPAPER = [
    "................",
    "kkkkkkkkkkkk....",
    "kwwwwwwwwwwkk...",
    "kwkkkkkkkkwkwk..",
    "kwwwwwwwwwwkkk..",
    "kwkkkwgggwwk....",
    "kwkkkwwwwwwk....",
    "kwkkkwgggwwk....",
    "kwwwwwwwwwwk....",
    "kwgggwgggwwk....",
    "kwwwwwwwwwwk....",
    "kwgggwgggwwk....",
    "kwwwwwwwwwwk....",
    "kkkkkkkkkkkk....",
    "................",
    "................",
]

ENVELOPE = [
    "................",
    "................",
    "................",
    "kkkkkkkkkkkkkk..",
    "kwkwwwwwwwwkwk..",
    "kwwkwwwwwwkwwk..",
    "kwwwkwwwwkwwwk..",
    "kwwwwkwwkwwwwk..",
    "kwwwkwkkwkwwwk..",
    "kwwkwwwwwwkwwk..",
    "kwkwwwwwwwwkwk..",
    "kkkkkkkkkkkkkk..",
    "................",
    "................",
    "................",
    "................",
]

PAGE = [
    ".kkkkkkkk.......",
    ".kwwwwwwkk......",
    ".kwggggwkwk.....",
    ".kwwwwwwkkkk....",
    ".kwggggggwwk....",
    ".kwwwwwwwwwk....",
    ".kwggggggwwk....",
    ".kwwwwwwwwwk....",
    ".kwgggggwwwk....",
    ".kwwwwwwwwwk....",
    ".kwggggggwwk....",
    ".kwwwwwwwwwk....",
    ".kkkkkkkkkkk....",
    "................",
    "................",
    "................",
]

THREAD = [
    "................",
    ".kkkk...........",
    ".kbbk...........",
    ".kkkk...........",
    "..k.............",
    "..k...kkkk......",
    "..kkkkkbbk......",
    "..k...kkkk......",
    "..k.............",
    "..k...kkkk......",
    "..kkkkkbbk......",
    "......kkkk......",
    "................",
    "................",
    "................",
    "................",
]

FOLDER = [
    "................",
    "................",
    ".kkkkk..........",
    "kyyyyyk.........",
    "kyyyyyykkkkkkk..",
    "kyyyyyyyyyyyyk..",
    "kyyyyyyyyyyyyk..",
    "kyyyyyyyyyyyyk..",
    "kyyyyyyyyyyyyk..",
    "kyyyyyyyyyyyyk..",
    "kyyyyyyyyyyyyk..",
    "kkkkkkkkkkkkkk..",
    "................",
    "................",
    "................",
    "................",
]

EMPTY = ["." * 16] * 16

# Marks drawn over the lower right corner of a base picture.
GET = [  # a green arrow down: fetch from the server
    "......kkkk",
    "......kGGk",
    "......kGGk",
    "....kkkGGkkk",
    "....kGGGGGGk",
    ".....kGGGGk.",
    "......kGGk..",
    ".......kk...",
]
SELECTED = [  # a blue selection frame: the selected items
    "kkkkkkk",
    "kcccccck",
    "kcbbbbck",
    "kcbbbbck",
    "kcccccck",
    "kkkkkkkk",
]
STAR = [  # a new item
    "...kk...",
    "...yy...",
    "kkyyyykk",
    ".kyyyyk.",
    "..yyyy..",
    ".yy..yy.",
]
BACK = [  # a curved arrow back: an answer
    "...kk.......",
    "..kbk.......",
    ".kbbkkkkk...",
    "kbbbbbbbbk..",
    ".kbbkkkkbbk.",
    "..kbk...kbk.",
    "...kk...kbk.",
    "........kk..",
]
NEXT = [  # a blue arrow to the right
    "....kk...",
    "....kbk..",
    "kkkkkbbk.",
    "kbbbbbbbk",
    "kkkkkbbk.",
    "....kbk..",
    "....kk...",
]
SKIP = [  # a double arrow to the right
    "kk...kk...",
    "kbk..kbk..",
    "kbbk.kbbk.",
    "kbbbkkbbbk",
    "kbbk.kbbk.",
    "kbk..kbk..",
    "kk...kk...",
]
CHECK = [  # a green check mark
    "........kk",
    ".......kGk",
    "kk....kGk.",
    "kGk..kGk..",
    ".kGkkGk...",
    "..kGGk....",
    "...kk.....",
]
MAGNIFIER = [
    "................",
    "...kkkk.........",
    "..kccccck.......",
    ".kcwwcccck......",
    ".kcwcccccck.....",
    ".kccccccccck....",
    ".kccccccccck....",
    "..kccccccck.....",
    "...kcccccck.....",
    "....kkkkkkdk....",
    "..........kdk...",
    "...........kdk..",
    "............kdk.",
    ".............kk.",
    "................",
    "................",
]
EYE = [
    "................",
    "................",
    "................",
    "................",
    ".....kkkkkk.....",
    "...kkwwwwwwkk...",
    "..kwwwkkkkwwwk..",
    ".kwwwkbbwbkwwwk.",
    ".kwwwkbbbbkwwwk.",
    "..kwwwkkkkwwwk..",
    "...kkwwwwwwkk...",
    ".....kkkkkk.....",
    "................",
    "................",
    "................",
    "................",
]
LOCK = [
    "......kkkk......",
    ".....kggggk.....",
    "....kgk..kgk....",
    "....kg....gk....",
    "....kg....gk....",
    "...kkkkkkkkkk...",
    "...kyyyyyyyyk...",
    "...kyyyyyyyyk...",
    "...kyyykkyyyk...",
    "...kyyykkyyyk...",
    "...kyyyykyyyk...",
    "...kyyyyyyyyk...",
    "...kkkkkkkkkk...",
    "................",
    "................",
    "................",
]
NO_ENTRY = [  # a red circle with a bar: stop following
    "......kk",
    "...kkrrrrkk",
    "..krrrrrrrrk",
    ".krrkk..kkrrk",
    ".krk....krrrk",
    "krk....krrrkrk",
    "krk...krrrk.rk",
    "krk..krrrk..rk",
    "krk.krrrk...rk",
    "krkkrrrk....rk",
    ".krrrrk....krk",
    ".krrkk..kkrrk",
    "..krrrrrrrrk",
    "...kkrrrrkk",
    "......kk",
]
PAPERCLIP = [
    "................",
    ".......kkkk.....",
    "......kllllk....",
    ".....klk..klk...",
    ".....klk..klk...",
    ".....klk..klk...",
    ".....klk..klk...",
    ".....klkkkklk...",
    ".....klkllklk...",
    ".....klkllklk...",
    ".....klkllklk...",
    ".....klkkkklk...",
    ".....klk..klk...",
    "......kllllk....",
    ".......kkkk.....",
    "................",
]
PLUG = [  # a lightning bolt: the connection
    "................",
    "........kkkkk...",
    ".......kyyyyk...",
    "......kyyyyk....",
    ".....kyyyyk.....",
    "....kyyyykkkk...",
    "...kyyyyyyyyk...",
    "...kkkkyyyyk....",
    "......kyyyk.....",
    ".....kyyyk......",
    "....kyyyk.......",
    "...kyyk.........",
    "..kyk...........",
    "..kk............",
    "................",
    "................",
]
STOP = [
    "................",
    ".....kkkkkk.....",
    "....krrrrrrk....",
    "...krrrrrrrrk...",
    "..krrrrrrrrrrk..",
    ".krrrrrrrrrrrrk.",
    ".krrwwwwwwwwrrk.",
    ".krrwwwwwwwwrrk.",
    ".krrrrrrrrrrrrk.",
    ".krrrrrrrrrrrrk.",
    "..krrrrrrrrrrk..",
    "...krrrrrrrrk...",
    "....krrrrrrk....",
    ".....kkkkkk.....",
    "................",
    "................",
]


def overlay(base, mark, right=16, bottom=16):
    """The base with the mark's non-'.' pixels over it, the mark's box ending at right, bottom."""
    rows = [list(r.ljust(16, ".")) for r in base]
    width = max(len(r) for r in mark)
    top, left = bottom - len(mark), right - width
    for y, line in enumerate(mark):
        for x, c in enumerate(line):
            if c != ".":
                rows[top + y][left + x] = c
    return ["".join(r) for r in rows]


def find_next(base):
    return overlay(base, NEXT, 16, 16)


GLYPHS = [
    (4376, "kGetNewHeaders", overlay(NEWSPAPER, GET)),
    (4377, "kGetSelectedHeaders", overlay(overlay(NEWSPAPER, SELECTED, 8, 16), GET)),
    (4383, "kGetMarkedBodies", overlay(overlay(PAGE, CHECK, 10, 16), GET)),
    (4349, "kGetSelectedBodies", overlay(overlay(PAGE, SELECTED, 8, 16), GET)),
    (4353, "kNewPost", overlay(NEWSPAPER, STAR)),
    (4355, "kFollowUp", overlay(NEWSPAPER, BACK)),
    (4354, "kNewEmail", overlay(ENVELOPE, STAR)),
    (4356, "kReplyEmail", overlay(ENVELOPE, BACK)),
    (4346, "kViewNextUnread", overlay(PAGE, NEXT)),
    (4348, "kViewNextInThread", overlay(THREAD, NEXT)),
    (4344, "kSkipNextUnread", overlay(PAGE, SKIP)),
    (4347, "kSkipNextInThread", overlay(THREAD, SKIP)),
    (4345, "kSkipNextGroup", overlay(FOLDER, SKIP)),
    (4313, "kSubscribe", overlay(NEWSPAPER, CHECK)),
    (24351, "kFind", MAGNIFIER),
    (24353, "kFindNext", overlay(MAGNIFIER, NEXT)),
    (4350, "kMarkForRetrieval", overlay(overlay(EMPTY, CHECK, 11, 8), GET)),
    (4361, "kWatchThread", overlay(THREAD, overlay(EMPTY, EYE)[3:12], 16, 16)),
    (4364, "kKeepMessage", LOCK),
    (4362, "kIgnoreThread", NO_ENTRY),
    (4318, "kLaunchAttachments", PAPERCLIP),
    (4391, "kOnline", PLUG),
    (4402, "kStopAllTasks", STOP),
]

ICONS = [
    (20489, "kMainIcon", overlay(NEWSPAPER, ENVELOPE[3:12], 16, 16)),
    (20490, "kBrowserIcon", overlay(NEWSPAPER, MAGNIFIER[1:14][:], 16, 16)),
    (20492, "kLogIcon", overlay(PAGE, PLUG[1:14], 16, 16)),
]


def square(art):
    rows = [r.ljust(16, ".")[:16] for r in art]
    rows += ["." * 16] * (16 - len(rows))
    assert len(rows) == 16
    for r in rows:
        for c in r:
            assert c == "." or c in PALETTE, c
    return rows


def doubled(art):
    return [("".join(c * 2 for c in r)) for r in art for _ in (0, 1)]


def xpm(name, rows):
    used = sorted({c for r in rows for c in r})
    lines = [f'const char* const {name}[] = {{', f'    "{len(rows[0])} {len(rows)} {len(used)} 1",']
    for c in used:
        lines.append(f'    "{c} c {"None" if c == "." else PALETTE[c]}",')
    lines += [f'    "{r}",' for r in rows]
    lines.append("};")
    return "\n".join(lines)


def main():
    out = ["// The main frame's tool-bar glyphs and the main, browser and log icons, drawn by",
           "// scripts/make_toolbar_xpm.py; do not edit by hand.",
           "#include <iterator>", "", '#include "platform/win/image_resources.h"', "", "namespace {", ""]
    for _, name, art in GLYPHS:
        out += [xpm(name, square(art)), ""]
    for _, name, art in ICONS:
        out += [xpm(name, doubled(square(art))), ""]
    out += ["}  // namespace", "", "KOLVI_IMAGE_TABLE(kMainFrameImages,"]
    entries = [f"    ImageResourceEntry{{ImageResourceKind::Bitmap, {i}, {n}, 0, 0}}" for i, n, _ in GLYPHS]
    entries += [f"    ImageResourceEntry{{ImageResourceKind::Icon, {i}, {n}, 0, 0}}" for i, n, _ in ICONS]
    out.append(",\n".join(entries) + ")")
    with open("resources/images_main_frame.cpp", "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
