"""Renders one level of the game from its recipe and writes its level folder.

    blender -b --python tools/scenes/render_level.py -- --level N --out DIR --work DIR
            --tool PATH/level_content [--recipe FILE] [--scale S] [--samples N]
    blender -b --python tools/scenes/render_level.py -- --catalog FILE

The place's stage is built, the asked items and the clutter laid on its surfaces,
everything settled with rigid-body physics, a cover moved in front of each item
until it hides the level's share of it, and the light and weather of the variant
added. The scene is then rendered with and without the items (EEVEE), as an ID
picture and as item silhouettes (Workbench), and the items alone on transparency;
`level_content assemble` turns these renders into the level folder DIR/N. EEVEE
needs an X display: run under xvfb-run. --catalog writes the kinds' size table,
shapes and look-alike pairs for the validator and exits.
"""
import argparse
import json
import math
import os
import random
import subprocess
import sys
import time

import bpy

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import dress  # noqa: E402
import layout as layout_mod  # noqa: E402
import lights  # noqa: E402
import recipes  # noqa: E402
import settle  # noqa: E402

from kit.catalog import KINDS, LOOK_ALIKES  # noqa: E402
from kit.places import PLACES  # noqa: E402

CAMERA_ZOOM = 1.0
SPARE_ITEMS = 7          # laid beyond the level's count; the worst fits are removed
CLUTTER_ROUNDS = 7       # clutter tries per unit of the old single round
COVER_ROUNDS = 3         # rounds of measuring covers and adding or taking some away
# The cover tuning measures a quarter-size picture: the full one may differ by a few
# points, so items are kept this far inside their band.
MEASURE_MARGIN = 0.015
MASK_SCALE = 25          # percent of the picture size for the cover tuning renders


def log(text):
    print("render_level: " + text, flush=True)


def parse_args():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    p = argparse.ArgumentParser(prog="render_level.py")
    p.add_argument("--level", type=int)
    p.add_argument("--out")
    p.add_argument("--work")
    p.add_argument("--tool")
    p.add_argument("--recipe")
    p.add_argument("--scale", type=float, default=1.0)
    p.add_argument("--samples", type=int, default=16)
    p.add_argument("--attempts", type=int, default=2)
    p.add_argument("--reseed", type=int, default=0,
                   help="render from another seed than the recipe's (a new layout)")
    p.add_argument("--catalog")
    p.add_argument("--min-items", type=int, default=12)
    p.add_argument("--sketch", help="also write a quick picture of the laid scene here")
    return p.parse_args(argv)


def write_catalog(path):
    table = {
        "kinds": {name: {"size": list(k.size), "shape": k.shape, "askable": k.askable,
                         "lies": k.lies, "places": list(k.places)}
                  for name, k in sorted(KINDS.items())},
        "look_alikes": sorted([sorted(pair) for pair in LOOK_ALIKES]),
        "places": {name: {"kinds": list(p.kinds),
                          "variants": [v["name_term"] for v in p.variants]}
                   for name, p in sorted(PLACES.items())},
    }
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(table, f, indent=1, sort_keys=True)
    os.replace(tmp, path)


# --- scene ---------------------------------------------------------------------

