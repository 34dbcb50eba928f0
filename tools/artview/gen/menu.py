"""Menu scene art (content/art/menu/, listed in its README.md): the garage backdrop and the tutorial
picture (full-screen, as 2 × 2 tiles), the top bar and its plates, the big Play and Map buttons, the coin
offer and its glare, the showcase platform, the lamp string's bulbs, the upgrade items, segments and
window, the small windows with their emblems and buttons, the nine language flags, and the desktop icon
source app_icon. Art units are pixels of the 1920 × 1080 reference canvas, y up."""
import math

import artlib
from artlib import (
    INK,
    catmull as catmull_,
    alpha,
    arc,
    circle,
    clip_convex,
    ellipse,
    fillet,
    glow,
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
)
from ui import (
    CREAM,
    GREEN,
    O,
    D,
    ORANGE,
    ORANGE_D,
    ORANGE_L,
    RED,
    RUST,
    TEAL,
    TEAL_D,
    TEAL_L,
    YELLOW,
    bolt,
    button_shapes,
    coin,
    icon_ad,
    icon_close,
    icon_flag,
    icon_garage,
    icon_play,
    icon_restart,
    panel_shapes,
    rr,
    scale_shape,
    ui_art,
)

GOLD = '#f2b72a'
GREY = '#7a7e88'
STEEL = '#8f9aa6'
NIGHT = '#081418'

# ---------------------------------------------------------------------------------------------- icons


def icon_gear(cx, cy, r, col=CREAM, hole=TEAL_D):
    teeth = []
    n = 8
    for i in range(n):
        a0 = 360.0 * i / n
        for a, rad in ((a0 - 13, r), (a0 - 9, r * 1.28), (a0 + 9, r * 1.28), (a0 + 13, r)):
            teeth.append((cx + rad * math.cos(math.radians(a)), cy + rad * math.sin(math.radians(a))))
        for a in (a0 + 18, a0 + 27, a0 + 32):
            teeth.append((cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))))
    return [
        poly(teeth, fill=col, stroke=INK, w=D, name='gear'),
        circle((cx, cy), r * 0.42, fill=hole, stroke=INK, w=D),
    ]


def icon_map(cx, cy, k=1.0, col=CREAM):
    """A folded paper map with a red pin."""
    w, h = 64 * k, 52 * k
    x0, y0 = cx - w / 2, cy - h / 2
    panels = []
    for i in range(3):
        xa, xb = x0 + w * i / 3, x0 + w * (i + 1) / 3
        dy = 5 * k if i % 2 else 0
        panels.append([(xa, y0 + dy), (xb, y0 + (5 * k - dy)), (xb, y0 + h + (5 * k - dy)), (xa, y0 + h + dy)])
    s = []
    for i, p in enumerate(panels):
        s.append(poly(p, fill=col if i % 2 == 0 else shade(col, 0.22), stroke=INK, w=D, join='round', name='map'))
    s.append(
        line(
            [(x0 + 6 * k, y0 + 14 * k), (x0 + 24 * k, y0 + 30 * k), (x0 + 40 * k, y0 + 18 * k), (x0 + 56 * k, y0 + 36 * k)],
            color=ORANGE_D,
            w=3.5 * k,
            cap='round',
            join='round',
        )
    )
    px, py = x0 + 52 * k, y0 + 38 * k
    pin = fillet([(px, py - 4 * k, 0), (px + 11 * k, py + 12 * k, 9 * k), (px - 11 * k, py + 12 * k, 9 * k)], step=10)
    s.append(poly(pin, fill=RED, stroke=INK, w=D, name='pin'))
    s.append(circle((px, py + 13 * k), 4 * k, fill=CREAM, stroke=None))
    return s


def icon_exit(cx, cy, k=1.0, col=CREAM):
    """An open door with an arrow leaving it."""
    s = [rect(cx - 30 * k, cy - 34 * k, 40 * k, 68 * k, 4 * k, fill=shade(TEAL_D, 0.3), stroke=INK, w=D, name='door frame')]
    leaf = [(cx - 30 * k, cy - 34 * k), (cx - 8 * k, cy - 42 * k), (cx - 8 * k, cy + 26 * k), (cx - 30 * k, cy + 34 * k)]
    s.append(poly(leaf, fill=col, stroke=INK, w=D, join='round', name='door'))
    s.append(circle((cx - 13 * k, cy - 4 * k), 3 * k, fill=INK, stroke=None))
    arrow = [
        (cx - 2 * k, cy - 7 * k),
        (cx + 16 * k, cy - 7 * k),
        (cx + 16 * k, cy - 19 * k),
        (cx + 36 * k, cy),
        (cx + 16 * k, cy + 19 * k),
        (cx + 16 * k, cy + 7 * k),
        (cx - 2 * k, cy + 7 * k),
    ]
    s.append(poly(fillet([(x, y, 2.5 * k) for x, y in arrow]), fill=ORANGE_L, stroke=INK, w=D, name='arrow'))
    return s


def icon_trophy(cx, cy, k=1.0):
    cup = fillet(
        [
            (cx - 32 * k, cy + 34 * k, 2 * k),
            (cx + 32 * k, cy + 34 * k, 2 * k),
            (cx + 28 * k, cy + 2 * k, 18 * k),
            (cx + 6 * k, cy - 14 * k, 6 * k),
            (cx - 6 * k, cy - 14 * k, 6 * k),
            (cx - 28 * k, cy + 2 * k, 18 * k),
        ],
        step=8,
    )
    gold = vbands(cy - 14 * k, cy + 34 * k, [('#c98500', 0.35), (GOLD, 0.5), ('#ffe27a', 0.15)])
    s = []
    for sx in (-1, 1):
        handle = arc(cx + sx * 30 * k, cy + 16 * k, 14 * k, 90 - sx * 90 - sx * 70, 90 - sx * 90 + sx * 90, 10)
        s.append(line(handle, color=INK, w=12 * k, cap='round'))
        s.append(line(handle, color=GOLD, w=5 * k, cap='round'))
    s.append(rect(cx - 6 * k, cy - 30 * k, 12 * k, 18 * k, 0, fill='#c98500', stroke=INK, w=D))
    s.append(rect(cx - 22 * k, cy - 40 * k, 44 * k, 12 * k, 4 * k, fill=vbands(cy - 40 * k, cy - 28 * k, [('#6a4a2a', 0.5), ('#8a6238', 0.5)]), stroke=INK, w=D, name='base'))
    s.append(poly(cup, fill=gold, stroke=INK, w=O * k, name='cup'))
    # The game's fang on the cup.
    f = fillet([(cx - 9 * k, cy + 26 * k, 2), (cx + 9 * k, cy + 26 * k, 2), (cx + 1.5 * k, cy + 2 * k, 3 * k)], step=10)
    s.append(poly(f, fill='#fff4c0', stroke='#8a5a00', w=2.5, name='fang'))
    s.append(ellipse((cx - 16 * k, cy + 24 * k), 5 * k, 9 * k, -20, fill='#ffffff', stroke=None, opacity=0.5))
    return s


def star_shape(cx, cy, r, fill=GOLD, w=O):
    pts_ = fillet([(x, y, r * 0.08) for x, y in star(cx, cy, r, r * 0.46, 5)], step=10)
    return [
        poly(pts_, fill=vbands(cy - r, cy + r, [('#d08a00', 0.45), (fill, 0.4), ('#ffe88a', 0.15)]), stroke=INK, w=w, name='star'),
        poly(star(cx - r * 0.05, cy + r * 0.12, r * 0.42, r * 0.2, 5), fill='#fff6c8', stroke=None, opacity=0.45),
    ]


def padlock(cx, cy, k=1.0, body='#c9a040', shackle=STEEL):
    s = []
    sh = arc(cx, cy + 14 * k, 22 * k, 0, 180, 8)
    sh = [(cx + 22 * k, cy + 2 * k)] + sh + [(cx - 22 * k, cy + 2 * k)]
    s.append(line(sh, color=INK, w=17 * k, cap='butt', join='round'))
    s.append(line(sh, color=shackle, w=9 * k, cap='butt', join='round', name='shackle'))
    s.append(
        rect(
            cx - 34 * k,
            cy - 36 * k,
            68 * k,
            52 * k,
            10 * k,
            fill=vbands(cy - 36 * k, cy + 16 * k, [(shade(body, 0.35), 0.4), (body, 0.45), (light(body, 0.4), 0.15)]),
            stroke=INK,
            w=O * min(1.0, k),
            name='lock body',
        )
    )
    s.append(circle((cx, cy - 6 * k), 7 * k, fill=INK, stroke=None, name='keyhole'))
    s.append(poly([(cx - 4 * k, cy - 8 * k), (cx + 4 * k, cy - 8 * k), (cx + 3 * k, cy - 24 * k), (cx - 3 * k, cy - 24 * k)], fill=INK, stroke=None))
    return s


