"""Obstacles: crates of the four kinds and their break pieces, planks of three sizes and their pieces,
red and green barrels, the barrel balloon, beam segments and their shards, the geyser vent, the gantry
of the hanging zombies; and a few particle pictures (fx/). Art units are centimetres."""
import math
import random

from artlib import (
    INK,
    OUTLINE,
    DETAIL,
    Art,
    arc,
    bands,
    centroid,
    circle,
    clip_convex,
    clip_shape,
    ellipse,
    fillet,
    fit,
    light,
    line,
    lin,
    mix,
    move,
    poly,
    rect,
    rect_pts,
    shade,
    star,
    turn,
    vbands,
    wrap_copies,
    alpha,
)

WOOD_LIGHT = '#e4be7e'
WOOD = '#bb7b40'
WOOD_DARK = '#8a5731'
STEEL = '#62788c'


def wood(base, y0, y1, horizontal=True, x0=0, x1=0):
    b = [(shade(base, 0.3), 0.34), (base, 0.52), (light(base, 0.4), 0.14)]
    if horizontal:
        return vbands(y0, y1, b)
    return bands((x1, 0), (x0, 0), b)


def board(x, y, w, h, base, horizontal=True, grain=2, name='board', radius=3):
    s = [
        rect(
            x,
            y,
            w,
            h,
            radius,
            fill=wood(base, y, y + h, horizontal, x, x + w),
            stroke=INK,
            w=OUTLINE,
            name=name,
        )
    ]
    rnd = random.Random(int(x * 31 + y * 17 + w))
    for k in range(grain):
        if horizontal:
            gy = y + h * (0.3 + 0.4 * k / max(1, grain - 1)) if grain > 1 else y + h * 0.5
            gx0 = x + w * rnd.uniform(0.08, 0.3)
            gx1 = gx0 + w * rnd.uniform(0.25, 0.5)
            s.append(
                line(
                    [(gx0, gy), (gx1, gy + rnd.uniform(-1.5, 1.5))], color=shade(base, 0.45), w=2, opacity=0.7
                )
            )
        else:
            gx = x + w * (0.3 + 0.4 * k / max(1, grain - 1)) if grain > 1 else x + w * 0.5
            gy0 = y + h * rnd.uniform(0.08, 0.3)
            gy1 = gy0 + h * rnd.uniform(0.25, 0.5)
            s.append(
                line(
                    [(gx, gy0), (gx + rnd.uniform(-1.5, 1.5), gy1)], color=shade(base, 0.45), w=2, opacity=0.7
                )
            )
    return s


def nail(x, y, r=3):
    return [
        circle((x, y), r, fill='#3b3a42', stroke=None),
        circle((x - r * 0.3, y + r * 0.3), r * 0.35, fill='#a9b0b8', stroke=None),
    ]


# ---------------------------------------------------------------------------------------------- crates


def crate_light(S=80):
    s = [rect(2, 2, S - 4, S - 4, 3, fill='#3d2b1e', stroke=None, name='inside')]
    # Horizontal slats with gaps, then the end boards over them.
    for y0, y1 in ((4, 22), (31, 49), (58, 76)):
        s += board(2, y0, S - 4, y1 - y0, WOOD_LIGHT, True, 1, 'slat', 2)
    s += board(2, 2, 13, S - 4, light(WOOD_LIGHT, 0.1), False, 1, 'end board', 2)
    s += board(S - 15, 2, 13, S - 4, light(WOOD_LIGHT, 0.1), False, 1, 'end board', 2)
    for x in (8.5, S - 8.5):
        for y in (13, 40, 67):
            s += nail(x, y, 2.2)
    s.append(rect(2, 2, S - 4, S - 4, 3, fill=None, stroke=INK, w=OUTLINE, name='outline'))
    return s


def crate_wooden(S=130):
    s = [rect(2, 2, S - 4, S - 4, 4, fill=WOOD_DARK, stroke=None, name='back')]
    # Vertical planks of the panel.
    n = 4
    pw = (S - 4) / n
    for k in range(n):
        s += board(2 + k * pw, 2, pw, S - 4, mix(WOOD, WOOD_DARK, 0.15 * (k % 2)), False, 2, 'plank', 1)
    # Diagonal brace.
    brace = [(14, 26), (26, 14), (S - 14, S - 26), (S - 26, S - 14)]
    s.append(
        poly(
            brace,
            fill=bands((14, 14), (S - 14, S - 14), [(shade(WOOD, 0.15), 0.5), (light(WOOD, 0.12), 0.5)]),
            stroke=INK,
            w=OUTLINE,
            join='miter',
            name='brace',
        )
    )
    s.append(line([(24, 22), (S - 22, S - 24)], color=shade(WOOD, 0.4), w=2, opacity=0.6))
    # Frame boards.
    f = 16
    s += board(2, 2, S - 4, f, light(WOOD, 0.08), True, 1, 'frame')
    s += board(2, S - 2 - f, S - 4, f, light(WOOD, 0.08), True, 1, 'frame')
    s += board(2, 2 + f, f, S - 4 - 2 * f, light(WOOD, 0.04), False, 1, 'frame')
    s += board(S - 2 - f, 2 + f, f, S - 4 - 2 * f, light(WOOD, 0.04), False, 1, 'frame')
    for x, y in ((10, 10), (S - 10, 10), (10, S - 10), (S - 10, S - 10), (S / 2, 10), (S / 2, S - 10)):
        s += nail(x, y, 2.6)
    s.append(rect(2, 2, S - 4, S - 4, 4, fill=None, stroke=INK, w=OUTLINE, name='outline'))
    return s


