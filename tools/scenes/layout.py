"""Laying the loose things of a level on the stage's surfaces.

Asked items first (each kind once, no two that look alike, small ones where they
still show large enough, i.e. near the camera), then things of the place in front
of, over and beside each item until rays from the camera find the share of it the
level asks for hidden, things of a similar shape or colour beside every item, then
the clutter of the place everywhere else: many kinds, a few copies of each in
varied colours, sizes and turns, stacked on the flat tops of other clutter.
Footprints on one surface never overlap (a cloth laid over an item is the one
exception), and clutter never stands in front of an item except its covers.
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
COPIES_MAX = 4          # copies of one clutter kind in one colour
COPIES_SMALL = 8        # of a small one (bolts, pegs, clips: they come in numbers)
SMALL = 0.09            # metres: the longest side of a small kind
SPOTS_COMPARED = 6      # fair spots an item chooses from
CLUTTER_SCALE = (0.85, 1.15)
CLEAR_OF_ITEMS = 36     # picture pixels between an item's box and clutter before it
# Families whose colour a copy of a clutter kind may change (wood, metal, food and
# stone keep theirs: a blue loaf would look wrong).
RECOLOURED = ("painted", "plastic", "fabric", "wool", "ceramic", "paper", "rubber")
COLOURWAYS = 3          # colours per clutter kind beside its own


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


_recoloured = {}


def recolour(obj, way):
    """Gives the object's recolourable materials colourway `way`: a lighter, darker or
    softer shade of their own colour, so copies of one kind differ a little and keep
    to the place's palette, and share their materials (EEVEE compiles one shader per
    material)."""
    import colorsys
    mesh = obj.data
    for i, m in enumerate(mesh.materials):
        if m is None or not m.name.split("_")[0] in RECOLOURED or not m.use_nodes:
            continue
        key = (m.name, way)
        new = _recoloured.get(key)
        try:
            valid = new is not None and bpy.data.materials.get(new.name) == new
        except ReferenceError:
            valid = False
        if not valid:
            new = m.copy()
            new.name = "%s_way%d" % (m.name, way)

            def turn(rgba, way=way):
                # A near shade of the kind's own colour, never a new hue: lighter or
                # darker, a little less saturated, the hue moved a few degrees. Greys
                # and whites stay near grey. So copies keep to the muted palette of
                # what is around them instead of turning into neon.
                h, l, sat = colorsys.rgb_to_hls(*rgba[:3])
                shade = (0.72, 1.25, 0.88)[(way - 1) % 3]
                l = max(0.02, min(0.9, l * shade))
                sat = min(sat, 0.1) if sat < 0.15 else sat * 0.8
                h = (h + (-0.03, 0.025, 0.045)[(way - 1) % 3]) % 1.0
                r, g, b = colorsys.hls_to_rgb(h, l, sat)
                return (r, g, b, rgba[3])
            for n in new.node_tree.nodes:
                for name in ("Color1", "Color2", "Mortar"):
                    inp = n.inputs.get(name)
                    if inp is not None and not inp.is_linked and len(inp.default_value) == 4:
                        inp.default_value = turn(tuple(inp.default_value))
            new.diffuse_color = turn(tuple(new.diffuse_color))
            _recoloured[key] = new
        mesh.materials[i] = new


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
        self.copies = {}        # (kind, colourway) -> count
        self.set_hides_most = 0.3
        self.clutter_why = {}
        self.stacks = []        # surfaces on top of loose things
        loc = Vector(stage.camera["location"])
        at = Vector(stage.camera["look_at"])
        f = at - loc
        f.z = 0
        self.forward = f.normalized()
        self.cam_loc = loc

    # --- choosing kinds -------------------------------------------------------
    def choose_items(self, place_kinds, count, borrowed=(), others=False):
        """Kinds to ask for: the place's askable kinds, then (when they run short and
        `others` is set) its other kinds, then `borrowed` ones; never two that look
        alike."""
        askable = [k for k in place_kinds if k in self.kinds and self.kinds[k].askable]
        rest = [k for k in place_kinds if k in self.kinds and not self.kinds[k].askable]
        extra = [k for k in borrowed if k in self.kinds and k not in place_kinds]
        self.rng.shuffle(askable)
        self.rng.shuffle(rest)
        self.rng.shuffle(extra)
        # Some of the place's own kinds stay for the clutter around the items.
        rest = rest[:max(0, len(rest) - 6)] if others else []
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
    def build(self, kind_name, role, colourway=0):
        """One thing of a kind. Anything but an asked item comes a little larger or
        smaller than the kind's size and, in colourway 1.., in other colours."""
        kind = self.kinds[kind_name]
        bpy.ops.object.select_all(action="DESELECT")
        obj = flatten(kind.build(self.rng))
        obj.name = "%s_%s_%d" % (role, kind_name, len(self.things))
        if role != "item":
            obj["loose"] = 1
            f = self.rng.uniform(*CLUTTER_SCALE)
            obj.data.transform(Matrix.Scale(f, 4))
            if colourway:
                recolour(obj, colourway)
        bpy.context.view_layer.update()
        return obj

    def colourway(self, kind_name):
        """The colourway of the next copy of a clutter kind (0 is its own colours), or
        None when every colourway already shows COPIES_MAX copies."""
        ways = [0] + list(range(1, COLOURWAYS + 1))
        most = COPIES_SMALL if max(self.kinds[kind_name].size) < SMALL else COPIES_MAX
        free = [w for w in ways if self.copies.get((kind_name, w), 0) < most]
        if not free:
            return None
        return free[0] if free[0] == 0 else self.rng.choice(free)

    def count_copy(self, kind_name, way, step=1):
        key = (kind_name, way)
        self.copies[key] = self.copies.get(key, 0) + step

    def _free(self, surface, rect, ignore=None):
        cx, cy = surface.center[0], surface.center[1]
        hx, hy = surface.size[0] / 2, surface.size[1] / 2
        if rect[0] < cx - hx or rect[2] > cx + hx or rect[1] < cy - hy or rect[3] > cy + hy:
            return False
        ignored = ignore if isinstance(ignore, tuple) else (ignore,)
        for other, r in self.feet[surface.name]:
            if any(other is i for i in ignored):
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

    def _hides_an_item(self, obj, box, loc, own_item=None, margin=8):
        """True if `obj` at `loc` would stand in front of an item (other than the one
        it is meant to cover) or would sit inside an item's box, or come within `margin`
        pixels of one."""
        for item, ibox in self._item_boxes():
            if item is own_item:
                continue
            if boxes_overlap(box, ibox, margin) and \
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

    def item_rays(self, obj, n=14):
        """Rays from the camera through a grid over the item's picture box that reach
        the item: (direction, distance to the item, hidden by something already). Their
        hidden share is the share of the item's picture area hidden, as the masks
        measure it."""
        depsgraph = bpy.context.evaluated_depsgraph_get()
        eye = self.cam.matrix_world.translation.copy()
        frame = self.cam.data.view_frame(scene=self.scene)
        cw = self.cam.matrix_world
        mw = obj.matrix_world
        mwi = mw.inverted()
        local_eye = mwi @ eye
        box = screen_box(self.scene, self.cam, obj)
        rays = []
        for i in range(n):
            for j in range(n):
                u = (box[0] + (i + 0.5) / n * (box[2] - box[0])) / PICTURE_W
                v = 1.0 - (box[1] + (j + 0.5) / n * (box[3] - box[1])) / PICTURE_H
                top = frame[3].lerp(frame[0], u)
                bottom = frame[2].lerp(frame[1], u)
                d = (cw @ bottom.lerp(top, v) - eye).normalized()
                hit, where, _n, _i = obj.ray_cast(local_eye, (mwi.to_3x3() @ d).normalized())
                if not hit:
                    continue
                dist = (mw @ where - eye).length
                hit, _w, _n, _i, other, _m = self.scene.ray_cast(
                    depsgraph, eye, d, distance=dist - 0.003)
                hidden = bool(hit and other is not None and other.original is not obj)
                rays.append((d, dist, hidden))
        return rays

    def share_with(self, rays, cover=None):
        """Hidden share of an item's rays with `cover` (one more object) added."""
        if not rays:
            return 0.0
        hidden = 0
        if cover is None:
            return sum(1 for r in rays if r[2]) / len(rays)
        mw = cover.matrix_world
        mwi = mw.inverted()
        rot = mwi.to_3x3()
        eye = self.cam.matrix_world.translation
        local_eye = mwi @ eye
        for d, dist, already in rays:
            if already:
                hidden += 1
                continue
            hit, where, _n, _i = cover.ray_cast(local_eye, (rot @ d).normalized())
            if hit and (mw @ where - eye).length < dist - 0.003:
                hidden += 1
        return hidden / len(rays)

    def place_item(self, kind_name, tries=200):
        """Lays an item on a free spot of a size a player can tap; None when there is none."""
        obj = self.build(kind_name, "item")
        dims = obj.dimensions.copy()
        # Surfaces where the kind shows at a size a player can tap: small things near.
        longest = max(dims)
        # Not on a hung shelf: nothing would fit in front of it to hide part of it.
        surfaces = [s for s in self.stage.surfaces if s.kind != "shelf"
                    and ITEM_MIN_LONG * 0.95 <= longest * self.pixels_per_metre(s) <= ITEM_MAX_LONG
                    and s.size[0] > max(dims.x, dims.y) and s.size[1] > min(dims.x, dims.y)]
        others = self._item_boxes()
        why = {}
        # Far surfaces first for what is large enough to show there, so that the near
        # ones stay free for the small things.
        weights = [1.0 / max(1.0, self.pixels_per_metre(s)) ** 2 * s.size[0] * s.size[1]
                   for s in surfaces]
        best, found = None, 0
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
            # The set itself may hide part of it (a shelf's edge, a chair's back), never
            # more than the level allows. Of a few fair spots the one the set hides
            # most of is taken: what the set hides stays hidden whatever settles.
            share = self.share_with(self.item_rays(obj, 10))
            if share > self.set_hides_most:
                why["hidden"] = why.get("hidden", 0) + 1
                continue
            if best is None or share > best[0]:
                best = (share, s, x, y, angle, rect)
            found += 1
            if found >= SPOTS_COMPARED or share >= self.set_hides_most - 0.1:
                break
        if best is not None:
            share, s, x, y, angle, rect = best
            self._pose(obj, s, x, y, angle)
            thing = Thing(obj, kind_name, "item", s, angle)
            self.things.append(thing)
            self.feet[s.name].append((thing, rect))
            return thing
        bpy.data.objects.remove(obj)
        print("render_level: no place for %s on %d surfaces %s" % (kind_name, len(surfaces), why))
        return None

    def place_clutter(self, kind_name, near=None, tries=20, role="clutter", surfaces=None):
        """Lays one thing of a clutter kind: beside `near`, or on one of `surfaces` (all
        of the stage's and the stack tops when None). None when the kind already shows
        its copies in every colourway or no spot is free."""
        why = self.clutter_why
        way = self.colourway(kind_name)
        if way is None:
            why["copies"] = why.get("copies", 0) + 1
            return None
        obj = self.build(kind_name, role, way)
        dims = obj.dimensions.copy()
        pool = surfaces if surfaces is not None else self.stage.surfaces + self.stacks
        # Surfaces take things by the picture area they fill: what the camera does not
        # see needs nothing.
        weights = [max(0.02, sf.size[0] * sf.size[1]) * (self.pixels_per_metre(sf) / 100.0) ** 2
                   if sf.kind != "stack" else 0.5 for sf in pool]
        if not any(w > 0 for w in weights):
            weights = [1.0] * len(pool)
        for _ in range(tries):
            if near is not None:
                s = near.surface
                a = self.rng.uniform(0, 2 * math.pi)
                d = near.radius + max(dims.x, dims.y) / 2 + self.rng.uniform(0.01, 0.08)
                x = near.obj.location.x + math.cos(a) * d
                y = near.obj.location.y + math.sin(a) * d
                angle = self._angle(s, dims)
            elif surfaces is None and self.rng.random() < 0.75:
                # A point of the picture, anywhere: what the camera sees there, when it
                # is a surface that takes things. So the clutter spreads over the
                # frame as it shows, not over the floor plan.
                spot = self.seen_surface(dims)
                if spot is None:
                    why["unseen"] = why.get("unseen", 0) + 1
                    continue
                s, x, y = spot
                angle = self._angle(s, dims)
            elif pool:
                s = self.rng.choices(pool, weights)[0]
                angle = self._angle(s, dims)
                x, y = self._spot(s, dims, angle)
            else:
                break
            rect = footprint((x, y), dims, angle)
            if s.name not in self.feet:
                continue
            lift = 0.0
            if not self._free(s, rect):
                # On a heap: dropped onto the clutter in its way, it settles leaning on
                # or lying over it. Items and their covers are never under a heap.
                met = self.crowding(s, rect) if near is None else None
                inside = (abs(x - s.center[0]) + (rect[2] - rect[0]) / 2 <= s.size[0] / 2 and
                          abs(y - s.center[1]) + (rect[3] - rect[1]) / 2 <= s.size[1] / 2)
                if not met or not inside or len(met) > 4 or max(dims.x, dims.y) > 0.4:
                    why["taken"] = why.get("taken", 0) + 1
                    continue
                lift = max(m.obj.location.z + m.obj.dimensions.z for m in met) - s.center[2] + 0.004
                if lift > 0.45:
                    why["heap"] = why.get("heap", 0) + 1
                    continue
            self._pose(obj, s, x, y, angle)
            if lift:
                obj.location.z = s.center[2] + lift
                bpy.context.view_layer.update()
            box = screen_box(self.scene, self.cam, obj)
            mx, my = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
            if near is None and not (0 <= mx <= PICTURE_W and 0 <= my <= PICTURE_H):
                why["out"] = why.get("out", 0) + 1
                continue
            # Loose clutter keeps clear of the room in front of an item, where a cover
            # may yet have to stand when the covers are tuned after settling.
            if self._hides_an_item(obj, box, (x, y, s.center[2]),
                                   margin=8 if near is not None else CLEAR_OF_ITEMS):
                why["hides"] = why.get("hides", 0) + 1
                continue
            thing = Thing(obj, kind_name, role, s, angle)
            thing.way = way
            self.things.append(thing)
            self.feet[s.name].append((thing, rect))
            self.count_copy(kind_name, way)
            if not lift:
                self.add_stack(thing)
            return thing
        bpy.data.objects.remove(obj)
        return None

    def seen_surface(self, dims):
        """A surface the camera sees at a random point of the picture, and the spot on
        it, or None. The upper half of the picture is drawn from as often as the lower."""
        if not hasattr(self, "_frame"):
            self._frame = self.cam.data.view_frame(scene=self.scene)
        frame = self._frame
        u, v = self.rng.uniform(0.03, 0.97), self.rng.uniform(0.05, 0.97)
        top = frame[3].lerp(frame[0], u)
        bottom = frame[2].lerp(frame[1], u)
        eye = self.cam.matrix_world.translation
        d = (self.cam.matrix_world @ bottom.lerp(top, v) - eye).normalized()
        depsgraph = bpy.context.evaluated_depsgraph_get()
        hit, where, normal, _i, _o, _m = self.scene.ray_cast(depsgraph, eye, d)
        if not hit or normal.z < 0.9:
            return None
        best = None
        for sf in self.stage.surfaces + self.stacks:
            if abs(where.z - sf.center[2]) > 0.02:
                continue
            if abs(where.x - sf.center[0]) > sf.size[0] / 2 or abs(where.y - sf.center[1]) > sf.size[1] / 2:
                continue
            if best is None or sf.center[2] > best.center[2]:
                best = sf
        if best is None:
            return None
        # Keep the footprint inside the surface.
        hx = max(0.0, best.size[0] / 2 - max(dims.x, dims.y) / 2)
        hy = max(0.0, best.size[1] / 2 - max(dims.x, dims.y) / 2)
        x = min(max(where.x, best.center[0] - hx), best.center[0] + hx)
        y = min(max(where.y, best.center[1] - hy), best.center[1] + hy)
        return best, x, y

    def add_stack(self, thing):
        """A flat-topped thing (a box, a book, a crate) lends its top to smaller things,
        two storeys at most."""
        shape = self.kinds[thing.kind].shape
        d = thing.obj.dimensions
        if shape not in ("box", "flat") or d.x < 0.12 or d.y < 0.1 or d.z > 0.5:
            return
        if getattr(thing.surface, "storey", 0) >= 2:
            return
        make = type(thing.surface)
        c, sn = abs(math.cos(thing.angle)), abs(math.sin(thing.angle))
        # The footprint's inner square when turned: what stays on top whatever the turn.
        sx = d.x * c + d.y * sn if sn < 0.2 or c < 0.2 else min(d.x, d.y) * 0.8
        sy = d.x * sn + d.y * c if sn < 0.2 or c < 0.2 else min(d.x, d.y) * 0.8
        top = make("stack_%d" % len(self.stacks),
                   (thing.obj.location.x, thing.obj.location.y, thing.obj.location.z + d.z),
                   (sx * 0.85, sy * 0.85), thing.surface.depth, "stack")
        top.storey = getattr(thing.surface, "storey", 0) + 1
        top.under = thing
        self.stacks.append(top)
        self.feet[top.name] = []

    def similar(self, pool, kind_name):
        """Clutter kinds of the item's shape (a look-alike pair never: the pool has none)."""
        shape = self.kinds[kind_name].shape
        same = [k for k in pool if self.kinds[k].shape == shape]
        return same or pool

    # --- covers -----------------------------------------------------------------
    def cover_choices(self, pool, item):
        """Clutter kinds tall enough to hide part of `item` from the camera and small
        enough to stand in front of it; those of the item's shape count twice."""
        h = item.obj.dimensions.z
        wide = max(item.obj.dimensions.x, item.obj.dimensions.y)
        fits = [k for k in pool if 0.5 * h <= self.kinds[k].size[2] <= max(2.5 * h, 0.12) + 0.05
                and max(self.kinds[k].size[:2]) < 4 * wide + 0.1]
        shape = self.kinds[item.kind].shape
        return fits + [k for k in fits if self.kinds[k].shape == shape]

    def drape_choices(self, pool, item):
        """Cloths, papers and leaves that may lie over part of a low item."""
        d = item.obj.dimensions
        if d.z > 0.07:
            return []
        return [k for k in pool if self.kinds[k].shape == "flat" and self.kinds[k].size[2] <= 0.03
                and max(self.kinds[k].size[:2]) >= 0.8 * max(d.x, d.y)]

    def crowding(self, surface, rect, ignore=()):
        """The clutter whose footprints meet `rect` on `surface`, or None when an item or
        a cover is among them (those never make way)."""
        met = []
        for other, r in self.feet[surface.name]:
            if any(other is i for i in ignore):
                continue
            if rect[0] < r[2] + 0.01 and r[0] - 0.01 < rect[2] and \
               rect[1] < r[3] + 0.01 and r[1] - 0.01 < rect[3]:
                if other.role != "clutter":
                    return None
                met.append(other)
        return met

    def conceal(self, item, pool, target, tries=40, most=3, evict=False):
        """Stands up to `most` things of the place in front of and beside `item`, or
        lays a cloth or paper over part of a low one, where they bring the share of it
        hidden from the camera closest to `target`. With `evict`, clutter in the way
        makes room (it never hides an item). Returns the share reached (estimated by
        rays from the camera) and the things added."""
        rays = self.item_rays(item.obj)
        share = self.share_with(rays)
        choices = self.cover_choices(pool, item) or pool
        drapes = self.drape_choices(pool, item)
        added = []
        why = self.why = {"start": round(share, 2)}
        if not choices:
            return share, added
        s = item.surface
        # Towards the camera from this item (not the view's middle line: at the sides of
        # a wide view the two differ).
        toward = self.cam_loc - item.obj.location
        toward.z = 0
        toward = toward.normalized() if toward.length > 1e-6 else -self.forward
        side = Vector((-toward.y, toward.x, 0))
        item_top = item.obj.location.z + item.obj.dimensions.z
        for _ in range(2 * most):
            if share >= target - 0.03 or len(added) >= most:
                break
            drape = bool(drapes) and self.rng.random() < 0.4
            kind_name = self.rng.choice(drapes if drape else choices)
            way = self.colourway(kind_name)
            if way is None:
                continue
            obj = self.build(kind_name, "cover", way)
            dims = obj.dimensions.copy()
            best = None
            open_rays = [r for r in rays if not r[2]] or rays
            for attempt in range(tries):
                s = item.surface
                if not drape and attempt % 2 == 1 and open_rays:
                    # On the line of sight: a point on a ray from the camera to the item
                    # above a surface (the item's own or one nearer the camera) from
                    # which the thing reaches up into the ray.
                    d, dist, _h = self.rng.choice(open_rays)
                    t = item.radius + 0.5 * max(dims.x, dims.y) + self.rng.uniform(0.0, 0.3)
                    q = self.cam_loc + d * max(0.3, dist - t)
                    # The set's own surfaces only: a cover holds still where it is
                    # laid, so it never stands on loose things that may settle.
                    under = [sf for sf in self.stage.surfaces
                             if abs(q.x - sf.center[0]) < sf.size[0] / 2 and
                             abs(q.y - sf.center[1]) < sf.size[1] / 2 and
                             sf.center[2] < q.z < sf.center[2] + 0.85 * dims.z]
                    if not under:
                        why["sight"] = why.get("sight", 0) + 1
                        continue
                    s = max(under, key=lambda sf: sf.center[2])
                    angle = self._angle(s, dims)
                    p = Vector((q.x, q.y, s.center[2]))
                else:
                    angle = self._angle(s, dims)
                    turn = self.rng.uniform(-0.9, 0.9)
                    reach = item.radius + 0.5 * math.hypot(dims.x, dims.y)
                    if drape:
                        # Over the near part of the item: it settles onto it.
                        reach *= self.rng.uniform(0.45, 0.85)
                    else:
                        # In front of the item, from straight before it to beside it.
                        reach = reach * self.rng.uniform(0.75, 1.15) + 0.01
                    p = item.obj.location + toward * (reach * math.cos(turn)) + \
                        side * (reach * math.sin(turn))
                rect = footprint(p, dims, angle)
                gone = []
                if not self._free(s, rect, ignore=(item,) if drape else None):
                    if not evict:
                        why["taken"] = why.get("taken", 0) + 1
                        continue
                    gone = self.crowding(s, rect, ignore=(item,) if drape else ())
                    inside = (abs(p.x - s.center[0]) + (rect[2] - rect[0]) / 2 <= s.size[0] / 2 and
                              abs(p.y - s.center[1]) + (rect[3] - rect[1]) / 2 <= s.size[1] / 2)
                    if gone is None or not inside or len(gone) > 10:
                        why["crowd"] = why.get("crowd", 0) + 1
                        continue
                    for g in gone:
                        g.obj.hide_viewport = True
                self._pose(obj, s, p.x, p.y, angle)
                if drape:
                    obj.location.z = item_top + 0.003
                    bpy.context.view_layer.update()
                box = screen_box(self.scene, self.cam, obj)
                if self._hides_an_item(obj, box, obj.location, own_item=item):
                    for g in gone:
                        g.obj.hide_viewport = False
                    why["hides"] = why.get("hides", 0) + 1
                    continue
                got = self.share_with(rays, obj)
                for g in gone:
                    g.obj.hide_viewport = False
                if got > target + 0.08:
                    why["over"] = why.get("over", 0) + 1
                    continue
                if best is None or abs(got - target) < abs(best[0] - target):
                    best = (got, p.x, p.y, angle, rect, gone, s)
                if abs(got - target) < 0.04:
                    break
            if best is None or best[0] <= share + 0.01:
                why.setdefault("best", []).append(None if best is None else round(best[0], 2))
                bpy.data.objects.remove(obj)
                continue
            share, x, y, angle, rect, gone, s = best
            for g in gone:
                self.remove(g)
            self._pose(obj, s, x, y, angle)
            if drape:
                obj.location.z = item_top + 0.003
                bpy.context.view_layer.update()
            thing = Thing(obj, kind_name, "cover", s, angle)
            thing.cover_for = item
            thing.way = way
            thing.drape = drape
            self.things.append(thing)
            self.feet[s.name].append((thing, rect))
            self.count_copy(kind_name, way)
            added.append(thing)
            rays = [(d, dist, hid or self.share_with([(d, dist, False)], obj) > 0)
                    for d, dist, hid in rays]
        return share, added

    def remove(self, thing):
        if thing not in self.things:
            return
        self.things.remove(thing)
        for name in self.feet:
            self.feet[name] = [(t, r) for t, r in self.feet[name] if t is not thing]
        if getattr(thing, "way", None) is not None:
            self.count_copy(thing.kind, thing.way, -1)
        # What stood on it goes with it.
        for top in [st for st in self.stacks if st.under is thing]:
            self.stacks.remove(top)
            for t, _r in self.feet.pop(top.name, []):
                self.remove(t)
        bpy.data.objects.remove(thing.obj)
