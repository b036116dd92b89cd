#!/usr/bin/env python3
"""Small writers for the art of the castles' reacting things, shared by tools/castle0N.py:
SVG pictures in the house style (bright fills, a dark plum outline, round joins), skeletal
models of a few slots, animator controllers and particle effects, each returned as text for
the castle's art() (so the room generator writes and checks them with the room)."""

import json
import os

from roomgen import CONTENT, dumps

INK = "#5a3d5c"   # the outline colour of every picture


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">{body}</g></svg>\n')


def clear_box(w, h):
    """A see-through picture of the item's footprint (its model draws what shows)."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<rect x="0" y="0" width="{w}" height="{h}" fill="#ffffff" fill-opacity="0"/></svg>\n')


def sprite_path(folder, name):
    return os.path.join(CONTENT, "Sprites", folder, name + ".svg")


def data_path(*parts):
    *dirs, last = parts
    return os.path.join(CONTENT, *dirs, last + ".json")


def text(obj):
    return dumps(obj)


def skeleton(name, bones, slots, attachments, animations):
    """A model: `attachments` maps slot -> {attachment name: (picture, width, height, x, y)}."""
    skin = {slot: {a: {"sprite": pic, "width": w, "height": h, "x": x, "y": y}
                   for a, (pic, w, h, x, y) in att.items()}
            for slot, att in attachments.items()}
    return text({"name": name, "bones": bones, "slots": slots, "skins": {"default": skin},
                 "animations": animations})


def particles(name, sprite, *, duration, looping=False, rate=0, bursts=(), lifetime=(0.8, 1.2), speed=(0.5, 1.5),
              size=(0.15, 0.3), radius=0.2, direction=90, cone=60, gravity=(0, 0), colour=("#FFFFFFFF", "#FFFFFF00"),
              order=210, max_particles=40):
    return text({"name": name, "layer": "Effects", "components": [
        {"class": "ParticleSystem", "Duration": duration, "Looping": looping, "PlayOnAwake": False,
         "RateOverTime": rate, "Bursts": [{"Time": t, "Count": c} for t, c in bursts], "MaxParticles": max_particles,
         "StartLifetime": list(lifetime), "StartSpeed": list(speed), "StartSize": list(size),
         "StartRotation": [0, 360], "AngularVelocity": [-90, 90], "ShapeRadius": radius, "Direction": direction,
         "ConeAngle": cone, "Gravity": list(gravity), "SizeOverLife": [1, 0.6],
         "StartColor": colour[0], "EndColor": colour[1], "Sprite": sprite, "SimulationSpace": "World",
         "SortingOrder": order}]})


def json_text(obj):
    return json.dumps(obj, indent=2) + "\n"
