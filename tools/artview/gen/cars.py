"""The cars: bodies, wheels of tyre levels 0–3, armour plates, and the shared booster, roof gun and
muzzle flash. Every car faces right; art units are centimetres."""
import math

from artlib import (
    INK,
    OUTLINE,
    DETAIL,
    Art,
    arc,
    band,
    circle,
    clip_convex,
    ellipse,
    fillet,
    fit,
    light,
    line,
    mix,
    move,
    num,
    poly,
    rect,
    rect_pts,
    shade,
    star,
    turn,
    vbands,
    lin,
    alpha,
)

GLASS_TOP = '#9fd0e2'
GLASS_LOW = '#3e5d77'
WELL = '#221e2a'
RUBBER = '#2b2a31'
STEEL = '#8f9aa6'
CHROME = '#d5dde3'
HEAD = '#fff2b0'
TAIL = '#e0392f'


def P(x, y, r=0):
    return (x, y, r)


# Each car: contour from the front-bottom corner over the top to the rear-bottom corner (x, y, corner
# radius), the sill height, the wheels (x of each centre, rear first), axle height and radius, windows,
# the armour slices (index ranges of the contour), the gun and booster mounts, and its own details.
CARS = [
    dict(
        key='car0',
        label='Mini',
        color='#58b3d8',
        r=55,
        axle=26,
        sill=4,
        wheels=[74, 276],
        desc='Mini: small round city car, sky blue with a cream roof',
        contour=[
            P(346, 4, 10),
            P(353, 44, 18),
            P(344, 84, 30),
            P(296, 104, 50),
            P(266, 108, 6),
            P(236, 158, 24),
            P(92, 162, 34),
            P(28, 130, 26),
            P(0, 80, 24),
            P(6, 4, 10),
        ],
        armor=((0, 4), (4, 7), (7, 9)),
        windows=[
            [P(256, 113, 4), P(232, 150, 8), P(168, 152, 6), P(168, 113, 4)],
            [P(158, 113, 4), P(158, 152, 6), P(98, 152, 10), P(62, 118, 6)],
        ],
        crease=58,
        belt=[(330, 96), (266, 108), (60, 108), (16, 100)],
        doors=[[(164, 16), (164, 110)], [(252, 34), (258, 106)]],
        handles=[(226, 98)],
        head=('circle', 343, 68, 10),
        tail=(0, 78, 12, 20),
        bumpers=[(316, 6, 42, 22), (-6, 6, 40, 22)],
        roof_color='#f3ecd8',
        roof_from=150,
        gun=(160, 162),
        turbo=(40, 126),
    ),
    dict(
        key='car1',
        label='Dodge',
        color='#e2782a',
        r=62,
        axle=26,
        sill=4,
        wheels=[96, 388],
        desc='Dodge: muscle car, burnt orange with a black side stripe and a hood scoop',
        contour=[
            P(474, 4, 8),
            P(482, 46, 8),
            P(478, 86, 8),
            P(400, 98, 30),
            P(312, 104, 8),
            P(256, 148, 24),
            P(186, 150, 30),
            P(86, 112, 40),
            P(14, 104, 10),
            P(0, 80, 10),
            P(4, 4, 8),
        ],
        armor=((0, 4), (4, 7), (7, 10)),
        windows=[
            [P(300, 109, 4), P(256, 142, 10), P(202, 144, 6), P(202, 109, 4)],
            [P(194, 109, 4), P(194, 144, 6), P(178, 145, 10), P(112, 112, 6)],
        ],
        crease=56,
        belt=[(470, 88), (312, 104), (90, 104), (16, 98)],
        doors=[[(198, 14), (198, 108)], [(306, 30), (306, 104)]],
        handles=[(282, 94)],
        head=('rect', 470, 60, 14, 16),
        tail=(-2, 74, 10, 18),
        bumpers=[(444, 8, 44, 20), (-6, 8, 44, 20)],
        chrome_bumpers=True,
        stripe=(66, 80),
        scoop=[(372, 100), (384, 114), (426, 112), (440, 94)],
        gun=(220, 150),
        turbo=(52, 106),
    ),
    dict(
        key='car2',
        label='Porsche',
        color='#f2c12e',
        r=62,
        axle=26,
        sill=4,
        wheels=[88, 350],
        desc='Porsche: rounded sports coupe, yellow, long sloping tail with a duck-tail spoiler',
        contour=[
            P(434, 4, 10),
            P(442, 36, 14),
            P(432, 62, 24),
            P(384, 86, 34),
            P(330, 93, 30),
            P(290, 98, 6),
            P(236, 138, 40),
            P(170, 142, 50),
            P(70, 100, 60),
            P(8, 72, 16),
            P(4, 4, 10),
        ],
        armor=((0, 5), (5, 8), (8, 10)),
        windows=[
            [P(280, 103, 4), P(240, 132, 14), P(176, 136, 6), P(176, 103, 4)],
            [P(168, 103, 4), P(168, 136, 6), P(150, 137, 16), P(98, 105, 6)],
        ],
        crease=54,
        belt=[(426, 70), (290, 98), (90, 98), (20, 80)],
        doors=[[(172, 14), (172, 102)], [(286, 30), (286, 98)]],
        handles=[(256, 90)],
        head=('ellipse', 400, 78, 13, 8, -22),
        tail=(0, 54, 10, 14),
        bumpers=[(414, 6, 34, 18), (-4, 6, 34, 18)],
        lower_color='#2e2a33',
        lower_to=22,
        spoiler=[(14, 74), (4, 90), (60, 96), (62, 86)],
        gun=(200, 140),
        turbo=(40, 90),
    ),
    dict(
        key='car3',
        label='Mercedes',
        color='#55606f',
        r=60,
        axle=26,
        sill=4,
        wheels=[80, 208, 428],
        desc='Mercedes: long graphite saloon on three wheels (a tandem at the rear), chrome grille and trims',
        contour=[
            P(514, 4, 8),
            P(522, 52, 8),
            P(516, 88, 10),
            P(420, 97, 16),
            P(372, 101, 6),
            P(330, 146, 16),
            P(150, 148, 16),
            P(108, 104, 10),
            P(22, 100, 12),
            P(2, 76, 10),
            P(6, 4, 8),
        ],
        armor=((0, 4), (4, 7), (7, 10)),
        windows=[
            [P(362, 105, 4), P(330, 140, 8), P(266, 142, 4), P(266, 105, 4)],
            [P(258, 105, 4), P(258, 142, 4), P(186, 142, 4), P(186, 105, 4)],
            [P(178, 105, 4), P(178, 142, 4), P(156, 142, 8), P(122, 107, 4)],
        ],
        crease=54,
        belt=[(512, 92), (372, 101), (108, 101), (20, 96)],
        doors=[[(262, 14), (262, 104)], [(182, 14), (182, 104)], [(366, 32), (366, 101)]],
        handles=[(340, 92), (236, 92)],
        head=('rect', 508, 64, 16, 16),
        tail=(-2, 70, 10, 20),
        bumpers=[(490, 8, 38, 20), (-6, 8, 40, 20)],
        chrome_bumpers=True,
        trim=60,
        grille=(506, 30, 14, 50),
        gun=(240, 148),
        turbo=(50, 102),
    ),
    dict(
        key='car4',
        label='MonsterTruck',
        color='#7c42b8',
        r=90,
        axle=30,
        sill=76,
        wheels=[120, 370],
        desc='MonsterTruck: purple pickup with lime flames, lifted high on a frame over huge wheels',
        contour=[
            P(468, 76, 8),
            P(478, 118, 8),
            P(472, 150, 12),
            P(356, 160, 16),
            P(322, 166, 6),
            P(290, 222, 14),
            P(204, 224, 14),
            P(196, 168, 4),
            P(20, 168, 8),
            P(4, 152, 8),
            P(8, 76, 8),
        ],
        armor=((0, 4), (4, 7), (8, 10)),
        windows=[[P(312, 170, 4), P(288, 214, 8), P(226, 216, 6), P(222, 170, 4)]],
        crease=110,
        belt=[(470, 152), (322, 166), (204, 166), (20, 164)],
        doors=[[(216, 84), (216, 166)], [(318, 96), (318, 166)]],
        handles=[(292, 154)],
        head=('rect', 466, 124, 14, 16),
        tail=(0, 132, 10, 18),
        bumpers=[(456, 74, 34, 24), (-10, 74, 34, 24)],
        frame=True,
        flames=True,
        lightbar=(214, 280, 224),
        gun=(246, 224),
        turbo=(90, 168),
    ),
    dict(
        key='car5',
        label='Truck',
        color='#e9dfc4',
        r=68,
        axle=30,
        sill=24,
        wheels=[72, 218, 430],
        desc='Truck: cream flatbed truck on three wheels (a tandem under the bed), wooden deck',
        contour=[
            P(514, 24, 8),
            P(522, 70, 8),
            P(518, 120, 12),
            P(470, 130, 20),
            P(448, 136, 6),
            P(426, 216, 12),
            P(344, 220, 12),
            P(338, 26, 4),
        ],
        armor=((0, 4), (4, 6), None),
        windows=[[P(438, 141, 4), P(420, 208, 8), P(362, 210, 6), P(360, 141, 4)]],
        crease=70,
        belt=[(516, 118), (448, 136), (350, 136)],
        doors=[[(352, 30), (352, 138)], [(444, 46), (444, 134)]],
        handles=[(420, 126)],
        head=('rect', 510, 86, 14, 18),
        tail=(-4, 110, 10, 14),
        bumpers=[(494, 18, 36, 24)],
        flatbed=True,
        cab_stripe=(88, 100),
        gun=(384, 220),
        turbo=(120, 134),
    ),
    dict(
        key='car6',
        label='Lambo',
        color='#9bd62c',
        r=60,
        axle=22,
        sill=4,
        wheels=[96, 350],
        desc='Lambo: low wedge supercar, lime green, sharp lines, side intake and rear wing',
        contour=[
            P(456, 4, 6),
            P(467, 28, 6),
            P(452, 54, 8),
            P(356, 98, 40),
            P(300, 110, 6),
            P(226, 140, 20),
            P(170, 140, 20),
            P(56, 108, 10),
            P(8, 100, 6),
            P(2, 50, 6),
            P(8, 4, 6),
        ],
        armor=((0, 4), (4, 7), (7, 10)),
        windows=[[P(290, 114, 3), P(228, 135, 10), P(172, 135, 6), P(150, 114, 3)]],
        crease=50,
        belt=[(456, 46), (300, 110), (60, 106), (10, 96)],
        doors=[[(296, 26), (298, 110)], [(160, 20), (146, 112)]],
        handles=[],
        head=('poly', [(430, 58), (456, 40), (458, 48), (436, 64)]),
        tail=(0, 64, 10, 12),
        bumpers=[],
        lower_color='#23222a',
        lower_to=16,
        intake=[(150, 50), (112, 92), (150, 100), (168, 60)],
        wing=[(16, 102), (20, 120), (84, 126), (86, 116)],
        gun=(198, 140),
        turbo=(50, 108),
    ),
    dict(
        key='car7',
        label='FireTruck',
        color='#d8322c',
        r=70,
        axle=30,
        sill=24,
        wheels=[100, 410],
        desc='FireTruck: red cab-over fire engine with a white stripe, lockers, light bar and a ladder on top',
        contour=[
            P(516, 24, 8),
            P(524, 64, 8),
            P(520, 132, 10),
            P(512, 226, 16),
            P(496, 238, 10),
            P(402, 238, 8),
            P(398, 210, 4),
            P(4, 210, 8),
            P(0, 24, 8),
        ],
        armor=((0, 3), (3, 5), (6, 8)),
        windows=[[P(506, 148, 4), P(500, 222, 8), P(436, 222, 6), P(436, 148, 4)]],
        crease=66,
        belt=[(520, 140), (402, 142), (6, 142)],
        doors=[[(428, 30), (428, 232)], [(510, 40), (510, 140)]],
        handles=[(450, 136)],
        head=('rect', 510, 90, 16, 18),
        tail=(-4, 120, 10, 22),
        bumpers=[(500, 18, 34, 26), (-8, 18, 30, 24)],
        fire=True,
        lightbar=(412, 490, 238),
        gun=(448, 238),
        turbo=(70, 256),
    ),
    dict(
        key='tutorial',
        label='Tutorial',
        color='#b8693c',
        r=60,
        axle=26,
        sill=4,
        wheels=[80, 300],
        desc='Tutorial car: an old rusty pickup with a primer-grey door',
        contour=[
            P(374, 4, 8),
            P(382, 46, 8),
            P(376, 90, 12),
            P(310, 104, 16),
            P(272, 110, 4),
            P(254, 162, 10),
            P(176, 164, 10),
            P(170, 112, 4),
            P(6, 112, 6),
            P(2, 60, 6),
            P(6, 4, 8),
        ],
        armor=((0, 4), (4, 7), (8, 10)),
        windows=[[P(262, 115, 3), P(250, 156, 6), P(192, 157, 4), P(186, 115, 3)]],
        crease=56,
        belt=[(376, 92), (272, 110), (170, 110), (8, 106)],
        doors=[[(182, 14), (182, 112)], [(268, 30), (268, 108)]],
        handles=[(244, 100)],
        head=('circle', 372, 68, 10),
        tail=(-2, 84, 10, 16),
        bumpers=[(352, 6, 36, 22), (-8, 6, 30, 22)],
        primer=(182, 268),
        rust=True,
        gun=(214, 164),
        turbo=(80, 112),
    ),
]


