#!/usr/bin/env python3
"""Castle 5, the garden castle (read by tools/make_rooms.py): a tree that blossoms and bears
fruit when watered, two watering cans (one unlocked by a rewarded ad), an egg that cracks
in three taps and hatches a chick, a genie lamp, two potions and a cauldron that bubbles
when a potion is poured in, a garden bench, two dolls, and fruit and vegetables to eat.

Its rows come after the shared base rows of make_rooms.base_items (ids 0..28): append new
rows at the end only (the order is the save format)."""

from propart import INK, clear_box, data_path, particles, skeleton, sprite_path, svg, text
from roomgen import FLOOR0_STAND as F0, FLOOR1_STAND as F1, D, EATABLE, HOLDABLE, I

THEME = dict(name="Garden", wall="#E4F7D2", dots="#B8E68F", floor="#C99A63", trim="#6DBE4A", motif="leaves")

S = "Sprites/Room05/"


def _tree():
    crown = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#6CCB5F"/>'
                    for x, y, r in ((70, 90, 55), (150, 90, 55), (110, 60, 60), (60, 140, 45), (160, 140, 45),
                                    (110, 130, 60)))
    return svg(220, 270, '<path d="M95 265 L100 150 Q110 135 120 150 L125 265 Z" fill="#B9774A"/>'
               '<path d="M102 200 Q80 180 70 185 M118 190 Q140 170 150 175" fill="none"/>' + crown +
               '<g stroke="none" fill="#8FE07F"><circle cx="90" cy="55" r="14"/><circle cx="140" cy="75" r="10"/>'
               '<circle cx="60" cy="120" r="9"/></g>')


def _blossoms():
    flower = lambda x, y: (f'<g transform="translate({x} {y})">' +
                           "".join(f'<circle cx="{dx}" cy="{dy}" r="9" fill="#FF9FD2"/>'
                                   for dx, dy in ((0, -9), (9, 0), (0, 9), (-9, 0))) +
                           '<circle r="6" fill="#FFE066"/></g>')
    return svg(200, 170, "".join(flower(x, y) for x, y in ((40, 40), (100, 22), (160, 45), (70, 95), (135, 100),
                                                            (30, 130), (175, 125), (100, 150))))


def _fruit():
    peach = lambda x, y: (f'<circle cx="{x}" cy="{y}" r="14" fill="#FF7B6B"/>'
                          f'<path d="M{x} {y - 14} q6 -10 14 -6" fill="#6CCB5F"/>')
    return svg(200, 170, "".join(peach(x, y) for x, y in ((55, 70), (145, 65), (100, 115), (40, 140), (165, 135))))


def _can(colour):
    return svg(110, 80, f'<path d="M20 30 L70 30 L66 74 L24 74 Z" fill="{colour}"/>'
               f'<path d="M68 42 L100 18 L106 24 L72 56" fill="{colour}"/>'
               '<ellipse cx="103" cy="20" rx="6" ry="9" fill="#FFFFFF"/>'
               '<path d="M26 30 Q45 4 64 30" fill="none" stroke-width="7"/>'
               '<path d="M28 48 L62 48" stroke="#FFFFFF" stroke-width="4" fill="none"/>')


def _egg(cracks, spots=True):
    dots = ('<g stroke="none" fill="#9FD8FF"><circle cx="30" cy="45" r="8"/><circle cx="60" cy="35" r="6"/>'
            '<circle cx="55" cy="75" r="9"/><circle cx="28" cy="80" r="5"/></g>') if spots else ""
    lines = ["M25 50 l10 8 l8 -10 l9 9", "M50 58 l10 -8 l10 10 l8 -4", "M35 28 l6 10 l-6 8"][:cracks]
    return svg(90, 110, '<ellipse cx="45" cy="58" rx="38" ry="48" fill="#FFF6E0"/>' + dots +
               "".join(f'<path d="{d}" fill="none" stroke-width="4"/>' for d in lines))


