"""Garage upgrade icons (ui/upgrade_*): one picture per upgrade kind, and for Tire, Armor and Weapon one per
level so that the item shows the car's tyres, plates and gun growing with it. 160 × 160 canvas pixels,
in colour with the ink outline, on transparent, so they read on the teal item plates. Art units are
canvas pixels, y up."""
import math

from artlib import INK, alpha, circle, ellipse, fillet, light, line, poly, rect, shade, vbands
from ui import CREAM, GREEN, O, D, ORANGE, ORANGE_D, RED, RUST, TEAL_L, YELLOW, ui_art

S = 160  # icon size
STEEL = '#9aa6b2'
IRON = '#4a4c58'
RUBBER = '#2f2c36'


def shadow_ellipse(cx, cy, rx, ry):
    """The soft shadow the icon stands on."""
    return [ellipse((cx, cy), rx, ry, fill=alpha('#000000', 0.28), stroke=None, name='shadow')]


# ---------------------------------------------------------------------------------------------- kinds


def turbo():
    s = shadow_ellipse(84, 18, 56, 9)
    # Flame out of the nozzle, down to the left.
    flame = fillet(
        [(40, 62, 4), (8, 30, 10), (14, 10, 0), (34, 16, 10), (58, 44, 4)],
        step=8,
    )
    inner = fillet([(42, 58, 4), (22, 32, 8), (26, 22, 0), (38, 26, 6), (52, 46, 4)], step=8)
    s.append(poly(flame, fill=vbands(10, 62, [('#e84a1a', 0.5), (ORANGE, 0.5)]), stroke=INK, w=D, name='flame'))
    s.append(poly(inner, fill=YELLOW, stroke=None, name='flame core'))
    # The booster can, tilted up to the right.
    c, sn = math.cos(math.radians(40)), math.sin(math.radians(40))

    def at(u, v):  # along the can (u) and across it (v), from the nozzle's centre
        return (48 + u * c - v * sn, 50 + u * sn + v * c)

    body = [at(14, -24), at(96, -24), at(108, -14), at(108, 14), at(96, 24), at(14, 24)]
    s.append(
        poly(
            body,
            fill={'gradient': 'linear', 'from': list(at(0, -24)), 'to': list(at(0, 24)),
                  'stops': [[0, shade(STEEL, 0.4)], [0.35, shade(STEEL, 0.4)], [0.35, STEEL], [0.8, STEEL],
                            [0.8, light(STEEL, 0.5)], [1, light(STEEL, 0.5)]]},
            stroke=INK,
            w=O,
            name='booster',
        )
    )
    s.append(poly([at(0, -16), at(16, -22), at(16, 22), at(0, 16)], fill=IRON, stroke=INK, w=O, name='nozzle'))
    for u in (38, 70):
        s.append(poly([at(u, -25), at(u + 12, -25), at(u + 12, 25), at(u, 25)], fill=ORANGE, stroke=INK, w=D,
                      name='band'))
    s.append(line([at(86, 12), at(98, 6)], color='#ffffff', w=4, opacity=0.6))
    return s


