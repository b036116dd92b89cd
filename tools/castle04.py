"""Castle 4, the music castle (read by tools/make_rooms.py, see its docstring).

Floor 0 is the music room: the piano (locked until a rewarded ad is watched, then two tunes),
a coffee table with the party record player and a candle, the chandelier over the room and the
painting on the wall (locked until a rewarded ad). Floor 1 is the stage: dolls put on it
perform under stars while the stage record player beside it plays the stage song. Dolls (one
on the chair by the piano), a microphone and a wand, cakes and fruit, a soap that puts candles
out.

THE ORDER OF ITEMS IS THE SAVE FORMAT: new rows go at the end of items().
"""

import json
import os

from roomgen import CONTENT, FLOOR0_STAND as F0, FLOOR1_STAND as F1, EATABLE, HOLDABLE, D, I, dumps

THEME = dict(name="Music", wall="#FFE6F4", dots="#C9A7FF", floor="#E7B98A", trim="#B57CFF", motif="notes")

OUT = "#5a3d5c"
SW = 'stroke="#5a3d5c" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'
R = "Room00/"
SPRITES = os.path.join(CONTENT, "Sprites", "Room04")
PIANO_SKELETON = "Skeletons/Piano/Piano"
PAINTING_SKELETON = "Skeletons/Painting/Painting"

LAYOUT = dict(count_item_ads=2, min_things=30)
# Room for the music: the toy car goes upstairs, the pot beside the dresser, the book makes way
# for the record player.
MOVES = {"PlantPot": {"x": -3.0, "bottom": F1 - 0.55}, "ToyCar": {"x": 1.3, "bottom": F1 - 0.6},
         "Book02": {"x": 2.25}, "Cup02": {"x": 0.55}, "Apple": {"x": 1.72}, "Banana": {"x": 2.35}}
SURFACE = {"Stage": 0.45}


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{body}</svg>\n')


def box(w, h):
    """An invisible footprint (an item drawn by its skeleton or parts)."""
    return svg(w, h, f'<rect x="0" y="0" width="{w}" height="{h}" fill="#ffffff" fill-opacity="0"/>')


# ------------------------------------------------------------------ pictures

def piano():
    keys = "".join(f'<rect x="{34 + i * 22}" y="108" width="20" height="44" rx="4" fill="#ffffff" {SW}/>'
                   for i in range(8))
    blacks = "".join(f'<rect x="{49 + i * 22}" y="108" width="12" height="26" rx="3" fill="{OUT}"/>'
                     for i in (0, 1, 3, 4, 5))
    return svg(240, 200,
               f'<rect x="30" y="150" width="18" height="46" rx="6" fill="#9b5de5" {SW}/>'
               f'<rect x="192" y="150" width="18" height="46" rx="6" fill="#9b5de5" {SW}/>'
               f'<path d="M14 110 V40 Q14 8 50 8 H190 Q226 8 226 40 V110 Z" fill="#c77dff" {SW}/>'
               f'<rect x="74" y="28" width="92" height="52" rx="10" fill="#fff6d6" {SW}/>'
               f'<path d="M88 44 H152 M88 56 H152 M88 68 H140" stroke="#c9a7ff" stroke-width="4" stroke-linecap="round"/>'
               f'<circle cx="100" cy="56" r="6" fill="{OUT}"/><circle cx="132" cy="44" r="6" fill="{OUT}"/>'
               f'<rect x="8" y="100" width="224" height="58" rx="14" fill="#9b5de5" {SW}/>'
               f'{keys}{blacks}'
               f'<path d="M36 24 q6 -10 12 0" fill="none" stroke="#ffe066" stroke-width="5" stroke-linecap="round"/>')


def padlock(w=70, h=80):
    return svg(w, h,
               f'<path d="M{w * 0.28} {h * 0.45} V{h * 0.3} Q{w * 0.28} 6 {w / 2} 6 Q{w * 0.72} 6 {w * 0.72} {h * 0.3} '
               f'V{h * 0.45}" fill="none" stroke="#5a3d5c" stroke-width="9" stroke-linecap="round"/>'
               f'<path d="M{w * 0.28} {h * 0.45} V{h * 0.3} Q{w * 0.28} 6 {w / 2} 6 Q{w * 0.72} 6 {w * 0.72} {h * 0.3} '
               f'V{h * 0.45}" fill="none" stroke="#d9d9e8" stroke-width="4" stroke-linecap="round"/>'
               f'<rect x="6" y="{h * 0.42}" width="{w - 12}" height="{h * 0.54}" rx="12" fill="#ffcc33" {SW}/>'
               f'<circle cx="{w / 2}" cy="{h * 0.64}" r="6" fill="{OUT}"/>'
               f'<rect x="{w / 2 - 3}" y="{h * 0.66}" width="6" height="12" rx="3" fill="{OUT}"/>')