def video_badge(cx, cy, w=100, h=64):
    """The video offer's badge: a red camera plate with a white play mark."""
    x0, y0 = cx - w / 2, cy - h / 2
    s = [rect(x0 + 3, y0 - 3, w - 4, h - 4, 16, fill=alpha('#000000', 0.3), stroke=None, name='shadow')]
    s.append(rect(x0 + 2, y0 + 2, w - 4, h - 4, 16, fill=vbands(y0, y0 + h, [(shade(RED, 0.3), 0.45), (RED, 0.4), (light(RED, 0.35), 0.15)]), stroke=INK, w=O, name='video badge'))
    s.append(poly(fillet([(cx - 11, cy - 15, 3), (cx + 17, cy, 3), (cx - 11, cy + 15, 3)]), fill=CREAM, stroke=INK, w=D, name='play'))
    for sx in (-1, 1):
        for k in range(3):
            y = cy - 16 + k * 16
            s.append(rect(cx + sx * (w / 2 - 14) - 4, y - 4, 8, 8, 2, fill=shade(RED, 0.5), stroke=None, name='film hole'))
    return s


# ---------------------------------------------------------------------------------------------- buttons


def pair(name, w, h, face, extra=None, radius=36, depth=14, border=None, desc=''):
    """A button and its pressed look; `extra(fy, fh)` draws what sits on the face."""
    for pressed in (False, True):
        base, fy, fh = button_shapes(w, h, face, radius=radius, pressed=pressed, depth=depth)
        shapes = base + (extra(fy, fh) if extra else [])
        ui_art(name + ('_pressed' if pressed else ''), w, h, shapes, border=border, desc=desc + (', pressed' if pressed else ''))


def socket(cx, cy, r, face):
    """The dark round socket an icon sits in on a big button."""
    return [
        circle((cx, cy), r, fill=vbands(cy - r, cy + r, [(shade(face, 0.55), 0.5), (shade(face, 0.4), 0.5)]), stroke=INK, w=D, name='socket'),
        line(arc(cx, cy, r - 6, 200, 340, 10), color='#ffffff', w=3, opacity=0.25),
    ]


def big_button(name, face, icon, desc):
    w, h = 440, 150

    def extra(fy, fh):
        cy = fy + fh / 2
        return socket(76, cy, 46, face) + icon(76, cy)

    pair(name, w, h, face, extra, radius=44, depth=16, border=[150, 50, 60, 56], desc=desc)


def round_button(name, face, icon, desc, size=110):
    def extra(fy, fh):
        return icon(size / 2, fy + fh / 2)

    pair(name, size, size, face, extra, radius=size * 0.42, depth=10, desc=desc)


def arrow_icon(left):
    def draw(cx, cy):
        sg = -1 if left else 1
        p = [(cx - sg * 14, cy - 24), (cx + sg * 18, cy), (cx - sg * 14, cy + 24)]
        return [
            line(p, color=INK, w=22, cap='round', join='round'),
            line(p, color=CREAM, w=11, cap='round', join='round', name='arrow'),
        ]

    return draw


# ---------------------------------------------------------------------------------------------- garage


def corrugated(x0, y0, x1, y1, base, pitch=36):
    """A wall of corrugated steel: vertical ribs as hard bands."""
    s = [rect(x0, y0, x1 - x0, y1 - y0, 0, fill=base, stroke=None, name='corrugated wall')]
    x = x0
    while x < x1:
        s.append(rect(x, y0, pitch * 0.38, y1 - y0, 0, fill=shade(base, 0.22), stroke=None))
        s.append(rect(x + pitch * 0.38, y0, 4, y1 - y0, 0, fill=light(base, 0.18), stroke=None))
        x += pitch
    return s


def tyre_side(cx, cy, r, tread=True):
    s = [circle((cx, cy), r, fill=vbands(cy - r, cy + r, [('#1e1c23', 0.5), ('#35323c', 0.5)]), stroke=INK, w=O, name='tyre')]
    if tread:
        for i in range(16):
            a = math.radians(i * 22.5)
            s.append(line([(cx + math.cos(a) * (r - 12), cy + math.sin(a) * (r - 12)), (cx + math.cos(a) * (r - 2), cy + math.sin(a) * (r - 2))], color='#4a4752', w=5))
    s.append(circle((cx, cy), r * 0.55, fill=vbands(cy - r, cy + r, [('#7d8794', 0.5), ('#aab4bf', 0.5)]), stroke=INK, w=D, name='rim'))
    s.append(circle((cx, cy), r * 0.2, fill='#4a4c58', stroke=INK, w=D))
    return s


def tyre_front(cx, y, w, h):
    """A tyre lying flat in a stack, seen from the side of the stack."""
    return [
        rect(cx - w / 2, y, w, h, h * 0.45, fill=vbands(y, y + h, [('#1e1c23', 0.4), ('#34313b', 0.45), ('#4a4752', 0.15)]), stroke=INK, w=O, name='stacked tyre'),
        line([(cx - w / 2 + 30, y + h / 2), (cx + w / 2 - 30, y + h / 2)], color='#47444f', w=4),
    ]


def drum(cx, y, w, h, col):
    s = [rect(cx - w / 2, y, w, h, 8, fill=artlib.bands((cx - w / 2, 0), (cx + w / 2, 0), [(shade(col, 0.4), 0.22), (col, 0.4), (light(col, 0.35), 0.12), (col, 0.14), (shade(col, 0.4), 0.12)]), stroke=INK, w=O, name='oil drum')]
    for yy in (y + h * 0.3, y + h * 0.68):
        s.append(line([(cx - w / 2 + 3, yy), (cx + w / 2 - 3, yy)], color=INK, w=D))
    return s


def tool_wall(x0, y0, w, h):
    s = [rect(x0, y0, w, h, 10, fill=vbands(y0, y0 + h, [('#5a4634', 0.5), ('#6e5640', 0.5)]), stroke=INK, w=O, name='pegboard')]
    for i in range(1, int(w / 30)):
        for j in range(1, int(h / 30)):
            s.append(circle((x0 + i * 30, y0 + j * 30), 2.6, fill='#3a2c22', stroke=None))
    # Hanging tools: spanners, a hammer and a saw, as flat shapes with the ink outline.
    for i, (tx, ln) in enumerate(((x0 + 50, 120), (x0 + 90, 100), (x0 + 130, 84))):
        ty = y0 + h - 40
        s.append(line([(tx, ty), (tx, ty - ln)], color=INK, w=18, cap='round'))
        s.append(line([(tx, ty), (tx, ty - ln)], color='#aab4bf', w=9, cap='round', name='spanner'))
        s.append(circle((tx, ty), 13, fill='#aab4bf', stroke=INK, w=D))
        s.append(circle((tx, ty + 4), 6, fill='#5a4634', stroke=None))
    hx, hy = x0 + 200, y0 + h - 40
    s.append(line([(hx, hy), (hx, hy - 130)], color=INK, w=18, cap='round'))
    s.append(line([(hx, hy), (hx, hy - 130)], color='#c8914e', w=10, cap='round', name='hammer'))
    s.append(rect(hx - 30, hy - 10, 60, 26, 5, fill='#6a707a', stroke=INK, w=D))
    sx, sy = x0 + 260, y0 + h - 50
    saw = [(sx, sy), (sx + 80, sy - 20), (sx + 84, sy - 150), (sx + 40, sy - 160)]
    s.append(poly(saw, fill='#c9d1d8', stroke=INK, w=D, name='saw'))
    s.append(rect(sx - 16, sy - 10, 36, 40, 10, fill=RED, stroke=INK, w=D))
    return s


