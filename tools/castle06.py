"""Castle 6, the bedroom and pets castle (read by tools/make_rooms.py, see its docstring).

Two cats whose fur takes the colour of a hair dye, and a monkey: carried they wriggle, let go
on a bed they curl up asleep (the cats also on a chair). Floor 0 has the cat tree (a bed for
pets and dolls), the lamp that switches on and off and the playroom; floor 1 the high bed, the
dyes and the soap, and a dirty plush bunny that soap washes clean.

Beds in this castle are high: a doll lying down in castle 6 lies at (-0.59, +1.18) from the
bed's centre (elsewhere (-0.66, +0.55)), so both beds here have their mattress BED_TOP above
their centre, where that doll lies on the mattress.

THE ORDER OF ITEMS IS THE SAVE FORMAT: new rows go at the end of items().
"""

import os

from roomgen import CONTENT, FLOOR0_STAND as F0, FLOOR1_STAND as F1, DYE, EATABLE, HOLDABLE, D, I, dumps
from castle04 import OUT, SW, box, soap, svg

THEME = dict(name="Pets", wall="#E3F1FF", dots="#B9DCFF", floor="#C9B4F0", trim="#8A63E6", motif="stars")

R = "Room00/"
SPRITES = os.path.join(CONTENT, "Sprites", "Room06")
CAT_SKELETON = "Skeletons/Cats/Cat"
MONKEY_SKELETON = "Skeletons/Monkey/Monkey"

BED_TOP = 0.72          # the mattress above a bed's centre: where the castle's lying offset puts a doll
HIGH_BED = (320, 260)   # px; the mattress at BED_TOP above the middle
CAT_TREE = (140, 200)

LAYOUT = dict(min_things=30)
# The castle's own high bed; the toy car makes room for the girl cat.
MOVES = {"Bed": {"sprite": "BedHigh", "bottom": F1 - 0.2}, "ToyCar": {"x": 0.05, "bottom": F1 - 0.6},
         "Book02": {"x": 2.25}}
# Heights of the tops above the bottoms of the sprites (world units).
SURFACE = {"Bed": HIGH_BED[1] / 200 + BED_TOP, "CatTree": CAT_TREE[1] / 200 + BED_TOP, "ShelfDyes": 0.47}
OUTLINES = {"Bed": [(4, -2), (316, -2), (316, 256), (4, 256)]}

# Fur colours by colour number: 0 the cat's own, 1 to 3 the dyes' (gold, pink, blue).
FUR = {"Cat_female": ["#FFF4E0", "#FFC933", "#FF8CC6", "#7FB2FF"],
       "Cat_male": ["#FFB366", "#FFC933", "#FF8CC6", "#7FB2FF"]}
STRIPE = {"#FFF4E0": "#F2D6B3", "#FFB366": "#E8893A", "#FFC933": "#E0A500", "#FF8CC6": "#E85FA3", "#7FB2FF": "#4F86E0"}


# ------------------------------------------------------------------ pictures

def high_bed():
    w, h = HIGH_BED
    top = h / 2 - BED_TOP * 100   # px from the top where the blanket starts
    return svg(w, h,
               f'<rect x="22" y="{h - 40}" width="22" height="36" rx="7" fill="#b77a45" {SW}/>'
               f'<rect x="276" y="{h - 40}" width="22" height="36" rx="7" fill="#b77a45" {SW}/>'
               f'<path d="M250 {h - 30} V40 Q250 4 283 4 Q316 4 316 40 V{h - 30} Z" fill="#9fd8ff" {SW}/>'
               f'<path d="M283 58 C262 44 272 29 283 39 C294 29 304 44 283 58 Z" fill="#ffffff" {SW}/>'
               f'<rect x="10" y="{top + 70}" width="300" height="{h - top - 100}" rx="16" fill="#d9a066" {SW}/>'
               + "".join(f'<rect x="{x}" y="{top + 92}" width="78" height="{h - top - 144}" rx="10" fill="#f6d9b0" {SW}/>'
                         f'<circle cx="{x + 39}" cy="{top + 92 + (h - top - 144) / 2}" r="6" fill="{OUT}"/>'
                         for x in (30, 120, 210))
               + f'<rect x="18" y="{top + 30}" width="236" height="44" rx="16" fill="#ffffff" {SW}/>'
               f'<path d="M18 {top + 8} Q20 {top - 6} 36 {top - 6} H196 Q212 {top - 6} 212 {top + 8} V{top + 54} '
               f'Q200 {top + 68} 188 {top + 54} Q176 {top + 68} 164 {top + 54} Q152 {top + 68} 140 {top + 54} '
               f'Q128 {top + 68} 116 {top + 54} Q104 {top + 68} 92 {top + 54} Q80 {top + 68} 68 {top + 54} '
               f'Q56 {top + 68} 44 {top + 54} Q32 {top + 68} 18 {top + 54} Z" fill="#c7a6f2" {SW}/>'
               + "".join(f'<circle cx="{x}" cy="{top + 26}" r="7" fill="#ffffff"/>' for x in (50, 100, 150, 190)))


