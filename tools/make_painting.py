#!/usr/bin/env python3
"""Writes the dress-painting content: the 14 dress templates ("TemplateDress/Set35" ..
"TemplateDress/Set48") with their part pictures and outlines, the painted-dress models
dolls wear ("TemplateDress/Custom/Dress35" ..), the brush of each tool, the three colour
folders ("Colors/Solid", "Colors/Gradient", "Colors/Giltter") and the painting set-up
("Prefabs/Painting/DrawManager") and the
draw-dress screen ("Scenes/DrawDress") with its art.

Python 3 standard library only. The output is committed, so a build never runs this.

    tools/make_painting.py            # write the files under content/
    tools/make_painting.py --check    # exit 1 when the committed files differ

Units: 100 px of an SVG = 1 world unit. A template is laid out around its own origin;
the painting manager puts that origin at world (0, 1) and its texture camera sees 2.56
units each way (512 x 512 px). The saved picture is framed per template (the manager's
four framing lists), so each dress is drawn to fill its own frame: FRAMES below repeats
those numbers (half height of the frame and its centre) to size the dresses.

Every paintable part is a node with a sprite and a polygon collider of the same shape on
the "DressParts" layer; the node's name is the part's name. The outline sits on the
"DressBake" layer, hidden until the save. Locked swatches are the palette indexes 3, 5,
8, 14, 17 and 19 of every folder, so each folder has 20 colours.
"""

import argparse
import json
import math
import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# (orthographic size, x, y) of the save frame per template, index = id - 35.
FRAMES = [(1.95, 0, 0), (2.02, 0, 0.15), (2.25, 0, 0.15), (2.05, 0, 0.16), (2.17, 0, 0.3),
          (2.08, 0, 0.1), (2.1, 0, 0.08), (2.05, 0, 0.08), (2.0, 0, 0.15), (2.07, 0, 0.08),
          (2.56, 0, -0.08), (2.56, 0.05, -0.04), (2.56, 0.05, -0.04), (2.58, 0.07, -0.04)]

OUTLINE = "#6B3F7A"

# One style per template: shoulders, waist and hem half-widths (in units of the frame's
# half height), skirt shape, sleeves and trims, and the unpainted look.
STYLES = [
    dict(name="Sundress", shoulder=0.30, waist=0.22, hem=0.62, skirt="aline", sleeves="none", belt=True, bow=False, collar=False, frill=False, base="#FFF7FB"),
    dict(name="Party", shoulder=0.34, waist=0.20, hem=0.78, skirt="flare", sleeves="puff", belt=True, bow=True, collar=False, frill=False, base="#FFF4F8"),
    dict(name="Ballgown", shoulder=0.30, waist=0.18, hem=0.86, skirt="bell", sleeves="none", belt=False, bow=True, collar=False, frill=True, base="#FBF6FF"),
    dict(name="School", shoulder=0.36, waist=0.26, hem=0.56, skirt="pleat", sleeves="short", belt=False, bow=False, collar=True, frill=False, base="#F6FBFF"),
    dict(name="Princess", shoulder=0.32, waist=0.19, hem=0.80, skirt="bell", sleeves="puff", belt=True, bow=False, collar=False, frill=True, base="#FFF9F0"),
    dict(name="Tulip", shoulder=0.30, waist=0.21, hem=0.60, skirt="tulip", sleeves="none", belt=True, bow=True, collar=False, frill=False, base="#F7FFF8"),
    dict(name="Winter", shoulder=0.38, waist=0.27, hem=0.62, skirt="aline", sleeves="long", belt=False, bow=False, collar=True, frill=False, base="#F4F7FF"),
    dict(name="Garden", shoulder=0.32, waist=0.22, hem=0.70, skirt="flare", sleeves="short", belt=False, bow=True, collar=False, frill=True, base="#FFFBEF"),
    dict(name="Dancer", shoulder=0.28, waist=0.18, hem=0.74, skirt="tutu", sleeves="none", belt=True, bow=False, collar=False, frill=False, base="#FFF5FC"),
    dict(name="Picnic", shoulder=0.34, waist=0.24, hem=0.64, skirt="aline", sleeves="puff", belt=False, bow=False, collar=True, frill=True, base="#F8FFF4"),
    dict(name="Starlight", shoulder=0.28, waist=0.17, hem=0.66, skirt="mermaid", sleeves="none", belt=True, bow=False, collar=False, frill=True, base="#F6F4FF"),
    dict(name="Fairy", shoulder=0.30, waist=0.18, hem=0.78, skirt="petal", sleeves="puff", belt=True, bow=True, collar=False, frill=False, base="#F3FFFC"),
    dict(name="Royal", shoulder=0.34, waist=0.20, hem=0.84, skirt="bell", sleeves="long", belt=True, bow=False, collar=True, frill=True, base="#FFF8F2"),
    dict(name="Festival", shoulder=0.32, waist=0.19, hem=0.80, skirt="flare", sleeves="short", belt=True, bow=True, collar=False, frill=True, base="#FFF6F6"),
]