def shelf(x0, y, w):
    s = [rect(x0, y, w, 16, 3, fill=vbands(y, y + 16, [('#4a3424', 0.5), ('#6a4a32', 0.5)]), stroke=INK, w=D, name='shelf')]
    for bx in (x0 + 20, x0 + w - 30):
        s.append(poly([(bx, y), (bx + 10, y), (bx + 10, y - 40), (bx, y - 30)], fill='#3a2c22', stroke=INK, w=2))
    return s


def paint_can(cx, y, col, h=54, w=44):
    return [
        rect(cx - w / 2, y, w, h, 4, fill=artlib.bands((cx - w / 2, 0), (cx + w / 2, 0), [(shade(col, 0.35), 0.3), (col, 0.45), (light(col, 0.35), 0.1), (col, 0.15)]), stroke=INK, w=D, name='can'),
        rect(cx - w / 2 + 4, y + h * 0.35, w - 8, h * 0.3, 0, fill=CREAM, stroke=None, opacity=0.8),
    ]


def lamp_wire(x0, x1, y, sag):
    """The lamp string's wire between two hooks: y(x) = y − sag × sin(π × t)."""
    return [(x, y - sag * math.sin(math.pi * (x - x0) / (x1 - x0))) for x in range(int(x0), int(x1) + 1, 12)]


# The lamp string: hooks at these x, this high (pixels from the bottom of the whole 1440 picture). The
# scene hangs the bulbs on it, ten to a span (content/art/menu/README.md lists where).
WIRE_HOOKS = (120, 960, 1800)
WIRE_Y = 1440 - 180 - 140  # 140 below the top of the 1080 view
WIRE_SAG = 40
BULB_COLOURS = ('red', 'yellow', 'green', 'blue')
BULB_GLASS = {'red': '#e8483a', 'yellow': '#f6c83a', 'green': '#5cc45a', 'blue': '#4a90e0'}


def outside_dusk(x0, y0, x1, y1):
    """What the half-open roll-up door shows: a dusk sky, hills and a few of the dead."""
    s = [rect(x0, y0, x1 - x0, y1 - y0, 0, fill=lin((0, y1), (0, y0), [(0, '#5a2e4a'), (0.55, '#d8703a'), (1, '#ffc070')]), stroke=None, name='dusk outside')]
    hill = [(x, y0 + 70 + 26 * math.sin((x - x0) / 90.0) + 12 * math.sin((x - x0) / 37.0)) for x in range(int(x0), int(x1) + 1, 20)]
    s.append(poly(hill + [(x1, y0), (x0, y0)], fill='#6a2e3e', stroke=None))
    s.append(poly([(x0, y0), (x1, y0), (x1, y0 + 40), (x0, y0 + 46)], fill='#3a1a28', stroke=None))
    import ui as ui_

    for x, h in ((x0 + 140, 70), (x0 + 520, 60), (x0 + 660, 76)):
        s += ui_.zombie_silhouette(x, y0 + 40, h, '#3a1a28', 1 if x < (x0 + x1) / 2 else -1)
    return s


def garage_backdrop():
    w, h = 1920, 1440
    floor = 600  # the floor line: the showcase car's tyres stand here
    s = [rect(0, 0, w, h, 0, fill='#2a2624', stroke=None, name='backdrop')]
    # Back wall: corrugated steel above a brick wainscot.
    s += corrugated(0, floor + 150, w, h, '#4c4642', 40)
    s.append(rect(0, floor, w, 150, 0, fill=vbands(floor, floor + 150, [('#4e3428', 0.5), ('#5e4030', 0.5)]), stroke=None, name='brick wainscot'))
    for row in range(5):
        y = floor + row * 30
        s.append(line([(0, y), (w, y)], color='#3a2820', w=3, cap='butt'))
        off = 0 if row % 2 else 40
        for x in range(off, w + 80, 80):
            s.append(line([(x, y), (x, y + 30)], color='#3a2820', w=3, cap='butt'))
    s.append(rect(0, floor + 146, w, 12, 0, fill='#6a5a4e', stroke=INK, w=D, name='ledge'))
    # Ceiling: a steel truss in shadow.
    top = h - 60
    s.append(rect(0, top - 120, w, 180, 0, fill=vbands(top - 120, h, [('#1e1c22', 0.6), ('#2a2830', 0.4)]), stroke=None, name='ceiling'))
    s.append(rect(-10, top - 140, w + 20, 30, 0, fill=vbands(top - 140, top - 110, [('#3a3c46', 0.5), ('#5a5e6a', 0.5)]), stroke=INK, w=D, name='beam'))
    for x in range(0, w + 1, 160):
        s.append(line([(x, top - 110), (x + 80, top + 60)], color='#3a3c46', w=12, cap='butt'))
        s.append(line([(x + 160, top - 110), (x + 80, top + 60)], color='#3a3c46', w=12, cap='butt'))
    # Roll-up door in the middle, half open on a dusk outside.
    dx0, dx1, dtop, dopen = 560, 1360, 1130, 840
    s.append(rect(dx0 - 40, floor, dx1 - dx0 + 80, dtop - floor + 40, 0, fill='#2e2a2c', stroke=INK, w=O, name='door frame'))
    s += outside_dusk(dx0, floor, dx1, dopen)
    slat_h = 34
    y = dopen
    k = 0
    while y < dtop:
        s.append(rect(dx0, y, dx1 - dx0, slat_h, 0, fill=vbands(y, y + slat_h, [('#5a6a70', 0.3), ('#6e8088', 0.55), ('#8a9ca2', 0.15)]), stroke=None, name='door slat'))
        s.append(line([(dx0, y), (dx1, y)], color='#34403e', w=3, cap='butt'))
        y += slat_h
        k += 1
    s.append(rect(dx0, dopen - 10, dx1 - dx0, 20, 3, fill='#3a4448', stroke=INK, w=D, name='door edge'))
    s.append(rect(940, dopen - 26, 40, 18, 4, fill='#2a2a30', stroke=INK, w=2, name='handle'))
    # Hazard posts either side of the door.
    for px in (dx0 - 40, dx1):
        post = rect_pts(px, floor, 40, dtop - floor)
        s.append(rect(px, floor, 40, dtop - floor, 0, fill=YELLOW, stroke=None, name='hazard post'))
        for yy in range(floor - 40, dtop, 56):
            cut = clip_convex([(px, yy), (px + 40, yy + 28), (px + 40, yy + 56), (px, yy + 28)], post)
            if len(cut) >= 3:
                s.append(poly(cut, fill='#1f1d24', stroke=None))
        s.append(rect(px, floor, 40, dtop - floor, 0, fill=None, stroke=INK, w=D))
    s.append(rect(dx0 - 60, dtop, dx1 - dx0 + 120, 46, 6, fill=vbands(dtop, dtop + 46, [('#3a2a22', 0.5), (RUST, 0.5)]), stroke=INK, w=O, name='door lintel'))
    for bx in (dx0 - 36, dx1 + 36):
        s += bolt(bx, dtop + 23, 8)
    # Left: the tool wall, a shelf of cans, an oil drum and a jack.
    s += tool_wall(70, floor + 260, 360, 300)
    s += shelf(60, floor + 190, 400)
    for i, c in enumerate(('#d8342c', '#2f7682', '#f0a020', '#57b04a')):
        s += paint_can(110 + i * 80, floor + 206, c)
    s += drum(200, floor - 20, 110, 160, '#b8342a')
    s += drum(330, floor - 26, 110, 150, '#2f6a7a')
    # Right: the tyre stack, a tyre on the wall and the workbench.
    for i in range(4):
        s += tyre_front(1680, floor - 30 + i * 62, 230, 64)
    s += tyre_side(1500, floor + 360, 90)
    s.append(line([(1500, floor + 450), (1500, floor + 520)], color=INK, w=5))
    bench_y = floor + 70
    s.append(rect(1400, bench_y, 380, 34, 6, fill=vbands(bench_y, bench_y + 34, [('#5a3e2a', 0.5), ('#7a5638', 0.5)]), stroke=INK, w=O, name='workbench'))
    for lx in (1420, 1740):
        s.append(rect(lx, floor - 40, 22, bench_y - floor + 40, 0, fill='#3a2c22', stroke=INK, w=D))
    s.append(rect(1440, bench_y + 34, 90, 40, 6, fill='#4a6a8a', stroke=INK, w=D, name='vice'))
    s.append(rect(1560, bench_y + 34, 70, 70, 8, fill='#c9352c', stroke=INK, w=D, name='toolbox'))
    # A poster of the game's fang on the wall left of the door.
    px, py = 470, floor + 420
    s.append(rect(px - 56, py - 80, 112, 150, 6, fill='#d8c8a4', stroke=INK, w=D, name='poster'))
    s += [scale_shape(q, 0.9, px, py - 4) for q in coin(0, 0, 44)]
    # Floor: concrete with oil stains and the bay's painted lines.
    s.append(rect(0, 0, w, floor, 0, fill=vbands(0, floor, [('#3a3634', 0.35), ('#4c4844', 0.4), ('#5c5752', 0.25)]), stroke=None, name='floor'))
    s.append(line([(0, floor), (w, floor)], color=INK, w=O, cap='butt'))
    s.append(rect(0, floor - 26, w, 26, 0, fill='#2e2a28', stroke=None, opacity=0.6, name='skirting shadow'))
    for x0, x1 in ((360, 420), (1500, 1560)):
        s.append(poly([(x0, floor - 40), (x0 + 60, floor - 40), (x1 - 230, 0), (x0 - 250, 0)], fill=YELLOW, stroke=None, opacity=0.55, name='bay line'))
    for cx, cy, rx, ry in ((760, 230, 110, 18), (1240, 340, 70, 12), (420, 120, 90, 14), (1620, 180, 120, 16)):
        s.append(ellipse((cx, cy), rx, ry, 0, fill='#1e1c1e', stroke=None, opacity=0.35, name='oil stain'))
    # The lamp over the car and its cone of light.
    s.append(line([(960, top - 110), (960, 1060)], color=INK, w=5))
    shade_pts = [(900, 1000), (1020, 1000), (1060, 950), (860, 950)]
    s.append(poly(fillet([(x, y, 6) for x, y in shade_pts]), fill=vbands(950, 1000, [('#2f6a6a', 0.5), ('#3f8a86', 0.5)]), stroke=INK, w=O, name='lamp shade'))
    s.append(ellipse((960, 950), 60, 10, 0, fill='#fff6cc', stroke=INK, w=D))
    s.append(poly([(880, 950), (1040, 950), (1560, floor - 60), (360, floor - 60)], fill=lin((0, 950), (0, floor - 60), [(0, alpha('#fff2c8', 0.22)), (1, alpha('#fff2c8', 0.06))]), stroke=None, name='light cone'))
    s.append(ellipse((960, floor - 80), 640, 90, 0, fill='#fff2c8', stroke=None, opacity=0.1, name='pool of light'))
    s.append(ellipse((960, floor - 80), 460, 60, 0, fill='#fff2c8', stroke=None, opacity=0.08))
    # The lamp string (the bulbs are their own sprites, hung on it by the scene).
    for x0, x1 in zip(WIRE_HOOKS, WIRE_HOOKS[1:]):
        s.append(line(lamp_wire(x0, x1, WIRE_Y, WIRE_SAG), color=INK, w=4, name='lamp wire'))
    for x in WIRE_HOOKS:
        s.append(circle((x, WIRE_Y + 4), 7, fill='#5a5e6a', stroke=INK, w=D, name='hook'))
    # Darker sides, so the middle and the interface read first.
    for x0, x1, a0, a1 in ((0, 360, 0.45, 0.0), (w - 360, w, 0.0, 0.45)):
        s.append(rect(x0, 0, x1 - x0, h, 0, fill=lin((x0, 0), (x1, 0), [(0, alpha('#000000', a0)), (1, alpha('#000000', a1))]), stroke=None, name='vignette'))
    return artlib.merge_flat(s), w, h


