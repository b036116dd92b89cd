"""Castle 3, the beauty castle: a hair salon downstairs, a bathroom upstairs.

Read by tools/make_rooms.py (THEME, SURFACE, MOVES, items(index), art()). The base rows of
every simple room come first (castle 3 is laid out mirrored); the salon and bath rows below
are appended after them, and new rows only ever go at the end of items().

Downstairs (floor 0, things stand at y -4.5):
  back row   hair machine, salon chair (behind the coffee table), wardrobe (behind the toy
             basket); on the wall the salon mirror over the chair and the salon shelf with
             the perfume and the combs
  front row  the base coffee table (with an orange and a cup) and toys
Upstairs (floor 1, things stand at y 11.0):
  front row  the plant, the laundry basket, the bath tub, the dresser (with the sock toy on
             the bed); on the wall over the tub the bath shelf with shampoo, bubble bath and
             the hair dryer

How the salon plays: a doll put on the salon chair sits there; the machine's arrows show
its six styles, its star button restyles the seated doll (the machine hums and sparkles).
Bubble bath poured into the tub (dragged onto it) fills that tub with foam.
"""

import math

from roomgen import FLOOR0_STAND, FLOOR1_STAND, EATABLE, HOLDABLE, D, I

THEME = dict(name="Beauty", wall="#FFE1EE", dots="#FFB3D1", floor="#BFE6F5", trim="#E667A0", motif="hearts")

R = "Room03/"
OUT = "#5a3d5c"   # the outline every piece of art shares

# Height of the top of the castle's own surfaces above the bottom of their sprites.
SURFACE = {"SalonShelf": 0.47, "BathShelf": 0.47}

# Base rows placed elsewhere in this castle (x, bottom), so the tub has its corner upstairs.
MOVES = {
    # downstairs: the salon corner on the left is kept clear; the coffee table moves right of
    # the wardrobe with the dining chair behind it
    "Table01": dict(x=0.9, bottom=FLOOR0_STAND - 0.85),
    "Book02": dict(x=1.2, y=-3.8),
    "Chair01": dict(x=1.35, bottom=FLOOR0_STAND - 0.1),  # a doll seated on it clear of the screen's buttons
    "ToyCar": dict(x=-2.0, bottom=FLOOR0_STAND - 0.75),
    # the teddy sits on the bed, leaving the front of the wardrobe to a doll
    "Teddy": dict(x=-2.0, y=12.35, parent="Bed"),
    # upstairs: the plant leaves the middle to the tub
    "PlantPot": dict(x=-3.0, bottom=FLOOR1_STAND - 0.75),
}

# The six pictures of the hair machine, in the order of the salon chair's hair table.
STYLES = ["Bob", "Ponytail", "Curls", "Buns", "Long", "Pigtails"]
HAIR_COLOURS = ["#8B5A2B", "#F2C14E", "#C0392B", "#5D3A1A", "#7E57C2", "#FF8FB1"]


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{body}</svg>\n')


def s(extra=""):
    return f'stroke="{OUT}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"{extra}'


# ------------------------------------------------------------------ art

def salon_chair():
    return svg(130, 170,
               f'<rect x="57" y="120" width="16" height="34" rx="6" fill="#C9D6E3" {s()}/>'
               f'<ellipse cx="65" cy="158" rx="46" ry="9" fill="#C9D6E3" {s()}/>'
               f'<rect x="16" y="10" width="98" height="84" rx="34" fill="#FF7FB6" {s()}/>'
               f'<rect x="30" y="22" width="70" height="56" rx="24" fill="#FFB3D1"/>'
               f'<rect x="8" y="86" width="114" height="38" rx="18" fill="#FF5C9E" {s()}/>'
               f'<rect x="4" y="70" width="22" height="42" rx="10" fill="#FF9CC8" {s()}/>'
               f'<rect x="104" y="70" width="22" height="42" rx="10" fill="#FF9CC8" {s()}/>'
               f'<circle cx="65" cy="48" r="8" fill="#FFFFFF" opacity="0.7"/>')


