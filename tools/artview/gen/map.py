"""Progress map art (content/art/map/, listed in content/art/menu/README.md): the eight level cards cut
from each level's landmark panel with a ground in the level's colours, the card header and its level
badges, the strip's rail, the five checkpoint pictures, the current-position marker and its glow, the lock
and the per-car cover sheets of a locked car, the map's garage button and its bottom bar. Art units are
pixels of the 1920 × 1080 reference canvas (y up), except for the cards (the panels' centimetres) and
the sheets (the cars' centimetres)."""
import math
import random

import artlib
from artlib import (
    INK,
    Art,
    alpha,
    arc,
    catmull,
    circle,
    clip_convex,
    fillet,
    fit,
    glow,
    light,
    line,
    lin,
    mix,
    poly,
    rect,
    rect_pts,
    ring_glow,
    shade,
    vbands,
)
from palettes import LEVELS
from ui import CREAM, O, D, ORANGE, ORANGE_D, ORANGE_L, RED, TEAL, TEAL_D, TEAL_L, YELLOW, icon_flag, icon_garage, ui_art, word
from menu import GOLD, big_button, padlock, strip_bar

CARD_W, CARD_H = 640, 830  # canvas pixels: three cards fill the 1920-wide view
HEADER_H = 120  # the card's top part; its picture fills the rest below it
PIC_H = CARD_H - HEADER_H
WIDE_EXTRA = 100  # cards 5–8 reach this far beyond their card on each side
CROP_W = 924  # panel centimetres across a 640-pixel card
CARD_Y0 = 200  # the panel's height (cm) at the card's foot
GROUND = 388  # cm: where the card's car stands (130 px above the card's foot)
SUN = (450, 205)  # canvas pixels from the card's top-left: clear of the road and the badge


# ---------------------------------------------------------------------------------------------- cards


def card_ground(lv, x0, x1):
    """The card's foreground: the level's edge strip over its soil, flat where the car stands."""
    soil, dark, lite = lv['soil']
    edge, edark, elite = lv['edge']
    rnd = random.Random(lv['n'] * 71)
    top = []
    for x in range(int(x0) - 20, int(x1) + 40, 30):
        d = abs(x - (x0 + x1) / 2)
        wave = 0 if d < 260 else 10 * math.sin(x / 90.0 + lv['n']) + (d - 260) * 0.04
        top.append((x, GROUND + wave))
    s = [poly(top + [(x1 + 40, 0), (x0 - 40, 0)], fill=vbands(0, GROUND, [(dark, 0.55), (soil, 0.35), (lite, 0.1)]), stroke=None, name='soil')]
    for _ in range(14):
        x = rnd.uniform(x0, x1)
        y = rnd.uniform(CARD_Y0 + 10, GROUND - 60)
        s.append(artlib.ellipse((x, y), rnd.uniform(8, 18), rnd.uniform(5, 10), 0, fill=lite if rnd.random() < 0.5 else dark, stroke=None, name='stone'))
    strip = artlib.band(top, 14, 26)
    s.append(poly(strip, fill=vbands(GROUND - 30, GROUND + 20, [(edark, 0.45), (edge, 0.4), (elite, 0.15)]), stroke=None, name=lv['edge_name']))
    s.append(line(artlib.offset(top, 14), color=shade(edge, 0.45), w=4, name='ground line'))
    return s


