#!/usr/bin/env python3
"""Writes the dress-up catalogue as content: the catalogue records "Data/Catalog/*", the item
files "Data/ItemData/*" (with the per-castle closet files "Data/ItemData/Closet/<Cat>/<Cat>N"
the authoring tool reads), the catalogue sets "Data/ListItems/SetNN", and a button picture for
every item under "Sprites/DressUp/Items" plus the screen's own art under "Sprites/DressUp".

Python 3 standard library only. The output is committed, so a build never runs this.

    tools/make_catalog.py            # write the files under content/
    tools/make_catalog.py --check    # exit 1 when the committed files differ from what this writes

Item ids are the ids a doll receives, so each one names a skin of the doll skeleton:
  dress  n  -> "Clothes/Set_<nn>"         (catalogue dresses are below 35 or from 100 up;
                                           35..99 are painted dresses and never listed here)
  hair   n  -> "Hair/Hair<nn>/Hair<nn>L"  (L = a, b, c, and d only for 38, 59, 63, 79, 80)
  hat    n  -> "Head/Head<nn>"
  hand   n  -> "Hand-R/Hand-R<nn>"
Id 0 is "none" (the doll's default clothes and hair, no hat, an empty hand).

Button pictures are rendered from the doll skeleton's own skins (content/Skeletons/Dolls/Doll.json
and its pictures, written by tools/make_dolls.py, which draws them with the colour table `look`
below): a dress button is the dress skin's picture, a hair button the style's back and front
on the doll's head, a hat or hand button that skin's picture. So a button shows exactly what the
doll will wear; run tools/make_dolls.py first when the skins change.

Locks: roughly one item in four asks for a rewarded ad (LockType 2) and one in seven is a
daily-bonus item (LockType 3); the first items of every catalogue are free.
"""

import argparse
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

NONE, ADS, BONUS = 0, 2, 3

CATALOGS = [
    # object name, id, slot, layer, tab colour
    ("Clothes", 0, "CLOTHES", 30, "#FF7BB0"),
    ("Hair", 1, "HAIR_FRONT", 40, "#B07BFF"),
    ("Hat", 2, "HAT", 50, "#FFB347"),
    ("Accessory", 3, "ACC_HAND", 60, "#5CC8FF"),
]

# Hair styles with a fourth ("d") colour variant, and that variant's colour: the special
# colour button of the hair step shows it. 81 is the blue style.
HAIR_SPECIAL = {38: "#FF5FA2", 59: "#7DE0C0", 63: "#FFD34D", 79: "#C77DFF", 80: "#FF8A5B", 81: "#3FA9FF"}

PALETTE = ["#FF6FA8", "#FFB347", "#7BD389", "#5CC8FF", "#B07BFF", "#FF6B6B", "#FFD93D", "#4ECDC4",
           "#F78FB3", "#A0E7E5", "#C3AED6", "#FFAAA5", "#98DDCA", "#FFD3B4", "#D5ECC2", "#8E7DBE"]

DRESS_IDS = list(range(1, 25)) + list(range(100, 106))
HAIR_IDS = list(range(1, 25)) + [38, 59, 63, 79, 80, 81]
HAT_IDS = list(range(1, 16))
HAND_IDS = list(range(1, 13))
CASTLES = 9


def hexrgb(h):
    return [int(h[i:i + 2], 16) / 255.0 for i in (1, 3, 5)]


def look(kind, n):
    """The colours of item n of a kind: main, trim, accent (shared with the doll skins)."""
    k = {"Clothes": 0, "Hair": 5, "Hat": 9, "Accessory": 13}[kind]
    main = PALETTE[(n * 3 + k) % len(PALETTE)]
    trim = PALETTE[(n * 5 + k + 7) % len(PALETTE)]
    accent = PALETTE[(n * 7 + k + 3) % len(PALETTE)]
    if kind == "Hair":
        browns = ["#6B3E26", "#A0522D", "#E0B25A", "#2E1B10", "#D2691E", "#8B4513"]
        main = HAIR_SPECIAL.get(n, browns[n % len(browns)])
    return main, trim, accent


