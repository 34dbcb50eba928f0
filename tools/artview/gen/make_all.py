"""Writes every sprite of content/art/{cars,obstacles,terrain,backgrounds,ui}, the car layout table of
the viewer (../CarLayouts.cpp) and the sprite index at the end of content/art/STYLE.md.

    python3 tools/artview/gen/make_all.py [cars|obstacles|terrain|backgrounds|ui ...]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artlib  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def main(argv):
    wanted = set(argv) or {'cars', 'obstacles', 'terrain', 'backgrounds', 'ui'}
    if 'cars' in wanted:
        import cars
        layouts = cars.write_all()
        cars.write_layout_source(layouts, os.path.join(HERE, '..', 'CarLayouts.cpp'))
    for name in ('obstacles', 'terrain', 'backgrounds', 'ui'):
        if name in wanted:
            mod = __import__(name)
            mod.write_all()
    print('wrote %d sprites' % len(artlib.written))


if __name__ == '__main__':
    main(sys.argv[1:])
