"""Interface art: HUD dashboard and needles, distance bar and markers, driving buttons, windows and
panels (nine-sliced), generic buttons, icons, the coin, glare, tutorial arrow, splash with the logo and
the loading screen. Art units are pixels of the 1920 × 1080 reference canvas; sizes are pixels / 100."""
import math

import artlib
from artlib import (
    INK,
    Art,
    alpha,
    arc,
    bands,
    circle,
    clip_convex,
    ellipse,
    fillet,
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
    shift_shape,
)

O = artlib.UI_OUTLINE  # 6 px
D = artlib.UI_DETAIL  # 3 px

ORANGE = '#e8782a'
ORANGE_D = '#b04c1a'
ORANGE_L = '#ffab5e'
TEAL = '#1f525a'
TEAL_D = '#143a41'
TEAL_L = '#2f7682'
TEAL_P = '#6fb3b8'
CREAM = '#fff1d6'
YELLOW = '#ffd23f'
RED = '#d8342c'
GREEN = '#57b04a'
RUST = '#9a4a22'


def ui_art(name, w, h, shapes, border=None, pivot=(0.5, 0.5), desc=''):
    a = Art(name, (w / 100, h / 100), pivot=pivot, view=[0, 0, w, h], border=border, desc=desc)
    a.add(shapes)
    return a.write()


def rr(x, y, w, h, r):
    return fillet([(x, y, r), (x + w, y, r), (x + w, y + h, r), (x, y + h, r)], step=8)


def bolt(x, y, r=7):
    return [
        circle((x, y), r, fill=vbands(y - r, y + r, [(RUST, 0.5), ('#d0763a', 0.5)]), stroke=INK, w=D),
        line([(x - r * 0.5, y - r * 0.5), (x + r * 0.5, y + r * 0.5)], color=shade(RUST, 0.4), w=2),
    ]


# ---------------------------------------------------------------------------------------------- panels


def panel_shapes(w, h, radius=34, body=TEAL, header=None, header_h=0, bolts=True, stripe=False, inset=True):
    s = []
    # Drop shadow under the panel.
    s.append(rect(8, 0, w - 12, h - 14, radius, fill=alpha('#000000', 0.35), stroke=None, name='shadow'))
    top = h - 4
    s.append(
        rect(
            4,
            10,
            w - 8,
            h - 14,
            radius,
            fill=vbands(10, top, [(shade(body, 0.25), 0.5), (body, 0.5)]),
            stroke=INK,
            w=O,
            name='panel',
        )
    )
    if header:
        hy = top - header_h
        s.append(
            poly(
                clip_convex(rr(4, 10, w - 8, h - 14, radius), rect_pts(0, hy, w, h)),
                fill=vbands(
                    hy, top, [(shade(header, 0.2), 0.45), (header, 0.4), (light(header, 0.35), 0.15)]
                ),
                stroke=None,
                name='header',
            )
        )
        s.append(line([(10, hy), (w - 10, hy)], color=INK, w=O, cap='butt'))
        s.append(
            line([(16, hy - 6), (w - 16, hy - 6)], color=shade(body, 0.45), w=D, cap='butt', opacity=0.8)
        )
    if stripe:
        y0 = 10 + 16
        band_ = rect_pts(20, y0, w - 40, 20)
        s.append(rect(20, y0, w - 40, 20, 0, fill=YELLOW, stroke=None, name='hazard'))
        for k in range(int((w - 40) / 28) + 2):
            x = 20 + k * 28 - 20
            cut = clip_convex([(x, y0), (x + 14, y0), (x + 34, y0 + 20), (x + 20, y0 + 20)], band_)
            if len(cut) >= 3:
                s.append(poly(cut, fill='#1f1d24', stroke=None))
        s.append(rect(20, y0, w - 40, 20, 0, fill=None, stroke=INK, w=D))
    if inset:
        s.append(
            rect(
                18,
                24,
                w - 36,
                h - 42 - (header_h if header else 0) + (6 if header else 0),
                max(6, radius - 14),
                fill=None,
                stroke=light(body, 0.35),
                w=3,
                opacity=0.55,
                name='bevel',
            )
        )
    s.append(rect(4, 10, w - 8, h - 14, radius, fill=None, stroke=INK, w=O, name='outline'))
    s.append(
        line([(radius, top - 7), (w - radius, top - 7)], color='#ffffff', w=3, opacity=0.35, name='shine')
    )
    if bolts:
        m = radius * 0.62 + 4
        for x, y in ((m, 10 + m), (w - m, 10 + m), (m, top - m), (w - m, top - m)):
            s += bolt(x, y)
    return s


def button_shapes(w, h, face, radius=28, pressed=False, depth=12):
    """A chunky button: a dark base under a coloured face; pressed, the face sinks onto the base."""
    s = []
    d = 3 if pressed else depth
    s.append(rect(4, 4, w - 8, h - 8 - 2, radius, fill=shade(face, 0.55), stroke=INK, w=O, name='base'))
    fy = 4 + (depth - d) * 0 + (d - 3)
    fy = 4 + (depth - d)
    fy = 4 + d if not pressed else 4 + 3
    top_face = face if not pressed else shade(face, 0.18)
    fh = h - 8 - depth - 2 if not pressed else h - 8 - depth - 2
    fy = 4 + depth if not pressed else 4 + depth - 8
    s.append(
        rect(
            4,
            fy,
            w - 8,
            fh,
            radius,
            fill=vbands(
                fy, fy + fh, [(shade(top_face, 0.18), 0.35), (top_face, 0.45), (light(top_face, 0.3), 0.2)]
            ),
            stroke=INK,
            w=O,
            name='face',
        )
    )
    s.append(
        line(
            [(radius, fy + fh - 10), (w - radius, fy + fh - 10)],
            color='#ffffff',
            w=4,
            opacity=0.4 if not pressed else 0.2,
            name='shine',
        )
    )
    return s, fy, fh


def icon_shift(shapes, dx, dy):
    return [shift_shape(s, dx, dy) for s in shapes]


# ---------------------------------------------------------------------------------------------- icons


def icon_fuel(cx, cy, k=1.0, col=CREAM):
    s = [rect(cx - 22 * k, cy - 26 * k, 30 * k, 50 * k, 5 * k, fill=col, stroke=INK, w=D, name='fuel pump')]
    s.append(rect(cx - 17 * k, cy + 4 * k, 20 * k, 14 * k, 2 * k, fill=shade(col, 0.5), stroke=None))
    s.append(
        line(
            [
                (cx + 8 * k, cy + 8 * k),
                (cx + 20 * k, cy + 2 * k),
                (cx + 20 * k, cy - 16 * k),
                (cx + 26 * k, cy - 20 * k),
            ],
            color=INK,
            w=9 * k,
            cap='round',
            join='round',
        )
    )
    s.append(
        line(
            [
                (cx + 8 * k, cy + 8 * k),
                (cx + 20 * k, cy + 2 * k),
                (cx + 20 * k, cy - 16 * k),
                (cx + 26 * k, cy - 20 * k),
            ],
            color=col,
            w=4 * k,
            cap='round',
            join='round',
        )
    )
    return s


def icon_flame(cx, cy, k=1.0, col=YELLOW, col2=ORANGE):
    outer = fillet(
        [
            (cx, cy + 34 * k, 0),
            (cx + 20 * k, cy + 6 * k, 12 * k),
            (cx + 18 * k, cy - 20 * k, 16 * k),
            (cx, cy - 30 * k, 14 * k),
            (cx - 18 * k, cy - 20 * k, 16 * k),
            (cx - 20 * k, cy + 4 * k, 12 * k),
            (cx - 8 * k, cy + 14 * k, 4 * k),
            (cx - 6 * k, cy + 26 * k, 2 * k),
        ],
        step=10,
    )
    inner = fillet(
        [
            (cx + 2 * k, cy + 10 * k, 0),
            (cx + 10 * k, cy - 6 * k, 8 * k),
            (cx + 6 * k, cy - 20 * k, 8 * k),
            (cx - 6 * k, cy - 20 * k, 8 * k),
            (cx - 10 * k, cy - 8 * k, 6 * k),
        ],
        step=10,
    )
    return [poly(outer, fill=col2, stroke=INK, w=D, name='flame'), poly(inner, fill=col, stroke=None)]