def piano_cover():
    return svg(230, 80,
               f'<path d="M6 14 Q115 -4 224 14 V62 Q200 76 178 62 Q156 76 134 62 Q112 76 90 62 Q68 76 46 62 '
               f'Q26 76 6 62 Z" fill="#ff7fb6" {SW}/>'
               f'<path d="M20 30 H210" stroke="#ffd1e6" stroke-width="5" stroke-linecap="round" stroke-dasharray="2 14"/>')


def note(kind, color):
    if kind == 1:
        body = (f'<ellipse cx="16" cy="40" rx="12" ry="9" fill="{color}" {SW}/>'
                f'<path d="M26 38 V6 Q36 12 40 22" fill="none" {SW}/>')
    else:
        body = (f'<ellipse cx="12" cy="42" rx="10" ry="8" fill="{color}" {SW}/>'
                f'<ellipse cx="36" cy="36" rx="10" ry="8" fill="{color}" {SW}/>'
                f'<path d="M20 40 V10 L44 4 V34" fill="none" {SW}/>')
    return svg(50, 54, body)


def record_player(shell, top):
    return svg(110, 100,
               f'<rect x="6" y="46" width="98" height="48" rx="14" fill="{shell}" {SW}/>'
               f'<ellipse cx="50" cy="46" rx="40" ry="14" fill="{OUT}"/>'
               f'<ellipse cx="50" cy="46" rx="26" ry="8" fill="#8c6b9c"/>'
               f'<ellipse cx="50" cy="46" rx="9" ry="4" fill="{top}"/>'
               f'<path d="M92 30 L78 46" fill="none" {SW}/><circle cx="92" cy="28" r="7" fill="#d9d9e8" {SW}/>'
               f'<circle cx="24" cy="72" r="7" fill="#ffffff" {SW}/><circle cx="46" cy="72" r="7" fill="#ffe066" {SW}/>')


def gramophone():
    return svg(120, 150,
               f'<rect x="14" y="100" width="92" height="44" rx="12" fill="#b77a45" {SW}/>'
               f'<ellipse cx="60" cy="100" rx="42" ry="10" fill="{OUT}"/>'
               f'<path d="M62 98 V70 Q62 56 74 50" fill="none" stroke="#ffcc33" stroke-width="10" stroke-linecap="round"/>'
               f'<path d="M62 98 V70 Q62 56 74 50" fill="none" stroke="#5a3d5c" stroke-width="3" stroke-linecap="round"/>'
               f'<path d="M70 56 L112 8 Q118 40 104 70 Z" fill="#ffcc33" {SW}/>'
               f'<path d="M112 8 Q92 30 104 70" fill="none" stroke="#ff9f1c" stroke-width="4"/>'
               f'<circle cx="34" cy="122" r="7" fill="#ffe066" {SW}/>')


def spotlight():
    return svg(220, 300,
               '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
               '<stop offset="0" stop-color="#fff7b0" stop-opacity="0.85"/>'
               '<stop offset="1" stop-color="#fff7b0" stop-opacity="0.1"/></linearGradient></defs>'
               '<path d="M96 0 H124 L216 300 H4 Z" fill="url(#g)"/>')


def candle(wax):
    return svg(40, 100,
               f'<path d="M20 8 V22" stroke="{OUT}" stroke-width="4" stroke-linecap="round"/>'
               f'<rect x="8" y="22" width="24" height="60" rx="8" fill="{wax}" {SW}/>'
               f'<path d="M12 34 q8 8 16 0" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
               f'<ellipse cx="20" cy="88" rx="18" ry="8" fill="#ffcc33" {SW}/>')