def tutorial_picture():
    """After the tutorial level: the rusty pickup rolls up to the garage at dusk, its door open and lit."""
    w, h = 1920, 1440
    ground = 520
    s = [rect(0, 0, w, h, 0, fill=lin((0, h), (0, ground), [(0, '#24163a'), (0.5, '#7a3450'), (0.85, '#e0743a'), (1, '#ffc070')]), stroke=None, name='dusk sky')]
    for r, a in ((360, 0.08), (260, 0.12), (180, 0.18)):
        s.append(circle((560, 700), r, fill='#ffb060', stroke=None, opacity=a))
    s.append(circle((560, 700), 120, fill='#ffd890', stroke=None, name='sun'))
    far = [(x, ground + 190 + 40 * math.sin(x / 300.0 + 1.0) + 16 * math.sin(x / 97.0)) for x in range(-20, w + 40, 20)]
    s.append(poly(far + [(w + 20, 0), (-20, 0)], fill='#8a3a4a', stroke=None, name='far hills'))
    mid = [(x, ground + 90 + 30 * math.sin(x / 210.0 + 2.0) + 10 * math.sin(x / 61.0)) for x in range(-20, w + 40, 20)]
    s.append(poly(mid + [(w + 20, 0), (-20, 0)], fill='#5a2438', stroke=None, name='mid hills'))
    import ui as ui_

    for x, hh in ((180, 90), (300, 80), (420, 96)):
        yy = ground + 90 + 30 * math.sin(x / 210.0 + 2.0) + 10 * math.sin(x / 61.0)
        s += ui_.zombie_silhouette(x, yy - 8, hh, '#5a2438', 1)
    # The garage building on the right: brick front, roof, open door with warm light spilling out.
    gx0, gx1, gtop = 1060, 1860, ground + 560
    s.append(rect(gx0, ground, gx1 - gx0, gtop - ground, 0, fill=vbands(ground, gtop, [('#4a3028', 0.5), ('#5e3e30', 0.5)]), stroke=INK, w=O, name='garage'))
    for row in range(1, int((gtop - ground) / 34)):
        y = ground + row * 34
        s.append(line([(gx0 + 3, y), (gx1 - 3, y)], color='#3a241e', w=3, cap='butt'))
    roof = [(gx0 - 50, gtop - 10), (gx1 + 50, gtop - 10), (gx1 - 40, gtop + 120), (gx0 + 40, gtop + 120)]
    s.append(poly(roof, fill=vbands(gtop - 10, gtop + 120, [('#2a3a40', 0.5), (TEAL, 0.5)]), stroke=INK, w=O, name='roof'))
    for x in range(int(gx0 - 20), int(gx1 + 40), 48):
        s.append(line([(x, gtop - 4), (x + (960 - x) * 0.04, gtop + 114)], color=TEAL_D, w=4, cap='butt'))
    sign = rect(1250, gtop + 20, 420, 80, 12, fill=vbands(gtop + 20, gtop + 100, [(ORANGE_D, 0.5), (ORANGE, 0.5)]), stroke=INK, w=O, name='sign')
    s.append(sign)
    s += icon_garage(1360, gtop + 60, 0.9)
    for i in range(5):
        s.append(circle((1450 + i * 40, gtop + 60), 11, fill=['#e8483a', '#f6c83a', '#5cc45a', '#4a90e0', '#e8483a'][i], stroke=INK, w=D, name='bulb'))
        s += glow((1450 + i * 40, gtop + 60), 26, '#fff2c8', 0.5, 0.4, 4)
    ox0, ox1, otop = 1160, 1660, ground + 380
    s.append(rect(ox0, ground, ox1 - ox0, otop - ground, 0, fill=lin((0, otop), (0, ground), [(0, '#ffe4a0'), (1, '#e8a050')]), stroke=INK, w=O, name='lit doorway'))
    # Inside, against the light: the tool wall, a lamp, a tyre stack and the lift with its stripes.
    inside = '#b86a34'
    s.append(rect(ox0 + 30, ground + 160, 150, 120, 8, fill=inside, stroke=None, opacity=0.55, name='tool wall'))
    for i in range(3):
        s.append(line([(ox0 + 60 + i * 40, ground + 260), (ox0 + 60 + i * 40, ground + 190)], color=inside, w=10, cap='round', opacity=0.8))
    s.append(line([(1410, otop), (1410, otop - 70)], color=INK, w=4))
    s.append(poly([(1380, otop - 70), (1440, otop - 70), (1456, otop - 96), (1364, otop - 96)][::-1], fill=TEAL_D, stroke=INK, w=D, name='lamp'))
    s += glow((1410, otop - 100), 90, '#fff6d0', 0.5, 0.2, 6)
    for i in range(3):
        s.append(rect(1530, ground + 6 + i * 46, 100, 44, 20, fill=inside, stroke='#8a4a24', w=3, opacity=0.85, name='tyre'))
    lift = rect_pts(1250, ground + 4, 260, 16)
    s.append(poly(lift, fill=YELLOW, stroke=None, opacity=0.8, name='lift'))
    for x in range(1250, 1510, 26):
        cut = clip_convex([(x, ground + 4), (x + 12, ground + 4), (x + 24, ground + 20), (x + 12, ground + 20)], lift)
        if len(cut) >= 3:
            s.append(poly(cut, fill='#5a3a20', stroke=None, opacity=0.8))
    for y in range(otop + 10, otop + 130, 30):
        s.append(rect(ox0, y, ox1 - ox0, 30, 0, fill=vbands(y, y + 30, [('#5a6a70', 0.5), ('#7a8c92', 0.5)]), stroke=INK, w=D, name='door slat'))
    # Light spilling out of the door onto the yard.
    s.append(poly([(ox0, ground), (ox1, ground), (ox1 + 200, 300), (ox0 - 420, 300)], fill=lin((0, ground), (0, 300), [(0, alpha('#ffe0a0', 0.45)), (1, alpha('#ffe0a0', 0.0))]), stroke=None, name='spill of light'))
    # The yard and the road.
    s.append(rect(-10, -10, w + 20, ground + 10, 0, fill=vbands(0, ground, [('#2a1422', 0.35), ('#3e1e2a', 0.45), ('#5a2a32', 0.2)]), stroke=None, name='yard'))
    s.append(poly([(-10, ground), (w + 10, ground)] + [(w + 10, ground - 8), (-10, ground - 8)], fill='#1c0e18', stroke=None))
    s.append(poly([(0, 300), (1160, ground), (1660, ground), (1300, 300)], fill='#6a3a3a', stroke=None, opacity=0.5, name='drive'))
    # Tyre tracks across the yard, from behind the pickup to the door.
    for lane in (0, 1):
        for k in range(22):
            t = k / 21
            x = 40 + t * 1200
            y = 380 + lane * 36 + t * (ground - 60 - 380) + 10 * math.sin(t * 5)
            s.append(poly([(x, y), (x + 34, y + 3), (x + 40, y + 12), (x + 6, y + 9)], fill='#1c0e18', stroke=None, opacity=0.35, name='tyre track'))
    # A finish flag on a pole: the lesson is over.
    fx, fy = 850, ground - 20
    s.append(rect(fx - 6, fy, 12, 330, 4, fill='#5a4634', stroke=INK, w=D, name='flag pole'))
    fl = [(fx + 6, fy + 320), (fx + 150, fy + 306), (fx + 140, fy + 210), (fx + 6, fy + 222)]
    s.append(poly(fl, fill='#ffffff', stroke=None, name='finish flag'))
    for i in range(5):
        for j in range(3):
            if (i + j) % 2 == 0:
                c = clip_convex(rect_pts(fx + 6 + i * 29, fy + 210 + j * 37, 29, 37), fl)
                if len(c) >= 3:
                    s.append(poly(c, fill=INK, stroke=None))
    s.append(poly(fl, fill=None, stroke=INK, w=O))
    # The tutorial pickup rolling towards the door, dust behind it.
    import cars as cars_

    car = cars_.CARS[8]
    k = 1.5
    cx, cy = 110, 400
    body = cars_.body_shapes(car)
    s += [scale_shape(b, k, cx, cy) for b in body]
    for wx in car['wheels']:
        s += [scale_shape(artlib.shift_shape(q, wx, car['axle']), k, cx, cy) for q in cars_.wheel_shapes(car, 1)]
    width = max(p[0] for p in cars_.body_outline(car))
    s.append(ellipse((cx + width * k / 2, cy - 6), width * k * 0.55, 22, 0, fill=alpha('#000000', 0.45), stroke=None, name='car shadow'))
    puffs = [(cx + dx, cy + dy, r) for dx, dy, r in ((-20, 60, 60), (-110, 80, 80), (-210, 60, 70), (-300, 100, 86))]
    s.append(poly(artlib.blob(puffs), fill=lin((cx, 0), (cx - 360, 0), [(0, alpha('#d8a878', 0.6)), (1, alpha('#d8a878', 0.0))]), stroke=None, name='dust'))
    return artlib.merge_flat(s), w, h