def icon_speed(cx, cy, k=1.0, col=CREAM):
    s = [
        poly(
            arc(cx, cy - 8 * k, 30 * k, 200, -20, 8) + [(cx, cy - 8 * k)],
            fill=col,
            stroke=INK,
            w=D,
            name='speedometer',
        )
    ]
    for a in (180, 135, 90, 45, 0):
        r = math.radians(a)
        s.append(
            line(
                [
                    (cx + math.cos(r) * 20 * k, cy - 8 * k + math.sin(r) * 20 * k),
                    (cx + math.cos(r) * 27 * k, cy - 8 * k + math.sin(r) * 27 * k),
                ],
                color=INK,
                w=3 * k,
            )
        )
    s.append(line([(cx, cy - 8 * k), (cx + 16 * k, cy + 10 * k)], color=RED, w=5 * k, cap='round'))
    s.append(circle((cx, cy - 8 * k), 5 * k, fill=INK, stroke=None))
    return s


def icon_music(cx, cy, k=1.0, col=CREAM):
    s = []
    path_ = [
        (cx - 12 * k, cy - 22 * k),
        (cx - 12 * k, cy + 24 * k),
        (cx + 22 * k, cy + 32 * k),
        (cx + 22 * k, cy - 14 * k),
    ]
    s.append(line(path_, color=INK, w=15 * k, join='round', cap='round'))
    s.append(line([(cx - 12 * k, cy + 16 * k), (cx + 22 * k, cy + 24 * k)], color=INK, w=15 * k, cap='round'))
    for x, y in ((cx - 22 * k, cy - 24 * k), (cx + 12 * k, cy - 16 * k)):
        s.append(ellipse((x, y), 13 * k, 10 * k, 20, fill=col, stroke=INK, w=D))
    s.append(line(path_, color=col, w=7 * k, join='round', cap='round', name='music note'))
    s.append(line([(cx - 12 * k, cy + 16 * k), (cx + 22 * k, cy + 24 * k)], color=col, w=7 * k, cap='round'))
    for x, y in ((cx - 22 * k, cy - 24 * k), (cx + 12 * k, cy - 16 * k)):
        s.append(ellipse((x, y), 10 * k, 7.5 * k, 20, fill=col, stroke=None))
    return s


def icon_sound(cx, cy, k=1.0, col=CREAM):
    body = [
        (cx - 32 * k, cy - 12 * k),
        (cx - 16 * k, cy - 12 * k),
        (cx + 4 * k, cy - 30 * k),
        (cx + 4 * k, cy + 30 * k),
        (cx - 16 * k, cy + 12 * k),
        (cx - 32 * k, cy + 12 * k),
    ]
    s = [poly(fillet([(x, y, 3 * k) for x, y in body]), fill=col, stroke=INK, w=D, name='speaker')]
    for r in (16, 28):
        a = arc(cx + 6 * k, cy, r * k, -45, 45, 8)
        s.append(line(a, color=INK, w=11 * k, cap='round'))
        s.append(line(a, color=col, w=5 * k, cap='round'))
    return s


def icon_off(w, h):
    s = []
    a, b = (w * 0.2, h * 0.2), (w * 0.8, h * 0.8)
    s.append(line([a, b], color=INK, w=26, cap='round'))
    s.append(line([a, b], color=RED, w=14, cap='round', name='off slash'))
    return s


def icon_pause(cx, cy, k=1.0, col=CREAM):
    return [
        rect(cx - 22 * k, cy - 28 * k, 16 * k, 56 * k, 5 * k, fill=col, stroke=INK, w=D, name='pause'),
        rect(cx + 6 * k, cy - 28 * k, 16 * k, 56 * k, 5 * k, fill=col, stroke=INK, w=D),
    ]


def icon_play(cx, cy, k=1.0, col=CREAM):
    return [
        poly(
            fillet(
                [
                    (cx - 20 * k, cy - 28 * k, 5 * k),
                    (cx + 28 * k, cy, 5 * k),
                    (cx - 20 * k, cy + 28 * k, 5 * k),
                ]
            ),
            fill=col,
            stroke=INK,
            w=D,
            name='play',
        )
    ]


def icon_restart(cx, cy, k=1.0, col=CREAM):
    r = 22 * k
    a = arc(cx, cy, r, 100, 390, 8)
    s = [line(a, color=INK, w=17 * k, cap='round'), line(a, color=col, w=9 * k, cap='round', name='restart')]
    # Arrowhead at the arc's end, pointing along it (counter-clockwise).
    end = math.radians(390)
    ex, ey = cx + r * math.cos(end), cy + r * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)  # tangent, counter-clockwise
    nx, ny = math.cos(end), math.sin(end)  # outward
    head = [
        (ex + tx * 16 * k, ey + ty * 16 * k),
        (ex + nx * 14 * k - tx * 4 * k, ey + ny * 14 * k - ty * 4 * k),
        (ex - nx * 14 * k - tx * 4 * k, ey - ny * 14 * k - ty * 4 * k),
    ]
    s.append(poly(head, fill=col, stroke=INK, w=D, join='round'))
    return s


def icon_garage(cx, cy, k=1.0, col=CREAM):
    # Wrench.
    s = []
    shaft = [(cx - 20 * k, cy - 20 * k), (cx + 12 * k, cy + 12 * k)]
    s.append(line(shaft, color=INK, w=20 * k, cap='round'))
    s.append(circle((cx + 16 * k, cy + 16 * k), 16 * k, fill=col, stroke=INK, w=D))
    s.append(line(shaft, color=col, w=12 * k, cap='round', name='wrench'))
    s.append(
        poly(
            turn(
                [(cx + 16 * k, cy + 16 * k), (cx + 34 * k, cy + 22 * k), (cx + 34 * k, cy + 10 * k)],
                45,
                cx + 16 * k,
                cy + 16 * k,
            ),
            fill=TEAL_D,
            stroke=None,
        )
    )
    s.append(circle((cx + 16 * k, cy + 16 * k), 6 * k, fill=TEAL_D, stroke=None))
    return s


def icon_close(cx, cy, k=1.0, col=CREAM):
    s = []
    for a, b in (((-18, -18), (18, 18)), ((-18, 18), (18, -18))):
        p = [(cx + a[0] * k, cy + a[1] * k), (cx + b[0] * k, cy + b[1] * k)]
        s.append(line(p, color=INK, w=20 * k, cap='round'))
    for a, b in (((-18, -18), (18, 18)), ((-18, 18), (18, -18))):
        p = [(cx + a[0] * k, cy + a[1] * k), (cx + b[0] * k, cy + b[1] * k)]
        s.append(line(p, color=col, w=11 * k, cap='round', name='close'))
    return s


def icon_next(cx, cy, k=1.0, col=CREAM):
    pts_ = [
        (cx - 28 * k, cy - 9 * k),
        (cx + 2 * k, cy - 9 * k),
        (cx + 2 * k, cy - 24 * k),
        (cx + 30 * k, cy),
        (cx + 2 * k, cy + 24 * k),
        (cx + 2 * k, cy + 9 * k),
        (cx - 28 * k, cy + 9 * k),
    ]
    return [poly(fillet([(x, y, 3 * k) for x, y in pts_]), fill=col, stroke=INK, w=D, name='next')]


def icon_ad(cx, cy, k=1.0, col=CREAM):
    s = [
        rect(cx - 32 * k, cy - 20 * k, 44 * k, 40 * k, 8 * k, fill=col, stroke=INK, w=D, name='video camera')
    ]
    s.append(
        poly(
            [
                (cx + 14 * k, cy - 6 * k),
                (cx + 32 * k, cy - 18 * k),
                (cx + 32 * k, cy + 18 * k),
                (cx + 14 * k, cy + 6 * k),
            ],
            fill=col,
            stroke=INK,
            w=D,
        )
    )
    s.append(
        poly(
            [(cx - 16 * k, cy - 10 * k), (cx + 2 * k, cy), (cx - 16 * k, cy + 10 * k)], fill=RED, stroke=None
        )
    )
    return s


def icon_flag(cx, cy, k=1.0, col=CREAM):
    s = [rect(cx - 24 * k, cy - 32 * k, 7 * k, 64 * k, 2 * k, fill='#5a4634', stroke=INK, w=D)]
    fl = [
        (cx - 17 * k, cy + 30 * k),
        (cx + 28 * k, cy + 26 * k),
        (cx + 24 * k, cy + 2 * k),
        (cx - 17 * k, cy + 4 * k),
    ]
    s.append(poly(fl, fill=col, stroke=None, name='flag'))
    for i in range(4):
        for j in range(2):
            if (i + j) % 2 == 0:
                x0 = cx - 17 * k + i * 11 * k
                y0 = cy + 4 * k + j * 13 * k
                c = clip_convex(rect_pts(x0, y0, 11 * k, 13 * k), fl)
                if len(c) >= 3:
                    s.append(poly(c, fill=INK, stroke=None))
    s.append(poly(fl, fill=None, stroke=INK, w=D))
    return s