def crate_reinforced(S=120):
    base = '#8d5b36'
    s = [rect(2, 2, S - 4, S - 4, 4, fill=shade(base, 0.4), stroke=None, name='back')]
    n = 5
    ph = (S - 4) / n
    for k in range(n):
        s += board(2, 2 + k * ph, S - 4, ph, mix(base, '#6e4427', 0.35 * (k % 2)), True, 1, 'plank', 1)
    # Steel band across the middle with bolts.
    s.append(
        rect(
            2,
            S / 2 - 9,
            S - 4,
            18,
            2,
            fill=vbands(S / 2 - 9, S / 2 + 9, [('#4d5a66', 0.4), ('#7e8c99', 0.45), ('#b8c4ce', 0.15)]),
            stroke=INK,
            w=OUTLINE,
            name='band',
        )
    )
    for x in (30, S / 2, S - 30):
        s += nail(x, S / 2, 3.4)
    # Corner brackets.
    k = 30
    for cx, cy, sx, sy in ((2, 2, 1, 1), (S - 2, 2, -1, 1), (2, S - 2, 1, -1), (S - 2, S - 2, -1, -1)):
        pts_ = [
            (cx, cy),
            (cx + sx * k, cy),
            (cx + sx * k, cy + sy * 10),
            (cx + sx * 10, cy + sy * 10),
            (cx + sx * 10, cy + sy * k),
            (cx, cy + sy * k),
        ]
        s.append(
            poly(
                pts_,
                fill=vbands(0, S, [('#55626e', 0.5), ('#8694a1', 0.5)]),
                stroke=INK,
                w=3,
                join='miter',
                name='bracket',
            )
        )
        s += nail(cx + sx * 6, cy + sy * 6, 2.4)
        s += nail(cx + sx * 20, cy + sy * 5, 2.0)
        s += nail(cx + sx * 5, cy + sy * 20, 2.0)
    # "This side up" arrows, stencilled.
    for x in (S / 2 - 14, S / 2 + 6):
        s.append(
            poly(
                [(x, 74), (x + 8, 74), (x + 8, 84), (x + 13, 84), (x + 4, 94), (x - 5, 84), (x, 84)],
                fill='#2e2119',
                stroke=None,
                opacity=0.55,
                name='stencil',
            )
        )
    s.append(rect(2, 2, S - 4, S - 4, 4, fill=None, stroke=INK, w=OUTLINE, name='outline'))
    return s


def crate_metal(S=110):
    s = [
        rect(
            2,
            2,
            S - 4,
            S - 4,
            6,
            fill=vbands(2, S - 2, [(shade(STEEL, 0.35), 0.3), (STEEL, 0.55), (light(STEEL, 0.4), 0.15)]),
            stroke=None,
            name='box',
        )
    ]
    # Inset ribbed panel.
    s.append(rect(14, 14, S - 28, S - 28, 4, fill=shade(STEEL, 0.18), stroke=INK, w=3, name='panel'))
    for k in range(1, 6):
        x = 14 + (S - 28) * k / 6
        s.append(line([(x, 18), (x, S - 18)], color=light(STEEL, 0.3), w=5, cap='round'))
        s.append(line([(x + 2.5, 18), (x + 2.5, S - 18)], color=shade(STEEL, 0.45), w=2, cap='round'))
    # Hazard band.
    y0, y1 = S - 40, S - 26
    stripes = []
    for k in range(-2, 12):
        x = 14 + k * 12
        stripes.append(
            poly(
                clip_convex(
                    [(x, y0), (x + 6, y0), (x + 6 + 14, y1), (x + 14, y1)], rect_pts(14, y0, S - 28, y1 - y0)
                )
                or [(0, 0), (0, 0), (0, 0)],
                fill='#1f1d24',
                stroke=None,
            )
        )
    s.append(rect(14, y0, S - 28, y1 - y0, 0, fill='#f2c230', stroke=None, name='hazard band'))
    s += [st for st in stripes if len(st['points']) >= 3 and abs(_area(st['points'])) > 1]
    s.append(rect(14, y0, S - 28, y1 - y0, 0, fill=None, stroke=INK, w=2.5))
    for x, y in ((8, 8), (S - 8, 8), (8, S - 8), (S - 8, S - 8)):
        s += nail(x, y, 3)
    s.append(rect(2, 2, S - 4, S - 4, 6, fill=None, stroke=INK, w=OUTLINE, name='outline'))
    return s