SOLID = ["#FF5A8A", "#FF9F43", "#FFE14D", "#7ED957", "#2ED6C4", "#4DA3FF", "#9B6BFF", "#FF7AD9",
         "#FFFFFF", "#FF3B3B", "#B8F2E6", "#FFC6D9", "#C9A7FF", "#8FD3FF", "#FFD6A5", "#3DDC97",
         "#FF6F61", "#6C5CE7", "#00B894", "#FDCB6E"]
GRADIENT = [("#FF5A8A", "#FFD166"), ("#4DA3FF", "#B388FF"), ("#7ED957", "#2ED6C4"), ("#FF9F43", "#FF5A8A"),
            ("#FFE14D", "#7ED957"), ("#9B6BFF", "#FF7AD9"), ("#2ED6C4", "#4DA3FF"), ("#FF7AD9", "#FFE14D"),
            ("#FF3B3B", "#FF9F43"), ("#B8F2E6", "#4DA3FF"), ("#FFC6D9", "#9B6BFF"), ("#FFD6A5", "#FF6F61"),
            ("#C9A7FF", "#8FD3FF"), ("#3DDC97", "#FDCB6E"), ("#6C5CE7", "#00B894"), ("#FF6F61", "#FFE14D"),
            ("#00B894", "#8FD3FF"), ("#FDCB6E", "#FF7AD9"), ("#4DA3FF", "#7ED957"), ("#FF5A8A", "#6C5CE7")]
GLITTER = [("#FF5A8A", "#FFF3A0"), ("#4DA3FF", "#FFFFFF"), ("#9B6BFF", "#FFD6FF"), ("#FFE14D", "#FFFFFF"),
           ("#2ED6C4", "#FFFFFF"), ("#FF9F43", "#FFF3A0"), ("#7ED957", "#FFFFFF"), ("#FF7AD9", "#FFFFFF"),
           ("#C9A7FF", "#FFFFFF"), ("#FF3B3B", "#FFE14D"), ("#8FD3FF", "#FFFFFF"), ("#FFC6D9", "#FFFFFF"),
           ("#6C5CE7", "#FFD6FF"), ("#3DDC97", "#FFF3A0"), ("#FFD6A5", "#FFFFFF"), ("#00B894", "#FFFFFF"),
           ("#FF6F61", "#FFF3A0"), ("#FDCB6E", "#FFFFFF"), ("#B8F2E6", "#FFFFFF"), ("#F5F5F5", "#FFD700")]

files = {}


def put(path, text):
    files[path] = text


def put_json(path, data):
    put(path, json.dumps(data, indent=2) + "\n")


def r(v):
    return round(v, 3)


# ---------------------------------------------------------------- shapes

def chaikin(points, rounds=2):
    """Rounds the corners of a closed outline."""
    for _ in range(rounds):
        out = []
        for i, (x0, y0) in enumerate(points):
            x1, y1 = points[(i + 1) % len(points)]
            out.append((0.75 * x0 + 0.25 * x1, 0.75 * y0 + 0.25 * y1))
            out.append((0.25 * x0 + 0.75 * x1, 0.25 * y0 + 0.75 * y1))
        points = out
    return points


