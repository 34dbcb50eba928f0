"""Writes every sprite of content/art/{cars,obstacles,terrain,backgrounds,ui,menu,map}, the car layout table of
the viewer (../CarLayouts.cpp) and the sprite index at the end of content/art/STYLE.md.

    python3 tools/artview/gen/make_all.py [cars|obstacles|terrain|backgrounds|ui|upgrades|menu|map ...]
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artlib  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


FOLDERS = ('cars', 'obstacles', 'terrain', 'backgrounds', 'fx', 'ui', 'menu', 'map')
BEGIN = '<!-- sprite index: written by tools/artview/gen/make_all.py -->'


def main(argv):
    wanted = set(argv) or {'cars', 'obstacles', 'terrain', 'backgrounds', 'ui', 'upgrades', 'menu', 'map'}
    layouts = None
    if 'cars' in wanted:
        import cars

        layouts = cars.write_all()
        source = os.path.join(HERE, '..', 'CarLayouts.cpp')
        cars.write_layout_source(layouts, source)
        if shutil.which('clang-format'):
            subprocess.run(['clang-format', '-i', source], check=False)
    for name in ('obstacles', 'terrain', 'backgrounds', 'ui', 'upgrades', 'menu', 'map'):
        if name in wanted:
            mod = __import__(name)
            mod.write_all()
    print('wrote %d sprites' % len(artlib.written))
    if not argv:
        import obstacles

        write_index(layouts, obstacles.piece_offsets)


def fmt(v):
    v = round(float(v), 3)
    return ('%g' % v) if v != int(v) else str(int(v))


def write_index(layouts, pieces):
    import json
    import ui

    out = [
        BEGIN,
        '',
        '## Appendix A: every sprite',
        '',
        'Sizes are world units (metres); for `ui/` they are canvas pixels ÷ 100 at the 1920 × 1080 reference, '
        'so the picture\'s native size in pixels is the size × 100. Pivots are fractions of the size from the '
        'bottom-left corner (`0.5, 0.5` is the centre). `wrap` and `border` as in README.md.',
        '',
    ]
    for folder in FOLDERS:
        root = os.path.join(artlib.ROOT, folder)
        names = []
        for dirpath, _, files in os.walk(root):
            for f in files:
                if f.endswith('.json'):
                    names.append(os.path.relpath(os.path.join(dirpath, f), artlib.ROOT)[:-5])
        names.sort()
        out += [
            '### %s/ (%d sprites)' % (folder, len(names)),
            '',
            '| sprite | size | pivot | notes |',
            '|---|---|---|---|',
        ]
        for n in names:
            a = json.load(open(os.path.join(artlib.ROOT, n + '.json')))
            size = '%s × %s' % (fmt(a['size'][0]), fmt(a['size'][1]))
            pv = a.get('pivot', [0.5, 0.5])
            notes = a.get('description', '')
            extra = []
            if a.get('wrap'):
                extra.append('wrap %s' % a['wrap'])
            if a.get('border'):
                extra.append('border %s' % ', '.join(fmt(b) for b in a['border']))
            if a.get('pixelsPerUnit', 100) != 100:
                extra.append('%s ppu' % fmt(a['pixelsPerUnit']))
            if extra:
                notes += ' (' + '; '.join(extra) + ')'
            out.append(
                '| `%s` | %s | %s, %s | %s |' % (n, size, fmt(pv[0]), fmt(pv[1]), notes.replace('|', '/'))
            )
        out.append('')
    if layouts:
        out += [
            '## Appendix B: car layouts',
            '',
            'Metres from the body sprite\'s pivot (its centre), car facing right. Armour plates are drawn at the '
            'body\'s pivot with the body\'s transform (their own pivots line up with it). The roof gun and the '
            'booster are shared sprites placed at the mounts below; the muzzle flash goes %s m ahead and %s m '
            'above the gun\'s pivot.' % (fmt(cars_muzzle()[0]), fmt(cars_muzzle()[1])),
            '',
            '| car | body size | wheel radius | wheel centres (rear to front) | gun mount | booster mount |',
            '|---|---|---|---|---|---|',
        ]
        for l in layouts:
            wheels = ', '.join('(%s, %s)' % (fmt(x), fmt(y)) for x, y in l['wheels'])
            out.append(
                '| %s `cars/%s` | %s × %s | %s | %s | (%s, %s) | (%s, %s) |'
                % (
                    l['label'],
                    l['key'],
                    fmt(l['size'][0]),
                    fmt(l['size'][1]),
                    fmt(l['r']),
                    wheels,
                    fmt(l['gun'][0]),
                    fmt(l['gun'][1]),
                    fmt(l['turbo'][0]),
                    fmt(l['turbo'][1]),
                )
            )
        out.append('')
    if pieces:
        out += [
            '## Appendix C: break pieces',
            '',
            'Centre of each piece sprite, metres from the whole obstacle\'s centre (place the piece there, '
            'unrotated, to rebuild the obstacle).',
            '',
            '| obstacle | pieces (1, 2, …) |',
            '|---|---|',
        ]
        for name, offs in pieces.items():
            out.append('| `%s` | %s |' % (name, ', '.join('(%s, %s)' % (fmt(x), fmt(y)) for x, y in offs)))
        out.append('')
    cx, cy = 390, 150
    out += [
        '## Appendix D: dashboard',
        '',
        'Needle pivots on `ui/hud_dashboard`, canvas pixels from the dashboard\'s pivot (its centre), y up: '
        + ', '.join('%s (%s, %s)' % (k, fmt(x - cx), fmt(y - cy)) for k, (x, y) in ui.DIALS.items())
        + '. Needles point straight up at rotation 0; every dial\'s scale runs clockwise from %s° (zero) to %s° '
        '(full), so `fuelHandLeftRightAngle`, `speedHandLeftRightAngle` and `turboHandLeftRightAngle` are '
        '[%s, %s].' % (fmt(ui.DIAL_ZERO), fmt(ui.DIAL_FULL), fmt(ui.DIAL_ZERO), fmt(ui.DIAL_FULL)),
        '',
    ]
    path = os.path.join(artlib.ROOT, 'STYLE.md')
    text = open(path).read() if os.path.exists(path) else ''
    head = text.split(BEGIN)[0].rstrip() + '\n\n'
    open(path, 'w').write(head + '\n'.join(out))


def cars_muzzle():
    import cars

    return (cars.MUZZLE[0] / 100, cars.MUZZLE[1] / 100)


if __name__ == '__main__':
    main(sys.argv[1:])