LOWER_SHELL = "M7 62 l9 -8 l9 9 l10 -10 l10 10 l10 -10 l10 10 l9 -9 l9 8 Q83 106 45 106 Q7 106 7 62 Z"
CHICK = ('<circle cx="45" cy="52" r="26" fill="#FFE066"/><circle cx="36" cy="46" r="4" fill="{ink}" stroke="none"/>'
         '<circle cx="54" cy="46" r="4" fill="{ink}" stroke="none"/><path d="M40 56 L45 64 L50 56 Z" fill="#FF9A3D"/>'
         '<path d="M38 27 q7 -12 10 0" fill="#FFE066"/>').format(ink=INK)


def _egg_back():
    return svg(90, 110, f'<path d="{LOWER_SHELL}" fill="#EBDDBF"/>')


def _egg_front():
    return svg(90, 110, f'<path d="{LOWER_SHELL}" fill="#FFF6E0"/>'
               '<g stroke="none" fill="#9FD8FF"><circle cx="55" cy="82" r="8"/><circle cx="28" cy="86" r="5"/></g>')


def _egg_top():
    return svg(90, 70, '<path d="M7 62 l9 -8 l9 9 l10 -10 l10 10 l10 -10 l10 10 l9 -9 l9 8 Q83 8 45 8 Q7 8 7 62 Z" '
               'fill="#FFF6E0"/><g stroke="none" fill="#9FD8FF"><circle cx="30" cy="40" r="8"/>'
               '<circle cx="60" cy="30" r="6"/></g>')


def _chick():
    return svg(90, 110, CHICK)


def _hatched():
    return svg(90, 110, f'<path d="{LOWER_SHELL}" fill="#EBDDBF"/>' + CHICK +
               f'<path d="{LOWER_SHELL}" fill="#FFF6E0"/>'
               '<g stroke="none" fill="#9FD8FF"><circle cx="55" cy="82" r="8"/><circle cx="28" cy="86" r="5"/></g>')


def _lamp():
    return svg(140, 80, '<path d="M30 40 Q30 72 70 72 Q110 72 110 40 Z" fill="#FFC83D"/>'
               '<path d="M108 44 Q124 40 134 22 L126 20 Q118 34 106 36" fill="#FFC83D"/>'
               '<path d="M30 46 Q8 44 10 60 Q14 70 32 60" fill="none" stroke-width="6"/>'
               '<ellipse cx="70" cy="38" rx="24" ry="8" fill="#FFE27A"/><circle cx="70" cy="24" r="8" fill="#FFC83D"/>'
               '<path d="M50 76 L90 76" stroke-width="7"/>')


def _genie():
    return svg(130, 170, '<path d="M70 165 Q30 150 55 130 Q80 115 52 100 L78 96 Q110 120 85 140 Q70 150 92 160 Z" '
               'fill="#7FD3FF"/><ellipse cx="65" cy="78" rx="32" ry="28" fill="#5FB8F0"/>'
               '<circle cx="65" cy="42" r="26" fill="#7FD3FF"/><circle cx="56" cy="38" r="4" fill="#5a3d5c" stroke="none"/>'
               '<circle cx="74" cy="38" r="4" fill="#5a3d5c" stroke="none"/><path d="M55 50 Q65 60 75 50" fill="none"/>'
               '<path d="M40 22 Q65 -4 90 22 Z" fill="#FF6FA8"/><circle cx="65" cy="12" r="6" fill="#FFE066"/>'
               '<path d="M33 70 Q12 60 16 40" fill="none" stroke-width="10" stroke="#5FB8F0"/>'
               '<path d="M97 70 Q118 60 114 40" fill="none" stroke-width="10" stroke="#5FB8F0"/>')


def _potion(colour, light):
    return svg(56, 84, f'<path d="M22 6 L34 6 L34 30 Q52 40 50 60 Q48 80 28 80 Q8 80 6 60 Q4 40 22 30 Z" fill="#EAF8FF"/>'
               f'<path d="M9 56 Q28 48 47 56 Q47 77 28 77 Q9 77 9 56 Z" fill="{colour}" stroke="none"/>'
               f'<rect x="19" y="2" width="18" height="10" rx="4" fill="#C98A55"/>'
               f'<circle cx="20" cy="62" r="4" fill="{light}" stroke="none"/>'
               f'<circle cx="34" cy="68" r="3" fill="{light}" stroke="none"/>')


