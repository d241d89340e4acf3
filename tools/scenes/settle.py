"""Settling the loose things with rigid-body physics.

Every loose object is dropped from 2 mm above its surface onto the stage's
colliders; the simulation runs frame by frame, and each object's final
transform is kept and its rigid body removed, so the renders show a still
scene. Afterwards `rest_figures` tells, per object, how fast it still moved in
the last frames and how far it is above whatever is under its lowest point.
"""
import bpy
from mathutils import Vector

FRAMES = 60
SETTLED_SPEED = 0.01    # m/s: slower than this counts as at rest
RESTING_GAP = 0.004     # m: the lowest point at most this far above a support


def _select(objs):
    bpy.ops.object.select_all(action="DESELECT")
    for o in objs:
        o.select_set(True)
    if objs:
        bpy.context.view_layer.objects.active = objs[0]


def settle(active, passive):
    """Runs the simulation; returns {object name: (speed m/s, moved m)}."""
    scene = bpy.context.scene
    if scene.rigidbody_world is None:
        bpy.ops.rigidbody.world_add()
    world = scene.rigidbody_world
    world.substeps_per_frame = 10
    world.solver_iterations = 20
    world.point_cache.frame_start = 1
    world.point_cache.frame_end = FRAMES
    if world.collection is None:
        world.collection = bpy.data.collections.new("rigid_bodies")
    _select(passive)
    bpy.ops.rigidbody.objects_add(type="PASSIVE")
    _select(active)
    bpy.ops.rigidbody.objects_add(type="ACTIVE")
    for o in passive:
        rb = o.rigid_body
        rb.collision_shape = "MESH"
        rb.mesh_source = "BASE"
        rb.use_margin = True
        rb.collision_margin = 0.0005
        rb.friction = 0.9
    for o in active:
        rb = o.rigid_body
        rb.collision_shape = "CONVEX_HULL"
        rb.mesh_source = "BASE"
        rb.use_margin = True
        rb.collision_margin = 0.0005
        rb.friction = 0.9
        rb.restitution = 0.0
        rb.linear_damping = 0.8
        rb.angular_damping = 0.95
        rb.mass = max(0.05, o.dimensions.x * o.dimensions.y * o.dimensions.z * 400)
    start = {o.name: o.matrix_world.translation.copy() for o in active}
    history = []
    for frame in range(1, FRAMES + 1):
        scene.frame_set(frame)
        depsgraph = bpy.context.evaluated_depsgraph_get()
        history.append({o.name: o.evaluated_get(depsgraph).matrix_world.copy() for o in active})
    final = history[-1]
    fps = scene.render.fps / scene.render.fps_base
    figures = {}
    for o in active:
        a = history[-4][o.name].translation
        b = final[o.name].translation
        speed = (b - a).length * fps / 3
        figures[o.name] = (speed, (b - start[o.name]).length)
    # Keep where everything came to rest and leave a still scene.
    _select(active + passive)
    bpy.ops.rigidbody.objects_remove()
    bpy.ops.rigidbody.world_remove()
    scene.frame_set(1)
    for o in active:
        o.matrix_world = final[o.name]
    bpy.context.view_layer.update()
    return figures


def lowest_point(obj):
    mw = obj.matrix_world
    best = None
    for v in obj.data.vertices:
        p = mw @ v.co
        if best is None or p.z < best.z:
            best = p
    return best


def gap_below(obj):
    """Distance from the object's lowest point down to the next thing under it
    (None: nothing under it at all)."""
    scene = bpy.context.scene
    depsgraph = bpy.context.evaluated_depsgraph_get()
    origin = lowest_point(obj) + Vector((0, 0, 0.0005))
    travelled = 0.0
    for _ in range(4):
        hit, where, _normal, _index, hit_obj, _m = scene.ray_cast(
            depsgraph, origin, Vector((0, 0, -1)), distance=10.0)
        if not hit:
            return None
        travelled += (origin - where).length
        if hit_obj is None or hit_obj.original is not obj:
            return max(0.0, travelled - 0.0005)
        origin = where - Vector((0, 0, 0.0002))
        travelled += 0.0002
    return None
