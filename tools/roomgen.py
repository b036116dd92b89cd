#!/usr/bin/env python3
"""The room generator's machinery, shared by every castle's table (tools/make_room00.py,
tools/make_rooms.py, ...): item rows, sizes from the sprites, the drawing-order simulation,
the checks, the templates and index of "DataInRoom/DataRoom0N", the room template
"Rooms/Room0N", a preview SVG and the --check mode. Python 3 standard library only.

A castle's script builds a RoomLayout (its index, sprite folder, surfaces, outlines, wall
zones) and a list of rows made with I(...), then calls run(layout, items). Sprite names
without a "/" are files of the layout's sprite folder; "Room00/Table01" names a file of
another folder under Sprites/.

THE ORDER OF ITEMS IS THE SAVE FORMAT: an item's position in the list is its id. Add new
items only at the END of a castle's list; never reorder, rename into another slot or remove
one (retire an item by making it inactive instead).

Why the heights matter: an item takes its drawing order from its height only for y in
(-5, 0), (0, 2) and (10, 17). Everything that stands on a floor has its centre inside one of
those bands, so dropping it anywhere on a floor layers it by depth. Wall zones start
WALL_CLEARANCE above their Ground strip: an item let go over a wall turns dynamic and stops
only when its trigger *enters* a "Ground" (or seat) collider, so an item whose centre is over
a wall must not already overlap the Ground below it.
"""

import argparse
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_dolls  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")

PIXELS_PER_UNIT = 100.0
DRAG_MIN_X, DRAG_MAX_X, DRAG_MIN_Y, DRAG_MAX_Y = -3.0, 3.0, -5.0, 25.0
VIEW_HALF_WIDTH = 3.6
MAX_LEVEL = 3               # an item rests only on a strictly higher Level; levels stay below 4
WALL_CLEARANCE = 1.9        # > half the height of the tallest item (Closet 1.62, doll 1.65), with a margin
GROUND_HEIGHT = 0.6
TABLE_ITEM = 31             # a "Table" at this id has its children re-layered once more after loading

# The two storeys every room uses (world units): where things stand and the wall zones.
FLOOR0_STAND = -4.5
FLOOR1_STAND = 11.0
FLOOR1_BOTTOM = FLOOR1_STAND - 0.9   # where the upper storey's art begins (its front row stands down to here)
# Floor 0's wall ends where the upper storey begins: reaching higher, it lay under the feet of
# a thing standing in the upper floor's front row, which then fell through to floor 0.
WALL0 = (FLOOR0_STAND + WALL_CLEARANCE, FLOOR1_BOTTOM)   # bottom, top
WALL1 = (FLOOR1_STAND + WALL_CLEARANCE, 25.6)

RECEIVER_LAYERS = ("Layer2", "Layer3")
SPECIAL_LAYER = {"Fire": 120, "GoRound": 60, "Stage": 100, "Cage": 50, "Heater": 2,
                 "Closet": 0, "Sink": 0, "MachineHair": 150}

# Receivers (surfaces, containers) catch what is let go with its centre inside their
# collider. Something put on a surface has its centre above the surface, so a receiver's
# collider is its sprite plus a "put zone" PUT_ZONE high above the surface.
PUT_ZONE = 0.6


class RoomLayout:
    """One castle's room: where its files go and the facts of its art.

    surface:  height of the top of each surface above the bottom of its sprite (local,
              unscaled): where a thing put on it has its bottom.
    outlines: collider outlines in SVG pixels (origin top-left; negative y = the put zone
              above the sprite) for sprites whose box would claim empty space.
    extra_files: {path: text} written (and checked) with the room, e.g. generated art."""

    def __init__(self, index, *, sprites=None, surface=None, outlines=None, walls=(WALL0, WALL1),
                 count_doll=0, count_item_ads=0, table_item=None, min_things=0,
                 view_top=25.6, view_bottom=-6.0, extra_files=None):
        self.index = index
        self.sprites = sprites or f"Sprites/Room0{index}"
        self.item_folder = f"DataInRoom/DataRoom0{index}"
        self.room_template = f"Rooms/Room0{index}"
        self.surface = dict(surface or {})
        self.outlines = dict(outlines or {})
        self.walls = tuple(walls)
        self.count_doll = count_doll
        self.count_item_ads = count_item_ads
        self.table_item = table_item
        self.min_things = min_things
        self.view_top, self.view_bottom = view_top, view_bottom
        self.extra_files = dict(extra_files or {})


