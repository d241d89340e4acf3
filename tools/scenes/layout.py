"""Laying the loose things of a level on the stage's surfaces.

Asked items first (each kind once, no two that look alike, small ones where they
still show large enough, i.e. near the camera), then the clutter of the place
around them (things of the same shape beside each item), then one cover in front
of every item, moved sideways until it hides the share of the item the level asks
for. Nothing is laid on top of anything else: footprints on a surface never
overlap, and clutter never stands in front of an item except its own cover.
"""
import math

import bpy
from bpy_extras.object_utils import world_to_camera_view
from mathutils import Matrix, Vector

from recipes import PICTURE_H, PICTURE_W

ITEM_MIN_LONG = 58      # projected long side of an asked item, picture pixels
ITEM_MIN_SHORT = 26
ITEM_MAX_LONG = 600
ITEM_MARGIN = 12        # room kept free around an item's box for its shadow
FRAME_MARGIN = 40
RECT_LEAST = 104        # an item's rectangle is at least 96 pixels, on the 16-pixel grid


def found_surfaces(scene, cam, stage, make, columns=32, rows=18):
    """More places to lay things on: the flat, upward tops of the set that the camera
    sees (crates, benches, rocks, steps) and that the place did not list. Rays from the
    camera through a grid of the picture find them; each flat top becomes a rectangle
    at its height, inside what the rays found of it."""
    from mathutils import Vector as V
    depsgraph = bpy.context.evaluated_depsgraph_get()
    eye = cam.matrix_world.translation
    frame = cam.data.view_frame(scene=scene)
    mw = cam.matrix_world
    tops = {}
    for i in range(columns):
        for j in range(rows):
            u, v = (i + 0.5) / columns, (j + 0.5) / rows
            # frame corners: top right, bottom right, bottom left, top left
            top = frame[3].lerp(frame[0], u)
            bottom = frame[2].lerp(frame[1], u)
            local = bottom.lerp(top, v)
            direction = (mw @ local - eye).normalized()
            hit, where, normal, _i, obj, _m = scene.ray_cast(depsgraph, eye, direction)
            if not hit or normal.z < 0.97:
                continue
            key = (obj.original.name if obj else "", round(where.z, 2))
            tops.setdefault(key, []).append(where.copy())
    known = [(s.center, s.size) for s in stage.surfaces]
    found = []
    for (name, z), points in tops.items():
        if len(points) < 3:
            continue
        xs = [p.x for p in points]
        ys = [p.y for p in points]
        cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        sx, sy = max(xs) - min(xs), max(ys) - min(ys)
        if sx < 0.2 or sy < 0.12:
            continue
        if any(abs(cx - c[0]) < sz[0] / 2 and abs(cy - c[1]) < sz[1] / 2 and abs(z - c[2]) < 0.05
               for c, sz in known):
            continue
        found.append(make("found_%d" % len(found), (cx, cy, z), (sx, sy), "mid", "found"))
    return found


class Thing:
    """One loose object: its kind, role ("item", "clutter", "cover") and footprint."""

    def __init__(self, obj, kind, role, surface, angle):
        self.obj = obj
        self.kind = kind
        self.role = role
        self.surface = surface
        self.angle = angle
        self.cover_for = None   # the item a cover stands in front of
        self.start = None       # location before settling

    @property
    def radius(self):
        d = self.obj.dimensions
        return 0.5 * math.hypot(d.x, d.y)


def flatten(obj):
    """One mesh object with the kit's parts joined, modifiers of the parts applied,
    origin kept at the bottom centre."""
    parts = [o for o in [obj] + list(obj.children_recursive) if o.type == "MESH"]
    if len(parts) == 1 and not obj.children:
        return obj
    bpy.ops.object.select_all(action="DESELECT")
    for p in parts:
        p.select_set(True)
    bpy.context.view_layer.objects.active = parts[0]
    bpy.ops.object.convert(target="MESH")
    for o in [obj] + list(obj.children_recursive):
        if o.type != "MESH":
            bpy.data.objects.remove(o)
    bpy.ops.object.select_all(action="DESELECT")
    for p in parts:
        p.select_set(True)
    bpy.context.view_layer.objects.active = parts[0]
    bpy.ops.object.join()
    joined = bpy.context.view_layer.objects.active
    joined.parent = None
    # Bottom centre at the origin again.
    corners = [joined.matrix_world @ Vector(c) for c in joined.bound_box]
    lo = Vector((sum(c.x for c in corners) / 8, sum(c.y for c in corners) / 8,
                 min(c.z for c in corners)))
    joined.data.transform(Matrix.Translation(-(joined.matrix_world.inverted() @ lo)))
    joined.matrix_world = Matrix.Identity(4)
    return joined


