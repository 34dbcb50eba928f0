"""Helpers for writing the game's vector art files (format: content/art/README.md).

Art coordinates are centimetres of the world (1 art unit = 0.01 world units) unless a sprite says
otherwise, so an outline of width 4 is 4 cm, which is 4 pixels at 100 pixels per unit.
"""
import json
import math
import os

ROOT = os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'content', 'art')
)

# The one ink of every outline, and the two widths of the style.
INK = '#1c1a24'
OUTLINE = 4.0  # silhouettes (cm in the world, px in the interface at 100 ppu)
DETAIL = 2.5  # lines inside a shape: seams, doors, planks
UI_OUTLINE = 6.0
UI_DETAIL = 3.0

# Shading: shadows lean to a cool violet, highlights to a warm cream.
SHADOW = '#2b2140'
LIGHT = '#fff6dc'

written = []  # names written in this run, for the index


# ---------------------------------------------------------------------------------------------- colour


def rgb(h):
    h = h.lstrip('#')
    return tuple(int(h[i : i + 2], 16) for i in (0, 2, 4))


def hexc(c, alpha=None):
    s = '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in c[:3])
    if alpha is not None:
        s += '%02x' % max(0, min(255, int(round(alpha * 255))))
    return s


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return hexc([ca[i] + (cb[i] - ca[i]) * t for i in range(3)])


def shade(c, t=0.3):
    return mix(c, SHADOW, t)


def light(c, t=0.3):
    return mix(c, LIGHT, t)


def alpha(c, a):
    return hexc(rgb(c), a)


# ---------------------------------------------------------------------------------------------- paint


def lin(p0, p1, stops):
    return {'gradient': 'linear', 'from': list(p0), 'to': list(p1), 'stops': [[o, c] for o, c in stops]}


def vbands(y0, y1, bands):
    """Hard-edged vertical bands: bands = [(colour, share), …] from y0 (offset 0) to y1."""
    stops, at = [], 0.0
    total = sum(s for _, s in bands)
    for i, (c, s) in enumerate(bands):
        a = at / total
        at += s
        b = at / total
        stops.append((round(a, 4), c))
        stops.append((round(b, 4), c))
    return lin((0, y0), (0, y1), stops)


def bands(p0, p1, bands_):
    """Hard-edged bands along any direction from p0 to p1."""
    stops, at = [], 0.0
    total = sum(s for _, s in bands_)
    for c, s in bands_:
        a = at / total
        at += s
        stops.append((round(a, 4), c))
        stops.append((round(at / total, 4), c))
    return lin(p0, p1, stops)


def tone(base, y0, y1, split=0.4, dark=0.28, hi=None, hishare=0.12):
    """Two-tone fill of a shape from y0 (bottom) to y1 (top): shadow below `split`, the base colour
    above, and optionally a thin highlight band at the top."""
    b = [(shade(base, dark), split), (base, 1 - split - (hishare if hi else 0))]
    if hi:
        b.append((light(base, hi), hishare))
    return vbands(y0, y1, b)


# ---------------------------------------------------------------------------------------------- numbers


def num(v):
    v = round(float(v), 2)
    if v == int(v):
        return int(v)
    return v


def pts(points):
    return [[num(x), num(y)] for x, y in points]


def _paint(p):
    if isinstance(p, dict):
        q = dict(p)
        q['from'] = [num(v) for v in p['from']]
        q['to'] = [num(v) for v in p['to']]
        return q
    return p


def _stroke(color, width, join=None, cap=None):
    s = {'color': _paint(color), 'width': num(width)}
    if join:
        s['join'] = join
    if cap:
        s['cap'] = cap
    return s


# ---------------------------------------------------------------------------------------------- shapes


def poly(points, fill=None, stroke=INK, w=OUTLINE, join=None, opacity=None, name=None, evenodd=False):
    s = {'type': 'polygon'}
    if name:
        s['name'] = name
    s['points'] = pts(points)
    if evenodd:
        s['fillRule'] = 'evenodd'
    if fill is not None:
        s['fill'] = _paint(fill)
    if stroke:
        s['stroke'] = _stroke(stroke, w, join)
    if opacity is not None:
        s['opacity'] = num(opacity)
    return s


