#!/usr/bin/env python3
"""Writes castle 0's room as content: the item templates of "DataInRoom/DataRoom00"
(one JSON template per item plus the folder's index.json) and the room template
"Rooms/Room00".

Python 3 standard library only. The output is committed, so a build never runs this.

    tools/make_room00.py             # write content/DataInRoom/DataRoom00 and content/Rooms/Room00.json
    tools/make_room00.py --check     # exit 1 when the committed files differ from what this writes
    tools/make_room00.py --preview room.svg   # the room drawn from the table (for rsvg-convert)

THE ORDER OF ITEMS IS THE SAVE FORMAT. An item's position in ITEMS is its id: the
castle's save file (Room00.json in the data folder) matches record i to item i. Add new
items (the dolls, new props) only at the END of ITEMS; never reorder, rename into another
slot or remove one (retire an item by making it inactive instead).

The room, bottom to top (world units, 100 px of an SVG = 1 unit, sprite pivot in the middle):

  floor 0  living room   y -6 .. 10.1   things stand at y -4.5 (back -4.3, front -5.35);
                                        Ground strip top -4.5; wall zone y -2.6 .. 10.6
  floor 1  bedroom       y 10.1 .. 21.1 things stand at y 11.0 (back 11.25, front 10.4);
                                        Ground strip top 11.0; wall zone y 12.9 .. 25.6
  attic                  y 21.1 .. 25.6 decoration only (inside the floor 1 wall zone)

Why these heights: an item takes its drawing order from its height only for y in (-5, 0),
(0, 2) and (10, 17). Everything that stands on a floor has its centre inside one of those
bands, so dropping it anywhere on a floor layers it by depth. The wall zones start
WALL_CLEARANCE above their Ground strip: an item let go over a wall turns dynamic and
stops only when its trigger *enters* a "Ground" (or seat) collider, so an item whose
centre is over a wall must not already overlap the Ground below it (it would fall
through the floor and never stop). WALL_CLEARANCE covers the tallest item and a doll.

Changes from the artist's three-storey layout (notes/room00_layout.md), all for the bands:
- Two floors instead of three: the middle storey stood at y 5.5, where nothing layers by
  height. Its wallpaper (BG_Floor1) now hangs behind the living room as the upper part of
  floor 0's tall wall; the bedroom (BG_Floor2) moved down to stand at 11.0; the attic above
  the bedroom's ceiling trim shows the top of the living-room art again (BG_Attic).
- The dining set (Table02 with plate, cake, teapot, cup; both chairs) moved to floor 0's
  back row; Table01 became the coffee table in front of the sofa; the dresser stands in
  front of the wardrobe; wall shelves and frames moved to walls clear of the BG windows.
- Fireplace and Lamp are not used (no floor space left on two floors); their sprites stay.
- Wall zones start WALL_CLEARANCE above the floor (the artist's began at the skirting:
  a tall thing let go just above the skirting overlapped the Ground strip and fell out of
  the room).
- Receivers carry their own tag ("Shelf", "Dresser", "Vanity"): a receiver never takes a
  thing with its own tag, so untagged shelves could not take untagged books or fruit.
- Receivers' colliders reach PUT_ZONE above their surface (where a thing put on them has
  its centre); a box of the sprite alone missed anything set down on a shelf or bed.
- The vanity's "MirrorTable" tag sits on its glass (a child collider): over the glass the
  mirror-table rule applies (drawn by the vanity, falls), its table top is a surface that
  takes things like any other; with the tag on the whole vanity nothing could be put on it.
- Furniture that carries things but should not itself go onto a sofa or bed is Level 3
  (tables, chairs, dresser); the basket and the wall shelves are Level 2.
- The cups' tea overlay and the teapot's steam are left to the props that use them (a
  child sprite would not follow the item's drawing order).
"""

import argparse
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
SPRITES = "Sprites/Room00"
ITEM_FOLDER = "DataInRoom/DataRoom00"
ROOM_TEMPLATE = "Rooms/Room00"

