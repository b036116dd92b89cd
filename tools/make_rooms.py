#!/usr/bin/env python3
"""Writes the simple rooms of castles 2 to 8: for each, its background art
(content/Sprites/Room0N/*.svg, in the castle's own colours and wallpaper), and through the
shared machinery of tools/roomgen.py its item templates "DataInRoom/DataRoom0N" and room
template "Rooms/Room0N". Every room has two storeys with floors and walls like castle 0's
and at least 12 things to play with, drawn with castle 0's furniture and toys.

Castle 1 is the rides room of tools/make_room01.py (it uses castle 1's background art from
here).

    tools/make_rooms.py            # write every castle's files
    tools/make_rooms.py --check    # exit 1 when a committed file differs
    tools/make_rooms.py --castle 3 --preview room.svg

THE ORDER OF ITEMS IS THE SAVE FORMAT (see tools/roomgen.py). The rows of base_items() are
the first ids of every one of these rooms; a castle's own additions go at the end of its list,
never in between.

A castle furnished on its own has a module tools/castle0N.py next to this file; it may define
    THEME            a dict replacing the castle's entry in THEMES (its colours and motif);
                     its name and colours also make the castle's look on the map, so after a
                     change run tools/make_screens.py as well
    items(index)     the castle's own rows, appended after base_items(index)
    art()            {path: svg text} of the castle's own art files, written with the room
    SURFACE          {item name: surface height} of the castle's own surfaces
    MOVES            {base row name: {"x": .., "bottom"/"y": ..}}: base rows placed elsewhere
                     in this castle, or drawn with another "sprite" (their slot and everything
                     else stay as they are)
    OUTLINES         {item name: collider outline} of the castle's own sprites (beside castle 0's)
    LAYOUT           further RoomLayout arguments (count_item_ads=..., min_things=...)
so that each castle's furniture and props live in a file of their own.
"""

import argparse
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from roomgen import (CONTENT, FLOOR0_STAND, FLOOR1_STAND, GROUND_HEIGHT, WALL0, WALL1, EATABLE, HOLDABLE,  # noqa: E402
                     I, RoomLayout, build)
from make_room00 import OUTLINES, SURFACE  # noqa: E402  (castle 0's furniture, reused here)

CASTLES = range(2, 9)
MIN_THINGS = 12

# Each castle's look: wall, wall pattern colour, floor, skirting, wallpaper motif.
THEMES = {
    0: dict(name="Playhouse", wall="#FFD3E6", dots="#FFE066", floor="#FFD27F", trim="#FF7FB6", motif="hearts"),
    1: dict(name="Carnival", wall="#FFE0F0", dots="#7FD3FF", floor="#FFD27F", trim="#FF6FA8", motif="stars"),
    2: dict(name="Candy", wall="#FFD3E6", dots="#FF9CC8", floor="#9FE3C7", trim="#FF7FB6", motif="dots"),
    3: dict(name="Ocean", wall="#CDEBFF", dots="#8CCBFF", floor="#F6DFA8", trim="#4FA8E8", motif="waves"),
    4: dict(name="Forest", wall="#D8F5C8", dots="#8FD67A", floor="#D9A86C", trim="#5DAE4B", motif="leaves"),
    5: dict(name="Sunny", wall="#FFF1B8", dots="#FFD35C", floor="#FFB36B", trim="#FF9A3D", motif="stripes"),
    6: dict(name="Starry", wall="#E6DBFF", dots="#B79CFF", floor="#A98BE0", trim="#8A63E6", motif="stars"),
    7: dict(name="Snow", wall="#EAF8FF", dots="#B5E2F7", floor="#CFE8F2", trim="#7CC4E4", motif="flakes"),
    8: dict(name="Rainbow", wall="#FFE3D1", dots="#FFB08A", floor="#F7C6E8", trim="#FF8A65", motif="hearts"),
}


# ------------------------------------------------------------------ background art

def motif(kind, x, y, color):
    if kind == "dots":
        return f'<circle cx="{x}" cy="{y}" r="9" fill="{color}"/>'
    if kind == "waves":
        return (f'<path d="M{x - 24} {y} q12 -12 24 0 t24 0" fill="none" stroke="{color}" '
                f'stroke-width="6" stroke-linecap="round"/>')
    if kind == "leaves":
        return (f'<path d="M{x} {y - 14} q14 10 0 28 q-14 -18 0 -28z" fill="{color}"/>')
    if kind == "stripes":
        return f'<rect x="{x - 8}" y="{y - 40}" width="16" height="80" rx="8" fill="{color}" opacity="0.6"/>'
    if kind == "stars":
        pts = []
        import math
        for k in range(10):
            r = 14 if k % 2 == 0 else 6
            a = math.pi / 2 + k * math.pi / 5
            pts.append(f"{x + r * math.cos(a):.1f},{y - r * math.sin(a):.1f}")
        return f'<polygon points="{" ".join(pts)}" fill="{color}"/>'
    if kind == "flakes":
        return (f'<g stroke="{color}" stroke-width="4" stroke-linecap="round">'
                f'<line x1="{x - 12}" y1="{y}" x2="{x + 12}" y2="{y}"/>'
                f'<line x1="{x - 6}" y1="{y - 10}" x2="{x + 6}" y2="{y + 10}"/>'
                f'<line x1="{x + 6}" y1="{y - 10}" x2="{x - 6}" y2="{y + 10}"/></g>')
    if kind == "notes":
        return (f'<g fill="{color}"><ellipse cx="{x - 6}" cy="{y + 10}" rx="8" ry="6"/>'
                f'<rect x="{x}" y="{y - 14}" width="4" height="24" rx="2"/>'
                f'<path d="M{x + 2} {y - 14} q10 4 10 14" fill="none" stroke="{color}" stroke-width="4"/></g>')
    return (f'<path d="M{x} {y + 10} l-12 -12 a7 7 0 0 1 12 -8 a7 7 0 0 1 12 8z" fill="{color}"/>')