def line(
    points, color=INK, w=DETAIL, cap='round', join=None, closed=False, fill=None, opacity=None, name=None
):
    s = {'type': 'path'}
    if name:
        s['name'] = name
    s['points'] = pts(points)
    if closed:
        s['closed'] = True
    if fill is not None:
        s['fill'] = _paint(fill)
    s['stroke'] = _stroke(color, w, join, cap)
    if opacity is not None:
        s['opacity'] = num(opacity)
    return s


def circle(c, r, fill=None, stroke=INK, w=OUTLINE, opacity=None, name=None):
    s = {'type': 'circle'}
    if name:
        s['name'] = name
    s['center'] = [num(c[0]), num(c[1])]
    s['radius'] = num(r)
    if fill is not None:
        s['fill'] = _paint(fill)
    if stroke:
        s['stroke'] = _stroke(stroke, w)
    if opacity is not None:
        s['opacity'] = num(opacity)
    return s


def ellipse(c, rx, ry, rot=0, fill=None, stroke=INK, w=OUTLINE, opacity=None, name=None):
    s = {'type': 'ellipse'}
    if name:
        s['name'] = name
    s['center'] = [num(c[0]), num(c[1])]
    s['radii'] = [num(rx), num(ry)]
    if rot:
        s['rotation'] = num(rot)
    if fill is not None:
        s['fill'] = _paint(fill)
    if stroke:
        s['stroke'] = _stroke(stroke, w)
    if opacity is not None:
        s['opacity'] = num(opacity)
    return s


def rect(x, y, w_, h_, radius=0, fill=None, stroke=INK, w=OUTLINE, rot=0, opacity=None, name=None, join=None):
    s = {'type': 'rect'}
    if name:
        s['name'] = name
    s['min'] = [num(x), num(y)]
    s['size'] = [num(w_), num(h_)]
    r = min(radius, w_ / 2, h_ / 2)
    if r > 0:
        s['radius'] = num(math.floor(r * 100) / 100)
    if rot:
        s['rotation'] = num(rot)
    if fill is not None:
        s['fill'] = _paint(fill)
    if stroke:
        s['stroke'] = _stroke(stroke, w, join)
    if opacity is not None:
        s['opacity'] = num(opacity)
    return s


# ---------------------------------------------------------------------------------------------- geometry


def arc(cx, cy, r, a0, a1, step=8.0):
    """Points on a circle from angle a0 to a1 (degrees, counter-clockwise positive), both ends included."""
    n = max(2, int(math.ceil(abs(a1 - a0) / step)) + 1)
    return [
        (
            cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
            cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1))),
        )
        for i in range(n)
    ]


def ell_arc(cx, cy, rx, ry, a0, a1, step=8.0):
    n = max(2, int(math.ceil(abs(a1 - a0) / step)) + 1)
    return [
        (
            cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
            cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1))),
        )
        for i in range(n)
    ]


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def _len(v):
    return math.hypot(v[0], v[1])


def _norm(v):
    l = _len(v)
    return (v[0] / l, v[1] / l) if l > 1e-9 else (0.0, 0.0)


