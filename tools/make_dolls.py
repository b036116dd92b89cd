#!/usr/bin/env python3
"""Writes the doll skeleton model "Skeletons/Dolls/Doll" (content/Skeletons/Dolls/Doll.json and
its pictures under content/Skeletons/Dolls/Images) and gives the room generators the doll item
templates (doll_template below).

Python 3 standard library only. The output is committed, so a build never runs this.

    tools/make_dolls.py            # write the files
    tools/make_dolls.py --check    # exit 1 when the committed files differ from what this writes
    tools/make_dolls.py --list     # print every skin name

One model serves every doll: a doll's look is composed at run time from named skins of it
(see the doll's skin composer, src/dolls/CombineSpine.h). n is a number written with at least
two digits, L a hair colour letter (a: the style's own colour, b: pink dye, c: blue dye,
d: the special colour, only for hair styles 38, 59, 63, 79 and 80).

  body bases      "Female", "Female1", "Male"                   (head, torso, arms, legs)
  faces           "Facial Expressions/Lips/Lips_n"   (mouth in lip colour n; eyes stay)
                  "Facial Expressions/Lips/Lips_None" (the chewing mouth)
                  "Facial Expressions/Wow/Wow_n"     (open mouth in lip colour n)
                  "Facial Expressions/Wink/Wink_n", ".../Love/Love", ".../Sleep/Sleep"
                                                     (carry their own eyes)
                  "Facial Expressions/Cry/Cry_n"     (tears and a sad mouth)
  default looks   "Clothes Default/Clothes_n", "Hair/Hair00/HairDefault_nL"
  hair            "Hair/Hair<n>/Hair<n>L"            (front and back slots)
  eyes            "Eyes/Eye_n"
  hats            "Head/Head<n>"
  hand            "Hand-R/Hand-R<n>"                 (held in the right hand)
  dresses         "Clothes/Set_n"                    (catalogue ids below 35 and from 100)

The ids made here are the lists below (FACE_IDS ... DRESS_IDS); the dress-up catalogue
(tools/make_catalog.py) lists a subset of them and shares its colour table `look` with this
file, so a button shows what the doll will wear.

Animations (track 0, played once and held): the body poses the doll asks for by name,
"Lift-R" "Lift-L" "Lift3" "Lift4" "Lift-R2" "Lift-L2" "Sit" "Sit-R1" "Sit-L1" "Sit3" "Sit4"
"Sit2" "Sit-R2" "Sit-L2"; and "idle" (a breath that loops on track 1 under them).
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_catalog import HAIR_SPECIAL, hand_svg, hat_svg, look  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
MODEL = "Skeletons/Dolls/Doll"
IMAGES = "Skeletons/Dolls/Images"

FACE_IDS = list(range(0, 16))
EYE_IDS = list(range(1, 13))
HAT_IDS = list(range(1, 19))
HAND_IDS = list(range(1, 13))
DRESS_IDS = list(range(1, 35)) + list(range(100, 112))
HAIR_IDS = list(range(1, 31)) + [38, 45, 59, 63, 74, 79, 80, 81, 83]
HAIR_WITH_D = (38, 59, 63, 79, 80)
DEFAULT_IDS = list(range(1, 5))  # default clothes and default hair of the dolls

SKIN_TONES = {"Female": "#FFE0C8", "Female1": "#F6CBA8", "Male": "#FFD9B8"}
CHEEK = "#FF9EB5"
INK = "#4A2C2A"
LIP_COLOURS = ["#E0607E", "#FF4F7B", "#D62D5B", "#FF7BB0", "#B5179E", "#FF8A5B", "#E63946", "#C77DFF",
               "#FF5FA2", "#F08080", "#DB2777", "#9D4EDD", "#FF6B6B", "#E76F51", "#F15BB5", "#8338EC"]
EYE_COLOURS = ["#3A86FF", "#2A9D8F", "#8338EC", "#FF006E", "#6B3E26", "#06D6A0", "#118AB2", "#EF476F",
               "#7209B7", "#3F88C5", "#4CAF50", "#F4A261", "#264653"]
DYE = {"b": "#FF6FA8", "c": "#4FA8FF"}


# ---------------------------------------------------------------- pictures

def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            + body + "</svg>\n")


def shade(hex_colour, f):
    """A lighter (f > 0) or darker (f < 0) version of a colour."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if f >= 0:
        r, g, b = (int(c + (255 - c) * f) for c in (r, g, b))
    else:
        r, g, b = (int(c * (1 + f)) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"


def head_svg(tone):
    return svg(100, 100, f'<circle cx="50" cy="50" r="46" fill="{tone}" stroke="{shade(tone, -0.15)}" stroke-width="3"/>'
                         f'<ellipse cx="24" cy="62" rx="9" ry="6" fill="{CHEEK}" opacity="0.7"/>'
                         f'<ellipse cx="76" cy="62" rx="9" ry="6" fill="{CHEEK}" opacity="0.7"/>')


def torso_svg(tone):
    return svg(50, 62, f'<rect x="6" y="2" width="38" height="58" rx="16" fill="{tone}" stroke="{shade(tone, -0.15)}" stroke-width="2"/>')


def limb_svg(tone, w, h, foot=None):
    shoe = (f'<ellipse cx="{w / 2}" cy="{h - 7}" rx="{w / 2 - 1}" ry="7" fill="{foot}"/>' if foot else "")
    return svg(w, h, f'<rect x="2" y="1" width="{w - 4}" height="{h - 3}" rx="{(w - 4) / 2}" fill="{tone}" '
                     f'stroke="{shade(tone, -0.15)}" stroke-width="2"/>{shoe}')


def eyes_svg(colour, style=0):
    """Open eyes, 60 x 25; style changes lashes and shine."""
    lash = ""
    if style % 3 == 1:
        lash = (f'<path d="M6 6 L12 10 M54 6 L48 10" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    elif style % 3 == 2:
        lash = (f'<path d="M8 4 Q16 0 24 4 M36 4 Q44 0 52 4" stroke="{INK}" stroke-width="3" fill="none" stroke-linecap="round"/>')
    big = 10 + style % 2 * 2
    return svg(60, 25, f'{lash}<ellipse cx="16" cy="14" rx="{big - 2}" ry="{big}" fill="#FFFFFF" stroke="{INK}" stroke-width="2"/>'
                       f'<ellipse cx="44" cy="14" rx="{big - 2}" ry="{big}" fill="#FFFFFF" stroke="{INK}" stroke-width="2"/>'
                       f'<circle cx="17" cy="15" r="6" fill="{colour}"/><circle cx="45" cy="15" r="6" fill="{colour}"/>'
                       f'<circle cx="17" cy="15" r="3" fill="{INK}"/><circle cx="45" cy="15" r="3" fill="{INK}"/>'
                       f'<circle cx="19" cy="12" r="2" fill="#FFFFFF"/><circle cx="47" cy="12" r="2" fill="#FFFFFF"/>')


def wink_eyes_svg():
    return svg(60, 25, f'<ellipse cx="16" cy="14" rx="8" ry="10" fill="#FFFFFF" stroke="{INK}" stroke-width="2"/>'
                       f'<circle cx="17" cy="15" r="6" fill="{EYE_COLOURS[0]}"/><circle cx="17" cy="15" r="3" fill="{INK}"/>'
                       f'<path d="M36 15 Q44 7 52 15" stroke="{INK}" stroke-width="4" fill="none" stroke-linecap="round"/>')


def love_eyes_svg():
    heart = "M0 -4 C-6 -12 -16 -4 0 8 C16 -4 6 -12 0 -4 Z"
    return svg(60, 25, f'<path transform="translate(16 12)" d="{heart}" fill="#FF3D7F"/>'
                       f'<path transform="translate(44 12)" d="{heart}" fill="#FF3D7F"/>')


def sleep_eyes_svg():
    return svg(60, 25, f'<path d="M8 12 Q16 20 24 12 M36 12 Q44 20 52 12" stroke="{INK}" stroke-width="4" fill="none" stroke-linecap="round"/>')


def mouth_svg(colour, kind):
    """30 x 15 mouth: smile, open (wow), none (chewing), sad."""
    if kind == "smile":
        body = f'<path d="M4 4 Q15 16 26 4 Q15 9 4 4 Z" fill="{colour}" stroke="{shade(colour, -0.3)}" stroke-width="1.5"/>'
    elif kind == "open":
        body = f'<ellipse cx="15" cy="8" rx="7" ry="6" fill="{colour}" stroke="{shade(colour, -0.3)}" stroke-width="1.5"/>'
    elif kind == "none":
        body = f'<ellipse cx="15" cy="8" rx="9" ry="4" fill="{INK}"/><ellipse cx="12" cy="9" rx="3" ry="2" fill="#FF8FA3"/>'
    else:  # sad
        body = f'<path d="M6 12 Q15 2 24 12" stroke="{colour}" stroke-width="4" fill="none" stroke-linecap="round"/>'
    return svg(30, 15, body)


def tears_svg():
    drop = "M0 0 Q-5 8 0 12 Q5 8 0 0 Z"
    return svg(70, 30, f'<path transform="translate(12 4)" d="{drop}" fill="#7FD3FF" stroke="#3FA9FF" stroke-width="1"/>'
                       f'<path transform="translate(58 4)" d="{drop}" fill="#7FD3FF" stroke="#3FA9FF" stroke-width="1"/>'
                       f'<path transform="translate(10 16) scale(0.8)" d="{drop}" fill="#7FD3FF"/>'
                       f'<path transform="translate(60 16) scale(0.8)" d="{drop}" fill="#7FD3FF"/>')


def hair_colour(n, letter):
    main = look("Hair", n)[0]
    if letter == "a":
        return main
    if letter == "d":
        return HAIR_SPECIAL.get(n, "#C77DFF")
    return DYE[letter]


def hair_shape(n):
    """(length 0 short / 1 shoulder / 2 long, extra, fringe) for a hair style: 3 x 5 x 2 looks,
    then the curl flag for the second thirty."""
    length = 0 if n % 3 == 0 else (1 if n % 3 == 1 else 2)
    extra = ["none", "bun", "buns", "pigtails", "ponytail"][(n // 3) % 5]
    fringe = "side" if (n // 15) % 2 else "straight"
    curls = (n // 30) % 2 == 1 or n in (45, 74, 83)
    return length, extra, fringe, curls


def hair_back_svg(colour, length, extra, curls):
    """130 x 160, the head's centre at (65, 60)."""
    dark = shade(colour, -0.18)
    parts = []
    bottom = {0: 80, 1: 110, 2: 150}[length]
    if length:
        parts.append(f'<path d="M14 60 Q10 {bottom} 34 {bottom} L96 {bottom} Q120 {bottom} 116 60 Q116 8 65 8 Q14 8 14 60 Z" '
                     f'fill="{dark}"/>')
    else:
        parts.append(f'<ellipse cx="65" cy="58" rx="54" ry="52" fill="{dark}"/>')
    if extra == "pigtails":
        parts.append(f'<ellipse cx="10" cy="92" rx="12" ry="30" fill="{colour}"/><ellipse cx="120" cy="92" rx="12" ry="30" fill="{colour}"/>')
    if extra == "ponytail":
        parts.append(f'<path d="M96 30 Q140 40 122 120 Q112 80 92 50 Z" fill="{colour}"/>')
    if curls:
        parts.append("".join(f'<circle cx="{x}" cy="{bottom - 4}" r="9" fill="{colour}"/>' for x in range(26, 110, 16)))
    return svg(130, 160, "".join(parts))


def hair_front_svg(colour, extra, fringe, curls, trim):
    """110 x 80 cap over the top of the head (the head's top at y 8)."""
    light = shade(colour, 0.25)
    parts = []
    if extra == "bun":
        parts.append(f'<circle cx="55" cy="12" r="14" fill="{colour}"/>')
    if extra == "buns":
        parts.append(f'<circle cx="16" cy="16" r="13" fill="{colour}"/><circle cx="94" cy="16" r="13" fill="{colour}"/>')
    if fringe == "straight":
        parts.append(f'<path d="M8 62 Q6 10 55 10 Q104 10 102 62 Q96 44 88 46 L22 46 Q14 44 8 62 Z" fill="{colour}"/>')
    else:
        parts.append(f'<path d="M8 62 Q6 10 55 10 Q104 10 102 62 Q90 30 40 50 Q20 52 8 62 Z" fill="{colour}"/>')
    parts.append(f'<path d="M30 20 Q50 12 70 18" stroke="{light}" stroke-width="5" fill="none" stroke-linecap="round"/>')
    if curls:
        parts.append("".join(f'<circle cx="{x}" cy="44" r="6" fill="{colour}"/>' for x in (24, 40, 70, 86)))
    if extra in ("pigtails", "ponytail"):
        parts.append(f'<rect x="{6 if extra == "pigtails" else 86}" y="44" width="16" height="9" rx="4" fill="{trim}"/>')
        if extra == "pigtails":
            parts.append(f'<rect x="88" y="44" width="16" height="9" rx="4" fill="{trim}"/>')
    return svg(110, 80, "".join(parts))


def dress_svg(n):
    """95 x 100 doll dress: bodice from the shoulders, skirt over the top of the legs."""
    main, trim, accent = look("Clothes", n)
    style = n % 4
    skirt = {0: "M26 44 L6 92 Q47 100 89 92 L69 44 Z",
             1: "M28 44 L18 88 Q47 94 77 88 L67 44 Z",
             2: "M26 44 Q0 72 4 92 Q47 102 91 92 Q95 72 69 44 Z",
             3: "M30 44 L26 92 L45 92 L47 66 L49 92 L68 92 L65 44 Z"}[style]
    pattern = (n // 4) % 4
    marks = ""
    if pattern == 0:
        marks = "".join(f'<circle cx="{24 + 12 * i}" cy="{72 + (i % 2) * 9}" r="3.5" fill="{accent}"/>' for i in range(5))
    elif pattern == 1:
        marks = "".join(f'<rect x="{14 + 14 * i}" y="60" width="6" height="28" rx="3" fill="{accent}"/>' for i in range(5))
    elif pattern == 2:
        star = "M0 -6 L2 -2 L6 -2 L3 1 L4 6 L0 3 L-4 6 L-3 1 L-6 -2 L-2 -2 Z"
        marks = "".join(f'<path transform="translate({26 + 14 * i} {74 + (i % 2) * 6})" d="{star}" fill="{accent}"/>' for i in range(4))
    else:
        heart = "M0 -2 C-3 -6 -8 -2 0 4 C8 -2 3 -6 0 -2 Z"
        marks = "".join(f'<path transform="translate({24 + 12 * i} 76) scale(1.2)" d="{heart}" fill="{accent}"/>' for i in range(5))
    sleeves = ""
    if n % 3 == 0:
        sleeves = (f'<ellipse cx="22" cy="12" rx="9" ry="7" fill="{trim}"/>'
                   f'<ellipse cx="73" cy="12" rx="9" ry="7" fill="{trim}"/>')
    collar = f'<path d="M38 4 Q47 12 57 4" stroke="{trim}" stroke-width="4" fill="none"/>' if n % 2 else ""
    return svg(95, 100, f'{sleeves}<path d="M28 4 Q47 12 67 4 L70 46 L25 46 Z" fill="{main}" stroke="#FFFFFF" stroke-width="2"/>'
                        f'<path d="{skirt}" fill="{main}" stroke="#FFFFFF" stroke-width="2"/>{marks}'
                        f'<rect x="24" y="40" width="47" height="8" rx="4" fill="{trim}"/>{collar}')


def default_clothes_svg(n):
    """Plain play clothes: a T-shirt over shorts (odd) or a skirt (even)."""
    shirt = ["#7BD389", "#5CC8FF", "#FFB347", "#B07BFF", "#FF6FA8"][n % 5]
    bottom = ["#3F88C5", "#FF6B6B", "#4ECDC4", "#8E7DBE", "#F4A261"][n % 5]
    if n % 2:
        legs = f'<path d="M26 46 L24 80 L45 80 L47 60 L49 80 L70 80 L68 46 Z" fill="{bottom}" stroke="#FFFFFF" stroke-width="2"/>'
    else:
        legs = f'<path d="M26 46 L14 84 Q47 90 80 84 L68 46 Z" fill="{bottom}" stroke="#FFFFFF" stroke-width="2"/>'
    return svg(95, 100, f'{legs}<path d="M26 4 Q47 12 68 4 L80 18 L70 24 L68 48 L26 48 L24 24 L14 18 Z" fill="{shirt}" '
                        f'stroke="#FFFFFF" stroke-width="2"/><circle cx="47" cy="28" r="6" fill="#FFFFFF" opacity="0.8"/>')


def bounds_svg():
    """The doll item's own picture: invisible, the size of the doll (its footprint)."""
    return svg(90, 250, '<rect width="90" height="250" fill="#FFFFFF" opacity="0"/>')


# ---------------------------------------------------------------- model

def n2(n):
    return f"{n:02d}"


BONES = [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 0.8},
    {"name": "body", "parent": "hip"},
    {"name": "head", "parent": "body", "y": 0.58},
    {"name": "arm_L", "parent": "body", "x": -0.23, "y": 0.52},
    {"name": "arm_R", "parent": "body", "x": 0.23, "y": 0.52},
    {"name": "hand_L", "parent": "arm_L", "y": -0.56},
    {"name": "hand_R", "parent": "arm_R", "y": -0.56},
    {"name": "leg_L", "parent": "hip", "x": -0.1},
    {"name": "leg_R", "parent": "hip", "x": 0.1},
]

# Slots in drawing order, each on its bone, showing the attachment named like the slot.
SLOTS = [("hair_back", "head"), ("arm_L", "arm_L"), ("leg_L", "leg_L"), ("leg_R", "leg_R"), ("torso", "body"),
         ("clothes", "body"), ("head", "head"), ("eyes", "head"), ("tears", "head"), ("mouth", "head"),
         ("hair", "head"), ("hat", "head"), ("arm_R", "arm_R"), ("acc", "hand_R")]

# Where each slot's picture sits on its bone, and its size (world units).
PLACE = {"hair_back": (0, 0.38, 1.3, 1.6), "arm_L": (0, -0.28, 0.17, 0.62), "arm_R": (0, -0.28, 0.17, 0.62),
         "leg_L": (0, -0.4, 0.2, 0.84), "leg_R": (0, -0.4, 0.2, 0.84), "torso": (0, 0.3, 0.5, 0.62),
         "clothes": (0, 0.12, 0.95, 1.0), "head": (0, 0.45, 0.92, 0.92), "eyes": (0, 0.42, 0.6, 0.25),
         "tears": (0, 0.26, 0.7, 0.3), "mouth": (0, 0.2, 0.3, 0.15), "hair": (0, 0.62, 1.1, 0.8),
         "hat": (0, 1.0, 0.8, 0.8), "acc": (0.04, -0.12, 0.5, 0.5)}


def entry(slot, picture):
    x, y, w, h = PLACE[slot]
    return {slot: {slot: {"sprite": f"{IMAGES}/{picture}.svg", "x": x, "y": y, "width": w, "height": h}}}


def merge(*entries):
    out = {}
    for e in entries:
        out.update(e)
    return out


def build():
    """(model json, {picture name: svg text})."""
    pictures = {}
    skins = {}

    def pic(name, text):
        pictures[name] = text
        return name

    # "default": the eyes every face shows unless it carries its own or an eyes skin is worn.
    skins["default"] = entry("eyes", pic("EyesDefault", eyes_svg(EYE_COLOURS[12])))
    for base, tone in SKIN_TONES.items():
        shoe = {"Female": "#FF6FA8", "Female1": "#B07BFF", "Male": "#3F88C5"}[base]
        skins[base] = merge(entry("head", pic(f"{base}_Head", head_svg(tone))),
                            entry("torso", pic(f"{base}_Torso", torso_svg(tone))),
                            entry("arm_L", pic(f"{base}_Arm", limb_svg(tone, 17, 62))),
                            entry("arm_R", f"{base}_Arm"),
                            entry("leg_L", pic(f"{base}_Leg", limb_svg(tone, 20, 84, shoe))),
                            entry("leg_R", f"{base}_Leg"))
    fx = "Facial Expressions"
    pic("Eyes_Wink", wink_eyes_svg())
    pic("Eyes_Love", love_eyes_svg())
    pic("Eyes_Sleep", sleep_eyes_svg())
    pic("Tears", tears_svg())
    skins[f"{fx}/Lips/Lips_None"] = entry("mouth", pic("Mouth_None", mouth_svg(INK, "none")))
    skins[f"{fx}/Love/Love"] = merge(entry("eyes", "Eyes_Love"), entry("mouth", pic("Mouth_Love", mouth_svg("#FF3D7F", "smile"))))
    skins[f"{fx}/Sleep/Sleep"] = merge(entry("eyes", "Eyes_Sleep"), entry("mouth", pic("Mouth_Sleep", mouth_svg("#E0607E", "sad"))))
    for i in FACE_IDS:
        colour = LIP_COLOURS[i % len(LIP_COLOURS)]
        skins[f"{fx}/Lips/Lips_{n2(i)}"] = entry("mouth", pic(f"Mouth_Smile{n2(i)}", mouth_svg(colour, "smile")))
        skins[f"{fx}/Wow/Wow_{n2(i)}"] = entry("mouth", pic(f"Mouth_Open{n2(i)}", mouth_svg(colour, "open")))
        skins[f"{fx}/Wink/Wink_{n2(i)}"] = merge(entry("eyes", "Eyes_Wink"), entry("mouth", f"Mouth_Smile{n2(i)}"))
        skins[f"{fx}/Cry/Cry_{n2(i)}"] = merge(entry("tears", "Tears"), entry("mouth", pic(f"Mouth_Sad{n2(i)}", mouth_svg(colour, "sad"))))
    for i in EYE_IDS:
        skins[f"Eyes/Eye_{n2(i)}"] = entry("eyes", pic(f"Eyes{n2(i)}", eyes_svg(EYE_COLOURS[i % len(EYE_COLOURS)], i)))

    def hair_skin(skin_name, picture, n, letter):
        colour = hair_colour(n, letter)
        length, extra, fringe, curls = hair_shape(n)
        trim = look("Hair", n)[1]
        skins[skin_name] = merge(entry("hair_back", pic(picture + "_Back", hair_back_svg(colour, length, extra, curls))),
                                 entry("hair", pic(picture + "_Front", hair_front_svg(colour, extra, fringe, curls, trim))))

    for d in DEFAULT_IDS:
        for letter in "abcd":
            hair_skin(f"Hair/Hair00/HairDefault_{n2(d)}{letter}", f"HairDefault{n2(d)}{letter}", 90 + d, letter)
        skins[f"Clothes Default/Clothes_{n2(d)}"] = entry("clothes", pic(f"ClothesDefault{n2(d)}", default_clothes_svg(d)))
    for n in HAIR_IDS:
        for letter in ("abcd" if n in HAIR_WITH_D else "abc"):
            hair_skin(f"Hair/Hair{n2(n)}/Hair{n2(n)}{letter}", f"Hair{n2(n)}{letter}", n, letter)
    for n in HAT_IDS:
        skins[f"Head/Head{n2(n)}"] = entry("hat", pic(f"Hat{n2(n)}", hat_svg(n)))
    for n in HAND_IDS:
        skins[f"Hand-R/Hand-R{n2(n)}"] = entry("acc", pic(f"Hand{n2(n)}", hand_svg(n)))
    for n in DRESS_IDS:
        skins[f"Clothes/Set_{n2(n)}"] = entry("clothes", pic(f"Dress{n2(n)}", dress_svg(n)))
    pic("DollBounds", bounds_svg())

    model = {"name": "Doll", "bones": BONES,
             "slots": [{"name": s, "bone": b, "attachment": s} for s, b in SLOTS],
             "skins": skins, "animations": animations()}
    return model, pictures


UP = 115  # an arm raised to hold something


def rot(angle_from, angle_to, t=0.25):
    return {"rotate": [{"time": 0, "angle": angle_from}, {"time": t, "angle": angle_to}]}


def sit_keys(seated_from, seated_to, t=0.25):
    """Hip lowered and legs folded forward (shortened) for sitting; from one state to another."""
    hip = lambda s: -0.32 * s
    leg = lambda s: 1 - 0.55 * s
    return {"hip": {"translate": [{"time": 0, "x": 0, "y": hip(seated_from)}, {"time": t, "x": 0, "y": hip(seated_to)}]},
            "leg_L": {"scale": [{"time": 0, "x": 1, "y": leg(seated_from)}, {"time": t, "x": 1.1 if seated_to else 1, "y": leg(seated_to)}]},
            "leg_R": {"scale": [{"time": 0, "x": 1, "y": leg(seated_from)}, {"time": t, "x": 1.1 if seated_to else 1, "y": leg(seated_to)}]}}


def pose(right_from, right_to, left_from, left_to, seated_from, seated_to):
    bones = sit_keys(seated_from, seated_to)
    bones["arm_R"] = rot(right_from, right_to)
    bones["arm_L"] = rot(-left_from, -left_to)
    return {"duration": 0.3, "bones": bones}


def animations():
    a = {}
    # standing
    a["Lift-R"] = pose(0, UP, 0, 0, 0, 0)
    a["Lift-L"] = pose(0, 0, 0, UP, 0, 0)
    a["Lift3"] = pose(0, UP, 0, UP, 0, 0)
    a["Lift4"] = pose(30, 0, 30, 0, 0, 0)
    a["Lift-R2"] = pose(UP, 0, 0, 0, 0, 0)
    a["Lift-L2"] = pose(0, 0, UP, 0, 0, 0)
    # sitting
    a["Sit"] = pose(0, 0, 0, 0, 0, 1)
    a["Sit-R1"] = pose(0, UP, 0, 0, 1, 1)
    a["Sit-L1"] = pose(0, 0, 0, UP, 1, 1)
    a["Sit3"] = pose(0, UP, 0, UP, 1, 1)
    a["Sit4"] = pose(0, UP, UP, UP, 1, 1)
    # standing up (and lying asleep: the doll's node is turned, the pose is the standing one)
    a["Sit2"] = pose(0, 0, 0, 0, 1, 0)
    a["Sit-R2"] = pose(UP, UP, 0, 0, 1, 0)
    a["Sit-L2"] = pose(0, 0, UP, UP, 1, 0)
    # a breath, looped on track 1 under every pose: the body bobs (moved, never turned or
    # scaled, so its pictures keep their drawn size and angle)
    a["idle"] = {"duration": 2.4, "bones": {
        "body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1.2, "x": 0, "y": 0.025},
                               {"time": 2.4, "x": 0, "y": 0}]}}}
    return a


# ---------------------------------------------------------------- doll item templates

DOLL_SIZE = (0.9, 2.5)   # the doll's footprint: its item sprite (invisible) and trigger
MODEL_Y = -1.25          # the model's feet at the bottom of the footprint


def doll_template(name, x, y, *, id_doll, base, clothes_default, hair_default, dress=0, hair=0, hat=0,
                  acc=0, eyes=0, lip=1, hair_colour=0, dressed=False, level=1, set_clothes=0, index=0,
                  seated=False, id_parent=-1):
    """A doll item template for a room generator (a node dict in the template format)."""
    w, h = DOLL_SIZE
    doll_type = "MALE" if base == "Male" else ("FEMALE1" if base == "Female1" else "FEMALE")
    anchors = [("Pos0", (0.0, 0.95)), ("Pos1", (0.0, 0.55)), ("Pos2", (0.0, 0.0)), ("Pos3", (0.55, -0.2)),
               ("Pos4", (0.0, 1.15))]
    hand = lambda side, tag, bone, px: {
        "name": side, "tag": tag, "position": [px, -0.05],
        "components": [{"class": "BoxCollider2D", "IsTrigger": True, "Size": [0.45, 0.45]},
                       {"class": "BoneFollower", "_skeleton": "../Model#SkeletonAnimation", "Bone": bone}]}
    return {
        "name": name, "tag": "Doll", "layer": "Default", "position": [x, y, -1.0],
        "components": [
            {"class": "SpriteRenderer", "Sprite": f"{IMAGES}/DollBounds.svg", "SortingOrder": index},
            {"class": "BoxCollider2D", "IsTrigger": True, "Size": [w, h]},
            {"class": "Rigidbody2D", "BodyType": "Kinematic", "GravityScale": 1.0, "FreezeRotation": True},
            {"class": "DollController", "Level": level, "IsDrag": True, "Type": "DOLL", "IndexLayer": index,
             "IdParent": id_parent, "_spriteRenderer": "#SpriteRenderer", "_rig": "#Rigidbody2D",
             "_idDoll": id_doll, "_idDress": dress, "_idHair": hair, "_idHairColor": hair_colour, "_idHat": hat,
             "_idAccHand": acc, "IdEyes": eyes, "_idLip": lip, "_idEmotion": 6 if seated else 0,
             "_typeEmotion": "SIT" if seated else "DEFAULT", "_isDressUp": dressed,
             "SetClothes": set_clothes, "_leftHand": "LeftHand", "_rightHand": "RightHand", "_leg": "Leg",
             "_blinkEff": "Prefabs/Effects/Blink", "_listPos": ["Pos0", "Pos1", "Pos2", "Pos3", "Pos4"],
             "_skeletonModel": "Model#SkeletonAnimation", "_canvas": "Bubble", "_text": "Bubble/Text#TextRenderer",
             "_hand": "HintHand", "_chew": "Chew", "_sleep": "Sleep#ParticleSystem",
             "CombineSpine": "Model#CombineSpine"},
            # Where a let-go doll ends up (seats, beds, stages, rides); its sensor is "Status".
            {"class": "DollPlacement"},
        ],
        "children": [
            {"name": "Model", "position": [0.0, MODEL_Y, 0.0],
             "components": [
                 {"class": "SkeletonAnimation", "SkeletonData": MODEL, "InitialAnimation": "", "Loop": False,
                  "SortingOrder": index},
                 {"class": "CombineSpine", "Type": doll_type, "IdClothesDefault": clothes_default,
                  "IdHairDefault": hair_default, "IdClothes": dress, "IdHair": hair, "IdHat": hat,
                  "IdAccHand": acc, "IdEyes": eyes, "IdHairColor": hair_colour, "IdLipWow": lip,
                  "_doll": "..#DollController", "_skeleton": "#SkeletonAnimation"}]},
            hand("RightHand", "RightHand", "hand_R", 0.3),
            hand("LeftHand", "LeftHand", "hand_L", -0.3),
            {"name": "Lip", "tag": "Lip", "position": [0.0, 0.15],
             "components": [{"class": "BoxCollider2D", "IsTrigger": True, "Size": [0.3, 0.2]}]},
            {"name": "Hair", "tag": "Hair", "position": [0.0, 0.85],
             "components": [{"class": "BoxCollider2D", "IsTrigger": True, "Size": [0.8, 0.4]}]},
            {"name": "Leg", "position": [0.0, -1.2]},
            {"name": "Status", "position": [0.0, -0.2],
             "components": [{"class": "BoxCollider2D", "IsTrigger": True, "Size": [0.6, 1.4]},
                            {"class": "DollStatus", "_doll": "..#DollController"}]},
        ] + [{"name": n, "position": list(p)} for n, p in anchors] + [
            {"name": "Bubble", "active": not dressed, "position": [0.0, 1.55],
             "components": [{"class": "SpriteRenderer", "Sprite": "Sprites/Dolls/Bubble.svg", "SortingOrder": 210}],
             "children": [{"name": "Text", "position": [0.0, 0.05],
                           "components": [{"class": "TextRenderer", "Text": "Dress me up!",
                                           "Style": {"Size": 20, "Wrap": False}, "Color": "#C2185B",
                                           "SortingOrder": 211}]}]},
            {"name": "HintHand", "active": False, "position": [0.35, 0.1],
             "components": [{"class": "SpriteRenderer", "Sprite": "Sprites/Dolls/HintHand.svg", "SortingOrder": 212}]},
            {"name": "Chew", "active": False, "position": [0.3, 0.35],
             "components": [{"class": "SpriteRenderer", "Sprite": "Sprites/Dolls/Chew.svg", "SortingOrder": 212}]},
            {"template": "Prefabs/Effects/SleepZ", "name": "Sleep", "position": [0.3, 0.9],
             "components": [{"class": "ParticleSystem", "PlayOnAwake": False}]},
        ],
    }


def sprites():
    """The doll's own small pictures: speech bubble, hint hand, chewing crumbs."""
    bubble = svg(150, 70, '<path d="M14 6 H136 Q146 6 146 16 V44 Q146 54 136 54 H84 L72 68 L66 54 H14 Q4 54 4 44 V16 Q4 6 14 6 Z" '
                          'fill="#FFFFFF" stroke="#FF7BB0" stroke-width="4"/>')
    hint = svg(60, 70, '<path d="M24 6 Q30 2 34 8 L34 34 L48 32 Q56 32 56 42 L52 60 Q48 66 40 66 L26 66 Q18 66 14 58 '
                       'L6 42 Q4 36 10 36 L22 44 L22 10 Q22 6 24 6 Z" fill="#FFE0C8" stroke="#FF7BB0" stroke-width="3"/>')
    chew = svg(40, 30, '<circle cx="8" cy="20" r="4" fill="#E0B25A"/><circle cx="20" cy="10" r="3" fill="#FFB347"/>'
                       '<circle cx="32" cy="22" r="4" fill="#E0B25A"/>')
    return {"Sprites/Dolls/Bubble.svg": bubble, "Sprites/Dolls/HintHand.svg": hint, "Sprites/Dolls/Chew.svg": chew}


# ---------------------------------------------------------------- output

def model_text(model):
    """The model file: one skin or animation per line, so a diff shows what changed."""
    lines = ["{", f'  "name": {json.dumps(model["name"])},',
             '  "bones": [' + ",\n    ".join(json.dumps(b) for b in model["bones"]) + "],",
             '  "slots": [' + ",\n    ".join(json.dumps(s) for s in model["slots"]) + "],",
             '  "skins": {']
    skins = list(model["skins"].items())
    lines.append(",\n".join(f"    {json.dumps(k)}: {json.dumps(v)}" for k, v in skins))
    lines.append("  },")
    lines.append('  "animations": {')
    lines.append(",\n".join(f"    {json.dumps(k)}: {json.dumps(v)}" for k, v in model["animations"].items()))
    lines.append("  }")
    lines.append("}")
    return "\n".join(lines) + "\n"


def outputs():
    model, pictures = build()
    files = {os.path.join(CONTENT, *MODEL.split("/")) + ".json": model_text(model)}
    for name, text in pictures.items():
        files[os.path.join(CONTENT, *IMAGES.split("/"), name + ".svg")] = text
    for path, text in sprites().items():
        files[os.path.join(CONTENT, *path.split("/"))] = text
    return files, model


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--check", action="store_true", help="compare with the committed files")
    ap.add_argument("--list", action="store_true", help="print every skin name")
    args = ap.parse_args()
    files, model = outputs()
    if args.list:
        for name in model["skins"]:
            print(name)
        return
    if args.check:
        stale = []
        for path, text in files.items():
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        images = os.path.join(CONTENT, *IMAGES.split("/"))
        extra = [os.path.join(images, n) for n in os.listdir(images)
                 if os.path.join(images, n) not in files] if os.path.isdir(images) else []
        for p in stale + extra:
            print("out of date:", os.path.relpath(p, ROOT))
        sys.exit(1 if stale or extra else 0)
    for path, text in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {MODEL} with {len(model['skins'])} skins and {len(files) - 1} pictures")


if __name__ == "__main__":
    main()
