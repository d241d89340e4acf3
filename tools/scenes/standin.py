"""Plain stand-in kinds and one stand-in room, with the catalogue's interface.

Used only when the object kit is not there (tools/scenes/kit/), so that the
render pipeline can be run and tested on its own.
"""
import math
import random
from dataclasses import dataclass, field
from typing import Callable

import bpy


@dataclass(frozen=True)
class Kind:
    name: str
    size: tuple
    places: tuple
    askable: bool
    shape: str
    lies: bool
    build: Callable


@dataclass
class Surface:
    name: str
    center: tuple
    size: tuple
    depth: str
    kind: str


@dataclass
class Stage:
    surfaces: list
    camera: dict
    outdoor: bool
    windows: list
    colliders: list


@dataclass(frozen=True)
class Place:
    name: str
    kinds: tuple
    variants: tuple
    build: Callable


def _material(name, rgb, roughness=0.5, metallic=0.0):
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*rgb, 1.0)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    return mat


def _finish(obj, rgb, rng):
    jitter = [min(1.0, max(0.0, c + rng.uniform(-0.05, 0.05))) for c in rgb]
    obj.data.materials.append(_material(obj.name + "_mat", jitter, rng.uniform(0.3, 0.7)))
    for poly in obj.data.polygons:
        poly.use_smooth = True
    bev = obj.modifiers.new("bevel", "BEVEL")
    bev.width = min(obj.dimensions) * 0.08
    bev.segments = 2
    return obj


def _box(sx, sy, sz, rgb):
    def build(rng):
        bpy.ops.mesh.primitive_cube_add(size=1.0, location=(0, 0, 0))
        obj = bpy.context.object
        obj.scale = (sx, sy, sz)
        bpy.ops.object.transform_apply(scale=True)
        obj.data.transform(_lift(sz))
        return _finish(obj, rgb, rng)
    return build


def _cylinder(r, h, rgb):
    def build(rng):
        bpy.ops.mesh.primitive_cylinder_add(vertices=24, radius=r, depth=h)
        obj = bpy.context.object
        obj.data.transform(_lift(h))
        return _finish(obj, rgb, rng)
    return build


def _sphere(r, rgb):
    def build(rng):
        bpy.ops.mesh.primitive_uv_sphere_add(segments=24, ring_count=12, radius=r)
        obj = bpy.context.object
        obj.data.transform(_lift(2 * r))
        return _finish(obj, rgb, rng)
    return build


def _lift(h):
    from mathutils import Matrix
    return Matrix.Translation((0, 0, h / 2))


_SPECS = [
    # name, shape, lies, builder, size
    ("red_box", "box", False, _box(0.12, 0.09, 0.07, (0.6, 0.1, 0.1)), (0.12, 0.09, 0.07)),
    ("blue_tin", "round", False, _cylinder(0.05, 0.09, (0.1, 0.2, 0.6)), (0.1, 0.1, 0.09)),
    ("green_ball", "round", False, _sphere(0.05, (0.1, 0.5, 0.1)), (0.1, 0.1, 0.1)),
    ("tall_bottle", "tall", False, _cylinder(0.035, 0.25, (0.2, 0.4, 0.2)), (0.07, 0.07, 0.25)),
    ("brick", "box", True, _box(0.2, 0.1, 0.06, (0.6, 0.3, 0.2)), (0.2, 0.1, 0.06)),
    ("plank", "long", True, _box(0.4, 0.06, 0.03, (0.5, 0.35, 0.2)), (0.4, 0.06, 0.03)),
    ("flat_tile", "flat", True, _box(0.15, 0.15, 0.015, (0.7, 0.7, 0.6)), (0.15, 0.15, 0.015)),
    ("yellow_jar", "round", False, _cylinder(0.06, 0.14, (0.7, 0.6, 0.1)), (0.12, 0.12, 0.14)),
    ("grey_crate", "box", False, _box(0.3, 0.25, 0.22, (0.45, 0.45, 0.45)), (0.3, 0.25, 0.22)),
    ("white_cup", "round", False, _cylinder(0.04, 0.09, (0.85, 0.85, 0.85)), (0.08, 0.08, 0.09)),
    ("orange", "round", False, _sphere(0.04, (0.9, 0.45, 0.05)), (0.08, 0.08, 0.08)),
    ("purple_vase", "tall", False, _cylinder(0.05, 0.22, (0.4, 0.1, 0.5)), (0.1, 0.1, 0.22)),
    ("wood_block", "box", False, _box(0.08, 0.08, 0.08, (0.6, 0.45, 0.25)), (0.08, 0.08, 0.08)),
    ("pipe", "long", True, _box(0.35, 0.04, 0.04, (0.5, 0.5, 0.55)), (0.35, 0.04, 0.04)),
    ("black_tin", "round", False, _cylinder(0.07, 0.05, (0.08, 0.08, 0.08)), (0.14, 0.14, 0.05)),
    ("pink_box", "box", False, _box(0.1, 0.1, 0.12, (0.8, 0.4, 0.5)), (0.1, 0.1, 0.12)),
    ("teal_ball", "round", False, _sphere(0.06, (0.1, 0.5, 0.5)), (0.12, 0.12, 0.12)),
    ("candle_stub", "tall", False, _cylinder(0.025, 0.12, (0.9, 0.85, 0.7)), (0.05, 0.05, 0.12)),
    ("book_block", "flat", True, _box(0.2, 0.14, 0.035, (0.2, 0.3, 0.5)), (0.2, 0.14, 0.035)),
    ("stone", "irregular", False, _sphere(0.07, (0.45, 0.43, 0.4)), (0.14, 0.14, 0.14)),
    ("sack", "irregular", False, _box(0.28, 0.2, 0.3, (0.6, 0.55, 0.4)), (0.28, 0.2, 0.3)),
    ("can", "round", False, _cylinder(0.035, 0.11, (0.7, 0.1, 0.1)), (0.07, 0.07, 0.11)),
    ("tray", "flat", True, _box(0.3, 0.2, 0.02, (0.3, 0.3, 0.3)), (0.3, 0.2, 0.02)),
    ("lamp_post", "tall", False, _cylinder(0.03, 0.3, (0.2, 0.2, 0.2)), (0.06, 0.06, 0.3)),
    ("bucket", "round", False, _cylinder(0.12, 0.24, (0.3, 0.35, 0.4)), (0.24, 0.24, 0.24)),
]