def _area(points):
    a = 0.0
    for i in range(len(points)):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % len(points)]
        a += x0 * y1 - x1 * y0
    return a / 2


# Partitions of the crate's square (inside its outline) into convex pieces; fractions of the side.
CUTS = {
    5: [
        [(0, 0), (0.32, 0), (0.38, 0.47), (0, 0.44)],
        [(0.32, 0), (0.7, 0), (0.64, 0.5), (0.38, 0.47)],
        [(0.7, 0), (1, 0), (1, 0.54), (0.64, 0.5)],
        [(0, 0.44), (0.38, 0.47), (0.64, 0.5), (0.5, 1), (0, 1)],
        [(0.64, 0.5), (1, 0.54), (1, 1), (0.5, 1)],
    ],
    6: [
        [(0, 0), (0.4, 0), (0.34, 0.36), (0, 0.3)],
        [(0.4, 0), (1, 0), (1, 0.4), (0.34, 0.36)],
        [(0, 0.3), (0.34, 0.36), (0.3, 0.7), (0, 0.66)],
        [(0.34, 0.36), (1, 0.4), (1, 0.62), (0.62, 0.68), (0.3, 0.7)],
        [(0, 0.66), (0.3, 0.7), (0.62, 0.68), (0.56, 1), (0, 1)],
        [(0.62, 0.68), (1, 0.62), (1, 1), (0.56, 1)],
    ],
    4: [
        [(0, 0), (0.55, 0), (0.45, 0.52), (0, 0.46)],
        [(0.55, 0), (1, 0), (1, 0.56), (0.45, 0.52)],
        [(0, 0.46), (0.45, 0.52), (0.58, 1), (0, 1)],
        [(0.45, 0.52), (1, 0.56), (1, 1), (0.58, 1)],
    ],
}


def splinters(piece, box, seed, wood_color):
    """Small jagged teeth along the piece's broken edges (the ones inside the box)."""
    x0, y0, x1, y1 = box
    rnd = random.Random(seed)
    out = []
    n = len(piece)
    c = centroid(piece)
    for i in range(n):
        a, b = piece[i], piece[(i + 1) % n]
        on_edge = (
            (abs(a[0] - x0) < 0.5 and abs(b[0] - x0) < 0.5)
            or (abs(a[0] - x1) < 0.5 and abs(b[0] - x1) < 0.5)
            or (abs(a[1] - y0) < 0.5 and abs(b[1] - y0) < 0.5)
            or (abs(a[1] - y1) < 0.5 and abs(b[1] - y1) < 0.5)
        )
        if on_edge:
            continue
        l = math.hypot(b[0] - a[0], b[1] - a[1])
        tx, ty = (b[0] - a[0]) / l, (b[1] - a[1]) / l
        nx, ny = ty, -tx
        if (a[0] + nx - c[0]) ** 2 + (a[1] + ny - c[1]) ** 2 < (a[0] - c[0]) ** 2 + (a[1] - c[1]) ** 2:
            nx, ny = -nx, -ny
        k = max(1, int(l / 18))
        for j in range(k):
            t = (j + 0.5) / k + rnd.uniform(-0.15, 0.15) / k
            px, py = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            hw = rnd.uniform(5, 8)
            d = rnd.uniform(6, 11)
            out.append(
                poly(
                    [
                        (px - tx * hw, py - ty * hw),
                        (px + nx * d + tx * rnd.uniform(-3, 3), py + ny * d),
                        (px + tx * hw, py + ty * hw),
                    ],
                    fill=light(wood_color, 0.15),
                    stroke=INK,
                    w=2,
                    join='round',
                    name='splinter',
                )
            )
    return out


def crate_pieces(name, shapes, S, cut, wood_color=None):
    inner = 2.0
    span = S - 2 * inner
    box = (inner, inner, S - inner, S - inner)
    out = []
    for i, frac in enumerate(CUTS[cut]):
        piece = [(inner + fx * span, inner + fy * span) for fx, fy in frac]
        sh = []
        for s in shapes:
            if s.get('name') == 'outline':
                continue
            sh += clip_shape(s, piece)
        if wood_color:
            sh = splinters(piece, box, sum(map(ord, name)) + i, wood_color) + sh
        sh.append(poly(piece, fill=None, stroke=INK, w=OUTLINE, join='round', name='outline'))
        art = fit(
            '%s_piece%d' % (name, i + 1),
            sh,
            margin=2,
            desc='Break piece %d of %s; its centre lies at the offset listed in STYLE.md' % (i + 1, name),
        )
        art.write()
        vb = art.view
        out.append(((vb[0] + vb[2] / 2 - S / 2) / 100, (vb[1] + vb[3] / 2 - S / 2) / 100))
    return out


# ---------------------------------------------------------------------------------------------- planks