# ---------------------------------------------------------------------------------------------- plates


def strip_bar(w, h, flip=False, body=TEAL):
    """A steel beam that runs across the screen (nine-sliced): rust edge on the side that faces the
    screen's middle."""
    s = [rect(0, 0, w, h, 0, fill=alpha('#000000', 0.3), stroke=None, name='shadow')]
    body_y0, body_y1 = (10, h) if not flip else (0, h - 10)
    s.append(rect(-8, body_y0, w + 16, body_y1 - body_y0, 0, fill=vbands(body_y0, body_y1, [(shade(body, 0.3), 0.45), (body, 0.45), (light(body, 0.3), 0.1)]), stroke=INK, w=O, name='bar'))
    ey = body_y0 + 4 if not flip else body_y1 - 16
    s.append(rect(-8, ey, w + 16, 12, 0, fill=vbands(ey, ey + 12, [(ORANGE_D, 0.5), (RUST, 0.5)]), stroke=INK, w=D, name='rust edge'))
    s.append(line([(-8, body_y1 - 8 if not flip else body_y0 + 24), (w + 8, body_y1 - 8 if not flip else body_y0 + 24)], color='#ffffff', w=3, opacity=0.25))
    for x in (30, w - 30):
        s += bolt(x, (body_y0 + body_y1) / 2 + (6 if not flip else -6), 8)
    return s


def inset_plate(w, h, flag=False):
    s = [rect(4, 0, w - 6, h - 4, 30, fill=alpha('#000000', 0.35), stroke=None, name='shadow')]
    s.append(rect(2, 6, w - 4, h - 8, 30, fill=vbands(6, h - 2, [('#0c2226', 0.5), ('#123238', 0.5)]), stroke=INK, w=O, name='plate'))
    s.append(rect(12, 14, w - 24, h - 24, 22, fill=None, stroke='#2f6a72', w=2, opacity=0.6))
    if flag:
        s += [artlib.shift_shape(q, 0, 0) for q in icon_flag(58, h / 2 + 2, 0.62)]
        s.append(line([(104, 18), (104, h - 16)], color='#2f6a72', w=3, cap='round', opacity=0.8))
    return s


# ---------------------------------------------------------------------------------------------- upgrades


def item_plate(selected):
    w, h = 200, 244
    face = ORANGE if selected else TEAL
    s = [rect(6, 0, w - 8, h - 6, 30, fill=alpha('#000000', 0.4), stroke=None, name='shadow')]
    s.append(rect(3, 5, w - 6, h - 8, 30, fill=vbands(5, h - 3, [(shade(face, 0.3), 0.45), (face, 0.45), (light(face, 0.35), 0.1)]), stroke=INK, w=O, name='item'))
    # Icon well.
    well = '#f6e2b8' if selected else '#2a6a74'
    s.append(rect(18, 98, w - 36, 128, 22, fill=vbands(98, 226, [(shade(well, 0.25), 0.5), (well, 0.5)]), stroke=INK, w=D, name='icon well'))
    s.append(ellipse((100, 112), 56, 10, 0, fill=alpha('#000000', 0.18), stroke=None))
    # Segment slot and the price strip.
    s.append(rect(10, 62, w - 20, 36, 10, fill='#0b1e22', stroke=INK, w=D, name='segment slot'))
    s.append(rect(10, 10, w - 20, 48, 14, fill=vbands(10, 58, [('#0a1a1e', 0.5), ('#10282e', 0.5)]), stroke=INK, w=D, name='price strip'))
    s.append(line([(34, h - 12), (w - 34, h - 12)], color='#ffffff', w=3, opacity=0.35, name='shine'))
    for x in (22, w - 22):
        s += bolt(x, h - 24, 6)
    return s, w, h


def segment(filled):
    w, h = 20, 28
    if filled:
        s = [rect(1.5, 1.5, w - 3, h - 3, 6, fill=vbands(1.5, h - 1.5, [(ORANGE_D, 0.35), (ORANGE, 0.4), ('#ffd08a', 0.25)]), stroke=INK, w=3, name='segment')]
        s.append(line([(7, h - 8), (w - 7, h - 8)], color='#fff6dc', w=3, cap='round', opacity=0.8))
    else:
        s = [rect(1.5, 1.5, w - 3, h - 3, 6, fill=vbands(1.5, h - 1.5, [('#1a2e34', 0.5), ('#24424a', 0.5)]), stroke=INK, w=3, name='empty segment')]
    return s, w, h