def tyre(level):
    """A tyre seen from the side: plain, street tread, all-terrain lugs, chunky lugs on a beadlock rim."""
    cx, cy, r = 80, 84, 62
    s = shadow_ellipse(82, 16, 54, 8)
    lugs = {0: (0, 0, 0), 1: (20, 5, 7), 2: (16, 8, 14), 3: (13, 11, 22)}[level]
    count, depth, width = lugs
    for k in range(count):
        a = 2 * math.pi * (k + 0.5) / count
        px, py = cx + (r + depth / 2 - 3) * math.cos(a), cy + (r + depth / 2 - 3) * math.sin(a)
        s.append(rect(px - depth / 2 - 3, py - width / 2, depth + 6, width, 5, fill=RUBBER, stroke=INK, w=D,
                      rot=math.degrees(a), name='lug'))
    s.append(circle((cx, cy), r, fill=vbands(cy - r, cy + r, [(shade(RUBBER, 0.3), 0.4), (RUBBER, 0.45),
                                                               (light(RUBBER, 0.18), 0.15)]),
                    stroke=INK, w=O, name='tyre'))
    if level == 1:
        for k in range(count):
            a = 2 * math.pi * k / count
            s.append(line([(cx + (r - 10) * math.cos(a), cy + (r - 10) * math.sin(a)),
                           (cx + (r - 2) * math.cos(a), cy + (r - 2) * math.sin(a))], color=INK, w=D))
    rim_r = 34 if level < 3 else 38
    rim = {0: STEEL, 1: CREAM, 2: '#c9ccd4', 3: ORANGE}[level]
    s.append(circle((cx, cy), rim_r, fill=vbands(cy - rim_r, cy + rim_r, [(shade(rim, 0.35), 0.45), (rim, 0.4),
                                                                           (light(rim, 0.4), 0.15)]),
                    stroke=INK, w=O, name='rim'))
    if level >= 2:
        for k in range(5):
            a = math.radians(90 + 72 * k)
            s.append(line([(cx + 10 * math.cos(a), cy + 10 * math.sin(a)),
                           (cx + (rim_r - 6) * math.cos(a), cy + (rim_r - 6) * math.sin(a))],
                          color=shade(rim, 0.5), w=7))
    if level == 3:
        for k in range(8):
            a = 2 * math.pi * k / 8
            s.append(circle((cx + (rim_r - 5) * math.cos(a), cy + (rim_r - 5) * math.sin(a)), 3.5, fill=IRON,
                            stroke=None))
    s.append(circle((cx, cy), 12, fill=IRON, stroke=INK, w=D, name='hub'))
    s.append(line([(cx - r * 0.55, cy + r * 0.62), (cx - r * 0.2, cy + r * 0.8)], color='#ffffff', w=4,
                  opacity=0.35, name='shine'))
    return s


def shield_points(cx, top, w, h):
    return fillet(
        [(cx - w / 2, top, 10), (cx + w / 2, top, 10), (cx + w / 2, top - h * 0.45, 30), (cx, top - h, 6),
         (cx - w / 2, top - h * 0.45, 30)],
        step=8,
    )


def armour(level):
    """A shield that gains a plate, then bolts and a band, then spikes, as the car's plates do."""
    cx = 80
    s = shadow_ellipse(82, 14, 46, 7)
    if level == 3:
        for k in range(5):
            x = cx - 44 + k * 22
            s.append(poly([(x - 8, 138), (x, 156), (x + 8, 138)], fill=light(STEEL, 0.3), stroke=INK, w=D,
                          name='spike'))
    base = {0: '#7c8896', 1: STEEL, 2: STEEL, 3: '#b7c0ca'}[level]
    outer = shield_points(cx, 142, 120, 128)
    s.append(poly(outer, fill=vbands(14, 142, [(shade(base, 0.35), 0.45), (base, 0.43), (light(base, 0.45), 0.12)]),
                  stroke=INK, w=O, name='shield'))
    if level >= 1:
        plate = shield_points(cx, 124, 80, 92)
        col = RUST if level == 1 else ORANGE_D if level == 2 else RED
        s.append(poly(plate, fill=vbands(32, 124, [(shade(col, 0.3), 0.5), (col, 0.38), (light(col, 0.4), 0.12)]),
                      stroke=INK, w=D, name='plate'))
    if level >= 2:
        s.append(rect(22, 82, 116, 18, 4, fill=vbands(82, 100, [(shade(IRON, 0.2), 0.5), (IRON, 0.5)]),
                      stroke=INK, w=D, name='band'))
        for x in (34, 80, 126):
            s.append(circle((x, 91), 4.5, fill=light(STEEL, 0.4), stroke=INK, w=2))
    if level == 0:
        s.append(line([(cx - 30, 112), (cx + 30, 112)], color=shade(base, 0.4), w=D, opacity=0.8))
    s.append(line([(cx - 46, 134), (cx - 16, 134)], color='#ffffff', w=4, opacity=0.45, name='shine'))
    return s