# ---------------------------------------------------------------------------------------------- body


def arch_points(car, wx):
    ra = car['r'] + 7
    cy, sill = car['axle'], car['sill']
    dy = sill - cy
    dx = math.sqrt(max(0.0, ra * ra - dy * dy))
    a_left = math.degrees(math.atan2(dy, -dx))
    a_right = math.degrees(math.atan2(dy, dx))
    if a_left < a_right:
        a_left += 360  # over the top, from the rear side to the front side
    return arc(wx, cy, ra, a_left, a_right, 6)


def body_outline(car):
    pts_ = fillet(car['contour'], closed=False, step=8)
    bottom = []
    for wx in car['wheels']:
        bottom.extend(arch_points(car, wx))
    if car.get('flatbed'):
        bottom = arch_points(car, car['wheels'][-1])
    return pts_ + bottom


def above(points, y, x0=-1000, x1=2000):
    return clip_convex(points, rect_pts(x0, y, x1 - x0, 2000))


def below(points, y, x0=-1000, x1=2000):
    return clip_convex(points, rect_pts(x0, -1000, x1 - x0, 1000 + y))


def between_x(points, x0, x1):
    return clip_convex(points, rect_pts(x0, -1000, x1 - x0, 3000))


def glass(points):
    pl = fillet(points, step=10)
    ys = [p[1] for p in pl]
    y0, y1 = min(ys), max(ys)
    shapes = [
        poly(
            pl, fill=vbands(y0, y1, [(GLASS_LOW, 0.42), ('#5f88a3', 0.18), (GLASS_TOP, 0.4)]), stroke=INK, w=3
        )
    ]
    xs = [p[0] for p in pl]
    x0, x1 = min(xs), max(xs)
    w = x1 - x0
    streak = [
        (x0 + w * 0.30, y0 - 5),
        (x0 + w * 0.46, y0 - 5),
        (x0 + w * 0.78, y1 + 5),
        (x0 + w * 0.62, y1 + 5),
    ]
    cut = clip_convex(streak, pl)
    if len(cut) >= 3:
        shapes.append(poly(cut, fill='#ffffff', stroke=None, opacity=0.45))
    return shapes


