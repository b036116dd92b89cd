"""Castle 2, the kitchen and party castle (read by tools/make_rooms.py).

Downstairs the kitchen: a counter with the flour bag, the rolling pin and three cookie
cutters (heart, star, flower), a wall shelf with the cream and the rainbow sprinkles, the
oven whose fire bakes the cookies, and a tea corner on the coffee table. Upstairs the party:
a table with the birthday cake, its knife and the big cake with candles, two slices that wait
for the cake to be cut, and a wall shelf with the ice-cream machine and the candy jar. Three
dolls (one seated), chairs, and things to hold and eat.

The food the machines hand out (five pieces of dough, five ice creams, five candies) is in
the room from the start, hidden in its machine; each piece's slot is its place in that
list. Its templates start hidden, the machine shows what its stored slots say is out.

THE ORDER OF ITEMS IS THE SAVE FORMAT: rows are appended after make_rooms.base_items(2);
new rows go at the END of items().
"""

import math
import os

from roomgen import CONTENT, FLOOR0_STAND, FLOOR1_STAND, EATABLE, HOLDABLE, D, I

THEME = dict(name="Kitchen Party", wall="#FFF0D6", dots="#FFC9A8", floor="#F3C98B", trim="#FF8F6B",
             motif="hearts")

S = "Room02/"            # this castle's sprites
R0 = "Room00/"           # castle 0's furniture reused
INK = "#5a3d5c"          # the outline every sprite of the house uses

# Tops of the new surfaces above the bottom of their sprites (local units).
SURFACE = {"Counter": 1.18, "KitchenShelf": 0.46, "PartyTable": 1.40, "TreatShelf": 0.46, "CakePlate": 0.12,
           "CakeShelf": 0.46}

SHAPES = {1: "Heart", 2: "Star", 3: "Flower"}
STEPS = {2: "Cut", 3: "Baked", 4: "Cream", 5: "Sprinkles"}


def dough_sprites(shape):
    """The six pictures of a piece of dough cut with mould `shape`, by step."""
    return [f"Sprites/{S}Dough0.svg", f"Sprites/{S}Dough1.svg"] + \
        [f"Sprites/{S}{SHAPES[shape]}{STEPS[s]}.svg" for s in range(2, 6)]


def dough(slot):
    own = {"_idFlour": slot, "_listSpriteFlour1": dough_sprites(1), "_listSpriteFlour2": dough_sprites(2),
           "_listSpriteFlour3": dough_sprites(3), "_blinkEff": "Prefabs/Effects/Blink"}
    # Dough never goes into a hand (DRAGABLE); it lies on the counter when it comes out.
    return I(f"Dough{slot}", S + "Dough0", x=-1.05 + 0.38 * slot, on="Counter", tag="Flour", level=0,
             parent="Counter", kind=("FlourController", "DRAGABLE", own), active=False)


def ice_cream(slot):
    return I(f"IceCream{slot}", S + f"IceCream{slot + 1}", x=-1.75, y=FLOOR1_STAND + 3.2, tag="IceCream",
             level=0, kind=("ItemIceCream", "EATABLE", {"IdIceCream": slot}), active=False)


def candy(slot):
    pictures = [f"Sprites/{S}Candy{k}.svg" for k in range(1, 6)]
    return I(f"Candy{slot}", S + "Candy1", x=0.1, y=FLOOR1_STAND + 2.95, tag="Candy", level=0,
             kind=("CandyController", "EATABLE", {"IdCandy": slot, "_listSpriteCandy": pictures}), active=False)


def tool(name, sprite, x, cls, on, parent, **own):
    return I(name, S + sprite, x=x, on=on, level=0, parent=parent, props=[dict({"class": cls}, **own)])


# Base rows placed elsewhere in this castle (same slots).
MOVES = {
    # The plant goes onto the dresser: the party table stands where it was.
    "PlantPot": {"x": -2.3, "on": "Dresser", "parent": "Dresser"},
    # The kitchen chair stands between the counter and the coffee table, far enough from the
    # right edge that the screen's buttons leave its guest in view.
    "Chair01": {"x": 1.35, "bottom": FLOOR0_STAND - 0.1},
    # The picture hangs higher: the cake shelf is under it.
    "PictureFrame": {"x": 1.9, "y": 16.4},
}