def new_scene(stage, scale, samples):
    scene = bpy.context.scene
    cam_data = bpy.data.cameras.new("camera")
    # A little closer than the place's own view, so that small things on the middle
    # surfaces still show at a size a player can tap.
    cam_data.lens = stage.camera.get("lens", 35) * CAMERA_ZOOM
    cam_data.clip_start = 0.05
    cam_data.clip_end = 200
    cam = bpy.data.objects.new("camera", cam_data)
    scene.collection.objects.link(cam)
    scene.camera = cam
    cam.location = stage.camera["location"]
    from bpy_extras.object_utils import world_to_camera_view
    from mathutils import Vector
    look = Vector(stage.camera["look_at"])
    # Where the near surfaces fall below the picture, the view tilts down (at most
    # 1.2 m at the point looked at) until their middles show: they hold the small things.
    near = [Vector(sf.center) for sf in stage.surfaces if sf.depth == "near"]
    r = scene.render
    r.resolution_x, r.resolution_y = recipes.PICTURE_W, recipes.PICTURE_H
    for _ in range(13):
        d = look - Vector(stage.camera["location"])
        cam.rotation_euler = d.to_track_quat("-Z", "Y").to_euler()
        bpy.context.view_layer.update()
        low = [world_to_camera_view(scene, cam, c).y for c in near]
        if not low or min(low) >= 0.12:
            break
        look.z -= 0.1
    # A near set piece whose front (a market stall's side) fills most of the bottom
    # of the picture shows nothing to find there: the view tilts up.
    raised = [c for c in near if c.z > 0.3]     # tops of set pieces, not the floor
    if upright_share(scene, cam) >= 0.75:
        tilt_up(scene, cam, look, raised)
    r = scene.render
    r.resolution_x, r.resolution_y = recipes.PICTURE_W, recipes.PICTURE_H
    r.resolution_percentage = 100
    r.dither_intensity = 0.0
    r.use_persistent_data = False
    ee = scene.eevee
    ee.taa_render_samples = samples
    ee.use_gtao = True
    ee.gtao_distance = 0.25
    ee.use_soft_shadows = True
    ee.shadow_cascade_size = "2048" if scale >= 1 else "1024"
    ee.shadow_cube_size = "1024" if scale >= 1 else "512"
    ee.use_ssr = False
    ee.use_bloom = False
    bpy.context.view_layer.update()
    return scene, cam


def tilt_up(scene, cam, look, raised):
    """Tilts the view up, 2 degrees a step and 16 at most, while most of the lowest
    third of the picture is the front of a near set piece, keeping the middles of the
    near tops (`raised`) in view."""
    from bpy_extras.object_utils import world_to_camera_view
    loc = cam.location.copy()
    step = math.tan(math.radians(2)) * (look - loc).length
    for _ in range(8):
        if upright_share(scene, cam) < 0.45:
            break
        look.z += step
        cam.rotation_euler = (look - loc).to_track_quat("-Z", "Y").to_euler()
        bpy.context.view_layer.update()
        if raised and min(world_to_camera_view(scene, cam, c).y for c in raised) < 0.12:
            look.z -= step
            cam.rotation_euler = (look - loc).to_track_quat("-Z", "Y").to_euler()
            bpy.context.view_layer.update()
            break


def upright_share(scene, cam, columns=16, rows=5):
    """The share of rays through the lowest third of the picture that meet an upright
    face of the set within 3 m: the front of a near set piece."""
    depsgraph = bpy.context.evaluated_depsgraph_get()
    eye = cam.matrix_world.translation
    frame = cam.data.view_frame(scene=scene)
    mw = cam.matrix_world
    upright = 0
    for i in range(columns):
        for j in range(rows):
            u, v = (i + 0.5) / columns, (j + 0.5) / rows / 3
            top = frame[3].lerp(frame[0], u)
            bottom = frame[2].lerp(frame[1], u)
            d = (mw @ bottom.lerp(top, v) - eye).normalized()
            hit, where, normal, _i, _o, _m = scene.ray_cast(depsgraph, eye, d, distance=3.0)
            if hit and abs(normal.z) < 0.3:
                upright += 1
    return upright / (columns * rows)


def set_engine(scene, kind, percent, transparent):
    r = scene.render
    r.resolution_percentage = percent
    r.film_transparent = transparent
    r.image_settings.file_format = "PNG"
    r.image_settings.color_depth = "8"
    r.image_settings.compression = 15
    r.image_settings.color_mode = "RGBA" if transparent else "RGB"
    if kind == "eevee":
        r.engine = "BLENDER_EEVEE"
        scene.view_settings.view_transform = "Filmic"
        try:
            scene.view_settings.look = "Medium High Contrast"
        except TypeError:
            scene.view_settings.look = "None"
        scene.view_settings.exposure = float(scene.get("ho_exposure", 0.0))
    else:
        r.engine = "BLENDER_WORKBENCH"
        scene.view_settings.view_transform = "Raw"
        scene.view_settings.look = "None"
        # Exact colours: the ID pictures are decoded by value.
        scene.view_settings.exposure = 0.0
        scene.display.render_aa = "OFF"
        sh = scene.display.shading
        sh.light = "FLAT"
        sh.color_type = "OBJECT"
        sh.show_shadows = False
        sh.show_cavity = False
        sh.show_object_outline = False
        sh.show_specular_highlight = False
        sh.use_dof = False
        sh.show_xray = False