def cat_tree():
    w, h = CAT_TREE
    top = h / 2 - BED_TOP * 100
    return svg(w, h,
               f'<rect x="56" y="{top + 20}" width="28" height="{h - top - 40}" rx="10" fill="#f6d9b0" {SW}/>'
               f'<path d="M60 {top + 50} H80 M60 {top + 80} H80 M60 {top + 110} H80" stroke="#d9a066" stroke-width="5"/>'
               f'<rect x="14" y="{h - 26}" width="112" height="22" rx="10" fill="#b77a45" {SW}/>'
               f'<path d="M8 {top - 10} Q8 {top + 30} 70 {top + 30} Q132 {top + 30} 132 {top - 10} Z" fill="#ff9ec4" {SW}/>'
               f'<ellipse cx="70" cy="{top - 8}" rx="58" ry="12" fill="#ffd1e6" {SW}/>'
               f'<circle cx="118" cy="{top + 60}" r="12" fill="#ffe066" {SW}/>'
               f'<path d="M118 {top + 30} V{top + 48}" stroke="{OUT}" stroke-width="4"/>')


def cat_body(fur):
    s = STRIPE[fur]
    return svg(110, 72,
               f'<rect x="20" y="42" width="16" height="28" rx="8" fill="{fur}" {SW}/>'
               f'<rect x="76" y="42" width="16" height="28" rx="8" fill="{fur}" {SW}/>'
               f'<ellipse cx="56" cy="36" rx="48" ry="26" fill="{fur}" {SW}/>'
               f'<path d="M40 14 q4 10 0 18 M56 11 q4 10 0 18 M72 14 q4 10 0 18" fill="none" stroke="{s}" stroke-width="5" stroke-linecap="round"/>'
               f'<ellipse cx="60" cy="48" rx="22" ry="9" fill="#ffffff" fill-opacity="0.6"/>')


def cat_tail(fur):
    return svg(66, 40, f'<path d="M60 34 Q30 34 18 20 Q8 8 14 4" fill="none" stroke="#5a3d5c" stroke-width="17" stroke-linecap="round"/>'
                       f'<path d="M60 34 Q30 34 18 20 Q8 8 14 4" fill="none" stroke="{fur}" stroke-width="8" stroke-linecap="round"/>')