def items(index):
    up = FLOOR1_STAND
    rows = [
        # --- downstairs: the kitchen ---
        I("Counter", S + "Counter", x=-0.5, bottom=FLOOR0_STAND + 0.2, tag="Counter", layer="Layer2", level=3,
          drag=False),
        I("FlourBag", S + "FlourBag", x=-1.7, on="Counter", tag="FlourBag", level=1, parent="Counter",
          drag=False,
          props=[{"class": "Animator", "enabled": False, "Controller": "Animations/Props/FlourBagShake"},
                 {"class": "FlourPackageController", "_animator": "#Animator", "_originPos": "Spout"}],
          parts=[{"name": "Spout", "position": [0.65, -0.3]}]),
        tool("RollingPin", "RollingPin", 0.62, "RollingController", "Counter", "Counter"),
        I("KitchenShelf", R0 + "Shelf01", x=-1.6, y=1.25, tag="Shelf", layer="Layer2", level=2, drag=False),
        tool("Mould1", "Mould1", -2.45, "CakeMoldController", "KitchenShelf", "KitchenShelf", _idCakeMold=1),
        tool("Mould2", "Mould2", -2.0, "CakeMoldController", "KitchenShelf", "KitchenShelf", _idCakeMold=2),
        tool("Mould3", "Mould3", -1.55, "CakeMoldController", "KitchenShelf", "KitchenShelf", _idCakeMold=3),
        tool("CreamBag", "CreamBag", -1.05, "CreamController", "KitchenShelf", "KitchenShelf"),
        tool("Sprinkles", "Sprinkles", -0.65, "RainbowController", "KitchenShelf", "KitchenShelf"),
        # The oven's whole front is its fire: dough carried into it is baked.
        I("Oven", S + "Oven", x=-2.85, bottom=FLOOR0_STAND + 0.2, tag="Fire", level=3, drag=False,
          props=[{"class": "Animator", "Controller": "Animations/Props/OvenFire"}],
          parts=[{"name": "Flames", "position": [0.0, 0.05], "components": [
              {"class": "SpriteRenderer", "Sprite": f"Sprites/{S}OvenFlames.svg", "SortingOrder": 121}]}]),
        # Tea on the coffee table; the teapot at its left end, clear of the guest behind it (a
        # teapot let go over her goes into her hand).
        I("Teapot2", R0 + "Teapot", x=0.7, on="Table01", tag="Teapot", level=1, parent="Table01",
          kind=HOLDABLE(),
          props=[{"class": "WaterTeaPot"}, {"class": "Teapots", "_vfx": "Stream"}],
          parts=[{"name": "Stream", "active": False, "position": [-0.55, -0.25], "components": [
              {"class": "SpriteRenderer", "Sprite": f"Sprites/{S}TeaStream.svg", "SortingOrder": 205}]}]),
        I("TeaCup1", R0 + "Cup01", x=1.95, on="Table01", tag="TeaCup", level=0, parent="Table01",
          kind=HOLDABLE(), props=[{"class": "TeaCup", "_water": "Tea#SpriteRenderer"}],
          parts=[{"name": "Tea", "active": False, "position": [0.0, 0.12], "components": [
              {"class": "SpriteRenderer", "Sprite": f"Sprites/{R0}Tea.svg", "SortingOrder": 1}]}]),
        # --- upstairs: the party ---
        I("PartyTable", R0 + "Table01", x=-0.55, bottom=up + 0.25, tag="Table", layer="Layer2", level=3,
          drag=False),
        I("CakePlate", R0 + "Plate01", x=-1.2, on="PartyTable", tag="Disk", layer="Layer2", level=2,
          parent="PartyTable"),
        I("BirthdayCake", S + "CakeWhole", x=-1.2, on="CakePlate", tag="Cake", level=1, parent="CakePlate",
          drag=False, scale=(0.8, 0.8),
          props=[{"class": "BirthdayCake", "_sprites": [f"Sprites/{S}CakeCut.svg", f"Sprites/{S}CakeWhole.svg"]}]),
        I("CakeShelf", R0 + "Shelf01", x=1.9, y=up + 2.9, tag="Shelf", layer="Layer2", level=2, drag=False),
        # The knife lies on the party table, in reach of the cake (and clear of it).
        I("Knife", S + "Knife", x=0.05, on="PartyTable", tag="Knife", level=0, parent="PartyTable",
          props=[{"class": "KnifeController"}]),
        I("BigCake", S + "BigCake", x=1.5, on="CakeShelf", tag="BigCake", level=1, parent="CakeShelf",
          drag=False, scale=(0.8, 0.8),
          props=[{"class": "BigCakeBirthday", "_fires": [f"Flame{k}" for k in range(5)]}],
          parts=[{"name": f"Flame{k}", "active": False, "position": [round(-0.46 + 0.22 * k, 2), 0.74],
                  "components": [{"class": "SpriteRenderer", "Sprite": f"Sprites/{S}Flame.svg",
                                  "SortingOrder": 160}]} for k in range(5)]),
        I("TreatShelf", R0 + "Shelf01", x=-1.1, y=up + 2.6, tag="Shelf", layer="Layer2", level=2, drag=False),
        I("IceCreamMachine", S + "IceCreamMachine", x=-1.75, on="TreatShelf", tag="IceMachine", level=1,
          parent="TreatShelf", drag=False,
          props=[{"class": "Animator", "enabled": False, "Controller": "Animations/Props/IceCreamMachine"},
                 {"class": "IcreamController", "_animator": "#Animator", "_center": "Tray",
                  "_snow": "Snow#ParticleSystem", "_blink": "Snow#ParticleSystem"}],
          parts=[{"name": "Tray", "position": [0.0, -0.3]},
                 {"name": "Snow", "position": [0.0, 0.55], "components": [
                     {"class": "ParticleSystem", "Duration": 0.8, "Looping": False, "PlayOnAwake": False,
                      "RateOverTime": 20, "MaxParticles": 20, "StartLifetime": [0.5, 0.8],
                      "StartSpeed": [0.3, 0.8], "StartSize": [0.12, 0.22], "ShapeRadius": 0.3, "Direction": 90,
                      "ConeAngle": 120, "Gravity": [0, -1], "StartColor": "#FFFFFFFF", "EndColor": "#BFE9FF00",
                      "Sprite": "Sprites/Effects/SmallStar.svg", "SortingOrder": 250}]}]),
        I("CandyJar", S + "CandyJar", x=-0.45, on="TreatShelf", tag="CandyJar", level=1, parent="TreatShelf",
          drag=False,
          props=[{"class": "Animator", "enabled": False, "Controller": "Animations/Props/CandyJarPop"},
                 {"class": "CandyBottleController", "_animator": "#Animator", "_center": "Foot",
                  "_blink": "Pop#ParticleSystem"}],
          parts=[{"name": "Foot", "position": [0.55, -0.45]},
                 {"name": "Pop", "position": [0.55, -0.4], "components": [
                     {"class": "ParticleSystem", "Duration": 0.4, "Looping": False, "PlayOnAwake": False,
                      "RateOverTime": 0, "Bursts": [{"Time": 0, "Count": 8}], "MaxParticles": 8,
                      "StartLifetime": [0.4, 0.6], "StartSpeed": [0.8, 1.6], "StartSize": [0.12, 0.2],
                      "Direction": 90, "ConeAngle": 360, "StartColor": "#FFD84DFF", "EndColor": "#FF9ED000",
                      "Sprite": "Sprites/Effects/SmallStar.svg", "SortingOrder": 250}]}]),
    ]
    rows += [dough(k) for k in range(5)]
    rows += [ice_cream(k) for k in range(5)]
    rows += [candy(k) for k in range(5)]
    rows += [
        # Slices of the birthday cake: hidden until it is cut.
        I("CakeSlice1", S + "CakeSlice", x=-0.5, on="PartyTable", tag="CakeSlice", level=0, parent="PartyTable",
          kind=EATABLE(), props=[{"class": "CakeSmall"}]),
        I("CakeSlice2", S + "CakeSlice", x=-0.05, on="PartyTable", tag="CakeSlice", level=0, parent="PartyTable",
          kind=EATABLE(), props=[{"class": "CakeSmall"}]),
        # More to hold.
        I("Lollipop", S + "Lollipop", x=-1.35, on="Dresser", level=0, parent="Dresser", kind=HOLDABLE()),
        I("PartyChair", R0 + "Chair02", x=0.85, bottom=up + 0.35, tag="Chair", layer="Layer3", level=3,
          children=[("Center", (0.0, -0.02))]),
        # The dolls: a cook in the kitchen, a guest on the kitchen chair, one on the party chair.
        D("Cook", x=-0.1, bottom=FLOOR0_STAND - 0.95, id_doll=1, base="Female", clothes_default=1,
          hair_default=2, dress=5, hair=7, hat=0, eyes=3, lip=2, dressed=True),
        D("Guest", x=1.35, y=-3.72, seat="Chair01", id_doll=2, base="Female", clothes_default=3, hair_default=3, lip=4),
        D("Birthday", x=0.85, y=up + 1.24, seat="PartyChair", id_doll=3, base="Male", clothes_default=2,
          hair_default=2, dress=11, hair=3, hat=5, eyes=6, lip=2, dressed=True),
        # New items go here, at the end.
    ]
    return rows