def lock_of(index):
    if index < 3:
        return NONE
    if index % 7 == 6:
        return BONUS
    if index % 4 == 3:
        return ADS
    return NONE


# ---- pictures (100 x 100, bright and rounded) -------------------------------------------

def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
            + body + "</svg>\n")


def dress_svg(n):
    main, trim, accent = look("Clothes", n)
    style = n % 4
    skirt = {0: "M30 44 L14 90 Q50 98 86 90 L70 44 Z",
             1: "M32 44 L22 90 Q50 95 78 90 L68 44 Z",
             2: "M30 44 Q8 70 12 90 Q50 99 88 90 Q92 70 70 44 Z",
             3: "M33 44 L28 90 L72 90 L67 44 Z"}[style]
    dots = "".join(f'<circle cx="{30 + 13 * i}" cy="{74 + (i % 2) * 8}" r="3.5" fill="{accent}"/>' for i in range(4))
    sleeves = "" if n % 3 else (f'<ellipse cx="26" cy="30" rx="8" ry="6" fill="{trim}"/>'
                                f'<ellipse cx="74" cy="30" rx="8" ry="6" fill="{trim}"/>')
    return svg(f'{sleeves}<path d="M34 14 Q50 24 66 14 L72 44 L28 44 Z" fill="{main}" stroke="#FFFFFF" stroke-width="2"/>'
               f'<path d="{skirt}" fill="{main}" stroke="#FFFFFF" stroke-width="2"/>'
               f'<rect x="28" y="40" width="44" height="8" rx="4" fill="{trim}"/>{dots}')


def hair_svg(n):
    main, trim, _ = look("Hair", n)
    long_hair = n % 3 != 0
    back = (f'<path d="M18 40 Q14 86 30 92 L70 92 Q86 86 82 40 Z" fill="{main}"/>' if long_hair else "")
    buns = (f'<circle cx="22" cy="22" r="10" fill="{main}"/><circle cx="78" cy="22" r="10" fill="{main}"/>'
            if n % 4 == 1 else "")
    return svg(f'{back}{buns}<ellipse cx="50" cy="46" rx="27" ry="29" fill="#FFE0C8"/>'
               f'<path d="M20 48 Q20 12 50 12 Q80 12 80 48 Q66 30 50 34 Q34 28 20 48 Z" fill="{main}"/>'
               f'<circle cx="40" cy="50" r="3" fill="#3A2A2A"/><circle cx="60" cy="50" r="3" fill="#3A2A2A"/>'
               f'<path d="M43 62 Q50 67 57 62" stroke="#E0607E" stroke-width="3" fill="none" stroke-linecap="round"/>'
               f'<rect x="62" y="20" width="12" height="7" rx="3" fill="{trim}"/>')


def hat_svg(n):
    main, trim, accent = look("Hat", n)
    style = n % 3
    if style == 0:  # crown
        shape = (f'<path d="M18 76 L22 34 L38 54 L50 26 L62 54 L78 34 L82 76 Z" fill="{main}" stroke="#FFFFFF" stroke-width="2"/>'
                 f'<circle cx="50" cy="60" r="6" fill="{accent}"/>')
    elif style == 1:  # sun hat
        shape = (f'<ellipse cx="50" cy="70" rx="42" ry="12" fill="{main}"/>'
                 f'<path d="M28 70 Q28 34 50 34 Q72 34 72 70 Z" fill="{main}" stroke="#FFFFFF" stroke-width="2"/>'
                 f'<rect x="28" y="58" width="44" height="8" rx="4" fill="{trim}"/>')
    else:  # bow
        shape = (f'<path d="M50 50 L16 30 Q10 50 16 70 Z" fill="{main}"/><path d="M50 50 L84 30 Q90 50 84 70 Z" fill="{main}"/>'
                 f'<circle cx="50" cy="50" r="10" fill="{trim}"/>')
    return svg(shape)