def gun(level):
    """The roof gun: a stub at level 0, then one, two and three barrels with a longer ammunition belt."""
    s = shadow_ellipse(78, 16, 60, 8)
    barrels = max(1, level)
    length = 54 if level == 0 else 88
    y0 = 84
    for k in range(barrels):
        y = y0 + (k - (barrels - 1) / 2) * 15
        s.append(rect(66, y - 6, length, 12, 4, fill=vbands(y - 6, y + 6, [(shade(IRON, 0.3), 0.5),
                                                                          (light(IRON, 0.25), 0.5)]),
                      stroke=INK, w=D, name='barrel'))
        s.append(rect(66 + length - 10, y - 8, 12, 16, 3, fill=shade(IRON, 0.2), stroke=INK, w=D, name='muzzle'))
    # Receiver and mount.
    s.append(rect(22, 62, 58, 44, 10, fill=vbands(62, 106, [(shade(STEEL, 0.45), 0.45), (STEEL, 0.4),
                                                            (light(STEEL, 0.4), 0.15)]),
                  stroke=INK, w=O, name='receiver'))
    s.append(poly([(34, 62), (66, 62), (58, 30), (42, 30)], fill=shade(IRON, 0.1), stroke=INK, w=O, name='mount'))
    s.append(rect(20, 22, 60, 12, 4, fill=IRON, stroke=INK, w=D, name='foot'))
    s.append(rect(36, 106, 26, 10, 3, fill=IRON, stroke=INK, w=D, name='sight'))
    if level >= 1:
        # Ammunition belt hanging from the receiver, longer with each level.
        n = 1 + level * 2
        for k in range(n):
            x, y = 30 - k * 2, 56 - k * 6.5
            s.append(rect(x - 8, y - 4, 16, 8, 3, fill=YELLOW, stroke=INK, w=2, rot=-15, name='round'))
    s.append(line([(30, 100), (60, 100)], color='#ffffff', w=4, opacity=0.4, name='shine'))
    return s


def fuel():
    s = shadow_ellipse(80, 14, 50, 7)
    body = fillet([(28, 18, 12), (132, 18, 12), (132, 118, 12), (112, 140, 8), (28, 140, 12)], step=8)
    s.append(poly(body, fill=vbands(18, 140, [(shade(RED, 0.35), 0.45), (RED, 0.42), (light(RED, 0.4), 0.13)]),
                  stroke=INK, w=O, name='can'))
    s.append(line([(42, 40), (118, 112)], color=shade(RED, 0.45), w=8))
    s.append(line([(42, 112), (118, 40)], color=shade(RED, 0.45), w=8))
    s.append(rect(40, 120, 40, 14, 6, fill=None, stroke=INK, w=O, name='handle'))
    s.append(poly([(112, 132), (128, 150), (142, 140), (124, 124)], fill=YELLOW, stroke=INK, w=D, name='spout'))
    s.append(line([(36, 132), (60, 132)], color='#ffffff', w=4, opacity=0.45))
    return s


def weight():
    s = shadow_ellipse(80, 14, 58, 7)
    s.append(circle((80, 118), 24, fill=None, stroke=INK, w=O + 12))
    s.append(circle((80, 118), 24, fill=None, stroke=shade(IRON, 0.1), w=12))
    block = fillet([(20, 18, 8), (140, 18, 8), (122, 104, 10), (38, 104, 10)], step=8)
    s.append(poly(block, fill=vbands(18, 104, [(shade(IRON, 0.35), 0.45), (IRON, 0.4), (light(IRON, 0.35), 0.15)]),
                  stroke=INK, w=O, name='weight'))
    # The weight's mark: a down arrow, for the masses the upgrade brings down.
    arrow = [(70, 88), (90, 88), (90, 62), (104, 62), (80, 34), (56, 62), (70, 62)]
    s.append(poly(arrow, fill=GREEN, stroke=INK, w=D, name='arrow'))
    s.append(line([(46, 96), (72, 96)], color='#ffffff', w=4, opacity=0.35))
    return s