def flame():
    return svg(40, 56,
               f'<path d="M20 4 Q36 26 32 38 Q28 52 20 52 Q12 52 8 38 Q4 26 20 4 Z" fill="#ffb703" stroke="#ff7b00" stroke-width="3"/>'
               f'<path d="M20 22 Q28 34 26 42 Q24 48 20 48 Q16 48 14 42 Q12 34 20 22 Z" fill="#fff3a0"/>')


def soap():
    bubbles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="0.9" stroke="#8cc8ff" stroke-width="3"/>'
                      for x, y, r in ((16, 11, 6), (32, 7, 5), (45, 13, 7)))
    return svg(62, 44, f'<rect x="5" y="17" width="52" height="24" rx="10" fill="#9fe3ff" {SW}/>'
                       f'<path d="M14 26 H34" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>{bubbles}')


def chandelier():
    arms = "".join(f'<path d="M110 70 Q{x} 100 {x} 70" fill="none" stroke="#ffcc33" stroke-width="9" stroke-linecap="round"/>'
                   for x in (30, 70, 150, 190))
    cups = "".join(f'<rect x="{x - 9}" y="52" width="18" height="20" rx="5" fill="#fff6d6" {SW}/>'
                   f'<path d="M{x} 20 Q{x + 12} 38 {x} 48 Q{x - 12} 38 {x} 20 Z" fill="#ffb703" stroke="#ff7b00" stroke-width="3"/>'
                   for x in (30, 70, 150, 190))
    drops = "".join(f'<path d="M{x} 96 l8 12 l-8 12 l-8 -12 Z" fill="#bde8ff" {SW}/>' for x in (60, 110, 160))
    return svg(220, 130,
               f'<path d="M110 0 V60" stroke="{OUT}" stroke-width="5"/>{arms}'
               f'<ellipse cx="110" cy="74" rx="26" ry="18" fill="#ffcc33" {SW}/>{cups}{drops}')


