"""Castle 7, the winter castle: a snowy sitting room by the fireplace with a fir tree and a
sleigh to ride on the ground floor, and upstairs a seesaw the snowman rides with the dolls.
Cups of hot cocoa, gingerbread and candy canes to eat, mittens, a snow globe and snowballs to
hold, three dolls in the castle's own colours. Read by tools/make_rooms.py (see there); the
rows below come after the base rows, in this order for good (save format).
"""

import os

from roomgen import CONTENT, EATABLE, FLOOR0_STAND, FLOOR1_STAND, HOLDABLE, D, I

THEME = dict(name="Winter", wall="#E4F4FF", dots="#FFFFFF", floor="#BFDDEE", trim="#5FA8D8", motif="flakes")

OUTLINE = "#5a3d5c"
F = "Room07/"
FRONT0, BACK0 = FLOOR0_STAND - 0.85, FLOOR0_STAND + 0.05   # where the front and back rows stand
FRONT1, BACK1 = FLOOR1_STAND - 0.85, FLOOR1_STAND - 0.3

# The seesaw's picture is tall: its plank lies PLANK_BELOW under its centre, so that a rider
# seated 0.2 above the centre (where a snowman let go on it sits) stands on the plank.
SEESAW_W, SEESAW_H = 400, 230
SEESAW_HALF_HEIGHT = SEESAW_H / 200
PLANK_BELOW = 0.55

# The seesaw takes presses, riders and the snowman on its plank and a little above it only,
# not in the empty top of its picture (where things on the bed behind it lie).
_PLANK_TOP = SEESAW_H / 2 + PLANK_BELOW * 100
OUTLINES = {"Seesaw": [(0, _PLANK_TOP - 70), (SEESAW_W, _PLANK_TOP - 70), (SEESAW_W, _PLANK_TOP + 22),
                       (236, SEESAW_H), (164, SEESAW_H), (0, _PLANK_TOP + 22)]}

LAYOUT = dict(min_things=30)

# Height of the top of the castle's own surfaces above the bottom of their sprites.
SURFACE = {"Sleigh": 0.62}

# Base rows placed elsewhere in this castle: downstairs the fir tree takes the left corner
# (the blocks lie under it like presents), the table moves to the middle in front of the
# fireplace, the basket and the chair go right; the teddy rides in the sleigh.
MOVES = {
    "Table01": dict(x=-1.65, bottom=FRONT0),
    "Book02": dict(x=-1.2, on="Table01"),
    "Blocks": dict(x=-2.95, bottom=FRONT0 + 0.1),
    "ToyCar": dict(x=-0.05, bottom=FRONT0 + 0.1),
    "Chair01": dict(x=-1.1, bottom=BACK0 - 0.1),  # behind the table, a doll seated on it clear of the buttons
    "Basket": dict(x=2.85, bottom=FRONT0 + 0.05),
    "Ball": dict(x=2.6, y=-4.4),
    "Duck": dict(x=2.95, y=-4.42),
    "Teddy": dict(x=1.55, y=FRONT0 + 0.62 + 0.645, parent="Sleigh"),  # sitting in the sleigh
    "PlantPot": dict(x=0.95, bottom=BACK1 + 0.15),
}


