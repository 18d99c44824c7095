#!/usr/bin/env python3
"""Fails, naming the file and the include, on any include that points up the layer order.

Each folder may include only itself and the folders below it. Files under tests/ and bench/
stand outside the order: they may include any layer.
"""
import os
import re
import sys

# Lowest first; folders on one level may include each other. A deeper folder listed here is
# its own level (browser/newsread/ sits above browser/).
LEVELS = [
    ["platform"],
    ["foundation", "resources"],
    ["toolkit"],
    ["store"],
    ["online"],
    ["compose", "config"],
    ["browser"],
    ["browser/newsread"],
]

# Includes allowed against the order, each with its reason: (including file, included file).
EXCEPTIONS = {}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")


def level_of(path):
    """The level of a path relative to the root, or None when it is in no layer."""
    best = None
    best_len = -1
    for level, folders in enumerate(LEVELS):
        for folder in folders:
            if (path == folder or path.startswith(folder + "/")) and len(folder) > best_len:
                best, best_len = level, len(folder)
    return best


def upward_includes(root):
    found = []
    for top in sorted({f.split("/")[0] for fs in LEVELS for f in fs}):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                own = level_of(rel)
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for included in INCLUDE.findall(text):
                    target = level_of(included)
                    if target is None or target <= own:
                        continue
                    if (rel, included) in EXCEPTIONS:
                        continue
                    found.append((rel, included))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    found = upward_includes(os.path.abspath(root))
    for rel, included in found:
        print(f'{rel}: includes "{included}", a layer above its own')
    if found:
        print(f"{len(found)} upward include(s); each folder may include only itself and the "
              "folders below it (see README.md, Layout)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