def painting_frame():
    hills = ('<path d="M22 150 Q70 96 120 132 Q170 90 218 140 V170 H22 Z" fill="#8fd67a"/>'
             '<rect x="96" y="70" width="48" height="60" fill="#ffd1e6" stroke="#5a3d5c" stroke-width="4"/>'
             '<path d="M92 72 L120 44 L148 72 Z" fill="#c77dff" stroke="#5a3d5c" stroke-width="4" stroke-linejoin="round"/>'
             '<rect x="112" y="104" width="16" height="26" rx="8" fill="#b77a45"/>'
             '<path d="M44 116 A76 76 0 0 1 196 116" fill="none" stroke="#ff6b6b" stroke-width="8"/>'
             '<path d="M52 118 A68 68 0 0 1 188 118" fill="none" stroke="#ffd166" stroke-width="8"/>'
             '<path d="M60 120 A60 60 0 0 1 180 120" fill="none" stroke="#7fd3ff" stroke-width="8"/>')
    return svg(240, 190,
               f'<rect x="8" y="8" width="224" height="174" rx="18" fill="#ffcc33" {SW}/>'
               f'<rect x="22" y="22" width="196" height="146" rx="8" fill="#cdebff"/>{hills}'
               f'<rect x="22" y="22" width="196" height="146" rx="8" fill="none" {SW}/>'
               + "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="#ff9f1c"/>' for x, y in ((8, 8), (232, 8), (8, 182), (232, 182))))


def painting_curtain():
    folds = "".join(f'<path d="M{x} 10 V160" stroke="#c2185b" stroke-width="5" stroke-linecap="round"/>' for x in (50, 90, 130, 170))
    return svg(220, 170,
               f'<path d="M6 6 H214 V150 Q188 166 162 150 Q136 166 110 150 Q84 166 58 150 Q32 166 6 150 Z" fill="#ff4f8b" {SW}/>'
               f'{folds}<rect x="6" y="6" width="208" height="22" rx="10" fill="#ffcc33" {SW}/>')


def sparkle():
    return svg(60, 60, '<path d="M30 2 L37 23 L58 30 L37 37 L30 58 L23 37 L2 30 L23 23 Z" fill="#fff3a0" '
                       'stroke="#ffb703" stroke-width="3" stroke-linejoin="round"/>')


def microphone():
    return svg(44, 100,
               f'<rect x="16" y="40" width="12" height="54" rx="6" fill="{OUT}"/>'
               f'<circle cx="22" cy="24" r="18" fill="#d9d9e8" {SW}/>'
               f'<path d="M10 20 H34 M10 28 H34" stroke="#9a8aa8" stroke-width="3"/>'
               f'<rect x="12" y="44" width="20" height="10" rx="4" fill="#ff4fa3"/>')


def cupcake():
    return svg(70, 76,
               f'<path d="M12 40 L20 72 H50 L58 40 Z" fill="#7fd3ff" {SW}/>'
               f'<path d="M8 42 Q8 14 35 12 Q62 14 62 42 Z" fill="#ffb3d1" {SW}/>'
               f'<circle cx="35" cy="10" r="7" fill="#ff4f4f" {SW}/>'
               f'<circle cx="24" cy="28" r="3" fill="#ffe066"/><circle cx="44" cy="30" r="3" fill="#7fd67a"/>')


def party_table():
    return svg(220, 140,
               f'<rect x="30" y="60" width="18" height="76" rx="6" fill="#b77a45" {SW}/>'
               f'<rect x="172" y="60" width="18" height="76" rx="6" fill="#b77a45" {SW}/>'
               f'<rect x="6" y="36" width="208" height="30" rx="12" fill="#ffd6ea" {SW}/>'
               f'<path d="M10 66 Q30 86 50 66 Q70 86 90 66 Q110 86 130 66 Q150 86 170 66 Q190 86 210 66" fill="#ff7fb6" {SW}/>')


# ------------------------------------------------------------------ skeletons

def slot_image(name, w, h, **place):
    return {"sprite": f"Sprites/Room04/{name}.svg", "width": w, "height": h, **place}


def float_up(t0, dur, dx):
    return {"translate": [{"time": t0, "x": 0, "y": 0}, {"time": t0 + dur, "x": dx, "y": 0.6}]}


def fade(t0, dur):
    return [{"time": t0, "color": "#FFFFFFFF"}, {"time": t0 + dur, "color": "#FFFFFF00"}]


def piano_skeleton():
    notes = ["note1", "note2", "note3"]
    bones = [{"name": "root"}, {"name": "body", "parent": "root"},
             {"name": "lock", "parent": "body", "y": -0.05},
             {"name": "cover", "parent": "body", "y": -0.3}] + \
            [{"name": n, "parent": "body", "x": -0.6 + i * 0.6, "y": 0.75} for i, n in enumerate(notes)]
    slots = [{"name": "body", "bone": "body", "attachment": "body"},
             {"name": "cover", "bone": "cover", "attachment": "cover"},
             {"name": "lock", "bone": "lock", "attachment": "lock"}] + \
            [{"name": n, "bone": n} for n in notes]
    skin = {"body": {"body": slot_image("Piano", 2.4, 2.0)},
            "cover": {"cover": slot_image("PianoCover", 2.3, 0.8)},
            "lock": {"lock": slot_image("Padlock", 0.7, 0.8)}}
    for n in notes:
        skin[n] = {"noteA": slot_image("Note1", 0.42, 0.46), "noteB": slot_image("Note2", 0.42, 0.46)}

    def tune(kind, period, sway):
        bones_a, slots_a = {}, {"lock": {"attachment": [{"time": 0, "name": None}]},
                                "cover": {"attachment": [{"time": 0, "name": None}]}}
        for i, n in enumerate(notes):
            t0 = i * period / 3
            bones_a[n] = float_up(t0, period * 0.8, (-1) ** i * 0.2)
            slots_a[n] = {"attachment": [{"time": 0, "name": None}, {"time": t0, "name": kind}],
                          "color": fade(t0, period * 0.8)}
        bones_a["body"] = {"rotate": [{"time": 0, "angle": 0}, {"time": period / 4, "angle": sway},
                                      {"time": period * 3 / 4, "angle": -sway}, {"time": period, "angle": 0}],
                           "scale": [{"time": 0, "x": 1, "y": 1}, {"time": period / 2, "x": 1.03, "y": 0.97},
                                     {"time": period, "x": 1, "y": 1}]}
        return {"duration": period, "bones": bones_a, "slots": slots_a}

    animations = {
        "lock": {"duration": 1.2, "bones": {"lock": {"rotate": [
            {"time": 0, "angle": 0}, {"time": 0.2, "angle": 12}, {"time": 0.5, "angle": -10}, {"time": 0.8, "angle": 0}]}},
            "slots": {"lock": {"attachment": [{"time": 0, "name": "lock"}]},
                      "cover": {"attachment": [{"time": 0, "name": "cover"}]}}},
        "play_music1": tune("noteA", 1.6, 2),
        "play_music2": tune("noteB", 1.0, 4),
    }
    return {"name": "Piano", "bones": bones, "slots": slots, "skins": {"default": skin}, "animations": animations}


def painting_skeleton():
    bones = [{"name": "root"}, {"name": "frame", "parent": "root"},
             {"name": "curtain", "parent": "frame", "y": 0.05},
             {"name": "lock", "parent": "frame", "y": -0.2},
             {"name": "shine", "parent": "frame", "x": 0.75, "y": 0.55}]
    slots = [{"name": "frame", "bone": "frame", "attachment": "frame"},
             {"name": "curtain", "bone": "curtain", "attachment": "curtain"},
             {"name": "lock", "bone": "lock", "attachment": "lock"},
             {"name": "shine", "bone": "shine"}]
    skin = {"frame": {"frame": slot_image("PaintingFrame", 2.4, 1.9)},
            "curtain": {"curtain": slot_image("PaintingCurtain", 2.2, 1.7)},
            "lock": {"lock": slot_image("Padlock", 0.6, 0.7)},
            "shine": {"shine": slot_image("Sparkle", 0.45, 0.45)}}
    hidden = {"curtain": {"attachment": [{"time": 0, "name": None}]},
              "lock": {"attachment": [{"time": 0, "name": None}]}}
    animations = {
        "lock": {"duration": 1.6, "bones": {"lock": {"rotate": [
            {"time": 0, "angle": 0}, {"time": 0.2, "angle": 10}, {"time": 0.5, "angle": -8}, {"time": 0.8, "angle": 0}]},
            "curtain": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.8, "x": 1.0, "y": 0.98}, {"time": 1.6, "x": 1, "y": 1}]}},
            "slots": {"curtain": {"attachment": [{"time": 0, "name": "curtain"}]},
                      "lock": {"attachment": [{"time": 0, "name": "lock"}]},
                      "shine": {"attachment": [{"time": 0, "name": None}]}}},
        "open": {"duration": 2.0, "bones": {
            "curtain": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1.2, "x": 0, "y": 0.75}],
                        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1.2, "x": 1, "y": 0.1}]},
            "lock": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.6, "x": 0, "y": -0.8}]},
            "shine": {"rotate": [{"time": 0, "angle": 0}, {"time": 2.0, "angle": 180}],
                      "scale": [{"time": 0, "x": 0.2, "y": 0.2}, {"time": 1.0, "x": 1.4, "y": 1.4}, {"time": 2.0, "x": 1, "y": 1}]}},
            "slots": {"curtain": {"attachment": [{"time": 0, "name": "curtain"}, {"time": 1.2, "name": None}]},
                      "lock": {"attachment": [{"time": 0, "name": "lock"}, {"time": 0.6, "name": None}],
                               "color": fade(0, 0.6)},
                      "shine": {"attachment": [{"time": 0, "name": "shine"}]}}},
        "open_idle": {"duration": 2.4, "bones": {"shine": {
            "scale": [{"time": 0, "x": 0.6, "y": 0.6}, {"time": 1.2, "x": 1.1, "y": 1.1}, {"time": 2.4, "x": 0.6, "y": 0.6}],
            "rotate": [{"time": 0, "angle": 0}, {"time": 2.4, "angle": 90}]}},
            "slots": dict(hidden, shine={"attachment": [{"time": 0, "name": "shine"}]})},
    }
    return {"name": "Painting", "bones": bones, "slots": slots, "skins": {"default": skin}, "animations": animations}