def skirt_outline(style, top, hem_y, waist, hem):
    kind = style["skirt"]
    pts = [(-waist, top), (waist, top)]
    if kind == "tulip":
        pts += [(hem, top - (top - hem_y) * 0.55), (hem * 0.7, hem_y), (0, hem_y + 0.06), (-hem * 0.7, hem_y),
                (-hem, top - (top - hem_y) * 0.55)]
        return pts
    if kind == "mermaid":
        mid = top - (top - hem_y) * 0.6
        pts += [(waist * 1.15, mid), (hem, hem_y), (-hem, hem_y), (-waist * 1.15, mid)]
        return pts
    if kind == "bell":
        pts += [(waist * 1.9, top - (top - hem_y) * 0.35), (hem, hem_y)]
    elif kind == "tutu":
        pts += [(hem, top - (top - hem_y) * 0.55), (hem * 1.02, hem_y)]
    else:
        pts += [(hem, hem_y)]
    # The hem: scallops for the playful skirts, a gentle curve otherwise.
    waves = {"pleat": 6, "petal": 5, "tutu": 7, "flare": 4}.get(kind, 0)
    if waves:
        for k in range(1, 2 * waves):
            x = hem - 2 * hem * k / (2 * waves)
            dip = 0.07 if k % 2 else -0.02
            pts.append((x, hem_y - dip if kind != "pleat" else hem_y - (0.04 if k % 2 else 0)))
    else:
        for k in range(1, 6):
            x = hem - 2 * hem * k / 6
            pts.append((x, hem_y - 0.05 * math.sin(math.pi * k / 6)))
    pts += [(-hem * (1.02 if kind == "tutu" else 1), hem_y)]
    if kind == "bell":
        pts += [(-waist * 1.9, top - (top - hem_y) * 0.35)]
    elif kind == "tutu":
        pts += [(-hem, top - (top - hem_y) * 0.55)]
    return pts


def dress_parts(style, half):
    """The parts of one dress: (name, outline points, sorting order, fill), units."""
    H = half * 0.9
    top = H * 0.92           # shoulder line
    waist_y = H * 0.18
    hem_y = -H * 0.98
    sh, wa, he = style["shoulder"] * half, style["waist"] * half, style["hem"] * half
    parts = []
    base = style["base"]
    neck = sh * 0.45
    bodice = [(-sh, top), (-neck, top), (0, top - 0.22 * half * (1.2 if style["collar"] else 1)), (neck, top),
              (sh, top), (sh * 0.92, top - 0.25 * half), (wa, waist_y), (-wa, waist_y), (-sh * 0.92, top - 0.25 * half)]
    skirt = skirt_outline(style, waist_y + 0.04, hem_y, wa, he)
    parts.append(("Skirt", chaikin(skirt), 1, base))
    parts.append(("Bodice", chaikin(bodice, 1), 2, base))
    if style["frill"]:
        fy = hem_y + 0.02
        wid = he * (0.96 if style["skirt"] != "mermaid" else 1.0)
        frill = [(-wid, fy + 0.2 * half)]
        for k in range(9):
            x = -wid + 2 * wid * (k + 0.5) / 9
            frill.append((x, fy + 0.16 * half))
        frill += [(wid, fy + 0.2 * half), (wid, fy - 0.02)]
        for k in range(9):
            x = wid - 2 * wid * (k + 0.5) / 9
            frill.append((x, fy - 0.09 * half))
        frill += [(-wid, fy - 0.02)]
        parts.append(("Frill", chaikin(frill, 1), 3, base))
    if style["sleeves"] != "none":
        kind = style["sleeves"]
        length = {"short": 0.30, "puff": 0.28, "long": 0.78}[kind] * half
        width = {"short": 0.17, "puff": 0.24, "long": 0.15}[kind] * half
        for side, name in ((-1, "SleeveLeft"), (1, "SleeveRight")):
            x0 = side * sh
            pts = [(x0 - side * 0.02, top + 0.02), (x0 + side * width, top - 0.03),
                   (x0 + side * (width + length * 0.55), top - length),
                   (x0 + side * (length * 0.45), top - length - width * 0.5),
                   (x0 - side * 0.05, top - width * 1.3)]
            if kind == "puff":
                pts = [(x0 - side * 0.03, top + 0.03), (x0 + side * width * 0.8, top + 0.06),
                       (x0 + side * width * 1.3, top - width * 0.6), (x0 + side * width * 0.9, top - width * 1.4),
                       (x0 - side * 0.02, top - width * 1.2)]
            parts.append((name, chaikin(pts), 4, base))
    if style["belt"]:
        bh = 0.11 * half
        parts.append(("Belt", chaikin([(-wa * 1.06, waist_y + bh), (wa * 1.06, waist_y + bh),
                                       (wa * 1.08, waist_y - bh * 0.6), (-wa * 1.08, waist_y - bh * 0.6)], 1), 5, base))
    if style["collar"]:
        c = neck * 1.25
        parts.append(("Collar", chaikin([(-c, top + 0.03), (0, top - 0.2 * half), (c, top + 0.03), (c * 0.9, top - 0.14 * half),
                                         (0, top - 0.34 * half), (-c * 0.9, top - 0.14 * half)], 1), 6, base))
    if style["bow"]:
        by = waist_y + (0.02 if style["belt"] else 0.05)
        b = 0.2 * half
        parts.append(("Bow", chaikin([(0, by), (-b, by + b * 0.6), (-b * 1.1, by - b * 0.55), (0, by - 0.02),
                                      (b * 1.1, by - b * 0.55), (b, by + b * 0.6)], 1), 7, base))
    return parts