PIXELS_PER_UNIT = 100.0
DRAG_MIN_X, DRAG_MAX_X, DRAG_MIN_Y, DRAG_MAX_Y = -3.0, 3.0, -5.0, 25.0
VIEW_HALF_WIDTH = 3.6
MAX_LEVEL = 3               # an item rests only on a strictly higher Level; levels stay below 4
WALL_CLEARANCE = 1.9        # > half the height of the tallest item (Closet 1.62, doll 1.65), with a margin

FLOOR0_STAND = -4.5
FLOOR1_STAND = 11.0
GROUND_HEIGHT = 0.6
WALL0 = (FLOOR0_STAND + WALL_CLEARANCE, 10.6)   # bottom, top
WALL1 = (FLOOR1_STAND + WALL_CLEARANCE, 25.6)

RECEIVER_LAYERS = ("Layer2", "Layer3")
SPECIAL_LAYER = {"Fire": 120, "GoRound": 60, "Stage": 100, "Cage": 50, "Heater": 2,
                 "Closet": 0, "Sink": 0, "MachineHair": 150}
SOFA_SCALE = 1.1


def svg_size(sprite):
    """Canvas size of a sprite in world units."""
    with open(os.path.join(CONTENT, SPRITES, sprite + ".svg"), encoding="utf-8") as f:
        head = f.read(2000)
    m = re.search(r"<svg\b[^>]*>", head)
    w = float(re.search(r'\bwidth="([\d.]+)', m.group(0)).group(1))
    h = float(re.search(r'\bheight="([\d.]+)', m.group(0)).group(1))
    return w / PIXELS_PER_UNIT, h / PIXELS_PER_UNIT


# Receivers (surfaces, containers) catch what is let go with its centre inside their
# collider. Something put on a surface has its centre above the surface, so a receiver's
# collider is its sprite plus a "put zone" PUT_ZONE high above the surface.
PUT_ZONE = 0.6

# Collider outlines in SVG pixels (origin top-left; negative y = above the sprite, the put
# zone) for sprites whose box would claim empty space: the gap under a table top, the
# vanity's mirror (its own "MirrorTable" glass collider is a child), a bed's foot.
# Everything else uses a box of the sprite, raised to the put zone for surfaces.
OUTLINES = {
    "Table02": [(4, -53), (276, -53), (276, 92), (262, 92), (262, 157), (226, 157), (226, 92),
                (54, 92), (54, 157), (18, 157), (18, 92), (4, 92)],
    "Table01": [(4, -56), (214, -56), (214, 76), (188, 76), (188, 144), (164, 144), (164, 124),
                (56, 124), (56, 144), (32, 144), (32, 76), (4, 76)],
    "MirrorTable": [(10, 89), (170, 89), (170, 148), (176, 148), (176, 208), (160, 208),
                    (160, 256), (140, 256), (140, 208), (40, 208), (40, 256), (20, 256),
                    (20, 208), (4, 208), (4, 148), (10, 148)],
    "Bed": [(4, 48), (250, 48), (250, 4), (316, 4), (316, 196), (4, 196)],
}


def I(name, sprite=None, *, x, y=None, bottom=None, tag="Untagged", layer="Default", level,
      drag=True, parent=None, index=None, scale=None, on=None, children=(), note=""):
    """One item row. Give the centre `y`, or `bottom` (where it stands), or `on`: the name of
    the surface it lies on (it then stands on that surface's SURFACE height)."""
    return dict(name=name, sprite=sprite or name, x=x, y=y, bottom=bottom, tag=tag, layer=layer,
                level=level, drag=drag, parent=parent, index=index, scale=scale, on=on,
                children=list(children), note=note)


# Height of the top of a surface above the bottom of its sprite (local, unscaled), read off
# the art: where a thing put on it has its bottom.
SURFACE = {"Table02": 1.50, "Table01": 1.40, "Dresser": 1.92, "Shelf01": 0.46, "Shelf02": 0.47,
           "Plate01": 0.14, "Plate02": 0.12, "Bed": 0.90, "Sofa": 0.90, "MirrorTable": 1.07}