def hair_machine():
    # A standing hood dryer: base, pole, the hood, and the style screen on the pole.
    return svg(130, 220,
               f'<ellipse cx="65" cy="208" rx="50" ry="10" fill="#B8C7D9" {s()}/>'
               f'<rect x="57" y="80" width="16" height="128" rx="7" fill="#DDE6F0" {s()}/>'
               f'<path d="M10 66 Q10 8 65 8 Q120 8 120 66 Q120 80 106 80 H24 Q10 80 10 66 Z" fill="#9B7BFF" {s()}/>'
               f'<path d="M24 62 Q26 24 65 22 Q104 24 106 62 Z" fill="#C7B3FF"/>'
               f'<circle cx="40" cy="44" r="6" fill="#FFE066"/><circle cx="65" cy="36" r="6" fill="#7FE3C7"/>'
               f'<circle cx="90" cy="44" r="6" fill="#FF8FB1"/>'
               f'<rect x="18" y="96" width="94" height="96" rx="20" fill="#FFFFFF" {s()}/>')


def style_picture(i):
    """A face with one of the six hair styles (the machine's screen)."""
    c = HAIR_COLOURS[i]
    face = (f'<circle cx="50" cy="54" r="24" fill="#FFD9C2" {s()}/>'
            f'<circle cx="42" cy="54" r="3" fill="{OUT}"/><circle cx="58" cy="54" r="3" fill="{OUT}"/>'
            f'<path d="M43 64 Q50 70 57 64" fill="none" {s()}/>')
    top = f'<path d="M26 52 Q26 26 50 26 Q74 26 74 52 Q62 38 50 40 Q38 38 26 52 Z" fill="{c}" {s()}/>'
    extra = {
        "Bob": f'<path d="M22 50 Q20 78 34 78 L34 52 Z M78 50 Q80 78 66 78 L66 52 Z" fill="{c}" {s()}/>',
        "Ponytail": f'<path d="M72 36 Q96 40 88 72 Q80 58 72 52 Z" fill="{c}" {s()}/>',
        "Curls": "".join(f'<circle cx="{50 + 27 * math.cos(a):.1f}" cy="{48 + 24 * math.sin(a):.1f}" r="9" '
                         f'fill="{c}" {s()}/>' for a in [math.pi * (0.9 + k * 0.2) for k in range(7)]),
        "Buns": f'<circle cx="28" cy="28" r="11" fill="{c}" {s()}/><circle cx="72" cy="28" r="11" fill="{c}" {s()}/>',
        "Long": f'<path d="M24 48 Q18 92 36 94 L36 56 Z M76 48 Q82 92 64 94 L64 56 Z" fill="{c}" {s()}/>',
        "Pigtails": f'<path d="M24 50 Q8 60 12 84 Q22 70 28 62 Z M76 50 Q92 60 88 84 Q78 70 72 62 Z" '
                    f'fill="{c}" {s()}/><circle cx="26" cy="52" r="5" fill="#FFE066"/>'
                    f'<circle cx="74" cy="52" r="5" fill="#FFE066"/>',
    }[STYLES[i]]
    return svg(100, 100, f'<rect x="4" y="4" width="92" height="92" rx="20" fill="#EAF6FF"/>{extra}{face}{top}')


def arrow(left):
    pts = "38,14 14,30 38,46" if left else "22,14 46,30 22,46"
    return svg(60, 60, f'<circle cx="30" cy="30" r="26" fill="#7FD3FF" {s()}/>'
                       f'<polyline points="{pts}" fill="none" stroke="#FFFFFF" stroke-width="8" '
                       f'stroke-linecap="round" stroke-linejoin="round"/>')


def star_button():
    pts = []
    for k in range(10):
        r = 20 if k % 2 == 0 else 9
        a = math.pi / 2 + k * math.pi / 5
        pts.append(f"{30 + r * math.cos(a):.1f},{32 - r * math.sin(a):.1f}")
    return svg(60, 60, f'<circle cx="30" cy="30" r="26" fill="#FF5C9E" {s()}/>'
                       f'<polygon points="{" ".join(pts)}" fill="#FFE066" stroke="#FFFFFF" stroke-width="3" '
                       f'stroke-linejoin="round"/>')