def plank_shapes(L, T=26):
    s = board(0, 0, L, T, '#c58a4e', True, 0, 'plank', 4)
    rnd = random.Random(L)
    for k in range(int(L / 60)):
        gx = rnd.uniform(10, L - 60)
        gy = rnd.uniform(7, T - 7)
        s.append(
            line(
                [(gx, gy), (gx + rnd.uniform(30, 50), gy + rnd.uniform(-2, 2))],
                color='#8a5731',
                w=2,
                opacity=0.7,
            )
        )
    # A knot and nails at both ends.
    kx = L * 0.62
    s.append(ellipse((kx, T * 0.5), 7, 4, 0, fill='#9a6236', stroke='#6d4223', w=2))
    s += nail(10, T / 2, 2.6) + nail(L - 10, T / 2, 2.6)
    return s


def plank_pieces(name, L, T, parts):
    shapes = plank_shapes(L, T)
    xs = [0] + [L * (k + 1) / parts for k in range(parts - 1)] + [L]
    rnd = random.Random(parts * 7)
    cuts = [(0, 0)] + [(x + rnd.uniform(-8, 8), rnd.uniform(-10, 10)) for x in xs[1:-1]] + [(L, 0)]
    offsets = []
    for i in range(parts):
        xa, sa = cuts[i]
        xb, sb = cuts[i + 1]
        piece = [(xa - sa / 2, 0), (xb - sb / 2, 0), (xb + sb / 2, T), (xa + sa / 2, T)]
        if i == 0:
            piece[0], piece[3] = (0, 0), (0, T)
        if i == parts - 1:
            piece[1], piece[2] = (L, 0), (L, T)
        sh = []
        for s in shapes:
            if s.get('name') == 'plank':
                q = dict(s)
                q.pop('stroke', None)
                sh += clip_shape(q, piece)
            else:
                sh += clip_shape(s, piece)
        sh = splinters(piece, (0, 0, L, T), i + parts * 10, '#c58a4e') + sh
        sh.append(poly(piece, fill=None, stroke=INK, w=OUTLINE, name='outline'))
        art = fit(
            '%s_piece%d' % (name, i + 1),
            sh,
            margin=2,
            desc='Break piece %d of %s; its centre lies at the offset listed in STYLE.md' % (i + 1, name),
        )
        art.write()
        vb = art.view
        offsets.append(((vb[0] + vb[2] / 2 - L / 2) / 100, (vb[1] + vb[3] / 2 - T / 2) / 100))
    return offsets


# ---------------------------------------------------------------------------------------------- barrels


def barrel(base, symbol, W=70, H=96):
    s = []
    body = bands(
        (0, 0),
        (W, 0),
        [
            (shade(base, 0.35), 0.16),
            (base, 0.3),
            (light(base, 0.35), 0.12),
            (base, 0.2),
            (shade(base, 0.2), 0.1),
            (shade(base, 0.4), 0.12),
        ],
    )
    out = fillet([(2, 6, 6), (W - 2, 6, 6), (W - 1, H - 6, 6), (1, H - 6, 6)])
    s.append(poly(out, fill=body, stroke=None, name='drum'))
    # Top lid and bottom rim, and two rolling hoops.
    s.append(ellipse((W / 2, H - 6), W / 2 - 1, 6, 0, fill=shade(base, 0.15), stroke=INK, w=3, name='lid'))
    s.append(ellipse((W / 2, H - 6), W / 2 - 10, 3, 0, fill=shade(base, 0.4), stroke=None))
    s.append(rect(W * 0.62, H - 8, 10, 6, 2, fill='#3b3a42', stroke=INK, w=2, name='bung'))
    for y in (H * 0.3, H * 0.66):
        s.append(
            rect(
                0,
                y - 4,
                W,
                8,
                3,
                fill=bands(
                    (0, 0),
                    (W, 0),
                    [(shade(base, 0.5), 0.2), (shade(base, 0.2), 0.5), (shade(base, 0.45), 0.3)],
                ),
                stroke=INK,
                w=3,
                name='hoop',
            )
        )
    s.append(poly(out, fill=None, stroke=INK, w=OUTLINE, name='outline'))
    s += symbol(W, H)
    return s


def flame_symbol(W, H):
    cx, cy = W / 2, H * 0.48
    s = [
        poly(
            [(cx, cy + 15), (cx + 15, cy), (cx, cy - 15), (cx - 15, cy)],
            fill='#fff3dc',
            stroke=INK,
            w=3,
            join='miter',
            name='hazard diamond',
        )
    ]
    flame = fillet(
        [
            (cx, cy + 10, 0),
            (cx + 6, cy + 1, 4),
            (cx + 4, cy - 8, 4),
            (cx - 4, cy - 8, 4),
            (cx - 6, cy, 4),
            (cx - 2, cy + 3, 0),
            (cx - 1, cy + 8, 0),
        ],
        step=12,
    )
    s.append(poly(flame, fill='#e8402c', stroke=None, name='flame'))
    return s