def items(index):
    return [
        # --- ground floor: the fir tree, the fireplace and the sleigh ---
        I("Fireplace", F + "Fireplace", x=0.15, bottom=BACK0, tag="Fireplace", level=3, drag=False,
          note="a warm hearth with stockings, behind the table"),
        I("FirTree", F + "FirTree", x=-2.7, bottom=BACK0, tag="FirTree", level=3, drag=False),
        I("Sleigh", F + "Sleigh", x=1.2, bottom=FRONT0, tag="Sleigh", layer="Layer3", level=3,
          note="a doll let go on it rides it; a toy put in it stays in it"),
        I("Armchair", F + "Armchair", x=-2.75, bottom=FRONT1 + 0.05, tag="Chair", layer="Layer3", level=3,
          children=[("Center", (0.0, 0.05))], note="upstairs in front of the bed"),
        I("HotCocoa1", F + "HotCocoa", x=-2.25, on="Table01", tag="TeaCup", level=0, parent="Table01",
          kind=HOLDABLE()),
        I("Gingerbread", F + "Gingerbread", x=-1.75, on="Table01", level=0, parent="Table01",
          kind=EATABLE(F + "GingerbreadBite1", F + "GingerbreadBite2")),
        I("CandyCane", F + "CandyCane", x=0.95, y=-1.3, level=1, kind=EATABLE(), note="hung on the wall"),
        I("Mittens", F + "Mittens", x=0.85, on="Sleigh", level=1, parent="Sleigh", kind=HOLDABLE()),
        # --- upstairs: the snowman on the seesaw ---
        I("Seesaw", F + "Seesaw", x=0.25, bottom=FRONT1 + 0.15, tag="Seesaw", layer="Layer2", level=3,
          note="riders and the snowman sit 2 units either side of its centre; it tips towards a lone rider",
          props=[{"class": "SeesawController", "_angle": 15}]),
        I("Snowman", F + "Snowman", x=-1.75, y=FRONT1 + 0.15 + SEESAW_HALF_HEIGHT + 0.2, tag="Snowman", level=1, parent="Seesaw",
          note="rides the seesaw's left end, as a snowman let go there would; picked up it stands upright",
          props=[{"class": "SnowmanController"}]),
        I("SnowGlobe", F + "SnowGlobe", x=1.55, on="Dresser", level=0, parent="Dresser", kind=HOLDABLE()),
        I("HotCocoa2", F + "HotCocoa", x=-0.7, on="Shelf01", tag="TeaCup", level=0, parent="Shelf01",
          kind=HOLDABLE()),
        I("Snowball1", F + "Snowball", x=-0.75, on="Bed", level=0, parent="Bed", kind=HOLDABLE()),
        I("Snowball2", F + "Snowball", x=2.05, on="Dresser", level=0, parent="Dresser", kind=HOLDABLE()),
        I("Cookie", F + "Cookie", x=-1.2, on="Bed", level=0, parent="Bed", kind=EATABLE()),
        I("Garland", F + "Garland", x=0.3, y=8.2, level=1, drag=False, note="over the stairs"),
        # --- the dolls: two dressed for the snow, one waiting to be dressed ---
        D("Doll01", x=-0.2, bottom=FRONT0 - 0.1, id_doll=1, base="Female", clothes_default=1,
          hair_default=5, dress=9, hair=6, hat=5, eyes=3, lip=2, dressed=True),
        D("Doll02", x=-2.75, y=11.3, seat="Armchair", id_doll=2, base="Male", clothes_default=2,
          hair_default=2, dress=13, hair=2, hat=8, eyes=1, lip=1, dressed=True),
        D("Doll03", x=1.35, bottom=FRONT1, id_doll=3, base="Female", clothes_default=3,
          hair_default=7, lip=4),
    ]


# ------------------------------------------------------------------ art

def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{body}</svg>\n')


def snowman():
    return svg(96, 150, '<g transform="translate(3 12) scale(0.82)">' + (
        f'<g stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round">'
        '<circle cx="55" cy="128" r="36" fill="#FFFFFF"/>'
        '<circle cx="55" cy="76" r="27" fill="#FFFFFF"/>'
        '<circle cx="55" cy="36" r="21" fill="#FFFFFF"/>'
        '<rect x="33" y="6" width="44" height="8" rx="4" fill="#3B3355"/>'
        '<rect x="40" y="-12" width="30" height="22" rx="5" fill="#3B3355"/>'
        '<path d="M30 56 Q55 68 80 56 L82 64 Q55 78 28 64 Z" fill="#FF5E7E"/>'
        '<path d="M70 62 l10 28 l-12 0 z" fill="#FF5E7E"/>'
        '<path d="M55 38 l22 6 l-22 4 z" fill="#FF9A3D"/></g>'
        f'<circle cx="47" cy="31" r="3.5" fill="{OUTLINE}"/><circle cx="63" cy="31" r="3.5" fill="{OUTLINE}"/>'
        f'<circle cx="55" cy="84" r="4" fill="{OUTLINE}"/><circle cx="55" cy="100" r="4" fill="{OUTLINE}"/>'
        f'<circle cx="55" cy="120" r="4" fill="{OUTLINE}"/>'
        '<circle cx="42" cy="42" r="4" fill="#FFB3C6"/><circle cx="68" cy="42" r="4" fill="#FFB3C6"/>'
        f'<g stroke="#8A5A3C" stroke-width="5" stroke-linecap="round">'
        '<path d="M29 76 L6 60 M14 65 L8 54"/><path d="M81 76 L104 60 M96 65 L102 54"/></g>') + '</g>')


