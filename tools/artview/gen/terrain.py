"""Terrain of the eight levels: a fill that repeats in both directions under the ground line, and an edge
strip that repeats along the line and lies on it (its pivot height is the ground line)."""
import math
import random

from artlib import (
    INK,
    OUTLINE,
    DETAIL,
    Art,
    alpha,
    arc,
    bands,
    circle,
    ellipse,
    fillet,
    light,
    line,
    lin,
    mix,
    poly,
    rect,
    shade,
    star,
    vbands,
    wrap_copies,
)
from palettes import LEVELS

FILL = 400  # cm: a 4 × 4 m fill
EW, EH, EB = 400, 80, 45  # edge strip: 4 m long, 0.8 m tall, ground line 0.45 m above its bottom
TAU = 2 * math.pi


def wave(x, terms):
    return sum(a * math.sin(TAU * k * x / EW + p) for a, k, p in terms)


# ---------------------------------------------------------------------------------------------- fills


def pebble(x, y, rx, ry, rot, col, rnd_dark):
    return ellipse(
        (x, y),
        rx,
        ry,
        rot,
        fill=vbands(y - ry, y + ry, [(shade(col, 0.3), 0.45), (col, 0.4), (light(col, 0.3), 0.15)]),
        stroke=rnd_dark,
        w=2,
    )


def fill_shapes(lv):
    base, dark, lite = lv['soil']
    rnd = random.Random(lv['n'] * 101)
    s = [rect(0, 0, FILL, FILL, 0, fill=base, stroke=None, name='soil')]
    # Soft blotches of darker and lighter soil.
    for k in range(9):
        c = mix(base, dark if k % 2 else lite, 0.5)
        s.append(
            ellipse(
                (rnd.uniform(0, FILL), rnd.uniform(0, FILL)),
                rnd.uniform(40, 90),
                rnd.uniform(20, 45),
                rnd.uniform(-20, 20),
                fill=c,
                stroke=None,
                opacity=0.35,
            )
        )
    kind = lv['n']
    if kind in (3, 6):
        # Strata: wavy horizontal layers.
        for k in range(4):
            y0 = 40 + k * 100 + rnd.uniform(-10, 10)
            th = rnd.uniform(14, 26)
            pts_top = [
                (x, y0 + th + 6 * math.sin(TAU * (x / FILL) * 2 + k)) for x in range(-10, FILL + 20, 20)
            ]
            pts_bot = [
                (x, y0 + 5 * math.sin(TAU * (x / FILL) * 3 + k * 2)) for x in range(FILL + 10, -20, -20)
            ]
            c = dark if k % 2 else lite
            s.append(
                poly(pts_top + pts_bot, fill=mix(base, c, 0.55), stroke=None, opacity=0.8, name='stratum')
            )
    if kind == 4:
        # Bricks, concrete chunks and a pipe in the fill of the ruins.
        for k in range(7):
            x, y = rnd.uniform(0, FILL), rnd.uniform(0, FILL)
            rot = rnd.uniform(-30, 30)
            s.append(
                rect(
                    x,
                    y,
                    34,
                    16,
                    2,
                    fill=vbands(y, y + 16, [('#7e3f2e', 0.5), ('#a4553c', 0.5)]),
                    stroke=dark,
                    w=2,
                    rot=rot,
                    name='brick',
                )
            )
        s.append(
            rect(
                60,
                250,
                120,
                14,
                7,
                fill=vbands(250, 264, [('#4a5058', 0.4), ('#6f7780', 0.45), ('#9aa2aa', 0.15)]),
                stroke=dark,
                w=2,
                name='pipe',
                opacity=0.7,
            )
        )
        for k in range(5):
            x, y = rnd.uniform(0, FILL), rnd.uniform(0, FILL)
            pts_ = [
                (x + 20 * math.cos(a) * rnd.uniform(0.7, 1.2), y + 14 * math.sin(a) * rnd.uniform(0.7, 1.2))
                for a in [TAU * i / 6 for i in range(6)]
            ]
            s.append(
                poly(
                    pts_,
                    fill=vbands(y - 14, y + 14, [('#7d7a76', 0.5), ('#a29e98', 0.5)]),
                    stroke=dark,
                    w=2,
                    name='concrete',
                )
            )
            s.append(line([(x - 10, y), (x - 30, y + 12)], color='#6a3a22', w=3, name='rebar'))
    if kind in (1, 2, 7):
        # Roots.
        for k in range(4 if kind != 1 else 3):
            x, y = rnd.uniform(0, FILL), rnd.uniform(0, FILL)
            pts_ = [(x, y)]
            for j in range(5):
                x += rnd.uniform(10, 24)
                y += rnd.uniform(-14, 8)
                pts_.append((x, y))
            s.append(
                line(
                    pts_,
                    color=mix(dark, '#2a1a10', 0.3),
                    w=rnd.uniform(3, 5),
                    join='round',
                    name='root',
                    opacity=0.85,
                )
            )
    if kind == 5:
        # Ice crystals in frozen earth.
        for k in range(8):
            x, y = rnd.uniform(0, FILL), rnd.uniform(0, FILL)
            r = rnd.uniform(8, 16)
            s.append(
                poly(
                    [(x, y + r), (x + r * 0.6, y), (x, y - r), (x - r * 0.6, y)],
                    fill='#d8ecfa',
                    stroke='#8fb0cc',
                    w=2,
                    opacity=0.8,
                    name='ice',
                )
            )
    if kind == 8:
        # Glowing lava veins in basalt.
        for k in range(4):
            x, y = rnd.uniform(0, FILL), rnd.uniform(0, FILL)
            pts_ = [(x, y)]
            for j in range(6):
                x += rnd.uniform(14, 26)
                y += rnd.uniform(-16, 16)
                pts_.append((x, y))
            s.append(line(pts_, color='#7a2a18', w=9, join='round', opacity=0.9))
            s.append(line(pts_, color='#ff7a1a', w=4, join='round', name='lava vein'))
            s.append(line(pts_, color='#ffd27a', w=1.5, join='round'))
    if kind == 7:
        for k in range(6):
            x, y = rnd.uniform(0, FILL), rnd.uniform(0, FILL)
            s.append(
                circle(
                    (x, y),
                    rnd.uniform(3, 7),
                    fill=mix(lite, '#8a9a6a', 0.4),
                    stroke=dark,
                    w=1.5,
                    opacity=0.8,
                    name='bubble',
                )
            )
        # A half-buried bone.
        bone = mix('#d8d0b4', base, 0.45)
        s.append(rect(250, 90, 44, 8, 4, fill=bone, stroke=dark, w=2, rot=20, name='bone'))
        s.append(circle((252, 94), 6, fill=bone, stroke=dark, w=2))
        s.append(circle((294, 110), 6, fill=bone, stroke=dark, w=2))
    if kind == 1:
        s.append(ellipse((300, 300), 12, 5, 20, fill='#d88a8a', stroke=dark, w=2, name='worm'))
    # Pebbles.
    n = 22 if kind not in (5, 8) else 16
    for k in range(n):
        x, y = rnd.uniform(0, FILL), rnd.uniform(0, FILL)
        r = rnd.uniform(5, 14)
        col = mix(lite, '#9a948c', 0.35) if kind != 8 else '#5a4c52'
        s.append(pebble(x, y, r * rnd.uniform(1.1, 1.6), r, rnd.uniform(-30, 30), col, dark))
    for k in range(30):
        x, y = rnd.uniform(0, FILL), rnd.uniform(0, FILL)
        s.append(
            circle((x, y), rnd.uniform(1.5, 3.2), fill=dark if k % 3 else lite, stroke=None, opacity=0.7)
        )
    return wrap_copies(s, 0, 0, FILL, FILL, True, True)


