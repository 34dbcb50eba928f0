"""Background panels of the eight levels (three each: panel 1 with the level's landmark, panels 2 and 3
repeating; all meet seamlessly in any order because their layers share the same heights at both edges
and nothing crosses an edge) and the scenery props that stand on the ground in each level."""
import math
import random

import artlib
from artlib import (
    INK,
    OUTLINE,
    DETAIL,
    Art,
    alpha,
    arc,
    bands,
    circle,
    clip_convex,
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
)
from palettes import LEVELS

W, H = 2400, 1200  # cm: 24 × 12 m panels
PPU = 80
TAU = 2 * math.pi
MARGIN = 160  # nothing drawn closer than this to a panel's side edges (except the layers)


# ---------------------------------------------------------------------------------------------- profiles


def window(x):
    return math.sin(math.pi * x / W) ** 2


def profile(y0, base, bump, step=20):
    """Heights along the panel: base terms are shared by all panels of a level (they set the edges),
    bump terms belong to one panel and fade out towards both edges."""
    out = []
    for x in range(0, W + 1, step):
        y = y0 + sum(a * math.sin(TAU * k * x / W + p) for a, k, p in base)
        y += window(x) * sum(a * math.sin(TAU * k * x / W + p) for a, k, p in bump)
        out.append((x, y))
    return out