def comb(color):
    teeth = "".join(f'<rect x="{10 + 7 * k}" y="14" width="4" height="12" rx="2" fill="{color}"/>' for k in range(8))
    return svg(80, 30, f'{teeth}<rect x="4" y="4" width="72" height="14" rx="7" fill="{color}" {s()}/>')


def bottle(body, cap, w, h, label):
    return svg(w, h, f'<rect x="{w * 0.32}" y="4" width="{w * 0.36}" height="{h * 0.22}" rx="5" fill="{cap}" {s()}/>'
                     f'<rect x="6" y="{h * 0.22}" width="{w - 12}" height="{h * 0.74}" rx="{w * 0.3}" '
                     f'fill="{body}" {s()}/>{label}')


def shampoo():
    return bottle("#7FE3C7", "#FF7FB6", 40, 70,
                  '<circle cx="20" cy="42" r="8" fill="#FFFFFF"/><circle cx="15" cy="36" r="4" fill="#FFFFFF"/>')


def perfume():
    return svg(50, 60, f'<rect x="18" y="4" width="14" height="14" rx="4" fill="#FFE066" {s()}/>'
                       f'<path d="M6 34 Q6 16 25 16 Q44 16 44 34 V48 Q44 56 36 56 H14 Q6 56 6 48 Z" '
                       f'fill="#C7B3FF" {s()}/><path d="M18 36 l7 -8 l7 8 l-7 8 z" fill="#FFFFFF"/>')


def bubble_bath():
    return bottle("#7FD3FF", "#FFE066", 40, 70,
                  '<circle cx="16" cy="40" r="6" fill="#FFFFFF"/><circle cx="26" cy="50" r="5" fill="#FFFFFF"/>'
                  '<circle cx="24" cy="34" r="3" fill="#FFFFFF"/>')


def bath_tub():
    feet = "".join(f'<path d="M{x} 112 q6 12 14 0" fill="#FFE066" {s()}/>' for x in (30, 166))
    return svg(220, 126, f'{feet}<rect x="6" y="30" width="208" height="16" rx="8" fill="#FFFFFF" {s()}/>'
                         f'<path d="M14 44 H206 Q206 112 150 114 H70 Q14 112 14 44 Z" fill="#FFFFFF" {s()}/>'
                         f'<path d="M28 56 H192 Q190 96 148 100 H72 Q30 96 28 56 Z" fill="#DDF3FF"/>'
                         f'<rect x="176" y="4" width="10" height="28" rx="5" fill="#C9D6E3" {s()}/>'
                         f'<path d="M170 8 H206" {s()} fill="none"/>')


def bath_foam():
    bubbles = [(22, 46, 20), (52, 34, 24), (86, 40, 22), (118, 30, 26), (152, 38, 22), (184, 46, 20),
               (70, 52, 18), (136, 52, 18)]
    body = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" stroke="#BFE6F5" stroke-width="4"/>'
                   for x, y, r in bubbles)
    shine = "".join(f'<circle cx="{x - r * 0.35:.1f}" cy="{y - r * 0.35:.1f}" r="{r * 0.22:.1f}" fill="#DDF3FF"/>'
                    for x, y, r in bubbles)
    return svg(206, 74, body + shine)


def dryer():
    return svg(80, 64, f'<rect x="40" y="28" width="16" height="32" rx="7" fill="#FF7FB6" {s()}/>'
                       f'<rect x="8" y="8" width="64" height="30" rx="15" fill="#FF9CC8" {s()}/>'
                       f'<circle cx="22" cy="23" r="8" fill="#FFFFFF" {s()}/>')


def dryer_air():
    waves = "".join(f'<path d="M{64 - 20 * k} {14 + 14 * k} q-8 -6 -16 0 t-16 0" fill="none" stroke="#7FD3FF" '
                    f'stroke-width="5" stroke-linecap="round"/>' for k in range(3))
    return svg(70, 56, waves)