# ---------------------------------------------------------------------------------------------- edges


def lip(lv, depth, top_terms, bottom_terms, step=10):
    main, darkc, litec = lv['edge']
    top = [(x, wave(x, top_terms)) for x in range(0, EW + 1, step)]
    bottom = [(x, -depth + wave(x, bottom_terms)) for x in range(EW, -1, -step)]
    # Extend one step past both ends so copies overlap instead of leaving a hairline.
    top = [(-step, top[-2][1])] + top + [(EW + step, top[1][1])]
    bottom = [(EW + step, bottom[1][1])] + bottom + [(-step, bottom[-2][1])]
    shapes = [
        poly(
            top + bottom,
            fill=vbands(-depth - 6, 4, [(darkc, 0.35), (main, 0.45), (litec, 0.2)]),
            stroke=None,
            name=lv['edge_name'],
        )
    ]
    shapes.append(line(bottom, color=shade(darkc, 0.35), w=DETAIL, join='round', name='lip underside'))
    shapes.append(line(top, color=INK, w=OUTLINE, join='round', name='ground line'))
    return shapes, top


def shadow_band(lv, depth):
    dark = lv['soil'][1]
    return [
        rect(
            -10,
            -EB,
            EW + 20,
            EB - depth + 4,
            0,
            fill=lin((0, -depth + 4), (0, -EB), [(0, alpha(dark, 0.75)), (1, alpha(dark, 0.0))]),
            stroke=None,
            name='shade under the lip',
        )
    ]


