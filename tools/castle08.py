#!/usr/bin/env python3
"""Castle 8, the toy castle (read by tools/make_rooms.py): two treasure chests unlocked by a
rewarded ad, each releasing its magic wand, two gift boxes that open once, a bubble machine
unlocked by an ad, balloons that rise to the ceiling, an armchair, two dolls, and sweets.

Its rows come after the shared base rows of make_rooms.base_items (ids 0..28): append new
rows at the end only (the order is the save format)."""

from propart import clear_box, data_path, particles, skeleton, sprite_path, svg, text
from roomgen import FLOOR0_STAND as F0, FLOOR1_STAND as F1, D, EATABLE, HOLDABLE, I

THEME = dict(name="Toy", wall="#FFE3D1", dots="#FFB08A", floor="#F7C6E8", trim="#FF8A65", motif="hearts")

S = "Sprites/Room08/"


def _chest_body(colour):
    return svg(180, 100, f'<rect x="8" y="6" width="164" height="88" rx="14" fill="{colour}"/>'
               '<path d="M8 40 L172 40" stroke-width="5"/>'
               '<rect x="34" y="6" width="16" height="88" fill="#FFD24D"/><rect x="130" y="6" width="16" height="88" fill="#FFD24D"/>')


def _chest_lid(colour):
    return svg(180, 70, f'<path d="M8 64 L8 40 Q8 6 90 6 Q172 6 172 40 L172 64 Z" fill="{colour}"/>'
               '<path d="M34 64 L34 14 M50 64 L50 10 M130 64 L130 10 M146 64 L146 14" stroke-width="5"/>'
               '<path d="M8 64 L172 64" stroke-width="6"/>')


def _chest_lid_open(colour):
    return svg(180, 70, f'<path d="M8 64 L8 30 Q90 -4 172 30 L172 64 Z" fill="{colour}"/>'
               '<path d="M14 58 Q90 30 166 58" fill="none" stroke="#FFD24D" stroke-width="8"/>')


def _chest_inside():
    coins = "".join(f'<circle cx="{x}" cy="{y}" r="13" fill="#FFD24D"/>'
                    for x, y in ((40, 40), (70, 30), (100, 36), (130, 28), (150, 42), (85, 48)))
    return svg(180, 70, '<rect x="12" y="30" width="156" height="36" rx="8" fill="#8A5A3C"/>' + coins +
               '<path d="M110 10 L116 24 L130 26 L119 35 L122 50 L110 42 L98 50 L101 35 L90 26 L104 24 Z" fill="#FFF27A"/>')


def _padlock():
    return svg(50, 60, '<path d="M14 28 L14 18 Q14 4 25 4 Q36 4 36 18 L36 28" fill="none" stroke-width="6"/>'
               '<rect x="6" y="26" width="38" height="30" rx="8" fill="#FFC83D"/>'
               '<circle cx="25" cy="40" r="5" fill="#5a3d5c" stroke="none"/>')


def _wand(tip, colour):
    return svg(50, 100, f'<rect x="21" y="40" width="8" height="56" rx="4" fill="{colour}"/>' + tip)


STAR = ('<path d="M25 2 L31 16 L46 17 L34 27 L38 42 L25 34 L12 42 L16 27 L4 17 L19 16 Z" fill="#FFE066"/>'
        '<circle cx="25" cy="24" r="4" fill="#FFFFFF" stroke="none"/>')
HEART = '<path d="M25 40 L8 22 Q2 12 10 6 Q18 2 25 12 Q32 2 40 6 Q48 12 42 22 Z" fill="#FF6FA8"/>'


def _gift_box(colour, ribbon):
    return svg(110, 90, f'<rect x="8" y="6" width="94" height="80" rx="10" fill="{colour}"/>'
               f'<rect x="46" y="6" width="18" height="80" fill="{ribbon}"/>')


def _gift_lid(colour, ribbon):
    return svg(124, 34, f'<rect x="4" y="4" width="116" height="26" rx="10" fill="{colour}"/>'
               f'<rect x="53" y="4" width="18" height="26" fill="{ribbon}"/>')


def _gift_bow(ribbon):
    return svg(80, 44, f'<path d="M40 36 Q10 44 6 24 Q8 6 40 30 Z" fill="{ribbon}"/>'
               f'<path d="M40 36 Q70 44 74 24 Q72 6 40 30 Z" fill="{ribbon}"/><circle cx="40" cy="32" r="8" fill="{ribbon}"/>')