def shade(hex_colour, f):
    h = hex_colour.lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    rgb = [max(0, min(255, int(c * f))) for c in rgb]
    return "#%02X%02X%02X" % tuple(rgb)


def path_d(points, ox, oy):
    """SVG path of an outline in units, relative to (ox, oy) at the top-left, y down."""
    cmds = []
    for i, (x, y) in enumerate(points):
        cmds.append(("M" if i == 0 else "L") + "%.1f %.1f" % ((x - ox) * 100, (oy - y) * 100))
    return " ".join(cmds) + " Z"


def bbox(points, pad=0.04):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs) - pad, max(xs) + pad, min(ys) - pad, max(ys) + pad


# ---------------------------------------------------------------- templates

def part_svg(points, fill):
    x0, x1, y0, y1 = bbox(points)
    w, h = (x1 - x0) * 100, (y1 - y0) * 100
    d = path_d(points, x0, y1)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n'
            '</svg>\n' % (round(w), round(h), round(w), round(h), d, fill, shade(fill, 0.9)))


def outline_svg(parts):
    # The whole 5.12-unit view, centred on the template origin.
    paths = "\n".join('  <path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
                      % (path_d(p[1], -2.56, 2.56), OUTLINE) for p in parts)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">\n%s\n</svg>\n'
            % paths)


def template(index):
    dress_id = 35 + index
    style = STYLES[index]
    half, fx, fy = FRAMES[index]
    parts = dress_parts(style, half)
    folder = "Sprites/Dress/Set%d" % dress_id
    children = []
    for name, pts, order, fill in parts:
        x0, x1, y0, y1 = bbox(pts)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        put("%s/%s.svg" % (folder, name), part_svg(pts, fill))
        children.append({
            "name": name, "layer": "DressParts", "position": [r(cx + fx), r(cy + fy)],
            "components": [
                {"class": "SpriteRenderer", "Sprite": "%s/%s.svg" % (folder, name), "SortingOrder": order,
                 "Material": "Materials/DrawMaterial"},
                {"class": "PolygonCollider2D", "IsTrigger": True,
                 "Points": [[r(x - cx), r(y - cy)] for x, y in pts]},
            ]})
    put("%s/Outline.svg" % folder, outline_svg(parts))
    children.append({"name": "Outline", "layer": "DressBake", "active": False, "position": [fx, fy],
                     "components": [{"class": "SpriteRenderer", "Sprite": "%s/Outline.svg" % folder,
                                     "SortingOrder": 100}]})
    put_json("TemplateDress/Set%d.json" % dress_id, {
        "name": "Set%d" % dress_id,
        "components": [{"class": "DressDrawable", "_outline": "Outline", "_id": dress_id}],
        "children": children})


DOLL_SKELETON = os.path.join(ROOT, "Skeletons", "Dolls", "Doll.json")


def dress_skeleton():
    """The painted-dress model: the doll's bones and poses, and one slot on the body bone
    that shows the saved picture (the slot's material supplies it)."""
    with open(DOLL_SKELETON, encoding="utf-8") as f:
        doll = json.load(f)
    animations = {}
    for name, anim in doll["animations"].items():
        kept = {k: v for k, v in anim.items() if k in ("duration", "bones")}
        animations[name] = kept
    put_json("Skeletons/DressCustom/DressCustom.json", {
        "name": "DressCustom",
        "bones": doll["bones"],
        "slots": [{"name": "dress", "bone": "body", "attachment": "dress"}],
        "skins": {"default": {"dress": {"dress": {"sprite": "Sprites/Painting/PictureFrame.svg",
                                                 "x": 0, "y": 0.02, "width": 1.5, "height": 1.5}}}},
        "animations": animations})