def render(scene, path):
    scene.render.filepath = path
    bpy.ops.render.render(write_still=True)


def id_color(index):
    """Workbench colour of item `index` (0-based) in the ID pictures; the assembler
    decodes red / 8 - 1 of pixels whose green is 128."""
    return ((index + 1) * 8 / 255.0, 128 / 255.0, 0.0, 1.0)


def read_ids(path, count):
    """Counts of pixels per item index in an ID picture."""
    img = bpy.data.images.load(path)
    img.colorspace_settings.name = "Non-Color"
    px = img.pixels[:]
    bpy.data.images.remove(img)
    counts = [0] * count
    for i in range(0, len(px), 4):
        if px[i + 3] < 0.5 or abs(px[i + 1] - 128 / 255.0) > 0.02:
            continue
        k = int(round(px[i] * 255 / 8.0)) - 1
        if 0 <= k < count:
            counts[k] += 1
    return counts


class Visibility:
    """Which objects each render shows."""

    def __init__(self, items, others, weather):
        self.items, self.others, self.weather = items, others, weather

    def show(self, items=True, others=True, weather=True):
        for o in self.items:
            o.hide_render = not items
        for o in self.others:
            o.hide_render = not others
        for o in self.weather:
            o.hide_render = not weather


def measure_covers(scene, items, vis, work, tag, percent=MASK_SCALE):
    set_engine(scene, "workbench", percent, True)
    for k, t in enumerate(items):
        t.obj.color = id_color(k)
    vis.show(items=True, others=False, weather=False)
    sil = os.path.join(work, "tune_sil_%s.png" % tag)
    render(scene, sil)
    full = read_ids(sil, len(items))
    vis.show(items=True, others=True, weather=False)
    ids = os.path.join(work, "tune_ids_%s.png" % tag)
    render(scene, ids)
    seen = read_ids(ids, len(items))
    return [1.0 - (seen[k] / full[k]) if full[k] else 1.0 for k in range(len(items))]


# --- one attempt -----------------------------------------------------------------

def drop_unsettled(lay, items, figures, level, only=None):
    """Whatever fell off its surface or is still rolling leaves the scene."""
    lost = {}
    for t in list(only if only is not None else lay.things):
        if t not in lay.things or t.obj.name not in figures:
            continue
        speed, moved = figures[t.obj.name]
        fell = t.obj.location.z < t.surface.center[2] - 0.03
        if speed > settle.SETTLED_SPEED or moved > 0.25 or fell:
            if t in items:
                why = "moving" if speed > settle.SETTLED_SPEED else ("moved" if moved > 0.25 else "fell")
                lost[why] = lost.get(why, 0) + 1
                items.remove(t)
            lay.remove(t)
    if lost:
        log("level %d: items lost in settling: %s" % (level, lost))