def body_fill(car, y0, y1):
    base = car['color']
    crease = car['crease']
    h = y1 - y0
    low = (crease - y0) / h
    mud = min(0.12, low * 0.4)
    return vbands(
        y0,
        y1,
        [
            (shade(base, 0.45), mud),
            (shade(base, 0.25), low - mud),
            (base, 1 - low - 0.05),
            (light(base, 0.45), 0.05),
        ],
    )


def body_shapes(car):
    outline = body_outline(car)
    ys = [p[1] for p in outline]
    y0, y1 = min(ys), max(ys)
    s = []
    # Wheel wells behind the body, seen through the arches.
    for wx in car['wheels']:
        well = arch_points(car, wx)
        s.append(poly(well, fill=WELL, stroke=None))
    if car.get('frame'):
        s += monster_frame(car)
    if car.get('flatbed'):
        s += flatbed(car)
    s.append(poly(outline, fill=body_fill(car, y0, y1), stroke=None, name='body'))
    if car.get('roof_color'):
        cap = above(outline, car['roof_from'])
        s.append(
            poly(
                cap,
                fill=vbands(
                    car['roof_from'], y1, [(car['roof_color'], 0.8), (light(car['roof_color'], 0.6), 0.2)]
                ),
                stroke=None,
                name='roof',
            )
        )
    if car.get('lower_color'):
        low = below(outline, car['lower_to'])
        s.append(poly(low, fill=car['lower_color'], stroke=None, name='sill'))
    if car.get('stripe'):
        a, b = car['stripe']
        st = clip_convex(outline, [(30, a), (470, a + 4), (470, b + 4), (30, b)])
        s.append(poly(st, fill='#1f1d24', stroke=None, name='stripe'))
    if car.get('primer'):
        a, b = car['primer']
        st = between_x(below(outline, 112), a, b)
        s.append(
            poly(
                st,
                fill=vbands(0, 112, [('#6f7477', 0.45), ('#8b9094', 0.55)]),
                stroke=None,
                name='primer door',
            )
        )
    if car.get('cab_stripe'):
        a, b = car['cab_stripe']
        st = clip_convex(outline, rect_pts(330, a, 200, b - a))
        s.append(poly(st, fill='#2f8a8f', stroke=None, name='stripe'))
    if car.get('flames'):
        s += flames(car, outline)
    if car.get('fire'):
        s += fire_details(car, outline)
    # Highlight along the shoulder and the body's outline.
    s.append(line(car['belt'], color=light(car['color'], 0.6), w=4, opacity=0.75, name='shoulder light'))
    s.append(poly(outline, fill=None, stroke=INK, w=OUTLINE, name='outline'))
    for d in car['doors']:
        s.append(line(d, color=INK, w=DETAIL, opacity=0.8, name='door'))
    for hx, hy in car['handles']:
        s.append(rect(hx, hy, 18, 6, 3, fill='#2a2830', stroke=None, name='handle'))
    for win in car['windows']:
        s += glass(win)
    if car.get('scoop'):
        s.append(poly(car['scoop'], fill=shade(car['color'], 0.15), stroke=INK, w=3, name='hood scoop'))
        s.append(poly([(390, 104), (396, 110), (420, 109), (426, 101)], fill='#1f1d24', stroke=None))
    if car.get('spoiler'):
        s.append(poly(car['spoiler'], fill=shade(car['color'], 0.1), stroke=INK, w=3, name='spoiler'))
    if car.get('intake'):
        s.append(poly(car['intake'], fill='#1f1d24', stroke=INK, w=3, name='intake'))
        s.append(line([(140, 62), (118, 90)], color='#4a4652', w=3))
        s.append(line([(152, 66), (130, 94)], color='#4a4652', w=3))
    if car.get('wing'):
        w_ = car['wing']
        s.append(rect(30, 98, 8, 16, 2, fill='#2a2830', stroke=INK, w=2.5))
        s.append(rect(66, 98, 8, 20, 2, fill='#2a2830', stroke=INK, w=2.5))
        s.append(poly(w_, fill='#2a2830', stroke=INK, w=3, name='wing'))
    if car.get('trim'):
        t = car['trim']
        s.append(line([(20, t), (510, t + 2)], color=CHROME, w=5, name='chrome trim'))
        s.append(line([(20, t), (510, t + 2)], color='#8a949c', w=1.5))
    if car.get('grille'):
        gx, gy, gw, gh = car['grille']
        s.append(rect(gx, gy, gw, gh, 4, fill=CHROME, stroke=INK, w=3, name='grille'))
        for k in range(1, 5):
            s.append(line([(gx + 2, gy + gh * k / 5), (gx + gw - 2, gy + gh * k / 5)], color='#6d767e', w=2))
    if car.get('rust'):
        s += rust_spots(car)
    # Lights and bumpers.
    hd = car['head']
    if hd[0] == 'circle':
        s.append(circle((hd[1], hd[2]), hd[3], fill=HEAD, stroke=INK, w=3, name='headlight'))
        s.append(circle((hd[1] - 3, hd[2] + 3), hd[3] * 0.35, fill='#ffffff', stroke=None))
    elif hd[0] == 'rect':
        s.append(rect(hd[1], hd[2], hd[3], hd[4], 4, fill=HEAD, stroke=INK, w=3, name='headlight'))
    elif hd[0] == 'ellipse':
        s.append(ellipse((hd[1], hd[2]), hd[3], hd[4], hd[5], fill=HEAD, stroke=INK, w=3, name='headlight'))
    else:
        s.append(poly(hd[1], fill=HEAD, stroke=INK, w=3, name='headlight'))
    tx, ty, tw, th = car['tail']
    s.append(rect(tx, ty, tw, th, 3, fill=TAIL, stroke=INK, w=3, name='tail light'))
    for bx, by, bw, bh in car['bumpers']:
        if car.get('chrome_bumpers'):
            fill = vbands(by, by + bh, [('#8c969e', 0.4), (CHROME, 0.45), ('#ffffff', 0.15)])
        else:
            fill = vbands(by, by + bh, [('#2c2b33', 0.5), ('#45444e', 0.5)])
        s.append(rect(bx, by, bw, bh, 7, fill=fill, stroke=INK, w=OUTLINE, name='bumper'))
    if car.get('lightbar'):
        x0, x1, y = car['lightbar']
        s.append(rect(x0, y, x1 - x0, 12, 5, fill='#3a3842', stroke=INK, w=3, name='light bar'))
        n = 4
        for k in range(n):
            c = TAIL if k % 2 == 0 else ('#ffffff' if car.get('fire') else '#ffd23f')
            x = x0 + 6 + (x1 - x0 - 12) * (k + 0.5) / n
            s.append(rect(x - 7, y + 4, 14, 12, 4, fill=c, stroke=INK, w=2.5))
    if car.get('fire'):
        s += ladder(car)
    return s