def seesaw():
    top = SEESAW_H / 2 + PLANK_BELOW * 100   # the plank's top, in pixels
    return svg(SEESAW_W, SEESAW_H, (
        f'<g stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round">'
        f'<path d="M200 {top + 18} L236 {SEESAW_H - 4} H164 Z" fill="#7CC4E4"/>'
        f'<rect x="6" y="{top}" width="388" height="20" rx="10" fill="#C9824A"/>'
        f'<rect x="4" y="{top - 14}" width="30" height="30" rx="8" fill="#E83A5C"/>'
        f'<rect x="366" y="{top - 14}" width="30" height="30" rx="8" fill="#E83A5C"/></g>'
        f'<path d="M40 {top + 2} q40 -10 80 0 q40 -8 80 0 q40 -10 80 0 q30 -8 60 0" fill="none" stroke="#FFFFFF" '
        'stroke-width="6" stroke-linecap="round"/>'
        f'<circle cx="200" cy="{top + 34}" r="6" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="3"/>'))


def sleigh():
    return svg(240, 150, (
        f'<g stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">'
        '<path d="M14 134 H196 Q232 134 226 100" fill="none" stroke-width="10"/>'
        '<path d="M14 134 H196 Q232 134 226 100" fill="none" stroke="#FFD34D" stroke-width="5"/>'
        '<path d="M60 118 V134 M170 118 V134" stroke-width="8"/>'
        '<path d="M28 40 Q28 118 70 118 H196 Q214 118 214 96 V70 H96 Q82 70 80 48 Q78 22 54 22 Q28 22 28 40 Z" '
        'fill="#E83A5C"/>'
        '<path d="M96 70 H214 V86 H92 Z" fill="#C22646"/>'
        '<path d="M40 96 Q70 104 96 92" fill="none" stroke="#FFD34D" stroke-width="6"/></g>'
        '<circle cx="150" cy="98" r="8" fill="#FFD34D" stroke="#5a3d5c" stroke-width="4"/>'
        '<circle cx="182" cy="98" r="8" fill="#FFD34D" stroke="#5a3d5c" stroke-width="4"/>'))


def fir_tree():
    body = [f'<g stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round">',
            '<rect x="70" y="200" width="30" height="30" rx="4" fill="#A0693F"/>']
    for top, half, y in ((20, 48, 90), (62, 64, 150), (108, 80, 206)):
        body.append(f'<path d="M85 {top} L{85 + half} {y} Q85 {y + 12} {85 - half} {y} Z" fill="#3FB26B"/>')
    body.append('</g><path d="M85 4 l7 14 l15 2 l-11 10 l3 15 l-14 -7 l-14 7 l3 -15 l-11 -10 l15 -2 z" '
                'fill="#FFD34D" stroke="#5a3d5c" stroke-width="4" stroke-linejoin="round"/>')
    for cx, cy, c in ((72, 78, "#FF5E7E"), (102, 118, "#7FD3FF"), (62, 140, "#FFD34D"), (110, 170, "#FF5E7E"),
                      (56, 190, "#B79CFF"), (90, 186, "#7FD3FF"), (130, 196, "#FFD34D")):
        body.append(f'<circle cx="{cx}" cy="{cy}" r="8" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>')
    body.append('<path d="M50 112 Q85 128 122 108 M38 168 Q85 186 134 164" fill="none" stroke="#FFFFFF" '
                'stroke-width="5" stroke-linecap="round" opacity="0.8"/>')
    return svg(170, 232, "".join(body))


def fireplace():
    bricks = "".join(f'<rect x="{x}" y="{y}" width="38" height="18" rx="3" fill="#E0785A" stroke="#B8523A" '
                     f'stroke-width="2"/>'
                     for row, y in enumerate(range(46, 190, 20))
                     for x in range(14 + (row % 2) * 19 - 19, 206, 40) if 14 <= x <= 190)
    return svg(220, 200, (
        f'<rect x="10" y="40" width="200" height="156" rx="10" fill="#F29A7A" stroke="{OUTLINE}" stroke-width="5"/>'
        f'{bricks}'
        f'<path d="M56 196 V120 Q56 88 110 88 Q164 88 164 120 V196 Z" fill="#3B3355" stroke="{OUTLINE}" '
        'stroke-width="5"/>'
        '<path d="M80 190 Q72 160 94 140 Q92 160 104 166 Q102 136 122 124 Q118 152 134 160 Q144 172 136 190 Z" '
        'fill="#FF9A3D"/>'
        '<path d="M96 190 Q92 172 106 162 Q108 176 118 178 Q124 170 124 160 Q134 176 126 190 Z" fill="#FFE066"/>'
        '<rect x="72" y="186" width="76" height="10" rx="5" fill="#8A5A3C"/>'
        f'<rect x="0" y="24" width="220" height="22" rx="8" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="5"/>'
        f'<path d="M30 46 h26 v30 q0 12 -12 12 h-18 q-8 0 -8 -8 q0 -8 8 -8 h4 z" fill="#E83A5C" stroke="{OUTLINE}" '
        'stroke-width="4" stroke-linejoin="round"/>'
        f'<path d="M166 46 h26 v30 q0 12 -12 12 h-18 q-8 0 -8 -8 q0 -8 8 -8 h4 z" fill="#3FB26B" stroke="{OUTLINE}" '
        'stroke-width="4" stroke-linejoin="round"/>'
        '<rect x="28" y="44" width="30" height="10" rx="4" fill="#FFFFFF"/>'
        '<rect x="164" y="44" width="30" height="10" rx="4" fill="#FFFFFF"/>'))