def icon_zombie(cx, cy, k=1.0):
    skin = '#8cc46a'
    s = [
        ellipse(
            (cx, cy),
            28 * k,
            32 * k,
            0,
            fill=vbands(cy - 32 * k, cy + 32 * k, [('#5f9a44', 0.4), (skin, 0.6)]),
            stroke=INK,
            w=D,
            name='zombie head',
        )
    ]
    s.append(
        poly(
            [
                (cx - 24 * k, cy + 16 * k),
                (cx - 14 * k, cy + 34 * k),
                (cx - 2 * k, cy + 24 * k),
                (cx + 10 * k, cy + 34 * k),
                (cx + 24 * k, cy + 18 * k),
                (cx, cy + 22 * k),
            ],
            fill='#3a2e28',
            stroke=INK,
            w=2,
        )
    )
    s.append(circle((cx - 10 * k, cy + 2 * k), 7 * k, fill='#f4f0c8', stroke=INK, w=2))
    s.append(circle((cx + 11 * k, cy + 4 * k), 5 * k, fill='#f4f0c8', stroke=INK, w=2))
    s.append(circle((cx - 9 * k, cy + 2 * k), 2.6 * k, fill=RED, stroke=None))
    s.append(circle((cx + 11 * k, cy + 4 * k), 2 * k, fill=RED, stroke=None))
    s.append(
        poly(
            [
                (cx - 14 * k, cy - 14 * k),
                (cx + 14 * k, cy - 16 * k),
                (cx + 10 * k, cy - 22 * k),
                (cx - 10 * k, cy - 22 * k),
            ],
            fill='#3a0d0d',
            stroke=INK,
            w=2,
        )
    )
    s.append(
        poly(
            [
                (cx - 10 * k, cy - 14.5 * k),
                (cx - 7 * k, cy - 19 * k),
                (cx - 4 * k, cy - 15 * k),
                (cx + 3 * k, cy - 15.5 * k),
                (cx + 6 * k, cy - 20 * k),
                (cx + 9 * k, cy - 16 * k),
            ],
            fill='#efe6c0',
            stroke=None,
        )
    )
    return s


def icon_bullet(cx, cy, k=1.0):
    s = [
        rect(
            cx - 10 * k,
            cy - 30 * k,
            20 * k,
            36 * k,
            2 * k,
            fill=vbands(cy - 30 * k, cy + 6 * k, [('#b8862a', 0.5), ('#f0c050', 0.5)]),
            stroke=INK,
            w=D,
            name='case',
        )
    ]
    tip = fillet(
        [
            (cx - 10 * k, cy + 6 * k, 0),
            (cx - 10 * k, cy + 16 * k, 6 * k),
            (cx, cy + 32 * k, 4 * k),
            (cx + 10 * k, cy + 16 * k, 6 * k),
            (cx + 10 * k, cy + 6 * k, 0),
        ],
        step=10,
    )
    s.append(
        poly(
            tip,
            fill=vbands(cy + 6 * k, cy + 32 * k, [('#a05a2a', 0.5), ('#d8844a', 0.5)]),
            stroke=INK,
            w=D,
            name='bullet',
        )
    )
    s.append(rect(cx - 12 * k, cy - 30 * k, 24 * k, 6 * k, 2 * k, fill='#8a6420', stroke=INK, w=2))
    s.append(
        line([(cx - 5 * k, cy - 20 * k), (cx - 5 * k, cy + 2 * k)], color='#fff0b0', w=3 * k, opacity=0.8)
    )
    return s


def icon_warning(cx, cy, k=1.0):
    tri = fillet(
        [(cx, cy + 34 * k, 8 * k), (cx + 38 * k, cy - 30 * k, 8 * k), (cx - 38 * k, cy - 30 * k, 8 * k)],
        step=10,
    )
    return [
        poly(tri, fill=YELLOW, stroke=INK, w=O, name='warning'),
        rect(cx - 5 * k, cy - 6 * k, 10 * k, 28 * k, 4 * k, fill=INK, stroke=None),
        circle((cx, cy - 18 * k), 6 * k, fill=INK, stroke=None),
    ]


def coin(cx, cy, r):
    s = [circle((cx, cy - r * 0.06), r, fill='#7a4d00', stroke=None, opacity=0.0)]
    s.append(
        circle(
            (cx, cy),
            r - 3,
            fill=vbands(cy - r, cy + r, [('#c98500', 0.4), ('#f2b71f', 0.45), ('#ffe680', 0.15)]),
            stroke=INK,
            w=O * r / 50,
            name='coin',
        )
    )
    s.append(
        circle(
            (cx, cy),
            r * 0.66,
            fill=vbands(cy - r, cy + r, [('#ffd54a', 0.5), ('#d99a00', 0.5)]),
            stroke='#a86b00',
            w=3 * r / 50,
        )
    )
    # A fang, the game's mark.
    f = [
        (cx - r * 0.3, cy + r * 0.34),
        (cx + r * 0.3, cy + r * 0.34),
        (cx + r * 0.06, cy - r * 0.4),
        (cx - r * 0.02, cy - r * 0.4),
    ]
    s.append(
        poly(
            fillet(
                [
                    (f[0][0], f[0][1], 2),
                    (f[1][0], f[1][1], 2),
                    (f[2][0], f[2][1], r * 0.1),
                    (f[3][0], f[3][1], r * 0.1),
                ]
            ),
            fill='#fff4c0',
            stroke='#8a5a00',
            w=3 * r / 50,
            name='fang',
        )
    )
    s.append(
        ellipse(
            (cx - r * 0.42, cy + r * 0.45), r * 0.22, r * 0.1, 40, fill='#ffffff', stroke=None, opacity=0.6
        )
    )
    return s


# ---------------------------------------------------------------------------------------------- HUD

DIAL_ZERO, DIAL_FULL = 120.0, -120.0  # needle angles (degrees, counter-clockwise from straight up)


def dial(cx, cy, r, kind):
    s = [
        circle(
            (cx, cy),
            r + 10,
            fill=vbands(cy - r - 10, cy + r + 10, [('#3a3d45', 0.5), ('#6a707a', 0.5)]),
            stroke=INK,
            w=O,
            name='bezel',
        )
    ]
    s.append(
        circle(
            (cx, cy),
            r,
            fill=vbands(cy - r, cy + r, [('#e8dcc0', 0.45), (CREAM, 0.55)]),
            stroke=INK,
            w=D,
            name='face',
        )
    )

    # Coloured zone along the scale.
    def ang(t):  # t: 0 at zero, 1 at full; screen angle from +x, counter-clockwise
        return 90 + DIAL_ZERO + (DIAL_FULL - DIAL_ZERO) * t

    zones = {
        'fuel': [(0.0, 0.22, RED), (0.22, 1.0, '#7ab85a')],
        'speed': [(0.0, 0.7, '#8fb8c0'), (0.7, 1.0, ORANGE)],
        'turbo': [(0.0, 1.0, '#f0a040')],
    }[kind]
    for t0, t1, c in zones:
        a = arc(cx, cy, r * 0.8, ang(t0), ang(t1), 4)
        s.append(line(a, color=c, w=r * 0.14, cap='butt', name='zone'))
    n = {'fuel': 4, 'speed': 8, 'turbo': 4}[kind]
    for i in range(n + 1):
        a = math.radians(ang(i / n))
        r0, r1 = r * 0.62, r * 0.9
        s.append(
            line(
                [
                    (cx + math.cos(a) * r0, cy + math.sin(a) * r0),
                    (cx + math.cos(a) * r1, cy + math.sin(a) * r1),
                ],
                color=INK,
                w=5 if kind == 'speed' else 4,
                cap='round',
            )
        )
        if kind == 'speed' and i < n:
            a2 = math.radians(ang((i + 0.5) / n))
            s.append(
                line(
                    [
                        (cx + math.cos(a2) * r * 0.74, cy + math.sin(a2) * r * 0.74),
                        (cx + math.cos(a2) * r * 0.88, cy + math.sin(a2) * r * 0.88),
                    ],
                    color=INK,
                    w=2.5,
                )
            )
    if kind == 'fuel':
        s += icon_fuel(cx, cy - r * 0.45, r / 110, col='#5a5e66')
    elif kind == 'turbo':
        s += icon_flame(cx, cy - r * 0.42, r / 120, col='#ffd27a', col2='#e8782a')
    else:
        s += unit_label(cx, cy - r * 0.56, r * 0.13)
    s.append(
        ellipse(
            (cx - r * 0.35, cy + r * 0.5),
            r * 0.3,
            r * 0.12,
            30,
            fill='#ffffff',
            stroke=None,
            opacity=0.5,
            name='glass shine',
        )
    )
    return s