def card(lv):
    n = lv['n']
    import backgrounds

    wide = n > 4
    w_px = CARD_W + (2 * WIDE_EXTRA if wide else 0)
    crop = CROP_W * w_px / CARD_W
    ch = CROP_W * PIC_H / CARD_W
    cx = 1200
    x0 = cx - crop / 2
    top_sky = lv['sky'][0]
    s = [rect(x0 - 10, CARD_Y0 - 10, crop + 20, ch + 20, 0, fill=top_sky, stroke=None, name='sky above')]
    # The panel's sun would sit under the road: it moves up between the second and third checkpoints.
    px_art = CROP_W / CARD_W
    sun_at = (x0 + ((WIDE_EXTRA if wide else 0) + SUN[0]) * px_art, CARD_Y0 + (CARD_H - SUN[1]) * px_art)
    for q in backgrounds.panel(lv, 1):
        if q['type'] == 'circle' and q['center'] == [1500, 960]:
            q = dict(q, center=[artlib.num(sun_at[0]), artlib.num(sun_at[1])])
        s.append(q)
    s += card_ground(lv, x0, x0 + crop)
    desc = 'Map card of level %d (%s)' % (n, lv['name'])
    if wide:
        desc += ', %d wide: the middle %d is the card, the sides reach under its neighbours' % (w_px, CARD_W)
    a = Art('map/card_level%d' % n, (w_px / 100, PIC_H / 100), view=[x0, CARD_Y0, crop, ch],
            border=[WIDE_EXTRA, 0, WIDE_EXTRA, 0] if wide else None, desc=desc)
    a.add(artlib.merge_flat(artlib.within(s, x0, CARD_Y0, x0 + crop, CARD_Y0 + ch))).write()


def level_badge(n):
    w = h = 120
    s = [circle((62, 56), 54, fill=alpha('#000000', 0.35), stroke=None, name='shadow')]
    s.append(circle((60, 62), 54, fill=vbands(8, 116, [(ORANGE_D, 0.45), (ORANGE, 0.4), (ORANGE_L, 0.15)]), stroke=INK, w=O, name='badge'))
    s.append(circle((60, 62), 44, fill=None, stroke=shade(ORANGE, 0.3), w=3))
    unit = 4.2
    letters, width = word(str(n), 0, 0, unit, 11, CREAM, slant=0.08, shadow=False, hi=False)
    dx, dy = 60 - width / 2 - 3, 62 - 7 * unit
    s += [artlib.shift_shape(q, dx, dy) for q in letters]
    return s, w, h


# ---------------------------------------------------------------------------------------------- checkpoints


def medallion(size, face, rim=None):
    c = size / 2
    r = c - 8
    s = [circle((c + 3, c - 4), r, fill=alpha('#000000', 0.4), stroke=None, name='shadow')]
    if rim:
        s.append(circle((c, c), r, fill=vbands(c - r, c + r, [(shade(rim, 0.35), 0.5), (rim, 0.35), (light(rim, 0.4), 0.15)]), stroke=INK, w=O, name='rim'))
        r -= 12
    s.append(circle((c, c), r, fill=vbands(c - r, c + r, [(shade(face, 0.3), 0.45), (face, 0.4), (light(face, 0.35), 0.15)]), stroke=INK, w=O if not rim else D, name='medallion'))
    s.append(artlib.line(arc(c, c, r - 7, 120, 60, 8), color='#ffffff', w=3, opacity=0.35))
    return s, c, r


def pennant(cx, cy, k=1.0, col=CREAM):
    s = [rect(cx - 20 * k, cy - 28 * k, 6 * k, 56 * k, 2 * k, fill='#5a4634', stroke=INK, w=D, name='pole')]
    fl = [(cx - 14 * k, cy + 26 * k), (cx + 26 * k, cy + 12 * k), (cx - 14 * k, cy - 2 * k)]
    s.append(poly(fl, fill=col, stroke=INK, w=D, join='round', name='pennant'))
    return s


def checkpoint(kind):
    """kind: 'open1', 'open2', 'open3', 'locked', 'locked_final'."""
    final = kind in ('open3', 'locked_final')
    size = 134 if final else 110
    locked = kind.startswith('locked')
    face = '#5e6470' if locked else ORANGE
    rim = ('#8a8e98' if locked else GOLD) if final else None
    s, c, r = medallion(size, face, rim)
    if kind in ('open1', 'open2'):
        s += pennant(c, c + 6, 0.95)
        pips = 1 if kind == 'open1' else 2
        for i in range(pips):
            x = c + (i - (pips - 1) / 2) * 16
            s.append(circle((x, c - 30), 5.5, fill=CREAM, stroke=INK, w=2.5, name='pip'))
    elif kind == 'open3':
        s += icon_flag(c + 2, c + 2, 0.9)
    else:
        if final:
            dim = icon_flag(c + 2, c + 4, 0.9)
            for q in dim:
                q['opacity'] = 0.35
            s += dim
        s += padlock(c, c - 4 if final else c, 0.62 if final else 0.58, body='#aab0ba', shackle='#d5dde3')
    return s, size