def fillet(points, radii=0, closed=True, step=10.0):
    """Rounds the corners of a polyline. `points` are (x, y) or (x, y, r); `radii` applies where a point
    has no own radius. Open polylines keep their end points."""
    P = [(p[0], p[1]) for p in points]
    R = [(p[2] if len(p) > 2 else radii) for p in points]
    n = len(P)
    out = []
    for i in range(n):
        p = P[i]
        if (not closed and (i == 0 or i == n - 1)) or R[i] <= 0:
            out.append(p)
            continue
        a, b = P[(i - 1) % n], P[(i + 1) % n]
        d1, d2 = _norm(_sub(a, p)), _norm(_sub(b, p))
        cosang = max(-1.0, min(1.0, d1[0] * d2[0] + d1[1] * d2[1]))
        theta = math.acos(cosang)
        if theta < 1e-3 or theta > math.pi - 1e-3:
            out.append(p)
            continue
        r = R[i]
        t = r / math.tan(theta / 2)
        tmax = min(_len(_sub(a, p)), _len(_sub(b, p))) * 0.5
        if t > tmax:
            t = tmax
            r = t * math.tan(theta / 2)
        bis = _norm((d1[0] + d2[0], d1[1] + d2[1]))
        h = r / math.sin(theta / 2)
        c = (p[0] + bis[0] * h, p[1] + bis[1] * h)
        t1 = (p[0] + d1[0] * t, p[1] + d1[1] * t)
        t2 = (p[0] + d2[0] * t, p[1] + d2[1] * t)
        a1 = math.degrees(math.atan2(t1[1] - c[1], t1[0] - c[0]))
        a2 = math.degrees(math.atan2(t2[1] - c[1], t2[0] - c[0]))
        da = (a2 - a1 + 540) % 360 - 180
        out.extend(arc(c[0], c[1], r, a1, a1 + da, step))
    return out


def offset(points, d, closed=False, miter=3.0):
    """The polyline moved sideways by d (positive: to the left of the direction of travel)."""
    n = len(points)
    out = []
    for i in range(n):
        p = points[i]
        if closed or 0 < i < n - 1:
            a, b = points[(i - 1) % n], points[(i + 1) % n]
            t1, t2 = _norm(_sub(p, a)), _norm(_sub(b, p))
            n1, n2 = (-t1[1], t1[0]), (-t2[1], t2[0])
            m = _norm((n1[0] + n2[0], n1[1] + n2[1]))
            if m == (0.0, 0.0):
                m = n1
            k = m[0] * n1[0] + m[1] * n1[1]
            k = max(k, 1.0 / miter)
            out.append((p[0] + m[0] * d / k, p[1] + m[1] * d / k))
        else:
            q = points[1] if i == 0 else points[i - 1]
            t = _norm(_sub(q, p)) if i == 0 else _norm(_sub(p, q))
            nn = (-t[1], t[0])
            out.append((p[0] + nn[0] * d, p[1] + nn[1] * d))
    return out


def band(points, left, right):
    """A polygon around an open polyline: `left` to its left side, `right` to its right side."""
    return offset(points, left) + list(reversed(offset(points, -right)))


def catmull(points, closed=False, samples=6):
    """A smooth curve through the points (centripetal-free uniform Catmull-Rom)."""
    P = list(points)
    n = len(P)
    out = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = P[(i - 1) % n] if closed or i > 0 else P[0]
        p1 = P[i]
        p2 = P[(i + 1) % n]
        p3 = P[(i + 2) % n] if closed or i + 2 < n else P[-1]
        for k in range(samples):
            t = k / samples
            t2, t3 = t * t, t * t * t
            out.append(
                tuple(
                    0.5
                    * (
                        (2 * p1[j])
                        + (-p0[j] + p2[j]) * t
                        + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                        + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3
                    )
                    for j in range(2)
                )
            )
    if not closed:
        out.append(P[-1])
    return out