def cat_head(fur, girl, asleep):
    s = STRIPE[fur]
    eyes = ('<path d="M20 32 q6 6 12 0 M40 32 q6 6 12 0" fill="none" stroke="#5a3d5c" stroke-width="4" stroke-linecap="round"/>'
            if asleep else
            '<ellipse cx="26" cy="31" rx="5" ry="7" fill="#5a3d5c"/><ellipse cx="46" cy="31" rx="5" ry="7" fill="#5a3d5c"/>'
            '<circle cx="28" cy="28" r="2" fill="#ffffff"/><circle cx="48" cy="28" r="2" fill="#ffffff"/>')
    extra = ('<path d="M8 16 l10 -8 l2 12 z M30 12 l-10 -4 l2 12 z" fill="#ff4fa3" stroke="#5a3d5c" stroke-width="3" stroke-linejoin="round"/>'
             '<circle cx="19" cy="14" r="4" fill="#ff4fa3" stroke="#5a3d5c" stroke-width="3"/>' if girl else
             '<path d="M26 62 l10 -6 l10 6 l-10 6 z" fill="#3d8bff" stroke="#5a3d5c" stroke-width="3" stroke-linejoin="round"/>')
    return svg(72, 70,
               f'<path d="M10 26 L12 2 L30 14 Z" fill="{fur}" {SW}/><path d="M62 26 L60 2 L42 14 Z" fill="{fur}" {SW}/>'
               f'<ellipse cx="36" cy="36" rx="30" ry="26" fill="{fur}" {SW}/>'
               f'<path d="M30 14 q6 6 12 0" fill="none" stroke="{s}" stroke-width="4" stroke-linecap="round"/>'
               f'{eyes}<path d="M33 40 h6 l-3 4 z" fill="#ff7fa8" stroke="#5a3d5c" stroke-width="2" stroke-linejoin="round"/>'
               f'<path d="M36 44 q-4 6 -9 3 M36 44 q4 6 9 3" fill="none" stroke="#5a3d5c" stroke-width="3" stroke-linecap="round"/>'
               f'<path d="M6 40 H18 M54 40 H66" stroke="#5a3d5c" stroke-width="2.5" stroke-linecap="round"/>{extra}')


def zzz():
    return svg(40, 40, '<path d="M8 8 H30 L8 32 H32" fill="none" stroke="#8a63e6" stroke-width="6" '
                       'stroke-linejoin="round" stroke-linecap="round"/>')


BROWN, CREAM = "#b77a45", "#f6d9b0"


def monkey_body():
    return svg(90, 84,
               f'<rect x="14" y="56" width="22" height="26" rx="10" fill="{BROWN}" {SW}/>'
               f'<rect x="54" y="56" width="22" height="26" rx="10" fill="{BROWN}" {SW}/>'
               f'<ellipse cx="45" cy="42" rx="36" ry="34" fill="{BROWN}" {SW}/>'
               f'<ellipse cx="45" cy="48" rx="22" ry="22" fill="{CREAM}"/>')


def monkey_head(asleep):
    eyes = ('<path d="M28 36 q5 5 10 0 M50 36 q5 5 10 0" fill="none" stroke="#5a3d5c" stroke-width="4" stroke-linecap="round"/>'
            if asleep else
            '<circle cx="33" cy="35" r="5" fill="#5a3d5c"/><circle cx="55" cy="35" r="5" fill="#5a3d5c"/>'
            '<circle cx="35" cy="33" r="2" fill="#ffffff"/><circle cx="57" cy="33" r="2" fill="#ffffff"/>')
    return svg(88, 74,
               f'<circle cx="12" cy="38" r="11" fill="{CREAM}" {SW}/><circle cx="76" cy="38" r="11" fill="{CREAM}" {SW}/>'
               f'<ellipse cx="44" cy="38" rx="32" ry="31" fill="{BROWN}" {SW}/>'
               f'<path d="M20 40 Q22 18 44 26 Q66 18 68 40 Q68 64 44 64 Q20 64 20 40 Z" fill="{CREAM}"/>'
               f'{eyes}<ellipse cx="44" cy="46" rx="4" ry="3" fill="#5a3d5c"/>'
               f'<path d="M34 52 q10 8 20 0" fill="none" stroke="#5a3d5c" stroke-width="3.5" stroke-linecap="round"/>'
               f'<path d="M36 10 q8 -10 16 0" fill="none" stroke="{BROWN}" stroke-width="7" stroke-linecap="round"/>')


def monkey_arm():
    return svg(26, 56, f'<rect x="4" y="4" width="18" height="48" rx="9" fill="{BROWN}" {SW}/>'
                       f'<circle cx="13" cy="46" r="8" fill="{CREAM}" {SW}/>')


def monkey_tail():
    return svg(70, 50, f'<path d="M66 44 Q20 46 16 24 Q14 6 30 8 Q40 10 36 20" fill="none" stroke="#5a3d5c" stroke-width="15" stroke-linecap="round"/>'
                       f'<path d="M66 44 Q20 46 16 24 Q14 6 30 8 Q40 10 36 20" fill="none" stroke="{BROWN}" stroke-width="7" stroke-linecap="round"/>')