def build_level(args, recipe, attempt):
    bpy.ops.wm.read_factory_settings(use_empty=True)
    level = recipe["level"]
    place = PLACES[recipe["place"]]
    variant = place.variants[recipe["variant"] % len(place.variants)]
    rng = random.Random(recipe["seed"] * 31 + attempt)
    stage = place.build(random.Random(recipe["seed"]), variant)
    scene, cam = new_scene(stage, args.scale, args.samples)
    stage_objects = [o for o in scene.objects if o.type not in ("CAMERA", "LIGHT")]
    # Everything of the set holds what lies on it, listed as a collider or not, and
    # flat tops of the set the place did not list take things too.
    colliders = [o for o in scene.objects if o.type == "MESH"]
    make = type(stage.surfaces[0]) if stage.surfaces else None
    lay = layout_mod.Layout(scene, cam, stage, KINDS, LOOK_ALIKES, rng)
    count = recipes.item_count(level)
    # Asked items come from the place's own askable kinds. Only a place that gave no
    # fair layout from two seeds asks its other kinds, and then borrows askable kinds
    # of other places to make up the count (its own always come first).
    borrowed = []
    if args.reseed >= 2:
        borrowed = sorted({k for name, other in PLACES.items() if name != place.name
                           for k in other.kinds if KINDS[k].askable})
    asked = lay.choose_items(place.kinds, count + SPARE_ITEMS, borrowed,
                             others=args.reseed >= 2)
    # The walls, backs and fronts the camera sees get their hangings (never a kind
    # that is asked for or looks like one); hung shelves and the flat tops of the set
    # the place did not list take things too.
    banned = set(asked)
    for k in asked:
        banned |= lay.look.get(k, set())
    hung = dress.hang(scene, cam, stage, place.name, KINDS, banned, rng)
    colliders += hung
    if make is not None:
        extra = dress.shelf_tops(hung, make)
        stage.surfaces = list(stage.surfaces) + extra
        found = layout_mod.found_surfaces(scene, cam, stage, make)
        stage.surfaces = list(stage.surfaces) + found
        for sf in extra + found:
            lay.feet.setdefault(sf.name, [])
        log("level %d: %d things hung, %d shelves, %d more flat tops found in the set" %
            (recipe["level"], len(hung), len(extra), len(found)))
    own = set(place.kinds)
    # The place's own askable kinds first, the smallest of them first: they need the
    # near surfaces.
    asked.sort(key=lambda k: (k not in own, not KINDS[k].askable, max(KINDS[k].size)))
    pool = lay.clutter_pool(place.kinds, asked)
    if not pool:
        pool = [k for k in place.kinds if k in KINDS and k not in asked] or \
            [k for k in place.kinds if k in KINDS]
    low, mean, hi = recipes.cover_band(level)
    # Each item aims at a share a little over the level's lowest, so that the mean
    # lands over its band too.
    aim_lo, aim_hi = max(low + 0.08, mean), min(hi - 0.08, mean + 0.14)
    # The items first, on free spots where they show large enough; then, in front of,
    # over and beside each, things of the place that hide its share of it; then things
    # of the same shape beside every item and clutter all around (never in front of an
    # item).
    items, targets = [], {}
    lay.set_hides_most = hi - 0.08
    for kind in asked:
        t = lay.place_item(kind)
        if t:
            items.append(t)
            targets[t.obj.name] = rng.uniform(aim_lo, aim_hi)
    log("level %d: %d of %d items laid" % (level, len(items), len(asked)))
    for t in items:
        got, _added = lay.conceal(t, pool, targets[t.obj.name], tries=60)
        log("level %d: %s aims at %.2f, rays find %.2f %s" %
            (level, t.kind, targets[t.obj.name], got, lay.why))
    for t in items:
        similar = lay.similar(pool, t.kind)
        for kind in rng.sample(similar, min(3, len(similar))):
            lay.place_clutter(kind, near=t)
    area = sum(sf.size[0] * sf.size[1] for sf in stage.surfaces)
    # Many kinds, each in a few copies: the kind shown least so far comes first.
    rounds = CLUTTER_ROUNDS * int(min(320, 60 + area * 18))
    failed = {}
    for _ in range(rounds):
        # A kind that found no room twelve times is too large for what is left.
        open_kinds = [k for k in pool if lay.colourway(k) is not None and failed.get(k, 0) < 30]
        if not open_kinds:
            break
        shown = {}
        for (k, _w), n in lay.copies.items():
            shown[k] = shown.get(k, 0) + n
        weights = [1.0 / (1 + shown.get(k, 0)) ** 2 for k in open_kinds]
        kind = rng.choices(open_kinds, weights)[0]
        if lay.place_clutter(kind, tries=16) is None:
            failed[kind] = failed.get(kind, 0) + 1
    log("level %d: %d things laid around %d items (%d stack tops); clutter not laid: %s" %
        (level, len(lay.things) - len(items), len(items), len(lay.stacks), lay.clutter_why))

    # The items hold still where they were laid (on their surface, as they would come
    # to rest): everything else settles on and around them and cannot push them off.
    # So do the things laid in front of them: what rays found hidden stays hidden
    # (dense clutter settling against a cover would push it aside).
    item_objs = [t.obj for t in items]
    still = item_objs + [t.obj for t in lay.things if t.role == "cover"]
    loose = [t.obj for t in lay.things if t.obj not in still]
    figures = settle.settle(loose, colliders + still)
    drop_unsettled(lay, items, figures, level)
    others = [o for o in scene.objects if o.type == "MESH" and
              o not in [t.obj for t in items]]
    vis = Visibility([t.obj for t in items], others, [])
    # What the renders will show: an item hidden beyond its band loses one of the
    # things that stand in front of it; one hidden too little gets another thing in
    # front of it or over it (settled against everything else).
    shares = measure_covers(scene, items, vis, args.work, "0")
    log("level %d: rays after settling %s" % (level, " ".join(
        "%.0f" % (100 * lay.share_with(lay.item_rays(t.obj))) for t in items)))
    log("level %d: masks after settling %s" % (level, " ".join("%.0f" % (x * 100) for x in shares)))
    for rnd in range(1, COVER_ROUNDS + 1):
        over = [t for t, share in zip(items, shares) if share > hi]
        under = [t for t, share in zip(items, shares) if share < low + MEASURE_MARGIN]
        covers = [c for c in lay.things if c.role == "cover" and c.cover_for in over]
        seen = set()
        for c in covers:
            if c.cover_for.obj.name not in seen:
                seen.add(c.cover_for.obj.name)
                lay.remove(c)
        added = []
        for t in under:
            _share, new = lay.conceal(t, pool, max(targets[t.obj.name], low + 0.08),
                                      tries=60, most=2, evict=True)
            log("level %d: top-up %s %s" % (level, t.kind, lay.why))
            added += new
        # The new covers hold still where they were laid, as the first ones do.
        if not seen and not added:
            break
        vis.others = [o for o in scene.objects if o.type == "MESH" and
                      o not in [t.obj for t in items]]
        shares = measure_covers(scene, items, vis, args.work, str(rnd))
    log("level %d: covered after tuning %s" % (level, " ".join("%.0f" % (x * 100) for x in shares)))
    # Items still hidden beyond their band leave; of the rest, those closest to their
    # aim stay, a few more than the level asks for (the assembler may leave some out).
    keep = []
    for t, share in zip(items, shares):
        if low + MEASURE_MARGIN <= share <= hi - MEASURE_MARGIN:
            keep.append((abs(share - targets[t.obj.name]), t))
        else:
            log("level %d: %s covered %.0f %%, outside %.0f-%.0f %%" %
                (level, t.kind, share * 100, low * 100, hi * 100))
    own = set(place.kinds)
    keep.sort(key=lambda pair: (pair[1].kind not in own, not KINDS[pair[1].kind].askable,
                                pair[0]))
    kept = [t for _, t in keep[:count + 8]]
    for t in items:
        if t not in kept:
            lay.remove(t)
    items = [t for t in items if t in kept]
    return scene, cam, stage, variant, lay, items, figures, rng