def monster_frame(car):
    s = []
    s.append(
        rect(
            40,
            40,
            400,
            22,
            6,
            fill=vbands(40, 62, [('#2b2a31', 0.5), ('#46454e', 0.5)]),
            stroke=INK,
            w=OUTLINE,
            name='frame rail',
        )
    )
    for wx in car['wheels']:
        # Coil-over shocks from the axle up to the body.
        for dx in (-34, 34):
            s.append(
                line(
                    [(wx + dx * 0.4, car['axle'] + 10), (wx + dx, car['sill'] + 4)],
                    color=INK,
                    w=16,
                    cap='round',
                )
            )
            s.append(
                line(
                    [(wx + dx * 0.4, car['axle'] + 10), (wx + dx, car['sill'] + 4)],
                    color='#ffd23f',
                    w=10,
                    cap='round',
                )
            )
            for k in range(1, 5):
                t = k / 5
                x = wx + dx * 0.4 + (dx * 0.6) * t
                y = car['axle'] + 10 + (car['sill'] - car['axle'] - 6) * t
                s.append(line([(x - 7, y - 3), (x + 7, y + 3)], color=INK, w=2.5))
    s.append(rect(470, 40, 18, 40, 6, fill='#3a3942', stroke=INK, w=OUTLINE, name='push bar'))
    return s


def flatbed(car):
    s = []
    # Chassis rail, deck frame, wooden deck, mudguards over the tandem.
    s.append(
        rect(
            8,
            56,
            500,
            20,
            6,
            fill=vbands(56, 76, [('#2b2a31', 0.5), ('#46454e', 0.5)]),
            stroke=INK,
            w=OUTLINE,
            name='chassis',
        )
    )
    s.append(
        rect(
            0,
            104,
            342,
            16,
            4,
            fill=vbands(104, 120, [('#3a3d45', 0.5), ('#5a5e68', 0.5)]),
            stroke=INK,
            w=OUTLINE,
            name='deck frame',
        )
    )
    s.append(
        rect(
            -2,
            118,
            344,
            18,
            4,
            fill=vbands(118, 136, [('#8a5a2e', 0.45), ('#b07a42', 0.45), ('#d09a5c', 0.1)]),
            stroke=INK,
            w=OUTLINE,
            name='deck',
        )
    )
    for x in range(30, 340, 44):
        s.append(line([(x, 120), (x, 134)], color='#5a3a1c', w=DETAIL))
    for wx in car['wheels'][:2]:
        ra = car['r'] + 8
        s.append(
            poly(
                arc(wx, car['axle'], ra + 8, 170, 10, 6) + arc(wx, car['axle'], ra, 10, 170, 6),
                fill='#2c2b33',
                stroke=INK,
                w=3,
                name='mudguard',
            )
        )
    for x in (30, 160, 290):
        s.append(rect(x, 76, 12, 30, 3, fill='#3a3d45', stroke=INK, w=3))
    # Stake pockets along the deck edge and a headboard behind the cab.
    s.append(rect(324, 134, 14, 64, 3, fill='#3a3d45', stroke=INK, w=3, name='headboard'))
    for y in (150, 168, 186):
        s.append(line([(324, y), (338, y)], color='#8a949c', w=2))
    return s