# ------------------------------------------------------------------ art

def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{body}</svg>\n')


def line(w=5):
    return f'stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def heart_path(cx, cy, s):
    return (f"M{cx} {cy + s * 0.9} C{cx - s * 1.4} {cy - s * 0.1} {cx - s * 0.7} {cy - s * 1.1} {cx} {cy - s * 0.45} "
            f"C{cx + s * 0.7} {cy - s * 1.1} {cx + s * 1.4} {cy - s * 0.1} {cx} {cy + s * 0.9} Z")


def star_path(cx, cy, s):
    pts = []
    for k in range(10):
        r = s if k % 2 == 0 else s * 0.5
        a = -math.pi / 2 + k * math.pi / 5
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def flower_path(cx, cy, s):
    d = []
    for k in range(6):
        a = k * math.pi / 3
        px, py = cx + s * 0.55 * math.cos(a), cy + s * 0.55 * math.sin(a)
        d.append(f"M{px + s * 0.42:.1f} {py:.1f} A{s * 0.42:.1f} {s * 0.42:.1f} 0 1 0 {px - s * 0.42:.1f} {py:.1f} "
                 f"A{s * 0.42:.1f} {s * 0.42:.1f} 0 1 0 {px + s * 0.42:.1f} {py:.1f} Z")
    return " ".join(d)


