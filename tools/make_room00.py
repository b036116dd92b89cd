#!/usr/bin/env python3
"""Writes castle 0's room as content: the item templates of "DataInRoom/DataRoom00"
(one JSON template per item plus the folder's index.json) and the room template
"Rooms/Room00".

Python 3 standard library only; the machinery is tools/roomgen.py. The output is
committed, so a build never runs this.

    tools/make_room00.py             # write content/DataInRoom/DataRoom00 and content/Rooms/Room00.json
    tools/make_room00.py --check     # exit 1 when the committed files differ from what this writes
    tools/make_room00.py --preview room.svg   # the room drawn from the table (for rsvg-convert)

THE ORDER OF ITEMS IS THE SAVE FORMAT. An item's position in ITEMS is its id: the
castle's save file (Room00.json in the data folder) matches record i to item i. Add new
items (the dolls, new props) only at the END of ITEMS; never reorder, rename into another
slot or remove one (retire an item by making it inactive instead).

The room, bottom to top (world units, 100 px of an SVG = 1 unit, sprite pivot in the middle):

  floor 0  living room   y -6 .. 10.1   things stand at y -4.5 (back -4.3, front -5.35);
                                        Ground strip top -4.5; wall zone y -2.6 .. 10.1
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

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from roomgen import (FLOOR0_STAND, FLOOR1_STAND, GROUND_HEIGHT, WALL0, WALL1, DYE, EATABLE, HOLDABLE,  # noqa: E402
                     LIPSTICK, D, I, RoomLayout, run)

SOFA_SCALE = 1.1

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
    # The seesaw takes presses on its plank, its handles and its stand only, not in the empty
    # top of its picture; riders are found by its seats (below).
    "Seesaw": [(0, 150), (400, 150), (400, 204), (236, 240), (164, 240), (0, 204)],
}

# The seesaw (picture 400 x 240 px): a rider sits 0.2 below its centre (SeesawController) with
# its hip 0.4 below the doll's centre, so the plank's top is SEESAW_PLANK below the centre.
SEESAW_PLANK = 0.6
# Its centre at 11.85 (layer 120, drawn after the bed and the vanity it ties with): the plank at
# the back row's height, so a rider on the end it tips down still sits above the floor's edge.
SEESAW_BOTTOM = FLOOR1_STAND - 0.35


def seesaw_seat(name, side):
    """A riding zone over one end of the seesaw: where a doll let go on that seat has its centre
    (from the plank up to about a standing doll's height above it). The doll's release looks
    for a "Seesaw" at its centre, which the thin plank never contains. On "Ignore Raycast", so
    a press in the air over a seat does not pick up the seesaw."""
    return {"name": name, "tag": "Seesaw", "layer": "Ignore Raycast", "position": [2.0 * side, 0.1],
            "components": [{"class": "BoxCollider2D", "IsTrigger": True, "Size": [0.8, 1.6]}]}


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
      children=[("Center", (0.0, -0.05))], note="seat cushions at local (+-0.5, -0.05)",
      props=[{"class": "SofaController", "_posSit01": "PosSit01", "_posSit02": "PosSit02"}],
      parts=[{"name": "PosSit01", "position": [-0.55, 0.25]}, {"name": "PosSit02", "position": [0.55, 0.25]}]),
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
    I("Apple", x=-2.27, on="Plate02", level=0, parent="Plate02", kind=EATABLE()),
    I("Orange", x=-1.9, on="Plate02", level=0, parent="Plate02", kind=EATABLE()),
    I("Cup02", x=-1.15, on="Shelf01", tag="TeaCup", level=0, parent="Shelf01", kind=HOLDABLE()),
    I("Banana", x=-0.6, on="Shelf01", level=0, parent="Shelf01", kind=EATABLE()),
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
    I("Cake", x=-2.6, on="Plate01", tag="Cake", level=0, parent="Plate01",
      kind=EATABLE("Room00/CakeBite1", "Room00/CakeBite2")),
    I("Teapot", x=-1.6, on="Table02", tag="Teapot", level=1, parent="Table02"),
    I("Cup01", x=-0.9, on="Table02", tag="TeaCup", level=0, parent="Table02", kind=HOLDABLE()),
    I("Book01", x=-3.0, on="Shelf02", level=1, parent="Shelf02"),
    I("PlantPot", x=-1.95, on="Shelf02", level=1, parent="Shelf02"),
    I("Dresser", x=-2.35, bottom=FLOOR1_STAND - 0.6, tag="Dresser", layer="Layer2", level=3,
      note="chest of drawers in front of the wardrobe"),
    I("Vase", x=-2.85, on="Dresser", level=1, parent="Dresser"),
    I("Grapes", x=-2.6, on="Dresser", level=0, parent="Dresser", kind=EATABLE()),  # clear of a doll on the stage in front
    # --- the dolls: two dressed up, two waiting to be dressed ---
    # In front of the dining corner, where the front row leaves a gap.
    D("Doll01", x=-1.2, bottom=FLOOR0_STAND - 0.95, id_doll=1, base="Female", clothes_default=1,
      hair_default=1, dress=7, hair=12, hat=3, eyes=2, lip=1, dressed=True),
    # Seated on Chair02, on the chair's centre.
    D("Doll02", x=-0.5, y=-3.72, seat="Chair02", id_doll=2, base="Male", clothes_default=2,
      hair_default=2, dress=11, hair=3, hat=14, eyes=6, lip=2, dressed=True),
    # Downstairs on the other dining chair, on its centre: upstairs the stage, the cage and
    # the seesaw's seats take the front row, and the screen's buttons cover its right end.
    D("Doll03", x=-2.95, y=-3.69, seat="Chair01", id_doll=3, base="Female", clothes_default=3,
      hair_default=3, lip=3),
    # Upstairs in front of the seesaw's middle, clear of its seats, of the vanity's lipsticks
    # and dyes (a doll's footprint over them would take the press and ask for the dress-up
    # screen instead) and of the screen's buttons on the right.
    D("Doll04", x=0.5, bottom=FLOOR1_STAND - 0.85, id_doll=4, base="Female", clothes_default=4,
      hair_default=4, lip=5),
    # --- the dolls' playthings ---
    # Left of the vanity, in front of the dresser: a doll standing on it covers neither the
    # lipsticks nor the dyes, so they can be carried to it there. Tagged "Stair" (a stage's
    # step: a doll stands on it exactly as on a "Stage", lit, with the stage music): a
    # "Stage" is drawn at the fixed layer 100, behind the bedroom's furniture (the vanity is
    # at 120), so a doll on it showed only its legs; a "Stair" takes its layer from its
    # height like the furniture round it, in front of what stands behind it.
    I("Stage", x=-1.85, bottom=FLOOR1_STAND - 0.6, tag="Stair", layer="Layer3", level=3,
      note="dolls stand on it under stars; layered by its height, in front of the dresser and the vanity",
      props=[{"class": "StageController", "particalStar": "Prefabs/Effects/Stars", "temp": "Temp"}],
      parts=[{"name": "Temp", "position": [0.0, 1.2]},
             # Where a doll standing on the platform has its centre (1.25 above its feet): the
             # doll's release looks for a stage at that point, which the low platform's own
             # box never contains. Not a receiver layer, so it takes no things; on "Ignore
             # Raycast", so a press on the empty air above the stage does not pick it up.
             # Narrower than the platform: clear of the cage's inside and the seesaw's seat.
             {"name": "Standing", "tag": "Stair", "layer": "Ignore Raycast", "position": [0.0, 1.075],
              "components": [{"class": "BoxCollider2D", "IsTrigger": True, "Size": [1.1, 1.55]}]}]),
    I("RockingHorse", x=-3.0, bottom=-5.35, tag="Hourse", layer="Layer3", level=3, scale=(0.8, 0.8),
      note="a doll put on it rides it: the horse rocks to the ride song",
      props=[{"class": "Animator", "enabled": False, "Controller": "Animations/Props/HorseRock"},
             {"class": "HourseController", "_anim": "#Animator", "_ferrisSound": "HORSE_RIDE",
              "_seat": [0.0, 0.22]}]),  # a rider's centre just above the saddle
    # A rider sits SEAT_DROP (0.2) below its centre and has its hip 0.4 below its own centre,
    # so the plank's top lies SEESAW_PLANK below the seesaw's centre (the picture's top is
    # empty). Its right seat stays inside the room's right wall.
    I("Seesaw", x=1.1, bottom=SEESAW_BOTTOM, tag="Seesaw", layer="Layer3", level=3,
      note="riders sit 2 units either side of its centre; it tips towards a lone rider",
      props=[{"class": "SeesawController", "_angle": 15}],
      parts=[seesaw_seat("SeatLeft", -1), seesaw_seat("SeatRight", 1)]),
    # At the left wall; the stage's platform stands in front of its corner, the stage's
    # standing zone clear of its inside.
    I("Cage", x=-2.9, bottom=FLOOR1_STAND - 0.8, tag="CageHouse", layer="Default", level=3,
      note="its inside (child tagged \"Cage\") takes a doll, who cries; the door opens "
           "when a dragged doll touches it",
      props=[{"class": "CageController", "_door": "Door#DoorController"}],
      parts=[{"name": "Inside", "tag": "Cage", "layer": "Layer3", "position": [0.0, -0.1],
              "components": [{"class": "BoxCollider2D", "IsTrigger": True, "Size": [1.1, 1.3]}]},
             {"name": "Door", "position": [0.35, -0.22], "components": [
                 {"class": "SpriteRenderer", "Sprite": "Sprites/Room00/CageDoor.svg", "SortingOrder": 150},
                 {"class": "Animator", "Controller": "Animations/Props/CageDoor"},
                 {"class": "DoorController", "_doorSpriteRenderer": "#SpriteRenderer", "_animator": "#Animator"}]}]),
    I("Lipstick01", x=-1.15, on="MirrorTable", tag="Lipstick", level=0, parent="MirrorTable", kind=LIPSTICK(2)),
    I("Lipstick02", x=-0.92, on="MirrorTable", tag="Lipstick", level=0, parent="MirrorTable", kind=LIPSTICK(3)),
    I("HairDye1", x=-0.62, on="MirrorTable", tag="Dying", level=0, parent="MirrorTable", kind=DYE(1)),
    I("HairDye2", x=-0.3, on="MirrorTable", tag="Dying", level=0, parent="MirrorTable", kind=DYE(2)),
    I("HairDye3", x=0.02, on="MirrorTable", tag="Dying", level=0, parent="MirrorTable", kind=DYE(3)),
    I("Comb", x=-3.0, on="Dresser", tag="Comb", level=0, parent="Dresser", kind=HOLDABLE()),
    I("Wand", x=-2.5, on="Shelf02", tag="Wand", level=0, parent="Shelf02", kind=HOLDABLE()),
    # New items go here, at the end.
]



ROOM = RoomLayout(0, surface=SURFACE, outlines=OUTLINES, count_doll=3, count_item_ads=1, table_item="Table02")


if __name__ == "__main__":
    run(ROOM, ITEMS, __doc__.split("\n\n")[0])
