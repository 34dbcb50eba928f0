#!/usr/bin/env python3
"""Checks that the game's folders include one another only downwards.

Reads every `#include "…"` line of src/ and tools/ and fails, naming file and line, when a folder
includes one it may not, or when the includes between game folders form a cycle. The rules live here
and nowhere else: RANKS orders the folders from the bottom up, and a folder may include its own files
and those of every folder of a lower rank; within a rank only the PEERS listed below. src/README.md shows
the table these rules give, and this check fails when that table no longer matches them
(`--table` prints it).

Usage: check-layers.py [--root DIR] [--table]
"""

import argparse
import os
import re
import sys
from collections import defaultdict

# The folders of src/, lowest rank first, each with what it owns (the README's drawing).
RANKS = [
    [("engine", "the engine layer: objects, scenes, physics, rendering, canvas UI and its widget kit, audio, platform")],
    [("state", "persistent state, economy, statistics, settings")],
    [("run", "what one run shares: RunState, RunLink, level files and records, terrain, pools, prefabs")],
    [("localization", "text resource and text store")],
    [("services", "advertising gateway, rewarded ads, notifications")],
    [
        ("vehicle", "the car: driving model, set-up, loader, gun"),
        ("hazards", "zombies, obstacles, barrels, beams, geysers"),
        ("camera", "camera follow, shake, parallax, free camera"),
    ],
    [("startup", "game root, splash, scene loading")],
    [
        ("level", "level controller, music, ads, texts; level/ui/: HUD, result screen, pause, windows"),
        ("tutorial", "intro typing, hints, the turbo lesson"),
        ("menu", "menu, garage, showcase, map"),
    ],
    [("scenes", "one builder per scene kind, prefabs")],
    [("app", "main, command line, frame loop, headless runner, autopilot")],
]

# Includes between folders of the same rank, each one way only.
PEERS = {
    "hazards": ["vehicle", "camera"],
    "level": ["menu"],
    "tutorial": ["level"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def allowed_table():
    """folder -> the folders it may include, in rank order."""
    table = {}
    below = []
    for rank in RANKS:
        names = [name for name, _ in rank]
        for name in names:
            table[name] = below + [peer for peer in names if peer in PEERS.get(name, [])]
        below = below + names
    return table


def table_markdown():
    table = allowed_table()
    lines = ["| folder | owns | may include |", "|---|---|---|"]
    for rank in reversed(RANKS):
        for name, owns in rank:
            included = ", ".join(f"{d}/" for d in table[name]) or "nothing of the game"
            lines.append(f"| {name}/ | {owns} | {included} |")
    return "\n".join(lines)


def find_cycles(edges):
    """Strongly connected components with more than one folder (Tarjan)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, {})):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def ring_through(component, edges):
    """A shortest round of includes from the component's first folder back to it: [a, b, …, a]."""
    start = component[0]
    inside = set(component)
    parent = {start: None}
    queue = [start]
    for v in queue:
        for w in sorted(edges.get(v, {})):
            if w not in inside:
                continue
            if w == start:
                path = [v]
                while parent[path[-1]] is not None:
                    path.append(parent[path[-1]])
                return list(reversed(path)) + [start]
            if w not in parent:
                parent[w] = v
                queue.append(w)
    return [start]


def source_files(root, top):
    base = os.path.join(root, top)
    for folder, _, files in os.walk(base):
        for f in sorted(files):
            if f.endswith((".h", ".hpp", ".cpp", ".cc")):
                yield os.path.join(folder, f)


def includes(path):
    """(line number, included name) of each `#include "…"` of a file."""
    with open(path, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def check(root):
    table = allowed_table()
    known = set(table)
    problems = [f"scripts/check-layers.py: PEERS lets {a}/ and {b}/ include each other"
                for a in PEERS for b in PEERS[a] if a in PEERS.get(b, []) and a < b]
    # from folder -> to folder -> first "file:line" seen
    edges = defaultdict(dict)

    for path in source_files(root, "src"):
        rel = os.path.relpath(path, root)
        parts = rel.split(os.sep)
        if len(parts) <= 2:
            if rel != os.path.join("src", "README.md"):
                problems.append(f"{rel}: the files of src/ live in its folders")
            continue
        folder = parts[1]
        if folder not in known:
            problems.append(f"{rel}: src/{folder}/ has no place in the layers; add it to RANKS in "
                            f"scripts/check-layers.py")
            continue
        for number, target in includes(path):
            where = f"{rel}:{number}"
            if "/" not in target:
                problems.append(f'{where}: "{target}": includes are rooted at src/ ("{folder}/{target}")')
                continue
            to = target.split("/")[0]
            if to == folder:
                continue
            if to not in known:
                problems.append(f'{where}: "{target}": {to}/ is no folder of src/')
                continue
            edges[folder].setdefault(to, where)
            if to not in table[folder]:
                may = ", ".join(f"{d}/" for d in table[folder]) or "nothing of the game"
                problems.append(f'{where}: {folder}/ may not include {to}/ ("{target}"); '
                                f"{folder}/ may include {may}")

    # Programs under tools/ stand on the whole game: they may include every folder of src/ and the headers
    # of their own folder.
    for path in source_files(root, "tools"):
        rel = os.path.relpath(path, root)
        tool = rel.split(os.sep)[1]
        for number, target in includes(path):
            to = target.split("/")[0] if "/" in target else tool
            if to != tool and to not in known:
                problems.append(f'{rel}:{number}: tools/{tool}/ may not include "{target}"; tools may '
                                f"include their own headers and the folders of src/")

    for component in find_cycles(edges):
        ring = ring_through(component, edges)
        steps = [f"{a}/ -> {b}/ ({edges[a][b]})" for a, b in zip(ring, ring[1:])]
        problems.append("include cycle between " + ", ".join(f"{c}/" for c in component) + ": " +
                        "; ".join(steps))

    readme = os.path.join(root, "src", "README.md")
    try:
        with open(readme, encoding="utf-8") as text:
            drawn = text.read()
    except OSError:
        drawn = ""
    if table_markdown() not in drawn:
        problems.append("src/README.md: its layer table differs from the rules in scripts/check-layers.py; "
                        "paste the output of `scripts/check-layers.py --table`")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the repository (default: the one this script is in)")
    parser.add_argument("--table", action="store_true", help="print the table of the layers and stop")
    args = parser.parse_args()
    if args.table:
        print(table_markdown())
        return 0
    problems = check(os.path.normpath(args.root))
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"check-layers: {len(problems)} problem(s)", file=sys.stderr)
        return 1
    print("check-layers: every include goes down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