def flames(car, outline):
    s = []
    base = [
        (470, 96),
        (430, 128),
        (404, 104),
        (372, 138),
        (346, 108),
        (318, 144),
        (296, 110),
        (262, 140),
        (240, 112),
        (200, 134),
        (186, 110),
        (150, 126),
        (140, 96),
    ]
    region = base + [(140, 90), (470, 90)]
    for part in [region]:
        cut = clip_convex(part, rect_pts(-10, 80, 500, 100))
        s.append(
            poly(
                cut,
                fill=vbands(90, 144, [('#f0a020', 0.3), ('#b8e03a', 0.7)]),
                stroke=INK,
                w=3,
                name='flames',
            )
        )
    return s


def fire_details(car, outline):
    s = []
    st = clip_convex(outline, rect_pts(-20, 92, 560, 16))
    s.append(poly(st, fill='#f4f0e6', stroke=None, name='white stripe'))
    s.append(line([(2, 92), (522, 92)], color=INK, w=2))
    s.append(line([(2, 108), (522, 108)], color=INK, w=2))
    # Roll-up lockers on the box.
    for x0 in (120, 212, 304):
        s.append(
            rect(
                x0,
                118,
                84,
                82,
                8,
                fill=vbands(118, 200, [(shade(car['color'], 0.2), 0.5), (light(car['color'], 0.08), 0.5)]),
                stroke=INK,
                w=3,
                name='locker',
            )
        )
        for k in range(1, 6):
            y = 118 + 82 * k / 6
            s.append(line([(x0 + 6, y), (x0 + 78, y)], color=shade(car['color'], 0.4), w=2))
        s.append(rect(x0 + 32, 124, 20, 6, 3, fill='#d5dde3', stroke=None))
    # Hose reel at the back, below the stripe.
    s.append(circle((22, 60), 22, fill='#d5dde3', stroke=INK, w=3, name='hose reel'))
    s.append(circle((22, 60), 14, fill='#e8e0c8', stroke=INK, w=2))
    s.append(circle((22, 60), 5, fill='#6d767e', stroke=None))
    return s


def ladder(car):
    s = []
    x0, x1, y = -24, 470, 226
    for k in range(7):
        x = 30 + k * 65
        s.append(rect(x, 210, 10, 18, 2, fill='#4a4852', stroke=INK, w=2.5))
    s.append(rect(x0, y, x1 - x0, 8, 3, fill='#c9d1d8', stroke=INK, w=3, name='ladder rail'))
    s.append(rect(x0, y + 22, x1 - x0, 8, 3, fill='#c9d1d8', stroke=INK, w=3, name='ladder rail'))
    for k in range(16):
        x = x0 + 14 + k * (x1 - x0 - 28) / 15
        s.append(line([(x, y + 8), (x, y + 22)], color='#8a949c', w=4))
    s.append(line([(x0 + 4, y + 28), (x1 - 4, y + 28)], color='#ffffff', w=2, opacity=0.7))
    return s


def rust_spots(car):
    s = []
    for x, y, rx, ry in [
        (40, 30, 16, 9),
        (330, 24, 12, 7),
        (120, 86, 10, 6),
        (300, 92, 8, 5),
        (18, 70, 6, 10),
    ]:
        s.append(ellipse((x, y), rx, ry, 0, fill='#7a3e1e', stroke=None, opacity=0.8, name='rust'))
        s.append(ellipse((x + 2, y + 1), rx * 0.5, ry * 0.5, 0, fill='#a8552a', stroke=None, opacity=0.9))
    return s


# ---------------------------------------------------------------------------------------------- wheels


def lug_ring(r, depth, n, share=0.55, phase=0.0, round_=0.0):
    pts_ = []
    for i in range(n):
        a0 = 360.0 * i / n + phase
        a1 = a0 + 360.0 / n * share
        a2 = a0 + 360.0 / n
        # A lug: its top on the outer circle, straight flanks down to the groove.
        top = arc(0, 0, r, a0, a1, 3)
        low = arc(0, 0, r - depth, a1 + 1.5, a2 - 1.5, 4)
        pts_ += [(x, y, round_) for x, y in (top[:1] + top[-1:])] if round_ else top
        pts_ += [(x, y, round_ * 0.6) for x, y in (low[:1] + low[-1:])] if round_ else low
    return fillet(pts_, step=12) if round_ else pts_