def art():
    files = {}
    pictures = {
        "Piano": piano(), "PianoBox": box(240, 200), "PianoCover": piano_cover(), "Padlock": padlock(),
        "Note1": note(1, "#ff4fa3"), "Note2": note(2, "#3d8bff"),
        "PartyVinyl": record_player("#ff7fb6", "#ffe066"), "StageVinyl": gramophone(), "Spotlight": spotlight(),
        "Candle": candle("#ffd1e6"), "CandleBlue": candle("#bde8ff"), "Flame": flame(), "Soap": soap(),
        "Chandelier": chandelier(), "PaintingBox": box(240, 190), "PaintingFrame": painting_frame(),
        "PaintingCurtain": painting_curtain(), "Sparkle": sparkle(), "Microphone": microphone(),
        "Cupcake": cupcake(),
    }
    for name, text in pictures.items():
        files[os.path.join(SPRITES, name + ".svg")] = text
    files[os.path.join(CONTENT, "Skeletons", "Piano", "Piano.json")] = dumps(piano_skeleton())
    files[os.path.join(CONTENT, "Skeletons", "Painting", "Painting.json")] = dumps(painting_skeleton())
    swing = {"defaultState": "Swing", "states": [{"name": "Swing", "clip": {
        "length": 2.4, "loop": False,
        "curves": [{"path": "", "property": "rotation",
                    "keys": [[0, 0], [0.4, 8], [0.9, -6], [1.4, 4], [1.9, -2], [2.4, 0]]}],
        "events": [{"time": 2.4, "method": "DisActiveAnim"}]}}]}
    bob = {"defaultState": "Bob", "states": [{"name": "Bob", "clip": {
        "length": 0.5, "loop": True,
        "curves": [{"path": "", "property": "scale", "keys": [[0, [1, 1]], [0.25, [1.06, 0.94]], [0.5, [1, 1]]]}]}}]}
    files[os.path.join(CONTENT, "Animations", "Props", "ChandelierSwing.json")] = dumps(swing)
    files[os.path.join(CONTENT, "Animations", "Props", "VinylBob.json")] = dumps(bob)
    return files