def sprite_path_of(layout, sprite):
    """Resource path of a row's sprite: its own folder's file, or "Folder/Name" under Sprites/."""
    return f"Sprites/{sprite}.svg" if "/" in sprite else f"{layout.sprites}/{sprite}.svg"


def svg_size(layout, sprite):
    """Canvas size of a sprite in world units (generated art that is not written yet is
    read from the layout's extra files)."""
    path = os.path.join(CONTENT, *sprite_path_of(layout, sprite).split("/"))
    if path in layout.extra_files:
        head = layout.extra_files[path][:2000]
    else:
        with open(path, encoding="utf-8") as f:
            head = f.read(2000)
    m = re.search(r"<svg\b[^>]*>", head)
    w = float(re.search(r'\bwidth="([\d.]+)', m.group(0)).group(1))
    h = float(re.search(r'\bheight="([\d.]+)', m.group(0)).group(1))
    return w / PIXELS_PER_UNIT, h / PIXELS_PER_UNIT


def I(name, sprite=None, *, x, y=None, bottom=None, tag="Untagged", layer="Default", level,
      drag=True, parent=None, index=None, scale=None, on=None, children=(), note="", doll=None,
      kind=None, props=(), parts=(), active=True):
    """One item row. Give the centre `y`, or `bottom` (where it stands), or `on`: the name of
    the surface it lies on (it then stands on that surface's height of RoomLayout.surface).
    `doll`: the look of a doll (the keyword arguments of make_dolls.doll_template); use D.
    `kind`: (item class, ITEM_DATA_TYPE, the class's own fields), e.g. HOLDABLE(); `props`:
    components added after the item (prop controllers); `parts`: child nodes as they stand.
    `active=False`: the item starts hidden (food waiting in its dispenser)."""
    return dict(name=name, sprite=sprite or name, x=x, y=y, bottom=bottom, tag=tag, layer=layer,
                level=level, drag=drag, parent=parent, index=index, scale=scale, on=on,
                children=list(children), note=note, doll=doll, kind=kind or ("Item", "ITEM", {}),
                props=list(props), parts=list(parts), active=active)


# Kinds of things a doll takes in a hand: (class, type, own fields).
def HOLDABLE():
    return ("ItemDataController", "HOLDABLE", {})


def EATABLE(*bites):
    """Food; `bites` are the pictures ("Folder/Name" under Sprites/) of the bitten steps: one
    bite per release at a doll's mouth, the bite after the last picture eats it up."""
    return ("ItemEatable", "EATABLE", {"_stepSprites": [f"Sprites/{b}.svg" for b in bites]} if bites else {})


def LIPSTICK(lip):
    return ("LipItem", "LIPTICK", {"IdLip": lip})


def DYE(colour):
    return ("ItemHairDying", "DYING", {"IdHairDrying": colour})


def D(name, *, x, bottom=None, y=None, seat=None, **look):
    """A doll standing with its feet at `bottom`, or seated on the item `seat` with its centre
    at y (on the seat's centre, as a doll dropped there sits). Dressed dolls can be dragged at
    once; a never-dressed one answers a press by asking for the dress-up screen."""
    if seat:
        look = dict(look, seated=True)
    return I(name, x=x, bottom=bottom, y=y, tag="Doll", level=1, parent=seat, doll=look)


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


def resolve(layout, items):
    """Fills in sizes, centres, ids and parent ids; checks the rows."""
    by_name = {}
    for i, it in enumerate(items):
        if it["name"] in by_name:
            sys.exit(f"duplicate item name {it['name']}")
        it["id"] = i
        by_name[it["name"]] = it
        w, h = make_dolls.DOLL_SIZE if it.get("doll") else svg_size(layout, it["sprite"])
        sx, sy = it["scale"] or (1.0, 1.0)
        it["size"] = (w, h)
        it["world_size"] = (w * sx, h * sy)
    for it in items:
        h = it["world_size"][1]
        if it["on"]:
            s = by_name[it["on"]]
            s_sy = (s["scale"] or (1, 1))[1]
            top = s["y"] - s["world_size"][1] / 2 + layout.surface[s["name"]] * s_sy
            it["y"] = top + h / 2
        elif it["bottom"] is not None:
            it["y"] = it["bottom"] + h / 2
        if it["y"] is None:
            sys.exit(f"{it['name']}: no height")
        it["id_parent"] = by_name[it["parent"]]["id"] if it["parent"] else -1
    return by_name


def simulate_layers(layout, items, by_name):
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
    if len(items) > TABLE_ITEM and items[TABLE_ITEM]["tag"] == "Table":
        set_layer_list_child(items[TABLE_ITEM])
    return layer