ITEMS = [
    # --- room pieces: never dragged; "BG" in the name keeps them out of height layering ---
    # 0..3 background art. BG_Floor1 (kitchen wallpaper) is hung behind the living room so
    # its upper part makes the tall upper wall of floor 0; BG_Attic (living-room art again)
    # behind the bedroom shows its top above the bedroom's ceiling trim.
    I("BG_Floor0", x=0, bottom=-6.0, tag="BG", level=3, drag=False, index=-10),
    I("BG_Floor1", x=0, y=5.0, tag="BG", level=3, drag=False, index=-12),
    I("BG_Floor2", x=0, bottom=FLOOR1_STAND - 0.9, tag="BG", level=3, drag=False, index=-10),
    I("BG_Attic", "BG_Floor0", x=0, y=20.4, tag="BG", level=3, drag=False, index=-12),
    # 4..5 floors: triggers whose top is the standing line; what falls stops on entering them
    I("BG_Ground0", "Ground", x=0, y=FLOOR0_STAND - GROUND_HEIGHT / 2, tag="Ground", level=3,
      drag=False, index=-5),
    I("BG_Ground1", "Ground", x=0, y=FLOOR1_STAND - GROUND_HEIGHT / 2, tag="Ground", level=3,
      drag=False, index=-5),
    # 6..7 wall zones: invisible 1x1 sprite scaled to the zone; a thing let go over one falls
    I("BG_Wall0", "WallZone", x=0, y=(WALL0[0] + WALL0[1]) / 2, tag="Wall", level=3, drag=False,
      index=-20, scale=(7.2, WALL0[1] - WALL0[0])),
    I("BG_Wall1", "WallZone", x=0, y=(WALL1[0] + WALL1[1]) / 2, tag="Wall", level=3, drag=False,
      index=-20, scale=(7.2, WALL1[1] - WALL1[0])),
    # 8 rug: "BG" keeps it flat under whatever stands on it
    I("BG_Rug", "Rug", x=-0.55, y=-5.12, tag="BG", level=3, drag=False, index=2),

    # --- floor 0: living room with a dining corner ---
    I("Sofa", x=1.85, bottom=-4.45, tag="Sofa", layer="Layer3", level=3, scale=(SOFA_SCALE,) * 2,
      children=[("Center", (0.0, -0.05))], note="seat cushions at local (+-0.5, -0.05)"),
    I("Teddy", x=2.75, on="Sofa", tag="Untagged", level=1, parent="Sofa"),
    # Containers keep clear of the tables: an item let go while touching a "Table" collider
    # is never parented, so a basket beside a table leg would refuse toys.
    I("Basket", x=0.2, bottom=-5.3, tag="Basket", layer="Layer3", level=2,
      note="container: its children are drawn behind it"),
    I("Ball", x=-0.1, y=-4.4, level=1, parent="Basket"),
    I("Duck", x=0.45, y=-4.42, level=1, parent="Basket"),
    I("Blocks", x=3.0, bottom=-5.25, level=1),
    I("ToyCar", x=-2.45, bottom=-5.25, level=1),
    I("Table01", x=1.85, bottom=-5.35, tag="Table", layer="Layer2", level=3,
      note="coffee table in front of the sofa"),
    I("Book02", x=1.5, on="Table01", level=1, parent="Table01"),
    I("Chair01", x=-2.95, bottom=-4.6, tag="Chair", layer="Layer3", level=3,
      children=[("Center", (0.0, -0.02))]),
    I("Chair02", x=-0.5, bottom=-4.6, tag="Chair", layer="Layer3", level=3,
      children=[("Center", (0.0, -0.02))]),
    I("Shelf01", x=-1.5, y=0.5, tag="Shelf", layer="Layer2", level=2, drag=False, note="wall shelf"),
    I("Plate02", x=-2.1, on="Shelf01", tag="Disk", layer="Layer2", level=1, parent="Shelf01"),
    I("Apple", x=-2.27, on="Plate02", level=0, parent="Plate02"),
    I("Orange", x=-1.9, on="Plate02", level=0, parent="Plate02"),
    I("Cup02", x=-1.15, on="Shelf01", tag="TeaCup", level=0, parent="Shelf01"),
    I("Banana", x=-0.6, on="Shelf01", level=0, parent="Shelf01"),
    I("PictureFrame", x=-2.2, y=-0.9, level=1, note="hangs on the wall; falls when moved onto the wall"),
    I("Clock", x=-0.6, y=-0.9, level=1, note="hangs on the wall"),

    # --- floor 1: bedroom ---
    I("Closet", x=-2.45, bottom=FLOOR1_STAND + 0.25, tag="Closet", level=3,
      note="wardrobe prop; \"Closet\" keeps it at layer 0, behind everything"),
    I("MirrorTable", x=-0.45, bottom=FLOOR1_STAND + 0.15, tag="Vanity", layer="Layer2", level=3,
      children=[("Glass", (0.0, 0.825), "MirrorTable", (1.2, 0.87))],
      note="vanity: its table top takes things; its glass (child tagged \"MirrorTable\") "
           "shows what is let go over it and lets it fall"),
    I("Bed", x=2.0, bottom=FLOOR1_STAND - 0.2, tag="Bed", layer="Layer3", level=3,
      note="headboard right; lying spot about local (-0.4, 0.05)"),
    # 31: the dining table. Index 31 on purpose: after loading, a "Table" at item 31 has
    # its children re-layered once more.
    I("Table02", x=-1.9, bottom=-4.4, tag="Table", layer="Layer2", level=3, note="dining table"),
    I("Pillow", x=2.7, on="Bed", level=1, parent="Bed"),
    I("Mirror", x=2.0, y=14.4, tag="Mirror", level=3, drag=False,
      note="wall mirror over the bed; a thing let go over it is drawn just in front of it"),
    I("Shelf02", x=-2.45, y=15.5, tag="Shelf", layer="Layer2", level=2, drag=False, note="wall shelf"),
    I("Plate01", x=-2.6, on="Table02", tag="Disk", layer="Layer2", level=1, parent="Table02"),
    I("Cake", x=-2.6, on="Plate01", tag="Cake", level=0, parent="Plate01"),
    I("Teapot", x=-1.6, on="Table02", tag="Teapot", level=1, parent="Table02"),
    I("Cup01", x=-0.9, on="Table02", tag="TeaCup", level=0, parent="Table02"),
    I("Book01", x=-3.0, on="Shelf02", level=1, parent="Shelf02"),
    I("PlantPot", x=-1.95, on="Shelf02", level=1, parent="Shelf02"),
    I("Dresser", x=-2.35, bottom=FLOOR1_STAND - 0.6, tag="Dresser", layer="Layer2", level=3,
      note="chest of drawers in front of the wardrobe"),
    I("Vase", x=-2.85, on="Dresser", level=1, parent="Dresser"),
    I("Grapes", x=-1.8, on="Dresser", level=0, parent="Dresser"),
    # New items (the dolls first) go here, at the end.
]