# The speed dial's "km/h", in thin ink strokes on a grid whose x-height is 1 (letters 1.6 tall).
UNIT_LETTERS = [
    (0.9, [[(0, 0), (0, 1.6)], [(0.8, 1), (0, 0.4)], [(0.25, 0.6), (0.85, 0)]]),
    (
        1.0,
        [
            [(0, 0), (0, 1)],
            [(0, 0.75), (0.2, 1), (0.35, 1), (0.5, 0.8), (0.5, 0)],
            [(0.5, 0.8), (0.65, 1), (0.8, 1), (1.0, 0.8), (1.0, 0)],
        ],
    ),
    (0.6, [[(0, -0.1), (0.6, 1.6)]]),
    (0.7, [[(0, 0), (0, 1.6)], [(0, 0.75), (0.2, 1), (0.5, 1), (0.7, 0.8), (0.7, 0)]]),
]


def unit_label(cx, y, unit):
    """ "km/h" centred on cx with its baseline at y, letters `unit` × 1.6 tall."""
    gap = 0.32
    width = sum(w for w, _ in UNIT_LETTERS) + gap * (len(UNIT_LETTERS) - 1)
    x = cx - width * unit / 2
    s = []
    for w_, strokes in UNIT_LETTERS:
        for st in strokes:
            s.append(line([(x + px * unit, y + py * unit) for px, py in st], color=INK, w=4, cap='round',
                          join='round', name='unit'))
        x += (w_ + gap) * unit
    return s


def dashboard():
    w, h = 780, 300
    s = []
    plate = fillet(
        [
            (20, 10, 40),
            (w - 20, 10, 40),
            (w - 6, 150, 60),
            (w - 110, h - 10, 60),
            (110, h - 10, 60),
            (6, 150, 60),
        ],
        step=8,
    )
    s.append(poly(move(plate, 6, -6), fill=alpha('#000000', 0.35), stroke=None, name='shadow'))
    s.append(
        poly(plate, fill=vbands(10, h - 10, [(TEAL_D, 0.5), (TEAL, 0.5)]), stroke=INK, w=O, name='dashboard')
    )
    s.append(
        poly(
            fillet(
                [
                    (36, 24, 30),
                    (w - 36, 24, 30),
                    (w - 24, 150, 50),
                    (w - 118, h - 26, 50),
                    (118, h - 26, 50),
                    (24, 150, 50),
                ],
                step=8,
            ),
            fill=None,
            stroke=light(TEAL, 0.3),
            w=3,
            opacity=0.5,
        )
    )
    for x, y in ((44, 36), (w - 44, 36), (150, h - 36), (w - 150, h - 36)):
        s += bolt(x, y)
    s += dial(172, 120, 80, 'fuel')
    s += dial(w - 172, 120, 80, 'turbo')
    s += dial(390, 150, 118, 'speed')
    return s, w, h


DIALS = {'fuel': (172, 120), 'turbo': (608, 120), 'speed': (390, 150)}


def needle(length, width, col=RED):
    # Points straight up; the pivot is the hub.
    hub = width * 0.9
    s = [
        poly(
            [
                (-width / 2, 0),
                (-width * 0.18, length),
                (width * 0.18, length),
                (width / 2, 0),
                (0, -length * 0.18),
            ],
            fill=vbands(-length * 0.2, length, [(shade(col, 0.25), 0.5), (col, 0.5)]),
            stroke=INK,
            w=D,
            join='round',
            name='needle',
        )
    ]
    s.append(
        circle(
            (0, 0),
            hub,
            fill=vbands(-hub, hub, [('#2e2c35', 0.5), ('#5d5b66', 0.5)]),
            stroke=INK,
            w=D,
            name='hub',
        )
    )
    s.append(circle((-hub * 0.3, hub * 0.3), hub * 0.3, fill='#ffffff', stroke=None, opacity=0.5))
    return s


# ---------------------------------------------------------------------------------------------- distance bar


def bar_frame():
    w, h = 600, 64
    s = [rect(4, 6, w - 8, h - 10, 28, fill=alpha('#000000', 0.3), stroke=None, name='shadow')]
    s.append(
        rect(
            4,
            10,
            w - 8,
            h - 14,
            24,
            fill=vbands(10, h - 4, [(TEAL_D, 0.5), ('#0f2c32', 0.5)]),
            stroke=INK,
            w=O,
            name='frame',
        )
    )
    s.append(rect(14, 18, w - 28, h - 30, 14, fill=None, stroke=shade(TEAL_D, 0.4), w=3, name='groove'))
    return s, w, h


def bar_fill():
    w, h = 600, 64
    # Covers the frame's groove (x 14…586, y 18…52); stretched with the frame, cut from the left by the fill.
    s = [
        rect(
            16,
            20,
            w - 32,
            h - 34,
            12,
            fill=vbands(20, h - 14, [(ORANGE_D, 0.4), (ORANGE, 0.4), (ORANGE_L, 0.2)]),
            stroke=None,
            name='fill',
        )
    ]
    s.append(line([(28, h - 20), (w - 28, h - 20)], color='#fff0d0', w=3, opacity=0.6))
    return s, w, h


def marker_pin(col, inner):
    w, h = 70, 96
    pin = fillet([(35, 4, 0), (60, 46, 20), (58, 78, 22), (12, 78, 22), (10, 46, 20)], step=8)
    s = [poly(pin, fill=vbands(4, 92, [(shade(col, 0.25), 0.45), (col, 0.55)]), stroke=INK, w=O, name='pin')]
    s += inner(35, 60)
    return s, w, h


def marker_car():
    w, h = 110, 84
    s = []
    body = fillet(
        [
            (8, 22, 8),
            (102, 22, 8),
            (104, 42, 10),
            (80, 48, 10),
            (66, 70, 8),
            (30, 70, 8),
            (18, 48, 8),
            (6, 44, 8),
        ],
        step=8,
    )
    s.append(
        poly(
            body,
            fill=vbands(22, 70, [(ORANGE_D, 0.45), (ORANGE, 0.45), (ORANGE_L, 0.1)]),
            stroke=INK,
            w=O,
            name='car',
        )
    )
    s.append(poly([(34, 50), (48, 50), (48, 64), (38, 64)], fill='#9fd0e2', stroke=INK, w=2.5))
    s.append(poly([(54, 50), (76, 50), (64, 64), (54, 64)], fill='#9fd0e2', stroke=INK, w=2.5))
    for x in (28, 84):
        s.append(circle((x, 20), 15, fill='#2b2a31', stroke=INK, w=O))
        s.append(circle((x, 20), 6, fill='#c9d1d8', stroke=None))
    return s, w, h


def marker_flag(kind):
    w, h = 80, 110  # drawn at this size, shown smaller on the bar
    s = [rect(8, 4, 9, 100, 3, fill='#5a4634', stroke=INK, w=D, name='pole')]
    fl = [(17, 102), (74, 96), (70, 62), (17, 66)]
    if kind == 'finish':
        s.append(poly(fl, fill='#ffffff', stroke=None, name='checkered flag'))
        for i in range(4):
            for j in range(3):
                if (i + j) % 2 == 0:
                    c = clip_convex(rect_pts(17 + i * 14.5, 66 + j * 12.5, 14.5, 12.5), fl)
                    if len(c) >= 3:
                        s.append(poly(c, fill=INK, stroke=None))
    elif kind == 'start':
        s.append(poly(fl, fill=GREEN, stroke=None, name='start flag'))
    else:
        s.append(poly(fl, fill=YELLOW, stroke=None, name='section flag'))
        s.append(circle((44, 82), 8, fill=ORANGE, stroke=INK, w=2))
    s.append(poly(fl, fill=None, stroke=INK, w=D))
    s.append(ellipse((12, 6), 14, 5, 0, fill='#2a2430', stroke=None, opacity=0.6))
    return s, w, h


# ---------------------------------------------------------------------------------------------- driving buttons