def check(layout, items, by_name, layer):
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
            for lo, hi in layout.walls:
                if lo <= y <= hi:
                    errors.append(f"{n}: stands with its centre over a wall zone (y {y:.2f})")
                if lo < it["bottom"] < hi:
                    errors.append(f"{n}: stands with its feet over a wall zone (y {it['bottom']:.2f}): "
                                  f"let go there, it falls through its floor")
        if h / 2 > WALL_CLEARANCE:
            errors.append(f"{n}: taller than twice the wall clearance")
    # A floor strip reaching into a wall zone: what stands there falls through the floor.
    for stand in (FLOOR0_STAND, FLOOR1_STAND):
        for lo, hi in layout.walls:
            if lo < stand and stand - GROUND_HEIGHT < hi:
                errors.append(f"wall zone {lo:.2f}..{hi:.2f} reaches into the floor strip at {stand}")
    if layout.table_item and (len(items) <= TABLE_ITEM or items[TABLE_ITEM]["name"] != layout.table_item
                            or items[TABLE_ITEM]["tag"] != "Table"):
        errors.append(f"item {TABLE_ITEM} must stay {layout.table_item} (tagged \"Table\")")
    if layout.min_things and sum(1 for it in items if "BG" not in it["name"]) < layout.min_things:
        errors.append(f"fewer than {layout.min_things} things to play with")
    # Drawing order: every room piece below every item.
    lowest_item = min(layer[it["name"]] for it in items if "BG" not in it["name"])
    for it in items:
        if it["tag"] in ("Ground", "Wall") or it["name"].startswith("BG_Floor") or it["name"] == "BG_Attic":
            if layer[it["name"]] >= lowest_item:
                errors.append(f"{it['name']}: layer {layer[it['name']]} not below the items ({lowest_item})")
    if errors:
        sys.exit(f"{layout.room_template}: room table errors:\n  " + "\n  ".join(errors))


# --------------------------------------------------------------------------------------
# Output

def r(v):
    v = round(v, 4)
    return 0.0 if v == 0 else v


def collider_for(layout, it):
    w, h = it["size"]
    if it["name"] in layout.outlines:
        pw, ph = w * PIXELS_PER_UNIT, h * PIXELS_PER_UNIT
        pts = [[r((px - pw / 2) / PIXELS_PER_UNIT), r((ph / 2 - py) / PIXELS_PER_UNIT)]
               for px, py in layout.outlines[it["name"]]]
        return {"class": "PolygonCollider2D", "IsTrigger": True, "Points": pts}
    top = h / 2
    if it["name"] in layout.surface and it["layer"] in RECEIVER_LAYERS:
        top = max(top, layout.surface[it["name"]] - h / 2 + PUT_ZONE)
    box = {"class": "BoxCollider2D", "IsTrigger": True, "Size": [r(w), r(top + h / 2)]}
    if top != h / 2:
        box["Offset"] = [0.0, r((top - h / 2) / 2)]
    return box


def item_template(layout, it, layer):
    if it.get("doll"):
        return make_dolls.doll_template(it["name"], r(it["x"]), r(it["y"]), index=layer[it["name"]],
                                        id_parent=it["id_parent"], **it["doll"])
    sprite_path = sprite_path_of(layout, it["sprite"])
    node = {"name": it["name"], "tag": it["tag"], "layer": it["layer"],
            "position": [r(it["x"]), r(it["y"]), 0.0]}
    if not it.get("active", True):
        node["active"] = False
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
        collider_for(layout, it),
    ]
    # Only what the player moves gets a body (kinematic while it rests). Pieces that never
    # move stay static colliders: with a body, a chair or sofa falling into one would make
    # it "land" and re-layer itself, and that wrong layer would be saved with the room.
    if it["drag"]:
        node["components"].append(
            {"class": "Rigidbody2D", "BodyType": "Kinematic", "GravityScale": 1.0, "FreezeRotation": True})
    item_class, item_type, own = it["kind"]
    node["components"].append(
        {"class": item_class, "Level": it["level"], "IsDrag": it["drag"], "Type": item_type,
         "IndexLayer": layer[it["name"]], "IdParent": it["id_parent"], "StepEgg": 0,
         "IsMoveTrain": False, "_center": center, "_spriteRenderer": "#SpriteRenderer",
         "_rig": "#Rigidbody2D" if it["drag"] else None, **own})
    if it["tag"] == "Basket":
        node["components"].append({"class": "BasketController"})
    node["components"].extend(it["props"])
    kids.extend(it["parts"])
    if kids:
        node["children"] = kids
    return node