def armchair():
    return svg(140, 140, (
        f'<g stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round">'
        '<rect x="22" y="8" width="96" height="84" rx="30" fill="#5FA8D8"/>'
        '<rect x="8" y="58" width="30" height="64" rx="14" fill="#4A90C2"/>'
        '<rect x="102" y="58" width="30" height="64" rx="14" fill="#4A90C2"/>'
        '<rect x="30" y="76" width="80" height="40" rx="14" fill="#7FC0EA"/>'
        '<path d="M24 122 v12 M116 122 v12" stroke-width="8" stroke-linecap="round"/></g>'
        '<path d="M44 30 l6 10 l-6 10 l-6 -10 z M70 24 l6 10 l-6 10 l-6 -10 z M96 30 l6 10 l-6 10 l-6 -10 z" '
        'fill="#FFFFFF" opacity="0.8"/>'))


def hot_cocoa():
    return svg(64, 62, (
        f'<g stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round">'
        '<path d="M46 24 q16 0 16 14 q0 14 -16 14" fill="none"/>'
        '<path d="M8 18 h40 v30 q0 10 -10 10 h-20 q-10 0 -10 -10 z" fill="#FF5E7E"/>'
        '<ellipse cx="28" cy="18" rx="20" ry="6" fill="#8A5A3C"/></g>'
        '<rect x="16" y="8" width="10" height="10" rx="3" fill="#FFFFFF" stroke="#5a3d5c" stroke-width="2"/>'
        '<rect x="28" y="6" width="10" height="10" rx="3" fill="#FFE0F0" stroke="#5a3d5c" stroke-width="2"/>'
        '<path d="M14 34 h28" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'))


def gingerbread(bites=0):
    body = (f'<g stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round">'
            '<path d="M32 4 a13 13 0 0 1 8 23 l16 6 q6 4 2 10 l-14 -2 l8 22 q2 8 -6 8 l-14 -14 l-14 14 '
            'q-8 0 -6 -8 l8 -22 l-14 2 q-4 -6 2 -10 l16 -6 a13 13 0 0 1 8 -23 z" fill="#C9824A"/></g>'
            '<circle cx="27" cy="15" r="2.5" fill="#5a3d5c"/><circle cx="37" cy="15" r="2.5" fill="#5a3d5c"/>'
            '<path d="M27 21 q5 4 10 0" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round"/>'
            '<circle cx="32" cy="36" r="3" fill="#FF5E7E"/><circle cx="32" cy="46" r="3" fill="#7FD3FF"/>')
    if bites:
        # Round bites out of the right side (painted in the wall colour of nothing: cut away).
        cuts = [(58, 34, 12), (44, 64, 12)][:bites]
        mask = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#000000"/>' for x, y, r in cuts)
        body = (f'<defs><mask id="b"><rect width="64" height="72" fill="#FFFFFF"/>{mask}</mask></defs>'
                f'<g mask="url(#b)">{body}</g>')
    return svg(64, 72, body)


def candy_cane():
    return svg(44, 90, (
        '<path d="M30 86 V26 a12 12 0 0 0 -24 0" fill="none" stroke="#5a3d5c" stroke-width="16" '
        'stroke-linecap="round"/>'
        '<path d="M30 86 V26 a12 12 0 0 0 -24 0" fill="none" stroke="#FFFFFF" stroke-width="9" '
        'stroke-linecap="round"/>'
        '<path d="M30 86 V26 a12 12 0 0 0 -24 0" fill="none" stroke="#E83A5C" stroke-width="9" '
        'stroke-dasharray="8 8" stroke-linecap="butt"/>'))