def hand_svg(n):
    main, trim, accent = look("Accessory", n)
    style = n % 4
    if style == 0:  # wand
        shape = (f'<rect x="46" y="40" width="8" height="52" rx="4" fill="{trim}"/>'
                 f'<path d="M50 6 L58 28 L82 28 L62 42 L70 66 L50 52 L30 66 L38 42 L18 28 L42 28 Z" fill="{main}"/>')
    elif style == 1:  # flower
        petals = "".join(f'<circle cx="{50 + 14 * dx}" cy="{34 + 14 * dy}" r="11" fill="{main}"/>'
                         for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        shape = f'<rect x="47" y="44" width="6" height="50" rx="3" fill="#5DBB63"/>{petals}<circle cx="50" cy="34" r="9" fill="{accent}"/>'
    elif style == 2:  # bag
        shape = (f'<path d="M34 40 Q34 16 50 16 Q66 16 66 40" stroke="{trim}" stroke-width="6" fill="none"/>'
                 f'<rect x="20" y="38" width="60" height="48" rx="12" fill="{main}"/><circle cx="50" cy="56" r="5" fill="{accent}"/>')
    else:  # balloon
        shape = (f'<ellipse cx="50" cy="36" rx="24" ry="28" fill="{main}"/>'
                 f'<path d="M50 64 Q44 78 52 94" stroke="{trim}" stroke-width="3" fill="none"/>'
                 f'<ellipse cx="42" cy="28" rx="6" ry="9" fill="#FFFFFF" opacity="0.6"/>')
    return svg(shape)


SKELETON = os.path.join(ROOT, "Skeletons", "Dolls", "Doll.json")
SKIN_OF = {"Clothes": "Clothes/Set_{:02d}", "Hair": "Hair/Hair{0:02d}/Hair{0:02d}a", "Hat": "Head/Head{:02d}",
           "Accessory": "Hand-R/Hand-R{:02d}"}
# A hair button shows the style on the doll's head with a smiling face.
HAIR_FACE = ["Female", "Eyes/Eye_01", "Facial Expressions/Lips/Lips_01"]
FACE_SLOTS = ("head", "eyes", "mouth")


def load_skeleton():
    if not os.path.exists(SKELETON):
        sys.exit("make_catalog: the doll skeleton is missing; run tools/make_dolls.py first")
    with open(SKELETON, encoding="utf-8") as f:
        return json.load(f)


def svg_inner(rel):
    """The drawing of one committed picture, without its outer <svg> element, and its view size."""
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        text = f.read()
    head = text[:text.index(">") + 1]
    w = float(head.split('width="')[1].split('"')[0])
    h = float(head.split('height="')[1].split('"')[0])
    return text[len(head):text.rindex("</svg>")], w, h


def skin_entries(skeleton, skin, slots=None):
    """(slot order, attachment) of a skin, optionally only some slots."""
    order = [sl["name"] for sl in skeleton["slots"]]
    out = []
    for slot, attachments in skeleton["skins"].get(skin, {}).items():
        if slots and slot not in slots:
            continue
        for att in attachments.values():
            out.append((order.index(slot) if slot in order else len(order), att))
    return out


def compose(entries, size=100, margin=6):
    """The attachments (in one bone's space, y up) drawn into a size x size picture."""
    entries = sorted(entries, key=lambda e: e[0])
    boxes = [(a["x"] - a["width"] / 2, a["y"] - a["height"] / 2, a["x"] + a["width"] / 2, a["y"] + a["height"] / 2)
             for _, a in entries]
    x0, y0 = min(b[0] for b in boxes), min(b[1] for b in boxes)
    x1, y1 = max(b[2] for b in boxes), max(b[3] for b in boxes)
    scale = (size - 2 * margin) / max(x1 - x0, y1 - y0)
    ox = (size - (x1 - x0) * scale) / 2
    oy = (size - (y1 - y0) * scale) / 2
    parts = []
    for (_, a), (bx0, _, _, by1) in zip(entries, boxes):
        inner, w, h = svg_inner(a["sprite"])
        px = ox + (bx0 - x0) * scale
        py = oy + (y1 - by1) * scale
        parts.append(f'<g transform="translate({px:.2f} {py:.2f}) scale({a["width"] * scale / w:.4f} '
                     f'{a["height"] * scale / h:.4f})">{inner}</g>')
    return svg("".join(parts))


def skin_picture(skeleton, cat, n):
    skin = SKIN_OF[cat].format(n)
    entries = skin_entries(skeleton, skin)
    if not entries:
        sys.exit(f"make_catalog: the doll skeleton has no skin '{skin}' for {item_name(cat, n)}")
    if cat == "Hair":
        for face in HAIR_FACE:
            entries += skin_entries(skeleton, face, FACE_SLOTS)
    return compose(entries)
IDS = {"Clothes": DRESS_IDS, "Hair": HAIR_IDS, "Hat": HAT_IDS, "Accessory": HAND_IDS}


def none_svg():
    return svg('<circle cx="50" cy="50" r="34" fill="#FFFFFF" stroke="#FF7BB0" stroke-width="8"/>'
               '<path d="M26 74 L74 26" stroke="#FF7BB0" stroke-width="8" stroke-linecap="round"/>')


# ---- records ------------------------------------------------------------------------------

def item_name(cat, n):
    return f"{cat}_{n:02d}"


def picture_path(cat, n):
    return f"Sprites/DressUp/Items/{item_name(cat, n)}.svg"


def item_record(cat, n, index):
    rec = {"Name": item_name(cat, n), "ItemID": n}
    if n == 0:
        # "none": the button shows a crossed circle; no main texture, so a slot model shows nothing
        rec["PreviewTexture"] = "Sprites/DressUp/Items/None.svg"
        rec["MainTexture"] = []
    else:
        rec["MainTexture"] = [picture_path(cat, n)]
    rec["LockType"] = NONE if n == 0 else lock_of(index)
    if cat == "Hair" and n in HAIR_SPECIAL:
        rec["ColorHair"] = hexrgb(HAIR_SPECIAL[n]) + [1.0]
    return rec


def items_of(cat):
    ids = IDS[cat]
    with_none = cat in ("Hat", "Accessory")  # the dress and hair steps need a real choice
    out = [item_record(cat, 0, -1)] if with_none else []
    out += [item_record(cat, n, i) for i, n in enumerate(ids)]
    return out


def set_ids(cat, s):
    """The items set s offers from a catalogue: a rotated window, so castles differ."""
    ids = IDS[cat]
    count = min(len(ids), {"Clothes": 14, "Hair": 14, "Hat": 10, "Accessory": 8}[cat])
    start = (s * 5) % len(ids)
    chosen = [ids[(start + i) % len(ids)] for i in range(count)]
    if cat == "Hair":  # every set offers a style with a special colour
        special = sorted(HAIR_SPECIAL)[s % len(HAIR_SPECIAL)]
        if special not in chosen:
            chosen[-1] = special
    if cat in ("Hat", "Accessory"):
        chosen = [0] + chosen
    return chosen


def catalog_json(name, cid, slot, layer, colour):
    return {"CatalogID": cid, "CatalogName": name, "LayerIndex": layer, "SlotID": slot,
            "ColorPalette": [hexrgb(colour) + [1.0]], "Preview": f"Sprites/DressUp/Tab{name}.svg"}


def outputs():
    files = {}
    skeleton = load_skeleton()

    def put(path, data):
        files[path] = data if isinstance(data, str) else json.dumps(data, indent=2) + "\n"

    for name, cid, slot, layer, colour in CATALOGS:
        put(f"Data/Catalog/{name}.json", catalog_json(name, cid, slot, layer, colour))
        items = items_of(name)
        put(f"Data/ItemData/{name}.json", {"Catalog": f"Data/Catalog/{name}", "Items": items})
        by_id = {r["ItemID"]: r for r in items}
        for castle in range(CASTLES):
            chosen = [by_id[n] for n in set_ids(name, castle) if n in by_id]
            put(f"Data/ItemData/Closet/{name}/{name}{castle}.json",
                {"Catalog": f"Data/Catalog/{name}", "Items": chosen})
        for n in IDS[name]:
            put(picture_path(name, n), skin_picture(skeleton, name, n))
    for s in range(CASTLES):
        put(f"Data/ListItems/Set{s:02d}.json", {
            "NameCastle": f"Castle {s}",
            "ListData": [{"NameCatalog": name, "CatalogSO": f"Data/Catalog/{name}",
                          "ListItemSO": [f"Data/ItemData/{name}#{item_name(name, n)}" for n in set_ids(name, s)]}
                         for name, *_ in CATALOGS]})
    put("Sprites/DressUp/Items/None.svg", none_svg())
    for name, _, _, _, colour in CATALOGS:
        put(f"Sprites/DressUp/Tab{name}.svg", tab_svg(name, colour))
    put("Sprites/DressUp/Curtain.svg", curtain_svg())
    put("Sprites/DressUp/StageFloor.svg", stage_floor_svg())
    put("Sprites/DressUp/Lights.svg", lights_svg())
    put("Sprites/DressUp/ItemFrame.svg", frame_svg("#FFFFFF", "#FFB6D5"))
    put("Sprites/DressUp/ItemSelected.svg", frame_svg("none", "#FF4F9A", 8))
    put("Sprites/DressUp/IcAds.svg", ads_svg())
    put("Sprites/DressUp/IcLock.svg", lock_svg())
    put("Sprites/DressUp/Arrow.svg", arrow_svg())
    put("Sprites/DressUp/ColorDot.svg", dot_svg())
    put("Sprites/DressUp/Highlight.svg", ring_svg())
    put("Sprites/DressUp/Complete.svg", banner_svg())
    put("Sprites/DressUp/BtnWide.svg", wide_svg())
    put("Sprites/DressUp/StageLight.svg", stage_light_svg())
    put("Sprites/DressUp/HairTint.svg", hair_tint_svg())
    put("Sprites/DressUp/Panel.svg", panel_svg())
    put("Sprites/DressUp/StepDone.svg", step_svg("#7BD389", True))
    put("Sprites/DressUp/StepCurrent.svg", step_svg("#FF7BB0", False))
    put("Sprites/DressUp/StepNotDone.svg", step_svg("#E6DDF0", False))
    return files


def tab_svg(name, colour):
    icon = {"Clothes": dress_svg, "Hair": hair_svg, "Hat": hat_svg, "Accessory": hand_svg}[name](3)
    inner = icon[icon.index(">") + 1:icon.rindex("</svg>")]
    return svg(f'<rect x="2" y="2" width="96" height="96" rx="24" fill="{colour}"/>'
               f'<g transform="translate(15 15) scale(0.7)">{inner}</g>')


def curtain_svg():
    """The left stage curtain (the right one is the same picture mirrored)."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="160" height="640" viewBox="0 0 160 640">'
            '<path d="M0 0 L160 0 Q118 330 40 640 L0 640 Z" fill="#E0457B"/>'
            '<path d="M40 0 Q30 320 12 640" stroke="#C23366" stroke-width="8" fill="none"/>'
            '<path d="M92 0 Q72 300 34 640" stroke="#F06A9A" stroke-width="6" fill="none"/></svg>\n')


def stage_floor_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="660" height="180" viewBox="0 0 660 180">'
            '<ellipse cx="330" cy="100" rx="326" ry="76" fill="#8E5BD6"/>'
            '<ellipse cx="330" cy="80" rx="300" ry="60" fill="#B58CFF"/></svg>\n')


def lights_svg():
    lights = "".join(f'<circle cx="{40 + 80 * i}" cy="30" r="14" fill="#FFE66D"/>' for i in range(9))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="720" height="60" viewBox="0 0 720 60">'
            '<rect x="0" y="24" width="720" height="12" rx="6" fill="#C23366"/>' + lights + '</svg>\n')


def frame_svg(fill, stroke, width=6):
    return svg(f'<rect x="4" y="4" width="92" height="92" rx="20" fill="{fill}" stroke="{stroke}" stroke-width="{width}"/>')


def ads_svg():
    return svg('<rect x="8" y="20" width="84" height="60" rx="14" fill="#FFB000"/>'
               '<path d="M42 34 L66 50 L42 66 Z" fill="#FFFFFF"/>')


def lock_svg():
    return svg('<path d="M30 46 V34 Q30 14 50 14 Q70 14 70 34 V46" stroke="#8E5BD6" stroke-width="9" fill="none"/>'
               '<rect x="20" y="44" width="60" height="46" rx="12" fill="#B58CFF"/><circle cx="50" cy="66" r="7" fill="#FFFFFF"/>')


def arrow_svg():
    return svg('<circle cx="50" cy="50" r="46" fill="#FF7BB0" stroke="#FFFFFF" stroke-width="6"/>'
               '<path d="M40 26 L66 50 L40 74" stroke="#FFFFFF" stroke-width="12" fill="none" stroke-linecap="round" stroke-linejoin="round"/>')


def dot_svg():
    return svg('<circle cx="50" cy="50" r="44" fill="#FFFFFF"/>')


def ring_svg():
    return svg('<circle cx="50" cy="50" r="44" fill="none" stroke="#FF4F9A" stroke-width="10"/>')


def banner_svg():
    stars = "".join(f'<path transform="translate({60 + 120 * i} 20)" d="M20 0 L26 14 L40 14 L29 23 L33 38 L20 29 L7 38 L11 23 L0 14 L14 14 Z" fill="#FFE66D"/>'
                    for i in range(5))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="640" height="200" viewBox="0 0 640 200">'
            '<rect x="10" y="50" width="620" height="130" rx="60" fill="#FF4F9A" stroke="#FFFFFF" stroke-width="8"/>'
            f'{stars}</svg>\n')  # the words are a text of the screen


def wide_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="300" height="110" viewBox="0 0 300 110">'
            '<rect x="5" y="5" width="290" height="100" rx="50" fill="#5CC8FF" stroke="#FFFFFF" stroke-width="8"/></svg>\n')


def stage_light_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="120" viewBox="0 0 400 120">'
            '<ellipse cx="200" cy="60" rx="196" ry="56" fill="#FFF3A8" opacity="0.75"/>'
            '<ellipse cx="200" cy="60" rx="150" ry="38" fill="#FFFFFF" opacity="0.6"/></svg>\n')


def panel_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="560" height="110" viewBox="0 0 560 110">'
            '<rect x="4" y="4" width="552" height="102" rx="51" fill="#FFFFFF" stroke="#FFB6D5" stroke-width="6"/></svg>\n')


def hair_tint_svg():
    """A white hair lock, tinted by the hair-colour widget."""
    return svg('<path d="M50 8 Q86 8 86 48 Q86 78 70 92 Q74 66 62 52 Q50 70 30 74 Q40 58 36 44 Q22 58 14 86 '
               'Q10 60 16 40 Q22 8 50 8 Z" fill="#FFFFFF"/>')


def step_svg(colour, done):
    tick = ('<path d="M30 52 L44 66 L72 36" stroke="#FFFFFF" stroke-width="10" fill="none" '
            'stroke-linecap="round" stroke-linejoin="round"/>') if done else ""
    return svg(f'<circle cx="50" cy="50" r="44" fill="{colour}" stroke="#FFFFFF" stroke-width="6"/>{tick}')


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--check", action="store_true", help="compare with the committed files")
    args = ap.parse_args()
    files = outputs()
    stale = []
    for rel, text in sorted(files.items()):
        path = os.path.join(ROOT, rel)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        if args.check:
            stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(tmp, path)
    if args.check:
        if stale:
            print("make_catalog: out of date: " + ", ".join(stale[:10]) + (" ..." if len(stale) > 10 else ""))
            return 1
        print(f"make_catalog: {len(files)} files up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())