# --------------------------------------------------------------------------------------
# The item rules this content must agree with (drawing order by height, children layers).

def round_half_even(y):
    return int(round(y))  # Python rounds halves to the even neighbour


def layer_for_height(y):
    """The layer the release (and a fresh load) derives from the world y, or None."""
    r = round_half_even(y)
    layer = None
    if -5 < y < 0:
        layer = abs(r - 2) * 20
    if 0 < y < 2:
        layer = 20
    if 10 < y < 17:
        layer = abs(r - 18) * 20
    return layer


def resolve(items):
    """Fills in sizes, centres, ids and parent ids; checks the rows."""
    by_name = {}
    for i, it in enumerate(items):
        if it["name"] in by_name:
            sys.exit(f"duplicate item name {it['name']}")
        it["id"] = i
        by_name[it["name"]] = it
        w, h = svg_size(it["sprite"])
        sx, sy = it["scale"] or (1.0, 1.0)
        it["size"] = (w, h)
        it["world_size"] = (w * sx, h * sy)
    for it in items:
        h = it["world_size"][1]
        if it["on"]:
            s = by_name[it["on"]]
            s_sy = (s["scale"] or (1, 1))[1]
            top = s["y"] - s["world_size"][1] / 2 + SURFACE[s["name"]] * s_sy
            it["y"] = top + h / 2
        elif it["bottom"] is not None:
            it["y"] = it["bottom"] + h / 2
        if it["y"] is None:
            sys.exit(f"{it['name']}: no height")
        it["id_parent"] = by_name[it["parent"]]["id"] if it["parent"] else -1
    return by_name