def mirror_wall():
    return svg(120, 150, f'<ellipse cx="60" cy="75" rx="56" ry="71" fill="#FFD35C" {s()}/>'
                         f'<ellipse cx="60" cy="75" rx="44" ry="58" fill="#DDF3FF" {s()}/>'
                         f'<circle cx="60" cy="6" r="8" fill="#FF7FB6" {s()}/>')


def mirror_picture(i):
    """The glass: a sparkle, a heart, a rainbow (cycled by taps)."""
    body = [
        '<path d="M44 40 l6 14 l14 6 l-14 6 l-6 14 l-6 -14 l-14 -6 l14 -6 z" fill="#FFFFFF"/>'
        '<circle cx="24" cy="28" r="5" fill="#FFFFFF"/>',
        f'<path d="M44 82 l-22 -22 a13 13 0 0 1 22 -16 a13 13 0 0 1 22 16 z" fill="#FF7FB6" {s()}/>',
        '<path d="M12 80 a32 32 0 0 1 64 0" fill="none" stroke="#FF7F7F" stroke-width="8"/>'
        '<path d="M20 80 a24 24 0 0 1 48 0" fill="none" stroke="#FFE066" stroke-width="8"/>'
        '<path d="M28 80 a16 16 0 0 1 32 0" fill="none" stroke="#7FD3FF" stroke-width="8"/>',
    ][i]
    return svg(88, 116, f'<ellipse cx="44" cy="58" rx="42" ry="56" fill="#CFEFFF"/>{body}')


def sock():
    return svg(70, 90, f'<path d="M18 6 H48 V52 Q64 54 64 70 Q64 84 48 84 H24 Q8 84 8 66 V6 Z" fill="#FF9CC8" {s()}/>'
                       f'<rect x="14" y="6" width="38" height="14" rx="5" fill="#FFFFFF" {s()}/>'
                       f'<circle cx="26" cy="38" r="6" fill="#FFFFFF" {s()}/><circle cx="27" cy="39" r="2.5" fill="{OUT}"/>'
                       f'<circle cx="42" cy="38" r="6" fill="#FFFFFF" {s()}/><circle cx="43" cy="39" r="2.5" fill="{OUT}"/>'
                       f'<path d="M26 54 Q34 62 42 54" fill="none" {s()}/>')


def laundry_basket():
    weave = "".join(f'<path d="M{18 + 16 * k} 30 V88" stroke="#C98B4B" stroke-width="4"/>' for k in range(6))
    return svg(120, 96, f'<path d="M8 26 H112 L102 88 Q101 92 96 92 H24 Q19 92 18 88 Z" fill="#F2C48D" {s()}/>'
                        f'{weave}<rect x="4" y="18" width="112" height="16" rx="8" fill="#E5A867" {s()}/>'
                        f'<path d="M30 20 Q40 2 56 14 Q70 0 86 18" fill="#7FD3FF" {s()}/>')


def wardrobe():
    return svg(170, 240, f'<rect x="18" y="226" width="22" height="12" rx="5" fill="#B77A45" {s()}/>'
                         f'<rect x="130" y="226" width="22" height="12" rx="5" fill="#B77A45" {s()}/>'
                         f'<path d="M6 230 V46 Q6 8 44 8 H126 Q164 8 164 46 V230 Z" fill="#FFB3D1" {s()}/>'
                         f'<rect x="20" y="74" width="62" height="144" rx="12" fill="#FFD3E6" {s()}/>'
                         f'<rect x="88" y="74" width="62" height="144" rx="12" fill="#FFD3E6" {s()}/>'
                         f'<circle cx="74" cy="146" r="6" fill="#FFE066" {s()}/>'
                         f'<circle cx="96" cy="146" r="6" fill="#FFE066" {s()}/>'
                         f'<path d="M85 24 l6 10 h11 l-9 7 l4 11 l-12 -7 l-12 7 l4 -11 l-9 -7 h11 z" fill="#FFE066"/>')


def draw_button():
    return svg(80, 80, f'<circle cx="40" cy="40" r="36" fill="#FFFFFF" {s()}/>'
                       f'<path d="M30 22 L40 28 L50 22 L60 32 L54 38 V60 H26 V38 L20 32 Z" fill="#FF7FB6" {s()}/>'
                       f'<path d="M52 62 L66 48" stroke="#7E57C2" stroke-width="7" stroke-linecap="round"/>'
                       f'<circle cx="67" cy="47" r="5" fill="#FFE066" {s()}/>')