def engine():
    s = shadow_ellipse(80, 14, 60, 7)
    # Cylinder heads on top, the block, the pulley on the left and the exhaust on the right.
    for k in range(3):
        x = 46 + k * 30
        s.append(rect(x - 12, 96, 24, 34, 5, fill=vbands(96, 130, [(shade(STEEL, 0.35), 0.4), (STEEL, 0.45),
                                                                   (light(STEEL, 0.45), 0.15)]),
                      stroke=INK, w=D, name='head'))
        for y in (106, 116):
            s.append(line([(x - 9, y), (x + 9, y)], color=shade(STEEL, 0.5), w=2))
    s.append(rect(26, 24, 108, 76, 10, fill=vbands(24, 100, [(shade(ORANGE, 0.4), 0.45), (ORANGE, 0.42),
                                                             (light(ORANGE, 0.4), 0.13)]),
                  stroke=INK, w=O, name='block'))
    s.append(line([(136, 60), (150, 60), (150, 26)], color=INK, w=14, cap='round', join='round'))
    s.append(line([(136, 60), (150, 60), (150, 26)], color=STEEL, w=6, cap='round', join='round', name='exhaust'))
    s.append(circle((34, 56), 22, fill=vbands(34, 78, [(shade(IRON, 0.2), 0.5), (light(IRON, 0.2), 0.5)]),
                    stroke=INK, w=O, name='pulley'))
    s.append(circle((34, 56), 7, fill=STEEL, stroke=INK, w=D))
    s.append(rect(70, 44, 50, 30, 4, fill=shade(ORANGE, 0.5), stroke=INK, w=D, name='plate'))
    s.append(line([(58, 92), (120, 92)], color='#ffffff', w=4, opacity=0.35))
    return s


def transmission():
    s = shadow_ellipse(80, 14, 50, 7)
    cx, cy = 80, 70
    teeth = []
    n = 10
    for k in range(n * 2):
        a0 = math.pi * 2 * k / (n * 2)
        r = 54 if k % 2 == 0 else 42
        for da in (-0.11, 0.11):
            teeth.append((cx + r * math.cos(a0 + da), cy + r * math.sin(a0 + da)))
    s.append(poly(teeth, fill=vbands(cy - 54, cy + 54, [(shade(STEEL, 0.4), 0.45), (STEEL, 0.42),
                                                         (light(STEEL, 0.45), 0.13)]),
                  stroke=INK, w=O, name='gear'))
    s.append(circle((cx, cy), 24, fill=shade(IRON, 0.1), stroke=INK, w=D, name='gear hole'))
    # The gear lever in front, its knob on top.
    s.append(line([(cx, cy), (cx + 6, 128)], color=INK, w=16, cap='round'))
    s.append(line([(cx, cy), (cx + 6, 128)], color=light(STEEL, 0.3), w=8, cap='round', name='lever'))
    s.append(circle((cx + 7, 134), 20, fill=vbands(114, 154, [(shade(ORANGE, 0.4), 0.45), (ORANGE, 0.4),
                                                               (light(ORANGE, 0.45), 0.15)]),
                    stroke=INK, w=O, name='knob'))
    s.append(line([(cx - 3, 145), (cx + 8, 149)], color='#ffffff', w=4, opacity=0.55))
    s.append(circle((cx, cy), 9, fill=TEAL_L, stroke=INK, w=D, name='boss'))
    return s


KINDS = ('turbo', 'tire', 'armor', 'weapon', 'fuel', 'weight', 'engine', 'transmission')


def write_all():
    single = {'turbo': turbo, 'fuel': fuel, 'weight': weight, 'engine': engine, 'transmission': transmission}
    for name, fn in single.items():
        ui_art('ui/upgrade_%s' % name, S, S, fn(), desc='Garage icon: %s upgrade' % name)
    for level in range(4):
        ui_art('ui/upgrade_tire%d' % level, S, S, tyre(level),
               desc='Garage icon: tyres at tyre level %d (%s)'
               % (level, ('plain', 'street tread', 'all-terrain lugs', 'chunky lugs, beadlock rim')[level]))
        ui_art('ui/upgrade_armor%d' % level, S, S, armour(level),
               desc='Garage icon: armour at level %d (%s)'
               % (level, ('bare', 'front plate', 'plate and banded roof', 'spiked plating')[level]))
        ui_art('ui/upgrade_weapon%d' % level, S, S, gun(level),
               desc='Garage icon: roof gun at weapon level %d (%s)'
               % (level, ('a stub, not yet bought', 'one barrel', 'two barrels', 'three barrels')[level]))
