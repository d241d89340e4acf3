"""Hanging things on what the camera sees upright: walls, pegboards, beams, the backs
and fronts of stalls and counters. Rays from the camera through a grid over the
picture find upright faces of the set facing the camera; each gets, where it has
room and the face runs on behind the whole thing, a piece of wall dressing or one of
the place's own kinds hung flat (a saw on the pegboard, a pan on the kitchen wall).

What hangs is part of the set: it holds still, takes things on its flat tops (a wall
shelf) and is never asked for.
"""
import math

import bpy
from bpy_extras.object_utils import world_to_camera_view
from mathutils import Matrix, Vector

from kit import walls
from layout import flatten, screen_box, boxes_overlap
from recipes import PICTURE_H, PICTURE_W

NEAREST = 1.3           # metres from the camera: nothing hangs closer
LOWEST = 0.85          # metres: nothing hangs lower (under a bench it would not show)
EACH_MOST = {"wall_shelf": 6, "painting": 4, "bunting": 4}   # else 3 of a kind
GAP = 0.004             # between the wall and the back of what hangs on it


def _faces_camera(normal, eye, where):
    return abs(normal.z) < 0.1 and normal.dot((eye - where).normalized()) > 0.25


def _on_face(scene, depsgraph, obj, corners, normal):
    """True when rays from just in front of each corner, straight at the wall, meet the
    same object within a few centimetres: the face runs on behind the whole thing."""
    for c in corners:
        start = c + normal * 0.05
        hit, where, n, _i, other, _m = scene.ray_cast(depsgraph, start, -normal, distance=0.09)
        if not hit or other is None or other.original is not obj or abs(n.z) > 0.3:
            return False
    return True


def _clear(scene, depsgraph, eye, points, skip):
    """True when nothing stands between the camera and the points (but `skip`)."""
    for p in points:
        d = p - eye
        hit, _w, _n, _i, other, _m = scene.ray_cast(depsgraph, eye, d.normalized(),
                                                    distance=d.length - 0.01)
        if hit and (other is None or other.original not in skip):
            return False
    return True


def hang(scene, cam, stage, place, kinds, banned, rng, columns=30, rows=16):
    """Hangs dressing on the upright faces the camera sees; returns the objects."""
    table = [(n, w) for n, w in walls.HANGING.get(place, ())
             if n in walls.WALL_BUILDERS or (n in kinds and n not in banned)]
    if not table:
        return []
    depsgraph = bpy.context.evaluated_depsgraph_get()
    eye = cam.matrix_world.translation.copy()
    frame = cam.data.view_frame(scene=scene)
    mw = cam.matrix_world
    windows = [Vector(w[0]) for w in stage.windows]
    spots = []
    for i in range(columns):
        for j in range(rows):
            u = (i + rng.uniform(0.2, 0.8)) / columns
            # the picture's upper two thirds, where walls and backs show
            v = 0.3 + 0.68 * (j + rng.uniform(0.2, 0.8)) / rows
            top = frame[3].lerp(frame[0], u)
            bottom = frame[2].lerp(frame[1], u)
            d = (mw @ bottom.lerp(top, v) - eye).normalized()
            hit, where, normal, index, obj, _m = scene.ray_cast(depsgraph, eye, d)
            if not hit or obj is None or not _faces_camera(normal, eye, where):
                continue
            # Above the table tops, where a wall shows over what stands before it.
            if (where - eye).length < NEAREST or where.z < LOWEST:
                continue
            mats = obj.data.materials
            poly = obj.data.polygons[index] if index < len(obj.data.polygons) else None
            m = mats[poly.material_index] if poly is not None and poly.material_index < len(mats) else None
            if m is not None and m.name.split("_")[0] in ("glass", "water", "glow"):
                continue
            if any((where - w).length < 0.9 for w in windows):
                continue
            spots.append((where.copy(), normal.copy(), obj.original))
    # Higher spots first: a wall reads as dressed from the top down.
    rng.shuffle(spots)
    hung, boxes, shown = [], [], {}
    why = {"spots": len(spots)}
    for where, normal, wall_obj in spots:
        for _try in range(3):
            obj, name, box = _try_hang(scene, cam, kinds, table, shown, boxes, where, normal,
                                       wall_obj, eye, rng, why)
            if obj is not None:
                break
        if obj is None:
            continue
        obj.name = "hang_%s_%d" % (name, len(hung))
        obj["dress"] = 1
        hung.append(obj)
        boxes.append(box)
        shown[name] = shown.get(name, 0) + 1
    print("render_level: hangings not hung: %s" % why, flush=True)
    return hung