def simulate_layers(items, by_name):
    """The IndexLayer every item shows after a fresh load: template layer, then the height
    layer (names without "BG"), the fixed layers by tag, then the parenting pass 0.1 s later
    (children re-layered in id order) and the extra pass for a "Table" at item 31."""
    layer = {}
    children = {it["name"]: [] for it in items}

    def special(it):
        if it["tag"] in SPECIAL_LAYER:
            layer[it["name"]] = SPECIAL_LAYER[it["tag"]]

    def set_index_layer(it, value):
        layer[it["name"]] = value
        for c in children[it["name"]]:
            set_index_layer(c, value + 1)
        special(it)

    def set_layer_list_child(p):
        kids = sorted(children[p["name"]], key=lambda c: -c["y"])  # stable, highest first
        children[p["name"]] = kids
        for k, c in enumerate(kids):
            if p["tag"] == "Basket":
                set_index_layer(c, layer[p["name"]] - 2 - k)
            else:
                set_index_layer(c, layer[p["name"]] + k + 1)

    for it in items:
        value = it["index"] if it["index"] is not None else 0
        layer[it["name"]] = 190 if value > 200 else value
        if "BG" not in it["name"]:
            h = layer_for_height(it["y"])
            if h is not None:
                layer[it["name"]] = h
        special(it)
    for it in items:
        if it["id_parent"] != -1:
            p = items[it["id_parent"]]
            children[p["name"]].append(it)
            set_layer_list_child(p)
    if len(items) >= 32 and items[31]["tag"] == "Table":
        set_layer_list_child(items[31])
    return layer


def check(items, by_name, layer):
    errors = []
    for it in items:
        n, x, y = it["name"], it["x"], it["y"]
        w, h = it["world_size"]
        if not 0 <= it["level"] <= MAX_LEVEL:
            errors.append(f"{n}: level {it['level']} outside 0..{MAX_LEVEL}")
        if it["layer"] in RECEIVER_LAYERS and it["level"] < 1:
            errors.append(f"{n}: a receiver needs a level above 0")
        if it["drag"] and not (DRAG_MIN_X <= x <= DRAG_MAX_X and DRAG_MIN_Y <= y <= DRAG_MAX_Y):
            errors.append(f"{n}: placed outside the drag range at ({x}, {y})")
        if "BG" not in n and abs(x) + w / 2 > VIEW_HALF_WIDTH + 0.01:
            errors.append(f"{n}: wider than the view at x {x}")
        if it["layer"] in RECEIVER_LAYERS and it["tag"] == "Untagged":
            errors.append(f"{n}: a receiver needs its own tag (things with the same tag are not taken)")
        if it["parent"]:
            p = by_name[it["parent"]]
            if p["tag"] == it["tag"]:
                errors.append(f"{n}: has the tag of its parent {p['name']}, which would not take it")
            if p["layer"] not in RECEIVER_LAYERS:
                errors.append(f"{n}: parent {p['name']} is not on Layer2/Layer3")
            if not it["level"] < p["level"]:
                errors.append(f"{n}: level {it['level']} not below its parent's {p['level']}")
        if "BG" in n:
            continue
        # Standing things: their centre must be in a height band and not over a wall.
        on_floor = it["parent"] is None and it["on"] is None and it["bottom"] is not None
        if on_floor:
            if layer_for_height(y) is None:
                errors.append(f"{n}: stands at centre y {y:.2f}, outside the height bands")
            for lo, hi in (WALL0, WALL1):
                if lo <= y <= hi:
                    errors.append(f"{n}: stands with its centre over a wall zone (y {y:.2f})")
        if h / 2 > WALL_CLEARANCE:
            errors.append(f"{n}: taller than twice the wall clearance")
    if len(items) < 32 or items[31]["name"] != "Table02" or items[31]["tag"] != "Table":
        errors.append("item 31 must stay the dining table (tagged \"Table\")")
    # Drawing order: every room piece below every item.
    lowest_item = min(layer[it["name"]] for it in items if "BG" not in it["name"])
    for it in items:
        if it["tag"] in ("Ground", "Wall") or it["name"].startswith("BG_Floor") or it["name"] == "BG_Attic":
            if layer[it["name"]] >= lowest_item:
                errors.append(f"{it['name']}: layer {layer[it['name']]} not below the items ({lowest_item})")
    if errors:
        sys.exit("room table errors:\n  " + "\n  ".join(errors))


