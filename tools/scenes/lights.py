"""Light presets (morning, day, evening, night) and weather (clear, rain, fog, snow).

Every light and weather object is made once per level and stays the same in the
renders with and without the items, so the two pictures differ only around the
items. Rain and snow are small objects in the air in front of the set; fog is
a volume filling the view.
"""
import math
import random

import bpy
from mathutils import Vector

# Sun elevation (degrees), sun colour, sun strength, sky colour, sky strength,
# fill light strength (an area light beside the camera, so nothing falls black).
PRESETS = {
    "morning": (22, (1.0, 0.82, 0.62), 3.2, (0.55, 0.62, 0.78), 0.55, 60),
    "day": (55, (1.0, 0.97, 0.92), 4.0, (0.62, 0.72, 0.9), 0.7, 50),
    "evening": (12, (1.0, 0.58, 0.32), 2.6, (0.55, 0.42, 0.5), 0.45, 55),
    "night": (35, (0.6, 0.7, 1.0), 1.1, (0.1, 0.12, 0.22), 0.6, 45),
}
# Exposure per preset: a night or a rainy evening reads as one, by its colours and
# its lamps, while the picture stays bright enough to search.
EXPOSURE = {"morning": 0.0, "day": 0.0, "evening": 0.2, "night": 0.55}

WEATHER_COLLECTION = "weather"


def _light(name, kind, energy, color, location):
    data = bpy.data.lights.new(name, kind)
    data.energy = energy
    data.color = color
    obj = bpy.data.objects.new(name, data)
    obj.location = location
    bpy.context.scene.collection.objects.link(obj)
    return obj


def _aim(obj, target):
    direction = Vector(target) - obj.location
    obj.rotation_euler = direction.to_track_quat("-Z", "Y").to_euler()


def _world(color, strength):
    world = bpy.data.worlds.new("world")
    world.use_nodes = True
    bg = world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = (*color, 1.0)
    bg.inputs["Strength"].default_value = strength
    bpy.context.scene.world = world
    return world