KINDS = {
    name: Kind(name, size, ("standin_room",), name not in ("grey_crate", "sack", "tray"),
               shape, lies, build)
    for name, shape, lies, build, size in _SPECS
}
LOOK_ALIKES = [("orange", "green_ball"), ("blue_tin", "black_tin")]


def _slab(name, center, size, rgb, colliders):
    bpy.ops.mesh.primitive_cube_add(size=1.0, location=center)
    obj = bpy.context.object
    obj.name = name
    obj.scale = size
    bpy.ops.object.transform_apply(scale=True)
    obj.data.materials.append(_material(name + "_mat", rgb, 0.6))
    colliders.append(obj)
    return obj


def _build_room(rng, variant):
    colliders = []
    _slab("floor", (0, 2, -0.05), (8, 8, 0.1), (0.35, 0.27, 0.2), colliders)
    _slab("back_wall", (0, 3.2, 1.5), (8, 0.1, 3.0), (0.55, 0.5, 0.42), colliders)
    _slab("table", (0, 0.0, 0.73), (1.8, 0.9, 0.04), (0.45, 0.3, 0.18), colliders)
    _slab("counter", (0.3, 1.6, 0.88), (2.6, 0.6, 0.04), (0.5, 0.5, 0.5), colliders)
    for k, z in enumerate((1.35, 1.8, 2.25)):
        _slab("shelf_%d" % k, (0, 3.0, z), (3.4, 0.35, 0.03), (0.4, 0.28, 0.16), colliders)
    surfaces = [
        Surface("table", (0, 0.0, 0.75), (1.7, 0.8), "near", "table"),
        Surface("floor_front", (0, -0.9, 0.0), (3.0, 0.6), "near", "floor"),
        Surface("counter", (0.3, 1.6, 0.9), (2.5, 0.5), "mid", "counter"),
        Surface("floor_back", (0, 2.6, 0.0), (4.0, 0.8), "far", "floor"),
    ] + [Surface("shelf_%d" % k, (0, 3.0, z + 0.015), (3.3, 0.3), "far", "shelf")
         for k, z in enumerate((1.35, 1.8, 2.25))]
    cam = [{"location": (0, -1.5, 1.55), "look_at": (0, 1.2, 0.95), "lens": 40},
           {"location": (0.4, -1.5, 1.5), "look_at": (0.1, 1.2, 0.95), "lens": 40},
           {"location": (-0.4, -1.5, 1.6), "look_at": (-0.1, 1.2, 0.95), "lens": 40}]
    return Stage(surfaces, cam[variant.get("camera", 0)], False,
                 [((2.5, 1.0, 1.8), (-1, 0, 0))], colliders)


_VARIANTS = tuple(
    {"name_term": "level_standin_room_%d" % k, "light": light, "weather": "clear",
     "season": "summer", "camera": k % 3, "arrangement": k % 3}
    for k, light in enumerate(("day", "morning", "evening", "night", "day", "evening")))

PLACES = {"standin_room": Place("standin_room", tuple(KINDS), _VARIANTS, _build_room)}