def sketch(scene, stage, variant, lay, items, path):
    """A quick look at the laid scene, items outlined in red by their boxes."""
    lights.apply(variant, stage, random.Random(0))
    set_engine(scene, "eevee", 40, False)
    scene.eevee.taa_render_samples = 4
    for t in items:
        mat = bpy.data.materials.new("sketch_item")
        mat.use_nodes = True
        mat.node_tree.nodes["Principled BSDF"].inputs["Emission"].default_value = (1, 0, 0, 1)
        t.obj.data.materials.clear()
        t.obj.data.materials.append(mat)
    render(scene, path)


def drop_floating(lay, items, hidden=()):
    """Takes out every loose thing (never an item) with nothing close under it, until
    none is left: what lay on a thing that left would float. `hidden` (the weather)
    is out of the way of the rays meanwhile."""
    for o in hidden:
        o.hide_viewport = True
    for _ in range(5):
        gone = 0
        for t in list(lay.things):
            if t not in lay.things or t in items:
                continue
            gap = settle.gap_below(t.obj)
            if gap is None or gap > settle.RESTING_GAP:
                lay.remove(t)
                gone += 1
        if not gone:
            break
    for o in hidden:
        o.hide_viewport = False


def rest_figures(lay, figures, hidden=()):
    """Per loose thing its last speed and the gap under it: (clutter and covers as
    the description lists them, every thing's by object name)."""
    for o in hidden:
        o.hide_viewport = True
    bodies, rest = [], {}
    for t in lay.things:
        speed, _moved = figures.get(t.obj.name, (0.0, 0.0))
        gap = settle.gap_below(t.obj)
        figure = {"speed": round(speed, 5), "gap": None if gap is None else round(gap, 5)}
        rest[t.obj.name] = figure
        if t.role != "item":
            bodies.append(dict(kind=t.kind, role=t.role, **figure))
    for o in hidden:
        o.hide_viewport = False
    return bodies, rest