def room_template(layout):
    return {"name": layout.room_template.split("/")[-1],
            "components": [{"class": "Room", "_objects": "Objects", "CountDoll": layout.count_doll,
                            "CountItemAds": layout.count_item_ads}],
            "children": [{"name": "Objects"}]}


def numbers_only(v):
    return all(isinstance(x, (int, float)) for x in v)


def dumps(obj, one_line=numbers_only):
    """Indented JSON; a list for which `one_line` holds (by default: numbers, such as
    positions, sizes and points) stays on one line."""
    def fmt(v, ind):
        pad = "  " * ind
        if isinstance(v, dict):
            if not v:
                return "{}"
            rows = [f'{pad}  {json.dumps(k)}: {fmt(x, ind + 1)}' for k, x in v.items()]
            return "{\n" + ",\n".join(rows) + "\n" + pad + "}"
        if isinstance(v, list):
            if one_line(v):
                return json.dumps(v)
            rows = [f"{pad}  {fmt(x, ind + 1)}" for x in v]
            return "[\n" + ",\n".join(rows) + "\n" + pad + "]"
        return json.dumps(v, ensure_ascii=False)
    return fmt(obj, 0) + "\n"


def outputs(layout, items, layer):
    files = {}
    folder = os.path.join(CONTENT, *layout.item_folder.split("/"))
    for it in items:
        files[os.path.join(folder, it["name"] + ".json")] = dumps(item_template(layout, it, layer))
    files[os.path.join(folder, "index.json")] = dumps({"templates": [it["name"] for it in items]})
    files[os.path.join(CONTENT, *layout.room_template.split("/")) + ".json"] = dumps(room_template(layout))
    files.update(layout.extra_files)
    return files


def preview(layout, items, layer, path):
    """An SVG of the whole room drawn in drawing order, with the wall zones outlined."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    top, bottom, ppu = layout.view_top, layout.view_bottom, 40.0
    W, H = 7.2 * ppu, (top - bottom) * ppu
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">']
    order = sorted(items, key=lambda it: (layer[it["name"]], it["id"]))
    for it in order:
        w, h = it["world_size"]
        x0 = (it["x"] - w / 2 + 3.6) * ppu
        y0 = (top - (it["y"] + h / 2)) * ppu
        with open(os.path.join(CONTENT, sprite_path_of(layout, it["sprite"])), encoding="utf-8") as f:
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
    for lo, hi in layout.walls:
        out.append(f'<rect x="1" y="{(top - hi) * ppu:.1f}" width="{W - 2}" height="{(hi - lo) * ppu:.1f}" '
                   f'fill="none" stroke="#ff0000" stroke-dasharray="6 4" stroke-width="2"/>')
    out.append("</svg>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))




def run(layout, items, description=None):
    """The command line of a castle's script: write (default), --check, --preview, --list."""
    ap = argparse.ArgumentParser(description=description)
    ap.add_argument("--check", action="store_true", help="compare with the committed files")
    ap.add_argument("--preview", metavar="SVG", help="also draw the room into this SVG")
    ap.add_argument("--list", action="store_true", help="print the item table")
    args = ap.parse_args()
    sys.exit(0 if build([(layout, items)], check_only=args.check, preview_path=args.preview,
                        listing=args.list) else 1)


def build(rooms, *, check_only=False, preview_path=None, listing=False):
    """Builds each (layout, items) room; writes its files, or with check_only reports the
    committed files that differ. True when everything is written or up to date."""
    ok = True
    for layout, items in rooms:
        by_name = resolve(layout, items)
        layer = simulate_layers(layout, items, by_name)
        check(layout, items, by_name, layer)
        files = outputs(layout, items, layer)
        if listing:
            for it in items:
                print(f"{it['id']:3d} {it['name']:13s} x {it['x']:6.2f} y {it['y']:7.3f} "
                      f"size {it['world_size'][0]:.2f}x{it['world_size'][1]:.2f} tag {it['tag']:11s} "
                      f"{it['layer']:7s} L{it['level']} layer {layer[it['name']]:4d} parent {it['id_parent']}")
        if preview_path:
            preview(layout, items, layer, preview_path if len(rooms) == 1 else
                    preview_path.replace(".svg", f"{layout.index}.svg"))
        if check_only:
            stale = []
            folder = os.path.join(CONTENT, *layout.item_folder.split("/"))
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
            ok = ok and not stale and not extra
            continue
        for path, text in files.items():
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        print(f"wrote {len(items)} item templates to content/{layout.item_folder} and content/{layout.room_template}.json")
    return ok