def world_corners(obj):
    return [obj.matrix_world @ Vector(c) for c in obj.bound_box]


def screen_box(scene, cam, obj):
    """Projected bounding box in picture pixels (x right, y down): (x0, y0, x1, y1)."""
    xs, ys = [], []
    for c in world_corners(obj):
        v = world_to_camera_view(scene, cam, c)
        xs.append(v.x * PICTURE_W)
        ys.append((1 - v.y) * PICTURE_H)
    return (min(xs), min(ys), max(xs), max(ys))


def grown(box, least=RECT_LEAST):
    """The box grown about its middle to at least `least` pixels on each side: the
    smallest rectangle an item gets (its tap area must fit in it)."""
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    hw, hh = max(box[2] - box[0], least) / 2, max(box[3] - box[1], least) / 2
    return (cx - hw, cy - hh, cx + hw, cy + hh)


def boxes_overlap(a, b, margin=0.0):
    return (a[0] - margin < b[2] and b[0] - margin < a[2] and
            a[1] - margin < b[3] and b[1] - margin < a[3])


def footprint(center, dims, angle):
    c, s = abs(math.cos(angle)), abs(math.sin(angle))
    hx = 0.5 * (dims.x * c + dims.y * s)
    hy = 0.5 * (dims.x * s + dims.y * c)
    return (center[0] - hx, center[1] - hy, center[0] + hx, center[1] + hy)