def toxic_symbol(W, H):
    cx, cy = W / 2, H * 0.48
    s = [rect(cx - 16, cy - 13, 32, 26, 4, fill='#f4e04a', stroke=INK, w=3, name='label')]
    # Skull.
    s.append(circle((cx, cy + 2), 8, fill='#2b2733', stroke=None, name='skull'))
    s.append(rect(cx - 5, cy - 8, 10, 6, 2, fill='#2b2733', stroke=None))
    s.append(circle((cx - 3, cy + 2), 2.2, fill='#f4e04a', stroke=None))
    s.append(circle((cx + 3, cy + 2), 2.2, fill='#f4e04a', stroke=None))
    return s


def goo(W, H):
    s = []
    drips = [(0.2, 16), (0.36, 8), (0.55, 22), (0.78, 12)]
    pts_ = [(3, H - 8)]
    for fx, d in drips:
        x = W * fx
        pts_ += [(x - 5, H - 8), (x - 3, H - 8 - d), (x, H - 11 - d), (x + 3, H - 8 - d), (x + 5, H - 8)]
    pts_ += [(W - 3, H - 8), (W - 2, H - 2), (2, H - 2)]
    s.append(
        poly(fillet([(x, y, 2) for x, y in pts_], step=15), fill='#b6f03c', stroke=INK, w=2.5, name='goo')
    )
    return s


def balloon():
    s = []
    R = 44
    cy = 60 + R
    body = fillet(
        [
            (0, cy - R - 6, 6),
            (R * 0.7, cy - R * 0.7, 30),
            (R, cy + R * 0.15, 40),
            (R * 0.62, cy + R, 30),
            (0, cy + R * 1.12, 30),
            (-R * 0.62, cy + R, 30),
            (-R, cy + R * 0.15, 40),
            (-R * 0.7, cy - R * 0.7, 30),
        ],
        step=8,
    )
    # Rope from the knot down to the barrel (the pivot).
    s.append(
        line(
            [(0, cy - R - 8), (5, cy - R - 24), (-4, cy - R - 40), (0, 0)],
            color='#5a4634',
            w=3.5,
            cap='round',
            name='rope',
        )
    )
    s.append(
        poly(
            body,
            fill=bands(
                (-R, 0),
                (R, 0),
                [('#c2391f', 0.2), ('#e8553a', 0.45), ('#ff8a66', 0.12), ('#e8553a', 0.13), ('#b02e1a', 0.1)],
            ),
            stroke=INK,
            w=OUTLINE,
            name='balloon',
        )
    )
    # Stripes of the envelope.
    for x in (-R * 0.45, R * 0.45):
        st = clip_convex(
            [(x - 7, cy - R * 1.2), (x + 7, cy - R * 1.2), (x + 7, cy + R * 1.2), (x - 7, cy + R * 1.2)], body
        )
        if len(st) >= 3:
            s.append(poly(st, fill='#fff1dc', stroke=None, opacity=0.9))
    s.append(poly(body, fill=None, stroke=INK, w=OUTLINE))
    s.append(
        poly(
            [(0, cy - R - 4), (7, cy - R - 12), (-7, cy - R - 12)],
            fill='#b02e1a',
            stroke=INK,
            w=3,
            name='knot',
        )
    )
    s.append(
        ellipse((-R * 0.42, cy + R * 0.5), 8, 15, -30, fill='#ffffff', stroke=None, opacity=0.5, name='shine')
    )
    return s


# ---------------------------------------------------------------------------------------------- beam


def beam_segment(W=100, H=36):
    base = '#9b6a3c'
    s = []
    # The segment repeats side by side (wrap x); grain runs across its edges, the joint plate sits on them.
    s.append(rect(-2, 2, W + 4, H - 4, 0, fill=wood(base, 2, H - 2), stroke=None, name='beam'))
    grain = [(10, 12, 60), (50, 22, 70), (-20, 26, 40), (70, 9, 45)]
    for gx, gy, gl in grain:
        s.append(
            line(
                [(gx, gy), (gx + gl * 0.5, gy + 1.5), (gx + gl, gy)], color=shade(base, 0.4), w=2, opacity=0.7
            )
        )
    s.append(line([(-2, 2), (W + 2, 2)], color=INK, w=OUTLINE, cap='butt'))
    s.append(line([(-2, H - 2), (W + 2, H - 2)], color=INK, w=OUTLINE, cap='butt'))
    # Joint plate over the seam at x = 0 (and its copy at x = W).
    plate = rect(
        -9,
        5,
        18,
        H - 10,
        2,
        fill=vbands(5, H - 5, [('#4d5a66', 0.5), ('#8694a1', 0.5)]),
        stroke=INK,
        w=3,
        name='joint plate',
    )
    s.append(plate)
    s += [
        circle((-4, 11), 2.2, fill='#2e2c35', stroke=None),
        circle((-4, H - 11), 2.2, fill='#2e2c35', stroke=None),
        circle((4, 11), 2.2, fill='#2e2c35', stroke=None),
        circle((4, H - 11), 2.2, fill='#2e2c35', stroke=None),
    ]
    return wrap_copies(s, 0, 0, W, H, True, False)