def _drops():
    return svg(40, 60, "".join(f'<path d="M{x} {y} q6 9 0 13 q-6 -4 0 -13z" fill="#D98CFF"/>'
                               for x, y in ((20, 4), (12, 24), (27, 30), (18, 44))))


def _cauldron():
    return svg(170, 140, '<path d="M30 120 L20 136 M140 120 L150 136" stroke-width="8"/>'
               '<path d="M16 42 Q10 128 85 128 Q160 128 154 42 Z" fill="#4B4F6B"/>'
               '<ellipse cx="85" cy="42" rx="72" ry="16" fill="#7EE08A"/>'
               '<g stroke="none" fill="#B6F5BD"><circle cx="60" cy="38" r="7"/><circle cx="105" cy="44" r="5"/>'
               '<circle cx="85" cy="34" r="4"/></g><path d="M10 42 L160 42" stroke-width="7"/>'
               '<path d="M40 90 Q85 104 130 90" fill="none" stroke="#6E7394"/>')


def _bench():
    return svg(200, 110, '<rect x="14" y="8" width="172" height="22" rx="10" fill="#E8A563"/>'
               '<rect x="14" y="36" width="172" height="18" rx="8" fill="#E8A563"/>'
               '<rect x="8" y="60" width="184" height="22" rx="10" fill="#D48B46"/>'
               '<path d="M30 82 L30 106 M170 82 L170 106 M30 30 L30 60 M170 30 L170 60" stroke-width="9"/>')


def _carrot():
    return svg(40, 90, '<path d="M20 86 Q6 40 8 30 Q20 22 32 30 Q34 40 20 86 Z" fill="#FF9A3D"/>'
               '<path d="M20 26 Q10 8 14 2 M20 26 Q20 6 24 0 M20 26 Q30 10 34 6" fill="none" stroke="#4FA84A" stroke-width="6"/>'
               '<path d="M12 46 L18 48 M24 60 L30 58" fill="none"/>')


def _strawberry():
    return svg(50, 56, '<path d="M25 52 Q4 36 6 20 Q14 10 25 14 Q36 10 44 20 Q46 36 25 52 Z" fill="#FF5C7A"/>'
               '<path d="M12 14 L18 6 L25 12 L32 6 L38 14 Q25 20 12 14 Z" fill="#4FA84A"/>'
               '<g stroke="none" fill="#FFE066"><circle cx="18" cy="26" r="2"/><circle cx="30" cy="24" r="2"/>'
               '<circle cx="24" cy="36" r="2"/><circle cx="34" cy="34" r="2"/></g>')


def _flower():
    petals = "".join(f'<ellipse cx="25" cy="12" rx="7" ry="11" fill="#FFFFFF" transform="rotate({a} 25 25)"/>'
                     for a in range(0, 360, 45))
    return svg(50, 100, '<path d="M25 40 L25 96" stroke="#4FA84A" stroke-width="6"/>'
               '<path d="M25 70 Q40 56 44 64 Q36 76 25 74" fill="#6CCB5F"/>' + petals +
               '<circle cx="25" cy="25" r="9" fill="#FFE066"/>')


def _petal():
    return svg(24, 24, '<path d="M12 2 Q22 10 12 22 Q2 10 12 2 Z" fill="#FF9FD2" stroke-width="3"/>')


def _brew_bubble():
    return svg(30, 30, '<circle cx="15" cy="15" r="11" fill="#9BF0A6" stroke-width="3"/>'
               '<circle cx="11" cy="11" r="3" fill="#FFFFFF" stroke="none"/>')


def _badge():
    return svg(46, 38, '<rect x="4" y="4" width="38" height="30" rx="9" fill="#FF8A3D"/>'
               '<path d="M18 12 L31 19 L18 26 Z" fill="#FFFFFF"/>')