def _gift_open(colour, ribbon, toy):
    return svg(110, 90, toy + f'<rect x="8" y="36" width="94" height="50" rx="10" fill="{colour}"/>'
               f'<rect x="46" y="36" width="18" height="50" fill="{ribbon}"/>'
               f'<path d="M8 40 L-2 24 L30 30 Z M102 40 L112 24 L80 30 Z" fill="{colour}"/>')


BEAR = ('<circle cx="55" cy="24" r="20" fill="#D9A066"/><circle cx="39" cy="8" r="8" fill="#D9A066"/>'
        '<circle cx="71" cy="8" r="8" fill="#D9A066"/><circle cx="48" cy="22" r="3" fill="#5a3d5c" stroke="none"/>'
        '<circle cx="62" cy="22" r="3" fill="#5a3d5c" stroke="none"/><ellipse cx="55" cy="30" rx="6" ry="4" fill="#FFE3C4"/>')
ROCKET = ('<path d="M55 2 Q70 16 68 40 L42 40 Q40 16 55 2 Z" fill="#7FD3FF"/>'
          '<circle cx="55" cy="22" r="6" fill="#FFFFFF"/>')


def _present(toy):
    return svg(110, 60, toy)


def _machine():
    return svg(150, 150, '<rect x="20" y="50" width="110" height="86" rx="22" fill="#7FD3FF"/>'
               '<circle cx="75" cy="92" r="28" fill="#FFFFFF"/><circle cx="75" cy="92" r="10" fill="#FF6FA8"/>'
               '<path d="M104 62 L130 30 L142 40 L118 72" fill="#FFC83D"/><circle cx="138" cy="30" r="10" fill="#FFFFFF"/>'
               '<rect x="30" y="132" width="90" height="14" rx="7" fill="#FF8A65"/>'
               '<circle cx="40" cy="66" r="6" fill="#FFE066"/>')


def _fan():
    blades = "".join(f'<ellipse cx="30" cy="14" rx="8" ry="14" fill="#FF9FD2" transform="rotate({a} 30 30)"/>'
                     for a in (0, 90, 180, 270))
    return svg(60, 60, blades + '<circle cx="30" cy="30" r="7" fill="#FFE066"/>')


def _balloon_picture(colour, light):
    return svg(70, 150, f'<path d="M35 82 Q30 104 40 118 Q48 132 34 148" fill="none" stroke-width="3"/>'
               f'<ellipse cx="35" cy="42" rx="30" ry="38" fill="{colour}"/>'
               f'<path d="M29 80 L41 80 L35 88 Z" fill="{colour}"/>'
               f'<ellipse cx="24" cy="28" rx="7" ry="11" fill="{light}" stroke="none"/>')


def _cupcake():
    return svg(70, 80, '<path d="M10 42 L18 76 L52 76 L60 42 Z" fill="#FF9FD2"/>'
               '<path d="M22 42 L26 76 M35 42 L35 76 M48 42 L44 76" stroke-width="3"/>'
               '<path d="M6 44 Q4 24 22 22 Q26 6 40 10 Q58 10 56 24 Q68 28 64 44 Z" fill="#FFF3E0"/>'
               '<circle cx="36" cy="8" r="7" fill="#FF5C7A"/>')


def _lollipop():
    swirl = '<path d="M35 35 m-6 0 a6 6 0 1 1 12 0 a12 12 0 1 1 -24 0 a18 18 0 1 1 36 0" fill="none" stroke="#FFFFFF" stroke-width="5"/>'
    return svg(70, 130, '<rect x="31" y="60" width="8" height="66" rx="4" fill="#FFFFFF"/>'
               '<circle cx="35" cy="35" r="30" fill="#FF6FA8"/>' + swirl)


def _bunting():
    flags = "".join(f'<path d="M{x} 14 L{x + 44} 14 L{x + 22} 58 Z" fill="{c}"/>'
                    for x, c in zip(range(16, 700, 58), ["#FF6FA8", "#FFD24D", "#5FB8F0", "#7EE08A"] * 4))
    return svg(720, 70, '<path d="M0 12 Q360 24 720 12" fill="none" stroke-width="6"/>' + flags)


def _confetti():
    return svg(20, 20, '<rect x="3" y="6" width="14" height="8" rx="3" fill="#FFE066" stroke-width="2"/>')