# --------------------------------------------------------------------------------------
# Output

def r(v):
    v = round(v, 4)
    return 0.0 if v == 0 else v


def collider_for(it):
    w, h = it["size"]
    if it["name"] in OUTLINES:
        pw, ph = w * PIXELS_PER_UNIT, h * PIXELS_PER_UNIT
        pts = [[r((px - pw / 2) / PIXELS_PER_UNIT), r((ph / 2 - py) / PIXELS_PER_UNIT)]
               for px, py in OUTLINES[it["name"]]]
        return {"class": "PolygonCollider2D", "IsTrigger": True, "Points": pts}
    top = h / 2
    if it["name"] in SURFACE and it["layer"] in RECEIVER_LAYERS:
        top = max(top, SURFACE[it["name"]] - h / 2 + PUT_ZONE)
    box = {"class": "BoxCollider2D", "IsTrigger": True, "Size": [r(w), r(top + h / 2)]}
    if top != h / 2:
        box["Offset"] = [0.0, r((top - h / 2) / 2)]
    return box


def item_template(it, layer):
    sprite_path = f"{SPRITES}/{it['sprite']}.svg"
    node = {"name": it["name"], "tag": it["tag"], "layer": it["layer"],
            "position": [r(it["x"]), r(it["y"]), 0.0]}
    if it["scale"]:
        node["scale"] = [r(it["scale"][0]), r(it["scale"][1]), 1.0]
    center = None
    kids = []
    for c in it["children"]:
        if len(c) == 2:
            cname, pos = c
            kids.append({"name": cname, "position": [r(pos[0]), r(pos[1])]})
            if cname == "Center":
                center = cname
        else:
            cname, pos, tag, size = c
            kids.append({"name": cname, "tag": tag, "position": [r(pos[0]), r(pos[1])],
                         "components": [{"class": "BoxCollider2D", "IsTrigger": True,
                                         "Size": [r(size[0]), r(size[1])]}]})
    node["components"] = [
        {"class": "SpriteRenderer", "Sprite": sprite_path, "SortingOrder": layer[it["name"]]},
        collider_for(it),
    ]
    # Only what the player moves gets a body (kinematic while it rests). Pieces that never
    # move stay static colliders: with a body, a chair or sofa falling into one would make
    # it "land" and re-layer itself, and that wrong layer would be saved with the room.
    if it["drag"]:
        node["components"].append(
            {"class": "Rigidbody2D", "BodyType": "Kinematic", "GravityScale": 1.0, "FreezeRotation": True})
    node["components"].append(
        {"class": "Item", "Level": it["level"], "IsDrag": it["drag"], "Type": "ITEM",
         "IndexLayer": layer[it["name"]], "IdParent": it["id_parent"], "StepEgg": 0,
         "IsMoveTrain": False, "_center": center, "_spriteRenderer": "#SpriteRenderer",
         "_rig": "#Rigidbody2D" if it["drag"] else None})
    if it["tag"] == "Basket":
        node["components"].append({"class": "BasketController"})
    if kids:
        node["children"] = kids
    return node


def room_template():
    return {"name": "Room00",
            "components": [{"class": "Room", "_objects": "Objects", "CountDoll": 3, "CountItemAds": 1}],
            "children": [{"name": "Objects"}]}


def dumps(obj):
    """Indented JSON with short lists of numbers (positions, sizes, points) on one line."""
    def fmt(v, ind):
        pad = "  " * ind
        if isinstance(v, dict):
            if not v:
                return "{}"
            rows = [f'{pad}  {json.dumps(k)}: {fmt(x, ind + 1)}' for k, x in v.items()]
            return "{\n" + ",\n".join(rows) + "\n" + pad + "}"
        if isinstance(v, list):
            if all(isinstance(x, (int, float)) for x in v):
                return json.dumps(v)
            rows = [f"{pad}  {fmt(x, ind + 1)}" for x in v]
            return "[\n" + ",\n".join(rows) + "\n" + pad + "]"
        return json.dumps(v, ensure_ascii=False)
    return fmt(obj, 0) + "\n"