def beam_shards(W=100, H=36):
    shapes = [s for s in beam_segment(W, H)]
    cuts = [
        [(0, 0), (34, 0), (40, H), (0, H)],
        [(34, 0), (62, 0), (56, 16), (40, H), (37, 14)],
        [(62, 0), (W, 0), (W, H), (66, H), (56, 16)],
        [(56, 16), (66, H), (40, H)],
    ]
    offsets = []
    for i, cut in enumerate(cuts):
        # Convex pieces only: the second is split where it bends.
        pieces = [cut] if i != 1 else [[(34, 0), (62, 0), (56, 16), (37, 14)]]
        for piece in pieces:
            sh = []
            for s in shapes:
                sh += clip_shape(s, piece)
            sh = splinters(piece, (0, 2, W, H - 2), 40 + i, '#9b6a3c') + sh
            sh.append(poly(piece if i != 1 else piece, fill=None, stroke=INK, w=OUTLINE, name='outline'))
            art = fit(
                'obstacles/beam_shard%d' % (i + 1),
                sh,
                margin=2,
                desc='Shard %d of a beam segment; its centre lies at the offset listed in STYLE.md' % (i + 1),
            )
            art.write()
            vb = art.view
            offsets.append(((vb[0] + vb[2] / 2 - W / 2) / 100, (vb[1] + vb[3] / 2 - H / 2) / 100))
    return offsets


# ---------------------------------------------------------------------------------------------- geyser


def geyser_vent():
    s = []
    rock = '#7d6e62'
    mound = fillet(
        [
            (-80, 0, 0),
            (-62, 22, 20),
            (-36, 44, 16),
            (-14, 50, 6),
            (14, 50, 6),
            (38, 42, 16),
            (64, 20, 20),
            (80, 0, 0),
        ],
        step=8,
    )
    s.append(
        poly(
            mound,
            fill=vbands(0, 50, [(shade(rock, 0.35), 0.4), (rock, 0.45), (light(rock, 0.35), 0.15)]),
            stroke=INK,
            w=OUTLINE,
            name='mound',
        )
    )
    # Mineral crust (ochre and white) around the mouth, wet dark rock below it.
    s.append(
        poly(
            fillet([(-40, 40, 8), (-20, 52, 6), (20, 52, 6), (42, 38, 8), (30, 30, 8), (-28, 30, 8)], step=8),
            fill='#d9c27a',
            stroke=INK,
            w=3,
            name='crust',
        )
    )
    s.append(ellipse((0, 50), 22, 8, 0, fill='#2a2430', stroke=INK, w=3, name='mouth'))
    s.append(ellipse((0, 51), 14, 4, 0, fill='#5a8fa8', stroke=None, name='water'))
    s.append(ellipse((-4, 52), 6, 1.5, 0, fill='#cdeaf5', stroke=None))
    for x, y, r in ((-50, 16, 7), (44, 12, 6), (-24, 10, 5), (14, 22, 4)):
        s.append(ellipse((x, y), r * 1.4, r, 0, fill=shade(rock, 0.25), stroke=INK, w=2.5))
    for x, y in ((-34, 36), (30, 32), (-12, 30)):
        s.append(
            line([(x, y), (x + 2, y - 10)], color='#5a8fa8', w=3, cap='round', opacity=0.8, name='wet streak')
        )
    return s


# ---------------------------------------------------------------------------------------------- gantry