def _chest_model(name, colour):
    pic = lambda n: S + n + ".svg"
    return skeleton(
        name,
        [{"name": "root"}, {"name": "body", "parent": "root", "y": -0.3}, {"name": "lid", "parent": "root", "y": 0.15},
         {"name": "lock", "parent": "root", "y": 0.05}],
        [{"name": "inside", "bone": "lid"}, {"name": "body", "bone": "body", "attachment": "body"},
         {"name": "lid", "bone": "lid", "attachment": "lid_closed"}, {"name": "lock", "bone": "lock", "attachment": "lock"}],
        {"inside": {"inside": (pic("ChestInside"), 1.8, 0.7, 0, 0.0)},
         "body": {"body": (pic(f"{name}Body"), 1.8, 1.0, 0, 0)},
         "lid": {"lid_closed": (pic(f"{name}Lid"), 1.8, 0.7, 0, 0.2),
                 "lid_open": (pic(f"{name}LidOpen"), 1.8, 0.7, 0, 0.55)},
         "lock": {"lock": (pic("Padlock"), 0.5, 0.6, 0, 0)}},
        {"closed_idle": {"duration": 1.6,
                         "bones": {"lid": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.8, "x": 0, "y": 0.04},
                                                         {"time": 1.6, "x": 0, "y": 0}]}},
                         "slots": {"lock": {"attachment": [{"time": 0, "name": None}]},
                                   "lid": {"attachment": [{"time": 0, "name": "lid_closed"}]},
                                   "inside": {"attachment": [{"time": 0, "name": None}]}}},
         "open": {"duration": 1.5,
                  "bones": {"lid": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.2, "angle": 6}, {"time": 0.4, "angle": 0}],
                                    "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.4, "x": 1.05, "y": 0.9},
                                              {"time": 0.7, "x": 1, "y": 1}]}},
                  "slots": {"lock": {"attachment": [{"time": 0, "name": None}]},
                            "lid": {"attachment": [{"time": 0, "name": "lid_closed"}, {"time": 0.4, "name": "lid_open"}]},
                            "inside": {"attachment": [{"time": 0, "name": None}, {"time": 0.4, "name": "inside"}]}}},
         "open_idle": {"duration": 1.2,
                       "bones": {"lid": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.6, "x": 0, "y": 0.05},
                                                       {"time": 1.2, "x": 0, "y": 0}]}},
                       "slots": {"lock": {"attachment": [{"time": 0, "name": None}]},
                                 "lid": {"attachment": [{"time": 0, "name": "lid_open"}]},
                                 "inside": {"attachment": [{"time": 0, "name": "inside"}]}}}})


def _bubble_model():
    return skeleton(
        "BubbleMachine",
        [{"name": "root"}, {"name": "fan", "parent": "root", "x": -0.3, "y": 0.55}],
        [{"name": "body", "bone": "root", "attachment": "body"}, {"name": "fan", "bone": "fan", "attachment": "fan"}],
        {"body": {"body": (S + "BubbleMachine.svg", 1.5, 1.5, 0, 0)}, "fan": {"fan": (S + "BubbleFan.svg", 0.6, 0.6, 0, 0)}},
        {"idle": {"duration": 1.0},
         "idle_active": {"duration": 0.6,
                         "bones": {"fan": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.3, "angle": -180},
                                                      {"time": 0.6, "angle": -360}]},
                                   "root": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 1.03, "y": 0.97},
                                                      {"time": 0.6, "x": 1, "y": 1}]}}}})


def _gift_animation():
    return text({"defaultState": "Open", "states": [{"name": "Open", "clip": {
        "length": 1.3, "loop": False,
        "curves": [{"path": "Lid", "property": "position", "keys": [[0, [0, 0.52]], [0.4, [-0.5, 1.3]], [0.8, [-0.9, 0.9]]]},
                   {"path": "Lid", "property": "rotation", "keys": [[0, 0], [0.8, 40]]},
                   {"path": "Lid", "property": "alpha", "keys": [[0.8, 1], [1.1, 0]]},
                   {"path": "Bow", "property": "position", "keys": [[0, [0, 0.72]], [0.4, [0.5, 1.4]], [0.8, [0.9, 1.0]]]},
                   {"path": "Bow", "property": "alpha", "keys": [[0.8, 1], [1.1, 0]]},
                   {"path": "Present", "property": "position", "keys": [[0.3, [0, 0.2]], [0.7, [0, 1.0]], [1.2, [0, 0.6]]]},
                   {"path": "Present", "property": "scale", "keys": [[0.3, 0.3], [0.7, 1.1], [1.2, 1]]}],
        "events": [{"time": 0.3, "method": "DisplayItemOnGift"}, {"time": 1.3, "method": "SetSprite"}]}}]})