def outputs(items, layer):
    files = {}
    folder = os.path.join(CONTENT, *ITEM_FOLDER.split("/"))
    for it in items:
        files[os.path.join(folder, it["name"] + ".json")] = dumps(item_template(it, layer))
    files[os.path.join(folder, "index.json")] = dumps({"templates": [it["name"] for it in items]})
    files[os.path.join(CONTENT, *ROOM_TEMPLATE.split("/")) + ".json"] = dumps(room_template())
    return files


def preview(items, layer, path):
    """An SVG of the whole room drawn in drawing order, with the wall zones outlined."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    top, bottom, ppu = 25.6, -6.0, 40.0
    W, H = 7.2 * ppu, (top - bottom) * ppu
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">']
    order = sorted(items, key=lambda it: (layer[it["name"]], it["id"]))
    for it in order:
        w, h = it["world_size"]
        x0 = (it["x"] - w / 2 + 3.6) * ppu
        y0 = (top - (it["y"] + h / 2)) * ppu
        with open(os.path.join(CONTENT, SPRITES, it["sprite"] + ".svg"), encoding="utf-8") as f:
            s = f.read()
        p = f"i{it['id']}"
        s = re.sub(r"<\?xml[^>]*\?>", "", s)
        s = re.sub(r'id="([^"]+)"', lambda m: f'id="{p}_{m.group(1)}"', s)
        s = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{p}_{m.group(1)})", s)
        s = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{p}_{m.group(1)}"', s)
        m = re.search(r"<svg\b([^>]*)>", s)
        attrs = re.sub(r'\s(x|y|width|height)="[^"]*"', "", m.group(1))
        s = s[:m.start()] + (f'<svg x="{x0:.1f}" y="{y0:.1f}" width="{w * ppu:.1f}" height="{h * ppu:.1f}" '
                             f'preserveAspectRatio="none"{attrs}>') + s[m.end():]
        out.append(s)
    for lo, hi in (WALL0, WALL1):
        out.append(f'<rect x="1" y="{(top - hi) * ppu:.1f}" width="{W - 2}" height="{(hi - lo) * ppu:.1f}" '
                   f'fill="none" stroke="#ff0000" stroke-dasharray="6 4" stroke-width="2"/>')
    out.append("</svg>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--check", action="store_true", help="compare with the committed files")
    ap.add_argument("--preview", metavar="SVG", help="also draw the room into this SVG")
    ap.add_argument("--list", action="store_true", help="print the item table")
    args = ap.parse_args()

    by_name = resolve(ITEMS)
    layer = simulate_layers(ITEMS, by_name)
    check(ITEMS, by_name, layer)
    files = outputs(ITEMS, layer)
    if args.list:
        for it in ITEMS:
            print(f"{it['id']:3d} {it['name']:13s} x {it['x']:6.2f} y {it['y']:7.3f} "
                  f"size {it['world_size'][0]:.2f}x{it['world_size'][1]:.2f} tag {it['tag']:11s} "
                  f"{it['layer']:7s} L{it['level']} layer {layer[it['name']]:4d} parent {it['id_parent']}")
    if args.preview:
        preview(ITEMS, layer, args.preview)
    if args.check:
        stale = []
        folder = os.path.join(CONTENT, *ITEM_FOLDER.split("/"))
        for path, text in files.items():
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        extra = [os.path.join(folder, n) for n in os.listdir(folder)
                 if os.path.join(folder, n) not in files] if os.path.isdir(folder) else []
        for p in stale + extra:
            print("out of date:", os.path.relpath(p, ROOT))
        sys.exit(1 if stale or extra else 0)
    for path, text in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(ITEMS)} item templates to content/{ITEM_FOLDER} and content/{ROOM_TEMPLATE}.json")


if __name__ == "__main__":
    main()