def apply(variant, stage, rng):
    """Adds the lights and weather of `variant` ({"light", "weather", "season"}) to the
    scene around `stage`. Returns the weather objects (hidden in the panel render)."""
    light = variant.get("light", "day")
    weather = variant.get("weather", "clear")
    elevation, sun_color, sun_strength, sky, sky_strength, fill = PRESETS.get(
        light, PRESETS["day"])
    if weather in ("rain", "fog"):
        sun_strength *= 0.45
        sky = tuple(0.6 * c + 0.25 for c in sky)
        sky_strength *= 0.9
    if weather == "snow":
        sky = tuple(0.5 * c + 0.4 for c in sky)
    bpy.context.scene["ho_exposure"] = EXPOSURE.get(light, 0.0) + (
        0.2 if weather in ("rain", "fog") else 0.0)
    cam = stage.camera
    cam_loc = Vector(cam["location"])
    look = Vector(cam["look_at"])
    forward = (look - cam_loc)
    forward.z = 0
    forward.normalize()

    # The sun comes from behind the camera and to one side, so shadows fall away from
    # the viewer and stay short; indoors it comes through the first window.
    side = rng.choice((-1, 1))
    azimuth = math.atan2(forward.y, forward.x) + math.pi + side * rng.uniform(0.5, 1.0)
    if stage.windows:
        wloc = Vector(stage.windows[0][0])
        to_window = wloc - look
        azimuth = math.atan2(to_window.y, to_window.x)
    # Indoors the light falls steeply through the window, so shadows stay short.
    el = math.radians(max(elevation, 68) if stage.windows else max(elevation, 42))
    direction = Vector((math.cos(azimuth) * math.cos(el), math.sin(azimuth) * math.cos(el),
                        math.sin(el)))
    sun = _light("sun", "SUN", sun_strength, sun_color, look + direction * 10)
    sun.data.angle = math.radians(12 if weather == "clear" else 24)
    _aim(sun, look)

    # Soft fill from above the camera.
    fill_obj = _light("fill", "AREA", fill * (2.0 if not stage.outdoor else 1.0),
                      (1.0, 0.96, 0.9) if light != "night" else (0.75, 0.8, 1.0),
                      cam_loc + Vector((0, 0, 1.2)) - forward * 0.5)
    fill_obj.data.size = 3.0
    _aim(fill_obj, look)
    if stage.windows:
        for k, (loc, normal) in enumerate(stage.windows[:3]):
            win = _light("window_%d" % k, "AREA", 120 if light != "night" else 25,
                         sun_color if light != "night" else (0.5, 0.6, 1.0),
                         Vector(loc) + Vector(normal) * 0.3)
            win.data.size = 1.5
            _aim(win, Vector(loc) + Vector(normal) * 3)
    if light == "night":
        # Warm lamps in the room or street lights outside.
        for k in range(2):
            offset = Vector((rng.uniform(-1.5, 1.5), rng.uniform(-0.5, 1.0), 0))
            lamp = _light("lamp_%d" % k, "POINT", 320 if not stage.outdoor else 700,
                          (1.0, 0.72, 0.45), look + offset + Vector((0, 0, 1.4)))
            lamp.data.shadow_soft_size = 0.4
    _world(sky, sky_strength)

    objects = []
    scene = bpy.context.scene
    coll = bpy.data.collections.new(WEATHER_COLLECTION)
    scene.collection.children.link(coll)
    if weather == "fog":
        scene.eevee.use_volumetric_lights = True
        scene.eevee.volumetric_start = 0.5
        scene.eevee.volumetric_end = 40
        bpy.ops.mesh.primitive_cube_add(size=1.0, location=look)
        fog = bpy.context.object
        fog.name = "fog"
        fog.scale = (40, 40, 12)
        mat = bpy.data.materials.new("fog")
        mat.use_nodes = True
        nodes = mat.node_tree.nodes
        nodes.remove(nodes["Principled BSDF"])
        vol = nodes.new("ShaderNodeVolumePrincipled")
        vol.inputs["Density"].default_value = 0.05 if stage.outdoor else 0.02
        vol.inputs["Color"].default_value = (0.85, 0.88, 0.92, 1)
        mat.node_tree.links.new(vol.outputs[0], nodes["Material Output"].inputs["Volume"])
        fog.data.materials.append(mat)
        _move(fog, coll)
        objects.append(fog)
    # Rain and snow fall in the air outdoors; indoors they only darken the light
    # through the windows.
    if weather in ("rain", "snow") and stage.outdoor:
        objects += _particles(weather, cam_loc, look, forward, rng, coll)
    return objects


def _move(obj, coll):
    for c in obj.users_collection:
        c.objects.unlink(obj)
    coll.objects.link(obj)


def _particles(weather, cam_loc, look, forward, rng, coll):
    """Rain streaks or snow flakes in the air between the camera and the set."""
    mat = bpy.data.materials.new(weather)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    if weather == "rain":
        bsdf.inputs["Base Color"].default_value = (0.75, 0.8, 0.88, 1)
        bsdf.inputs["Alpha"].default_value = 0.35
        mat.blend_method = "BLEND"
        mat.shadow_method = "NONE"
        bpy.ops.mesh.primitive_cylinder_add(vertices=5, radius=0.0025, depth=0.18)
    else:
        bsdf.inputs["Base Color"].default_value = (0.95, 0.96, 1.0, 1)
        bsdf.inputs["Emission"].default_value = (0.3, 0.3, 0.32, 1)
        mat.shadow_method = "NONE"
        bpy.ops.mesh.primitive_ico_sphere_add(subdivisions=1, radius=0.008)
    proto = bpy.context.object
    proto.data.materials.append(mat)
    mesh = proto.data
    bpy.data.objects.remove(proto)
    side = Vector((-forward.y, forward.x, 0))
    objects = []
    count = 700 if weather == "rain" else 500
    for k in range(count):
        depth = rng.uniform(1.0, 7.0)
        width = depth * 0.75
        p = cam_loc + forward * depth + side * rng.uniform(-width, width)
        p.z = rng.uniform(0.0, cam_loc.z + depth * 0.5)
        obj = bpy.data.objects.new("%s_%d" % (weather, k), mesh)
        obj.location = p
        if weather == "rain":
            obj.rotation_euler = (rng.uniform(-0.08, 0.08), rng.uniform(-0.08, 0.08), 0)
        coll.objects.link(obj)
        objects.append(obj)
    return objects