def bunny(dirty):
    spots = ('<ellipse cx="40" cy="84" rx="12" ry="8" fill="#8b5a2b" fill-opacity="0.85"/>'
             '<ellipse cx="72" cy="100" rx="9" ry="6" fill="#8b5a2b" fill-opacity="0.85"/>'
             '<ellipse cx="62" cy="46" rx="7" ry="5" fill="#8b5a2b" fill-opacity="0.8"/>'
             '<ellipse cx="30" cy="22" rx="5" ry="8" fill="#8b5a2b" fill-opacity="0.8"/>' if dirty else
             '<path d="M80 20 l4 8 l8 2 l-8 3 l-3 8 l-3 -8 l-8 -3 l8 -2 z" fill="#fff3a0" stroke="#ffb703" stroke-width="2"/>')
    fur = "#efe6dc" if dirty else "#ffffff"
    return svg(100, 124,
               f'<ellipse cx="34" cy="26" rx="11" ry="24" fill="{fur}" {SW}/><ellipse cx="66" cy="26" rx="11" ry="24" fill="{fur}" {SW}/>'
               f'<ellipse cx="34" cy="28" rx="5" ry="15" fill="#ffc2dc"/><ellipse cx="66" cy="28" rx="5" ry="15" fill="#ffc2dc"/>'
               f'<ellipse cx="50" cy="92" rx="34" ry="28" fill="{fur}" {SW}/>'
               f'<circle cx="50" cy="56" r="26" fill="{fur}" {SW}/>'
               f'<circle cx="41" cy="54" r="4" fill="#5a3d5c"/><circle cx="59" cy="54" r="4" fill="#5a3d5c"/>'
               f'<path d="M46 62 h8 l-4 4 z" fill="#ff7fa8"/>'
               f'<path d="M36 84 q14 10 28 0" fill="none" stroke="#ff9ec4" stroke-width="5" stroke-linecap="round"/>{spots}')


def fish():
    return svg(90, 50, f'<path d="M70 25 L88 8 V42 Z" fill="#ff9f1c" {SW}/>'
                       f'<ellipse cx="40" cy="25" rx="34" ry="19" fill="#ffcc33" {SW}/>'
                       f'<circle cx="22" cy="21" r="4" fill="#5a3d5c"/>'
                       f'<path d="M44 12 q8 13 0 26" fill="none" stroke="#ff9f1c" stroke-width="4" stroke-linecap="round"/>')


def lamp_glow():
    return svg(160, 120, '<defs><radialGradient id="g"><stop offset="0" stop-color="#fff7b0" stop-opacity="0.9"/>'
                         '<stop offset="1" stop-color="#fff7b0" stop-opacity="0"/></radialGradient></defs>'
                         '<ellipse cx="80" cy="60" rx="78" ry="58" fill="url(#g)"/>')


# ------------------------------------------------------------------ skeletons

def image(name, w, h, **place):
    return {"sprite": f"Sprites/Room06/{name}.svg", "width": w, "height": h, **place}


def sleep_z():
    return {"z": {"attachment": [{"time": 0, "name": "z"}], "color": [
        {"time": 0, "color": "#FFFFFF00"}, {"time": 0.6, "color": "#FFFFFFFF"}, {"time": 2.4, "color": "#FFFFFF00"}]}}


def z_bone():
    return {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2.4, "x": 0.15, "y": 0.35}]}