def _tree_model():
    return skeleton(
        "Tree",
        [{"name": "root"}, {"name": "crown", "parent": "root"}, {"name": "bloom", "parent": "crown", "y": 0.45},
         {"name": "fruit", "parent": "crown", "y": 0.4}],
        [{"name": "crown", "bone": "crown", "attachment": "crown"}, {"name": "blossoms", "bone": "bloom"},
         {"name": "fruit", "bone": "fruit"}],
        {"crown": {"crown": (S + "TreeCrown.svg", 2.2, 2.7, 0, 0)},
         "blossoms": {"blossoms": (S + "TreeBlossoms.svg", 2.0, 1.7, 0, 0)},
         "fruit": {"fruit": (S + "TreeFruit.svg", 2.0, 1.7, 0, 0)}},
        {"flower_grow": {"duration": 1.0,
                         "bones": {"bloom": {"scale": [{"time": 0, "x": 0.2, "y": 0.2}, {"time": 1.0, "x": 1, "y": 1}]},
                                   "crown": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.25, "angle": 2},
                                                        {"time": 0.5, "angle": -2}, {"time": 1.0, "angle": 0}]}},
                         "slots": {"blossoms": {"attachment": [{"time": 0, "name": "blossoms"}]}}},
         "flower_idle": {"duration": 0.6,
                         "bones": {"fruit": {"scale": [{"time": 0, "x": 0.3, "y": 0.3}, {"time": 0.6, "x": 1, "y": 1}]}},
                         "slots": {"blossoms": {"attachment": [{"time": 0, "name": "blossoms"}]},
                                   "fruit": {"attachment": [{"time": 0, "name": "fruit"}]}}}})


def _genie_model():
    return skeleton(
        "Genie",
        [{"name": "root"}, {"name": "genie", "parent": "root", "x": 0.45, "y": 0.1}, {"name": "lamp", "parent": "root"}],
        [{"name": "genie", "bone": "genie"}, {"name": "lamp", "bone": "lamp", "attachment": "lamp"}],
        {"lamp": {"lamp": (S + "GenieLamp.svg", 1.4, 0.8, 0, 0)},
         "genie": {"genie": (S + "Genie.svg", 1.3, 1.7, 0, 0.85)}},
        {"idle": {"duration": 1.0},
         "active": {"duration": 2.4,
                    "bones": {"genie": {
                        "scale": [{"time": 0, "x": 0.1, "y": 0.1}, {"time": 0.5, "x": 1, "y": 1},
                                  {"time": 1.9, "x": 1, "y": 1}, {"time": 2.4, "x": 0.1, "y": 0.1}],
                        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": -0.45, "y": 0.5},
                                      {"time": 1.9, "x": -0.45, "y": 0.6}, {"time": 2.4, "x": 0, "y": 0}],
                        "rotate": [{"time": 0.5, "angle": 0}, {"time": 0.9, "angle": 6}, {"time": 1.3, "angle": -6},
                                   {"time": 1.9, "angle": 0}]}},
                    "slots": {"genie": {"attachment": [{"time": 0, "name": "genie"}, {"time": 2.4, "name": None}]}}}})


def _crack_animation():
    return text({"defaultState": "Crack", "states": [{"name": "Crack", "clip": {
        "length": 0.5, "loop": False,
        "curves": [{"path": "", "property": "rotation",
                    "keys": [[0, 0], [0.1, 12], [0.2, -12], [0.3, 9], [0.4, -6], [0.5, 0]]}],
        "events": [{"time": 0.5, "method": "UpdateSpriteEgg"}]}}]})


def _hatch_animation():
    return text({"defaultState": "Hatch", "states": [{"name": "Hatch", "clip": {
        "length": 0.8, "loop": False,
        "curves": [{"path": "Up", "property": "position", "keys": [[0, [0, 0.3]], [0.5, [0.25, 0.85]], [0.8, [0.3, 0.8]]]},
                   {"path": "Up", "property": "rotation", "keys": [[0, 0], [0.5, -30], [0.8, -25]]},
                   {"path": "Pet", "property": "scale", "keys": [[0, 0.6], [0.5, 1.1], [0.8, 1]]}]}}]})