def move(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def scale(points, sx, sy=None, ox=0, oy=0):
    sy = sx if sy is None else sy
    return [(ox + (x - ox) * sx, oy + (y - oy) * sy) for x, y in points]


def turn(points, deg, cx=0, cy=0):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def mirror_x(points, axis):
    return [(2 * axis - x, y) for x, y in reversed(points)]


def rect_pts(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def star(cx, cy, r_out, r_in, n, rot=90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def area(points):
    a = 0.0
    for i in range(len(points)):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % len(points)]
        a += x0 * y1 - x1 * y0
    return a / 2


def centroid(points):
    a = area(points)
    if abs(a) < 1e-9:
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        return (sum(xs) / len(xs), sum(ys) / len(ys))
    cx = cy = 0.0
    for i in range(len(points)):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % len(points)]
        f = x0 * y1 - x1 * y0
        cx += (x0 + x1) * f
        cy += (y0 + y1) * f
    return (cx / (6 * a), cy / (6 * a))


def clip_convex(subject, clip):
    """Sutherland–Hodgman: the part of `subject` (any simple polygon) inside the convex polygon `clip`."""
    if area(clip) < 0:
        clip = list(reversed(clip))
    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp, out = out, []
        if not inp:
            break

        def inside(p):
            return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

        def cross(p, q):
            dx1, dy1 = q[0] - p[0], q[1] - p[1]
            dx2, dy2 = b[0] - a[0], b[1] - a[1]
            den = dx1 * dy2 - dy1 * dx2
            if abs(den) < 1e-12:
                return p
            t = ((a[0] - p[0]) * dy2 - (a[1] - p[1]) * dx2) / den
            return (p[0] + dx1 * t, p[1] + dy1 * t)

        for j in range(len(inp)):
            p, q = inp[j], inp[(j + 1) % len(inp)]
            if inside(q):
                if not inside(p):
                    out.append(cross(p, q))
                out.append(q)
            elif inside(p):
                out.append(cross(p, q))
    return out


def clip_line(points, clip):
    """The parts of an open polyline inside a convex polygon, as a list of polylines."""
    if area(clip) < 0:
        clip = list(reversed(clip))
    pieces, cur = [], []

    def inside_t(p, q):
        t0, t1 = 0.0, 1.0
        for i in range(len(clip)):
            a, b = clip[i], clip[(i + 1) % len(clip)]
            nx, ny = -(b[1] - a[1]), (b[0] - a[0])  # inward normal
            num_ = nx * (p[0] - a[0]) + ny * (p[1] - a[1])
            den = nx * (q[0] - p[0]) + ny * (q[1] - p[1])
            if abs(den) < 1e-12:
                if num_ < 0:
                    return None
                continue
            t = -num_ / den
            if den > 0:
                t0 = max(t0, t)
            else:
                t1 = min(t1, t)
            if t0 > t1:
                return None
        return t0, t1

    for i in range(len(points) - 1):
        p, q = points[i], points[i + 1]
        r = inside_t(p, q)
        if r is None:
            if len(cur) > 1:
                pieces.append(cur)
            cur = []
            continue
        t0, t1 = r
        a = (p[0] + (q[0] - p[0]) * t0, p[1] + (q[1] - p[1]) * t0)
        b = (p[0] + (q[0] - p[0]) * t1, p[1] + (q[1] - p[1]) * t1)
        if not cur or _len(_sub(cur[-1], a)) > 1e-6:
            if len(cur) > 1:
                pieces.append(cur)
            cur = [a]
        cur.append(b)
        if t1 < 1.0:
            pieces.append(cur)
            cur = []
    if len(cur) > 1:
        pieces.append(cur)
    return pieces


def shape_outline(s, step=8.0):
    """A closed shape as a polygon (for clipping into pieces)."""
    t = s['type']
    if t == 'polygon':
        return [tuple(p) for p in s['points']]
    if t == 'path' and s.get('closed'):
        return [tuple(p) for p in s['points']]
    if t == 'circle':
        c, r = s['center'], s['radius']
        return arc(c[0], c[1], r, 0, 360 - step, step)
    if t == 'ellipse':
        c, (rx, ry) = s['center'], s['radii']
        return turn(ell_arc(c[0], c[1], rx, ry, 0, 360 - step, step), s.get('rotation', 0), c[0], c[1])
    if t == 'rect':
        x, y = s['min']
        w, h = s['size']
        r = s.get('radius', 0)
        p = [(x, y, r), (x + w, y, r), (x + w, y + h, r), (x, y + h, r)]
        out = fillet(p) if r > 0 else [(q[0], q[1]) for q in p]
        if s.get('rotation'):
            out = turn(out, s['rotation'], x + w / 2, y + h / 2)
        return out
    return None


def clip_shape(s, clip):
    """A shape cut to a convex polygon: a list of shapes (empty when nothing is left)."""
    if s['type'] == 'path' and not s.get('closed'):
        out = []
        for piece in clip_line([tuple(p) for p in s['points']], clip):
            q = dict(s)
            q['points'] = pts(piece)
            out.append(q)
        return out
    outline = shape_outline(s)
    cut = clip_convex(outline, clip)
    if len(cut) < 3 or abs(area(cut)) < 0.5:
        return []
    q = {'type': 'polygon'}
    if 'name' in s:
        q['name'] = s['name']
    q['points'] = pts(cut)
    if s.get('fillRule'):
        q['fillRule'] = s['fillRule']
    for k in ('fill', 'stroke', 'opacity'):
        if k in s:
            q[k] = s[k]
    if 'fill' not in q and s['type'] == 'path':
        return []
    return [q]


def shape_bounds(s):
    t = s['type']
    pad = s['stroke']['width'] / 2 if 'stroke' in s else 0
    if t in ('polygon', 'path'):
        xs = [p[0] for p in s['points']]
        ys = [p[1] for p in s['points']]
        b = [min(xs), min(ys), max(xs), max(ys)]
    elif t == 'circle':
        c, r = s['center'], s['radius']
        b = [c[0] - r, c[1] - r, c[0] + r, c[1] + r]
    elif t == 'ellipse':
        c, (rx, ry) = s['center'], s['radii']
        m = max(rx, ry) if s.get('rotation') else None
        ex, ey = (m, m) if m else (rx, ry)
        b = [c[0] - ex, c[1] - ey, c[0] + ex, c[1] + ey]
    else:
        x, y = s['min']
        w, h = s['size']
        if s.get('rotation'):
            cx, cy, d = x + w / 2, y + h / 2, math.hypot(w, h) / 2
            b = [cx - d, cy - d, cx + d, cy + d]
        else:
            b = [x, y, x + w, y + h]
    return [b[0] - pad, b[1] - pad, b[2] + pad, b[3] + pad]


def bounds(shapes):
    bs = [shape_bounds(s) for s in shapes]
    return [min(b[0] for b in bs), min(b[1] for b in bs), max(b[2] for b in bs), max(b[3] for b in bs)]


def shift_paint(p, dx, dy):
    if isinstance(p, dict):
        q = dict(p)
        q['from'] = [p['from'][0] + dx, p['from'][1] + dy]
        q['to'] = [p['to'][0] + dx, p['to'][1] + dy]
        return q
    return p


def shift_shape(s, dx, dy):
    q = dict(s)
    if 'points' in s:
        q['points'] = [[num(p[0] + dx), num(p[1] + dy)] for p in s['points']]
    if 'center' in s:
        q['center'] = [num(s['center'][0] + dx), num(s['center'][1] + dy)]
    if 'min' in s:
        q['min'] = [num(s['min'][0] + dx), num(s['min'][1] + dy)]
    if 'fill' in s:
        q['fill'] = shift_paint(s['fill'], dx, dy)
    if 'stroke' in s:
        st = dict(s['stroke'])
        st['color'] = shift_paint(st['color'], dx, dy)
        q['stroke'] = st
    return q


def wrap_copies(shapes, x0, y0, w, h, wx=True, wy=False):
    """Shapes of a repeating picture (viewBox x0, y0, w, h): every shape that crosses an edge gets a copy
    on the other side, so the copies meet without a seam."""
    out = []
    for s in shapes:
        out.append(s)
        b = shape_bounds(s)
        dxs = [0]
        dys = [0]
        if wx:
            if b[0] < x0:
                dxs.append(w)
            if b[2] > x0 + w:
                dxs.append(-w)
        if wy:
            if b[1] < y0:
                dys.append(h)
            if b[3] > y0 + h:
                dys.append(-h)
        for dx in dxs:
            for dy in dys:
                if dx or dy:
                    out.append(shift_shape(s, dx, dy))
    return out


# ---------------------------------------------------------------------------------------------- files


class Art:
    def __init__(self, name, size, pivot=(0.5, 0.5), ppu=100, view=None, wrap=None, border=None, desc=''):
        self.name = name
        self.size = size
        self.pivot = pivot
        self.ppu = ppu
        self.view = view if view is not None else [0, 0, size[0] * 100, size[1] * 100]
        self.wrap = wrap
        self.border = border
        self.desc = desc
        self.shapes = []

    def add(self, *shapes):
        for s in shapes:
            if isinstance(s, list):
                self.shapes.extend(s)
            else:
                self.shapes.append(s)
        return self

    def write(self):
        lines = ['{']
        fields = []
        if self.desc:
            fields.append('  "description": %s' % json.dumps(self.desc))
        fields.append('  "size": [%s, %s]' % (num4(self.size[0]), num4(self.size[1])))
        if tuple(self.pivot) != (0.5, 0.5):
            fields.append('  "pivot": [%s, %s]' % (num4(self.pivot[0]), num4(self.pivot[1])))
        if self.ppu != 100:
            fields.append('  "pixelsPerUnit": %s' % num(self.ppu))
        fields.append('  "viewBox": [%s]' % ', '.join(str(num(v)) for v in self.view))
        if self.wrap:
            fields.append('  "wrap": "%s"' % self.wrap)
        if self.border:
            fields.append('  "border": [%s]' % ', '.join(str(num(v)) for v in self.border))
        body = ',\n'.join('    ' + json.dumps(s, separators=(', ', ': ')) for s in self.shapes)
        fields.append('  "shapes": [\n' + body + '\n  ]')
        lines.append(',\n'.join(fields))
        lines.append('}')
        path = os.path.join(ROOT, self.name + '.json')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write('\n'.join(lines) + '\n')
        written.append(self)
        return self


def num4(v):
    v = round(float(v), 4)
    return int(v) if v == int(v) else v


def fit(name, shapes, pivot_at=None, margin=2.0, ppu=100, desc='', unit=100.0):
    """An Art whose viewBox is the shapes' bounds (plus margin). pivot_at: art point that becomes the
    pivot (default: the centre). unit: art units per world unit."""
    b = bounds(shapes)
    x0, y0, x1, y1 = b[0] - margin, b[1] - margin, b[2] + margin, b[3] + margin
    # Whole pixels: round the box out to the picture's pixel grid.
    px = unit / ppu
    x0 = math.floor(x0 / px) * px
    y0 = math.floor(y0 / px) * px
    x1 = math.ceil(x1 / px) * px
    y1 = math.ceil(y1 / px) * px
    w, h = x1 - x0, y1 - y0
    if pivot_at is None:
        pivot = (0.5, 0.5)
    else:
        pivot = ((pivot_at[0] - x0) / w, (pivot_at[1] - y0) / h)
    a = Art(name, (w / unit, h / unit), pivot=pivot, ppu=ppu, view=[x0, y0, w, h], desc=desc)
    a.add(shapes)
    return a


def blob(circles, step=4.0):
    """The outline of a cluster of overlapping circles [(x, y, r), …] as one polygon (rays from the cluster's
    centre to the farthest circle edge), so a translucent cloud shows no overlaps."""
    cx = sum(c[0] for c in circles) / len(circles)
    cy = sum(c[1] for c in circles) / len(circles)
    out = []
    n = int(360 / step)
    for i in range(n):
        a = math.radians(i * step)
        dx, dy = math.cos(a), math.sin(a)
        best = 0.0
        for x, y, r in circles:
            # Ray from (cx, cy) along (dx, dy) against the circle: farthest intersection.
            ox, oy = cx - x, cy - y
            b = ox * dx + oy * dy
            c = ox * ox + oy * oy - r * r
            disc = b * b - c
            if disc >= 0:
                best = max(best, -b + math.sqrt(disc))
        out.append((cx + dx * best, cy + dy * best))
    return out


def _flat_outline(s):
    """A shape drawn in one flat colour as a polygon outline (None when it cannot be merged)."""
    if s.get('opacity') is not None and s['opacity'] != 1:
        return None
    if 'fill' in s and 'stroke' not in s and isinstance(s['fill'], str):
        o = shape_outline(s)
        return (s['fill'], o) if o else None
    if (
        s['type'] == 'path'
        and 'fill' not in s
        and not s.get('closed')
        and isinstance(s['stroke']['color'], str)
    ):
        w = s['stroke']['width']
        p = [tuple(q) for q in s['points']]
        if len(p) < 2:
            return None
        return (s['stroke']['color'], band(p, w / 2, w / 2))
    return None


def merge_flat(shapes, name='silhouettes'):
    """Runs of consecutive flat-coloured shapes of one colour joined into one polygon (loops chained by
    bridges that cancel out under the non-zero rule), so a picture of many silhouettes rasterises fast."""
    out = []
    run, run_col = [], None

    def flush():
        if not run:
            return
        if len(run) == 1:
            out.append(run[0][1])
        else:
            pts_ = []
            anchors = []
            for loop in (r[0] for r in run):
                if area(loop) < 0:
                    loop = list(reversed(loop))
                anchors.append(loop[0])
                pts_ += loop + [loop[0]]
            # Back along the bridges to the first loop's start.
            pts_ += list(reversed(anchors[:-1]))
            out.append(poly(pts_, fill=run_col, stroke=None, name=name))
        run.clear()

    for s in shapes:
        flat = _flat_outline(s)
        if flat is None:
            flush()
            run_col = None
            out.append(s)
            continue
        col, loop = flat
        if col != run_col:
            flush()
            run_col = col
        run.append((loop, s))
    flush()
    return out


def within(shapes, x0, y0, x1, y1):
    """The shapes that reach into the box (x0, y0)–(x1, y1): a picture cut from a larger one keeps only
    what can show, so it rasterises in a fraction of the time."""
    out = []
    for s in shapes:
        b = shape_bounds(s)
        if b[2] >= x0 and b[0] <= x1 and b[3] >= y0 and b[1] <= y1:
            out.append(s)
    return out


def write_tiles(base, shapes, w, h, cols=2, rows=2, overlap=6, desc=''):
    """A full-screen picture of w × h canvas pixels as cols × rows tiles `base_C_R` (column C, row R from
    the bottom left), each reaching `overlap` pixels into its neighbours, so that filtered tile edges
    meet over opaque picture (the software renderer fails on one texture stretched over the screen).
    A tile keeps only the shapes that reach into it."""
    tw, th = w / cols, h / rows
    for c in range(cols):
        for r in range(rows):
            x0, y0 = c * tw - overlap, r * th - overlap
            keep = within(shapes, x0, y0, x0 + tw + 2 * overlap, y0 + th + 2 * overlap)
            a = Art(
                '%s_%d_%d' % (base, c, r),
                ((tw + 2 * overlap) / 100, (th + 2 * overlap) / 100),
                view=[x0, y0, tw + 2 * overlap, th + 2 * overlap],
                desc='%s (tile column %d, row %d from the bottom left)' % (desc, c, r),
            )
            a.add(keep).write()


def glow(c, r, col, peak=1.0, inner=0.0, steps=10, name='glow'):
    """A soft round glow: discs from radius r down to `inner` × r whose opacities add up to `peak` in the
    middle (only linear gradients exist, so a radial fade is built of rings)."""
    out = []
    # Each disc adds the same share of what is left, so the middle reaches `peak`.
    a = 1 - (1 - min(peak, 0.999)) ** (1.0 / steps)
    for i in range(steps):
        rr_ = r - (r - r * inner) * i / steps
        out.append(circle(c, rr_, fill=col, stroke=None, opacity=round(a, 3), name=name))
    return out


def ring_glow(c, r0, r1, col, peak=0.8, steps=8, name='glow'):
    """A soft ring of light between radii r0 (inner edge) and r1 (outer edge), brightest in between:
    rings (an outer loop and a reversed inner one, a hole under the non-zero rule) narrowing to the
    middle radius."""
    out = []
    mid = (r0 + r1) / 2
    a = 1 - (1 - min(peak, 0.999)) ** (1.0 / steps)
    for i in range(steps):
        half = (r1 - r0) / 2 * (1 - i / steps)
        outer = arc(c[0], c[1], mid + half, 0, 360, 6)
        inner = list(reversed(arc(c[0], c[1], max(0.5, mid - half), 0, 360, 6)))
        out.append(poly(outer + inner, fill=col, stroke=None, opacity=round(a, 3), name=name))
    return out