def cat_skeleton():
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": -0.1},
             {"name": "tail", "parent": "body", "x": -0.52, "y": 0.12},
             {"name": "head", "parent": "body", "x": 0.42, "y": 0.28},
             {"name": "zz", "parent": "root", "x": 0.55, "y": 0.45}]
    slots = [{"name": "tail", "bone": "tail", "attachment": "tail"},
             {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "head", "bone": "head", "attachment": "head"},
             {"name": "z", "bone": "zz"}]
    skins = {"default": {"z": {"z": image("Zzz", 0.3, 0.3)}}}
    for family, colours in FUR.items():
        girl = family == "Cat_female"
        for n, fur in enumerate(colours):
            tag = f"{'G' if girl else 'B'}{n}"
            skins[f"{family}/skin{n}"] = {
                "tail": {"tail": image(f"CatTail{tag}", 0.66, 0.4, x=-0.05, y=0.12)},
                "body": {"body": image(f"CatBody{tag}", 1.1, 0.72)},
                "head": {"head": image(f"CatHead{tag}", 0.72, 0.7), "head_sleep": image(f"CatHeadSleep{tag}", 0.72, 0.7)}}
    animations = {
        "idle": {"duration": 2.0, "bones": {
            "tail": {"rotate": [{"time": 0, "angle": 0}, {"time": 1.0, "angle": 14}, {"time": 2.0, "angle": 0}]},
            "body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1.0, "x": 1.0, "y": 1.04}, {"time": 2.0, "x": 1, "y": 1}]}},
            "slots": {"head": {"attachment": [{"time": 0, "name": "head"}]}, "z": {"attachment": [{"time": 0, "name": None}]}}},
        "lift": {"duration": 0.8, "bones": {
            "body": {"rotate": [{"time": 0, "angle": -6}, {"time": 0.4, "angle": 6}, {"time": 0.8, "angle": -6}],
                     "scale": [{"time": 0, "x": 0.95, "y": 1.08}]},
            "tail": {"rotate": [{"time": 0, "angle": -30}, {"time": 0.4, "angle": 30}, {"time": 0.8, "angle": -30}]},
            "head": {"rotate": [{"time": 0, "angle": 10}, {"time": 0.4, "angle": -6}, {"time": 0.8, "angle": 10}]}},
            "slots": {"head": {"attachment": [{"time": 0, "name": "head"}]}, "z": {"attachment": [{"time": 0, "name": None}]}}},
        "sleep": {"duration": 2.4, "bones": {
            "body": {"translate": [{"time": 0, "x": 0, "y": -0.08}],
                     "scale": [{"time": 0, "x": 1.08, "y": 0.82}, {"time": 1.2, "x": 1.08, "y": 0.86}, {"time": 2.4, "x": 1.08, "y": 0.82}]},
            "head": {"translate": [{"time": 0, "x": -0.05, "y": -0.2}], "rotate": [{"time": 0, "angle": -12}]},
            "tail": {"rotate": [{"time": 0, "angle": 55}]},
            "zz": z_bone()},
            "slots": dict({"head": {"attachment": [{"time": 0, "name": "head_sleep"}]}}, **sleep_z())},
    }
    return {"name": "Cat", "bones": bones, "slots": slots, "skins": skins, "animations": animations}


def monkey_skeleton():
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": -0.2},
             {"name": "tail", "parent": "body", "x": -0.45, "y": -0.1},
             {"name": "armL", "parent": "body", "x": -0.36, "y": 0.12},
             {"name": "armR", "parent": "body", "x": 0.36, "y": 0.12},
             {"name": "head", "parent": "body", "y": 0.55},
             {"name": "zz", "parent": "root", "x": 0.45, "y": 0.75}]
    slots = [{"name": "tail", "bone": "tail", "attachment": "tail"},
             {"name": "armL", "bone": "armL", "attachment": "arm"},
             {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "armR", "bone": "armR", "attachment": "arm"},
             {"name": "head", "bone": "head", "attachment": "head"},
             {"name": "z", "bone": "zz"}]
    arm = image("MonkeyArm", 0.26, 0.56, y=-0.2)
    skin = {"tail": {"tail": image("MonkeyTail", 0.7, 0.5, x=-0.2)}, "armL": {"arm": arm}, "armR": {"arm": arm},
            "body": {"body": image("MonkeyBody", 0.9, 0.84)},
            "head": {"head": image("MonkeyHead", 0.88, 0.74), "head_sleep": image("MonkeyHeadSleep", 0.88, 0.74)},
            "z": {"z": image("Zzz", 0.3, 0.3)}}
    awake = {"head": {"attachment": [{"time": 0, "name": "head"}]}, "z": {"attachment": [{"time": 0, "name": None}]}}
    animations = {
        "idle": {"duration": 2.0, "bones": {
            "tail": {"rotate": [{"time": 0, "angle": 0}, {"time": 1.0, "angle": -12}, {"time": 2.0, "angle": 0}]},
            "head": {"rotate": [{"time": 0, "angle": 0}, {"time": 1.0, "angle": 4}, {"time": 2.0, "angle": 0}]}},
            "slots": awake},
        "touch": {"duration": 0.6, "bones": {
            "armL": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.3, "angle": -150}, {"time": 0.6, "angle": -120}]},
            "armR": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.3, "angle": 150}, {"time": 0.6, "angle": 120}]},
            "head": {"rotate": [{"time": 0, "angle": -8}, {"time": 0.3, "angle": 8}, {"time": 0.6, "angle": 0}]},
            "body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.3, "x": 0, "y": 0.08}, {"time": 0.6, "x": 0, "y": 0}]}},
            "slots": awake},
        "sleep": {"duration": 2.4, "bones": {
            "head": {"translate": [{"time": 0, "x": 0.08, "y": -0.12}], "rotate": [{"time": 0, "angle": -18}]},
            "armL": {"rotate": [{"time": 0, "angle": -40}]}, "armR": {"rotate": [{"time": 0, "angle": 40}]},
            "body": {"scale": [{"time": 0, "x": 1.04, "y": 0.92}, {"time": 1.2, "x": 1.04, "y": 0.96}, {"time": 2.4, "x": 1.04, "y": 0.92}]},
            "zz": z_bone()},
            "slots": dict({"head": {"attachment": [{"time": 0, "name": "head_sleep"}]}}, **sleep_z())},
    }
    return {"name": "Monkey", "bones": bones, "slots": slots, "skins": {"default": skin}, "animations": animations}