def wallpaper(t, w, h, top=0):
    out = [f'<rect x="0" y="{top}" width="{w}" height="{h}" fill="{t["wall"]}"/>']
    step = 90
    for row, y in enumerate(range(top + 45, top + h, step)):
        for x in range(45 + (row % 2) * 45, w, step):
            out.append(motif(t["motif"], x, y, t["dots"]))
    return "".join(out)


def window(x, y, w, h, t):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="28" fill="#FFFFFF"/>'
            f'<rect x="{x + 12}" y="{y + 12}" width="{w - 24}" height="{h - 24}" rx="20" fill="#BFE9FF"/>'
            f'<circle cx="{x + w - 52}" cy="{y + 58}" r="26" fill="#FFE066"/>'
            f'<ellipse cx="{x + 70}" cy="{y + h - 60}" rx="48" ry="20" fill="#FFFFFF"/>'
            f'<rect x="{x + w / 2 - 6}" y="{y + 12}" width="12" height="{h - 24}" fill="#FFFFFF"/>'
            f'<rect x="{x + 12}" y="{y + h / 2 - 6}" width="{w - 24}" height="12" fill="#FFFFFF"/>'
            f'<rect x="{x - 14}" y="{y + h - 8}" width="{w + 28}" height="22" rx="11" fill="{t["trim"]}"/>')


def floor(t, w, top, h):
    boards = "".join(f'<line x1="{x}" y1="{top + 14}" x2="{x - 40}" y2="{top + h}" stroke="#FFFFFF" '
                     f'stroke-opacity="0.45" stroke-width="4"/>' for x in range(60, w + 60, 120))
    return (f'<rect x="0" y="{top}" width="{w}" height="{h}" fill="{t["floor"]}"/>{boards}'
            f'<rect x="0" y="{top - 16}" width="{w}" height="26" rx="8" fill="{t["trim"]}"/>')


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{body}</svg>\n')


def background_art(index):
    t = THEMES[index]
    lower = svg(720, 1040, wallpaper(t, 720, 1040) + window(230, 420, 260, 240, t) + floor(t, 720, 810, 230))
    upper = svg(720, 1020, wallpaper(t, 720, 1020) + window(60, 300, 200, 220, t) + window(460, 520, 200, 220, t))
    bedroom = svg(720, 1100, wallpaper(t, 720, 1100) +
                  f'<rect x="0" y="0" width="720" height="40" rx="10" fill="{t["trim"]}"/>' +
                  window(250, 420, 220, 220, t) + floor(t, 720, 930, 170))
    folder = os.path.join(CONTENT, "Sprites", f"Room0{index}")
    return {os.path.join(folder, "BG_Floor0.svg"): lower,
            os.path.join(folder, "BG_Upper.svg"): upper,
            os.path.join(folder, "BG_Floor2.svg"): bedroom}


# ------------------------------------------------------------------ the rooms

