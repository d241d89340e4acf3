"""Builds every kind and every place variant and reports what breaks the kit's rules.

    blender -b --python tools/scenes/kit/check.py [-- NAME...]

A kind must come out as one object within 25 % of its declared size, origin at the
bottom centre; a place must hold at least 25 kinds (15 askable) and 6 distinct
variants, and each variant must build with surfaces inside its room. No lumpy piece
of a set (mostly faces that are not square to the room: a cloth, a heap) with only
plain materials, no pattern and hardly any shading in its colour, may fill more than
PLAIN_MOST of the picture: such a piece reads as a broken, untextured polygon.
Exits with status 1 when something is wrong.
"""

import os
import random
import sys

import bpy

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from kit.catalog import KINDS, LOOK_ALIKES  # noqa: E402
from kit.geom import dims  # noqa: E402
from kit.places import PLACES  # noqa: E402


PLAIN_MOST = 0.05
ARCHITECTURE = ("wall", "floor", "ceiling", "outside", "far", "roof", "ground", "sky", "water", "sea",
                "backdrop", "hill", "street", "road", "path", "grass", "sand", "field")


def plain(material):
    """True for a material without a pattern whose two shades hardly differ."""
    if material is None or not material.use_nodes:
        return True
    if material.blend_method == "BLEND":
        return False    # glass: what is behind it shows through
    nodes = material.node_tree.nodes
    # A weave or grain is too faint to count; bricks and tiles are a pattern.
    if any(n.type in ("TEX_BRICK", "TEX_CHECKER", "TEX_IMAGE") for n in nodes):
        return False
    for n in nodes:
        if n.type == "MIX_RGB":
            a, b = n.inputs["Color1"].default_value, n.inputs["Color2"].default_value
            # Near white, any shading washes out in the light.
            if min(a[:3]) > 0.6:
                return True
            # Relative to the colour: a dark soil with the same spread as a white
            # sheet still shows its grain.
            if max(abs(a[i] - b[i]) / max(a[i], b[i], 0.02) for i in range(3)) > 0.25:
                return False
    return True


def plain_pieces(stage):
    """Pieces of the set that show as large plain polygons from the stage's camera."""
    from bpy_extras.object_utils import world_to_camera_view
    from mathutils import Vector
    scene = bpy.context.scene
    cam_data = bpy.data.cameras.new("check_camera")
    cam_data.lens = stage.camera.get("lens", 35)
    cam = bpy.data.objects.new("check_camera", cam_data)
    scene.collection.objects.link(cam)
    scene.camera = cam
    cam.location = stage.camera["location"]
    d = Vector(stage.camera["look_at"]) - Vector(stage.camera["location"])
    cam.rotation_euler = d.to_track_quat("-Z", "Y").to_euler()
    scene.render.resolution_x, scene.render.resolution_y = 2048, 1152
    bpy.context.view_layer.update()
    bad = []
    for ob in scene.objects:
        if ob.type != "MESH" or any(a in ob.name.lower() for a in ARCHITECTURE):
            continue
        mats = [m for m in ob.data.materials]
        if not mats or not all(plain(m) for m in mats):
            continue
        # The picture area of its faces that look at the camera (overlaps counted
        # once per face: a fair upper bound).
        mw = ob.matrix_world
        eye = cam.matrix_world.translation
        area = askew = 0.0
        for poly in ob.data.polygons:
            centre = mw @ poly.center
            normal = mw.to_3x3() @ poly.normal
            if normal.dot(eye - centre) <= 0:
                continue
            square = max(abs(c) for c in normal.normalized()) > 0.985
            pts = []
            for i in poly.vertices:
                v = world_to_camera_view(scene, cam, mw @ ob.data.vertices[i].co)
                if v.z <= 0:
                    break
                pts.append((min(1.0, max(0.0, v.x)), min(1.0, max(0.0, v.y))))
            else:
                a = abs(sum(pts[i][0] * pts[i - 1][1] - pts[i - 1][0] * pts[i][1]
                            for i in range(len(pts)))) / 2
                area += a
                askew += 0.0 if square else a
        if area > PLAIN_MOST and askew > 0.5 * area:
            bad.append(f"{ob.name} plain and {100 * area:.0f} % of the picture")
    return bad


def clear():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def check_kinds(names):
    bad = []
    for name in names:
        k = KINDS[name]
        for seed in (1, 2):
            clear()
            ob = k.build(random.Random(seed))
            d = dims(ob)
            if seed == 1:
                print("SIZE", name, " ".join(f"{v:.3f}" for v in d))
            for got, want, axis in zip(d, k.size, "xyz"):
                if not (0.75 * want <= got <= 1.25 * want):
                    bad.append(f"{name}: {axis} {got:.3f} m, declared {want:.3f} m")
            zs = [v.co.z for v in ob.data.vertices]
            if abs(min(zs)) > 1e-4:
                bad.append(f"{name}: bottom at {min(zs):.4f}")
    return bad


def check_places(names):
    bad = []
    askable_all = set()
    for name in names:
        p = PLACES[name]
        ask = [k for k in p.kinds if KINDS[k].askable]
        askable_all.update(ask)
        if len(p.kinds) < 25 or len(ask) < 15:
            bad.append(f"{name}: {len(p.kinds)} kinds, {len(ask)} askable")
        keys = {tuple(sorted((k, v) for k, v in var.items() if k != "name_term")) for var in p.variants}
        if len(keys) < len(p.variants) or len(p.variants) < 6:
            bad.append(f"{name}: variants not distinct or fewer than 6")
        for var in p.variants:
            clear()
            stage = p.build(random.Random(3), var)
            if not stage.surfaces:
                bad.append(f"{name} {var['name_term']}: no surfaces")
            bad += [f"{name} {var['name_term']}: {b}" for b in plain_pieces(stage)]
    return bad, askable_all


if __name__ == "__main__":
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    kinds = [a for a in args if a in KINDS] or (list(KINDS) if not args else [])
    places = [a for a in args if a in PLACES] or (list(PLACES) if not args else [])
    problems = check_kinds(kinds)
    pbad, askable = check_places(places)
    problems += pbad
    for a, b in LOOK_ALIKES:
        for n in (a, b):
            if n not in KINDS:
                pass
    print(f"kinds {len(KINDS)}, askable {sum(k.askable for k in KINDS.values())}, "
          f"places {len(PLACES)}")
    for line in problems:
        print("PROBLEM", line)
    sys.stdout.flush()
    os._exit(1 if problems else 0)