def tuft(x, y, h, col, dark, rnd, blades=4):
    out = []
    for j in range(blades):
        bx = x + (j - blades / 2) * 5 + rnd.uniform(-2, 2)
        lean = rnd.uniform(-7, 7)
        bh = h * rnd.uniform(0.6, 1.0)
        out.append(
            poly(
                [(bx - 3.5, y - 2), (bx + lean, y + bh), (bx + 3.5, y - 2)],
                fill=col if j % 2 else dark,
                stroke=INK,
                w=2,
                join='round',
                name='blade',
            )
        )
    return out


def edge_shapes(lv):
    rnd = random.Random(lv['n'] * 313)
    main, darkc, litec = lv['edge']
    kind = lv['n']
    s = []
    if kind == 1:  # grass
        depth = 16
        s += shadow_band(lv, depth)
        body, top = lip(lv, depth, [(2.5, 3, 0.4), (1.2, 7, 1.1)], [(4, 5, 0.2), (2, 11, 1.3)])
        deco = []
        for k in range(26):
            x = 8 + k * EW / 26 + rnd.uniform(-4, 4)
            deco += tuft(x, wave(x, [(2.5, 3, 0.4), (1.2, 7, 1.1)]), rnd.uniform(10, 20), litec, main, rnd, 4)
        for k in range(6):
            x = rnd.uniform(20, EW - 20)
            y = wave(x, [(2.5, 3, 0.4), (1.2, 7, 1.1)]) + rnd.uniform(8, 14)
            deco.append(line([(x, y - 10), (x, y)], color='#3e7a22', w=2))
            c = '#fff6c8' if k % 2 else '#ffd23f'
            deco += [
                circle((x + dx, y + dy), 2.6, fill=c, stroke=INK, w=1.2)
                for dx, dy in ((-3, 0), (3, 0), (0, 3), (0, -3))
            ]
            deco.append(circle((x, y), 2, fill='#e08a2a', stroke=None))
        s += body + deco
    elif kind == 2:  # moss
        depth = 18
        s += shadow_band(lv, depth)
        terms = [(2, 4, 0.1), (1.5, 9, 2.0)]
        body, top = lip(lv, depth, terms, [(4, 6, 0.7), (2, 13, 0.4)])
        deco = []
        for k in range(18):
            x = k * EW / 18 + rnd.uniform(0, 10)
            r = rnd.uniform(6, 11)
            deco.append(
                ellipse(
                    (x, wave(x, terms) + r * 0.3),
                    r * 1.3,
                    r,
                    0,
                    fill=vbands(-2, 14, [(main, 0.5), (litec, 0.5)]),
                    stroke=INK,
                    w=2,
                    name='moss lump',
                )
            )
        for k in range(4):
            x = 40 + k * 100 + rnd.uniform(-10, 10)
            y = wave(x, terms)
            stem = [(x, y), (x + 4, y + 14), (x + 12, y + 24)]
            deco.append(line(stem, color='#2f5e28', w=3))
            for j in range(5):
                t = (j + 1) / 6
                px, py = x + 12 * t, y + 24 * t
                deco.append(ellipse((px - 6, py + 2), 6, 2.5, 30, fill='#4f9a3c', stroke=INK, w=1.5))
                deco.append(ellipse((px + 6, py - 2), 6, 2.5, -20, fill='#4f9a3c', stroke=INK, w=1.5))
        for x in (150, 330):
            y = wave(x, terms)
            deco.append(rect(x - 2, y - 2, 4, 10, 1, fill='#efe4cc', stroke=INK, w=1.5, name='mushroom'))
            deco.append(ellipse((x, y + 9), 8, 5, 0, fill='#d8402e', stroke=INK, w=2))
            deco.append(circle((x - 3, y + 10), 1.5, fill='#ffffff', stroke=None))
            deco.append(circle((x + 3, y + 11), 1.2, fill='#ffffff', stroke=None))
        s += body + deco
    elif kind == 3:  # sand
        depth = 14
        s += shadow_band(lv, depth)
        terms = [(3, 2, 0.6), (1, 5, 1.7)]
        body, top = lip(lv, depth, terms, [(3, 3, 0.1), (2, 8, 2.2)])
        deco = []
        for k in range(12):
            x = rnd.uniform(10, EW - 40)
            y = -depth * rnd.uniform(0.3, 0.7)
            deco.append(
                line([(x, y), (x + 14, y + 2), (x + 28, y)], color=darkc, w=2, opacity=0.8, name='ripple')
            )
        for k in range(5):
            x = rnd.uniform(10, EW - 10)
            deco.append(
                pebble(x, wave(x, terms) + 2, rnd.uniform(4, 7), rnd.uniform(3, 4), 0, '#c9a47a', INK)
            )
        for x in (90, 270):
            y = wave(x, terms)
            for j in range(5):
                a = math.radians(40 + j * 25)
                deco.append(
                    line([(x, y), (x + 14 * math.cos(a), y + 14 * math.sin(a))], color='#a07a3a', w=2)
                )
        s += body + deco
    elif kind == 4:  # rubble and broken asphalt
        depth = 20
        s += shadow_band(lv, depth)
        terms = [(1, 2, 0.2)]
        body, top = lip(lv, depth, terms, [(3, 4, 0.3), (3, 11, 0.9)])
        deco = []
        # Yellow road marks along the broken asphalt.
        for k in range(4):
            x = k * 100 + 20
            deco.append(rect(x, -9, 40, 5, 1, fill='#e8c23a', stroke=None, opacity=0.85, name='road mark'))
        # Cracks.
        for k in range(6):
            x = rnd.uniform(10, EW - 10)
            deco.append(
                line(
                    [(x, 0), (x + rnd.uniform(-6, 6), -8), (x + rnd.uniform(-8, 8), -depth + 2)],
                    color=INK,
                    w=2,
                    opacity=0.7,
                    name='crack',
                )
            )
        for k in range(9):
            x = rnd.uniform(5, EW - 5)
            y = wave(x, terms) + 2
            w_, h_ = rnd.uniform(10, 22), rnd.uniform(6, 12)
            pts_ = [
                (x - w_ / 2, y - 2),
                (x + w_ / 2, y - 1),
                (x + w_ * 0.3, y + h_),
                (x - w_ * 0.35, y + h_ * 0.8),
            ]
            deco.append(
                poly(
                    pts_,
                    fill=vbands(y, y + h_, [('#7d7a76', 0.5), ('#a8a39c', 0.5)]),
                    stroke=INK,
                    w=2.5,
                    name='chunk',
                )
            )
        for x in (130, 310):
            y = wave(x, terms)
            deco.append(line([(x, y), (x + 8, y + 22), (x + 16, y + 26)], color=INK, w=5, cap='round'))
            deco.append(
                line(
                    [(x, y), (x + 8, y + 22), (x + 16, y + 26)],
                    color='#8a4a2a',
                    w=2.5,
                    cap='round',
                    name='rebar',
                )
            )
        s += body + deco
    elif kind == 5:  # snow
        depth = 22
        s += shadow_band(lv, depth)
        terms = [(3, 3, 1.0), (2, 7, 0.3)]
        body, top = lip(lv, depth, terms, [(4, 5, 0.9), (2, 12, 0.2)])
        deco = []
        for k in range(10):
            x = k * 40 + rnd.uniform(0, 20)
            y = wave(x, terms)
            r = rnd.uniform(8, 14)
            deco.append(
                ellipse(
                    (x, y + r * 0.2),
                    r * 1.6,
                    r * 0.75,
                    0,
                    fill=vbands(y - r, y + r, [('#d8e6f4', 0.4), ('#ffffff', 0.6)]),
                    stroke=INK,
                    w=2.5,
                    name='snow lump',
                )
            )
        for k in range(9):
            x = rnd.uniform(10, EW - 10)
            y = -depth + wave(x, [(4, 5, 0.9), (2, 12, 0.2)])
            l = rnd.uniform(8, 16)
            deco.append(
                poly(
                    [(x - 3, y + 2), (x + 3, y + 2), (x, y - l)],
                    fill='#dff0ff',
                    stroke='#6f93b8',
                    w=1.5,
                    name='icicle',
                )
            )
        for k in range(8):
            x, y = rnd.uniform(10, EW - 10), rnd.uniform(-12, 4)
            deco.append(poly(star(x, y, 3.5, 1, 4, 0), fill='#ffffff', stroke=None, name='sparkle'))
        s += body + deco
    elif kind == 6:  # rock shelf
        depth = 20
        s += shadow_band(lv, depth)
        terms = [(2, 2, 0.9), (2, 6, 0.1)]
        body, top = lip(lv, depth, terms, [(5, 4, 0.5), (3, 9, 1.1)])
        deco = []
        xs = [0, 60, 118, 190, 246, 318, 400]
        for a, b in zip(xs, xs[1:]):
            x = a + rnd.uniform(-3, 3)
            deco.append(
                line(
                    [
                        (x, wave(x, terms)),
                        (x + rnd.uniform(-4, 4), -depth * 0.6),
                        (x + rnd.uniform(-6, 6), -depth),
                    ],
                    color=INK,
                    w=2.5,
                    opacity=0.85,
                    name='crack',
                )
            )
        for k in range(7):
            x = rnd.uniform(10, EW - 10)
            deco.append(
                pebble(
                    x,
                    wave(x, terms) + 3,
                    rnd.uniform(5, 9),
                    rnd.uniform(4, 6),
                    rnd.uniform(-10, 10),
                    '#b8755a',
                    INK,
                )
            )
        for k in range(5):
            x = rnd.uniform(10, EW - 30)
            deco.append(line([(x, -6), (x + 24, -7)], color=litec, w=2.5, opacity=0.8, name='ledge light'))
        s += body + deco
    elif kind == 7:  # mud with reeds and puddles
        depth = 16
        s += shadow_band(lv, depth)
        terms = [(2, 3, 0.5), (1, 8, 1.9)]
        body, top = lip(lv, depth, terms, [(3, 4, 0.8), (2, 10, 0.1)])
        deco = []
        for x in (70, 250):
            y = wave(x, terms)
            deco.append(ellipse((x, y - 1), 30, 4, 0, fill='#5f7f6e', stroke=INK, w=2, name='puddle'))
            deco.append(line([(x - 16, y), (x + 4, y)], color='#c8e0c8', w=2, opacity=0.8))
        for k in range(7):
            x = 20 + k * 55 + rnd.uniform(-8, 8)
            y = wave(x, terms)
            for j in range(3):
                bx = x + j * 6
                h = rnd.uniform(22, 36)
                deco.append(line([(bx, y), (bx + rnd.uniform(-4, 4), y + h)], color='#4a5a26', w=2.5))
                if j == 1:
                    deco.append(
                        rect(
                            bx - 2.5,
                            y + h - 12,
                            5,
                            12,
                            2.5,
                            fill='#6a4a2a',
                            stroke=INK,
                            w=1.5,
                            name='cattail',
                        )
                    )
        for k in range(8):
            x = rnd.uniform(10, EW - 10)
            deco.append(
                circle(
                    (x, -depth * rnd.uniform(0.3, 0.7)),
                    rnd.uniform(1.5, 3),
                    fill=litec,
                    stroke=None,
                    opacity=0.8,
                )
            )
        s += body + deco
    else:  # ash crust with glowing cracks
        depth = 18
        s += shadow_band(lv, depth)
        terms = [(2, 3, 0.2), (1.5, 7, 1.4)]
        body, top = lip(lv, depth, terms, [(3, 5, 0.6), (2, 11, 2.0)])
        deco = []
        for k in range(6):
            x = 20 + k * 66 + rnd.uniform(-8, 8)
            pts_ = [(x, -2), (x + 6, -7), (x + 2, -12), (x + 9, -depth + 3)]
            deco.append(line(pts_, color='#7a2a18', w=6, join='round'))
            deco.append(line(pts_, color='#ff7a1a', w=3, join='round', name='glow crack'))
            deco.append(line(pts_, color='#ffd27a', w=1, join='round'))
        for k in range(8):
            x = rnd.uniform(10, EW - 10)
            y = wave(x, terms) + 2
            deco.append(pebble(x, y, rnd.uniform(4, 8), rnd.uniform(3, 5), 0, '#5a4c52', INK))
        for k in range(6):
            x, y = rnd.uniform(10, EW - 10), rnd.uniform(6, 26)
            deco.append(
                circle((x, y), rnd.uniform(1.5, 2.5), fill='#ffb060', stroke=None, opacity=0.9, name='ember')
            )
        s += body + deco
    return wrap_copies(s, 0, -EB, EW, EH, True, False)


def write_all():
    for lv in LEVELS:
        n = lv['n']
        Art(
            'terrain/level%d_fill' % n,
            (FILL / 100, FILL / 100),
            ppu=64,
            view=[0, 0, FILL, FILL],
            wrap='xy',
            desc='Level %d (%s): ground fill under the terrain line; repeats in both directions'
            % (n, lv['name']),
        ).add(fill_shapes(lv)).write()
        Art(
            'terrain/level%d_edge' % n,
            (EW / 100, EH / 100),
            pivot=(0, EB / EH),
            view=[0, -EB, EW, EH],
            wrap='x',
            desc='Level %d (%s): %s strip along the ground line; repeats along it; its pivot height is the line'
            % (n, lv['name'], lv['edge_name']),
        ).add(edge_shapes(lv)).write()