def base_items(index):
    """The rows every simple room starts with; odd castles are laid out mirrored."""
    m = -1 if index % 2 else 1
    R = "Room00/"
    return [
        # 0..7 room pieces
        I("BG_Floor0", x=0, bottom=-6.0, tag="BG", level=3, drag=False, index=-10),
        I("BG_Upper", x=0, y=5.0, tag="BG", level=3, drag=False, index=-12),
        I("BG_Floor2", x=0, bottom=FLOOR1_STAND - 0.9, tag="BG", level=3, drag=False, index=-10),
        I("BG_Attic", "BG_Upper", x=0, y=20.4, tag="BG", level=3, drag=False, index=-12),
        I("BG_Ground0", R + "Ground", x=0, y=FLOOR0_STAND - GROUND_HEIGHT / 2, tag="Ground", level=3,
          drag=False, index=-5),
        I("BG_Ground1", R + "Ground", x=0, y=FLOOR1_STAND - GROUND_HEIGHT / 2, tag="Ground", level=3,
          drag=False, index=-5),
        I("BG_Wall0", R + "WallZone", x=0, y=(WALL0[0] + WALL0[1]) / 2, tag="Wall", level=3, drag=False,
          index=-20, scale=(7.2, WALL0[1] - WALL0[0])),
        I("BG_Wall1", R + "WallZone", x=0, y=(WALL1[0] + WALL1[1]) / 2, tag="Wall", level=3, drag=False,
          index=-20, scale=(7.2, WALL1[1] - WALL1[0])),
        # floor 0: a play corner
        I("Table01", R + "Table01", x=1.6 * m, bottom=-5.35, tag="Table", layer="Layer2", level=3),
        I("Book02", R + "Book02", x=1.3 * m, on="Table01", level=1, parent="Table01"),
        I("Chair01", R + "Chair01", x=-0.4 * m, bottom=-4.6, tag="Chair", layer="Layer3", level=3,
          children=[("Center", (0.0, -0.02))]),
        I("Basket", R + "Basket", x=-2.2 * m, bottom=-5.3, tag="Basket", layer="Layer3", level=2),
        I("Ball", R + "Ball", x=-2.5 * m, y=-4.4, level=1, parent="Basket"),
        I("Duck", R + "Duck", x=-1.95 * m, y=-4.42, level=1, parent="Basket"),
        I("Blocks", R + "Blocks", x=3.0 * m, bottom=-5.25, level=1),
        I("ToyCar", R + "ToyCar", x=0.5 * m, bottom=-5.25, level=1),
        I("Teddy", R + "Teddy", x=-1.2 * m, bottom=-5.25, level=1),
        I("Shelf01", R + "Shelf01", x=1.5 * m, y=0.5, tag="Shelf", layer="Layer2", level=2, drag=False),
        I("Cup02", R + "Cup02", x=0.8 * m, on="Shelf01", tag="TeaCup", level=0, parent="Shelf01",
          kind=HOLDABLE()),
        I("Apple", R + "Apple", x=1.5 * m, on="Shelf01", level=0, parent="Shelf01", kind=EATABLE()),
        I("Banana", R + "Banana", x=2.2 * m, on="Shelf01", level=0, parent="Shelf01", kind=EATABLE()),
        I("Clock", R + "Clock", x=-2.2 * m, y=-0.9, level=1),
        # floor 1: a bedroom
        I("Bed", R + "Bed", x=1.9 * m, bottom=FLOOR1_STAND - 0.2, tag="Bed", layer="Layer3", level=3),
        I("Pillow", R + "Pillow", x=2.6 * m, on="Bed", level=1, parent="Bed"),
        I("Dresser", R + "Dresser", x=-2.3 * m, bottom=FLOOR1_STAND - 0.6, tag="Dresser", layer="Layer2",
          level=3),
        I("Vase", R + "Vase", x=-2.8 * m, on="Dresser", level=1, parent="Dresser"),
        I("Grapes", R + "Grapes", x=-1.8 * m, on="Dresser", level=0, parent="Dresser", kind=EATABLE()),
        I("PlantPot", R + "PlantPot", x=-0.3 * m, bottom=FLOOR1_STAND - 0.55, level=1),
        I("PictureFrame", R + "PictureFrame", x=1.9 * m, y=14.4, level=1),
    ]


def castle_module(index):
    """tools/castle0N.py of a castle furnished on its own, or None."""
    try:
        return importlib.import_module(f"castle0{index}")
    except ModuleNotFoundError as e:
        if e.name != f"castle0{index}":
            raise
        return None


def theme(index):
    """A castle's theme: its own module's THEME, else its entry in THEMES."""
    return getattr(castle_module(index), "THEME", THEMES[index])


def room(index):
    own = castle_module(index)
    THEMES[index] = theme(index)
    art = background_art(index)
    if own is not None and hasattr(own, "art"):
        art.update(own.art())
    extra = own.items(index) if own is not None and hasattr(own, "items") else []
    surface = dict(SURFACE, **getattr(own, "SURFACE", {}))
    base = base_items(index)
    for row in base:
        moved = getattr(own, "MOVES", {}).get(row["name"])
        if moved:
            row.update(dict(y=None, bottom=None), **moved)
    outlines = dict(OUTLINES, **getattr(own, "OUTLINES", {}))
    options = {"min_things": MIN_THINGS, **getattr(own, "LAYOUT", {})}
    layout = RoomLayout(index, surface=surface, outlines=outlines, extra_files=art, **options)
    return layout, base + extra


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--check", action="store_true", help="compare with the committed files")
    ap.add_argument("--castle", type=int, choices=list(CASTLES), help="only this castle")
    ap.add_argument("--preview", metavar="SVG", help="also draw the room(s) into this SVG")
    ap.add_argument("--list", action="store_true", help="print the item tables")
    args = ap.parse_args()
    castles = [args.castle] if args.castle else list(CASTLES)
    ok = build([room(i) for i in castles], check_only=args.check, preview_path=args.preview, listing=args.list)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