SHAPE_PATH = {1: heart_path, 2: star_path, 3: flower_path}
SPRINKLE_COLOURS = ["#ff4f7b", "#ffd23f", "#3ec6ff", "#7ddc5a", "#b57bff", "#ff9f40"]


def cookie(shape, step):
    w, h = 64, 60
    path = SHAPE_PATH[shape](32, 31, 26)
    fill = {2: "#ffe9b8", 3: "#e7a654", 4: "#e7a654", 5: "#e7a654"}[step]
    body = f'<path d="{path}" fill="{fill}" {line(4)}/>'
    if step >= 3:
        body += f'<path d="{SHAPE_PATH[shape](32, 31, 18)}" fill="none" stroke="#c97d34" stroke-width="3" opacity="0.6"/>'
    if step >= 4:
        body += f'<path d="{SHAPE_PATH[shape](32, 30, 17)}" fill="#ffb3d1" stroke="#ff7fb0" stroke-width="2"/>'
    if step >= 5:
        for k, (dx, dy) in enumerate([(-8, -6), (6, -8), (9, 4), (-5, 6), (0, -1), (-10, 1)]):
            c = SPRINKLE_COLOURS[k % len(SPRINKLE_COLOURS)]
            body += (f'<rect x="{32 + dx - 3}" y="{30 + dy - 1.5}" width="6" height="3" rx="1.5" fill="{c}" '
                     f'transform="rotate({(k * 47) % 180} {32 + dx} {30 + dy})"/>')
    if step == 2:
        body += '<circle cx="24" cy="26" r="2" fill="#e8c98a"/><circle cx="38" cy="33" r="2" fill="#e8c98a"/>'
    return svg(w, h, body)