def custom_dress(index):
    dress_id = 35 + index
    # Laid over the doll like its own model (the doll's model stands 1.25 below its origin);
    # the doll gives it the material of slot `index`, which puts the saved picture on it.
    put_json("TemplateDress/Custom/Dress%d.json" % dress_id, {
        "name": "Dress%d" % dress_id,
        "children": [{"name": "Model", "position": [0, -1.25, 0],
                      "components": [{"class": "SkeletonAnimation", "SkeletonData": "Skeletons/DressCustom/DressCustom",
                                      "InitialAnimation": "idle", "Loop": True, "SortingOrder": 121}]}]})


# ---------------------------------------------------------------- colours and brushes

def solid_svg(c):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
            '  <rect width="64" height="64" fill="%s"/>\n</svg>\n' % c)


def gradient_svg(a, b):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
            '  <defs><linearGradient id="g" x1="0" y1="0" x2="0.35" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>\n'
            '  <rect width="64" height="64" fill="url(#g)"/>\n</svg>\n' % (a, b))


def glitter_svg(index, base, sparkle):
    rnd = random.Random(1000 + index)
    dots = []
    for _ in range(70):
        x, y, s = rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(1.2, 3.6)
        if rnd.random() < 0.25:
            dots.append('  <path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f Z" fill="%s"/>'
                        % (x, y - 2 * s, s * 0.6, s * 1.4, s * 1.4, s * 0.6, -s * 1.4, s * 0.6, sparkle))
            dots.append('  <path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f Z" fill="%s"/>'
                        % (x, y + 2 * s, -s * 0.6, -s * 1.4, -s * 1.4, -s * 0.6, s * 1.4, -s * 0.6, sparkle))
        else:
            dots.append('  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" fill-opacity="%.2f"/>'
                        % (x, y, s * 0.6, sparkle, rnd.uniform(0.55, 1)))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            '  <rect width="256" height="256" fill="%s"/>\n%s\n</svg>\n' % (base, "\n".join(dots)))


def colour_folder(name, svgs):
    names = []
    for i, svg in enumerate(svgs):
        fname = "Color%02d.svg" % i
        put("Colors/%s/%s" % (name, fname), svg)
        names.append(fname)
    put_json("Colors/%s/index.json" % name, {"templates": [], "assets": names})


def brushes():
    put("Sprites/Painting/BrushSpray.svg",
        '<svg xmlns="http://www.w3.org/2000/svg" width="56" height="56" viewBox="0 0 56 56">\n'
        '  <defs><radialGradient id="s"><stop offset="0" stop-color="#FFF" stop-opacity="1"/>'
        '<stop offset="0.6" stop-color="#FFF" stop-opacity="0.8"/>'
        '<stop offset="1" stop-color="#FFF" stop-opacity="0"/></radialGradient></defs>\n'
        '  <circle cx="28" cy="28" r="28" fill="url(#s)"/>\n</svg>\n')
    put("Sprites/Painting/BrushRoller.svg",
        '<svg xmlns="http://www.w3.org/2000/svg" width="84" height="30" viewBox="0 0 84 30">\n'
        '  <rect x="1" y="1" width="82" height="28" rx="12" fill="#FFF"/>\n</svg>\n')
    rnd = random.Random(7)
    dots = "\n".join('  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFF"/>'
                     % (32 + d * math.cos(a), 32 + d * math.sin(a), rnd.uniform(2, 4.5))
                     for d, a in ((rnd.uniform(0, 26), rnd.uniform(0, 2 * math.pi)) for _ in range(26)))
    put("Sprites/Painting/BrushGun.svg",
        '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
        '  <circle cx="32" cy="32" r="14" fill="#FFF"/>\n%s\n</svg>\n' % dots)
    put("Sprites/Painting/BrushErase.svg",
        '<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">\n'
        '  <circle cx="30" cy="30" r="29" fill="#FFF"/>\n</svg>\n')
    # The painted-dress models' placeholder: their material's picture replaces it.
    put("Sprites/Painting/PictureFrame.svg",
        '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">\n'
        '  <rect width="512" height="512" fill="#FFFFFF" fill-opacity="0"/>\n</svg>\n')