# ------------------------------------------------------------------ the rows

def flame_part(y):
    return {"name": "Flame", "position": [0.0, y], "components": [
        {"class": "ParticleSystem", "Duration": 1, "Looping": True, "PlayOnAwake": True, "RateOverTime": 14,
         "MaxParticles": 12, "StartLifetime": [0.25, 0.4], "StartSpeed": [0.2, 0.4], "StartSize": [0.16, 0.24],
         "ShapeRadius": 0.02, "Direction": 90, "ConeAngle": 10, "SizeOverLife": [1, 0.4],
         "StartColor": "#FFFFFFFF", "EndColor": "#FFD08000", "Sprite": "Sprites/Room04/Flame.svg",
         "SortingOrder": 150}]}


def notes_part(name, y, order=210):
    return {"name": name, "position": [0.0, y], "components": [
        {"class": "ParticleSystem", "Duration": 1, "Looping": True, "PlayOnAwake": True, "RateOverTime": 2.5,
         "MaxParticles": 8, "StartLifetime": [1.2, 1.8], "StartSpeed": [0.4, 0.7], "StartSize": [0.3, 0.4],
         "StartRotation": [-15, 15], "ShapeRadius": 0.2, "Direction": 90, "ConeAngle": 50,
         "SizeOverLife": [0.8, 1.1], "StartColor": "#FFFFFFFF", "EndColor": "#FFFFFF00",
         "Sprite": "Sprites/Room04/Note1.svg", "SortingOrder": order}]}


def candle_row(name, sprite, x, **where):
    return I(name, sprite, x=x, tag="Candle", level=0, kind=("CandleController", "HOLDABLE", {"_effect": "Flame#ParticleSystem"}),
             parts=[flame_part(0.55)], note="lit; soap touching it puts the flame out until the soap goes", **where)