def marker():
    w, h = 120, 150
    tip = (60, 4)
    head_c, head_r = (60, 92), 50
    pin = [tip] + arc(head_c[0], head_c[1], head_r, -38, 218, 6)
    s = [poly(artlib.move(pin, 4, -4), fill=alpha('#000000', 0.35), stroke=None, name='shadow')]
    s.append(poly(pin, fill=vbands(4, 146, [(ORANGE_D, 0.4), ('#f0a020', 0.45), ('#ffd27a', 0.15)]), stroke=INK, w=O, join='round', name='marker'))
    import cars as cars_

    car = cars_.CARS[4]
    k = 34 / car['r']
    s += [artlib.shift_shape(scale_about(q, k), head_c[0], head_c[1]) for q in cars_.wheel_shapes(car, 3)]
    s.append(artlib.line(arc(head_c[0], head_c[1], head_r - 8, 130, 70, 8), color='#ffffff', w=4, opacity=0.4))
    return s, w, h


def scale_about(s, k):
    import ui

    return ui.scale_shape(s, k, 0, 0)


# ---------------------------------------------------------------------------------------------- locked car


def sheet(car):
    """A dusty cover sheet draped over the car: the body's and wheels' upper envelope, a wavy hem at
    the wheels' feet, folds, in the car's art units."""
    import cars as cars_

    # Every filled part of the body (cab, flatbed, frame…), as outlines.
    outlines = [o for o in (artlib.shape_outline(q) for q in cars_.body_shapes(car) if 'fill' in q) if o]
    r, axle = car['r'], car['axle']
    xs = [p[0] for o in outlines for p in o]
    x0, x1 = min(xs) - 10, max(xs) + 10
    foot = axle - r - 2

    def top_at(x):
        best = foot
        for outline in outlines:
            for i in range(len(outline)):
                (ax, ay), (bx, by) = outline[i], outline[(i + 1) % len(outline)]
                if (ax - x) * (bx - x) <= 0 and ax != bx:
                    best = max(best, ay + (by - ay) * (x - ax) / (bx - ax))
        for wx in car['wheels']:
            if abs(x - wx) < r:
                best = max(best, axle + math.sqrt(r * r - (x - wx) ** 2))
        return best

    samples = [(x, top_at(x) + 9) for x in frange(x0 + 8, x1 - 8, 10)]
    # Smooth the envelope: the cloth bridges small dips (mirrors, scoops, gaps over the wheels).
    sm = []
    for i in range(len(samples)):
        seg = samples[max(0, i - 3) : i + 4]
        sm.append((samples[i][0], max(sum(p[1] for p in seg) / len(seg), samples[i][1] - 6)))
    top = catmull(sm[::2], samples=4)
    hem = [(x, foot + 6 * math.sin(x / 23.0) - (4 if int(x / 46) % 2 else 0)) for x in frange(x1, x0, -12)]
    shape = [(x0, foot + 20)] + top + [(x1, foot + 20)] + hem
    cloth = '#cfc4aa'
    y1 = max(p[1] for p in top)
    s = [poly(shape, fill=vbands(foot, y1, [(shade(cloth, 0.4), 0.3), (shade(cloth, 0.18), 0.35), (cloth, 0.27), (light(cloth, 0.4), 0.08)]), stroke=INK, w=4, name='sheet')]
    rnd = random.Random(car['r'] * 7 + len(car['wheels']))
    for x in frange(x0 + 40, x1 - 30, (x1 - x0) / 6):
        xx = x + rnd.uniform(-12, 12)
        ty = min(p[1] for p in top if abs(p[0] - xx) < 14) if any(abs(p[0] - xx) < 14 for p in top) else y1
        fold = [(xx, ty - 6), (xx + rnd.uniform(-16, 16), (ty + foot) / 2), (xx + rnd.uniform(-10, 10), foot + 6)]
        s.append(line(catmull(fold, samples=4), color=shade(cloth, 0.35), w=2.5, cap='round', name='fold'))
    for _ in range(4):
        px, py = rnd.uniform(x0 + 30, x1 - 30), rnd.uniform(foot + 20, (foot + y1) / 2)
        s.append(artlib.ellipse((px, py), rnd.uniform(10, 22), rnd.uniform(5, 9), rnd.uniform(-20, 20), fill='#8a7a5e', stroke=None, opacity=0.35, name='dust'))
    # A rope tied round the middle.
    mid = (x0 + x1) / 2
    s.append(line([(mid - 8, foot + 4), (mid + 6, top_at(mid) + 8)], color=INK, w=8, cap='round'))
    s.append(line([(mid - 8, foot + 4), (mid + 6, top_at(mid) + 8)], color='#a8844a', w=4, cap='round', name='rope'))
    return s