def layer_mask(*names):
    order = ["Default", "TransparentFX", "Ignore Raycast", "Layer2", "Water", "UI", "Layer3", "Effects",
             "DressParts", "PaintBrush", "DressBake"]
    m = 0
    for n in names:
        m |= 1 << order.index(n)
    return m


def draw_manager():
    brush = lambda t: "Sprites/Painting/Brush%s.svg" % t
    put_json("Prefabs/Painting/DrawManager.json", {
        "name": "DrawManager",
        "position": [0, 1, 0],
        "components": [{
            "class": "DrawManager", "_cameraTexture": "CameraTexture#Camera", "_cameraDraw": "CameraDraw#Camera",
            "_materialDraw": "Materials/DrawMaterial", "_materialOntop": "Materials/OntopMaterial",
            "_brush": "Brush#SpriteRenderer", "_spriteMask": "SpriteMask#SpriteMask",
            "_canvasCustom": "CanvasCustom", "_display": "CanvasCustom/Display#SpriteRenderer",
            "_bakeView": "BakeView#SpriteRenderer",
            "_listSpritesBrush": [brush("Spray"), brush("Roller"), brush("Gun"), brush("Erase")]}],
        "children": [
            {"name": "CameraTexture", "position": [0, 0, -10],
             "components": [{"class": "Camera", "OrthographicSize": 2.56, "Depth": -1,
                             "BackgroundColor": [0, 0, 0, 0],
                             "CullingMask": layer_mask("DressParts", "DressBake")}]},
            {"name": "CameraDraw", "position": [0, 0, -10],
             "components": [{"class": "Camera", "OrthographicSize": 2.56, "Depth": -2, "ClearFlags": "Nothing",
                             "BackgroundColor": [0, 0, 0, 0], "CullingMask": layer_mask("PaintBrush")}]},
            {"name": "Brush", "layer": "PaintBrush", "active": False,
             "components": [{"class": "SpriteRenderer", "Sprite": brush("Spray"), "SortingOrder": 1,
                             "MaskInteraction": "VisibleInsideMask"}]},
            {"name": "SpriteMask", "layer": "PaintBrush", "components": [{"class": "SpriteMask"}]},
            {"name": "BakeView", "layer": "DressBake", "components": [{"class": "SpriteRenderer", "SortingOrder": -100}]},
            {"name": "CanvasCustom", "active": False,
             "children": [{"name": "Display", "components": [{"class": "SpriteRenderer", "SortingOrder": 50}]}]},
        ]})


# ---------------------------------------------------------------- the screen