def tilt_arrow(cx, cy, left, col=CREAM):
    sgn = -1 if left else 1
    a0, a1 = (20, 160) if left else (160, 20)
    pts_ = arc(cx, cy - 18, 46, a0, a1, 6)
    s = [
        line(pts_, color=INK, w=34, cap='round'),
        line(pts_, color=col, w=20, cap='round', name='tilt arrow'),
    ]
    tip = pts_[-1]
    head = [(tip[0] + sgn * 0, tip[1] + 26), (tip[0] + sgn * 34, tip[1] - 8), (tip[0] - sgn * 6, tip[1] - 30)]
    head = [(tip[0] - 24, tip[1] + 8), (tip[0] + 24, tip[1] + 8), (tip[0], tip[1] - 26)]
    head = turn(head, 35 * (1 if left else -1), tip[0], tip[1])
    s.append(poly(head, fill=col, stroke=INK, w=O, join='round'))
    return s


def gas_pedal(cx, cy, col=CREAM):
    """A throttle pedal: a steel plate, wider at the top, with rubber ribs, on a hinge arm."""
    s = [
        line([(cx, cy - 62), (cx, cy - 84)], color=INK, w=22, cap='round'),
        line([(cx, cy - 62), (cx, cy - 84)], color='#8a929a', w=12, cap='round', name='arm'),
    ]
    plate = fillet(
        [(cx - 36, cy - 64, 12), (cx + 36, cy - 64, 12), (cx + 50, cy + 64, 16), (cx - 50, cy + 64, 16)],
        step=8,
    )
    s.append(
        poly(
            plate,
            fill=vbands(cy - 64, cy + 64, [('#8a929a', 0.45), ('#c9d1d8', 0.45), ('#eef2f5', 0.1)]),
            stroke=INK,
            w=O,
            name='pedal',
        )
    )
    for k in range(5):
        y = cy - 42 + k * 21
        half = 30 + (y - cy + 64) / 128 * 12
        s.append(rect(cx - half, y, 2 * half, 11, 5, fill='#2b2a31', stroke=None, name='rib'))
    return s


def driving_button(name, face, icon, pressed):
    w = h = 240
    base, fy, fh = button_shapes(w, h, face, radius=54, pressed=pressed, depth=16)
    cy = fy + fh / 2
    return base + icon(w / 2, cy)


# ---------------------------------------------------------------------------------------------- logo

# Letter skeletons on a 10 wide × 14 tall grid (y up): lists of strokes, each a list of (x, y, corner radius).
GLYPHS = {
    'D': [
        [(0, 0, 0), (0, 14, 0), (4, 14, 0)]
        + [
            (4 + 7 * math.cos(math.radians(a)), 7 + 7 * math.sin(math.radians(a)), 0)
            for a in range(80, -91, -10)
        ]
        + [(0, 0, 0)]
    ],
    'U': [
        [(0, 14, 0), (0, 5, 0)]
        + [
            (5 + 5 * math.cos(math.radians(a)), 5 + 5 * math.sin(math.radians(a)), 0)
            for a in range(180, 361, 10)
        ]
        + [(10, 14, 0)]
    ],
    'S': [
        [
            (9.6, 12.2, 0),
            (7.5, 14, 2.5),
            (2.5, 14, 2.5),
            (0.3, 11.6, 2.5),
            (0.6, 8.8, 2.5),
            (3, 7.3, 2),
            (7, 6.6, 2),
            (9.6, 4.8, 2.5),
            (9.6, 2, 2.5),
            (7.4, 0, 2.5),
            (2.5, 0, 2.5),
            (0.2, 1.8, 0),
        ]
    ],
    'T': [[(0, 14, 0), (10, 14, 0)], [(5, 14, 0), (5, 0, 0)]],
    'F': [[(9, 14, 0), (0, 14, 0), (0, 0, 0)], [(0, 7.4, 0), (7.2, 7.4, 0)]],
    'A': [[(0, 0, 0), (3.6, 14, 1.5), (6.4, 14, 1.5), (10, 0, 0)], [(1.9, 5, 0), (8.1, 5, 0)]],
    'N': [[(0, 0, 0), (0, 14, 0), (10, 0, 0), (10, 14, 0)]],
    'G': [
        [
            (9.6, 11.8, 0),
            (7.5, 14, 2.5),
            (2.5, 14, 2.5),
            (0, 11.5, 2.5),
            (0, 2.5, 2.5),
            (2.5, 0, 2.5),
            (7.5, 0, 2.5),
            (10, 2.5, 2.5),
            (10, 6.6, 0),
            (5.6, 6.6, 0),
        ]
    ],
    'R': [
        [(0, 0, 0), (0, 14, 0), (6, 14, 0)]
        + [
            (6 + 3.6 * math.cos(math.radians(a)), 10.4 + 3.6 * math.sin(math.radians(a)), 0)
            for a in range(80, -91, -10)
        ]
        + [(0, 6.8, 0)],
        [(5, 6.8, 0), (10, 0, 0)],
    ],
    'L': [[(0, 14, 0), (0, 0, 0), (9, 0, 0)]],
    'Y': [[(0, 14, 0), (5, 7, 0), (10, 14, 0)], [(5, 7, 0), (5, 0, 0)]],
    # Numerals of the map's level badges.
    '1': [[(1.5, 10.8, 0), (5.6, 14, 0), (5.6, 0, 0)], [(1.8, 0, 0), (9.2, 0, 0)]],
    '2': [[(0.6, 11.2, 0), (2.8, 14, 2.8), (7.4, 14, 2.8), (9.8, 11.4, 2.6), (9.2, 8.4, 2.5), (0, 0, 0),
           (10, 0, 0)]],
    '3': [
        [(0.4, 12.4, 0), (2.6, 14, 2.5), (7.4, 14, 2.5), (9.6, 11.6, 2.4), (9.2, 8.8, 2), (6.6, 7.4, 1.5),
         (3.6, 7.4, 0)],
        [(6.6, 7.4, 0), (9.8, 5, 2.6), (9.8, 2.4, 2.5), (7.4, 0, 2.5), (2.6, 0, 2.5), (0.2, 1.8, 0)],
    ],
    '4': [[(7.2, 0, 0), (7.2, 14, 0), (0, 4.2, 0), (10, 4.2, 0)]],
    '5': [[(9.4, 14, 0), (1.2, 14, 0), (0.6, 7.8, 0), (6.4, 8.6, 3), (9.8, 5.6, 3), (9.6, 2.2, 2.5),
           (7.2, 0, 2.5), (2.6, 0, 2.5), (0, 1.8, 0)]],
    '6': [[(8.8, 13.2, 0), (6.4, 14, 2), (3, 14, 3), (0, 10, 3.5), (0, 3, 3.5), (2.6, 0, 2.6),
           (7.4, 0, 2.6), (10, 2.6, 2.6), (10, 5.4, 2.6), (7.4, 8, 2.6), (2.6, 8, 2.6), (0, 5.4, 0)]],
    '7': [[(0, 14, 0), (10, 14, 0), (3.6, 0, 0)]],
    '8': [
        [(5, 7.8, 0), (1.2, 9.4, 2.4), (1, 12, 2.2), (3.2, 14, 2.2), (6.8, 14, 2.2), (9, 12, 2.2),
         (8.8, 9.4, 2.4), (5, 7.8, 0)],
        [(5, 7.8, 0), (0.2, 6, 2.8), (0.2, 2.4, 2.6), (2.8, 0, 2.6), (7.2, 0, 2.6), (9.8, 2.4, 2.6),
         (9.8, 6, 2.8), (5, 7.8, 0)],
    ],
}


# Pairs whose facing sides leave open space (F's bare foot and A's narrow top, L's bare top before Y's
# arms) sit closer, in grid units, so every gap between letters looks alike ("DUSTF ANG" otherwise).
KERN = {('F', 'A'): -4.0, ('A', 'N'): -1.0, ('L', 'Y'): -3.5}


def advances(text, spacing):
    """Grid units from each letter's left edge to the next one's."""
    return [10 + spacing + KERN.get((a, b), 0.0) for a, b in zip(text, text[1:])] + [10 + spacing]


def word_width(text, unit, spacing=3.2):
    return (sum(advances(text, spacing)) - spacing) * unit