def art():
    pictures = {
        "ChestBox": clear_box(180, 150), "ChestInside": _chest_inside(), "Padlock": _padlock(),
        "Chest3Body": _chest_body("#B46CE0"), "Chest3Lid": _chest_lid("#C98AF0"), "Chest3LidOpen": _chest_lid_open("#C98AF0"),
        "Chest4Body": _chest_body("#4FA8E8"), "Chest4Lid": _chest_lid("#7FC4F5"), "Chest4LidOpen": _chest_lid_open("#7FC4F5"),
        "WandStar": _wand(STAR, "#C98AF0"), "WandHeart": _wand(HEART, "#7FC4F5"),
        "GiftPink": _gift_box("#FF8FC7", "#FFE066"), "GiftPinkLid": _gift_lid("#FF8FC7", "#FFE066"),
        "GiftPinkBow": _gift_bow("#FFE066"), "GiftPinkOpen": _gift_open("#FF8FC7", "#FFE066", BEAR),
        "GiftGreen": _gift_box("#7EE08A", "#FF6FA8"), "GiftGreenLid": _gift_lid("#7EE08A", "#FF6FA8"),
        "GiftGreenBow": _gift_bow("#FF6FA8"), "GiftGreenOpen": _gift_open("#7EE08A", "#FF6FA8", ROCKET),
        "PresentBear": _present(BEAR), "PresentRocket": _present(ROCKET),
        "MachineBox": clear_box(150, 150), "BubbleMachine": _machine(), "BubbleFan": _fan(),
        "BalloonRed": _balloon_picture("#FF5C7A", "#FFC4CF"), "BalloonYellow": _balloon_picture("#FFD24D", "#FFF3B8"),
        "BalloonBlue": _balloon_picture("#5FB8F0", "#CDEBFF"),
        "Bunting": _bunting(), "Cupcake": _cupcake(), "Lollipop": _lollipop(), "Confetti": _confetti(),
    }
    files = {sprite_path("Room08", n): t for n, t in pictures.items()}
    files[data_path("Skeletons", "Chest", "Chest3")] = _chest_model("Chest3", "#B46CE0")
    files[data_path("Skeletons", "Chest", "Chest4")] = _chest_model("Chest4", "#4FA8E8")
    files[data_path("Skeletons", "BubbleMachine", "BubbleMachine")] = _bubble_model()
    files[data_path("Animations", "Props", "GiftOpen")] = _gift_animation()
    files[data_path("Prefabs", "Effects", "Confetti")] = particles(
        "Confetti", S + "Confetti.svg", duration=0.6, bursts=((0, 18),), lifetime=(0.8, 1.3), speed=(1.5, 3),
        size=(0.12, 0.22), radius=0.2, direction=90, cone=70, gravity=(0, -4), colour=("#FFFFFFFF", "#FFFFFF00"))
    return files


def _chest(name, chest_id, x, bottom):
    return I(name, "ChestBox", x=x, bottom=bottom, tag="Chest", layer="Default", level=2,
             kind=("ChestController", "ITEM", {"_skeleton": "Mesh#SkeletonAnimation", "_wand01": "Wand01",
                                               "_wand02": "Wand02", "_idChest": chest_id}),
             note="locked: a tap asks for a rewarded ad; open, it releases its wand",
             parts=[{"name": "Mesh", "components": [{"class": "SkeletonAnimation",
                                                     "SkeletonData": f"Skeletons/Chest/{name}", "Loop": False,
                                                     "SortingOrder": 40}]},
                    {"name": "Wand01", "position": [-0.6, 0.6], "rotation": 20, "components": [
                        {"class": "SpriteRenderer", "Sprite": "Sprites/Room00/Wand.svg", "SortingOrder": 39}]},
                    {"name": "Wand02", "position": [0.6, 0.6], "rotation": -20, "components": [
                        {"class": "SpriteRenderer", "Sprite": "Sprites/Room00/Wand.svg", "SortingOrder": 39}]}])


def _wand_item(name, sprite, chest_id, x, bottom):
    return I(name, sprite, x=x, bottom=bottom, tag="Wand", level=0,
             kind=("WandController", "HOLDABLE", {"_idChest": chest_id}),
             note=f"hidden until chest {chest_id} is open; a doll can hold it")