def art():
    pictures = {"BedHigh": high_bed(), "CatTree": cat_tree(), "CatBox": box(110, 96), "MonkeyBox": box(90, 130),
                "Zzz": zzz(), "MonkeyBody": monkey_body(), "MonkeyHead": monkey_head(False),
                "MonkeyHeadSleep": monkey_head(True), "MonkeyArm": monkey_arm(), "MonkeyTail": monkey_tail(),
                "PlushClean": bunny(False), "PlushDirty": bunny(True), "Fish": fish(), "LampGlow": lamp_glow(),
                "Soap": soap()}
    for family, colours in FUR.items():
        girl = family == "Cat_female"
        for n, fur in enumerate(colours):
            tag = f"{'G' if girl else 'B'}{n}"
            pictures[f"CatBody{tag}"] = cat_body(fur)
            pictures[f"CatTail{tag}"] = cat_tail(fur)
            pictures[f"CatHead{tag}"] = cat_head(fur, girl, False)
            pictures[f"CatHeadSleep{tag}"] = cat_head(fur, girl, True)
    files = {os.path.join(SPRITES, n + ".svg"): t for n, t in pictures.items()}
    files[os.path.join(CONTENT, "Skeletons", "Cats", "Cat.json")] = dumps(cat_skeleton())
    files[os.path.join(CONTENT, "Skeletons", "Monkey", "Monkey.json")] = dumps(monkey_skeleton())
    return files


# ------------------------------------------------------------------ the rows

def mesh(skeleton, skin="", animation="idle"):
    return [{"name": "Mesh", "components": [
        {"class": "SkeletonAnimation", "SkeletonData": skeleton, "InitialSkin": skin, "InitialAnimation": animation,
         "Loop": True, "SortingOrder": 140}]}]


def cat(name, x, girl, **where):
    family = "Cat_female" if girl else "Cat_male"
    return I(name, "CatBox", x=x, tag="Cat", level=1,
             kind=("CatController", "HOLDABLE", {"_skeleton": "Mesh#SkeletonAnimation", "_isGirlCat": girl, "_idColor": 0}),
             parts=mesh(CAT_SKELETON, f"{family}/skin0"),
             note="mews when picked up; a dye gives it its colour; sleeps on beds and chairs", **where)