def word(text, x, y, unit, stroke_w, fill, slant=0.16, shadow=True, hi=True, spacing=3.2):
    """Block lettering from strokes: shadow, ink outline, colour, highlight."""
    strokes = []
    cx = x
    for ch, advance in zip(text, advances(text, spacing)):
        for st in GLYPHS[ch]:
            pts_ = fillet(st, closed=False, step=10) if any(p[2] for p in st) else [(p[0], p[1]) for p in st]
            strokes.append([(cx + (px + py * slant) * unit, y + py * unit) for px, py in pts_])
        cx += advance * unit
    width = cx - x - spacing * unit
    s = []
    if shadow:
        for st in strokes:
            s.append(
                line(
                    move(st, stroke_w * 0.2, -stroke_w * 0.32),
                    color=alpha('#000000', 0.45),
                    w=stroke_w + 18,
                    cap='round',
                    join='round',
                )
            )
    for st in strokes:
        s.append(line(st, color=INK, w=stroke_w + 14, cap='round', join='round'))
    for st in strokes:
        s.append(line(st, color=fill, w=stroke_w, cap='round', join='round', name='letter'))
    if hi:
        for st in strokes:
            s.append(
                line(
                    move(st, -stroke_w * 0.12, stroke_w * 0.16),
                    color='#fff6dc',
                    w=stroke_w * 0.22,
                    cap='round',
                    join='round',
                    opacity=0.55,
                )
            )
    return s, width


def logo(cx, cy, scale=1.0):
    s = []
    unit1 = 11.5 * scale
    sw1 = 30 * scale
    w1 = word_width('DUSTFANG', unit1)
    top_y = cy + 10 * scale
    grad = lin((0, top_y), (0, top_y + 14 * unit1), [(0, '#d2521c'), (0.5, '#f28a2a'), (1, '#ffd24a')])
    letters, width = word('DUSTFANG', cx - w1 / 2, top_y, unit1, sw1, grad)
    s += letters
    # "RALLY" on a teal plate.
    unit2 = 6.8 * scale
    sw2 = 17 * scale
    w2 = word_width('RALLY', unit2)
    py = top_y - 40 * scale - 14 * unit2
    plate = fillet(
        [
            (cx - w2 / 2 - 60 * scale, py - 26 * scale, 22 * scale),
            (cx + w2 / 2 + 60 * scale, py - 26 * scale, 22 * scale),
            (cx + w2 / 2 + 90 * scale, py + 14 * unit2 + 26 * scale, 22 * scale),
            (cx - w2 / 2 - 30 * scale, py + 14 * unit2 + 26 * scale, 22 * scale),
        ],
        step=8,
    )
    s.append(poly(move(plate, 8 * scale, -8 * scale), fill=alpha('#000000', 0.4), stroke=None))
    s.append(
        poly(
            plate,
            fill=vbands(py - 26 * scale, py + 14 * unit2 + 26 * scale, [(TEAL_D, 0.5), (TEAL, 0.5)]),
            stroke=INK,
            w=8 * scale,
            name='rally plate',
        )
    )
    for bx in (cx - w2 / 2 - 30 * scale, cx + w2 / 2 + 56 * scale):
        s += [shift_shape(b, 0, 0) for b in bolt(bx, py + 7 * unit2, 9 * scale)]
    letters2, _ = word('RALLY', cx - w2 / 2 + 14 * scale, py, unit2, sw2, CREAM, shadow=False)
    s += letters2
    return s


# ---------------------------------------------------------------------------------------------- screens


def zombie_silhouette(x, y, h, col, facing=1):
    """A shambling zombie in silhouette: hunched forward, both arms reaching out in front."""
    f = facing
    s = []
    hip = (x, y + 0.42 * h)
    s.append(
        line(
            [hip, (x - 0.12 * h * f, y + 0.2 * h), (x - 0.16 * h * f, y)],
            color=col,
            w=0.085 * h,
            cap='round',
            join='round',
        )
    )
    s.append(
        line(
            [hip, (x + 0.1 * h * f, y + 0.2 * h), (x + 0.16 * h * f, y + 0.02 * h)],
            color=col,
            w=0.085 * h,
            cap='round',
            join='round',
        )
    )
    torso = [
        (x - 0.1 * h, y + 0.38 * h),
        (x + 0.1 * h, y + 0.38 * h),
        (x + 0.2 * h * f + 0.1 * h, y + 0.76 * h),
        (x + 0.2 * h * f - 0.12 * h, y + 0.78 * h),
    ]
    s.append(poly(torso, fill=col, stroke=None))
    sh = (x + 0.2 * h * f, y + 0.72 * h)
    for drop in (0.0, 0.08):
        s.append(
            line(
                [
                    sh,
                    (sh[0] + 0.22 * h * f, sh[1] - (0.02 + drop) * h),
                    (sh[0] + 0.38 * h * f, sh[1] - (0.06 + drop) * h),
                ],
                color=col,
                w=0.065 * h,
                cap='round',
                join='round',
            )
        )
    s.append(ellipse((x + 0.3 * h * f, y + 0.86 * h), 0.1 * h, 0.115 * h, -25 * f, fill=col, stroke=None))
    return s


def splash():
    w, h = 1920, 1080
    s = [
        rect(
            0,
            0,
            w,
            h,
            0,
            fill=lin((0, h), (0, 300), [(0, '#2a1836'), (0.45, '#7a2e44'), (0.8, '#e0703a'), (1, '#ffc070')]),
            stroke=None,
            name='dusk sky',
        )
    ]
    for r, a in ((420, 0.10), (300, 0.14), (210, 0.2)):
        s.append(circle((1320, 420), r, fill='#ffb060', stroke=None, opacity=a))
    s.append(circle((1320, 420), 150, fill='#ffd890', stroke=None, name='sun'))

    # Hills, far to near.
    def hills(y0, amp, k, col, ph):
        pts_ = [
            (
                x,
                y0
                + amp * math.sin(x / w * math.pi * k + ph)
                + amp * 0.4 * math.sin(x / w * math.pi * k * 2.7 + ph),
            )
            for x in range(-10, w + 30, 20)
        ]
        return pts_, poly(pts_ + [(w + 10, -10), (-10, -10)], fill=col, stroke=None)

    far_pts, far = hills(420, 50, 2.2, '#8a3a44', 0.4)
    mid_pts, mid = hills(330, 40, 3.1, '#5a2438', 1.4)
    near_pts, near = hills(200, 30, 1.6, '#2e1426', 2.2)
    s += [far]
    for x, hh in ((260, 70), (520, 60), (760, 80), (1580, 66), (1760, 74)):
        yy = min(p[1] for p in far_pts if abs(p[0] - x) < 25)
        s += zombie_silhouette(x, yy - 6, hh, '#8a3a44', 1 if x < 1000 else -1)
    s += [mid]
    for x, hh in ((120, 110), (420, 96), (1480, 120), (1840, 104)):
        yy = min(p[1] for p in mid_pts if abs(p[0] - x) < 25)
        s += zombie_silhouette(x, yy - 8, hh, '#5a2438', 1 if x < 1000 else -1)
    s += [near]
    # The road and a car leaping over it, in silhouette against the sun.
    s.append(
        poly([(-10, 0), (w + 10, 0), (w + 10, 150), (-10, 190)], fill='#1c0e18', stroke=None, name='road')
    )
    for k in range(9):
        x = 60 + k * 230
        s.append(
            poly(
                [(x, 96 - k * 3.2), (x + 120, 95 - k * 3.3), (x + 120, 104 - k * 3.3), (x, 105 - k * 3.2)],
                fill='#e0a040',
                stroke=None,
                opacity=0.7,
            )
        )
    import cars as cars_

    car = cars_.CARS[1]
    body = cars_.body_shapes(car)
    k = 1.7
    placed = [scale_shape(b, k, 1010, 300, -8) for b in body]
    s += placed
    for wx in car['wheels']:
        ws = cars_.wheel_shapes(car, 2)
        s += [scale_shape(shift_shape(q, wx, car['axle']), k, 1010, 300, -8) for q in ws]
    s.append(
        ellipse((1010 + 240 * k, 120), 300, 24, 0, fill=alpha('#000000', 0.4), stroke=None, name='shadow')
    )
    # Dust thrown up behind the car.
    puffs = [
        (1010 + dx, dy, r)
        for dx, dy, r in (
            (-40, 150, 70),
            (-130, 170, 90),
            (-240, 150, 80),
            (-330, 190, 100),
            (-450, 160, 86),
            (-560, 200, 70),
        )
    ]
    s.append(
        poly(
            artlib.blob(puffs),
            fill=lin((1010, 0), (400, 0), [(0, alpha('#d8a878', 0.7)), (1, alpha('#d8a878', 0.0))]),
            stroke=None,
            name='dust',
        )
    )
    s.append(
        poly(
            artlib.blob([(x + 10, y + 14, r * 0.6) for x, y, r in puffs[:4]]),
            fill=lin((1010, 0), (600, 0), [(0, alpha('#f0d0a0', 0.6)), (1, alpha('#f0d0a0', 0.0))]),
            stroke=None,
        )
    )
    s += logo(w / 2, 700, 1.0)
    return s, w, h


