#!/usr/bin/env python3
"""Draws the splash picture (bitmap 20496) and writes it as XPM text into
resources/splash_bitmap.cpp. Run from the repository root after changing the picture."""

W, H = 480, 340
PANEL = 280  # the left panel holds the names; the version lines go on the right

# 5 x 7 letters, '#' set.
GLYPHS = {
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "m": [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
}

COLORS = {"b": "#1F3A68", "d": "#16294A", "w": "#FFFFFF", "y": "#F2C230", "p": "#F4F1E8", "g": "#C8C2B0"}


def main():
    px = [["p"] * W for _ in range(H)]
    for y in range(H):
        for x in range(PANEL):
            px[y][x] = "d" if (x + y) % 24 < 12 and y > 250 else "b"
        px[y][PANEL] = "g"
        px[y][PANEL + 1] = "y"
    for x in range(PANEL + 2, W):
        px[0][x] = px[H - 1][x] = "g"
    for y in range(H):
        px[y][W - 1] = "g"

    def text(word, left, top, scale, colour):
        for i, ch in enumerate(word):
            rows = GLYPHS[ch]
            for gy, row in enumerate(rows):
                for gx, c in enumerate(row):
                    if c != "#":
                        continue
                    for dy in range(scale):
                        for dx in range(scale):
                            px[top + gy * scale + dy][left + (i * 6 + gx) * scale + dx] = colour

    word, scale = "Kolvi", 8
    text(word, (PANEL - (len(word) * 6 - 1) * scale) // 2, 90, scale, "w")
    for x in range(40, PANEL - 40):
        for y in range(160, 164):
            px[y][x] = "y"
    word, scale = "Tamsi", 4
    text(word, (PANEL - (len(word) * 6 - 1) * scale) // 2, 185, scale, "y")

    lines = ["// The splash picture, drawn by scripts/make_splash_xpm.py; do not edit by hand.",
             '#include <iterator>', "", '#include "platform/win/image_resources.h"', "", "namespace {", "",
             "const char* const kSplashXpm[] = {",
             f'    "{W} {H} {len(COLORS)} 1",']
    lines += [f'    "{k} c {v}",' for k, v in COLORS.items()]
    lines += [f'    "{"".join(row)}",' for row in px]
    lines += ["};", "", "}  // namespace", "",
              "KOLVI_IMAGE_TABLE(kSplashImages, {ImageResourceKind::Bitmap, 20496, kSplashXpm})", ""]
    with open("resources/splash_bitmap.cpp", "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