def hint_hand():
    return svg(64, 76, f'<path d="M26 8 Q34 4 36 12 V36 Q48 30 54 38 Q60 46 56 56 Q50 72 34 72 H28 '
                       f'Q14 72 10 58 L6 44 Q4 36 12 36 Q18 36 20 42 V12 Q20 6 26 8 Z" fill="#FFD9C2" {s()}/>')


def art():
    import os
    from roomgen import CONTENT
    folder = os.path.join(CONTENT, "Sprites", "Room03")
    files = {
        "SalonChair": salon_chair(), "HairMachine": hair_machine(), "BtnPrev": arrow(True),
        "BtnNext": arrow(False), "BtnMake": star_button(), "Comb1": comb("#7E57C2"), "Comb2": comb("#FF8A65"),
        "Shampoo": shampoo(), "Perfume": perfume(), "BubbleBath": bubble_bath(), "BathTub": bath_tub(),
        "BathFoam": bath_foam(), "Dryer": dryer(), "DryerAir": dryer_air(), "MirrorWall": mirror_wall(),
        "Sock": sock(), "LaundryBasket": laundry_basket(), "Wardrobe": wardrobe(), "BtnDraw": draw_button(),
        "HintHand": hint_hand(),
    }
    for i, name in enumerate(STYLES):
        files[f"Style{i}_{name}"] = style_picture(i)
    for i in range(3):
        files[f"MirrorPic{i}"] = mirror_picture(i)
    return {os.path.join(folder, n + ".svg"): text for n, text in files.items()}


# ------------------------------------------------------------------ the rows

def sprite(name):
    return f"Sprites/Room03/{name}.svg"


def ui(name, size, pos, extra=(), anchor=(0.5, 0.5)):
    """A node of a world-space panel (canvas units: 100 = one world unit)."""
    return {"name": name, "layer": "UI", "components": [
        {"class": "RectTransform", "AnchorMin": list(anchor), "AnchorMax": list(anchor), "Pivot": [0.5, 0.5],
         "AnchoredPosition": list(pos), "SizeDelta": list(size)}, *extra]}


def button(name, picture, pos, method, arg=""):
    call = {"target": "../..#HairMachineController", "method": method}
    if arg:
        call["arg"] = arg
    return ui(name, (46, 46), pos, [{"class": "Image", "Sprite": sprite(picture)},
                                    {"class": "Button", "OnClick": [call]}])


def particles(name, pos, picture, color, order, count=12):
    return {"name": name, "layer": "Effects", "position": list(pos), "components": [
        {"class": "ParticleSystem", "Duration": 0.6, "Looping": False, "PlayOnAwake": False,
         "RateOverTime": 0, "Bursts": [{"Time": 0, "Count": count}], "MaxParticles": 30,
         "StartLifetime": [0.5, 1.0], "StartSpeed": [0.5, 1.4], "StartSize": [0.2, 0.4],
         "StartRotation": [0, 90], "ShapeRadius": 0.4, "Direction": 90, "ConeAngle": 200,
         "SizeOverLife": [1, 0.3], "StartColor": color, "EndColor": color[:7] + "00",
         "Sprite": picture, "SortingOrder": order}]}


def machine_parts():
    panel = {"name": "Panel", "position": [0.0, -0.34], "scale": [0.01, 0.01, 1.0], "components": [
        {"class": "Canvas", "Mode": "WorldSpace", "SortingOrder": 151},
        {"class": "RectTransform", "AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5], "Pivot": [0.5, 0.5],
         "AnchoredPosition": [0, 0], "SizeDelta": [94, 96]}],
        "children": [
            ui("Picture", (60, 60), (0, 16), [{"class": "Image", "Sprite": sprite("Style0_Bob"),
                                              "RaycastTarget": False}]),
            # a little wider than the screen, so small fingers find them
            button("BtnPrev", "BtnPrev", (-38, -30), "OnClickNegative", "-1"),
            button("BtnMake", "BtnMake", (0, -30), "OnClickMakeHair"),
            button("BtnNext", "BtnNext", (38, -30), "OnClickNegative", "1")]}
    return [panel, particles("Sparkles", (0.0, 0.5), "Sprites/Effects/Sparkle.svg", "#FFF7C2FF", 250)]