def height_at(prof, x):
    for (x0, y0), (x1, y1) in zip(prof, prof[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return prof[-1][1]


def layer(prof, col, rim=None, edge=None, name='layer', bottom=-4):
    """A hill layer down to `bottom` (the next layer in front covers the rest), with a light rim along its
    ridge and optionally a darker edge line."""
    pts_ = [(-4, prof[0][1])] + prof + [(W + 4, prof[-1][1]), (W + 4, bottom), (-4, bottom)]
    s = [poly(pts_, fill=col, stroke=None, name=name)]
    if rim:
        s.append(
            line(
                [(-4, prof[0][1] - 3.5)] + move(prof, 0, -3.5) + [(W + 4, prof[-1][1] - 3.5)],
                color=rim,
                w=7,
                cap='butt',
                name=name + ' rim',
            )
        )
    if edge:
        s.append(line(prof, color=edge, w=3, join='round', name=name + ' edge'))
    return s


def haze(y0, y1, col, a0=0.0, a1=0.55):
    return rect(
        -4,
        y0,
        W + 8,
        y1 - y0,
        0,
        fill=lin((0, y1), (0, y0), [(0, alpha(col, a0)), (1, alpha(col, a1))]),
        stroke=None,
        name='haze',
    )


def rand_terms(rnd, n, amp, kmin=1, kmax=6):
    return [
        (amp * rnd.uniform(0.4, 1.0) / (1 + i * 0.6), rnd.randint(kmin, kmax), rnd.uniform(0, TAU))
        for i in range(n)
    ]


def positions(rnd, n, lo=MARGIN, hi=W - MARGIN, gap=60):
    xs = []
    tries = 0
    while len(xs) < n and tries < 1000:
        tries += 1
        x = rnd.uniform(lo, hi)
        if all(abs(x - o) > gap for o in xs):
            xs.append(x)
    return sorted(xs)


# ---------------------------------------------------------------------------------------------- silhouettes


def pine(x, y, h, col, snow=None):
    w = h * 0.42
    pts_ = [(x - w * 0.1, y), (x - w * 0.1, y + h * 0.12)]
    tiers = 4
    for i in range(tiers):
        t0 = h * (0.12 + 0.88 * i / tiers)
        wi = w * (1 - i / (tiers + 0.6))
        pts_ += [(x - wi, y + t0), (x - wi * 0.45, y + t0 + h * 0.2)]
    pts_ += [(x, y + h)]
    right = [(2 * x - px, py) for px, py in reversed(pts_)]
    s = [poly(pts_ + right, fill=col, stroke=None, name='pine')]
    if snow:
        for i in range(tiers):
            t0 = h * (0.12 + 0.88 * i / tiers)
            wi = w * (1 - i / (tiers + 0.6))
            s.append(
                poly(
                    [
                        (x - wi * 0.45, y + t0 + h * 0.2),
                        (x - wi * 0.2, y + t0 + h * 0.26),
                        (x + wi * 0.2, y + t0 + h * 0.26),
                        (x + wi * 0.45, y + t0 + h * 0.2),
                        (x + wi * 0.6, y + t0 + h * 0.14),
                        (x - wi * 0.6, y + t0 + h * 0.14),
                    ],
                    fill=snow,
                    stroke=None,
                )
            )
    return s


def round_tree(x, y, h, col, col2=None):
    r = h * 0.32
    s = [rect(x - h * 0.04, y, h * 0.08, h * 0.5, 0, fill=col, stroke=None)]
    for dx, dy, rr in ((-0.55, 0.62, 0.75), (0.55, 0.6, 0.78), (0, 0.78, 0.95), (0, 0.55, 0.8)):
        s.append(circle((x + dx * r, y + h * dy), r * rr, fill=col, stroke=None))
    if col2:
        s.append(circle((x - r * 0.3, y + h * 0.86), r * 0.45, fill=col2, stroke=None))
    return s


def dead_tree(x, y, h, col, rnd, width=1.0):
    s = []
    trunk = [
        (x - 10 * width, y),
        (x - 5 * width, y + h * 0.6),
        (x - 2 * width, y + h),
        (x + 2 * width, y + h),
        (x + 5 * width, y + h * 0.55),
        (x + 11 * width, y),
    ]
    s.append(poly(trunk, fill=col, stroke=None, name='dead tree'))
    for i in range(5):
        by = y + h * rnd.uniform(0.35, 0.9)
        side = -1 if i % 2 else 1
        l = h * rnd.uniform(0.2, 0.35)
        pts_ = [(x, by), (x + side * l * 0.5, by + l * 0.3), (x + side * l, by + l * rnd.uniform(0.3, 0.7))]
        s.append(line(pts_, color=col, w=max(3, 6 * width * (1 - i * 0.12)), cap='round', join='round'))
    return s


def cactus(x, y, h, col):
    w = h * 0.16
    s = [rect(x - w / 2, y, w, h, w / 2, fill=col, stroke=None, name='cactus')]
    for side, ay, ah in ((-1, 0.35, 0.35), (1, 0.5, 0.3)):
        ax = x + side * w * 1.6
        s.append(rect(ax - w * 0.4, y + h * ay, w * 0.8, h * ah, w * 0.4, fill=col, stroke=None))
        s.append(rect(min(ax, x), y + h * ay, abs(ax - x), w * 0.8, w * 0.4, fill=col, stroke=None))
    return s


def building(x, y, w, h, col, rnd, windows=None, broken=False, lit=None):
    if broken:
        top = [(x, y + h * rnd.uniform(0.85, 1.0))]
        n = 5
        for i in range(1, n):
            top.append((x + w * i / n, y + h * rnd.uniform(0.72, 1.0)))
        top.append((x + w, y + h * rnd.uniform(0.8, 0.95)))
        pts_ = [(x, y)] + top + [(x + w, y)]
    else:
        pts_ = rect_pts(x, y, w, h)
    s = [poly(pts_, fill=col, stroke=None, name='building')]
    if windows:
        cols = max(1, int(w / 40))
        rows = max(1, int(h / 50))
        for r in range(rows):
            for c in range(cols):
                wx = x + (c + 0.5) * w / cols - 8
                wy = y + 30 + r * (h - 40) / rows
                inside = wy + 18 < min(height_at(sorted(pts_[1:-1]), wx + 8) if broken else y + h, y + h) - 8
                if not inside:
                    continue
                k = rnd.random()
                c_ = lit if (lit and k < 0.12) else windows
                if k < 0.08 and broken:
                    continue
                s.append(rect(wx, wy, 16, 20, 1, fill=c_, stroke=None))
    return s


def mesa(x, y, w, h, col, cap=None):
    pts_ = [
        (x - w * 0.5, y),
        (x - w * 0.36, y + h * 0.7),
        (x - w * 0.3, y + h),
        (x + w * 0.32, y + h),
        (x + w * 0.38, y + h * 0.72),
        (x + w * 0.5, y),
    ]
    s = [poly(pts_, fill=col, stroke=None, name='mesa')]
    if cap:
        s.append(
            poly(
                [
                    (x - w * 0.3, y + h),
                    (x + w * 0.32, y + h),
                    (x + w * 0.34, y + h * 0.9),
                    (x - w * 0.32, y + h * 0.9),
                ],
                fill=cap,
                stroke=None,
            )
        )
    return s


def cloud(x, y, w, col, op=0.9):
    """A flat-bottomed cloud: one outline around its puffs, so a translucent cloud shows no overlaps."""
    h = w * 0.32
    puffs = [
        (x - w * 0.3, y + h * 0.22, h * 0.3),
        (x + w * 0.32, y + h * 0.2, h * 0.3),
        (x - w * 0.25, y + h * 0.45, h * 0.36),
        (x + w * 0.05, y + h * 0.6, h * 0.5),
        (x + w * 0.3, y + h * 0.42, h * 0.34),
        (x, y + h * 0.2, h * 0.3),
    ]
    outline = [(px, max(py, y)) for px, py in artlib.blob(puffs)]
    return [poly(outline, fill=col, stroke=None, opacity=op, name='cloud')]


def sun(x, y, r, col, glow):
    s = []
    for k, a in ((3.2, 0.12), (2.4, 0.16), (1.7, 0.22)):
        s.append(circle((x, y), r * k, fill=glow, stroke=None, opacity=a))
    s.append(circle((x, y), r, fill=col, stroke=None, name='sun'))
    return s


def smoke_plume(x, y, h, col, op=0.55):
    s = []
    n = 14
    for i in range(n):
        t = i / (n - 1)
        r = 26 + 70 * t
        s.append(
            circle(
                (x + t * h * 0.4 + math.sin(i * 1.3) * 16 * (0.3 + t), y + t * h),
                r,
                fill=col,
                stroke=None,
                opacity=op * 0.45 * (1 - t * 0.7),
            )
        )
    return s


# ---------------------------------------------------------------------------------------------- panels


def sky(lv):
    top, bottom = lv['sky']
    return [
        rect(
            -4,
            -4,
            W + 8,
            H + 8,
            0,
            fill=lin((0, H), (0, 350), [(0, top), (0.55, mix(top, bottom, 0.55)), (1, bottom)]),
            stroke=None,
            name='sky',
        )
    ]


def panel(lv, p):
    """Shapes of panel p (1, 2 or 3) of a level."""
    n = lv['n']
    rnd_level = random.Random(n * 1000)
    rnd = random.Random(n * 1000 + p * 37)
    s = sky(lv)
    top, bottom = lv['sky']
    far, mid, near, hz = lv['far'], lv['mid'], lv['near'], lv['haze']
    # Shared edge heights (base terms) for all three panels, own bumps for each.
    fb, mb, nb = rand_terms(rnd_level, 2, 40), rand_terms(rnd_level, 2, 30), rand_terms(rnd_level, 2, 25)
    fbump, mbump, nbump = (
        rand_terms(rnd, 3, 110, 1, 5),
        rand_terms(rnd, 3, 70, 2, 7),
        rand_terms(rnd, 3, 50, 2, 8),
    )
    cloud_col = light(top, 0.75)
    if n == 8:
        cloud_col = mix(lv['far'], '#000000', 0.2)

    # Sun or moon, clouds.
    if p == 1 and n != 8:
        s += sun(1500, 960, 70, lv['sun'], light(lv['sun'], 0.3))
    for x in positions(rnd, 3 if n != 4 else 2, 300, W - 300, 500):
        s += cloud(x, rnd.uniform(880, 1060), rnd.uniform(260, 420), cloud_col, 0.75 if n != 8 else 0.6)

    far_y, mid_y, near_y = 640, 480, 330
    far_prof = profile(far_y, fb, fbump)
    mid_prof = profile(mid_y, mb, mbump)
    near_prof = profile(near_y, nb, nbump)
    mid_low = min(y for _, y in mid_prof) - 30
    near_low = min(y for _, y in near_prof) - 30

    # ---- far layer
    if n == 5:
        far_prof = profile(far_y + 60, fb, [(a * 2.2, k, ph) for a, k, ph in fbump], 30)
    if n == 6:
        far_prof = profile(far_y + 40, fb, fbump, 20)
    if n == 3:
        s += far_desert(lv, rnd, far_prof, p, mid_low)
    elif n == 4:
        s += far_city(lv, rnd, far_prof, p, mid_low)
    elif n == 6:
        s += far_canyon(lv, rnd, far_prof, p, mid_low)
    elif n == 8:
        s += far_volcano(lv, rnd, far_prof, p, mid_low)
    elif n == 5:
        s += far_peaks(lv, rnd, far_prof, p, mid_low)
    else:
        s += layer(far_prof, far, rim=light(far, 0.25), name='far hills', bottom=mid_low)
        if n == 2:
            for x in positions(rnd, 34, 60, W - 60, 40):
                if MARGIN * 0.5 < x < W - MARGIN * 0.5:
                    s += pine(x, height_at(far_prof, x) - 20, rnd.uniform(90, 140), far)
        if n == 7:
            for x in positions(rnd, 26, 80, W - 80, 50):
                if MARGIN * 0.5 < x < W - MARGIN * 0.5:
                    s += round_tree(x, height_at(far_prof, x) - 30, rnd.uniform(120, 180), far)
    s.append(haze(far_y - 260, far_y + 120, hz, 0.0, 0.55))

    # ---- mid layer
    if n == 1:
        s += layer(mid_prof, mid, rim=light(mid, 0.25), name='mid hills', bottom=near_low)
        s += fields(mid_prof, mid, rnd)
        for x in positions(rnd, 9, MARGIN, W - MARGIN, 120):
            if p == 1 and 900 < x < 1350:
                continue
            s += round_tree(
                x, height_at(mid_prof, x) - 10, rnd.uniform(120, 170), shade(mid, 0.22), light(mid, 0.1)
            )
        if p == 1:
            s += barn(1050, height_at(mid_prof, 1120) - 14, shade(mid, 0.3), lv['accent'])
        if p == 2:
            s += windmill(1200, height_at(mid_prof, 1200) - 10, shade(mid, 0.3))
    elif n == 2:
        s += layer(mid_prof, mid, rim=light(mid, 0.2), name='mid hills', bottom=near_low)
        for x in positions(rnd, 30, MARGIN * 0.6, W - MARGIN * 0.6, 45):
            s += pine(x, height_at(mid_prof, x) - 30, rnd.uniform(170, 260), shade(mid, 0.1))
        if p == 1:
            s += watchtower(1150, height_at(mid_prof, 1150) - 20, shade(mid, 0.35))
    elif n == 3:
        s += layer(mid_prof, mid, rim=light(mid, 0.3), name='dunes', bottom=near_low)
        for x in positions(rnd, 6, MARGIN, W - MARGIN, 200):
            s += cactus(x, height_at(mid_prof, x) - 14, rnd.uniform(110, 170), shade(mid, 0.3))
    elif n == 4:
        s += mid_city(lv, rnd, mid_prof, p, near_low)
    elif n == 5:
        s += layer(mid_prof, mid, rim='#ffffff', name='snowy hills', bottom=near_low)
        for x in positions(rnd, 16, MARGIN * 0.6, W - MARGIN * 0.6, 80):
            s += pine(x, height_at(mid_prof, x) - 26, rnd.uniform(150, 230), shade(mid, 0.25), snow='#eef6ff')
        if p == 1:
            s += cabin(1180, height_at(mid_prof, 1180) - 10, shade(mid, 0.35))
    elif n == 6:
        s += layer(mid_prof, mid, rim=light(mid, 0.25), name='buttes', bottom=near_low)
        for x in positions(rnd, 4, MARGIN + 60, W - MARGIN - 60, 380):
            s += mesa(
                x,
                height_at(mid_prof, x) - 20,
                rnd.uniform(150, 260),
                rnd.uniform(180, 300),
                shade(mid, 0.1),
                light(mid, 0.2),
            )
        if p == 1:
            s += trestle(760, height_at(mid_prof, 900) - 10, 620, shade(mid, 0.4))
    elif n == 7:
        s += layer(mid_prof, mid, rim=light(mid, 0.15), name='swamp bank', bottom=near_low)
        for x in positions(rnd, 7, MARGIN, W - MARGIN, 200):
            s += dead_tree(x, height_at(mid_prof, x) - 10, rnd.uniform(220, 320), shade(mid, 0.2), rnd, 2.2)
        if p == 1:
            s += shack(1150, height_at(mid_prof, 1150) - 30, shade(mid, 0.35), lv['accent'])
    else:
        s += layer(mid_prof, mid, rim=mix(mid, lv['accent'], 0.35), name='lava rocks', bottom=near_low)
        for x in positions(rnd, 7, MARGIN, W - MARGIN, 200):
            y = height_at(mid_prof, x) - 10
            hh = rnd.uniform(100, 220)
            s.append(
                poly(
                    [(x - 50, y), (x - 8, y + hh), (x + 12, y + hh * 0.8), (x + 46, y)],
                    fill=shade(mid, 0.15),
                    stroke=None,
                    name='spire',
                )
            )
        for x in positions(rnd, 3, MARGIN + 100, W - MARGIN - 100, 500):
            s += lava_pool(x, mid_prof, lv['accent'])
    s.append(haze(mid_y - 200, mid_y + 60, hz, 0.0, 0.35))

    # ---- near layer
    edge = shade(near, 0.35)
    if n == 4:
        s += near_rubble(lv, rnd, near_prof)
    else:
        s += layer(near_prof, near, rim=light(near, 0.18), edge=edge, name='near hills')
    if n == 1:
        for x in positions(rnd, 12, MARGIN * 0.5, W - MARGIN * 0.5, 120):
            s += bush(x, height_at(near_prof, x) - 8, rnd.uniform(40, 70), shade(near, 0.15), edge)
        s += fence_line(near_prof, rnd, shade(near, 0.45))
    elif n == 2:
        for x in positions(rnd, 10, MARGIN * 0.6, W - MARGIN * 0.6, 160):
            s += pine(x, height_at(near_prof, x) - 40, rnd.uniform(260, 360), shade(near, 0.2))
    elif n == 3:
        for x in positions(rnd, 5, MARGIN, W - MARGIN, 260):
            s += rock(x, height_at(near_prof, x) - 10, rnd.uniform(60, 110), shade(near, 0.1), edge)
    elif n == 5:
        for x in positions(rnd, 8, MARGIN * 0.6, W - MARGIN * 0.6, 200):
            s += pine(
                x, height_at(near_prof, x) - 40, rnd.uniform(230, 320), shade(near, 0.25), snow='#f4f9ff'
            )
    elif n == 6:
        for x in positions(rnd, 5, MARGIN, W - MARGIN, 260):
            s += rock(x, height_at(near_prof, x) - 10, rnd.uniform(70, 130), shade(near, 0.1), edge)
    elif n == 7:
        s += water(near_prof, lv)
        for x in positions(rnd, 14, MARGIN * 0.5, W - MARGIN * 0.5, 80):
            s += reeds(x, height_at(near_prof, x) - 6, rnd.uniform(50, 90), shade(near, 0.25), rnd)
    elif n == 8:
        for x in positions(rnd, 6, MARGIN, W - MARGIN, 220):
            s += dead_tree(x, height_at(near_prof, x) - 10, rnd.uniform(160, 240), '#1a1016', rnd, 1.6)
        for x, y in [(rnd.uniform(MARGIN, W - MARGIN), rnd.uniform(300, 900)) for _ in range(18)]:
            s.append(
                circle((x, y), rnd.uniform(3, 6), fill='#ffb060', stroke=None, opacity=0.8, name='ember')
            )
    return s


# ---------------------------------------------------------------------------------------------- level pieces


def far_peaks(lv, rnd, prof, p, bottom):
    col = lv['far']
    s = []
    xs = positions(rnd, 5 if p == 1 else 4, MARGIN + 200, W - MARGIN - 200, 330)
    peaks = []
    for i, x in enumerate(xs):
        base = height_at(prof, x) - 40
        h = rnd.uniform(260, 380) * (1.25 if p == 1 and i == len(xs) // 2 else 1)
        w = h * rnd.uniform(1.1, 1.5)
        peaks.append((x, base, w, h))
    # Back peaks in a lighter tone, then the range's front.
    for x, base, w, h in peaks:
        apex = (x + rnd.uniform(-20, 20), base + h)
        body = [
            (x - w, base),
            (apex[0] - w * 0.12, base + h * 0.82),
            apex,
            (apex[0] + w * 0.18, base + h * 0.78),
            (x + w, base),
        ]
        s.append(
            poly(
                body,
                fill=bands((x - w, 0), (x + w, 0), [(light(col, 0.15), 0.5), (shade(col, 0.08), 0.5)]),
                stroke=None,
                name='peak',
            )
        )
        # Snow cap: the top of the peak down to a zigzag snow line.
        sl = base + h * 0.62

        def edge_x(y, left):
            if left:
                return x - w + (apex[0] - x + w) * (y - base) / h
            return x + w - (x + w - apex[0]) * (y - base) / h

        zig = []
        n = 6
        for k in range(n + 1):
            t = k / n
            yy = sl + (12 if k % 2 else -14)
            xx = edge_x(sl, True) + (edge_x(sl, False) - edge_x(sl, True)) * t
            zig.append((xx, yy))
        cap = [(edge_x(sl, True), sl)] + [apex] + [(edge_x(sl, False), sl)] + list(reversed(zig[1:-1]))
        s.append(
            poly(
                cap,
                fill=bands((x - w, 0), (x + w, 0), [('#ffffff', 0.5), ('#d8e8f6', 0.5)]),
                stroke=None,
                name='snow cap',
            )
        )
    s += layer(prof, col, rim=light(col, 0.3), name='far hills', bottom=bottom)
    return s


def snow_caps(prof, col):
    s = []
    # White where the far mountains rise above the snow line.
    line_y = max(y for _, y in prof) - 110
    above = [(x, y) for x, y in prof]
    cap = [(-4, line_y)] + [(x, max(y, line_y)) for x, y in above] + [(W + 4, line_y)]
    jag = []
    for i, (x, y) in enumerate(prof):
        jag.append((x, line_y + (14 if i % 2 else -10) if y > line_y else line_y))
    s.append(poly(cap + list(reversed(jag)), fill='#f4f9ff', stroke=None, name='snow caps'))
    return s


def fields(prof, col, rnd):
    s = []
    for i, x0 in enumerate(range(200, W - 300, 260)):
        w = rnd.uniform(160, 240)
        y0 = height_at(prof, x0 + w / 2) - 60
        c = light(col, 0.18) if i % 2 else mix(col, '#d8c85a', 0.35)
        band_ = [(x0, y0 - 40), (x0 + w, y0 - 50), (x0 + w + 30, y0 + 10), (x0 + 20, y0 + 20)]
        s.append(
            poly(
                clip_convex(band_, rect_pts(MARGIN * 0.5, 0, W - MARGIN, 2000)),
                fill=c,
                stroke=None,
                opacity=0.8,
                name='field',
            )
        )
    return s


def barn(x, y, col, accent):
    s = [
        poly(
            [(x, y), (x + 180, y), (x + 180, y + 120), (x + 90, y + 190), (x, y + 120)],
            fill=mix(accent, col, 0.4),
            stroke=None,
            name='barn',
        )
    ]
    s.append(
        poly(
            [
                (x - 10, y + 118),
                (x + 90, y + 196),
                (x + 190, y + 118),
                (x + 180, y + 112),
                (x + 90, y + 182),
                (x, y + 112),
            ],
            fill=col,
            stroke=None,
        )
    )
    s.append(rect(x + 60, y, 60, 80, 0, fill=col, stroke=None))
    s.append(rect(x + 200, y, 60, 220, 30, fill=mix(col, '#a0a8b0', 0.4), stroke=None, name='silo'))
    return s


def windmill(x, y, col):
    s = [
        poly(
            [(x - 30, y), (x + 30, y), (x + 8, y + 260), (x - 8, y + 260)],
            fill=col,
            stroke=None,
            name='windmill',
        )
    ]
    for k in range(8):
        a = math.radians(k * 45 + 10)
        s.append(
            line(
                [(x, y + 260), (x + 70 * math.cos(a), y + 260 + 70 * math.sin(a))],
                color=col,
                w=10,
                cap='round',
            )
        )
    s.append(circle((x, y + 260), 14, fill=col, stroke=None))
    s.append(poly([(x + 10, y + 260), (x + 90, y + 270), (x + 90, y + 240)], fill=col, stroke=None))
    return s


def watchtower(x, y, col):
    s = []
    for dx in (-40, 40):
        s.append(line([(x + dx, y), (x + dx * 0.6, y + 300)], color=col, w=10))
    s.append(line([(x - 40, y + 40), (x + 32, y + 160), (x - 32, y + 260)], color=col, w=6))
    s.append(rect(x - 45, y + 290, 90, 50, 0, fill=col, stroke=None))
    s.append(
        poly([(x - 60, y + 340), (x + 60, y + 340), (x, y + 390)], fill=col, stroke=None, name='watchtower')
    )
    return s


def cabin(x, y, col):
    s = [rect(x, y, 150, 90, 0, fill=col, stroke=None, name='cabin')]
    s.append(poly([(x - 16, y + 88), (x + 75, y + 150), (x + 166, y + 88)], fill='#eef6ff', stroke=None))
    s.append(rect(x + 110, y + 100, 18, 50, 0, fill=col, stroke=None))
    s.append(rect(x + 30, y + 30, 24, 24, 0, fill='#ffd27a', stroke=None))
    s += smoke_plume(x + 119, y + 160, 200, '#ffffff', 0.5)
    return s


def trestle(x, y, w, col):
    s = [rect(x, y + 160, w, 14, 0, fill=col, stroke=None, name='trestle')]
    for i in range(7):
        px = x + 30 + i * (w - 60) / 6
        s.append(line([(px - 30, y - 40), (px, y + 160), (px + 30, y - 40)], color=col, w=7))
        s.append(line([(px - 20, y + 40), (px + 20, y + 40)], color=col, w=5))
    return s


def shack(x, y, col, accent):
    s = []
    for dx in (10, 60, 110, 150):
        s.append(line([(x + dx, y - 30), (x + dx, y + 40)], color=col, w=9))
    s.append(rect(x, y + 40, 160, 90, 0, fill=col, stroke=None, name='shack'))
    s.append(poly([(x - 16, y + 126), (x + 80, y + 180), (x + 176, y + 126)], fill=col, stroke=None))
    s.append(rect(x + 100, y + 70, 28, 26, 0, fill=accent, stroke=None, opacity=0.9))
    return s


def lava_pool(x, prof, accent):
    """A pool of lava lying in the hill's top line, with its glow on the air above."""
    half = 46
    dxs = range(-half, half + 1, 6)
    top = [(x + dx, height_at(prof, x + dx) - 4) for dx in dxs]
    bottom = [(x + dx, y - 12 * (1 - (dx / half) ** 2)) for (x_, y), dx in zip(top, dxs)][::-1]
    return [
        ellipse((x, height_at(prof, x) + 10), half * 1.4, 30, fill=accent, stroke=None, opacity=0.16, name='glow'),
        poly(top + bottom, fill=accent, stroke=None, name='lava pool'),
        line(top[1:-1], color='#ffd27a', w=3, opacity=0.9, name='lava shine'),
    ]


def bush(x, y, r, col, edge):
    pts_ = fillet(
        [
            (x - r * 1.3, y, 0),
            (x - r * 1.1, y + r * 0.6, r * 0.5),
            (x - r * 0.3, y + r, r * 0.6),
            (x + r * 0.5, y + r * 0.9, r * 0.6),
            (x + r * 1.2, y + r * 0.4, r * 0.5),
            (x + r * 1.3, y, 0),
        ],
        step=12,
    )
    return [poly(pts_, fill=col, stroke=edge, w=3, name='bush')]


def fence_line(prof, rnd, col):
    s = []
    xs = list(range(MARGIN, W - MARGIN, 60))
    for x in xs:
        y = height_at(prof, x) - 10
        s.append(rect(x - 4, y, 8, 56, 2, fill=col, stroke=None))
    for dy in (22, 44):
        pts_ = [(x, height_at(prof, x) - 10 + dy) for x in xs]
        s.append(line(pts_, color=col, w=5, name='fence'))
    return s


def rock(x, y, r, col, edge):
    pts_ = fillet(
        [
            (x - r * 1.2, y, 0),
            (x - r, y + r * 0.6, r * 0.3),
            (x - r * 0.3, y + r, r * 0.3),
            (x + r * 0.6, y + r * 0.8, r * 0.3),
            (x + r * 1.1, y + r * 0.3, r * 0.2),
            (x + r * 1.2, y, 0),
        ],
        step=12,
    )
    return [
        poly(
            pts_, fill=vbands(y, y + r, [(col, 0.6), (light(col, 0.15), 0.4)]), stroke=edge, w=3, name='rock'
        )
    ]


def reeds(x, y, h, col, rnd):
    s = []
    for j in range(4):
        bx = x + j * 7
        hh = h * rnd.uniform(0.7, 1.0)
        s.append(line([(bx, y), (bx + rnd.uniform(-6, 6), y + hh)], color=col, w=3, cap='round'))
    s.append(rect(x + 5, y + h * 0.7, 8, 22, 4, fill=shade(col, 0.2), stroke=None))
    return s


def water(prof, lv):
    y = min(p[1] for p in prof) + 30
    s = [
        rect(
            -4,
            -4,
            W + 8,
            y + 4,
            0,
            fill=vbands(-4, y, [(shade(lv['near'], 0.3), 0.6), (mix(lv['near'], lv['sky'][1], 0.4), 0.4)]),
            stroke=None,
            name='water',
        )
    ]
    for i in range(12):
        x = MARGIN + i * (W - 2 * MARGIN) / 12
        s.append(line([(x, y - 14), (x + 70, y - 14)], color=lv['haze'], w=3, opacity=0.5))
    return s


def far_desert(lv, rnd, prof, p, bottom):
    s = layer(prof, lv['far'], rim=light(lv['far'], 0.2), name='far dunes', bottom=bottom)
    for x in positions(rnd, 3 if p == 1 else 2, MARGIN + 150, W - MARGIN - 150, 450):
        s += mesa(
            x,
            height_at(prof, x) - 20,
            rnd.uniform(260, 420),
            rnd.uniform(140, 240),
            shade(lv['far'], 0.06),
            light(lv['far'], 0.2),
        )
    return s


def far_city(lv, rnd, prof, p, bottom):
    s = []
    col = lv['far']
    x = MARGIN
    while x < W - MARGIN - 60:
        w = rnd.uniform(60, 140)
        if x + w > W - MARGIN:
            break
        h = rnd.uniform(180, 420) * (1.3 if p == 1 and 900 < x < 1400 else 1)
        s += building(
            x,
            prof[0][1] - 100,
            w,
            h + 100,
            col,
            rnd,
            windows=shade(col, 0.08),
            broken=rnd.random() < 0.45,
            lit=lv['accent'],
        )
        x += w + rnd.uniform(-10, 30)
    s += layer(profile(520, [(0, 1, 0)], [(20, 3, 0.3)]), col, name='far ground', bottom=bottom)
    return s


def mid_city(lv, rnd, prof, p, bottom):
    s = []
    col = lv['mid']
    x = MARGIN
    while x < W - MARGIN - 80:
        w = rnd.uniform(90, 180)
        if x + w > W - MARGIN:
            break
        h = rnd.uniform(120, 300)
        s += building(
            x,
            height_at(prof, x) - 60,
            w,
            h + 60,
            col,
            rnd,
            windows=shade(col, 0.2),
            broken=True,
            lit=lv['accent'],
        )
        x += w + rnd.uniform(30, 90)
    s += layer(prof, col, rim=light(col, 0.15), name='mid rubble', bottom=bottom)
    if p == 1:
        s += smoke_plume(1300, height_at(prof, 1300) + 200, 420, '#3a3848', 0.45)
    return s


def near_rubble(lv, rnd, prof):
    col = lv['near']
    s = layer(prof, col, rim=light(col, 0.12), edge=shade(col, 0.35), name='near rubble')
    for x in positions(rnd, 6, MARGIN, W - MARGIN, 250):
        y = height_at(prof, x) - 10
        s.append(
            line(
                [(x, y), (x + 4, y + 180), (x + 40, y + 196)],
                color=shade(col, 0.3),
                w=8,
                cap='round',
                name='bent lamp post',
            )
        )
        s.append(ellipse((x + 48, y + 192), 14, 6, -10, fill=shade(col, 0.3), stroke=None))
    return s


def far_canyon(lv, rnd, prof, p, bottom):
    col = lv['far']
    s = layer(prof, col, rim=light(col, 0.2), name='canyon wall', bottom=bottom)
    for k in range(3):
        yy = min(y for _, y in prof) - 40 - k * 50
        s.append(
            rect(
                -4,
                yy,
                W + 8,
                18,
                0,
                fill=shade(col, 0.08 + 0.05 * k),
                stroke=None,
                opacity=0.7,
                name='stratum',
            )
        )
    for x in positions(rnd, 3, MARGIN + 100, W - MARGIN - 100, 500):
        s += mesa(
            x,
            height_at(prof, x) - 20,
            rnd.uniform(200, 300),
            rnd.uniform(160, 260),
            shade(col, 0.05),
            light(col, 0.15),
        )
    return s


def far_volcano(lv, rnd, prof, p, bottom):
    col = lv['far']
    s = layer(prof, col, rim=mix(col, lv['accent'], 0.3), name='far ridge', bottom=bottom)
    cx = 1200 if p == 1 else rnd.choice([700, 1700])
    scale_ = 1.0 if p == 1 else 0.55
    base = height_at(prof, cx) - 40
    hh = 380 * scale_
    ww = 560 * scale_
    # The cone's flanks go on down to the foot of the mid hills, so no sky shows where the ridge dips
    # below the cone's base.
    spread = (base - bottom) * ww * 0.82 / hh
    left, right = max(MARGIN, cx - ww - spread), min(W - MARGIN, cx + ww + spread)
    cone = [
        (left, bottom),
        (cx - ww, base),
        (cx - ww * 0.18, base + hh),
        (cx + ww * 0.18, base + hh),
        (cx + ww, base),
        (right, bottom),
    ]
    s += smoke_plume(cx, base + hh, 500 * scale_, '#1e1218', 0.6)
    s.append(poly(cone, fill=shade(col, 0.1), stroke=None, name='volcano'))
    s.append(
        poly(
            [
                (cx - ww * 0.18, base + hh),
                (cx + ww * 0.18, base + hh),
                (cx + ww * 0.1, base + hh - 30 * scale_),
                (cx - ww * 0.1, base + hh - 30 * scale_),
            ],
            fill=lv['accent'],
            stroke=None,
        )
    )
    for dx, l in ((-0.08, 0.6), (0.05, 0.8), (0.14, 0.45)):
        x0 = cx + dx * ww
        pts_ = [(x0, base + hh - 20 * scale_)]
        for k in range(1, 6):
            t = k / 5
            pts_.append(
                (x0 + dx * ww * 4 * t + math.sin(k * 2.1 + dx * 30) * 14 * scale_, base + hh * (1 - l * t))
            )
        s.append(line(pts_, color=lv['accent'], w=14 * scale_ + 4, join='round', name='lava flow'))
        s.append(line(pts_, color='#ffd27a', w=4 * scale_ + 2, join='round'))
    return s


# ---------------------------------------------------------------------------------------------- props


def outlined(points, fill, w=OUTLINE):
    return poly(points, fill=fill, stroke=INK, w=w)


def prop_tree(trunk, leaf):
    s = [
        poly(
            [(-14, 0), (-9, 120), (-30, 170), (-20, 176), (0, 140), (18, 182), (28, 176), (9, 120), (14, 0)],
            fill=vbands(0, 180, [(shade(trunk, 0.25), 0.5), (trunk, 0.5)]),
            stroke=INK,
            w=OUTLINE,
            name='trunk',
        )
    ]
    blobs = [(-60, 190, 60), (60, 196, 62), (0, 250, 80), (-38, 262, 52), (42, 258, 56), (0, 190, 70)]
    for x, y, r in blobs:
        s.append(circle((x, y), r, fill=None, stroke=INK, w=OUTLINE * 2))
    for x, y, r in blobs:
        s.append(
            circle(
                (x, y),
                r,
                fill=vbands(y - r, y + r, [(shade(leaf, 0.28), 0.4), (leaf, 0.42), (light(leaf, 0.3), 0.18)]),
                stroke=None,
            )
        )
    for x, y in ((-30, 230), (30, 214), (10, 276), (-56, 200)):
        s.append(circle((x, y), 7, fill='#d8402e', stroke=INK, w=2, name='apple'))
    return s


def prop_fence(col):
    s = []
    for x in (10, 100, 190):
        s.append(
            rect(
                x - 7,
                0,
                14,
                100,
                3,
                fill=vbands(0, 100, [(shade(col, 0.3), 0.5), (col, 0.5)]),
                stroke=INK,
                w=OUTLINE,
            )
        )
        s.append(poly([(x - 7, 100), (x, 110), (x + 7, 100)], fill=col, stroke=INK, w=3))
    for y in (36, 72):
        s.append(
            rect(
                -4,
                y - 8,
                208,
                16,
                3,
                fill=vbands(y - 8, y + 8, [(shade(col, 0.2), 0.5), (light(col, 0.15), 0.5)]),
                stroke=INK,
                w=OUTLINE,
                name='rail',
            )
        )
    for x in (10, 100, 190):
        for y in (36, 72):
            s.append(circle((x, y), 2.5, fill='#3b3a42', stroke=None))
    return s


def prop_haybale():
    s = [
        rect(
            -70,
            0,
            140,
            90,
            30,
            fill=vbands(0, 90, [('#c89a3a', 0.4), ('#e8c25a', 0.45), ('#f8e08a', 0.15)]),
            stroke=INK,
            w=OUTLINE,
            name='hay bale',
        )
    ]
    for y in (24, 46, 68):
        s.append(line([(-60, y), (60, y + 2)], color='#a07a2a', w=2, opacity=0.8))
    for x in (-30, 30):
        s.append(line([(x, 2), (x, 88)], color='#7a5a2a', w=3))
    return s


def prop_scarecrow():
    s = [rect(-5, 0, 10, 200, 2, fill='#8a5a36', stroke=INK, w=3, name='pole')]
    s.append(rect(-70, 130, 140, 10, 3, fill='#8a5a36', stroke=INK, w=3))
    s.append(
        poly(
            [(-40, 80), (40, 80), (60, 140), (-60, 140)], fill='#5a7fae', stroke=INK, w=OUTLINE, name='shirt'
        )
    )
    s.append(rect(-66, 124, 20, 20, 4, fill='#e8c25a', stroke=INK, w=3))
    s.append(rect(46, 124, 20, 20, 4, fill='#e8c25a', stroke=INK, w=3))
    s.append(circle((0, 168), 26, fill='#e8d4a0', stroke=INK, w=OUTLINE, name='head'))
    s.append(
        poly(
            [(-40, 184), (40, 184), (18, 196), (10, 222), (-10, 222), (-18, 196)],
            fill='#8a6a3a',
            stroke=INK,
            w=3,
            name='hat',
        )
    )
    for x in (-9, 9):
        s.append(line([(x - 4, 172), (x + 4, 164)], color=INK, w=3))
        s.append(line([(x - 4, 164), (x + 4, 172)], color=INK, w=3))
    s.append(line([(-12, 152), (-4, 156), (4, 152), (12, 156)], color=INK, w=2.5))
    return s


def prop_signpost(wood_, board_col, symbol='arrow'):
    s = [
        rect(
            -6,
            0,
            12,
            150,
            2,
            fill=vbands(0, 150, [(shade(wood_, 0.3), 0.5), (wood_, 0.5)]),
            stroke=INK,
            w=OUTLINE,
            name='post',
        )
    ]
    b = [(-50, 100), (40, 100), (60, 120), (40, 140), (-50, 140)]
    s.append(
        poly(
            b,
            fill=vbands(100, 140, [(shade(board_col, 0.2), 0.5), (board_col, 0.5)]),
            stroke=INK,
            w=OUTLINE,
            name='board',
        )
    )
    if symbol == 'arrow':
        s.append(
            poly(
                [(-34, 116), (4, 116), (4, 108), (26, 120), (4, 132), (4, 124), (-34, 124)],
                fill='#2a2430',
                stroke=None,
                name='arrow',
            )
        )
    elif symbol == 'skull':
        s.append(circle((-6, 122), 11, fill='#f0e6cc', stroke=None))
        s.append(rect(-12, 106, 12, 8, 2, fill='#f0e6cc', stroke=None))
        s.append(circle((-10, 122), 3, fill='#2a2430', stroke=None))
        s.append(circle((-2, 122), 3, fill='#2a2430', stroke=None))
        s.append(line([(14, 108), (34, 134)], color='#f0e6cc', w=4, cap='round'))
        s.append(line([(14, 134), (34, 108)], color='#f0e6cc', w=4, cap='round'))
    else:
        s.append(poly([(-20, 106), (0, 136), (20, 106)], fill='#f2c230', stroke=INK, w=2.5))
        s.append(rect(-2, 114, 4, 12, 1, fill=INK, stroke=None))
    return s


def prop_pine(col, snow=None):
    s = []
    trunk = '#6a4a2e'
    s.append(
        rect(
            -12,
            0,
            24,
            60,
            3,
            fill=vbands(0, 60, [(shade(trunk, 0.3), 0.5), (trunk, 0.5)]),
            stroke=INK,
            w=OUTLINE,
            name='trunk',
        )
    )
    tiers = [(40, 150, 120), (110, 120, 100), (170, 90, 85), (225, 60, 70)]
    for y, w_, h_ in tiers:
        pts_ = [(-w_, y), (w_, y), (w_ * 0.2, y + h_ * 0.6), (0, y + h_), (-w_ * 0.2, y + h_ * 0.6)]
        pts_ = fillet([(x, yy, 8) for x, yy in pts_], step=12)
        s.append(
            poly(
                pts_,
                fill=vbands(y, y + h_, [(shade(col, 0.3), 0.35), (col, 0.45), (light(col, 0.25), 0.2)]),
                stroke=INK,
                w=OUTLINE,
                name='tier',
            )
        )
        if snow:
            cap = [
                (-w_ * 0.5, y + h_ * 0.3),
                (0, y + h_ - 2),
                (w_ * 0.5, y + h_ * 0.3),
                (w_ * 0.2, y + h_ * 0.36),
                (0, y + h_ * 0.3),
                (-w_ * 0.25, y + h_ * 0.38),
            ]
            s.append(poly(cap, fill='#f4f9ff', stroke=INK, w=2.5, name='snow'))
            s.append(
                poly(
                    [(-w_ + 4, y + 2), (w_ - 4, y + 2), (w_ * 0.6, y + 12), (-w_ * 0.6, y + 12)],
                    fill='#f4f9ff',
                    stroke=INK,
                    w=2.5,
                )
            )
    return s


def prop_stump(wood_, moss=None):
    s = [
        poly(
            [(-46, 0), (-36, 16), (-34, 60), (34, 60), (36, 16), (46, 0)],
            fill=vbands(0, 60, [(shade(wood_, 0.3), 0.5), (wood_, 0.5)]),
            stroke=INK,
            w=OUTLINE,
            name='stump',
        )
    ]
    s.append(ellipse((0, 60), 34, 10, 0, fill='#d8b07a', stroke=INK, w=3, name='cut'))
    s.append(ellipse((0, 60), 20, 5, 0, fill=None, stroke='#a8804a', w=2))
    for x in (-18, 6, 22):
        s.append(line([(x, 8), (x + 2, 48)], color=shade(wood_, 0.45), w=2.5))
    if moss:
        s.append(
            poly(
                fillet([(-40, 10, 4), (-36, 34, 10), (-20, 40, 10), (-8, 26, 8), (-10, 6, 4)], step=10),
                fill=moss,
                stroke=INK,
                w=2.5,
                name='moss',
            )
        )
    return s


def prop_log(wood_):
    s = [
        rect(
            -90,
            0,
            170,
            44,
            22,
            fill=vbands(0, 44, [(shade(wood_, 0.3), 0.4), (wood_, 0.45), (light(wood_, 0.2), 0.15)]),
            stroke=INK,
            w=OUTLINE,
            name='log',
        )
    ]
    s.append(ellipse((80, 22), 14, 22, 0, fill='#d8b07a', stroke=INK, w=3))
    s.append(ellipse((80, 22), 7, 12, 0, fill=None, stroke='#a8804a', w=2))
    for y in (14, 30):
        s.append(line([(-70, y), (40, y + 1)], color=shade(wood_, 0.45), w=2))
    s.append(ellipse((-30, 46), 16, 6, 0, fill='#5aa040', stroke=INK, w=2.5))
    return s


def prop_bush(col, berries=None):
    pts_ = fillet(
        [(-80, 0, 0), (-78, 40, 26), (-46, 74, 30), (0, 86, 34), (48, 72, 30), (80, 38, 26), (82, 0, 0)],
        step=10,
    )
    s = [
        poly(
            pts_,
            fill=vbands(0, 86, [(shade(col, 0.3), 0.4), (col, 0.45), (light(col, 0.3), 0.15)]),
            stroke=INK,
            w=OUTLINE,
            name='bush',
        )
    ]
    for x, y in ((-40, 44), (10, 60), (44, 36), (-10, 28)):
        s.append(line([(x - 10, y - 4), (x, y + 4), (x + 10, y - 4)], color=shade(col, 0.4), w=2.5))
    if berries:
        for x, y in ((-50, 30), (30, 54), (56, 24), (-8, 66)):
            s.append(circle((x, y), 5, fill=berries, stroke=INK, w=1.5))
    return s


def prop_cactus(col):
    s = []
    parts = [(-14, 0, 28, 190), (-54, 70, 22, 70), (32, 96, 22, 64)]
    arms = [(-54, 70, 44, 22), (10, 96, 44, 22)]
    for x, y, w_, h_ in arms:
        s.append(rect(x, y, w_, h_, 11, fill=col, stroke=INK, w=OUTLINE))
    for x, y, w_, h_ in parts:
        s.append(
            rect(
                x,
                y,
                w_,
                h_,
                w_ / 2,
                fill=bands(
                    (x, 0), (x + w_, 0), [(shade(col, 0.25), 0.3), (col, 0.45), (light(col, 0.3), 0.25)]
                ),
                stroke=INK,
                w=OUTLINE,
                name='cactus',
            )
        )
    for x, y, w_, h_ in arms:
        s.append(rect(x + 3, y + 3, w_ - 6, h_ - 6, 8, fill=col, stroke=None))
    for x, y, w_, h_ in parts:
        s.append(line([(x + w_ / 2, y + 8), (x + w_ / 2, y + h_ - 8)], color=shade(col, 0.35), w=2))
    s.append(circle((0, 192), 9, fill='#f07aa8', stroke=INK, w=2, name='flower'))
    return s


def prop_rock(col, cracks=True):
    pts_ = fillet(
        [(-90, 0, 0), (-84, 40, 20), (-40, 82, 24), (20, 90, 24), (70, 58, 24), (94, 0, 0)], step=10
    )
    s = [
        poly(
            pts_,
            fill=vbands(0, 90, [(shade(col, 0.3), 0.4), (col, 0.42), (light(col, 0.3), 0.18)]),
            stroke=INK,
            w=OUTLINE,
            name='rock',
        )
    ]
    if cracks:
        s.append(line([(-20, 84), (-10, 60), (-24, 40)], color=INK, w=2.5))
        s.append(line([(40, 70), (34, 50)], color=INK, w=2.5))
    return s


def prop_skull():
    bone = '#efe6cc'
    s = [
        poly(
            fillet(
                [
                    (-40, 10, 10),
                    (-46, 40, 18),
                    (-24, 62, 16),
                    (24, 62, 16),
                    (46, 40, 18),
                    (40, 10, 10),
                    (14, 0, 6),
                    (-14, 0, 6),
                ],
                step=10,
            ),
            fill=vbands(0, 62, [(shade(bone, 0.2), 0.4), (bone, 0.6)]),
            stroke=INK,
            w=OUTLINE,
            name='cow skull',
        )
    ]
    for sx in (-1, 1):
        s.append(
            poly(
                [(sx * 40, 50), (sx * 78, 64), (sx * 96, 92), (sx * 72, 70), (sx * 36, 60)],
                fill=bone,
                stroke=INK,
                w=3,
                name='horn',
            )
        )
        s.append(ellipse((sx * 18, 36), 10, 12, 0, fill='#2a2430', stroke=None))
    s.append(ellipse((-5, 12), 3, 5, 0, fill='#2a2430', stroke=None))
    s.append(ellipse((5, 12), 3, 5, 0, fill='#2a2430', stroke=None))
    return s


def prop_deadbush(col):
    s = []
    rnd = random.Random(7)
    for i in range(9):
        a = math.radians(30 + i * 15)
        l = rnd.uniform(40, 70)
        p0 = (0, 0)
        p1 = (math.cos(a) * l * 0.5, math.sin(a) * l * 0.5)
        p2 = (math.cos(a) * l + rnd.uniform(-6, 6), math.sin(a) * l)
        s.append(line([p0, p1, p2], color=INK, w=7, cap='round', join='round'))
        s.append(line([p0, p1, p2], color=col, w=3.5, cap='round', join='round', name='twig'))
    return s


def prop_lamp():
    steel = '#5d646c'
    pole = [(0, 0), (4, 180), (30, 230), (80, 236)]
    s = [
        line(pole, color=INK, w=16, cap='round', join='round'),
        line(pole, color=steel, w=9, cap='round', join='round', name='bent pole'),
    ]
    s.append(
        poly(
            [(64, 244), (108, 240), (100, 226), (70, 228)], fill='#3a3942', stroke=INK, w=3, name='lamp head'
        )
    )
    s.append(poly([(72, 228), (98, 226), (94, 220), (76, 222)], fill='#ffe08a', stroke=INK, w=2))
    s.append(rect(-14, 0, 28, 16, 3, fill='#3a3942', stroke=INK, w=3))
    return s


def prop_wreck():
    body = '#7a5a48'
    s = [
        circle((-70, 24), 24, fill='#2b2a31', stroke=INK, w=OUTLINE),
        circle((70, 24), 24, fill='#2b2a31', stroke=INK, w=OUTLINE),
    ]
    shell = fillet(
        [
            (-120, 22, 6),
            (120, 18, 6),
            (124, 56, 10),
            (70, 66, 14),
            (40, 96, 12),
            (-50, 100, 12),
            (-80, 64, 10),
            (-122, 58, 8),
        ],
        step=10,
    )
    s.append(
        poly(
            shell,
            fill=vbands(18, 100, [('#5a3e30', 0.4), (body, 0.45), ('#a07a5e', 0.15)]),
            stroke=INK,
            w=OUTLINE,
            name='burnt wreck',
        )
    )
    s.append(
        poly(
            [(-42, 66), (32, 66), (30, 90), (-40, 92)], fill='#2a2430', stroke=INK, w=3, name='broken window'
        )
    )
    s.append(poly([(-40, 92), (-20, 80), (-6, 92)], fill='#8aa0b0', stroke=None))
    for x, y, r in ((-90, 40, 10), (20, 40, 14), (90, 36, 8)):
        s.append(ellipse((x, y), r * 1.4, r, 0, fill='#a8552a', stroke=None, opacity=0.8, name='rust'))
    return s


def prop_cone():
    s = [rect(-34, 0, 68, 10, 3, fill='#2b2a31', stroke=INK, w=3)]
    s.append(
        poly([(-24, 10), (24, 10), (6, 80), (-6, 80)], fill='#f07a2a', stroke=INK, w=OUTLINE, name='cone')
    )
    s.append(poly([(-17, 34), (17, 34), (13, 48), (-13, 48)], fill='#f8f2e8', stroke=None))
    return s


def prop_hydrant():
    red = '#d8322c'
    s = [rect(-24, 0, 48, 12, 3, fill=shade(red, 0.3), stroke=INK, w=3)]
    s.append(
        rect(
            -18,
            10,
            36,
            62,
            8,
            fill=bands((-18, 0), (18, 0), [(shade(red, 0.3), 0.3), (red, 0.45), (light(red, 0.35), 0.25)]),
            stroke=INK,
            w=OUTLINE,
            name='hydrant',
        )
    )
    s.append(rect(-30, 40, 60, 14, 5, fill=red, stroke=INK, w=3))
    s.append(
        poly(
            fillet([(-18, 72, 0), (-14, 88, 8), (14, 88, 8), (18, 72, 0)], step=10), fill=red, stroke=INK, w=3
        )
    )
    s.append(rect(-4, 88, 8, 8, 2, fill=shade(red, 0.3), stroke=INK, w=2))
    return s


def prop_barricade():
    s = []
    for x in (-60, 60):
        s.append(poly([(x - 20, 0), (x - 6, 70), (x + 6, 70), (x + 20, 0)], fill='#5d646c', stroke=INK, w=3))
    s.append(rect(-90, 56, 180, 30, 4, fill='#f2f0e8', stroke=INK, w=OUTLINE, name='barricade'))
    for k in range(6):
        x = -84 + k * 30
        s.append(
            poly(
                clip_convex([(x, 58), (x + 14, 58), (x + 30, 84), (x + 16, 84)], rect_pts(-88, 58, 176, 26)),
                fill='#e0482e',
                stroke=None,
            )
        )
    s.append(rect(-90, 56, 180, 30, 4, fill=None, stroke=INK, w=OUTLINE))
    s.append(circle((-70, 94), 8, fill='#ffb030', stroke=INK, w=2, name='warning light'))
    return s


def prop_ruin():
    wall = '#8a847c'
    pts_ = [
        (-110, 0),
        (110, 0),
        (110, 160),
        (84, 186),
        (70, 150),
        (40, 210),
        (10, 190),
        (-20, 240),
        (-60, 226),
        (-110, 250),
    ]
    s = [
        poly(
            pts_,
            fill=vbands(0, 250, [(shade(wall, 0.25), 0.4), (wall, 0.45), (light(wall, 0.25), 0.15)]),
            stroke=INK,
            w=OUTLINE,
            name='ruined wall',
        )
    ]
    for x0, y0 in ((-80, 90), (-20, 90), (40, 90), (-80, 170)):
        s.append(rect(x0, y0, 40, 50, 2, fill='#2a2430', stroke=INK, w=3, name='window hole'))
    for x, y in ((-96, 30), (60, 40), (-10, 20), (80, 120)):
        s.append(rect(x, y, 26, 12, 1, fill='#a4553c', stroke=INK, w=2, name='brick'))
    s.append(line([(40, 210), (52, 236), (60, 240)], color='#8a4a2a', w=3, name='rebar'))
    return s


def prop_snowman():
    snow = '#f4f9ff'
    s = []
    for y, r in ((44, 46), (118, 34), (176, 25)):
        s.append(
            circle(
                (0, y),
                r,
                fill=vbands(y - r, y + r, [('#c9dcef', 0.4), (snow, 0.6)]),
                stroke=INK,
                w=OUTLINE,
                name='snow ball',
            )
        )
    s.append(rect(-22, 194, 44, 8, 2, fill='#2a2430', stroke=INK, w=3))
    s.append(rect(-15, 200, 30, 30, 3, fill='#2a2430', stroke=INK, w=3, name='hat'))
    s.append(rect(-15, 202, 30, 7, 0, fill='#e0482e', stroke=None))
    s.append(poly([(2, 176), (34, 170), (2, 170)], fill='#f07a2a', stroke=INK, w=2, name='carrot'))
    for x in (-9, 9):
        s.append(circle((x, 184), 3.5, fill='#2a2430', stroke=None))
    for y in (100, 118, 136):
        s.append(circle((0, y), 3.5, fill='#2a2430', stroke=None))
    s.append(rect(-30, 146, 60, 14, 6, fill='#e0482e', stroke=INK, w=3, name='scarf'))
    s.append(rect(10, 118, 14, 36, 6, fill='#e0482e', stroke=INK, w=3))
    for sx in (-1, 1):
        s.append(
            line(
                [(sx * 30, 124), (sx * 64, 150), (sx * 72, 164)],
                color='#6a4a2e',
                w=5,
                cap='round',
                name='arm',
            )
        )
        s.append(line([(sx * 64, 150), (sx * 78, 150)], color='#6a4a2e', w=3.5, cap='round'))
    return s


def prop_icerock():
    s = [
        poly(
            fillet(
                [(-80, 0, 0), (-70, 50, 16), (-20, 80, 18), (40, 74, 18), (84, 30, 14), (86, 0, 0)], step=10
            ),
            fill=vbands(0, 80, [('#5f819e', 0.4), ('#7d9dba', 0.45), ('#a9c4dc', 0.15)]),
            stroke=INK,
            w=OUTLINE,
            name='rock',
        )
    ]
    s.append(
        poly(
            fillet(
                [(-66, 50, 10), (-20, 84, 14), (40, 78, 14), (80, 34, 10), (40, 58, 10), (-20, 64, 10)],
                step=10,
            ),
            fill='#f4f9ff',
            stroke=INK,
            w=3,
            name='snow',
        )
    )
    for x in (-40, 10, 50):
        s.append(poly([(x - 5, 20), (x + 5, 20), (x, 2)], fill='#dff0ff', stroke='#6f93b8', w=1.5))
    return s


def prop_hoodoo(col):
    s = []
    segs = [(0, 70, 60), (66, 120, 44), (118, 170, 52), (168, 210, 36)]
    for y0, y1, w_ in segs:
        s.append(
            rect(
                -w_,
                y0,
                2 * w_,
                y1 - y0 + 6,
                14,
                fill=vbands(y0, y1, [(shade(col, 0.3), 0.4), (col, 0.45), (light(col, 0.3), 0.15)]),
                stroke=INK,
                w=OUTLINE,
                name='rock tier',
            )
        )
    s.append(
        ellipse(
            (4, 222),
            62,
            20,
            0,
            fill=vbands(202, 242, [(shade(col, 0.35), 0.5), (light(col, 0.15), 0.5)]),
            stroke=INK,
            w=OUTLINE,
            name='cap stone',
        )
    )
    return s


def prop_minesign():
    s = []
    for x in (-70, 70):
        s.append(
            rect(
                x - 8,
                0,
                16,
                170,
                2,
                fill=vbands(0, 170, [('#5a3a22', 0.5), ('#7a5232', 0.5)]),
                stroke=INK,
                w=OUTLINE,
            )
        )
    s.append(rect(-90, 150, 180, 20, 2, fill='#7a5232', stroke=INK, w=OUTLINE, name='beam'))
    s.append(rect(-60, 90, 120, 50, 3, fill='#e8c25a', stroke=INK, w=OUTLINE, name='warning board'))
    for k in range(5):
        x = -56 + k * 26
        s.append(
            poly(
                clip_convex(
                    [(x, 92), (x + 12, 92), (x + 24, 104), (x + 12, 104)], rect_pts(-58, 92, 116, 12)
                ),
                fill='#2a2430',
                stroke=None,
            )
        )
    s.append(poly([(-14, 110), (0, 134), (14, 110)], fill='#2a2430', stroke=None, name='danger sign'))
    s.append(rect(-2, 116, 4, 10, 1, fill='#e8c25a', stroke=None))
    s.append(circle((0, 113), 2, fill='#e8c25a', stroke=None))
    return s


def prop_ribs():
    bone = '#efe6cc'
    s = [
        line([(-70, 8), (70, 14)], color=INK, w=12, cap='round'),
        line([(-70, 8), (70, 14)], color=bone, w=6, cap='round'),
    ]
    for k in range(5):
        x = -50 + k * 24
        pts_ = [(x, 10), (x - 6, 50 - k * 3), (x + 14, 74 - k * 6)]
        s.append(line(pts_, color=INK, w=11, cap='round', join='round'))
        s.append(line(pts_, color=bone, w=5, cap='round', join='round', name='rib'))
    return s


def prop_deadtree(col):
    rnd = random.Random(21)
    s = []
    trunk = [(-24, 0), (-14, 90), (-30, 170), (-8, 180), (2, 120), (16, 210), (34, 204), (14, 100), (26, 0)]
    branches = [
        [(-18, 150), (-70, 190), (-96, 184)],
        [(14, 170), (64, 230), (90, 236)],
        [(-6, 120), (40, 140), (66, 130)],
        [(-26, 172), (-40, 236), (-30, 260)],
    ]
    for b in branches:
        s.append(line(b, color=INK, w=16, cap='round', join='round'))
    s.append(
        poly(
            trunk,
            fill=vbands(0, 210, [(shade(col, 0.3), 0.5), (col, 0.5)]),
            stroke=INK,
            w=OUTLINE,
            name='dead tree',
        )
    )
    for b in branches:
        s.append(line(b, color=col, w=9, cap='round', join='round'))
    # Hanging moss.
    for x, y in ((-70, 188), (60, 226), (40, 138), (-34, 236)):
        l = rnd.uniform(30, 50)
        s.append(
            poly(
                [(x - 8, y), (x + 8, y), (x + 3, y - l), (x - 1, y - l * 0.7), (x - 4, y - l)],
                fill='#7a8a4a',
                stroke=INK,
                w=2,
                name='moss',
            )
        )
    return s


def prop_gravestone():
    stone = '#8a8e94'
    s = [rect(-40, 0, 80, 12, 3, fill=shade(stone, 0.3), stroke=INK, w=3)]
    s.append(
        poly(
            fillet([(-30, 10, 0), (-30, 90, 28), (30, 90, 28), (30, 10, 0)], step=10),
            fill=vbands(10, 100, [(shade(stone, 0.25), 0.4), (stone, 0.45), (light(stone, 0.3), 0.15)]),
            stroke=INK,
            w=OUTLINE,
            name='gravestone',
        )
    )
    s.append(rect(-4, 40, 8, 36, 1, fill=shade(stone, 0.45), stroke=None))
    s.append(rect(-14, 60, 28, 8, 1, fill=shade(stone, 0.45), stroke=None))
    s.append(poly([(-30, 30), (-14, 26), (-22, 14), (-30, 16)], fill='#6a8a3a', stroke=INK, w=2, name='moss'))
    return s


def prop_lantern():
    s = [rect(-5, 0, 10, 160, 2, fill='#5a4634', stroke=INK, w=3, name='post')]
    s.append(line([(0, 156), (30, 156), (30, 140)], color=INK, w=4))
    s.append(rect(18, 104, 24, 36, 4, fill='#d8f070', stroke=INK, w=3, name='lantern'))
    s.append(rect(16, 138, 28, 6, 2, fill='#3a3942', stroke=INK, w=2))
    s.append(rect(16, 100, 28, 6, 2, fill='#3a3942', stroke=INK, w=2))
    for r, a in ((40, 0.12), (26, 0.2)):
        s.append(circle((30, 122), r, fill='#d8f070', stroke=None, opacity=a))
    return s


def prop_lavarock():
    s = [
        poly(
            fillet(
                [(-80, 0, 0), (-70, 46, 14), (-24, 80, 16), (30, 76, 16), (76, 40, 14), (84, 0, 0)], step=10
            ),
            fill=vbands(0, 80, [('#231d23', 0.45), ('#3a3036', 0.4), ('#54464c', 0.15)]),
            stroke=INK,
            w=OUTLINE,
            name='lava rock',
        )
    ]
    for pts_ in ([(-50, 10), (-30, 34), (-36, 56)], [(10, 6), (20, 40), (40, 52)], [(-10, 70), (0, 50)]):
        s.append(line(pts_, color='#7a2a18', w=8, join='round'))
        s.append(line(pts_, color='#ff7a1a', w=4, join='round', name='glow'))
        s.append(line(pts_, color='#ffd27a', w=1.5, join='round'))
    return s


def prop_charredtree():
    col = '#2a2024'
    s = []
    trunk = [(-18, 0), (-10, 120), (-22, 180), (-6, 186), (2, 140), (14, 200), (28, 194), (10, 110), (20, 0)]
    branches = [[(-14, 160), (-60, 184)], [(10, 170), (48, 210)], [(4, 100), (40, 120)]]
    for b in branches:
        s.append(line(b, color=INK, w=13, cap='round'))
    s.append(
        poly(
            trunk,
            fill=vbands(0, 200, [('#1c1418', 0.5), (col, 0.5)]),
            stroke=INK,
            w=OUTLINE,
            name='charred tree',
        )
    )
    for b in branches:
        s.append(line(b, color=col, w=7, cap='round'))
    for x, y in ((-4, 60), (6, 130)):
        s.append(line([(x, y), (x + 4, y + 14)], color='#ff7a1a', w=3, cap='round', name='ember crack'))
    return s


def prop_skullpole():
    bone = '#efe6cc'
    s = [rect(-5, 0, 10, 170, 2, fill='#4a3424', stroke=INK, w=3, name='pole')]
    s.append(
        circle(
            (0, 176),
            24,
            fill=vbands(152, 200, [(shade(bone, 0.25), 0.4), (bone, 0.6)]),
            stroke=INK,
            w=OUTLINE,
            name='skull',
        )
    )
    s.append(rect(-12, 148, 24, 14, 3, fill=bone, stroke=INK, w=3))
    for x in (-9, 9):
        s.append(circle((x, 176), 6, fill='#2a2430', stroke=None))
    for x in (-6, 0, 6):
        s.append(line([(x, 150), (x, 158)], color=INK, w=2))
    return s


def prop_obsidian():
    s = []
    for x, h_, w_ in ((-30, 120, 26), (10, 170, 30), (42, 90, 22)):
        s.append(
            poly(
                [(x - w_, 0), (x - 4, h_), (x + 6, h_ * 0.92), (x + w_, 0)],
                fill=bands(
                    (x - w_, 0), (x + w_, 0), [('#1a141c', 0.45), ('#3a2e44', 0.35), ('#6a5a7a', 0.2)]
                ),
                stroke=INK,
                w=OUTLINE,
                name='obsidian',
            )
        )
    return s


def props(lv):
    n = lv['n']
    near, mid = lv['near'], lv['mid']
    wood_ = '#8a5a36'
    if n == 1:
        return {
            'tree': prop_tree('#7a5232', '#6fb23e'),
            'fence': prop_fence('#b8894e'),
            'haybale': prop_haybale(),
            'scarecrow': prop_scarecrow(),
            'signpost': prop_signpost(wood_, '#d8b07a'),
        }
    if n == 2:
        return {
            'pine': prop_pine('#3f8a4e'),
            'stump': prop_stump('#7a5232', '#5aa040'),
            'log': prop_log('#7a5232'),
            'bush': prop_bush('#4f9a3c', '#d8402e'),
            'signpost': prop_signpost(wood_, '#c8a06a'),
        }
    if n == 3:
        return {
            'cactus': prop_cactus('#5a9a3c'),
            'rock': prop_rock('#c98e5a'),
            'cow_skull': prop_skull(),
            'dead_bush': prop_deadbush('#a07a3a'),
            'signpost': prop_signpost('#8a6a3a', '#e8c27a', 'warning'),
        }
    if n == 4:
        return {
            'ruin': prop_ruin(),
            'lamp': prop_lamp(),
            'wreck': prop_wreck(),
            'cone': prop_cone(),
            'hydrant': prop_hydrant(),
            'barricade': prop_barricade(),
        }
    if n == 5:
        return {
            'snowman': prop_snowman(),
            'pine': prop_pine('#3f7a5e', snow=True),
            'ice_rock': prop_icerock(),
            'signpost': prop_signpost(wood_, '#e8eef4', 'warning'),
        }
    if n == 6:
        return {
            'hoodoo': prop_hoodoo('#b8644a'),
            'boulder': prop_rock('#a8583e'),
            'mine_sign': prop_minesign(),
            'ribs': prop_ribs(),
            'dead_bush': prop_deadbush('#8a5a3a'),
        }
    if n == 7:
        return {
            'dead_tree': prop_deadtree('#5a4a3a'),
            'stump': prop_stump('#5a4632', '#7a9a3a'),
            'gravestone': prop_gravestone(),
            'lantern': prop_lantern(),
            'bush': prop_bush('#4a6a3a'),
        }
    return {
        'lava_rock': prop_lavarock(),
        'charred_tree': prop_charredtree(),
        'skull_pole': prop_skullpole(),
        'obsidian': prop_obsidian(),
        'signpost': prop_signpost('#4a3424', '#8a6a5a', 'skull'),
    }


def write_all():
    for lv in LEVELS:
        n = lv['n']
        for p in (1, 2, 3):
            what = 'with the level\'s landmark, shown first' if p == 1 else 'repeating'
            Art(
                'backgrounds/level%d_panel%d' % (n, p),
                (W / 100, H / 100),
                ppu=PPU,
                view=[0, 0, W, H],
                desc='Level %d (%s) background panel %d, %s; meets every other panel of the level seamlessly'
                % (n, lv['name'], p, what),
            ).add(artlib.merge_flat(panel(lv, p))).write()
        for key, shapes in props(lv).items():
            fit(
                'backgrounds/level%d_prop_%s' % (n, key),
                shapes,
                pivot_at=(0, 0),
                margin=2,
                desc='Level %d (%s) scenery: %s; pivot at its foot on the ground'
                % (n, lv['name'], key.replace('_', ' ')),
            ).write()
