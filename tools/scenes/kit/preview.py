"""Preview renders of the kit, for looking at by eye.

    xvfb-run -a blender -b --python tools/scenes/kit/preview.py -- [options] [PLACE...]

    --out DIR        where the pictures go (default build/kit-preview)
    --variants all   every variant of each place (default: the first only); or a number 1-6
    --res W          width in pixels (default 960; 16:9)
    --sheet          also a sheet of the place's kinds, each scaled to fill its cell
    --sheet-only     only the sheets
    --engine E       EEVEE (default) or WORKBENCH

A place is shown in a plain daylight with a sample of its kinds laid on its
surfaces (no physics: things are stood upright or laid flat where they fall).
"""

import math
import os
import random
import sys

import bpy
from mathutils import Vector

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from kit.catalog import KINDS  # noqa: E402
from kit.geom import dims  # noqa: E402
from kit.places import PLACES  # noqa: E402


def args():
    a = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    opts = {"out": "build/kit-preview", "variants": "first", "res": 960, "sheet": False,
            "engine": "EEVEE", "places": []}
    i = 0
    while i < len(a):
        if a[i] == "--out":
            opts["out"] = a[i + 1]; i += 2
        elif a[i] == "--variants":
            opts["variants"] = a[i + 1]; i += 2
        elif a[i] == "--res":
            opts["res"] = int(a[i + 1]); i += 2
        elif a[i] == "--engine":
            opts["engine"] = a[i + 1]; i += 2
        elif a[i] == "--sheet":
            opts["sheet"] = True; i += 1
        elif a[i] == "--sheet-only":
            opts["sheet"] = opts["sheet_only"] = True; i += 1
        else:
            opts["places"].append(a[i]); i += 1
    return opts


def setup_render(res, engine, outdoor, light):
    sc = bpy.context.scene
    sc.render.engine = "BLENDER_EEVEE" if engine == "EEVEE" else "BLENDER_WORKBENCH"
    sc.render.resolution_x = res
    sc.render.resolution_y = res * 9 // 16
    sc.render.resolution_percentage = 100
    if engine == "EEVEE":
        sc.eevee.taa_render_samples = 16
        sc.eevee.use_gtao = True
        sc.eevee.use_soft_shadows = True
        sc.eevee.use_ssr = True
        sc.eevee.use_ssr_refraction = True
        sc.eevee.shadow_cube_size = "1024"
        sc.eevee.shadow_cascade_size = "2048"
    else:
        sc.display.shading.light = "STUDIO"
        sc.display.shading.color_type = "MATERIAL"
        sc.display.shading.show_shadows = True
    sc.view_settings.view_transform = "Filmic"
    world = bpy.data.worlds.new("world")
    world.use_nodes = True
    bg = world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = (0.55, 0.65, 0.8, 1) if outdoor else (0.5, 0.48, 0.45, 1)
    bg.inputs["Strength"].default_value = 1.0 if outdoor else 0.6
    sc.world = world
    sun = bpy.data.lights.new("sun", "SUN")
    sun.energy = {"morning": 2.5, "day": 3.5, "evening": 2.0, "night": 0.4}.get(light, 3.0)
    sun.color = {"morning": (1, 0.9, 0.8), "evening": (1, 0.7, 0.5), "night": (0.6, 0.7, 1)}.get(light, (1, 1, 1))
    sun.angle = 0.1
    ob = bpy.data.objects.new("sun", sun)
    ob.rotation_euler = (math.radians(50), math.radians(10), math.radians(200))
    sc.collection.objects.link(ob)


def add_camera(cam):
    sc = bpy.context.scene
    data = bpy.data.cameras.new("cam")
    data.lens = cam["lens"]
    data.sensor_width = 36
    ob = bpy.data.objects.new("cam", data)
    ob.location = cam["location"]
    d = Vector(cam["look_at"]) - Vector(cam["location"])
    ob.rotation_euler = d.to_track_quat("-Z", "Y").to_euler()
    sc.collection.objects.link(ob)
    sc.camera = ob