class Layout:
    def __init__(self, scene, cam, stage, kinds, look_alikes, rng):
        self.scene = scene
        self.cam = cam
        self.stage = stage
        self.kinds = kinds
        self.rng = rng
        self.look = {}
        for a, b in look_alikes:
            self.look.setdefault(a, set()).add(b)
            self.look.setdefault(b, set()).add(a)
        self.things = []
        self.feet = {s.name: [] for s in stage.surfaces}
        loc = Vector(stage.camera["location"])
        at = Vector(stage.camera["look_at"])
        f = at - loc
        f.z = 0
        self.forward = f.normalized()
        self.cam_loc = loc

    # --- choosing kinds -------------------------------------------------------
    def choose_items(self, place_kinds, count, borrowed=()):
        """Kinds to ask for: the place's askable kinds, then (when they run short) its
        other kinds, then `borrowed` ones; never two that look alike."""
        askable = [k for k in place_kinds if k in self.kinds and self.kinds[k].askable]
        rest = [k for k in place_kinds if k in self.kinds and not self.kinds[k].askable]
        extra = [k for k in borrowed if k in self.kinds and k not in place_kinds]
        self.rng.shuffle(askable)
        self.rng.shuffle(rest)
        self.rng.shuffle(extra)
        # Some of the place's own kinds stay for the clutter around the items.
        rest = rest[:max(0, len(rest) - 6)]
        chosen = []
        for k in askable + rest + extra:
            if any(k in self.look.get(c, ()) for c in chosen):
                continue
            chosen.append(k)
            if len(chosen) == count:
                break
        return chosen

    def clutter_pool(self, place_kinds, asked):
        banned = set(asked)
        for a in asked:
            banned |= self.look.get(a, set())
        return [k for k in place_kinds if k in self.kinds and k not in banned]

    # --- building and putting down ----------------------------------------------
    def build(self, kind_name, role):
        kind = self.kinds[kind_name]
        bpy.ops.object.select_all(action="DESELECT")
        obj = flatten(kind.build(self.rng))
        obj.name = "%s_%s_%d" % (role, kind_name, len(self.things))
        bpy.context.view_layer.update()
        return obj

    def _free(self, surface, rect, ignore=None):
        cx, cy = surface.center[0], surface.center[1]
        hx, hy = surface.size[0] / 2, surface.size[1] / 2
        if rect[0] < cx - hx or rect[2] > cx + hx or rect[1] < cy - hy or rect[3] > cy + hy:
            return False
        for other, r in self.feet[surface.name]:
            if other is ignore:
                continue
            if rect[0] < r[2] + 0.01 and r[0] - 0.01 < rect[2] and \
               rect[1] < r[3] + 0.01 and r[1] - 0.01 < rect[3]:
                return False
        return True

    def _angle(self, s, dims):
        """A turn about z for a thing of `dims` on surface s: any way where it fits
        easily, else along the surface's long side, a little askew."""
        if math.hypot(dims.x, dims.y) < 0.8 * min(s.size):
            return self.rng.uniform(0, 2 * math.pi)
        base = 0.0 if s.size[0] >= s.size[1] else math.pi / 2
        if dims.y > dims.x:
            base += math.pi / 2
        base += self.rng.choice((0.0, math.pi))
        for spread in (0.35, 0.15, 0.0):
            a = base + self.rng.uniform(-spread, spread)
            r = footprint((0, 0), dims, a)
            if r[2] * 2 <= s.size[0] and r[3] * 2 <= s.size[1]:
                return a
        return base

    def _spot(self, s, dims, angle):
        """A random point of surface s where a footprint of `dims` turned by `angle` fits."""
        r = footprint((0, 0), dims, angle)
        hx = max(0.0, s.size[0] / 2 - r[2])
        hy = max(0.0, s.size[1] / 2 - r[3])
        return (s.center[0] + self.rng.uniform(-hx, hx), s.center[1] + self.rng.uniform(-hy, hy))

    def _pose(self, obj, surface, x, y, angle):
        obj.rotation_euler = (0, 0, angle)
        obj.location = (x, y, surface.center[2] + 0.002)
        bpy.context.view_layer.update()

    def _in_frame(self, box):
        return (box[0] >= FRAME_MARGIN and box[1] >= FRAME_MARGIN and
                box[2] <= PICTURE_W - FRAME_MARGIN and box[3] <= PICTURE_H - FRAME_MARGIN)

    def _item_boxes(self):
        return [(t, screen_box(self.scene, self.cam, t.obj))
                for t in self.things if t.role == "item"]

    def _cam_distance(self, p):
        return (Vector(p) - self.cam_loc).length

    def _hides_an_item(self, obj, box, loc, own_item=None):
        """True if `obj` at `loc` would stand in front of an item (other than the one
        it is meant to cover) or would sit inside an item's box."""
        for item, ibox in self._item_boxes():
            if item is own_item:
                continue
            if boxes_overlap(box, ibox, 8) and \
               self._cam_distance(loc) < self._cam_distance(item.obj.location) + item.radius:
                return True
        return False

    def pixels_per_metre(self, s, where=None):
        """Roughly how many picture pixels one metre spans on surface s: at `where`
        (x, y), or at its point nearest the camera that is in view."""
        if where is None:
            if not hasattr(self, "_scales"):
                self._scales = {}
            if s.name not in self._scales:
                best = 0.0
                for fx in (-0.4, 0.0, 0.4):
                    for fy in (-0.4, 0.0, 0.4):
                        p = (s.center[0] + fx * s.size[0], s.center[1] + fy * s.size[1])
                        best = max(best, self.pixels_per_metre(s, p))
                self._scales[s.name] = best
            return self._scales[s.name]
        c = Vector((where[0], where[1], s.center[2]))
        a = world_to_camera_view(self.scene, self.cam, c - Vector((0.1, 0, 0)))
        b = world_to_camera_view(self.scene, self.cam, c + Vector((0.1, 0, 0)))
        inside = 0.02 <= a.x <= 0.98 and 0.02 <= b.x <= 0.98 and 0.02 <= a.y <= 0.98 and a.z > 0
        return abs(b.x - a.x) * PICTURE_W * 5 if inside else 0.0

    def surface_samples(self, obj, count=80):
        """Points spread over the object's surface by area (object coordinates)."""
        mesh = obj.data
        mesh.calc_loop_triangles()
        tris = [[mesh.vertices[i].co for i in t.vertices] for t in mesh.loop_triangles]
        if not tris:
            return [v.co.copy() for v in mesh.vertices][:count]
        areas = [((b - a).cross(c - a)).length for a, b, c in tris]
        points = []
        for a, b, c in self.rng.choices(tris, weights=areas, k=count):
            u, v = self.rng.random(), self.rng.random()
            if u + v > 1:
                u, v = 1 - u, 1 - v
            points.append(a + (b - a) * u + (c - a) * v)
        return points

    def hidden_share(self, obj, samples):
        """Share of the item's sampled surface points that something else hides from
        the camera (its own far side does not count)."""
        depsgraph = bpy.context.evaluated_depsgraph_get()
        eye = self.cam.matrix_world.translation
        mw = obj.matrix_world
        seen = hidden = 0
        for co in samples:
            p = mw @ co
            d = p - eye
            dist = d.length
            hit, _loc, _n, _i, other, _m = self.scene.ray_cast(
                depsgraph, eye, d / dist, distance=dist - 0.003)
            if not hit:
                seen += 1
            elif other is not None and other.original is obj:
                continue
            else:
                hidden += 1
        return hidden / max(1, seen + hidden)

    def place_item(self, kind_name, tries=200):
        """Lays an item on a free spot of a size a player can tap; None when there is none."""
        obj = self.build(kind_name, "item")
        dims = obj.dimensions.copy()
        # Surfaces where the kind shows at a size a player can tap: small things near.
        longest = max(dims)
        surfaces = [s for s in self.stage.surfaces
                    if ITEM_MIN_LONG * 0.95 <= longest * self.pixels_per_metre(s) <= ITEM_MAX_LONG
                    and s.size[0] > max(dims.x, dims.y) and s.size[1] > min(dims.x, dims.y)]
        others = self._item_boxes()
        why = {}
        # Far surfaces first for what is large enough to show there, so that the near
        # ones stay free for the small things.
        weights = [1.0 / max(1.0, self.pixels_per_metre(s)) ** 2 * s.size[0] * s.size[1]
                   for s in surfaces]
        for attempt in range(tries if surfaces else 0):
            s = self.rng.choices(surfaces, weights)[0]
            angle = self._angle(s, dims)
            # A spot in view, where the kind shows at a size a player can tap.
            for _ in range(24):
                x, y = self._spot(s, dims, angle)
                v = world_to_camera_view(self.scene, self.cam, Vector((x, y, s.center[2])))
                ppm = self.pixels_per_metre(s, (x, y))
                if 0.06 < v.x < 0.94 and 0.08 < v.y < 0.92 and \
                   ITEM_MIN_LONG <= longest * ppm <= ITEM_MAX_LONG:
                    break
            rect = footprint((x, y), dims, angle)
            if not self._free(s, rect):
                why["taken"] = why.get("taken", 0) + 1
                continue
            # Room in front of it on the same surface, for what will hide part of it
            # (asked of the first tries only).
            reach = 0.5 * math.hypot(dims.x, dims.y) + 0.12
            fx, fy = x - self.forward.x * reach, y - self.forward.y * reach
            if attempt < tries // 4 and (abs(fx - s.center[0]) > s.size[0] / 2 or
                                         abs(fy - s.center[1]) > s.size[1] / 2):
                why["front"] = why.get("front", 0) + 1
                continue
            self._pose(obj, s, x, y, angle)
            box = screen_box(self.scene, self.cam, obj)
            w, h = box[2] - box[0], box[3] - box[1]
            if max(w, h) < ITEM_MIN_LONG or min(w, h) < ITEM_MIN_SHORT or \
               max(w, h) > ITEM_MAX_LONG or not self._in_frame(box):
                why["size"] = why.get("size", 0) + 1
                continue
            if any(boxes_overlap(grown(box), grown(b), ITEM_MARGIN) for _, b in others):
                why["near"] = why.get("near", 0) + 1
                continue
            # The set itself may hide a little of it, never much.
            if self.hidden_share(obj, self.surface_samples(obj, 40)) > 0.3:
                why["hidden"] = why.get("hidden", 0) + 1
                continue
            thing = Thing(obj, kind_name, "item", s, angle)
            self.things.append(thing)
            self.feet[s.name].append((thing, rect))
            return thing
        bpy.data.objects.remove(obj)
        print("render_level: no place for %s on %d surfaces %s" % (kind_name, len(surfaces), why))
        return None

    def place_clutter(self, kind_name, near=None, tries=20, role="clutter"):
        obj = self.build(kind_name, role)
        dims = obj.dimensions.copy()
        for _ in range(tries):
            if near is not None:
                s = near.surface
                a = self.rng.uniform(0, 2 * math.pi)
                d = near.radius + max(dims.x, dims.y) / 2 + self.rng.uniform(0.01, 0.08)
                x = near.obj.location.x + math.cos(a) * d
                y = near.obj.location.y + math.sin(a) * d
            else:
                s = self.rng.choice(self.stage.surfaces)
                angle = self._angle(s, dims)
                x, y = self._spot(s, dims, angle)
            if near is not None:
                angle = self._angle(s, dims)
            rect = footprint((x, y), dims, angle)
            if not self._free(s, rect):
                continue
            self._pose(obj, s, x, y, angle)
            box = screen_box(self.scene, self.cam, obj)
            if self._hides_an_item(obj, box, (x, y, s.center[2])):
                continue
            thing = Thing(obj, kind_name, role, s, angle)
            self.things.append(thing)
            self.feet[s.name].append((thing, rect))
            return thing
        bpy.data.objects.remove(obj)
        return None

    def similar(self, pool, kind_name):
        shape = self.kinds[kind_name].shape
        same = [k for k in pool if self.kinds[k].shape == shape]
        return same or pool

    # --- covers -----------------------------------------------------------------
    def front_room(self, item):
        """How far the surface reaches in front of the item, beyond its footprint (m)."""
        s = item.surface
        x, y = item.obj.location.x, item.obj.location.y
        hx, hy = s.size[0] / 2, s.size[1] / 2
        room = 10.0
        for d, c, h in ((self.forward.x, x - s.center[0], hx), (self.forward.y, y - s.center[1], hy)):
            if abs(d) > 1e-6:
                # distance along -forward until the edge of the surface on that axis
                edge = (h + c) / d if d > 0 else (c - h) / d
                room = min(room, edge)
        return room - item.radius - 0.02

    def cover_choices(self, pool, item):
        """Clutter kinds tall enough to hide part of `item` from the camera and small
        enough to stand in front of it."""
        h = item.obj.dimensions.z
        room = self.front_room(item)
        wide = max(item.obj.dimensions.x, item.obj.dimensions.y)
        fits = [k for k in pool if 0.5 * h <= self.kinds[k].size[2] <= max(2.5 * h, 0.12) + 0.05 and
                0.5 * math.hypot(*self.kinds[k].size[:2]) * 2.0 <= room and
                max(self.kinds[k].size[:2]) < 4 * wide + 0.1]
        same = [k for k in fits if self.kinds[k].shape == self.kinds[item.kind].shape]
        return same or fits

    def cover_position(self, cover, s):
        """Where a cover stands for the sideways offset s (-1..1 of the combined width)."""
        item = cover.cover_for
        side = Vector((-self.forward.y, self.forward.x, 0))
        gap = item.radius + cover.radius + 0.012
        p = item.obj.location - self.forward * gap + side * s * (item.radius + cover.radius)
        return p

    def try_cover(self, cover, s):
        """Moves the cover to offset s if it fits there; False otherwise."""
        p = self.cover_position(cover, s)
        rect = footprint(p, cover.obj.dimensions, cover.angle)
        surf = cover.cover_for.surface
        if not self._free(surf, rect, ignore=cover):
            self.why = "footprint %s on %s" % (["%.2f" % v for v in rect], surf.name)
            return False
        old = cover.obj.location.copy()
        cover.obj.location = (p.x, p.y, cover.obj.location.z)
        bpy.context.view_layer.update()
        box = screen_box(self.scene, self.cam, cover.obj)
        if self._hides_an_item(cover.obj, box, cover.obj.location, own_item=cover.cover_for):
            cover.obj.location = old
            bpy.context.view_layer.update()
            self.why = "hides another item"
            return False
        self.feet[surf.name] = [(t, r) for t, r in self.feet[surf.name] if t is not cover]
        self.feet[surf.name].append((cover, rect))
        cover.offset = s
        return True

    def add_cover(self, item, pool, s):
        choices = self.cover_choices(pool, item)
        for kind_name in self.rng.sample(choices, min(4, len(choices))):
            obj = self.build(kind_name, "cover")
            surf = item.surface
            thing = Thing(obj, kind_name, "cover", surf, self._angle(surf, obj.dimensions))
            thing.cover_for = item
            obj.rotation_euler = (0, 0, thing.angle)
            obj.location = (item.obj.location.x, item.obj.location.y, surf.center[2] + 0.002)
            for offset in (s, -s, 0.8 * s, -0.8 * s, 1.0, -1.0):
                if self.try_cover(thing, offset):
                    self.things.append(thing)
                    return thing
            bpy.data.objects.remove(obj)
        print("render_level: no cover stands in front of %s on %s (%s)" %
              (item.kind, item.surface.name, getattr(self, "why", "nothing small enough")))
        return None

    def conceal(self, item, pool, target, tries=40):
        """Stands up to two things of the place in front of and beside `item`, where they
        bring the share of it hidden from the camera closest to `target`. Returns the
        share reached (estimated by rays from the camera)."""
        samples = self.surface_samples(item.obj)
        share = self.hidden_share(item.obj, samples)
        choices = self.cover_choices(pool, item) or pool
        if not choices:
            return share
        s = item.surface
        # Towards the camera from this item (not the view's middle line: at the sides of
        # a wide view the two differ).
        toward = self.cam_loc - item.obj.location
        toward.z = 0
        toward = toward.normalized() if toward.length > 1e-6 else -self.forward
        side = Vector((-toward.y, toward.x, 0))
        stats = {}
        for _ in range(2):
            if share >= target - 0.03:
                break
            kind_name = self.rng.choice(choices)
            obj = self.build(kind_name, "cover")
            dims = obj.dimensions.copy()
            best = None
            for _ in range(tries):
                angle = self._angle(s, dims)
                # In front of the item, anywhere from straight before it to beside it.
                turn = self.rng.uniform(-0.9, 0.9)
                reach = (item.radius + 0.5 * math.hypot(dims.x, dims.y)) * \
                    self.rng.uniform(0.75, 1.15) + 0.01
                p = item.obj.location + toward * (reach * math.cos(turn)) + \
                    side * (reach * math.sin(turn))
                rect = footprint(p, dims, angle)
                if not self._free(s, rect):
                    stats["taken"] = stats.get("taken", 0) + 1
                    continue
                self._pose(obj, s, p.x, p.y, angle)
                box = screen_box(self.scene, self.cam, obj)
                if self._hides_an_item(obj, box, obj.location, own_item=item):
                    stats["other"] = stats.get("other", 0) + 1
                    continue
                got = self.hidden_share(item.obj, samples)
                stats.setdefault("got", []).append(round(got, 2))
                if got > target + 0.08:
                    continue
                if best is None or abs(got - target) < abs(best[0] - target):
                    best = (got, p.x, p.y, angle, rect)
                if abs(got - target) < 0.04:
                    break
            if best is None or best[0] <= share + 0.01:
                bpy.data.objects.remove(obj)
                break
            share, x, y, angle, rect = best
            self._pose(obj, s, x, y, angle)
            thing = Thing(obj, kind_name, "cover", s, angle)
            thing.cover_for = item
            thing.offset = 0.0
            self.things.append(thing)
            self.feet[s.name].append((thing, rect))
        return share

    def remove(self, thing):
        self.things.remove(thing)
        for name in self.feet:
            self.feet[name] = [(t, r) for t, r in self.feet[name] if t is not thing]
        bpy.data.objects.remove(thing.obj)