def items(index):
    return [
        # --- floor 0: the music room ---
        I("Piano", "PianoBox", x=-2.35, bottom=F0 + 0.2, tag="Piano", level=3, drag=False,
          kind=("PianoController", "ITEM", {"_skeleton": "Mesh#SkeletonAnimation"}),
          note="locked until a rewarded ad is watched; then each tap switches its two tunes",
          parts=[{"name": "Mesh", "components": [
              {"class": "SkeletonAnimation", "SkeletonData": PIANO_SKELETON, "InitialAnimation": "lock",
               "Loop": False, "SortingOrder": 100}]}]),
        I("PartyVinyl", x=1.4, on="Table01", tag="Vinyl", level=1, parent="Table01", drag=False,
          note="each tap switches the party song and its dancing notes",
          props=[{"class": "VinylBirthday", "_music": "Music", "_isMusicOn": False, "_song": "PARTY"}],
          parts=[dict(notes_part("Music", 0.45), active=False)]),
        candle_row("Candle01", "Candle", 0.62, on="Table01", parent="Table01"),
        I("Cupcake", x=0.2, bottom=F1 - 0.7, tag="Cake", level=0, kind=EATABLE()),
        I("Chandelier", x=0.3, y=5.6, tag="Chandelier", level=3, drag=False, index=30,
          note="a tap sets it swinging until its swing ends",
          props=[{"class": "Animator", "enabled": False, "Controller": "Animations/Props/ChandelierSwing"},
                 {"class": "ChandelierController", "_anim": "#Animator"}]),
        I("Painting", "PaintingBox", x=-1.2, y=2.6, tag="Painting", level=3, drag=False, index=30,
          note="covered until a rewarded ad is watched; then it opens for good",
          props=[{"class": "PantingController", "_skeleton": "Mesh#SkeletonAnimation"}],
          parts=[{"name": "Mesh", "components": [
              {"class": "SkeletonAnimation", "SkeletonData": PAINTING_SKELETON, "InitialAnimation": "lock",
               "Loop": True, "SortingOrder": 30}]}]),
        I("Soap", x=1.15, on="Shelf01", tag="Soap", level=0, parent="Shelf01", kind=HOLDABLE(),
          note="puts candles out"),
        # --- floor 1: the stage ---
        I("Stage", R + "Stage", x=-0.45, bottom=F1 - 0.65, tag="Stage", layer="Layer3", level=3,
          note="dolls stand on it under stars; the record player beside it plays the stage song",
          props=[{"class": "StageController", "particalStar": "Prefabs/Effects/Stars", "temp": "Temp"}],
          parts=[{"name": "Temp", "position": [0.0, 1.2]},
                 {"name": "Standing", "tag": "Stage", "layer": "Default", "position": [0.0, 1.075],
                  "components": [{"class": "BoxCollider2D", "IsTrigger": True, "Size": [1.72, 1.55]}]}]),
        I("StageVinyl", x=0.85, bottom=F1 - 0.75, tag="Vinyl", level=3, drag=False,
          note="plays the stage song while dolls stand on the stage",
          props=[{"class": "Animator", "enabled": False, "Controller": "Animations/Props/VinylBob"},
                 {"class": "VinylController", "partical": "Notes", "paticalSpotlight": "Spotlight",
                  "animator": "#Animator", "_soundOnStage": "STAGE"}],
          parts=[dict(notes_part("Notes", 0.6), active=False),
                 {"name": "Spotlight", "active": False, "position": [-1.3, 1.6], "components": [
                     {"class": "SpriteRenderer", "Sprite": "Sprites/Room04/Spotlight.svg", "SortingOrder": 205}]}]),
        I("Microphone", x=-0.05, on="Stage", tag="Microphone", level=1, parent="Stage", kind=HOLDABLE()),
        candle_row("Candle02", "CandleBlue", -1.33, on="Dresser", parent="Dresser"),
        # --- the dolls, a sofa to listen from, treats ---
        # upstairs by the stage's record player, clear of the screen's buttons on the right
        D("Doll01", x=1.35, bottom=F1 - 0.85, id_doll=1, base="Female", clothes_default=1, hair_default=2,
          dress=9, hair=15, hat=2, eyes=3, lip=2, dressed=True),
        D("Doll02", x=-0.4, y=-3.72, seat="Chair01", id_doll=2, base="Male", clothes_default=2,
          hair_default=1, dress=12, hair=4, hat=0, eyes=5, lip=1, dressed=True),
        D("Doll03", x=-1.75, bottom=F1 - 0.85, id_doll=3, base="Female1", clothes_default=3, hair_default=3,
          dress=6, hair=9, hat=1, eyes=2, lip=4, dressed=True),
        I("Cake", R + "Cake", x=2.2, bottom=F1 - 0.85, tag="Cake", level=0,
          kind=EATABLE("Room00/CakeBite1", "Room00/CakeBite2")),
        I("Orange", R + "Orange", x=3.0, bottom=F1 - 0.6, level=0, kind=EATABLE()),
        I("Wand", R + "Wand", x=-0.9, on="Stage", tag="Wand", level=0, parent="Stage", kind=HOLDABLE()),
    ]