def art():
    a = {}
    a["Dough0"] = svg(64, 44, f'<path d="M8 34 Q4 14 24 10 Q34 2 46 10 Q62 14 56 34 Q32 44 8 34 Z" fill="#fff1cf" {line(4)}/>'
                              '<path d="M20 18 Q28 13 36 16" stroke="#ffffff" stroke-width="4" fill="none" stroke-linecap="round"/>')
    a["Dough1"] = svg(72, 34, f'<ellipse cx="36" cy="18" rx="32" ry="12" fill="#fff1cf" {line(4)}/>'
                              '<ellipse cx="30" cy="15" rx="14" ry="4" fill="#ffffff" opacity="0.8"/>')
    for shape, name in SHAPES.items():
        for step, sname in STEPS.items():
            a[f"{name}{sname}"] = cookie(shape, step)
        mould_path = SHAPE_PATH[shape](24, 23, 19)
        a[f"Mould{shape}"] = svg(48, 46, f'<path d="{mould_path}" fill="none" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>'
                                         f'<path d="{mould_path}" fill="none" stroke="#d9e3ec" stroke-width="5" stroke-linejoin="round"/>')
    a["FlourBag"] = svg(84, 104, f'<path d="M16 22 Q10 60 12 92 Q42 102 72 92 Q76 60 68 22 Z" fill="#f6ead2" {line()}/>'
                                 f'<path d="M14 22 Q24 8 30 16 Q42 4 54 16 Q62 8 70 22 Z" fill="#ffffff" {line()}/>'
                                 f'<ellipse cx="42" cy="60" rx="20" ry="16" fill="#ffd27f" {line(4)}/>'
                                 f'<path d="M42 72 V48 M42 56 L34 50 M42 56 L50 50 M42 64 L34 58 M42 64 L50 58" {line(3)} fill="none"/>')
    a["RollingPin"] = svg(100, 30, f'<rect x="3" y="11" width="16" height="9" rx="4.5" fill="#c98d55" {line(4)}/>'
                                   f'<rect x="81" y="11" width="16" height="9" rx="4.5" fill="#c98d55" {line(4)}/>'
                                   f'<rect x="17" y="4" width="66" height="22" rx="11" fill="#f2c48d" {line()}/>'
                                   '<path d="M26 10 H72" stroke="#ffe4bf" stroke-width="4" stroke-linecap="round"/>')
    a["CreamBag"] = svg(46, 72, f'<path d="M6 10 Q23 2 40 10 L27 60 Q23 66 19 60 Z" fill="#ffb3d1" {line()}/>'
                                f'<path d="M19 60 L23 70 L27 60 Z" fill="#d9e3ec" {line(3)}/>'
                                '<path d="M14 18 Q23 14 32 18" stroke="#ffffff" stroke-width="4" fill="none" stroke-linecap="round"/>')
    stripes = "".join(f'<rect x="8" y="{26 + 8 * k}" width="26" height="8" fill="{c}"/>'
                      for k, c in enumerate(SPRINKLE_COLOURS[:5]))
    a["Sprinkles"] = svg(42, 74, f'<rect x="8" y="22" width="26" height="46" rx="8" fill="#ffffff"/>{stripes}'
                                 f'<rect x="8" y="22" width="26" height="46" rx="8" fill="none" {line()}/>'
                                 f'<path d="M6 22 Q6 8 21 8 Q36 8 36 22 Z" fill="#b57bff" {line()}/>'
                                 '<circle cx="16" cy="15" r="2" fill="#ffffff"/><circle cx="21" cy="12" r="2" fill="#ffffff"/>'
                                 '<circle cx="26" cy="15" r="2" fill="#ffffff"/>')
    a["Counter"] = svg(320, 126, f'<rect x="10" y="24" width="300" height="98" rx="10" fill="#8fd0ff" {line()}/>'
                                 f'<rect x="4" y="8" width="312" height="20" rx="8" fill="#fff4dc" {line()}/>'
                                 f'<rect x="24" y="40" width="124" height="70" rx="10" fill="#bfe6ff" {line(4)}/>'
                                 f'<rect x="172" y="40" width="124" height="70" rx="10" fill="#bfe6ff" {line(4)}/>'
                                 f'<circle cx="134" cy="75" r="6" fill="#ffd27f" {line(3)}/>'
                                 f'<circle cx="186" cy="75" r="6" fill="#ffd27f" {line(3)}/>')
    a["Oven"] = svg(134, 150, f'<rect x="6" y="8" width="122" height="136" rx="16" fill="#ff8f6b" {line()}/>'
                              f'<rect x="16" y="18" width="102" height="20" rx="8" fill="#ffd3c2" {line(4)}/>'
                              + "".join(f'<circle cx="{32 + 24 * k}" cy="28" r="5" fill="#ffffff" {line(3)}/>' for k in range(4)) +
                              f'<rect x="18" y="50" width="98" height="80" rx="14" fill="#5a3d5c" {line()}/>'
                              f'<rect x="30" y="62" width="74" height="56" rx="10" fill="#3b2a3d"/>'
                              f'<rect x="28" y="114" width="78" height="8" rx="4" fill="#d9e3ec"/>')
    a["OvenFlames"] = svg(70, 44, f'<path d="M8 40 Q4 22 16 14 Q16 26 24 26 Q20 10 34 2 Q34 18 44 22 Q46 12 54 10 Q66 24 60 40 Z" fill="#ff9f40" {line(3)}/>'
                                  '<path d="M22 40 Q20 30 28 26 Q30 34 36 32 Q36 24 42 22 Q50 32 46 40 Z" fill="#ffe066"/>')
    a["TeaStream"] = svg(26, 56, '<path d="M18 2 Q4 20 10 54" stroke="#c98d55" stroke-width="8" fill="none" stroke-linecap="round"/>'
                                 '<path d="M17 6 Q8 20 11 40" stroke="#e6b47f" stroke-width="3" fill="none" stroke-linecap="round"/>')
    a["IceCreamMachine"] = svg(124, 150,
                               f'<rect x="10" y="40" width="104" height="104" rx="18" fill="#ffb3d1" {line()}/>'
                               f'<path d="M30 40 Q30 8 62 8 Q94 8 94 40 Z" fill="#ffffff" {line()}/>'
                               f'<path d="M44 30 Q62 14 80 30 Q62 22 48 34" fill="#ff7fb0" stroke="#ff7fb0" stroke-width="3"/>'
                               f'<rect x="26" y="56" width="72" height="34" rx="10" fill="#bfe9ff" {line(4)}/>'
                               f'<path d="M56 90 H68 V104 L62 110 L56 104 Z" fill="#d9e3ec" {line(4)}/>'
                               f'<rect x="24" y="122" width="76" height="12" rx="6" fill="#d9e3ec" {line(4)}/>'
                               f'<circle cx="98" cy="72" r="6" fill="#7ddc5a" {line(3)}/>')
    flavours = ["#ffb3d1", "#fff1cf", "#8b5a3c", "#b9f2c8", "#ffe066"]
    for k, c in enumerate(flavours, 1):
        a[f"IceCream{k}"] = svg(44, 72, f'<path d="M8 30 L22 70 L36 30 Z" fill="#e7a654" {line(4)}/>'
                                        '<path d="M13 36 L31 36 M16 46 L28 46" stroke="#c97d34" stroke-width="3"/>'
                                        f'<circle cx="22" cy="22" r="17" fill="{c}" {line(4)}/>'
                                        '<circle cx="16" cy="16" r="4" fill="#ffffff" opacity="0.8"/>'
                                        f'<circle cx="22" cy="5" r="5" fill="#ff3d6e" {line(3)}/>')
    candies = ["#ff4f7b", "#ffd23f", "#3ec6ff", "#7ddc5a", "#b57bff"]
    for k, c in enumerate(candies, 1):
        a[f"Candy{k}"] = svg(54, 32, f'<path d="M4 6 L16 16 L4 26 Z" fill="{c}" {line(3)}/>'
                                     f'<path d="M50 6 L38 16 L50 26 Z" fill="{c}" {line(3)}/>'
                                     f'<ellipse cx="27" cy="16" rx="13" ry="11" fill="{c}" {line(4)}/>'
                                     '<path d="M21 10 Q27 6 33 10" stroke="#ffffff" stroke-width="3" fill="none" stroke-linecap="round"/>')
    jar_candies = "".join(f'<circle cx="{26 + (k % 4) * 14}" cy="{94 - (k // 4) * 14}" r="7" fill="{candies[k % 5]}"/>'
                          for k in range(12))
    a["CandyJar"] = svg(96, 124, f'<rect x="10" y="30" width="76" height="86" rx="24" fill="#e8f7ff" {line()}/>'
                                 f'{jar_candies}'
                                 '<path d="M22 46 Q20 70 24 96" stroke="#ffffff" stroke-width="6" fill="none" stroke-linecap="round"/>'
                                 f'<rect x="20" y="14" width="56" height="18" rx="8" fill="#ff7fb0" {line()}/>'
                                 f'<circle cx="48" cy="10" r="7" fill="#ffd23f" {line(4)}/>')
    cake_body = (f'<rect x="10" y="50" width="114" height="52" rx="12" fill="#fff4dc" {line()}/>'
                 '<path d="M12 76 H122" stroke="#ff9ec4" stroke-width="8"/>'
                 f'<path d="M8 50 Q8 34 28 34 H106 Q126 34 126 50 V56 Q118 68 110 56 Q102 64 94 56 Q86 68 78 56 Q70 64 62 56 '
                 f'Q54 68 46 56 Q38 64 30 56 Q22 68 14 56 Q10 60 8 56 Z" fill="#ff9ec4" {line()}/>')
    cherries = "".join(f'<circle cx="{30 + 25 * k}" cy="30" r="8" fill="#ff3d6e" {line(4)}/>' for k in range(4))
    a["CakeWhole"] = svg(134, 106, cake_body + cherries)
    a["CakeCut"] = svg(134, 106, cake_body + cherries[:cherries.index("<circle", 1)] +
                       f'<path d="M72 30 L124 30 L124 104 L72 104 Z" fill="#ffffff" opacity="0"/>'
                       f'<path d="M80 36 L128 36 L128 106 L80 106 Z" fill="#fff0d6"/>'
                       f'<path d="M80 36 V102" {line()} fill="none"/>'
                       '<path d="M80 76 H96" stroke="#ff9ec4" stroke-width="8"/>')
    a["CakeSlice"] = svg(64, 54, f'<path d="M6 20 L58 8 V46 Q58 50 54 50 H10 Q6 50 6 46 Z" fill="#fff4dc" {line(4)}/>'
                                 '<path d="M8 34 L56 30" stroke="#ff9ec4" stroke-width="6"/>'
                                 f'<path d="M4 20 L60 6 V14 L4 26 Z" fill="#ff9ec4" {line(4)}/>'
                                 f'<circle cx="40" cy="8" r="6" fill="#ff3d6e" {line(3)}/>')
    a["Knife"] = svg(96, 26, f'<rect x="4" y="7" width="34" height="13" rx="6.5" fill="#ff8f6b" {line(4)}/>'
                             f'<path d="M38 8 H82 Q92 8 92 14 Q92 19 84 19 H38 Z" fill="#e3ebf2" {line(4)}/>'
                             '<path d="M44 12 H80" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>')
    candles = "".join(f'<rect x="{19 + 22 * k}" y="6" width="10" height="34" rx="4" fill="{candies[k]}" {line(3)}/>'
                      for k in range(5))
    a["BigCake"] = svg(140, 138, candles +
                       f'<rect x="8" y="80" width="124" height="52" rx="12" fill="#b57bff" {line()}/>'
                       f'<rect x="20" y="40" width="100" height="44" rx="12" fill="#fff4dc" {line()}/>'
                       '<path d="M22 62 H118" stroke="#ffb3d1" stroke-width="7"/>'
                       '<path d="M10 104 H130" stroke="#e0c8ff" stroke-width="7"/>'
                       + "".join(f'<circle cx="{22 + 24 * k}" cy="118" r="4" fill="#ffffff"/>' for k in range(5)))
    a["Flame"] = svg(18, 26, f'<path d="M9 2 Q18 14 15 20 Q12 25 9 25 Q6 25 3 20 Q0 14 9 2 Z" fill="#ffb43d" {line(2.5)}/>'
                             '<path d="M9 11 Q13 17 11 21 Q9 23 7 21 Q5 17 9 11 Z" fill="#fff3a0"/>')
    a["Lollipop"] = svg(40, 72, f'<rect x="17" y="34" width="6" height="36" rx="3" fill="#ffffff" {line(3)}/>'
                                f'<circle cx="20" cy="20" r="17" fill="#ff7fb0" {line(4)}/>'
                                '<path d="M20 20 m-9 0 a9 9 0 1 1 9 9 a5 5 0 1 1 -5 -5" stroke="#ffffff" stroke-width="4" fill="none" stroke-linecap="round"/>')
    folder = os.path.join(CONTENT, "Sprites", "Room02")
    files = {os.path.join(folder, f"{name}.svg"): text for name, text in a.items()}
    files.update(animations())
    return files