def _try_hang(scene, cam, kinds, table, shown, boxes, where, normal, wall_obj, eye, rng, why):
    """One thing of the table hung at the spot, or (None, name) when it does not fit."""
    depsgraph = bpy.context.evaluated_depsgraph_get()
    # A few of each: a wall spotted with one thing over and over reads as a pattern.
    open_ = [(n, w) for n, w in table if shown.get(n, 0) < EACH_MOST.get(n, 3)]
    if not open_:
        return None, None, None
    names = [n for n, _w in open_]
    weights = [w / (1 + shown.get(n, 0)) ** 2 for n, w in open_]
    name = rng.choices(names, weights)[0]
    obj = _build(name, kinds, rng)
    n = Vector((normal.x, normal.y, 0)).normalized()
    theta = math.atan2(n.x, -n.y)
    d = obj.dimensions.copy()
    if name in walls.WALL_BUILDERS:
        # Built upright, front facing -Y, origin at the bottom centre: its back
        # against the wall, centred on the spot.
        turn = Matrix.Rotation(theta, 4, "Z")
        base = where + n * (GAP + d.y / 2) - Vector((0, 0, d.z / 2))
        obj.matrix_world = Matrix.Translation(base) @ turn
    else:
        # A lying kind stood up against the wall, its top facing out, long side
        # down as it hangs from its nail.
        spin = Matrix.Rotation(math.pi / 2, 4, "Z") if d.x > d.y else Matrix.Identity(4)
        up = Matrix.Rotation(math.pi / 2, 4, "X")
        turn = Matrix.Rotation(theta, 4, "Z")
        obj.matrix_world = Matrix.Translation(where + n * GAP) @ turn @ up @ spin
    bpy.context.view_layer.update()
    box = screen_box(scene, cam, obj)
    w, h = box[2] - box[0], box[3] - box[1]
    ok = (box[0] > -0.1 * w and box[2] < PICTURE_W + 0.1 * w and box[1] > -0.2 * h and
          max(w, h) > 30 and not any(boxes_overlap(box, b, 3) for b in boxes))
    if not ok:
        why["box"] = why.get("box", 0) + 1
    else:
        corners = [obj.matrix_world @ Vector(c) for c in obj.bound_box]
        back = sorted(corners, key=lambda c: (c - where).dot(n))[:4]
        obj.hide_viewport = True
        bpy.context.view_layer.update()
        ok = _on_face(scene, depsgraph, wall_obj, back, n)
        if not ok:
            why["face"] = why.get("face", 0) + 1
        else:
            # Nothing of the set stands in the way of it (a shelf hung inside a
            # cupboard would not show) and it meets nothing standing in front.
            front = [c + n * 0.002 for c in sorted(corners, key=lambda c: -(c - where).dot(n))[:4]]
            ok = _clear(scene, depsgraph, eye, front, {wall_obj})
            if not ok:
                why["blocked"] = why.get("blocked", 0) + 1
        obj.hide_viewport = False
        bpy.context.view_layer.update()
    if not ok:
        bpy.data.objects.remove(obj)
        return None, name, None
    return obj, name, box


def shelf_tops(hung, make):
    """The tops of the hung shelves that face the camera square on, as surfaces that
    take clutter."""
    tops = []
    for obj in hung:
        if not obj.name.startswith("hang_wall_shelf"):
            continue
        corners = [obj.matrix_world @ Vector(c) for c in obj.bound_box]
        xs, ys = [c.x for c in corners], [c.y for c in corners]
        turn = obj.matrix_world.to_euler().z
        if min(abs(math.sin(turn)), abs(math.cos(turn))) > 0.2:
            continue
        z = max(c.z for c in corners)
        sx, sy = (max(xs) - min(xs)) * 0.92, (max(ys) - min(ys)) * 0.8
        tops.append(make("shelf_%d" % len(tops), ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2, z),
                         (sx, sy), "mid", "shelf"))
    return tops


def _build(name, kinds, rng):
    bpy.ops.object.select_all(action="DESELECT")
    if name in walls.WALL_BUILDERS:
        return flatten(walls.build(name, rng))
    obj = flatten(kinds[name].build(rng))
    f = rng.uniform(0.9, 1.1)
    obj.data.transform(Matrix.Scale(f, 4))
    bpy.context.view_layer.update()
    return obj