def gantry(half_span=330, drop=560, truss=44):
    """The frame a hanging zombie grips: two steel posts either side of the road and a lattice truss
    across the top. Art origin (the pivot) is the middle of the truss's underside, where the hands grip;
    the posts reach `drop` below it, far into the ground, which covers their feet."""
    steel = '#5d6f78'
    rust = '#9a5a34'
    s = []
    post_w = 30
    for x in (-half_span, half_span):
        x0 = x - post_w / 2
        # An I-beam post: web in the middle, flanges at the sides.
        s.append(
            rect(
                x0,
                -drop,
                post_w,
                drop + truss,
                2,
                fill=bands(
                    (x0, 0),
                    (x0 + post_w, 0),
                    [(shade(steel, 0.35), 0.22), (steel, 0.4), (light(steel, 0.35), 0.12), (steel, 0.26)],
                ),
                stroke=INK,
                w=OUTLINE,
                name='post',
            )
        )
        s.append(line([(x0 + 8, -drop), (x0 + 8, truss - 4)], color=shade(steel, 0.45), w=DETAIL))
        s.append(line([(x0 + post_w - 8, -drop), (x0 + post_w - 8, truss - 4)], color=shade(steel, 0.45), w=DETAIL))
        # Bolted knee braces under the truss.
        inner = 1 if x < 0 else -1
        s.append(
            poly(
                [(x + inner * post_w / 2, -70), (x + inner * 90, 0), (x + inner * 70, 0), (x + inner * post_w / 2, -46)],
                fill=shade(steel, 0.2),
                stroke=INK,
                w=3,
                name='knee brace',
            )
        )
        for y in (-120, -300, -480):
            s += [circle((x - 6, y), 2.6, fill='#2e2c35', stroke=None), circle((x + 6, y), 2.6, fill='#2e2c35', stroke=None)]
        # Rust running down from the top.
        s.append(
            poly(
                [(x - 9, truss - 2), (x - 3, truss - 2), (x - 4, truss - 60), (x - 7, truss - 90), (x - 9, truss - 40)],
                fill=rust,
                stroke=None,
                opacity=0.7,
                name='rust',
            )
        )
    # The truss: top and bottom chords, verticals and diagonals between them.
    x0, x1 = -half_span - post_w / 2 - 12, half_span + post_w / 2 + 12
    chord = 9
    for y in (0, truss - chord):
        s.append(
            rect(
                x0,
                y,
                x1 - x0,
                chord,
                2,
                fill=vbands(y, y + chord, [(shade(steel, 0.3), 0.45), (steel, 0.35), (light(steel, 0.35), 0.2)]),
                stroke=INK,
                w=3,
                name='chord',
            )
        )
    bays = 10
    step = (2 * half_span) / bays
    for k in range(bays + 1):
        bx = -half_span + k * step
        s.append(line([(bx, chord), (bx, truss - chord)], color=INK, w=5, cap='butt'))
        s.append(line([(bx, chord), (bx, truss - chord)], color=steel, w=2.5, cap='butt'))
        if k < bays:
            a, b = ((bx, chord), (bx + step, truss - chord)) if k % 2 == 0 else ((bx, truss - chord), (bx + step, chord))
            s.append(line([a, b], color=INK, w=5, cap='butt'))
            s.append(line([a, b], color=light(steel, 0.15), w=2.5, cap='butt'))
    # Hazard stripes on the middle of the bottom chord, where the zombie hangs, and a rust blot.
    for k in range(-3, 3):
        xa = k * 14
        st = [(xa, 0.5), (xa + 7, 0.5), (xa + 7 + chord - 1, chord - 0.5), (xa + chord - 1, chord - 0.5)]
        s.append(poly(st, fill='#f2c230', stroke=None, opacity=0.95, name='hazard stripe'))
    s.append(rect(-44, 0, 88, chord, 2, fill=None, stroke=INK, w=3))
    s.append(ellipse((150, truss - 4), 14, 3, 0, fill=rust, stroke=None, opacity=0.75, name='rust'))
    s.append(ellipse((-200, 4), 10, 2.5, 0, fill=rust, stroke=None, opacity=0.75, name='rust'))
    return s


# ---------------------------------------------------------------------------------------------- particles


def fx_shapes():
    out = {}
    out['fx/smoke_puff'] = (
        [
            circle((0, 0), 40, fill='#d8d2cc', stroke=None, opacity=0.9),
            circle((-16, 10), 24, fill='#efebe6', stroke=None, opacity=0.8),
            circle((14, -12), 20, fill='#b8b0a8', stroke=None, opacity=0.7),
        ],
        'Smoke puff for engine smoke and blasts; tint it per use',
    )
    out['fx/spark'] = (
        [
            poly(star(0, 0, 20, 5, 4, 0), fill='#ffd24a', stroke=None),
            circle((0, 0), 5, fill='#fffbe0', stroke=None),
        ],
        'Spark of shots and metal hits',
    )
    out['fx/dust'] = (
        [
            circle((0, 0), 20, fill='#ffffff', stroke=None, opacity=0.85),
            circle((8, 6), 12, fill='#ffffff', stroke=None, opacity=0.6),
        ],
        'Wheel dust; white, tinted by the level\'s ground gradient',
    )
    out['fx/water_drop'] = (
        [
            poly(
                fillet([(0, 22, 0), (10, 2, 10), (0, -10, 10), (-10, 2, 10)], step=10),
                fill='#8fd0ea',
                stroke='#2f6d8a',
                w=2.5,
            ),
            ellipse((-3, 0), 2.5, 4, 0, fill='#ffffff', stroke=None, opacity=0.8),
        ],
        'Geyser spray drop',
    )
    out['fx/snowflake'] = (
        [
            line([(-12, 0), (12, 0)], color='#ffffff', w=3.5),
            line([(-6, -10.4), (6, 10.4)], color='#ffffff', w=3.5),
            line([(-6, 10.4), (6, -10.4)], color='#ffffff', w=3.5),
            circle((0, 0), 3, fill='#ffffff', stroke=None),
        ],
        'Falling snow of the snow level',
    )
    out['fx/ember'] = (
        [
            circle((0, 0), 8, fill='#ff9a2a', stroke=None, opacity=0.9),
            circle((0, 0), 4, fill='#fff0a0', stroke=None),
        ],
        'Rising ember of the volcano level',
    )
    out['fx/blast'] = (
        [
            poly(star(0, 0, 60, 34, 9, 10), fill='#ff7a1a', stroke=None, opacity=0.9),
            poly(star(0, 0, 44, 26, 9, 30), fill='#ffc530', stroke=None),
            circle((0, 0), 22, fill='#fff6c8', stroke=None),
        ],
        'Explosion flash of a barrel blast',
    )
    out['fx/wood_chip'] = (
        [poly([(-14, -4), (10, -6), (14, 2), (-8, 6)], fill='#c58a4e', stroke=INK, w=2.5)],
        'Wood chip of breaking crates and planks',
    )
    out['fx/metal_shard'] = (
        [
            poly(
                [(-13, -7), (-2, -10), (12, -4), (9, 3), (14, 9), (-1, 7), (-10, 2)],
                fill=lin((0, 10), (0, -10), [(0, '#c7ced6'), (0.5, '#c7ced6'), (0.5, '#7d8893'), (1, '#7d8893')]),
                stroke=INK,
                w=2.5,
            ),
            line([(-8, -3), (6, -1)], color='#eef2f6', w=2, opacity=0.8),
        ],
        'Torn metal of a barrel blast',
    )
    out['fx/balloon_shred'] = (
        [poly([(-10, -6), (8, -9), (12, 4), (-4, 10)], fill='#e8553a', stroke=INK, w=2.5)],
        'Shred of a popped balloon',
    )
    out['fx/blood_drop'] = (
        [
            circle((0, 0), 9, fill='#6fa83a', stroke='#2f4a1a', w=2.5),
            circle((-3, 3), 2.5, fill='#c9f08a', stroke=None),
        ],
        'Green zombie splat drop',
    )
    return out