def render_attempt(args, recipe, attempt):
    t0 = time.time()
    scene, cam, stage, variant, lay, items, figures, rng = build_level(args, recipe, attempt)
    level = recipe["level"]
    if args.sketch:
        sketch(scene, stage, variant, lay, items, args.sketch)
    if len(items) < args.min_items:
        log("level %d: only %d items fit (attempt %d)" % (level, len(items), attempt))
        return False
    # Last checks on the laid scene: whatever does not rest on something leaves, and
    # so does anything that is, or looks like, an asked item.
    look = {}
    for a, b in LOOK_ALIKES:
        look.setdefault(a, set()).add(b)
        look.setdefault(b, set()).add(a)
    for t in list(lay.things):
        if t not in lay.things:
            continue    # left with what it stood on
        gap = settle.gap_below(t.obj)
        if gap is None or gap > settle.RESTING_GAP:
            if t in items:
                items.remove(t)
            lay.remove(t)
    for t in list(items):
        if any(o is not t and o.kind in look.get(t.kind, ()) for o in items):
            items.remove(t)
            lay.remove(t)
    asked_kinds = {t.kind for t in items}
    for t in list(lay.things):
        if t in lay.things and t not in items and (t.kind in asked_kinds or look.get(t.kind, set()) & asked_kinds):
            lay.remove(t)
    # The covers once more, on a larger picture, after everything that left: items
    # no longer inside their band leave too.
    low, _mean, hi = recipes.cover_band(level)
    vis = Visibility([t.obj for t in items],
                     [o for o in scene.objects if o.type == "MESH" and
                      o not in [t.obj for t in items]], [])
    shares = measure_covers(scene, items, vis, args.work, "final", percent=50)
    for t, share in list(zip(items, shares)):
        if not low + 0.01 <= share <= hi - 0.01:
            log("level %d: %s covered %.0f %% at the end, leaves" % (level, t.kind, share * 100))
            items.remove(t)
            lay.remove(t)
    if len(items) < args.min_items:
        log("level %d: only %d items rest fairly (attempt %d)" % (level, len(items), attempt))
        return False
    # What rested on something that left (a heap on clutter, a cloth over an item)
    # leaves too.
    drop_floating(lay, items)
    # Rest figures before the weather adds things to the air.
    bodies, rest = rest_figures(lay, figures)
    weather = lights.apply(variant, stage, rng)
    work = args.work
    out = os.path.join(args.out, str(level))
    t1 = time.time()
    for round_ in range(3):
        if len(items) < 12:
            break
        seconds = render_pictures(args, scene, items, weather)
        write_description(args, recipe, variant, items, rest, bodies, seconds, t1 - t0)
        rc = subprocess.call([args.tool, "assemble", "--work", work, "--out", out,
                              "--level", str(level)])
        if rc == 0:
            with open(os.path.join(out, "recipe.json"), "w", encoding="utf-8") as f:
                json.dump(recipe, f, indent=1)
                f.write("\n")
            log("level %d: %d items, %.0f s (scene %.0f, pictures %.0f, masks %.0f)" %
                (level, len(items), time.time() - t0, t1 - t0, seconds[0], seconds[1]))
            return True
        # Items whose light reaches into another's rectangle leave the scene; the
        # level is rendered again without them.
        try:
            with open(os.path.join(work, "left_out.json"), encoding="utf-8") as f:
                gone = set(json.load(f))
        except (OSError, ValueError):
            gone = set()
        if not gone:
            break
        for k in sorted(gone, reverse=True):
            if k < len(items):
                lay.remove(items[k])
                del items[k]
        drop_floating(lay, items, hidden=weather)
        bodies, rest = rest_figures(lay, figures, hidden=weather)
        log("level %d: rendering again without %d items" % (level, len(gone)))
    log("level %d: assembling failed (attempt %d)" % (level, attempt))
    return False