def _gift(name, colour, toy, gift_id, x, bottom=None, on=None):
    return I(name, f"Gift{colour}", x=x, bottom=bottom, on=on, parent=on, tag="Gift", level=1,
             kind=("ItemDataController", "ITEM", {}),
             note="opens once (per castle); then a doll can hold it",
             props=[{"class": "Animator", "enabled": False, "Controller": "Animations/Props/GiftOpen"},
                    {"class": "GiftController", "IdGift": gift_id,
                     "_spriteGifts": [f"{S}Gift{colour}.svg", f"{S}Gift{colour}Open.svg"],
                     "_spriteRenderer": "#SpriteRenderer", "_anim": "#Animator", "_gift01": "Lid", "_gift02": "Bow",
                     "_inside": "Present", "_partical": "Confetti#ParticleSystem"}],
             parts=[{"name": "Lid", "position": [0.0, 0.52], "components": [
                        {"class": "SpriteRenderer", "Sprite": f"{S}Gift{colour}Lid.svg", "SortingOrder": 150}]},
                    {"name": "Bow", "position": [0.0, 0.72], "components": [
                        {"class": "SpriteRenderer", "Sprite": f"{S}Gift{colour}Bow.svg", "SortingOrder": 151}]},
                    {"name": "Present", "active": False, "position": [0.0, 0.2], "components": [
                        {"class": "SpriteRenderer", "Sprite": f"{S}Present{toy}.svg", "SortingOrder": 149}]},
                    {"template": "Prefabs/Effects/Confetti", "name": "Confetti", "position": [0.0, 0.6]}])


def _balloon(name, colour, x, y, index):
    return I(name, f"Balloon{colour}", x=x, y=y, tag="Ballon", level=0, index=index,
             kind=("ItemDataController", "HOLDABLE", {}),
             note="rises until it touches the ceiling; in a doll's hand it stays there",
             props=[{"class": "BallonController"}])


def items(index):
    assert index == 8
    R = "Room00/"
    return [
        # The garlands the balloons stop at (tagged "Ceiling"), one across each storey.
        I("BG_Bunting0", "Bunting", x=0, y=5.4, tag="Ceiling", level=3, drag=False, index=-9),
        I("BG_Bunting1", "Bunting", x=0, y=19.6, tag="Ceiling", level=3, drag=False, index=-9),
        # --- floor 0: treasure and bubbles ---
        _chest("Chest3", 3, -0.6, F0 - 0.8),
        _wand_item("Wand3", "WandStar", 3, -1.75, F0 - 0.75),
        I("BubbleMachine", "MachineBox", x=-2.55, bottom=F0 - 0.1, tag="Bubble", layer="Default", level=2, drag=False,
          note="unlocked by a rewarded ad; blows bubbles while pressed",
          props=[{"class": "BubbleController", "_particle": "Bubbles#ParticleSystem", "_skeleton": "Mesh#SkeletonAnimation"}],
          parts=[{"name": "Mesh", "components": [{"class": "SkeletonAnimation",
                                                  "SkeletonData": "Skeletons/BubbleMachine/BubbleMachine",
                                                  "InitialAnimation": "idle", "SortingOrder": 40}]},
                 {"template": "Prefabs/Effects/Bubbles", "name": "Bubbles", "position": [0.65, 0.45]}]),
        _balloon("BalloonRed", "Red", -1.0, 4.45, 30),
        _balloon("BalloonYellow", "Yellow", 0.3, 4.45, 30),
        _gift("GiftPink", "Pink", "Bear", 1, -2.3, on="Dresser"),
        # --- floor 1: more treasure, a gift, a seat and sweets ---
        _chest("Chest4", 4, -0.6, F1 - 0.4),
        _wand_item("Wand4", "WandHeart", 4, 0.3, F1 - 0.6),
        _gift("GiftGreen", "Green", "Rocket", 2, 1.45, F1 - 0.7),
        _balloon("BalloonBlue", "Blue", -0.9, 18.65, 30),
        I("Armchair", R + "Chair02", x=0.75, bottom=F1 - 0.1, tag="Chair", layer="Layer3", level=3,
          children=[("Center", (0.0, -0.02))]),
        D("Doll01", x=0.75, y=F1 + 0.78, seat="Armchair", id_doll=1, base="Female", clothes_default=3,
          hair_default=3, dress=9, hair=6, hat=5, eyes=4, lip=3, dressed=True),
        D("Doll02", x=0.45, bottom=F0 - 0.95, id_doll=2, base="Female", clothes_default=4, hair_default=4,
          dress=4, hair=10, hat=0, eyes=1, lip=4, dressed=True),
        I("Cupcake", x=2.05, on="Table01", level=0, parent="Table01", kind=EATABLE()),
        I("Lollipop", x=0.8, on="Table01", level=0, parent="Table01", kind=EATABLE()),
        I("RubberDuck", R + "Duck", x=2.95, bottom=F0 - 0.7, tag="Toy", level=0, kind=HOLDABLE()),
        # New rows go here, at the end.
    ]