def machine_props():
    return [
        {"class": "Animator", "enabled": False, "Controller": "Animations/Props/MachineHair"},
        {"class": "HairMachineController", "_listSprites": [sprite(f"Style{i}_{n}") for i, n in enumerate(STYLES)],
         "_image": "Panel/Picture#Image", "_anim": "#Animator", "_eff": "Sparkles#ParticleSystem", "_index": 0}]


def closet_parts():
    canvas = {"name": "CanvasCloset", "position": [0.0, 0.8], "scale": [0.01, 0.01, 1.0], "components": [
        {"class": "Canvas", "Mode": "WorldSpace", "SortingOrder": 1},
        {"class": "RectTransform", "AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5], "Pivot": [0.5, 0.5],
         "AnchoredPosition": [0, 0], "SizeDelta": [60, 60]}],
        "children": [ui("BtnCloset", (56, 56), (0, 0), [{"class": "Image", "Sprite": sprite("BtnDraw")},
                                                        {"class": "Button"}])]}
    hand = {"name": "Hand", "active": False, "position": [0.5, 0.45], "components": [
        {"class": "SpriteRenderer", "Sprite": sprite("HintHand"), "SortingOrder": 190},
        {"class": "Animator", "Controller": "Animations/Props/HintHandTap"}]}
    return [canvas, hand]


def tub_parts():
    return [{"name": "Foam", "position": [0.0, 0.3], "components": [
                {"class": "SpriteRenderer", "Sprite": sprite("BathFoam"), "SortingOrder": 141}]},
            particles("Sparkles", (0.0, 0.5), "Sprites/Effects/Bubble.svg", "#FFFFFFE6", 250, 16)]


def fx(name, pos, picture, color):
    return [particles(name, pos, picture, color, 250)]


