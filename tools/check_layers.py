#!/usr/bin/env python3
"""Checks that the libraries of the game link and include only downwards.

The tiers, lowest first, are the table below. A library may link, and a source file may include, only
what lies in its own tier or a lower one; the libraries' link graph has no cycle; a headless battle
reaches neither SDL nor picture code; the local servers use the game only as far as a headless battle
needs it (they fight reported battles again), never its screens, network client, platform or drawing.

    python3 tools/check_layers.py            # configures a throwaway build tree and checks
    python3 tools/check_layers.py --dot FILE # checks the link graph of `cmake --graphviz=FILE`

Prints every fault as "file:line: ..." (includes) or "link: ..." (targets) and exits 1 on any.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

# (tier, source folders, CMake targets), lowest first.
TIERS = [
    ("engine", ["src/engine", "src/engine/sdl"], ["kv_engine", "kv_engine_sdl"]),
    ("platform", ["src/platform", "src/platform/jni"], ["kv_platform", "kv_platform_jni"]),
    ("core", ["src/app", "src/definitions", "src/model"], ["kv_core"]),
    ("figures", ["src/figures"], ["kv_figures"]),
    ("battle", ["src/effects", "src/battle"], ["kv_battle"]),
    ("net", ["src/net"], ["kv_net"]),
    ("screens", ["src/screens"], ["kv_screens"]),
    ("tools", ["tools/kv", "server"], ["kv_tools", "kv", "kv_server"]),
]

# What a target must never reach, directly or through others.
NEVER_REACHES = {
    # A headless battle draws nothing: no window, picture or font code.
    "kv_battle": ["kv_engine_sdl", "PkgConfig::SDL2"],
    "kv_figures": ["kv_engine_sdl", "PkgConfig::SDL2"],
    # The local servers fight a reported battle again headless; they draw nothing and are no client.
    # (The platform arrives only beneath the core, which reads the device's settings through it.)
    "kv_server": ["kv_net", "kv_screens", "kv_engine_sdl", "PkgConfig::SDL2"],
}
# Folders whose files may include only these folders (besides their own).
INCLUDES_ONLY = {"server": ["src/engine", "src/app", "src/definitions", "src/model", "src/figures",
                            "src/effects", "src/battle", "server"]}

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def tier_of_folder():
    return {folder: i for i, (_, folders, _) in enumerate(TIERS) for folder in folders}


def tier_of_target():
    return {t: i for i, (_, _, targets) in enumerate(TIERS) for t in targets}


def folder_of_include(path):
    """The source folder an include names: "engine/sdl/Canvas.h" -> src/engine/sdl."""
    parts = path.split("/")
    if len(parts) < 2:
        return None  # a header beside the includer
    if parts[0] == "server":
        return "server"
    folder = "src/" + "/".join(parts[:-1])
    return folder


def check_includes(faults, root=ROOT):
    tiers = tier_of_folder()
    names = [name for name, _, _ in TIERS]
    for folder, tier in sorted(tiers.items(), key=lambda kv: kv[0]):
        base = os.path.join(root, folder)
        if not os.path.isdir(base):
            continue
        for entry in sorted(os.listdir(base)):
            if not entry.endswith((".h", ".cpp")):
                continue
            rel = f"{folder}/{entry}"
            with open(os.path.join(base, entry), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = folder_of_include(m.group(1))
                    if target is None:
                        continue
                    if target not in tiers:
                        if os.path.exists(os.path.join(root, "src", m.group(1))):
                            faults.append(f"{rel}:{number}: includes {m.group(1)} of {target}, "
                                          "a folder of no tier (add it to the table in tools/check_layers.py)")
                        continue
                    allowed = INCLUDES_ONLY.get(folder)
                    if allowed is not None and target not in allowed:
                        faults.append(f"{rel}:{number}: includes {m.group(1)}; {folder} may include only "
                                      + ", ".join(allowed))
                    elif tiers[target] > tier:
                        faults.append(f"{rel}:{number}: includes {m.group(1)} of the {names[tiers[target]]} "
                                      f"tier from the {names[tier]} tier below it")
    # Every folder with sources belongs to a tier.
    for top in ("src",):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            rel = os.path.relpath(dirpath, root).replace(os.sep, "/")
            if any(f.endswith(".cpp") for f in files) and rel not in tiers:
                faults.append(f"{rel}: a source folder of no tier (add it to the table in tools/check_layers.py)")


def read_dot(path):
    """The edges "A -> B" of a graph written by cmake --graphviz, by target name."""
    labels, edges = {}, []
    node = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"')
    edge = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"')
    with open(path, encoding="utf-8") as f:
        for line in f:
            if m := node.match(line):
                labels[m.group(1)] = m.group(2)
            elif m := edge.match(line):
                edges.append((m.group(1), m.group(2)))
    return [(labels[a], labels[b]) for a, b in edges if a in labels and b in labels]


def check_links(edges, faults):
    tiers = tier_of_target()
    names = [name for name, _, _ in TIERS]
    ours = {t for e in edges for t in e if t.startswith("kv")}
    for t in sorted(ours - set(tiers)):
        faults.append(f"link: target {t} belongs to no tier (add it to the table in tools/check_layers.py)")
    graph = {}
    for a, b in sorted(set(edges)):
        graph.setdefault(a, []).append(b)
        if a in tiers and b in tiers and tiers[b] > tiers[a]:
            faults.append(f"link: {a} ({names[tiers[a]]}) links {b} of the {names[tiers[b]]} tier above it")
    # Cycles among our targets (Tarjan's strongly connected components).
    index, low, stack, on, sccs = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in graph.get(v, []):
            if w not in ours:
                continue
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                sccs.append(sorted(comp))

    for v in sorted(ours):
        if v not in index:
            visit(v)
    for comp in sccs:
        faults.append("link: cycle among " + ", ".join(comp))
    for source, forbidden in NEVER_REACHES.items():
        seen, todo = set(), [source]
        while todo:
            v = todo.pop()
            for w in graph.get(v, []):
                if w not in seen:
                    seen.add(w)
                    todo.append(w)
        for f in forbidden:
            if f in seen:
                faults.append(f"link: {source} reaches {f}")


def configure_dot(folder):
    dot = os.path.join(folder, "kv.dot")
    subprocess.run(["cmake", "-S", ROOT, "-B", os.path.join(folder, "build"), "-G", "Ninja",
                    "-DKV_TESTS=OFF", "-DKV_BENCH=OFF", f"--graphviz={dot}"],
                   check=True, stdout=subprocess.DEVNULL)
    return dot


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--dot", help="a link graph written by cmake --graphviz (default: configure one)")
    args = parser.parse_args()
    faults = []
    check_includes(faults)
    if args.dot:
        check_links(read_dot(args.dot), faults)
    else:
        with tempfile.TemporaryDirectory() as folder:
            check_links(read_dot(configure_dot(folder)), faults)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} faults", file=sys.stderr)
        return 1
    print("check_layers: every library links and includes only downwards")
    return 0


if __name__ == "__main__":
    sys.exit(main())