def wheel_shapes(car, level):
    r = car['r']
    s = []
    rim_r = r * (0.56 if level < 3 else 0.6)
    accent = car.get('accent', '#e2782a')
    if level == 0:
        s.append(circle((0, 0), r - 2, fill=RUBBER, stroke=INK, w=OUTLINE, name='tyre'))
        s.append(circle((0, 0), r * 0.8, fill=None, stroke='#3d3c45', w=3))
    elif level == 1:
        s.append(circle((0, 0), r - 2, fill=RUBBER, stroke=INK, w=OUTLINE, name='tyre'))
        for i in range(28):
            a = math.radians(360 * i / 28)
            p0 = (math.cos(a) * (r - 3), math.sin(a) * (r - 3))
            p1 = (math.cos(a) * (r - 10), math.sin(a) * (r - 10))
            s.append(line([p0, p1], color='#121118', w=3.5, cap='butt'))
        s.append(circle((0, 0), r * 0.8, fill=None, stroke='#3d3c45', w=3))
    elif level == 2:
        s.append(
            poly(
                lug_ring(r - 2, r * 0.09, 20, 0.6, round_=r * 0.03),
                fill=RUBBER,
                stroke=INK,
                w=OUTLINE,
                name='tyre',
            )
        )
        s.append(circle((0, 0), r * 0.78, fill=None, stroke='#3d3c45', w=3))
        for i in range(20):
            a = 360 * (i + 0.3) / 20
            p = arc(0, 0, r * 0.81, a - 4, a + 4, 4)
            s.append(line(p, color='#45444e', w=4))
    else:
        s.append(
            poly(
                lug_ring(r - 1, r * 0.15, 14, 0.56, round_=r * 0.05),
                fill=RUBBER,
                stroke=INK,
                w=OUTLINE,
                name='tyre',
            )
        )
        for i in range(14):
            a = 360 * (i + 0.28) / 14
            p0 = (math.cos(math.radians(a)) * r * 0.7, math.sin(math.radians(a)) * r * 0.7)
            p1 = (math.cos(math.radians(a)) * r * 0.88, math.sin(math.radians(a)) * r * 0.88)
            s.append(line([p0, p1], color='#45444e', w=6, cap='round'))
        s.append(circle((0, 0), r * 0.68, fill=None, stroke='#3d3c45', w=3))
    # Rim.
    if level == 0:
        s.append(circle((0, 0), rim_r, fill='#9aa3ab', stroke=INK, w=3, name='steel rim'))
        s.append(circle((0, 0), rim_r * 0.78, fill='#7e8790', stroke=None))
        for i in range(5):
            a = math.radians(90 + 72 * i)
            s.append(
                circle(
                    (math.cos(a) * rim_r * 0.5, math.sin(a) * rim_r * 0.5),
                    rim_r * 0.13,
                    fill='#2e2c35',
                    stroke=None,
                )
            )
        s.append(circle((0, 0), rim_r * 0.3, fill='#c4cbd1', stroke=INK, w=2.5, name='hub'))
    elif level == 1:
        s.append(circle((0, 0), rim_r, fill='#c9d1d8', stroke=INK, w=3, name='alloy rim'))
        s.append(circle((0, 0), rim_r * 0.86, fill='#2e2c35', stroke=None))
        for i in range(5):
            a = 90 + 72 * i
            sp = turn(
                [
                    (-rim_r * 0.12, 0),
                    (rim_r * 0.12, 0),
                    (rim_r * 0.07, rim_r * 0.86),
                    (-rim_r * 0.07, rim_r * 0.86),
                ],
                a - 90,
            )
            s.append(poly(sp, fill='#c9d1d8', stroke=INK, w=2))
        s.append(circle((0, 0), rim_r * 0.3, fill='#e6ebef', stroke=INK, w=2.5, name='hub'))
    elif level == 2:
        s.append(circle((0, 0), rim_r, fill='#5d646c', stroke=INK, w=3, name='sport rim'))
        s.append(circle((0, 0), rim_r * 0.9, fill=None, stroke=accent, w=rim_r * 0.1))
        s.append(circle((0, 0), rim_r * 0.78, fill='#24222a', stroke=None))
        for i in range(6):
            a = 90 + 60 * i
            sp = turn(
                [
                    (-rim_r * 0.1, 0),
                    (rim_r * 0.1, 0),
                    (rim_r * 0.16, rim_r * 0.8),
                    (-rim_r * 0.16, rim_r * 0.8),
                ],
                a - 90,
            )
            s.append(poly(sp, fill='#6e7680', stroke=INK, w=2))
        s.append(circle((0, 0), rim_r * 0.3, fill='#8e969e', stroke=INK, w=2.5, name='hub'))
    else:
        s.append(circle((0, 0), rim_r, fill='#2e2c35', stroke=INK, w=3, name='beadlock rim'))
        s.append(circle((0, 0), rim_r * 0.86, fill='#45444e', stroke=INK, w=2))
        for i in range(10):
            a = math.radians(360 * i / 10)
            s.append(
                circle(
                    (math.cos(a) * rim_r * 0.93, math.sin(a) * rim_r * 0.93),
                    rim_r * 0.05,
                    fill='#c9d1d8',
                    stroke=None,
                )
            )
        for i in range(8):
            a = math.radians(22.5 + 45 * i)
            s.append(
                circle(
                    (math.cos(a) * rim_r * 0.58, math.sin(a) * rim_r * 0.58),
                    rim_r * 0.13,
                    fill='#1c1a22',
                    stroke=None,
                )
            )
        s.append(circle((0, 0), rim_r * 0.34, fill=accent, stroke=INK, w=2.5, name='hub'))
        s.append(circle((0, 0), rim_r * 0.12, fill='#2e2c35', stroke=None))
    return s


# ---------------------------------------------------------------------------------------------- armour

PLATE = '#7b8591'


def plate_fill(y0, y1):
    return vbands(y0, y1, [(shade(PLATE, 0.3), 0.45), (PLATE, 0.43), (light(PLATE, 0.5), 0.12)])


def slice_line(car, rng):
    a, b = rng
    c = car['contour'][a : b + 1]
    return fillet(c, closed=False, step=8)


def rivets(points, every=26, inset=0.0):
    out = []
    acc = every / 2
    for i in range(len(points) - 1):
        p, q = points[i], points[i + 1]
        l = math.hypot(q[0] - p[0], q[1] - p[1])
        while acc <= l:
            t = acc / l
            out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
            acc += every
        acc -= l
    return out


def plate_band(points, inner=7, outer=5):
    # The contour runs counter-clockwise: the body lies to its left, the outside to its right.
    return band(points, inner, outer)


def plate_shapes(points, inner=10, outer=5, name='plate'):
    b = plate_band(points, inner, outer)
    ys = [p[1] for p in b]
    s = [poly(b, fill=plate_fill(min(ys), max(ys)), stroke=INK, w=OUTLINE, join='round', name=name)]
    # A bright edge along the outside, the plate's bevel.
    s.append(line(band_mid(points, -outer + 3), color=light(PLATE, 0.55), w=2.5, opacity=0.9))
    mid = [(p[0], p[1]) for p in band_mid(points, (inner - outer) / 2)]
    for x, y in rivets(mid, 24):
        s.append(circle((x, y), 2.6, fill='#4a525a', stroke=None))
        s.append(circle((x - 0.8, y + 0.8), 1.0, fill='#dfe5ea', stroke=None))
    return s


def band_mid(points, d):
    from artlib import offset

    return offset(points, d)