def scale_shape(s, k, ox, oy, rot=0.0):
    """A shape of art coordinates scaled by k about the origin, turned by rot degrees and moved to (ox, oy)."""

    def tp(p):
        x, y = p[0] * k, p[1] * k
        c, sn = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        return (ox + x * c - y * sn, oy + x * sn + y * c)

    q = dict(s)
    if 'points' in s:
        q['points'] = [[round(v, 2) for v in tp(p)] for p in s['points']]
    if 'center' in s:
        q['center'] = [round(v, 2) for v in tp(s['center'])]
    if 'radius' in s and s['type'] == 'circle':
        q['radius'] = round(s['radius'] * k, 2)
    if 'radii' in s:
        q['radii'] = [round(v * k, 2) for v in s['radii']]
        q['rotation'] = round(s.get('rotation', 0) + rot, 2)
    if s['type'] == 'rect':
        x, y = s['min']
        w_, h_ = s['size']
        c = tp((x + w_ / 2, y + h_ / 2))
        q['min'] = [round(c[0] - w_ * k / 2, 2), round(c[1] - h_ * k / 2, 2)]
        q['size'] = [round(w_ * k, 2), round(h_ * k, 2)]
        if 'radius' in s:
            q['radius'] = round(s['radius'] * k, 2)
        q['rotation'] = round(s.get('rotation', 0) + rot, 2)
    for key in ('fill',):
        if isinstance(s.get(key), dict):
            g = dict(s[key])
            g['from'] = [round(v, 2) for v in tp(g['from'])]
            g['to'] = [round(v, 2) for v in tp(g['to'])]
            q[key] = g
    if 'stroke' in s:
        st = dict(s['stroke'])
        st['width'] = round(st['width'] * k, 2)
        if isinstance(st['color'], dict):
            g = dict(st['color'])
            g['from'] = [round(v, 2) for v in tp(g['from'])]
            g['to'] = [round(v, 2) for v in tp(g['to'])]
            st['color'] = g
        q['stroke'] = st
    return q


def loading_background():
    w, h = 1920, 1080
    s = [
        rect(0, 0, w, h, 0, fill=lin((0, h), (0, 0), [(0, TEAL), (1, TEAL_D)]), stroke=None, name='backdrop')
    ]
    # Diagonal tread marks across the screen.
    for k in range(-2, 12):
        x0 = k * 220
        s.append(
            poly(
                [(x0, 0), (x0 + 90, 0), (x0 + 90 + 600, h), (x0 + 600, h)],
                fill='#ffffff',
                stroke=None,
                opacity=0.03,
            )
        )
    for y in (200, 880):
        for k in range(24):
            x = k * 84 + (30 if y > 500 else 0)
            s.append(
                poly(
                    [(x, y - 22), (x + 44, y - 22), (x + 60, y + 22), (x + 16, y + 22)],
                    fill='#000000',
                    stroke=None,
                    opacity=0.14,
                    name='tyre track',
                )
            )
    s += logo(w / 2, 560, 0.8)
    return s, w, h


def progress_frame():
    w, h = 900, 70
    s = [rect(4, 6, w - 8, h - 10, 30, fill=alpha('#000000', 0.35), stroke=None)]
    s.append(
        rect(
            4,
            10,
            w - 8,
            h - 14,
            26,
            fill=vbands(10, h - 4, [('#0c2226', 0.5), ('#102e34', 0.5)]),
            stroke=INK,
            w=O,
            name='progress frame',
        )
    )
    s.append(rect(4, 10, w - 8, h - 14, 26, fill=None, stroke=TEAL_P, w=2, opacity=0.5))
    return s, w, h


def progress_fill():
    w, h = 900, 70
    s = [
        rect(
            16,
            20,
            w - 32,
            h - 34,
            14,
            fill=vbands(20, h - 14, [(ORANGE_D, 0.4), (ORANGE, 0.4), (ORANGE_L, 0.2)]),
            stroke=None,
            name='progress fill',
        )
    ]
    for k in range(0, w, 40):
        cut = clip_convex(
            [(k, 20), (k + 16, 20), (k + 30, h - 14), (k + 14, h - 14)], rr(16, 20, w - 32, h - 34, 14)
        )
        if len(cut) >= 3:
            s.append(poly(cut, fill='#ffffff', stroke=None, opacity=0.14))
    s.append(line([(32, h - 22), (w - 32, h - 22)], color='#fff0d0', w=3, opacity=0.6))
    return s, w, h


def loading_icon():
    w = h = 200
    import cars as cars_

    car = cars_.CARS[4]
    shapes = cars_.wheel_shapes(car, 3)
    return [scale_shape(q, 96 / car['r'], 100, 100) for q in shapes], w, h


# ---------------------------------------------------------------------------------------------- writing


