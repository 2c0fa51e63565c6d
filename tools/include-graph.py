#!/usr/bin/env python3
"""Prints the folder-level include graph of src/ and fails when it has a cycle.

A folder is a game folder (src/words, src/app, ...) or a subfolder of one that is split into
libraries (platform/core, platform/ui, editor/builder, store/catalogue, ...). An edge A -> B
means a file of A includes a file of B. The engine must include nothing of the game, and SDL stays in its own folders:
only platform/render, platform/sdl, platform/web and the application (app) include them or an SDL or
fontconfig header, so that the engine below them and the batch tool link no SDL.

A class is defined in the folder that declares it: a member defined in another folder (a
lower library declaring what a higher one defines, an edge no include shows) fails too.

Usage: tools/include-graph.py [--src DIR] [--files]
  --files  also name, for each edge, one including file (to find what to move).
Exit code: 0 without a cycle, 1 with one (each cycle found is printed).
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SYSTEM_SDL = re.compile(r'^\s*#\s*include\s*<((?:SDL|fontconfig)[^>]*)>', re.M)
SDL_FOLDERS = {"platform/render", "platform/sdl", "platform/web"}
MAY_USE_SDL = SDL_FOLDERS | {"app"}


def folder_of(rel):
    """'platform/ui/Text.h' -> 'platform/ui'; 'words/Dictionary.h' -> 'words';
    'editor/builder/LevelSaver.h' -> 'editor/builder' (a feature split into libraries by subfolder)."""
    parts = rel.split("/")
    if len(parts) < 2:
        return None
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def read_graph(src):
    edges = {}
    folders = set()
    sdl_headers = {}  # folder -> (file, header) of a folder that includes an SDL header
    for root, _dirs, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            here = folder_of(rel)
            if here is None:
                continue
            folders.add(here)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for header in SYSTEM_SDL.findall(text):
                sdl_headers.setdefault(here, (rel, header))
            for inc in INCLUDE.findall(text):
                if not os.path.exists(os.path.join(src, inc)):
                    continue  # a system or relative header
                there = folder_of(inc)
                if there is None or there == here:
                    continue
                edges.setdefault(here, {}).setdefault(there, rel)
    return folders, edges, sdl_headers


CLASS = re.compile(r'^\s*(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\b[^;]*$', re.M)
# An out-of-line definition at the start of a line: "Type Class::Member(" or "Type Class::member =",
# "Class::Class(", "Type Class::member{" (not a call or a use inside a body, which is indented).
MEMBER_DEFINITION = re.compile(r'^(?!\s|#|//)[^=;(){}]*?\b(\w+)::(~?\w+)\s*[({=]', re.M)


def read_declared_classes(src):
    """Class name -> folder of the header that declares it (with a body or a base list)."""
    declared = {}
    for root, _dirs, files in os.walk(src):
        for name in files:
            if not name.endswith(".h"):
                continue
            path = os.path.join(root, name)
            here = folder_of(os.path.relpath(path, src).replace(os.sep, "/"))
            if here is None:
                continue
            with open(path, encoding="utf-8") as f:
                for cls in CLASS.findall(f.read()):
                    declared.setdefault(cls, set()).add(here)
    return declared


def foreign_definitions(src):
    """(file, class, member, folder of the class) for each member defined outside its folder."""
    declared = read_declared_classes(src)
    found = []
    for root, _dirs, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(".cpp"):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            here = folder_of(rel)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for cls, member in MEMBER_DEFINITION.findall(text):
                homes = declared.get(cls)
                if homes and here not in homes:
                    found.append((rel, cls, member, ", ".join(sorted(homes))))
    return found


def find_cycles(folders, edges):
    """Strongly connected components with more than one folder (Tarjan)."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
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
                result.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(folders):
        if v not in index:
            visit(v)
    return result


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--src", default=os.path.join(here, "..", "src"))
    parser.add_argument("--files", action="store_true")
    args = parser.parse_args()
    folders, edges, sdl_headers = read_graph(os.path.normpath(args.src))

    for v in sorted(folders):
        targets = sorted(edges.get(v, {}))
        if args.files:
            print(f"{v}:")
            for t in targets:
                print(f"    -> {t}   ({edges[v][t]})")
        else:
            print(f"{v} -> {', '.join(targets) if targets else '(nothing)'}")

    failed = False
    for v in sorted(folders):
        if v.startswith("platform"):
            game = [t for t in edges.get(v, {}) if not t.startswith("platform")]
            if game:
                failed = True
                print(f"error: {v} includes the game: {', '.join(sorted(game))}", file=sys.stderr)
    for v in sorted(folders - MAY_USE_SDL):
        sdl = sorted(t for t in edges.get(v, {}) if t in SDL_FOLDERS)
        if sdl:
            failed = True
            print(f"error: {v} includes {', '.join(sdl)} ({edges[v][sdl[0]]}): SDL stays out of it", file=sys.stderr)
        if v in sdl_headers:
            failed = True
            rel, header = sdl_headers[v]
            print(f"error: {rel} includes <{header}>: SDL stays in {', '.join(sorted(SDL_FOLDERS))}", file=sys.stderr)
    for cycle in find_cycles(folders, edges):
        failed = True
        print(f"error: include cycle among {', '.join(cycle)}", file=sys.stderr)
    for rel, cls, member, home in foreign_definitions(os.path.normpath(args.src)):
        failed = True
        print(f"error: {rel} defines {cls}::{member}, which {home} declares: a class is defined where it is declared",
              file=sys.stderr)
    if not failed:
        print("no include cycle; the engine includes nothing of the game; SDL only in "
              + ", ".join(sorted(MAY_USE_SDL)) + "; every class defined where it is declared")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