def frange(a, b, step):
    out = []
    x = a
    while (step > 0 and x <= b) or (step < 0 and x >= b):
        out.append(x)
        x += step
    return out


# ---------------------------------------------------------------------------------------------- writing


def write_all():
    for lv in LEVELS:
        card(lv)
        shapes, w, h = level_badge(lv['n'])
        ui_art('map/level_badge%d' % lv['n'], w, h, shapes, desc='Level %d badge of a map card' % lv['n'])
    ui_art('map/card_header', CARD_W, 120, strip_bar(CARD_W, 120, body='#56606c'), border=[40, 30, 40, 40], desc='Top part of a map card: a riveted plate band; nine-sliced')
    ui_art('map/bottom_bar', 480, 120, strip_bar(480, 120, flip=True), border=[60, 40, 60, 40], desc='Bar along the map\'s foot holding the garage button; nine-sliced')
    rail = [rect(0, 2, 240, 26, 8, fill=vbands(2, 28, [('#3a3c46', 0.35), ('#7d8794', 0.45), ('#c9d1d8', 0.2)]), stroke=INK, w=4, name='rail')]
    ui_art('map/strip_line', 240, 30, rail, border=[40, 10, 40, 10], desc='Rail across the map strip (its top and bottom lines); nine-sliced')
    names = {
        'open1': 'open checkpoint of section 1',
        'open2': 'open checkpoint of section 2',
        'open3': 'open last checkpoint of a level (section 3)',
        'locked': 'locked checkpoint of section 1 or 2',
        'locked_final': 'locked last checkpoint of a level (section 3)',
    }
    for kind, what in names.items():
        shapes, size = checkpoint(kind)
        ui_art('map/checkpoint_%s' % kind, size, size, shapes, desc='Map checkpoint: %s' % what)
    shapes, w, h = marker()
    ui_art('map/marker', w, h, shapes, pivot=(0.5, -0.4), desc='Current-position marker; pivot below it, at the checkpoint\'s centre')
    ui_art('map/marker_glow', 220, 220, ring_glow((110, 110), 50, 104, '#fff2a0', 0.85, 7, name='marker glow'), desc='Ring of light around the current checkpoint (hollow middle)')
    ui_art('map/car_lock', 130, 150, [artlib.ellipse((68, 14), 50, 10, 0, fill=alpha('#000000', 0.3), stroke=None, name='shadow')] + padlock(65, 70, 1.55), desc='Padlock over a locked car on its map card')
    import cars as cars_

    for i, car in enumerate(cars_.CARS[:8]):
        body = cars_.body_shapes(car)
        vb = fit('tmp', body, margin=2).view
        pivot = (vb[0] + vb[2] / 2, vb[1] + vb[3] / 2)
        fit('map/car_sheet%d' % i, sheet(car), pivot_at=pivot, margin=2,
            desc='Cover sheet over the locked %s on its map card; placed at the body\'s pivot and scale' % car['label']).write()
    big_button('map/button_garage', ORANGE, lambda x, y: icon_garage(x - 4, y - 4, 1.0), 'Garage button of the map and of the tutorial picture: big orange face, wrench on its left; nine-sliced')