UI_ART = {
    "Panel": '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n'
             '  <rect x="4" y="4" width="192" height="192" rx="40" fill="#FFFFFF" fill-opacity="0.92" stroke="#E7B6E0" stroke-width="6"/>\n</svg>\n',
    "TabOn": '<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">\n'
             '  <circle cx="60" cy="60" r="56" fill="#FFD1EC" stroke="#FF5AA8" stroke-width="8"/>\n</svg>\n',
    "TabOff": '<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">\n'
              '  <circle cx="60" cy="60" r="56" fill="#FFFFFF" stroke="#D9B8E8" stroke-width="6"/>\n</svg>\n',
    "ToolSpray": '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n'
                 '  <rect x="30" y="34" width="36" height="56" rx="10" fill="#4DA3FF" stroke="#2B5F9E" stroke-width="4"/>\n'
                 '  <rect x="38" y="20" width="20" height="16" rx="4" fill="#9FD0FF" stroke="#2B5F9E" stroke-width="4"/>\n'
                 '  <circle cx="74" cy="20" r="4" fill="#FF5A8A"/><circle cx="84" cy="30" r="4" fill="#FFE14D"/>'
                 '<circle cx="80" cy="12" r="3" fill="#7ED957"/>\n</svg>\n',
    "ToolRoller": '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n'
                  '  <rect x="14" y="14" width="64" height="26" rx="12" fill="#FF9F43" stroke="#9E5A1F" stroke-width="4"/>\n'
                  '  <path d="M78 27 H88 V52 H50 V66" fill="none" stroke="#6B3F7A" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>\n'
                  '  <rect x="43" y="64" width="14" height="28" rx="6" fill="#9B6BFF" stroke="#6B3F7A" stroke-width="4"/>\n</svg>\n',
    "ToolGun": '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n'
               '  <path d="M16 40 H64 L76 32 V60 L64 52 H44 L38 84 H24 L28 52 H16 Z" fill="#FF7AD9" stroke="#8E2F74" stroke-width="4" stroke-linejoin="round"/>\n'
               '  <path d="M86 22 l3 7 7 3 -7 3 -3 7 -3 -7 -7 -3 7 -3 Z" fill="#FFE14D"/>\n'
               '  <path d="M88 56 l2 4 4 2 -4 2 -2 4 -2 -4 -4 -2 4 -2 Z" fill="#4DA3FF"/>\n</svg>\n',
    "ToolErase": '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n'
                 '  <path d="M20 62 L54 24 L82 50 L52 84 H32 Z" fill="#FFC6D9" stroke="#B0476F" stroke-width="4" stroke-linejoin="round"/>\n'
                 '  <path d="M20 62 L36 46 L64 72 L52 84 H32 Z" fill="#FFFFFF" stroke="#B0476F" stroke-width="4" stroke-linejoin="round"/>\n</svg>\n',
    "SwatchFrame": '<svg xmlns="http://www.w3.org/2000/svg" width="110" height="110" viewBox="0 0 110 110">\n'
                   '  <rect x="5" y="5" width="100" height="100" rx="26" fill="none" stroke="#FF5AA8" stroke-width="10"/>\n</svg>\n',
    "SwatchMask": '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">\n'
                  '  <rect x="3" y="3" width="90" height="90" rx="22" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="4"/>\n</svg>\n',
    "AdBadge": '<svg xmlns="http://www.w3.org/2000/svg" width="56" height="56" viewBox="0 0 56 56">\n'
               '  <circle cx="28" cy="28" r="25" fill="#FFB020" stroke="#FFFFFF" stroke-width="5"/>\n'
               '  <path d="M22 17 L40 28 L22 39 Z" fill="#FFFFFF"/>\n</svg>\n',
    "BtnSave": '<svg xmlns="http://www.w3.org/2000/svg" width="150" height="150" viewBox="0 0 150 150">\n'
               '  <circle cx="75" cy="75" r="68" fill="#7ED957" stroke="#3E8E2B" stroke-width="8"/>\n'
               '  <path d="M44 78 L66 100 L108 54" fill="none" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>\n</svg>\n',
    "BtnDressUp": '<svg xmlns="http://www.w3.org/2000/svg" width="260" height="120" viewBox="0 0 260 120">\n'
                  '  <rect x="6" y="6" width="248" height="108" rx="54" fill="#FF5AA8" stroke="#B0306F" stroke-width="8"/>\n'
                  '  <path d="M104 40 Q104 28 116 28 Q128 28 128 40 Q128 48 120 52 L130 60 H150 L120 44" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>\n'
                  '  <path d="M100 60 H160 L174 92 H86 Z" fill="#FFFFFF"/>\n</svg>\n',
    "Blocker": '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8">\n'
               '  <rect width="8" height="8" fill="#FFFFFF" fill-opacity="0"/>\n</svg>\n',
}


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"class": "RectTransform", "AnchorMin": anchor_min, "AnchorMax": anchor_max, "Pivot": pivot,
            "AnchoredPosition": pos, "SizeDelta": size}


def ui(name, rt, *components, children=None, active=True):
    node = {"name": name, "layer": "UI", "components": [rt] + list(components)}
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    return node


def image(sprite, raycast=True, colour=None):
    c = {"class": "Image", "Sprite": "Sprites/Painting/UI/%s.svg" % sprite}
    if not raycast:
        c["RaycastTarget"] = False
    if colour:
        c["Color"] = colour
    return c


def button(method, target="/#DrawDress"):
    return {"class": "Button", "OnClick": [{"target": target, "method": method}]}


# Laid out for a screen with no banner: AboveBanner lifts the palette over a banner strip.
PALETTE_Y = 24


def palette(name, y, active):
    return ui(name, rect([0, 0], [1, 0], [0.5, 0], [-70, y], [-180, 150]),
              {"class": "ScrollList", "Content": "Content#RectTransform", "Horizontal": True, "Vertical": False,
               "Movement": "Clamped"},
              image("Panel"),
              {"class": "AboveBanner"},
              children=[ui("Content", rect([0, 0], [0, 1], [0, 0.5], [16, 0], [2400, 0]),)],
              active=active)