def max_plate():
    w, h = 170, 44
    return [
        rect(2, 2, w - 4, h - 4, 16, fill=vbands(2, h - 2, [('#c98500', 0.4), (GOLD, 0.45), ('#ffe27a', 0.15)]), stroke=INK, w=4, name='max plate'),
        line([(18, h - 10), (w - 18, h - 10)], color='#ffffff', w=2.5, opacity=0.5),
    ] + [poly(star(x, h / 2, 9, 4, 5), fill='#fff4c0', stroke=INK, w=2) for x in (20, w - 20)], w, h


# ---------------------------------------------------------------------------------------------- flags


FLAG_W, FLAG_H = 180, 124


def flag_art(parts):
    """A language flag in a rounded frame with a shine and the ink outline; `parts(x0, y0, w, h, clip)`
    draws the field inside (x0, y0, w, h)."""
    x0, y0, w, h = 8, 10, FLAG_W - 16, FLAG_H - 18
    clip = rr(x0, y0, w, h, 14)
    s = [rect(x0 + 4, y0 - 6, w, h, 14, fill=alpha('#000000', 0.35), stroke=None, name='shadow')]
    s += parts(x0, y0, w, h, clip)
    # Cloth shading: two soft folds.
    for fx, a in ((x0 + w * 0.3, 0.12), (x0 + w * 0.72, 0.1)):
        band_ = clip_convex(rect_pts(fx, y0, w * 0.14, h), clip)
        s.append(poly(band_, fill='#000000', stroke=None, opacity=a, name='fold'))
    top = clip_convex(rect_pts(x0, y0 + h * 0.82, w, h * 0.18), clip)
    s.append(poly(top, fill='#ffffff', stroke=None, opacity=0.16, name='shine'))
    s.append(rect(x0, y0, w, h, 14, fill=None, stroke=INK, w=O, name='frame'))
    return s


def stripes(colours, vertical=False, shares=None):
    shares = shares or [1] * len(colours)

    def draw(x0, y0, w, h, clip):
        out, at, total = [], 0.0, float(sum(shares))
        for c, sh in zip(colours, shares):
            if vertical:
                r = rect_pts(x0 + w * at / total, y0, w * sh / total + 0.5, h)
            else:
                r = rect_pts(x0, y0 + h - h * (at + sh) / total, w, h * sh / total + 0.5)
            out.append(poly(clip_convex(r, clip), fill=c, stroke=None, name='stripe'))
            at += sh
        return out

    return draw


def flag_china_s(x0, y0, w, h, clip):
    s = [poly(clip, fill='#de2910', stroke=None, name='field')]
    gold = '#ffde00'
    cx, cy = x0 + w * 0.2, y0 + h * 0.68
    s.append(poly(star(cx, cy, h * 0.17, h * 0.066, 5), fill=gold, stroke=None, name='star'))
    for dx, dy in ((0.36, 0.88), (0.43, 0.75), (0.43, 0.57), (0.36, 0.44)):
        px, py = x0 + w * dx, y0 + h * dy
        rot = math.degrees(math.atan2(cy - py, cx - px))
        s.append(poly(star(px, py, h * 0.06, h * 0.023, 5, rot=rot), fill=gold, stroke=None))
    return s


def flag_china_t(x0, y0, w, h, clip):
    """Red field with a white five-petal blossom, a red star and vein in each petal."""
    s = [poly(clip, fill='#d8242a', stroke=None, name='field')]
    cx, cy, r = x0 + w / 2, y0 + h / 2, h * 0.38
    for i in range(5):
        a = 90 + i * 72
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        pc = (cx + ca * r * 0.52, cy + sa * r * 0.52)
        s.append(ellipse(pc, r * 0.5, r * 0.27, (a + 18) % 360, fill='#ffffff', stroke=None, name='petal'))
        vein = arc(cx + ca * r * 0.2, cy + sa * r * 0.2, r * 0.4, a - 30, a + 40, 10)
        s.append(line(vein, color='#d8242a', w=2.2, cap='round'))
        sx, sy = cx + ca * r * 0.66, cy + sa * r * 0.66
        s.append(poly(star(sx, sy, r * 0.11, r * 0.045, 5, rot=a), fill='#d8242a', stroke=None))
    return s


def flag_english(x0, y0, w, h, clip):
    blue, red = '#1a3a8a', '#d8242a'
    s = [poly(clip, fill=blue, stroke=None, name='field')]
    cx, cy = x0 + w / 2, y0 + h / 2
    for a, b in (((x0, y0), (x0 + w, y0 + h)), ((x0, y0 + h), (x0 + w, y0))):
        for width, col in ((h * 0.2, '#ffffff'), (h * 0.08, red)):
            dx, dy = b[0] - a[0], b[1] - a[1]
            n = math.hypot(dx, dy)
            nx, ny = -dy / n * width / 2, dx / n * width / 2
            band_ = [(a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny), (b[0] - nx, b[1] - ny), (a[0] - nx, a[1] - ny)]
            s.append(poly(clip_convex(band_, clip), fill=col, stroke=None, name='saltire'))
    for width, col in ((h * 0.32, '#ffffff'), (h * 0.18, red)):
        s.append(poly(clip_convex(rect_pts(x0, cy - width / 2, w, width), clip), fill=col, stroke=None, name='cross'))
        s.append(poly(clip_convex(rect_pts(cx - width / 2, y0, width, h), clip), fill=col, stroke=None))
    return s


def flag_portuguese(x0, y0, w, h, clip):
    s = stripes(['#046a38', '#da291c'], vertical=True, shares=[2, 3])(x0, y0, w, h, clip)
    cx, cy, r = x0 + w * 0.4, y0 + h / 2, h * 0.27
    s.append(circle((cx, cy), r, fill=None, stroke='#ffe000', w=6, name='sphere'))
    s.append(ellipse((cx, cy), r, r * 0.35, 20, fill=None, stroke='#ffe000', w=3.5))
    s.append(ellipse((cx, cy), r, r * 0.35, -20, fill=None, stroke='#ffe000', w=3.5))
    shield = fillet([(cx - r * 0.5, cy + r * 0.55, 2), (cx + r * 0.5, cy + r * 0.55, 2), (cx + r * 0.5, cy - r * 0.2, r * 0.3), (cx, cy - r * 0.7, 2), (cx - r * 0.5, cy - r * 0.2, r * 0.3)], step=10)
    s.append(poly(shield, fill='#da291c', stroke='#ffffff', w=3, name='shield'))
    s.append(rect(cx - r * 0.22, cy - r * 0.25, r * 0.44, r * 0.6, r * 0.1, fill='#ffffff', stroke=None))
    return s


FLAGS = [
    ('chinese_s', flag_china_s, 'Simplified Chinese'),
    ('chinese_t', flag_china_t, 'Traditional Chinese'),
    ('english', flag_english, 'English'),
    ('german', stripes(['#1c1a24', '#dd0000', '#ffce00']), 'German'),
    ('spanish', stripes(['#c60b1e', '#ffc400', '#c60b1e'], shares=[1, 2, 1]), 'Spanish'),
    ('french', stripes(['#0055a4', '#ffffff', '#ef4135'], vertical=True), 'French'),
    ('italian', stripes(['#009246', '#ffffff', '#ce2b37'], vertical=True), 'Italian'),
    ('portuguese', flag_portuguese, 'Portuguese'),
    ('russian', stripes(['#ffffff', '#0039a6', '#d52b1e']), 'Russian'),
]


# ---------------------------------------------------------------------------------------------- bulbs


def bulb(colour):
    w, h = 56, 88
    glass = BULB_GLASS[colour]
    s = [rect(18, 62, 20, 24, 3, fill=vbands(62, 86, [('#6a6e78', 0.5), ('#a8b0ba', 0.5)]), stroke=INK, w=D, name='socket')]
    for y in (68, 76):
        s.append(line([(19, y), (37, y + 3)], color=INK, w=2))
    b = fillet([(20, 62, 4), (36, 62, 4), (50, 34, 16), (28, 4, 22), (6, 34, 16)], step=8)
    s.append(poly(b, fill=vbands(4, 62, [(shade(glass, 0.45), 0.45), (shade(glass, 0.15), 0.4), (light(glass, 0.3), 0.15)]), stroke=INK, w=4, name='glass'))
    s.append(line([(20, 46), (18, 28)], color='#ffffff', w=4, cap='round', opacity=0.5))
    s.append(line([(24, 36), (28, 44), (32, 36)], color=shade(glass, 0.55), w=2, join='round'))
    return s, w, h