def art():
    pictures = {
        "TreeBox": clear_box(220, 270), "TreeCrown": _tree(), "TreeBlossoms": _blossoms(), "TreeFruit": _fruit(),
        "WateringCan": _can("#5FB8F0"), "WateringCanPink": _can("#FF8FC7"), "AdBadge": _badge(),
        "Egg0": _egg(0), "Egg1": _egg(1), "Egg2": _egg(3), "Egg3": _egg_back(), "Egg4": _hatched(),
        "EggShellFront": _egg_front(), "EggShellTop": _egg_top(), "EggChick": _chick(),
        "LampBox": clear_box(140, 80), "GenieLamp": _lamp(), "Genie": _genie(),
        "PotionPink": _potion("#FF6FB5", "#FFC4E2"), "PotionGreen": _potion("#59D98A", "#C8F7D8"),
        "PotionDrops": _drops(), "Cauldron": _cauldron(), "BrewBubble": _brew_bubble(), "Petal": _petal(),
        "Bench": _bench(), "Carrot": _carrot(), "Strawberry": _strawberry(), "Flower": _flower(),
    }
    files = {sprite_path("Room05", n): t for n, t in pictures.items()}
    files[data_path("Skeletons", "Tree", "Tree")] = _tree_model()
    files[data_path("Skeletons", "Genie", "Genie")] = _genie_model()
    files[data_path("Animations", "Props", "EggCrack")] = _crack_animation()
    files[data_path("Animations", "Props", "EggHatch")] = _hatch_animation()
    files[data_path("Prefabs", "Effects", "Petals")] = particles(
        "Petals", S + "Petal.svg", duration=1.0, bursts=((0, 14), (0.4, 8)), lifetime=(1.2, 1.8), speed=(0.4, 1.2),
        size=(0.18, 0.3), radius=0.9, direction=270, cone=120, gravity=(0, -0.6), colour=("#FFFFFFFF", "#FFFFFF00"))
    files[data_path("Prefabs", "Effects", "BrewBubbles")] = particles(
        "BrewBubbles", S + "BrewBubble.svg", duration=1.5, bursts=((0, 6),), rate=8, lifetime=(0.8, 1.4),
        speed=(0.5, 1.1), size=(0.15, 0.35), radius=0.5, direction=90, cone=30, colour=("#FFFFFFFF", "#FFFFFF00"))
    return files


def _mesh(model, order):
    return {"name": "Mesh", "components": [{"class": "SkeletonAnimation", "SkeletonData": f"Skeletons/{model}/{model}",
                                             "Loop": False, "SortingOrder": order}]}


def _sprite_part(name, sprite, pos, order, active=True, tag=None):
    part = {"name": name, "position": list(pos),
            "components": [{"class": "SpriteRenderer", "Sprite": S + sprite + ".svg", "SortingOrder": order}]}
    if not active:
        part["active"] = False
    return part