def armor_front(car):
    s = []
    pl = slice_line(car, car['armor'][0])
    front_x = max(p[0] for p in car['contour'])
    if car.get('frame') or car['key'] in ('car5', 'car7'):
        low = car['sill'] if not car.get('frame') else 70
    else:
        low = 0
    # Bull bar: a bent tube in front of the bumper.
    yb = low + 8
    top = min(p[1] for p in pl if p[0] > front_x - 40) + 30 if False else low + 58
    bar = [
        (front_x - 16, yb),
        (front_x + 14, yb + 6),
        (front_x + 20, top - 14),
        (front_x - 4, top + 4),
        (front_x - 30, top + 6),
    ]
    bar = fillet([(x, y, 10) for x, y in bar], closed=False, step=8)
    s.append(line(bar, color=INK, w=15, cap='round', join='round', name='bull bar'))
    s.append(line(bar, color='#a9b3bc', w=8, cap='round', join='round'))
    s.append(line(move(bar, -1, 1.5), color='#e6ebef', w=2.5, cap='round', opacity=0.8))
    mid = [(front_x + 17, yb + 4), (front_x + 19, top - 16)]
    for y in (yb + 18, yb + 34):
        s.append(line([(front_x - 10, y), (front_x + 18, y)], color=INK, w=12, cap='round'))
        s.append(line([(front_x - 10, y), (front_x + 18, y)], color='#a9b3bc', w=6, cap='round'))
    del mid
    s += plate_shapes(pl, 10, 5, 'front plate')
    return s


def armor_roof(car):
    s = []
    pl = slice_line(car, car['armor'][1])
    # Bars over the side windows.
    for win in car['windows']:
        xs = [p[0] for p in win]
        ys = [p[1] for p in win]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        n = max(2, int((x1 - x0) / 26))
        for k in range(1, n):
            x = x0 + (x1 - x0) * k / n
            clipped = [(x, y0 - 2), (x, y1 + 2)]
            s.append(line(clipped, color=INK, w=8, cap='round'))
            s.append(line(clipped, color='#7d8893', w=4, cap='round'))
    s += plate_shapes(pl, 10, 6, 'roof plate')
    return s


def armor_back(car):
    s = []
    rng = car['armor'][2]
    if rng is None:
        # The flatbed: a steel guard on the tail of the deck.
        pl = [(40, 136), (0, 136), (-4, 120), (-2, 100)]
        pl = fillet([(x, y, 6) for x, y in pl], closed=False)
    else:
        pl = slice_line(car, rng)
    s += plate_shapes(pl, 10, 5, 'back plate')
    # Spikes along the plate's outside.
    out = band_mid(pl, -5)
    for x, y in rivets(out, 22)[1:-1]:
        # The outward normal at the point: away from the plate's middle.
        best = min(range(len(out) - 1), key=lambda i: math.hypot(out[i][0] - x, out[i][1] - y))
        p, q = out[best], out[best + 1]
        tx, ty = q[0] - p[0], q[1] - p[1]
        l = math.hypot(tx, ty) or 1
        nx, ny = ty / l, -tx / l
        tip = (x + nx * 14, y + ny * 14)
        s.append(
            poly(
                [(x - tx / l * 5, y - ty / l * 5), tip, (x + tx / l * 5, y + ty / l * 5)],
                fill='#c9d1d8',
                stroke=INK,
                w=2.5,
                name='spike',
            )
        )
    return s


# ---------------------------------------------------------------------------------------------- shared equipment


def booster():
    s = []
    # Cylinder pointing back (left), on a bracket; pivot at the bracket's foot.
    s.append(poly([(-18, 0), (18, 0), (10, 16), (-10, 16)], fill='#3a3942', stroke=INK, w=3, name='bracket'))
    body = [(-44, 14), (40, 14), (52, 24), (52, 44), (40, 54), (-44, 54)]
    s.append(
        poly(
            fillet([(x, y, 4) for x, y in body]),
            fill=vbands(14, 54, [('#a8501c', 0.35), ('#e2782a', 0.45), ('#ffb060', 0.2)]),
            stroke=INK,
            w=OUTLINE,
            name='tank',
        )
    )
    s.append(
        poly(
            [(-44, 18), (-66, 10), (-66, 58), (-44, 50)],
            fill=vbands(10, 58, [('#5d646c', 0.4), ('#9aa3ab', 0.45), ('#d5dde3', 0.15)]),
            stroke=INK,
            w=OUTLINE,
            name='nozzle',
        )
    )
    s.append(rect(-70, 14, 8, 40, 3, fill='#2e2c35', stroke=INK, w=3))
    for x in (-20, 8):
        s.append(rect(x, 12, 10, 44, 3, fill='#5d646c', stroke=INK, w=2.5, name='band'))
    s.append(poly([(24, 54), (46, 72), (52, 72), (44, 54)], fill='#3a3942', stroke=INK, w=3, name='fin'))
    s.append(poly([(24, 14), (46, -2), (52, -2), (44, 14)], fill='#3a3942', stroke=INK, w=3, name='fin'))
    s.append(line([(-40, 48), (36, 48)], color='#ffe0b0', w=3, opacity=0.7))
    return s


def turbo_flame():
    s = []
    s.append(
        poly(
            fillet([(0, 30, 0), (-40, 48, 20), (-150, 30, 10), (-40, 12, 20)], step=8),
            fill='#ff7a1a',
            stroke=None,
            opacity=0.9,
            name='outer flame',
        )
    )
    s.append(
        poly(
            fillet([(0, 30, 0), (-30, 42, 14), (-110, 30, 8), (-30, 18, 14)], step=8),
            fill='#ffc530',
            stroke=None,
            name='flame',
        )
    )
    s.append(
        poly(
            fillet([(0, 30, 0), (-20, 37, 8), (-60, 30, 6), (-20, 23, 8)], step=8),
            fill='#fff6c8',
            stroke=None,
            name='core',
        )
    )
    return s


def roof_gun():
    s = []
    s.append(poly([(-30, 0), (30, 0), (22, 14), (-22, 14)], fill='#3a3942', stroke=INK, w=3, name='mount'))
    s.append(rect(-8, 12, 16, 14, 3, fill='#5d646c', stroke=INK, w=3, name='post'))
    s.append(
        rect(
            -40,
            22,
            28,
            24,
            4,
            fill=vbands(22, 46, [('#4f5a3a', 0.5), ('#6f7d4f', 0.5)]),
            stroke=INK,
            w=3,
            name='ammo box',
        )
    )
    s.append(
        rect(
            -20,
            24,
            62,
            30,
            6,
            fill=vbands(24, 54, [('#2e2c35', 0.4), ('#4a4852', 0.45), ('#77757f', 0.15)]),
            stroke=INK,
            w=OUTLINE,
            name='receiver',
        )
    )
    s.append(
        rect(
            40,
            32,
            54,
            12,
            4,
            fill=vbands(32, 44, [('#2e2c35', 0.5), ('#5d5b66', 0.5)]),
            stroke=INK,
            w=3,
            name='barrel',
        )
    )
    for x in (50, 62, 74):
        s.append(line([(x, 33), (x, 43)], color='#1c1a22', w=3))
    s.append(rect(92, 30, 10, 16, 3, fill='#4a4852', stroke=INK, w=3, name='muzzle'))
    s.append(rect(-4, 54, 10, 8, 2, fill='#4a4852', stroke=INK, w=2.5, name='sight'))
    s.append(line([(-16, 50), (38, 50)], color='#a9a7b2', w=2.5, opacity=0.8))
    return s