def items(index):
    return [
        # --- floor 0: the playroom with the cat tree and the lamp ---
        I("CatTree", x=-2.6, bottom=F0 + 0.2, tag="Bed", layer="Layer3", level=3,
          note="a bed for pets (and a doll) on a post; its cushion is BED_TOP above its centre"),
        I("Lamp", R + "Lamp", x=-1.5, bottom=F0 + 0.1, tag="Lamp", level=2, drag=False,
          note="each press switches it off, then on again",
          props=[{"class": "LampController", "_light": "Light#ParticleSystem", "_glow": "Glow"}],
          parts=[{"name": "Glow", "position": [0.0, 0.85], "components": [
                     {"class": "SpriteRenderer", "Sprite": "Sprites/Room06/LampGlow.svg", "SortingOrder": 204}]},
                 {"name": "Light", "position": [0.0, 0.85], "components": [
                     {"class": "ParticleSystem", "Duration": 1, "Looping": True, "PlayOnAwake": True, "RateOverTime": 3,
                      "MaxParticles": 8, "StartLifetime": [1.2, 1.8], "StartSpeed": [0.05, 0.2], "StartSize": [0.15, 0.3],
                      "ShapeRadius": 0.35, "Direction": 90, "ConeAngle": 360, "SizeOverLife": [0.6, 1],
                      "StartColor": "#FFF7B0FF", "EndColor": "#FFE06600", "Sprite": "Sprites/Effects/Sparkle.svg",
                      "Additive": True, "SortingOrder": 205}]}]),
        cat("CatGirl", -0.15, True, bottom=F0 - 0.85),
        I("Monkey", "MonkeyBox", x=-2.55, on="CatTree", tag="Monkey", level=1, parent="CatTree",
          kind=("MonkeyController", "HOLDABLE", {"_skeleton": "Mesh#SkeletonAnimation"}),
          parts=mesh(MONKEY_SKELETON), note="wriggles while carried; sleeps on a bed"),
        I("Fish", x=1.45, on="Table01", level=0, parent="Table01", kind=EATABLE(), note="a treat"),
        D("Doll01", x=-0.4, y=-3.72, seat="Chair01", id_doll=1, base="Female", clothes_default=2, hair_default=4,
          dress=5, hair=20, hat=0, eyes=4, lip=3, dressed=True),
        D("Doll02", x=0.95, bottom=F0 - 0.95, id_doll=2, base="Male", clothes_default=1, hair_default=3, lip=1),
        # --- floor 1: the bedroom ---
        cat("CatBoy", 0.6, False, bottom=F1 - 0.55),
        I("Plush", "PlushDirty", x=1.05, on="Bed", tag="Plush", level=1, parent="Bed",
          props=[{"class": "PlushController", "_isDirty": True,
                  "_spritesDirty": ["Sprites/Room06/PlushClean.svg", "Sprites/Room06/PlushDirty.svg"],
                  "_spriteRenderer": "#SpriteRenderer"}],
          note="dirty until soap touches it"),
        I("ShelfDyes", R + "Shelf02", x=-1.55, y=14.3, tag="Shelf", layer="Layer2", level=2, drag=False),
        I("HairDye1", R + "HairDye1", x=-2.5, on="ShelfDyes", tag="Dying", level=0, parent="ShelfDyes", kind=DYE(1)),
        I("HairDye2", R + "HairDye2", x=-2.05, on="ShelfDyes", tag="Dying", level=0, parent="ShelfDyes", kind=DYE(2)),
        I("HairDye3", R + "HairDye3", x=-1.6, on="ShelfDyes", tag="Dying", level=0, parent="ShelfDyes", kind=DYE(3)),
        I("Soap", x=-0.85, on="ShelfDyes", tag="Soap", level=0, parent="ShelfDyes", kind=HOLDABLE(),
          note="washes the plush"),
        D("Doll03", x=-1.2, bottom=F1 - 0.85, id_doll=3, base="Female1", clothes_default=4, hair_default=2,
          dress=14, hair=8, hat=5, eyes=1, lip=5, dressed=True),
        I("Orange", R + "Orange", x=0.75, on="Table01", level=0, parent="Table01", kind=EATABLE()),
        I("Cake", R + "Cake", x=2.7, bottom=F1 - 0.85, tag="Cake", level=0,
          kind=EATABLE("Room00/CakeBite1", "Room00/CakeBite2")),
    ]