def bulb_glow():
    # Soft enough that a string of lit bulbs warms the wall without hiding it; the core makes the glass
    # under it read as lit.
    w = h = 140
    return glow((70, 70), 68, '#ffffff', 0.55, 0.08, 10, name='bulb glow') + glow((70, 70), 22, '#ffffff', 0.85, 0.1, 4), w, h


# ---------------------------------------------------------------------------------------------- showcase


def car_platform():
    w, h = 980, 120
    top = 108
    s = [ellipse((w / 2, 20), w / 2 - 10, 18, 0, fill=alpha('#000000', 0.35), stroke=None, name='shadow')]
    # Lift rams under the deck.
    for x in (240, w - 240):
        s.append(rect(x - 26, 10, 52, top - 30, 4, fill=artlib.bands((x - 26, 0), (x + 26, 0), [('#5a6470', 0.3), ('#c9d1d8', 0.3), ('#8a949e', 0.4)]), stroke=INK, w=D, name='ram'))
    deck = [(20, top - 34), (w - 20, top - 34), (w - 6, top - 4), (6, top - 4)]
    s.append(poly(fillet([(x, y, 6) for x, y in deck]), fill=vbands(top - 34, top - 4, [('#3a3c46', 0.5), ('#5a5e6a', 0.5)]), stroke=INK, w=O, name='deck'))
    band_ = rect_pts(30, top - 30, w - 60, 14)
    s.append(poly(band_, fill=YELLOW, stroke=None, name='hazard'))
    for x in range(0, w, 40):
        cut = clip_convex([(x, top - 30), (x + 20, top - 30), (x + 34, top - 16), (x + 14, top - 16)], band_)
        if len(cut) >= 3:
            s.append(poly(cut, fill='#1f1d24', stroke=None))
    s.append(poly(band_, fill=None, stroke=INK, w=2))
    s.append(line([(20, top - 6), (w - 20, top - 6)], color='#c9d1d8', w=3, opacity=0.7, name='deck edge'))
    return s, w, h


def car_shadow():
    w, h = 900, 80
    rings = [
        ellipse((w / 2, h / 2), w / 2 - 4 - i * 40, h / 2 - 4 - i * 3.5, 0, fill='#000000', stroke=None, opacity=0.1, name='shadow')
        for i in range(8)
    ]
    return rings, w, h


# ---------------------------------------------------------------------------------------------- icon


def app_icon():
    w = h = 512
    s = [rect(24, 14, 470, 470, 96, fill=alpha('#000000', 0.35), stroke=None, name='shadow')]
    s.append(rect(16, 28, 480, 470, 96, fill=vbands(28, 498, [(TEAL_D, 0.45), (TEAL, 0.45), (TEAL_L, 0.1)]), stroke=INK, w=12, name='plate'))
    cx, cy, r = 256, 268, 178
    s.append(circle((cx, cy), r, fill=vbands(cy - r, cy + r, [(ORANGE_D, 0.4), (ORANGE, 0.45), (ORANGE_L, 0.15)]), stroke=INK, w=12, name='disc'))
    s.append(circle((cx, cy), r - 30, fill=None, stroke=shade(ORANGE, 0.35), w=8))
    # The fang: a canine, broad at the gum and hooked to the left at its point (two curved edges).
    def bez(p0, c, p1, n=16):
        return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * c[0] + t * t * p1[0],
                 (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * c[1] + t * t * p1[1]) for t in (i / n for i in range(n + 1))]

    top_r, tip, top_l = (cx + 96, cy + 116), (cx - 36, cy - 150), (cx - 96, cy + 116)
    fang = bez(top_r, (cx + 90, cy - 70), tip)[:-1] + bez(tip, (cx - 20, cy - 10), top_l)
    s.append(poly(fang, fill=vbands(cy - 150, cy + 116, [('#d8c494', 0.35), ('#fff4d0', 0.5), ('#ffffff', 0.15)]), stroke=INK, w=12, join='round', name='fang'))
    s.append(line(bez((cx + 52, cy + 92), (cx + 50, cy - 30), (cx - 8, cy - 100), 10), color='#ffffff', w=12, cap='round', opacity=0.65))
    # A zombie hand clawing over the disc's rim at the bottom right.
    skin = '#8cc46a'
    hx, hy = 372, 80
    arm = [(hx + 34, 20), (hx + 112, 20), (hx + 96, hy + 20), (hx + 22, hy + 20)]
    s.append(poly(arm, fill=vbands(20, hy + 20, [('#5f9a44', 0.5), (skin, 0.5)]), stroke=INK, w=10, name='arm'))
    s.append(rect(hx + 26, 22, 96, 34, 8, fill=vbands(22, 56, [('#4a3428', 0.5), ('#6a4a3a', 0.5)]), stroke=INK, w=8, name='sleeve'))
    palm = fillet([(hx, hy + 6, 16), (hx + 100, hy + 6, 16), (hx + 104, hy + 70, 24), (hx - 8, hy + 70, 24)], step=8)
    s.append(poly(palm, fill=vbands(hy, hy + 70, [('#5f9a44', 0.5), (skin, 0.5)]), stroke=INK, w=10, name='hand'))
    for fx, rise, bend in ((hx + 2, 70, 34), (hx + 32, 92, 40), (hx + 62, 86, 36), (hx + 90, 64, 26)):
        base_ = (fx, hy + 52)
        knuckle = (fx + 4, hy + 52 + rise)
        tip = (fx - bend, hy + 52 + rise + 18)
        finger = [base_, knuckle, tip]
        s.append(line(finger, color=INK, w=34, cap='round', join='round'))
        s.append(line(finger, color=skin, w=20, cap='round', join='round', name='finger'))
        s.append(poly([(tip[0] + 2, tip[1] + 8), (tip[0] + 2, tip[1] - 8), (tip[0] - 20, tip[1] - 8)], fill='#ece4c4', stroke=INK, w=4, join='round', name='claw'))
    s.append(line([(hx + 8, hy + 30), (hx + 86, hy + 36)], color='#3a6a2a', w=6, cap='round'))
    return s, w, h


# ---------------------------------------------------------------------------------------------- writing


