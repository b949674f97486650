#!/usr/bin/env python3
"""Fails when the #include graph of src/ has a knot of more than two units.

A unit is X.h with its X.cpp. A module and the one dialog it opens may include
each other; anything larger means a dialog reaches back into the module that
opens it (or a longer loop), which is what keeps windows from being built and
tested apart. Prints each such knot with the include lines that tie it.

Usage: include_cycles.py [SRC_DIR]   (default: src/ beside tests/)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
MAX_UNITS = 2


def strip_comments(text):
    """The text with its comments blanked out, line breaks kept (so line
    numbers stay right); string and character literals are stepped over."""
    def blank(m):
        if m.group(0)[0] in '"\'':
            return m.group(0)
        return re.sub(r'[^\n]', ' ', m.group(0))
    return re.sub(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|/\*.*?\*/|//[^\n]*', blank, text, flags=re.S)


def read_graph(src):
    sources = []  # paths relative to src
    headers = {}  # base name -> path (includes name a header without its folder)
    for root, _dirs, names in os.walk(src):
        for name in names:
            if name.endswith(('.h', '.cpp')):
                rel = os.path.relpath(os.path.join(root, name), src)
                sources.append(rel)
                if name.endswith('.h'):
                    if name in headers:
                        sys.exit('include_cycles: two headers named %s (%s, %s)' % (name, headers[name], rel))
                    headers[name] = rel

    def unit(rel):
        return os.path.splitext(rel)[0]

    edges = {}  # unit -> {unit: (file, line, included name)}
    for rel in sorted(sources):
        u = unit(rel)
        edges.setdefault(u, {})
        with open(os.path.join(src, rel), encoding='utf-8', errors='replace') as f:
            text = strip_comments(f.read())
        for m in INCLUDE.finditer(text):
            target = headers.get(os.path.basename(m.group(1)))
            if target is None:
                continue
            v = unit(target)
            if v != u and v not in edges[u]:
                edges[u][v] = (rel, text.count('\n', 0, m.start()) + 1, m.group(1))
    return edges


def knots(edges):
    """Strongly connected components (Tarjan, iterative), largest first."""
    index, low, on_stack, stack, out = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, it = work[-1]
            pushed = False
            for nxt in it:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(edges.get(nxt, {})))))
                    pushed = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if pushed:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                comp = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    comp.append(w)
                    if w == node:
                        break
                out.append(sorted(comp))
    return sorted(out, key=lambda c: (-len(c), c))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', '..', 'src')
    if not os.path.isdir(src):
        sys.exit('include_cycles: no folder %s' % src)
    edges = read_graph(src)
    bad = [c for c in knots(edges) if len(c) > MAX_UNITS]
    for comp in bad:
        print('include cycle of %d units: %s' % (len(comp), ', '.join(comp)))
        for a in comp:
            for b in sorted(edges[a]):
                if b in comp:
                    rel, line, name = edges[a][b]
                    print('  %s:%d #include "%s"' % (rel, line, name))
    if bad:
        print('%d include cycle(s) larger than %d units' % (len(bad), MAX_UNITS))
        return 1
    print('no include cycle larger than %d units (%d units)' % (MAX_UNITS, len(edges)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
