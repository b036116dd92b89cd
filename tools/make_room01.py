#!/usr/bin/env python3
"""Writes castle 1's room, the rides room: the item templates of "DataInRoom/DataRoom01"
(one JSON template per item plus the folder's index.json), the room template
"Rooms/Room01" and castle 1's background art (the carnival walls of tools/make_rooms.py),
through the shared machinery of tools/roomgen.py.

Python 3 standard library only. The output is committed, so a build never runs this.

    tools/make_room01.py             # write castle 1's files
    tools/make_room01.py --check     # exit 1 when the committed files differ from what this writes

THE ORDER OF ITEMS IS THE SAVE FORMAT (Room01.json in the data folder): add new items only
at the END of ITEMS.

Same storeys as castle 0: floor 0 (the fairground: carousel and its horse, sleigh, train,
flying carpet) stands at y -4.5, floor 1 (sofa, big chair, chair, a table with cake and
cup, shelves of lipsticks, dyes and fruit) at y 11.0. Castle 0's pictures are shared by
name ("Room00/Sofa").
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_room00 import OUTLINES, SOFA_SCALE  # noqa: E402
from make_rooms import background_art  # noqa: E402
from roomgen import (FLOOR0_STAND as F0, FLOOR1_STAND as F1, GROUND_HEIGHT, WALL0,  # noqa: E402
                     WALL1, DYE, EATABLE, HOLDABLE, LIPSTICK, D, I, RoomLayout, run)

R = "Room00/"
SURFACE = {"Table": 1.50, "Plate": 0.14, "ShelfMakeUp": 0.46, "ShelfTreats": 0.47, "Sofa": 0.90}
BIG_CHAIR_SCALE = 0.75  # the big chair shrinks to this when it appears

ITEMS = [
    # --- room pieces ---
    I("BG_Floor0", x=0, bottom=-6.0, tag="BG", level=3, drag=False, index=-10),
    I("BG_Upper", x=0, y=5.0, tag="BG", level=3, drag=False, index=-12),
    I("BG_Floor2", x=0, bottom=F1 - 0.9, tag="BG", level=3, drag=False, index=-10),
    I("BG_Attic", "BG_Upper", x=0, y=20.4, tag="BG", level=3, drag=False, index=-12),
    I("BG_Ground0", R + "Ground", x=0, y=F0 - GROUND_HEIGHT / 2, tag="Ground", level=3, drag=False, index=-5),
    I("BG_Ground1", R + "Ground", x=0, y=F1 - GROUND_HEIGHT / 2, tag="Ground", level=3, drag=False, index=-5),
    I("BG_Wall0", R + "WallZone", x=0, y=(WALL0[0] + WALL0[1]) / 2, tag="Wall", level=3, drag=False,
      index=-20, scale=(7.2, WALL0[1] - WALL0[0])),
    I("BG_Wall1", R + "WallZone", x=0, y=(WALL1[0] + WALL1[1]) / 2, tag="Wall", level=3, drag=False,
      index=-20, scale=(7.2, WALL1[1] - WALL1[0])),

    # --- floor 0: the fairground ---
    I("Carousel", x=-1.55, bottom=F0, tag="GoRound", layer="Layer3", level=3, drag=False,
      note="a doll let go on it rides it; it turns while its horse is ridden",
      props=[{"class": "GoRoundManager", "_anim": "Top#Animator"}],
      parts=[{"name": "Top", "position": [0.0, 1.35], "components": [
          {"class": "SpriteRenderer", "Sprite": "Sprites/Room01/CarouselTop.svg", "SortingOrder": 62},
          {"class": "Animator", "enabled": False, "Controller": "Animations/Props/CarouselTurn"}]}]),
    I("CarouselHorse", x=-1.55, bottom=F0 + 0.35, tag="Hourse", layer="Layer3", level=2, parent="Carousel",
      drag=False, note="fixed to the carousel, rides round with it; a doll put on it rocks it",
      props=[{"class": "Animator", "enabled": False, "Controller": "Animations/Props/HorseRock"},
             {"class": "HourseController", "_anim": "#Animator", "_ferrisSound": "HORSE_RIDE",
              "_seat": [0.0, 0.28]}]),  # a rider's centre just above the saddle
    I("Sleigh", x=1.75, bottom=F0 + 0.05, tag="Sleigh", layer="Layer3", level=3, note="a doll let go on it rides it"),
    I("Train", x=1.3, bottom=F0 - 0.85, tag="Train", layer="Layer3", level=3,
      note="a press sends it round the room and back to x 1.3; a doll in its cabin goes along",
      props=[{"class": "TrainController", "_originPos_X": 1.3, "_endPos_X": 6.5, "_startPos_X": -5.0,
              "_smoke": "Smoke#ParticleSystem"}],
      parts=[{"name": "Cabin", "tag": "Cabin", "position": [-0.65, 0.2], "components": [
                 {"class": "BoxCollider2D", "IsTrigger": True, "Size": [1.0, 0.9]},
                 {"class": "CabinController", "_train": "..#TrainController", "_originPos": "Seat"}],
              "children": [{"name": "Seat", "position": [0.0, 0.55]}]},
             {"template": "Prefabs/Effects/Smoke", "name": "Smoke", "position": [0.45, 0.6]}]),
    I("Carpet", "CarpetBox", x=-1.85, bottom=F0 - 0.45, tag="Carpet", layer="Layer3", level=3,
      kind=("CarpetController", "ITEM", {"_skeleton": "Mesh#SkeletonAnimation", "_listsTransfrom": ["P1", "P2"]}),
      note="a flying carpet: riders stand on its nearest rider point while it flies",
      parts=[{"name": "Mesh", "components": [
                 {"class": "SkeletonAnimation", "SkeletonData": "Skeletons/Carpet/Carpet", "InitialAnimation": "Idle",
                  "Loop": False, "SortingOrder": 140}]},
             {"name": "P1", "position": [-0.5, 0.95]}, {"name": "P2", "position": [0.5, 0.95]}]),
    I("Ball", R + "Ball", x=0.15, bottom=F0 - 0.75, level=1),
    # On the sofa upstairs: its old spot on the fairground floor is Doll02's.
    I("Teddy", R + "Teddy", x=1.2, y=12.685, level=1, parent="Sofa"),  # sitting on the sofa (a later row)

    # --- floor 1: seats and treats ---
    I("Sofa", R + "Sofa", x=1.85, bottom=F1 + 0.05, tag="Sofa", layer="Layer3", level=3,
      scale=(SOFA_SCALE,) * 2, children=[("Center", (0.0, -0.05))],
      props=[{"class": "SofaController", "_posSit01": "PosSit01", "_posSit02": "PosSit02"}],
      parts=[{"name": "PosSit01", "position": [-0.55, 0.25]}, {"name": "PosSit02", "position": [0.55, 0.25]}]),
    I("BigChair", "Throne", x=-2.75, y=F1 + 0.25 + BIG_CHAIR_SCALE * 1.2, tag="Chair", layer="Layer3", level=3,
      children=[("Center", (0.0, -0.1))], props=[{"class": "BigChair"}]),
    I("Chair", R + "Chair01", x=-1.3, bottom=F1 + 0.25, tag="Chair", layer="Layer3", level=3,
      children=[("Center", (0.0, -0.02))]),
    I("Table", R + "Table02", x=0.15, bottom=F1 - 0.55, tag="Table", layer="Layer2", level=3),
    I("Plate", R + "Plate01", x=-0.45, on="Table", tag="Disk", layer="Layer2", level=1, parent="Table"),
    I("Cake", R + "Cake", x=-0.45, on="Plate", tag="Cake", level=0, parent="Plate",
      kind=EATABLE("Room00/CakeBite1", "Room00/CakeBite2")),
    I("Cup", R + "Cup01", x=0.65, on="Table", tag="TeaCup", level=0, parent="Table", kind=HOLDABLE()),
    I("ShelfMakeUp", R + "Shelf01", x=-1.6, y=14.6, tag="Shelf", layer="Layer2", level=2, drag=False),
    I("ShelfTreats", R + "Shelf02", x=1.9, y=15.8, tag="Shelf", layer="Layer2", level=2, drag=False),
    I("Lipstick01", R + "Lipstick01", x=-2.6, on="ShelfMakeUp", tag="Lipstick", level=0, parent="ShelfMakeUp",
      kind=LIPSTICK(2)),
    I("Lipstick02", R + "Lipstick02", x=-2.3, on="ShelfMakeUp", tag="Lipstick", level=0, parent="ShelfMakeUp",
      kind=LIPSTICK(3)),
    I("Lipstick03", x=-2.0, on="ShelfMakeUp", tag="Lipstick", level=0, parent="ShelfMakeUp", kind=LIPSTICK(4)),
    I("HairDye1", R + "HairDye1", x=-1.55, on="ShelfMakeUp", tag="Dying", level=0, parent="ShelfMakeUp", kind=DYE(1)),
    I("HairDye2", R + "HairDye2", x=-1.1, on="ShelfMakeUp", tag="Dying", level=0, parent="ShelfMakeUp", kind=DYE(2)),
    I("HairDye3", R + "HairDye3", x=-0.65, on="ShelfMakeUp", tag="Dying", level=0, parent="ShelfMakeUp", kind=DYE(3)),
    I("Apple", R + "Apple", x=1.05, on="ShelfTreats", level=0, parent="ShelfTreats", kind=EATABLE()),
    I("Banana", R + "Banana", x=1.65, on="ShelfTreats", level=0, parent="ShelfTreats", kind=EATABLE()),
    I("Orange", R + "Orange", x=2.2, on="ShelfTreats", level=0, parent="ShelfTreats", kind=EATABLE()),
    I("Wand", R + "Wand", x=2.65, on="ShelfTreats", tag="Wand", level=0, parent="ShelfTreats", kind=HOLDABLE()),
    I("Comb", R + "Comb", x=3.0, bottom=F1 - 0.5, tag="Comb", level=0, kind=HOLDABLE()),
    I("Duck", R + "Duck", x=-0.55, bottom=F0 - 0.7, level=1),
    I("Blocks", R + "Blocks", x=-2.95, bottom=F0 - 0.75, level=1),
    I("ToyCar", R + "ToyCar", x=2.95, bottom=F1 - 0.6, level=1),
    I("Pillow", R + "Pillow", x=2.6, on="Sofa", level=1, parent="Sofa"),
    I("Teapot", R + "Teapot", x=0.15, on="Table", tag="Teapot", level=1, parent="Table", kind=HOLDABLE()),
    I("Grapes", R + "Grapes", x=2.3, bottom=F0 - 0.45, level=0, kind=EATABLE()),
    # --- the riders: dressed up, so a child can carry them onto the rides at once ---
    # On the fairground: between the carousel and the train, and between the train and the
    # sleigh (clear of the screen's buttons on the right).
    D("Doll01", x=-0.1, bottom=F0 + 0.1, id_doll=1, base="Female", clothes_default=1, hair_default=3,
      dress=20, hair=5, hat=6, eyes=4, lip=3, dressed=True),
    D("Doll02", x=1.15, bottom=F0 + 0.05, id_doll=2, base="Male", clothes_default=2, hair_default=2,
      dress=102, hair=9, hat=10, eyes=8, lip=2, dressed=True),
    # Upstairs, seated on the chair by the table (on the chair's centre).
    D("Doll03", x=-1.3, y=F1 + 0.25 + 0.93 - 0.02, seat="Chair", id_doll=3, base="Female1", clothes_default=3,
      hair_default=1, dress=15, hair=45, eyes=3, lip=4, dressed=True),
    # New items go here, at the end.
]

ROOM = RoomLayout(1, surface=SURFACE, outlines={"Table": OUTLINES["Table02"]}, min_things=30,
                  extra_files=background_art(1))

if __name__ == "__main__":
    run(ROOM, ITEMS, __doc__.split("\n\n")[0])