def draw_screen():
    for name, svg in UI_ART.items():
        put("Sprites/Painting/UI/%s.svg" % name, svg)
    tools = ["Spray", "Roller", "Gun", "Erase"]
    tabs = []
    for i, tool in enumerate(tools):
        tabs.append(ui("Tab%s" % tool, rect([0.5, 1], [0.5, 1], [0.5, 0.5], [0, -80 - 140 * i], [120, 120]),
                       image("TabOff"),
                       {"class": "TabToolDraw", "_draw": "/#DrawDress", "_bgIcon": "#Image",
                        "_selected": "Sprites/Painting/UI/TabOn.svg", "_Unselected": "Sprites/Painting/UI/TabOff.svg",
                        "Type": tool},
                       button("OnClickTab", "#TabToolDraw"),
                       children=[ui("Icon", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [84, 84]),
                                    image("Tool%s" % tool, raycast=False))]))
    swatch = ui("ColorPreview", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [110, 110]),
                image("Blocker"),
                {"class": "ColorPreview", "_imgPreview": "Colour#Image", "_icAds": "Ads", "_icSelected": "Selected"},
                button("OnClickItem", "#ColorPreview"),
                children=[
                    ui("Colour", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [88, 88]),
                       {"class": "Image", "Sprite": "Colors/Solid/Color00.svg", "RaycastTarget": False}),
                    ui("Selected", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [110, 110]),
                       image("SwatchFrame", raycast=False), active=False),
                    ui("Ads", rect([1, 1], [1, 1], [0.5, 0.5], [-14, -14], [48, 48]),
                       image("AdBadge", raycast=False), active=False),
                ], active=False)
    # The screen lies under the navigator's canvas; it has no background of its own, so the
    # dress (drawn by the main camera) shows through between the controls.
    put_json("Scenes/DrawDress.json", {
        "name": "DrawDress", "layer": "UI",
        "components": [
            {"class": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
            {"class": "DrawDress", "_sceneContent": "Content#AlphaGroup",
             "_panelRight": "Content/PanelRight#RectTransform", "_scroll": "Content/Palette#ScrollList",
             "_scrollCollap": "Content/PaletteCollap#ScrollList", "_colorPreview": "Content/ColorPreview#ColorPreview",
             "_listTab": ["Content/PanelRight/Tab%s#TabToolDraw" % t for t in tools],
             "_btnDressUp": "Content/BtnDressUp", "_btnSave": "Content/BtnSave", "_panel": "Content/Blocker"}],
        "children": [
            ui("Content", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), {"class": "AlphaGroup"}, children=[
                ui("PanelRight", rect([1, 1], [1, 1], [1, 1], [-12, -190], [150, 600]), image("Panel"), children=tabs),
                palette("Palette", PALETTE_Y, True),
                palette("PaletteCollap", PALETTE_Y, False),
                ui("BtnBack", rect([0, 1], [0, 1], [0, 1], [24, -24], [130, 130]),
                   {"class": "Image", "Sprite": "Sprites/UI/BtnBack.svg"}, button("OnClickBack")),
                ui("BtnSave", rect([1, 1], [1, 1], [1, 1], [-24, -24], [140, 140]), image("BtnSave"),
                   button("OnClickSaveDress")),
                ui("BtnDressUp", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 60], [300, 138]), image("BtnDressUp"),
                   button("OnClickDressUp"), {"class": "AboveBanner"}, active=False),
                swatch,
                # Holds taps off the screen while it settles in (hidden after two seconds).
                ui("Blocker", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), image("Blocker")),
            ])]})

def build():
    dress_skeleton()
    for i in range(14):
        template(i)
        custom_dress(i)
    colour_folder("Solid", [solid_svg(c) for c in SOLID])
    colour_folder("Gradient", [gradient_svg(a, b) for a, b in GRADIENT])
    colour_folder("Giltter", [glitter_svg(i, a, b) for i, (a, b) in enumerate(GLITTER)])
    brushes()
    draw_manager()
    draw_screen()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true", help="compare with the committed files")
    args = ap.parse_args()
    build()
    bad = []
    for rel, text in sorted(files.items()):
        path = os.path.join(ROOT, rel)
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        bad.append(rel)
            except OSError:
                bad.append(rel)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if args.check:
        for rel in bad:
            print("differs: content/" + rel)
        return 1 if bad else 0
    print("wrote %d files" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