MUZZLE = (104, 38)  # art units from the gun's pivot


def gun_flash():
    s = []
    s.append(poly(star(34, 0, 36, 14, 7, 0), fill='#ff9a22', stroke=None, opacity=0.9, name='flash'))
    s.append(poly(star(30, 0, 24, 10, 7, 12), fill='#ffd83a', stroke=None, name='flash'))
    s.append(circle((18, 0), 11, fill='#fffbe0', stroke=None, name='core'))
    s.append(poly([(0, -5), (62, 0), (0, 5)], fill='#fffbe0', stroke=None, opacity=0.9))
    return s


def gun_flash_glow():
    s = []
    for r, a in ((44, 0.12), (34, 0.16), (24, 0.22), (14, 0.3)):
        s.append(circle((0, 0), r, fill='#ffc040', stroke=None, opacity=a))
    return s


# ---------------------------------------------------------------------------------------------- writing


def write_all():
    layouts = []
    for car in CARS:
        key = car['key']
        body = body_shapes(car)
        art = fit(
            'cars/%s_body' % key,
            body,
            margin=2,
            desc=car['desc'] + '; faces right; wheels are separate sprites',
        )
        art.write()
        vb = art.view
        pivot = (vb[0] + vb[2] / 2, vb[1] + vb[3] / 2)
        wheels = [((wx - pivot[0]) / 100, (car['axle'] - pivot[1]) / 100) for wx in car['wheels']]
        for lv, lbl in enumerate(['plain', 'street tread', 'all-terrain lugs', 'chunky off-road lugs']):
            r = car['r']
            wa = Art(
                'cars/%s_wheel%d' % (key, lv),
                (2 * r / 100, 2 * r / 100),
                view=[-r, -r, 2 * r, 2 * r],
                desc='%s wheel, tyre level %d (%s), radius %.2f; turns about its centre'
                % (car['label'], lv, lbl, r / 100),
            )
            wa.add(wheel_shapes(car, lv))
            wa.write()
        plates = [
            ('armor1_front', armor_front(car), 'armour level 1: front plate and bull bar'),
            ('armor2_roof', armor_roof(car), 'armour level 2: roof plate and window bars'),
            ('armor3_back', armor_back(car), 'armour level 3: spiked back plate'),
        ]
        for suffix, shapes, what in plates:
            fit(
                'cars/%s_%s' % (key, suffix),
                shapes,
                pivot_at=pivot,
                margin=2,
                desc='%s %s; placed at the body\'s pivot' % (car['label'], what),
            ).write()
        gun = ((car['gun'][0] - pivot[0]) / 100, (car['gun'][1] - pivot[1]) / 100)
        turbo = ((car['turbo'][0] - pivot[0]) / 100, (car['turbo'][1] - pivot[1]) / 100)
        layouts.append(
            dict(
                key=key,
                label=car['label'],
                wheels=wheels,
                r=car['r'] / 100,
                gun=gun,
                turbo=turbo,
                size=art.size,
                pivot=art.pivot,
            )
        )
    fit(
        'cars/turbo_booster',
        booster(),
        pivot_at=(0, 0),
        margin=2,
        desc='Turbo booster, nozzle pointing back (left); pivot at the foot of its bracket',
    ).write()
    fit(
        'cars/turbo_flame',
        turbo_flame(),
        pivot_at=(0, 30),
        margin=2,
        desc='Booster flame while the turbo burns; pivot at the nozzle (its right end)',
    ).write()
    fit(
        'cars/roof_gun',
        roof_gun(),
        pivot_at=(0, 0),
        margin=2,
        desc='Roof gun, barrel pointing ahead (right); pivot at the foot of its mount',
    ).write()
    fit(
        'cars/roof_gun_flash',
        gun_flash(),
        pivot_at=(0, 0),
        margin=2,
        desc='Muzzle flash of the roof gun; pivot at the muzzle (its left end)',
    ).write()
    fit(
        'cars/roof_gun_flash_glow',
        gun_flash_glow(),
        pivot_at=(0, 0),
        margin=2,
        desc='Soft glow behind the muzzle flash (drawn additively); pivot in its centre',
    ).write()
    return layouts


def write_layout_source(layouts, path):
    out = [
        '// Written by tools/artview/gen/cars.py with the car sprites: do not edit by hand.',
        '#include "CarLayouts.h"',
        '',
        'namespace artview {',
        '',
        'const std::vector<CarLayout>& CarLayouts() {',
        '    static const std::vector<CarLayout> layouts = {',
    ]
    for l in layouts:
        prefix = 'cars/' + l['key']
        wheels = ', '.join('{%sf, %sf}' % (f(x), f(y)) for x, y in l['wheels'])
        out.append(
            '        {"%s", "%s", {%s}, %sf, {%sf, %sf}, {%sf, %sf}},'
            % (
                prefix,
                l['label'],
                wheels,
                f(l['r']),
                f(l['gun'][0]),
                f(l['gun'][1]),
                f(l['turbo'][0]),
                f(l['turbo'][1]),
            )
        )
    out += [
        '    };',
        '    return layouts;',
        '}',
        '',
        'engine::Vec2 GunMuzzle() { return {%sf, %sf}; }' % (f(MUZZLE[0] / 100), f(MUZZLE[1] / 100)),
        '',
        '}  // namespace artview',
        '',
    ]
    with open(path, 'w') as fh:
        fh.write('\n'.join(out))


def f(v):
    s = '%.3f' % v
    s = s.rstrip('0')
    if s.endswith('.'):
        s += '0'
    if s in ('-0.0',):
        s = '0.0'
    return s