# ---------------------------------------------------------------------------------------------- writing

CRATES = [
    ('obstacles/crate0_light', crate_light, 80, 4, WOOD_LIGHT, 'Crate kind 0: light slatted box'),
    ('obstacles/crate1_wooden', crate_wooden, 130, 5, WOOD, 'Crate kind 1: large wooden crate with a brace'),
    (
        'obstacles/crate2_reinforced',
        crate_reinforced,
        120,
        6,
        '#8d5b36',
        'Crate kind 2: dark wooden crate reinforced with steel brackets and a band',
    ),
    (
        'obstacles/crate3_metal',
        crate_metal,
        110,
        5,
        None,
        'Crate kind 3: ribbed steel crate with a hazard band',
    ),
]
PLANKS = [(1, 160, 4, 2), (2, 240, 4, 3), (3, 320, 4, 4)]

piece_offsets = {}


def write_all():
    for name, fn, S, cut, wc, desc in CRATES:
        shapes = fn(S)
        Art(name, (S / 100, S / 100), view=[0, 0, S, S], desc=desc + '; breaks into pieces').add(
            shapes
        ).write()
        piece_offsets[name] = crate_pieces(name, shapes, S, cut, wc)
    for k, L, _, parts in PLANKS:
        T = 26
        name = 'obstacles/plank%d' % k
        Art(
            name,
            (L / 100, T / 100),
            view=[0, 0, L, T],
            desc='Wood plank of size %d (%.1f m); breaks into %d pieces' % (k, L / 100, parts),
        ).add(plank_shapes(L, T)).write()
        piece_offsets[name] = plank_pieces(name, L, T, parts)
    W, H = 70, 96
    Art(
        'obstacles/barrel_red',
        (W / 100, H / 100),
        view=[0, 0, W, H],
        desc='Red explosive barrel (barrel type 0)',
    ).add(barrel('#d23a2c', flame_symbol, W, H)).write()
    Art(
        'obstacles/barrel_green',
        (W / 100, H / 100),
        view=[0, 0, W, H],
        desc='Green toxic barrel (barrel type 1)',
    ).add(barrel('#4f9a34', toxic_symbol, W, H) + goo(W, H)).write()
    fit(
        'obstacles/barrel_balloon',
        balloon(),
        pivot_at=(0, 0),
        margin=2,
        desc='Balloon that holds a flying barrel; pivot at the rope\'s end, on the barrel\'s top',
    ).write()
    Art(
        'obstacles/beam_segment',
        (1.0, 0.36),
        view=[0, 0, 100, 36],
        wrap='x',
        desc='One segment of a breaking beam; repeats side by side (the whole beam is the tiled segment)',
    ).add(beam_segment()).write()
    piece_offsets['obstacles/beam_segment'] = beam_shards()
    fit(
        'obstacles/geyser_vent',
        geyser_vent(),
        pivot_at=(0, 0),
        margin=2,
        desc='Geyser vent on the ground; the spray is particles from its mouth (0, 0.5 m above the pivot)',
    ).write()
    fit(
        'obstacles/gantry',
        gantry(),
        pivot_at=(0, 0),
        margin=2,
        desc='Steel gantry over the road that a hanging zombie grips; pivot under the middle of its truss, '
        'the posts reach 5.6 m down into the ground',
    ).write()
    for name, (shapes, desc) in fx_shapes().items():
        fit(name, shapes, margin=2, desc=desc).write()