def write_all():
    # Coin.
    ui_art('ui/coin_icon', 100, 100, coin(50, 50, 47), desc='Coin icon for texts and counters (square)')
    # Dashboard and needles.
    shapes, w, h = dashboard()
    ui_art(
        'ui/hud_dashboard',
        w,
        h,
        shapes,
        desc='HUD dashboard: fuel (left), speed (middle) and turbo (right) dials; needles are separate sprites '
        'placed at the dial centres listed in STYLE.md',
    )
    for name, length, width, desc in (
        ('ui/hud_needle_speed', 104, 22, 'Speed needle'),
        ('ui/hud_needle_small', 68, 17, 'Fuel and turbo needle'),
    ):
        bw, below_, bh = width + 8, width + 2, length + width + 8
        Art(
            name,
            (bw / 100, bh / 100),
            pivot=(0.5, below_ / bh),
            view=[-bw / 2, -below_, bw, bh],
            desc=desc + ', pointing up at rotation 0; pivot at its hub',
        ).add(needle(length, width)).write()
    # Distance bar.
    shapes, w, h = bar_frame()
    ui_art(
        'ui/distance_bar_frame',
        w,
        h,
        shapes,
        border=[40, 22, 40, 22],
        desc='Distance bar frame (nine-sliced)',
    )
    shapes, w, h = bar_fill()
    ui_art(
        'ui/distance_bar_fill',
        w,
        h,
        shapes,
        border=[40, 22, 40, 22],
        desc='Distance bar fill; lies over the frame at the same rectangle and is cut from the left by its fill amount',
    )
    shapes, w, h = marker_car()
    ui_art(
        'ui/distance_marker_car',
        w,
        h,
        shapes,
        pivot=(0.5, 0.0),
        desc='The car on the distance bar; pivot at its wheels',
    )
    for kind in ('start', 'section', 'finish'):
        shapes, w, h = marker_flag(kind)
        ui_art(
            'ui/distance_marker_%s' % kind,
            w,
            h,
            shapes,
            pivot=(12 / w, 4 / h),
            desc='Distance bar %s marker (flag); pivot at the foot of its pole' % kind,
        )
    shapes, w, h = marker_pin(
        YELLOW, lambda x, y: [poly(star(x, y, 18, 8, 5), fill='#ffffff', stroke=INK, w=3)]
    )
    ui_art(
        'ui/distance_marker_best',
        w,
        h,
        shapes,
        pivot=(0.5, 4 / h),
        desc='Best distance marker (a star pin); pivot at its point',
    )
    # Driving buttons.
    face_list = [
        ('gas', ORANGE, lambda x, y: gas_pedal(x, y)),
        ('turbo', '#f0a020', lambda x, y: icon_flame(x, y - 8, 2.3, col='#fff2a0', col2='#e84a1a')),
        ('tilt_left', TEAL_L, lambda x, y: tilt_arrow(x, y, True)),
        ('tilt_right', TEAL_L, lambda x, y: tilt_arrow(x, y, False)),
    ]
    for name, face, icon in face_list:
        for pressed in (False, True):
            ui_art(
                'ui/button_%s%s' % (name, '_pressed' if pressed else ''),
                240,
                240,
                driving_button(name, face, icon, pressed),
                desc='Driving button %s%s' % (name.replace('_', ' '), ', pressed' if pressed else ''),
            )
    # Small round-cornered buttons.
    for name, face, icon in (('pause', TEAL_L, lambda x, y: icon_pause(x, y, 0.9)),):
        for pressed in (False, True):
            base, fy, fh = button_shapes(140, 140, face, radius=34, pressed=pressed, depth=10)
            ui_art(
                'ui/button_%s%s' % (name, '_pressed' if pressed else ''),
                140,
                140,
                base + icon(70, fy + fh / 2),
                desc='Pause button%s' % (', pressed' if pressed else ''),
            )
    for state, face in (('on', TEAL_L), ('off', '#6a6e76')):
        base, fy, fh = button_shapes(140, 140, face, radius=34, depth=10)
        ui_art(
            'ui/button_round_%s' % state,
            140,
            140,
            base,
            desc='Background of the music and sound buttons when the setting is %s' % state,
        )
    # Generic buttons (nine-sliced).
    for name, face in (('wide', ORANGE), ('wide_teal', TEAL_L), ('wide_green', GREEN)):
        for pressed in (False, True):
            base, fy, fh = button_shapes(360, 130, face, radius=36, pressed=pressed, depth=14)
            ui_art(
                'ui/button_%s%s' % (name, '_pressed' if pressed else ''),
                360,
                130,
                base,
                border=[50, 40, 50, 44],
                desc='Generic wide button (%s)%s; nine-sliced'
                % (name.replace('_', ' '), ', pressed' if pressed else ''),
            )
    for pressed in (False, True):
        base, fy, fh = button_shapes(130, 130, ORANGE, radius=34, pressed=pressed, depth=12)
        ui_art(
            'ui/button_square%s' % ('_pressed' if pressed else ''),
            130,
            130,
            base,
            border=[46, 40, 46, 44],
            desc='Generic square button%s; nine-sliced' % (', pressed' if pressed else ''),
        )
    # Icons (100 × 100, cream on transparent).
    icons = {
        'music': icon_music,
        'sound': icon_sound,
        'pause': icon_pause,
        'play': icon_play,
        'restart': icon_restart,
        'garage': icon_garage,
        'close': icon_close,
        'next': icon_next,
        'ad': icon_ad,
        'distance': icon_flag,
        'speed': icon_speed,
        'fuel': icon_fuel,
        'turbo': lambda x, y: icon_flame(x, y, 1.2),
    }
    for name, fn in icons.items():
        ui_art('ui/icon_%s' % name, 100, 100, fn(50, 50), desc='Icon: %s' % name)
    ui_art(
        'ui/icon_off',
        100,
        100,
        icon_off(100, 100),
        desc='Red slash over the music or sound icon when it is off',
    )
    ui_art('ui/icon_zombie', 100, 100, icon_zombie(50, 48), desc='Icon: zombies hit')
    ui_art('ui/icon_bullet', 100, 100, icon_bullet(50, 50), desc='Icon: bullets of the roof gun')
    ui_art('ui/icon_warning', 100, 100, icon_warning(50, 46), desc='Icon: warning triangle')
    # Panels and windows (nine-sliced).
    ui_art(
        'ui/panel',
        240,
        240,
        panel_shapes(240, 240, 34),
        border=[70, 70, 70, 70],
        desc='Generic teal panel; nine-sliced',
    )
    ui_art(
        'ui/panel_dark',
        240,
        240,
        panel_shapes(240, 240, 30, body='#102e34', bolts=False),
        border=[64, 64, 64, 64],
        desc='Dark inset panel for rows and boxes inside windows; nine-sliced',
    )
    ui_art(
        'ui/window_result',
        600,
        500,
        panel_shapes(600, 500, 44, header=ORANGE, header_h=110, stripe=True),
        border=[90, 90, 90, 160],
        desc='Result window: teal body, orange header, hazard stripe at the foot; nine-sliced',
    )
    ui_art(
        'ui/window_pause',
        600,
        500,
        panel_shapes(600, 500, 44, header=TEAL_L, header_h=100),
        border=[90, 80, 90, 150],
        desc='Pause window: teal with a lighter header; nine-sliced',
    )
    ui_art(
        'ui/window_turbo_tutorial',
        600,
        500,
        panel_shapes(600, 500, 44, body='#3a2a22', header='#f0a020', header_h=100, stripe=True),
        border=[90, 90, 90, 150],
        desc='Turbo tutorial window: dark rust body, turbo-yellow header; nine-sliced',
    )
    ui_art(
        'ui/intro_panel',
        600,
        400,
        panel_shapes(600, 400, 40, body='#17262a', header=RUST, header_h=70),
        border=[84, 80, 84, 120],
        desc='Intro story panel: dark screen with a rust header; nine-sliced',
    )
    shapes = panel_shapes(400, 120, 40, body='#b8321f', bolts=False, stripe=False, inset=True)
    ui_art(
        'ui/warning_panel',
        400,
        120,
        shapes,
        border=[60, 40, 60, 40],
        desc='Warning text panel (red); nine-sliced',
    )
    ui_art(
        'ui/bullet_panel',
        260,
        110,
        panel_shapes(260, 110, 36, body=TEAL_D, bolts=False),
        border=[56, 40, 56, 40],
        desc='Bullet counter panel; nine-sliced; the bullet icon sits on its left',
    )
    # Window emblems for the headers.
    ui_art(
        'ui/emblem_result',
        160,
        160,
        [circle((80, 80), 70, fill=vbands(10, 150, [(ORANGE_D, 0.5), (ORANGE, 0.5)]), stroke=INK, w=O)]
        + icon_flag(84, 80, 1.4),
        desc='Emblem for the result window header',
    )
    ui_art(
        'ui/emblem_pause',
        160,
        160,
        [circle((80, 80), 70, fill=vbands(10, 150, [(TEAL_D, 0.5), (TEAL_L, 0.5)]), stroke=INK, w=O)]
        + icon_pause(80, 80, 1.3),
        desc='Emblem for the pause window header',
    )
    ui_art(
        'ui/emblem_turbo',
        160,
        160,
        [circle((80, 80), 70, fill=vbands(10, 150, [(RUST, 0.5), ('#f0a020', 0.5)]), stroke=INK, w=O)]
        + icon_flame(80, 78, 1.5, col='#fff2a0', col2='#e84a1a'),
        desc='Emblem for the turbo tutorial window header',
    )
    # Glare and tutorial arrow.
    ui_art(
        'ui/glare_stripe',
        160,
        400,
        [
            poly(
                [(40, 0), (100, 0), (120, 400), (60, 400)],
                fill=lin(
                    (40, 0),
                    (120, 0),
                    [(0, alpha('#ffffff', 0)), (0.5, alpha('#ffffff', 0.8)), (1, alpha('#ffffff', 0))],
                ),
                stroke=None,
                name='glare',
            )
        ],
        desc='Glare stripe that sweeps over a button (draw it masked by the button, additive or normal)',
    )
    arrow = fillet(
        [(60, 6, 6), (112, 62, 6), (80, 62, 2), (80, 150, 10), (40, 150, 10), (40, 62, 2), (8, 62, 6)], step=8
    )
    ui_art(
        'ui/tutorial_arrow',
        120,
        160,
        [
            poly(move(arrow, 5, -5), fill=alpha('#000000', 0.35), stroke=None),
            poly(arrow, fill=vbands(6, 150, [(ORANGE_D, 0.3), (YELLOW, 0.7)]), stroke=INK, w=O, name='arrow'),
        ],
        pivot=(0.5, 6 / 160),
        desc='Tutorial arrow pointing down; pivot at its tip; turn it to point elsewhere',
    )
    # Splash, logo, loading screen.
    shapes, w, h = splash()
    ui_art(
        'ui/splash',
        w,
        h,
        shapes,
        desc='Splash picture: dusk road, a car leaping, the dead on the hills, and the logo',
    )
    ui_art(
        'ui/logo',
        1400,
        560,
        logo(700, 300, 1.0),
        desc='The game\'s logo lettering "Dustfang Rally", drawn as shapes',
    )
    shapes, w, h = loading_background()
    ui_art('ui/loading_background', w, h, shapes, desc='Loading screen backdrop with the logo')
    shapes, w, h = progress_frame()
    ui_art(
        'ui/progress_frame',
        w,
        h,
        shapes,
        border=[44, 24, 44, 24],
        desc='Loading progress bar frame; nine-sliced',
    )
    shapes, w, h = progress_fill()
    ui_art(
        'ui/progress_fill',
        w,
        h,
        shapes,
        border=[44, 24, 44, 24],
        desc='Loading progress bar fill over the frame\'s rectangle; cut from the left by the progress',
    )
    shapes, w, h = loading_icon()
    ui_art(
        'ui/loading_icon', w, h, shapes, desc='Spinning tyre for the loading screen; turns about its centre'
    )