def write_all():
    # Full-screen pictures.
    shapes, w, h = garage_backdrop()
    artlib.write_tiles('menu/garage_backdrop', shapes, w, h, desc='Garage backdrop, 1920 × 1440 in 2 × 2 tiles; the showcase car\'s floor line lies 600 px above the picture\'s foot')
    shapes, w, h = tutorial_picture()
    artlib.write_tiles('menu/tutorial_finished', shapes, w, h, desc='Picture after the tutorial level: the pickup rolls up to the lit garage at dusk; 1920 × 1440 in 2 × 2 tiles')
    # Top bar and its plates.
    ui_art('menu/top_bar', 480, 124, strip_bar(480, 124), border=[60, 40, 60, 40], desc='Top bar of the garage: a steel beam across the top of the screen; nine-sliced')
    ui_art('menu/coin_plate', 360, 96, inset_plate(360, 96), border=[48, 30, 48, 30], desc='Plate behind the coin balance; nine-sliced')
    ui_art('menu/stage_plate', 440, 96, inset_plate(440, 96, flag=True), border=[110, 30, 48, 30], desc='Plate behind the stage name, a checkered flag on its left end; nine-sliced')
    round_button('menu/button_settings', TEAL_L, lambda x, y: icon_gear(x, y, 30), 'Settings button: gear on a teal face', size=124)
    # The coin offer and its glare.
    def offer(fy, fh):
        cy = fy + fh / 2
        return socket(62, cy, 38, GREEN) + icon_ad(62, cy, 0.78)

    pair('menu/button_coin_offer', 320, 110, GREEN, offer, radius=34, depth=12, border=[124, 36, 44, 40], desc='The menu\'s coin offer: green face with a video icon on its left; nine-sliced')
    ui_art(
        'menu/coin_offer_glare',
        90,
        140,
        [poly([(10, 0), (50, 0), (80, 140), (40, 140)], fill=lin((10, 0), (80, 0), [(0, alpha('#ffffff', 0)), (0.5, alpha('#ffffff', 0.7)), (1, alpha('#ffffff', 0))]), stroke=None, name='glare')],
        desc='Glare stripe swept across the coin offer (under a mask the size of the button face)',
    )
    # Big buttons.
    big_button('menu/button_play', GREEN, lambda x, y: icon_play(x + 4, y, 0.95), 'Play button: big green face, play triangle on its left; nine-sliced')
    big_button('menu/button_map', TEAL_L, lambda x, y: icon_map(x, y, 0.95), 'Map button: big teal face, folded map on its left; nine-sliced')
    # Showcase.
    shapes, w, h = car_platform()
    ui_art('menu/car_platform', w, h, shapes, pivot=(0.5, 0.9), desc='Lift platform the showcase car stands on; pivot where the tyres touch its deck')
    shapes, w, h = car_shadow()
    ui_art('menu/car_shadow', w, h, shapes, desc='Soft shadow under the showcase car')
    # Bulbs.
    for colour in BULB_COLOURS:
        shapes, w, h = bulb(colour)
        ui_art('menu/bulb_%s' % colour, w, h, shapes, pivot=(0.5, 0.96), desc='Light bulb (%s), unlit; hangs from the top of its socket' % colour)
    shapes, w, h = bulb_glow()
    ui_art('menu/bulb_glow', w, h, shapes, desc='Glow of a lit bulb, white, tinted by the bulb\'s colour; centred on the glass')
    # Upgrade panel.
    for selected, name, what in ((False, 'menu/upgrade_item', 'at rest'), (True, 'menu/upgrade_item_selected', 'selected')):
        shapes, w, h = item_plate(selected)
        ui_art(name, w, h, shapes, desc='Upgrade item plate, %s: icon well, segment slot, price strip' % what)
    ui_art('menu/upgrade_item_glow', 260, 300, [rect(130 - 120 + i * 8, 150 - 140 + i * 9, 240 - i * 16, 280 - i * 18, 60 - i * 3, fill='#fff2b0', stroke=None, opacity=0.12, name='glow') for i in range(8)], desc='Glow flashed over an upgrade item on a purchase')
    for filled in (True, False):
        shapes, w, h = segment(filled)
        ui_art('menu/segment_%s' % ('filled' if filled else 'empty'), w, h, shapes, border=[7, 9, 7, 9], desc='Upgrade level segment, %s; nine-sliced' % ('bought' if filled else 'still to buy'))
    ui_art('menu/segment_pulse', 44, 52, [rect(22 - 20 + i * 3, 26 - 24 + i * 3.5, 40 - i * 6, 48 - i * 7, 14 - i, fill='#ffd27a', stroke=None, opacity=0.18, name='glow') for i in range(6)], desc='Glow behind the newest segment while it pulses')
    ui_art('menu/video_badge', 100, 64, video_badge(50, 32), desc='Video badge of the free upgrade offer (item and buy button)')
    shapes, w, h = max_plate()
    ui_art('menu/max_plate', w, h, shapes, border=[22, 14, 22, 14], desc='Gold plate behind MAX on an upgrade item; nine-sliced')
    ui_art('menu/window_upgrade', 1100, 440, panel_shapes(1100, 440, 44, header=ORANGE, header_h=100), border=[90, 80, 90, 130], desc='Upgrade window: teal body, orange header; nine-sliced')
    pair('menu/button_buy', 400, 120, GREEN, None, border=[50, 40, 50, 44], desc='Buy button with the price; nine-sliced')
    pair('menu/button_buy_video', 400, 120, ORANGE, None, border=[50, 40, 50, 44], desc='Buy button offering the free upgrade for a video; nine-sliced')
    base, fy, fh = button_shapes(400, 120, GREY, radius=36, pressed=True, depth=14)
    ui_art('menu/button_buy_max', 400, 120, base, border=[50, 40, 50, 44], desc='Buy button at the maximum level: grey and flat; nine-sliced')
    round_button('menu/button_close', RED, lambda x, y: icon_close(x, y, 1.0), 'Close button of the windows')
    # Windows and their emblems.
    for name, body, header, stripe, desc in (
        ('settings', TEAL, TEAL_L, False, 'Settings window: teal body, light teal header'),
        ('quit', TEAL, RUST, False, 'Quit window: teal body, rust orange header'),
        ('reset', '#22363c', RED, True, 'Reset progress window: dark body, red header, hazard stripe'),
        ('game_finished', TEAL, GOLD, True, 'Game finished window: teal body, gold header, hazard stripe'),
        ('rate_us', TEAL, ORANGE, False, 'Rate-us window: teal body, orange header'),
    ):
        w, h = {'settings': (800, 640), 'quit': (760, 480), 'reset': (760, 480), 'game_finished': (900, 560), 'rate_us': (800, 560)}[name]
        ui_art('menu/window_%s' % name, w, h, panel_shapes(w, h, 44, body=body, header=header, header_h=100, stripe=stripe), border=[90, 90, 90, 150], desc=desc + '; nine-sliced')

    def emblem(name, c0, c1, icon, desc):
        ui_art('menu/emblem_%s' % name, 160, 160, [circle((80, 80), 70, fill=vbands(10, 150, [(c0, 0.5), (c1, 0.5)]), stroke=INK, w=O)] + icon, desc=desc)

    emblem('settings', TEAL_D, TEAL_L, icon_gear(80, 80, 36), 'Emblem of the settings window: gear')
    emblem('quit', RUST, ORANGE, icon_exit(78, 80, 1.2), 'Emblem of the quit window: door and leaving arrow')
    emblem('reset', shade(RED, 0.3), RED, icon_restart(80, 80, 1.6), 'Emblem of the reset window: arrow turning back')
    emblem('trophy', TEAL_D, TEAL_L, icon_trophy(80, 82, 1.25), 'Emblem of the game-finished window: gold cup')
    emblem('rate', ORANGE_D, ORANGE, star_shape(80, 78, 50), 'Emblem of the rate-us window: star')
    ui_art('menu/rate_star', 100, 100, star_shape(50, 48, 46), desc='A star of the rate-us window')
    # Window buttons.
    pair('menu/button_yes', 300, 120, GREEN, None, border=[50, 40, 50, 44], desc='Yes button; nine-sliced')
    pair('menu/button_no', 300, 120, RED, None, border=[50, 40, 50, 44], desc='No button; nine-sliced')
    pair('menu/button_rate', 400, 120, '#f0a020', None, border=[50, 40, 50, 44], desc='Rate-us button; nine-sliced')
    pair('menu/button_reset', 440, 110, '#b8321f', None, radius=34, depth=12, border=[50, 36, 50, 40], desc='Reset progress button; nine-sliced')
    round_button('menu/button_arrow_left', TEAL_L, arrow_icon(True), 'Language button: previous')
    round_button('menu/button_arrow_right', TEAL_L, arrow_icon(False), 'Language button: next')
    # Flags.
    for key, draw, lang in FLAGS:
        ui_art('menu/flag_%s' % key, FLAG_W, FLAG_H, flag_art(draw), desc='Language flag: %s' % lang)
    # Keyboard and gamepad focus: a glowing ring laid over the focused button, stretched to its size.
    ring = [rect(6 + i * 3, 6 + i * 3, 188 - i * 6, 188 - i * 6, 46 - i * 2, fill=None, stroke='#ffd23f', w=4, opacity=0.16, name='focus glow') for i in range(5)]
    ring += [rect(20, 20, 160, 160, 36, fill=None, stroke=INK, w=12, name='focus outline'), rect(20, 20, 160, 160, 36, fill=None, stroke='#ffd23f', w=6, name='focus ring')]
    ui_art('menu/focus_ring', 200, 200, ring, border=[64, 64, 64, 64], desc='Focus ring over the button the keyboard or gamepad points at; nine-sliced, 20 px outside the button')
    # Desktop icon source.
    shapes, w, h = app_icon()
    # The packaging draws the desktop icons from art/app_icon (tools/appicon), at 16 to 512 pixels.
    ui_art('app_icon', w, h, shapes, desc='Application icon (drawn at 16 to 512 pixels for the desktop): the game\'s fang on a rust disc on a teal plate, a zombie hand clawing at the rim')
