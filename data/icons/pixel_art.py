"""Hand-drawn 16 and 32 px versions of the icon, where a scaled-down vector blurs.

Authoring tool only: `python3 pixel_art.py 32 > x.svg` writes an SVG of whole pixels
(`python3 pixel_art.py 32 ascii` shows it as text); render.sh turns it into the PNG.
"""
import sys
PAL = {'#': '#2c3e50', 'w': '#ffffff', 'f': '#d5dde6', 'l': '#b8c4d2',
       'c': '#1f3a5f', 'h': '#e8590c', 'a': '#1c7ed6'}
C = [".####.", "##..##", "##....", "##....", "##....", "##..##", ".####."]

def page(n, x0, x1, y0, y1, fold):
    g = [['.'] * n for _ in range(n)]
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            # cut corner: x - x_cut > y - y0
            d = (x - (x1 - fold)) - (y - y0)
            if d > 0:
                continue
            edge = x in (x0, x1) or y in (y0, y1) or d == 0
            g[y][x] = '#' if edge else 'w'
    # folded flap
    fx = x1 - fold
    for y in range(y0, y0 + fold + 1):
        for x in range(fx, x1 + 1):
            if (x - fx) <= (y - y0):
                edge = x == fx or y == y0 + fold or (x - fx) == (y - y0)
                g[y][x] = '#' if edge else 'f'
    return g

def put(g, x, y, rows, ch):
    for dy, r in enumerate(rows):
        for dx, c in enumerate(r):
            if c != '.':
                g[y + dy][x + dx] = ch

def line(g, x0, x1, y):
    for x in range(x0, x1 + 1):
        g[y][x] = 'l'

def icon32():
    g = page(32, 2, 29, 1, 30, 7)
    line(g, 6, 18, 6); line(g, 6, 15, 9); line(g, 6, 25, 26)
    put(g, 5, 12, ["##..##", ".####.", "..##.."], 'h')
    put(g, 5, 16, C, 'c')
    put(g, 13, 17, ["...#..", "...##.", "######", "...##.", "...#.."], 'a')
    put(g, 21, 16, C, 'c')
    return g

def icon16():
    g = page(16, 1, 14, 0, 15, 3)
    put(g, 5, 4, ["##..##", ".####."], 'h')
    put(g, 5, 7, C, 'c')
    return g

def svg(g):
    n = len(g)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" shape-rendering="crispEdges">' % (n, n)]
    for y, r in enumerate(g):
        for x, c in enumerate(r):
            if c != '.':
                out.append('<rect x="%d" y="%d" width="1" height="1" fill="%s"/>' % (x, y, PAL[c]))
    out.append('</svg>')
    return '\n'.join(out)

g = {'16': icon16, '32': icon32}[sys.argv[1]]()
if len(sys.argv) > 2:
    print('\n'.join(''.join(r) for r in g))
else:
    print(svg(g))