def items(index):
    F0, F1 = FLOOR0_STAND, FLOOR1_STAND
    return [
        # --- downstairs: the salon ---
        I("SalonChair", R + "SalonChair", x=-1.25, bottom=F0 + 0.15, tag="ChairMakeHair", layer="Layer3", level=3,
          kind=("ChairMakeHair", "ITEM", {}), children=[("Center", (0.0, 0.12))],
          note="a doll put on it sits; the hair machine restyles it"),
        I("HairMachine", R + "HairMachine", x=-2.75, bottom=F0 + 0.2, tag="MachineHair", level=3, drag=False,
          props=machine_props(), parts=machine_parts(),
          note="\"MachineHair\" keeps it at layer 150; its panel browses and chooses a style"),
        I("Wardrobe", R + "Wardrobe", x=0.35, bottom=F0 + 0.2, tag="Closet", level=3, drag=False,
          props=[{"class": "ClosetManager", "_btnCloset": "CanvasCloset/BtnCloset#Button", "_hand": "Hand",
                  "CanvasCloset": "CanvasCloset#Canvas"}],
          parts=closet_parts(), note="its button opens the draw-dress screen"),
        I("SalonMirror", R + "MirrorWall", x=-1.25, y=2.9, tag="Mirror", level=3, drag=False,
          props=[{"class": "MirrorWallController", "_spriteRendererAfter": "Glass#SpriteRenderer",
                  "_sprites": [sprite(f"MirrorPic{i}") for i in range(3)], "_idIndex": 0}],
          parts=[{"name": "Glass", "position": [0.0, 0.0], "components": [
              {"class": "SpriteRenderer", "Sprite": sprite("MirrorPic0"), "SortingOrder": 21}]}],
          note="tapped, it shows its next picture"),
        I("SalonShelf", "Room00/Shelf02", x=1.4, y=1.3, tag="Shelf", layer="Layer2", level=2, drag=False),
        I("Perfume", R + "Perfume", x=0.75, on="SalonShelf", tag="Perfume", level=0, parent="SalonShelf",
          kind=("PerfomeController", "HOLDABLE", {"_eff": "Sparkles#ParticleSystem"}),
          parts=fx("Sparkles", (0.0, 0.2), "Sprites/Effects/Sparkle.svg", "#FFD3F0FF")),
        I("Comb1", R + "Comb1", x=1.35, on="SalonShelf", tag="Comb", level=0, parent="SalonShelf",
          kind=("CombController", "HOLDABLE", {"IdHairComb": 12})),
        I("Comb2", R + "Comb2", x=2.05, on="SalonShelf", tag="Comb", level=0, parent="SalonShelf",
          kind=("CombController", "HOLDABLE", {"IdHairComb": 38})),
        I("Orange", "Room00/Orange", x=0.3, on="Table01", level=0, parent="Table01", kind=EATABLE()),
        I("Cup01", "Room00/Cup01", x=1.7, on="Table01", tag="TeaCup", level=0, parent="Table01", kind=HOLDABLE()),
        # --- upstairs: the bathroom ---
        I("BathTub", R + "BathTub", x=0.25, bottom=F1 - 0.7, tag="Basket", layer="Layer3", level=2,
          props=[{"class": "BathController", "_foam": "Foam#SpriteRenderer", "_eff": "Sparkles#ParticleSystem"}],
          parts=tub_parts(), note="a basket too: what goes in sits behind its front"),
        I("LaundryBasket", R + "LaundryBasket", x=-1.95, bottom=F1 - 0.8, tag="Basket", layer="Layer3", level=2),
        I("BathShelf", "Room00/Shelf02", x=0.45, y=13.6, tag="Shelf", layer="Layer2", level=2, drag=False),
        I("Shampoo", R + "Shampoo", x=-0.3, on="BathShelf", tag="Shampoo", level=0, parent="BathShelf",
          kind=("ShampoController", "HOLDABLE", {"_eff": "Bubbles#ParticleSystem"}),
          parts=fx("Bubbles", (0.0, 0.3), "Sprites/Effects/Bubble.svg", "#FFFFFFE6")),
        I("BubbleBath", R + "BubbleBath", x=0.3, on="BathShelf", tag="BubbleBath", level=0, parent="BathShelf",
          kind=("BubbleBathController", "ITEM", {"_eff": "Bubbles#ParticleSystem"}),
          parts=fx("Bubbles", (0.0, 0.3), "Sprites/Effects/Bubble.svg", "#FFFFFFE6")),
        I("Dryer", R + "Dryer", x=1.1, on="BathShelf", tag="Dryer", level=0, parent="BathShelf",
          props=[{"class": "DryingHair", "_eff": "Air"}],
          parts=[{"name": "Air", "active": False, "position": [-0.65, 0.05], "components": [
              {"class": "SpriteRenderer", "Sprite": sprite("DryerAir"), "SortingOrder": 205}]}]),
        I("Sock", R + "Sock", x=-1.2, on="Bed", level=1, parent="Bed",
          props=[{"class": "Animator", "enabled": False, "Controller": "Animations/Props/SockWiggle"},
                 {"class": "SockController", "_anim": "#Animator"}]),
        I("BathDuck", "Room00/Duck", x=0.75, y=11.45, level=1, parent="BathTub"),
        # --- the dolls: one in the salon chair, one by the tub, one waiting to be dressed ---
        D("Doll01", x=-1.25, y=-3.38, seat="SalonChair", id_doll=1, base="Female", clothes_default=1,
          hair_default=2, dress=9, hair=5, hat=0, eyes=3, lip=2, dressed=True),
        # In the bath: a basket's child, drawn behind the tub's front (the bubbles over it).
        I("Doll02", x=-0.15, y=11.85, tag="Doll", level=1, parent="BathTub",
          doll=dict(id_doll=2, base="Female1", clothes_default=2, hair_default=3, dress=4, hair=20, eyes=5, lip=4,
                    dressed=True)),
        D("Doll03", x=-0.45, bottom=F0 - 0.95, id_doll=3, base="Female", clothes_default=3, hair_default=4, lip=3),
        # New rows go here, at the end.
    ]