def render_pictures(args, scene, items, weather):
    """The five renders of a level into the work folder; (EEVEE s, masks s)."""
    t0 = time.time()
    item_objs = [t.obj for t in items]
    others = [o for o in scene.objects if o.type == "MESH" and o not in item_objs and
              o not in weather]
    vis = Visibility(item_objs, others, weather)
    pct = max(10, int(round(args.scale * 100)))
    work = args.work
    set_engine(scene, "eevee", pct, False)
    scene.eevee.taa_render_samples = args.samples
    vis.show()
    render(scene, os.path.join(work, "with.png"))
    vis.show(items=False)
    render(scene, os.path.join(work, "without.png"))
    t1 = time.time()
    set_engine(scene, "workbench", pct, True)
    for k, o in enumerate(item_objs):
        o.color = id_color(k)
    # The set black, loose things and hangings blue: the assembler maps where the set
    # shows bare.
    for o in others:
        o.color = (0, 0, 1, 1) if (o.get("loose") or o.get("dress")) else (0, 0, 0, 1)
    vis.show(weather=False)
    render(scene, os.path.join(work, "ids.png"))
    vis.show(others=False, weather=False)
    render(scene, os.path.join(work, "sil.png"))
    set_engine(scene, "eevee", pct, True)
    scene.eevee.taa_render_samples = max(2, args.samples // 2)
    render(scene, os.path.join(work, "panel.png"))
    vis.show()
    return (t1 - t0, time.time() - t1)


def write_description(args, recipe, variant, items, rest, bodies, seconds, scene_seconds):
    level = recipe["level"]
    desc = {
        "level": level,
        "place": recipe["place"],
        "variant": recipe["variant"],
        "layout": "%s/%d/%d" % (recipe["place"], recipe["variant"], recipe["seed"]),
        # Every item partly hidden, within the bands of tools/content/Levels.h.
        "layout_version": 2,
        "name_term": variant["name_term"],
        "word_level": recipes.is_word_level(level),
        "light": variant.get("light"), "weather": variant.get("weather"),
        "blender": bpy.app.version_string,
        "items": [dict(kind=t.kind, term="item_" + t.kind,
                       dims=[round(v, 4) for v in t.obj.dimensions],
                       size=list(KINDS[t.kind].size), **rest[t.obj.name]) for t in items],
        "bodies": bodies,
        "seconds": {"scene": round(scene_seconds, 1), "pictures": round(seconds[0], 1),
                    "masks": round(seconds[1], 1)},
    }
    with open(os.path.join(args.work, "scene.json"), "w", encoding="utf-8") as f:
        json.dump(desc, f, indent=1)


def main():
    args = parse_args()
    if args.catalog:
        write_catalog(args.catalog)
        return 0
    if not (args.level and args.out and args.work and args.tool):
        log("needs --level, --out, --work and --tool")
        return 2
    os.makedirs(args.work, exist_ok=True)
    recipe = recipes.load_recipe(args.recipe, args.level, PLACES)
    recipe["level"] = args.level
    if args.reseed:
        recipe["seed"] += 1000003 * args.reseed
        # A place that gave no fair layout from its own seed gets a little more room:
        # smaller items (the tap area stays as large) closer together.
        layout_mod.ITEM_MIN_LONG = 48 if args.reseed == 1 else 40
        layout_mod.ITEM_MIN_SHORT = 20 if args.reseed == 1 else 14
        layout_mod.ITEM_MARGIN = 8 if args.reseed == 1 else 4
    for attempt in range(args.attempts):
        if render_attempt(args, recipe, attempt):
            return 0
    log("level %d: no fair layout in %d attempts" % (args.level, args.attempts))
    return 1


if __name__ == "__main__":
    code = main()
    sys.stdout.flush()
    os._exit(code)