def items(index):
    assert index == 5
    egg_steps = [S + f"Egg{k}.svg" for k in range(5)]
    return [
        # --- floor 0: the garden corner ---
        I("Tree", "TreeBox", x=1.35, bottom=F0 + 0.05, tag="Tree", layer="Default", level=3, drag=False,
          kind=("TreeController", "ITEM", {"_skeleton": "Mesh#SkeletonAnimation", "_partical": "Petals#ParticleSystem"}),
          note="watered by a can dragged against it, it blossoms, then bears fruit",
          parts=[_mesh("Tree", 40), {"template": "Prefabs/Effects/Petals", "name": "Petals", "position": [0.0, 0.6]}]),
        I("WateringCan", x=-0.1, bottom=F0 - 0.85, level=1, tag="Watering",
          kind=("WateringAds", "HOLDABLE", {"_icAds": "Ads"}),
          note="unlocked by a rewarded ad; then it waters the tree",
          props=[{"class": "Watering"}], parts=[_sprite_part("Ads", "AdBadge", (0.0, 0.5), 190)]),
        I("Cauldron", x=-2.6, bottom=F0 - 0.2, tag="Lit", layer="Default", level=3, drag=False,
          note="a potion poured in makes it bubble and smoke",
          props=[{"class": "LitController", "_bubble": "Prefabs/Effects/BrewBubbles", "_smoke": "Prefabs/Effects/Smoke",
                  "temp": "Temp"}],
          parts=[{"name": "Temp", "position": [0.0, 0.5]}]),
        I("PotionPink", x=-1.05, on="Table01", tag="Poison", level=0, parent="Table01", kind=HOLDABLE(),
          props=[{"class": "PoisonController", "_eff": "Pour"}],
          parts=[_sprite_part("Pour", "PotionDrops", (0.0, 0.6), 205, active=False)]),
        I("PotionGreen", x=-0.7, on="Table01", tag="Poison", level=0, parent="Table01", kind=HOLDABLE(),
          props=[{"class": "PoisonController", "_eff": "Pour"}],
          parts=[_sprite_part("Pour", "PotionDrops", (0.0, 0.6), 205, active=False)]),
        I("Strawberry", x=-2.3, on="Table01", level=0, parent="Table01", kind=EATABLE()),
        # --- floor 1: the egg, the lamp and the bench ---
        I("Egg", "Egg0", x=-1.05, bottom=F1 - 0.8, level=1, kind=("Item", "ITEM", {"IsDrag": False}),
          note="three taps crack it, the third hatches a chick",
          props=[{"class": "Animator", "enabled": False, "Controller": "Animations/Props/EggCrack"},
                 {"class": "EggController", "_listSprite": egg_steps, "_animator": "#Animator",
                  "_spriteRenderer": "#SpriteRenderer", "_blink": "Blink", "_animBroke": "Broke"}],
          parts=[{"name": "Broke", "active": False, "components": [
                      {"class": "Animator", "Controller": "Animations/Props/EggHatch"},
                      {"class": "AnimBroke", "_up": "Up#SpriteRenderer", "_pet": "Pet#SpriteRenderer",
                       "_down": "Down#SpriteRenderer", "_item": ".."}],
                  "children": [_sprite_part("Pet", "EggChick", (0.0, 0.05), 0),
                               _sprite_part("Down", "EggShellFront", (0.0, 0.0), 0),
                               _sprite_part("Up", "EggShellTop", (0.0, 0.3), 0)]},
                 {"template": "Prefabs/Effects/Stars", "name": "Blink", "active": False, "position": [0.0, 0.3]}]),
        I("GenieLamp", "LampBox", x=-0.15, bottom=F1 - 0.75, level=0,
          kind=("GenieController", "HOLDABLE", {"_skeleton": "Mesh#SkeletonAnimation"}),
          note="let go, the genie comes out and waves", parts=[_mesh("Genie", 60)]),
        I("Bench", x=1.25, bottom=F1 - 0.6, tag="Chair", layer="Layer3", level=3,
          children=[("Center", (0.0, 0.1))]),
        D("Doll01", x=1.25, y=F1 + 0.5, seat="Bench", id_doll=1, base="Female", clothes_default=1,
          hair_default=1, dress=5, hair=8, hat=2, eyes=3, lip=2, dressed=True),
        D("Doll02", x=0.4, y=-3.69, seat="Chair01", id_doll=2, base="Male", clothes_default=2, hair_default=2,
          dress=11, hair=3, hat=0, eyes=6, lip=1, dressed=True),
        I("Carrot", x=2.6, on="Dresser", level=0, parent="Dresser", kind=EATABLE()),
        I("PickedApple", "Room00/Apple", x=-1.75, bottom=F1 - 0.45, level=0, kind=EATABLE()),
        I("Flower", x=-2.3, bottom=F1 - 0.75, level=0, kind=HOLDABLE()),
        I("WateringCanPink", x=-2.9, bottom=F1 - 0.5, level=1, tag="Watering", kind=HOLDABLE(),
          note="a can that is free from the start", props=[{"class": "Watering"}]),
        # New rows go here, at the end.
    ]