def indoor_lights(stage):
    sc = bpy.context.scene
    for (loc, normal) in stage.windows:
        l = bpy.data.lights.new("win", "AREA")
        l.energy = 400
        l.size = 1.5
        ob = bpy.data.objects.new("win", l)
        ob.location = Vector(loc) - Vector(normal) * -0.3
        ob.rotation_euler = Vector(normal).to_track_quat("-Z", "Y").to_euler()
        sc.collection.objects.link(ob)
    fill = bpy.data.lights.new("fill", "AREA")
    fill.energy = 500
    fill.size = 4
    ob = bpy.data.objects.new("fill", fill)
    ob.location = Vector(stage.camera["location"]) + Vector((0, 0.5, 0.8))
    ob.rotation_euler = (Vector(stage.camera["look_at"]) - ob.location).to_track_quat("-Z", "Y").to_euler()
    sc.collection.objects.link(ob)


def lay(stage, place, rng, count):
    """Puts sample things on the surfaces: small ones on near surfaces."""
    names = list(place.kinds)
    rng.shuffle(names)
    placed = 0
    for name in names * 2:
        if placed >= count:
            break
        k = KINDS[name]
        fits = [s for s in stage.surfaces if s.size[0] > k.size[0] and s.size[1] > k.size[1]
                and (max(k.size) > 0.15 or s.depth != "far")]
        if not fits:
            continue
        s = rng.choice(fits)
        ob = k.build(random.Random(rng.random()))
        x = s.center[0] + rng.uniform(-1, 1) * (s.size[0] - k.size[0]) / 2
        y = s.center[1] + rng.uniform(-1, 1) * (s.size[1] - k.size[1]) / 2
        ob.location = (x, y, s.center[2])
        ob.name = "item_" + name
        placed += 1


def sheet(place, out, res):
    """Every kind of a place side by side, each scaled to its cell: askable ones first."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    names = sorted(place.kinds, key=lambda n: not KINDS[n].askable)
    cols = 7
    for i, name in enumerate(names):
        k = KINDS[name]
        ob = k.build(random.Random(1))
        sz = max(dims(ob))
        f = 0.8 / sz
        ob.scale = (f, f, f)
        ob.location = ((i % cols) - cols / 2 + 0.5, -(i // cols), 0)
    rows = (len(names) + cols - 1) // cols
    from kit.geom import Mesh
    from kit.materials import mat
    Mesh().box((cols + 1, rows + 1, 0.01), mat("paper", (0.85, 0.85, 0.82)), bevel=0).object("ground").location = (0, -(rows - 1) / 2, -0.01)
    setup_render(res, "EEVEE", True, "day")
    add_camera({"location": (0, -(rows - 1) / 2 - 3.5, 7.5), "look_at": (0, -(rows - 1) / 2, 0), "lens": 32})
    bpy.context.scene.render.filepath = os.path.join(out, f"{place.name}-kinds.png")
    bpy.ops.render.render(write_still=True)


def main():
    o = args()
    os.makedirs(o["out"], exist_ok=True)
    names = o["places"] or list(PLACES)
    for pname in names:
        place = PLACES[pname]
        if o["variants"] == "all":
            vs = place.variants
        elif o["variants"].isdigit():
            vs = place.variants[int(o["variants"]) - 1:int(o["variants"])]
        else:
            vs = place.variants[:1]
        if o.get("sheet_only"):
            vs = []
        for v in vs:
            vi = place.variants.index(v)
            bpy.ops.wm.read_factory_settings(use_empty=True)
            rng = random.Random(vi + 7)
            stage = place.build(rng, v)
            setup_render(o["res"], o["engine"], stage.outdoor, v["light"])
            add_camera(stage.camera)
            if not stage.outdoor:
                indoor_lights(stage)
            lay(stage, place, rng, 30)
            bpy.context.scene.render.filepath = os.path.join(o["out"], f"{pname}-{vi + 1}.png")
            bpy.ops.render.render(write_still=True)
            print("preview", bpy.context.scene.render.filepath, flush=True)
        if o["sheet"]:
            sheet(place, o["out"], o["res"])


main()