def animations():
    """The machines' animator controllers: a shake whose end hands out the food."""
    import json

    def shake(name, length, events, trigger):
        clip = {"length": length, "loop": False,
                "curves": [{"path": "", "property": "rotation",
                            "keys": [[0, 0], [length * 0.2, 6], [length * 0.4, -6], [length * 0.6, 4],
                                     [length * 0.8, -3], [length, 0]]}],
                "events": events}
        if trigger:
            ctl = {"parameters": [{"name": "Play", "type": "trigger"}], "defaultState": "Idle",
                   "states": [{"name": "Idle"}, {"name": "Play", "clip": clip}],
                   "transitions": [{"from": "Idle", "to": "Play", "conditions": [{"parameter": "Play"}]},
                                   {"from": "Play", "to": "Idle", "hasExitTime": True, "exitTime": 1}]}
        else:
            ctl = {"defaultState": "Shake", "states": [{"name": "Shake", "clip": clip}], "transitions": []}
        return os.path.join(CONTENT, "Animations", "Props", name + ".json"), json.dumps(ctl, indent=2) + "\n"

    flicker = {"defaultState": "Burn", "states": [{"name": "Burn", "clip": {
        "length": 0.8, "loop": True,
        "curves": [{"path": "Flames", "property": "scale",
                    "keys": [[0, [1, 1]], [0.2, [1.06, 0.92]], [0.4, [0.96, 1.08]], [0.6, [1.04, 0.95]], [0.8, [1, 1]]]}]}}],
        "transitions": []}
    return dict([
        shake("FlourBagShake", 0.5, [{"time": 0.5, "method": "InstancetiateIceCream"}], False),
        shake("IceCreamMachine", 0.9, [{"time": 0.9, "method": "InstancetiateIceCream"}], True),
        shake("CandyJarPop", 0.6, [{"time": 0.6, "method": "InstancetiateCandy"}], True),
        (os.path.join(CONTENT, "Animations", "Props", "OvenFire.json"), json.dumps(flicker, indent=2) + "\n"),
    ])