def mittens():
    one = lambda x, c: (f'<path d="M{x + 6} 58 v-26 q0 -20 16 -20 q16 0 16 20 v26 z" fill="{c}" stroke="{OUTLINE}" '
                        f'stroke-width="4" stroke-linejoin="round"/>'
                        f'<path d="M{x + 6} 36 q-10 -4 -8 -14 q8 -2 10 6" fill="{c}" stroke="{OUTLINE}" '
                        f'stroke-width="4" stroke-linejoin="round"/>'
                        f'<rect x="{x + 4}" y="52" width="36" height="12" rx="5" fill="#FFFFFF" stroke="{OUTLINE}" '
                        f'stroke-width="3"/>'
                        f'<path d="M{x + 14} 30 l8 6 l8 -6" fill="none" stroke="#FFFFFF" stroke-width="3"/>')
    return svg(92, 68, one(4, "#E83A5C") + one(46, "#5FA8D8"))


def snow_globe():
    return svg(70, 78, (
        f'<rect x="10" y="56" width="50" height="18" rx="6" fill="#B79CFF" stroke="{OUTLINE}" stroke-width="4"/>'
        f'<circle cx="35" cy="32" r="27" fill="#DDF3FF" stroke="{OUTLINE}" stroke-width="4"/>'
        '<path d="M35 16 l10 18 h-5 l8 12 h-26 l8 -12 h-5 z" fill="#3FB26B"/>'
        '<path d="M12 46 q23 -10 46 0 v4 h-46 z" fill="#FFFFFF"/>'
        '<circle cx="20" cy="24" r="2.5" fill="#FFFFFF"/><circle cx="50" cy="20" r="2.5" fill="#FFFFFF"/>'
        '<circle cx="46" cy="38" r="2" fill="#FFFFFF"/><circle cx="24" cy="36" r="2" fill="#FFFFFF"/>'
        '<path d="M20 16 q6 -6 14 -6" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'))


def snowball():
    return svg(48, 46, (
        f'<circle cx="24" cy="24" r="19" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="4"/>'
        '<path d="M12 30 q10 8 24 0" fill="none" stroke="#BFE3F7" stroke-width="4" stroke-linecap="round"/>'
        '<circle cx="17" cy="17" r="4" fill="#EAF8FF"/>'))


def cookie():
    return svg(56, 40, (
        f'<ellipse cx="28" cy="20" rx="24" ry="15" fill="#E8B168" stroke="{OUTLINE}" stroke-width="4"/>'
        '<path d="M16 16 l4 4 m10 -8 l3 5 m8 6 l4 -3 m-24 8 l4 -1" stroke="#8A5A3C" stroke-width="4" '
        'stroke-linecap="round"/>'
        '<path d="M14 12 q14 -8 28 0" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'))


def garland():
    lights = "".join(f'<ellipse cx="{x}" cy="{y}" rx="6" ry="9" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>'
                     for x, y, c in ((40, 34, "#FF5E7E"), (100, 44, "#FFD34D"), (160, 48, "#7FD3FF"),
                                     (220, 48, "#3FB26B"), (280, 44, "#B79CFF"), (340, 34, "#FF9A3D")))
    return svg(380, 66, (
        '<path d="M8 12 Q190 70 372 12" fill="none" stroke="#3FB26B" stroke-width="12" stroke-linecap="round"/>'
        '<path d="M8 12 Q190 70 372 12" fill="none" stroke="#2E8C52" stroke-width="4" stroke-dasharray="6 10"/>'
        f'{lights}'))


def art():
    folder = os.path.join(CONTENT, "Sprites", "Room07")
    files = {"Snowman": snowman(), "Seesaw": seesaw(), "Sleigh": sleigh(), "FirTree": fir_tree(), "Fireplace": fireplace(),
             "Armchair": armchair(), "HotCocoa": hot_cocoa(), "Gingerbread": gingerbread(),
             "GingerbreadBite1": gingerbread(1), "GingerbreadBite2": gingerbread(2), "CandyCane": candy_cane(),
             "Mittens": mittens(), "SnowGlobe": snow_globe(), "Snowball": snowball(), "Cookie": cookie(),
             "Garland": garland()}
    return {os.path.join(folder, name + ".svg"): text for name, text in files.items()}
