"""Procedural node materials.

`mat(kind, color)` returns a shared material of a family (wood, metal, ceramic,
glass, fabric, paper, leaf, stone, plastic, rubber, food, ...) in a base colour
(sRGB 0..1). Every family varies its colour and roughness a little with
object-space noise and carries a faint bump, so that surfaces read as made of
something rather than painted flat. Materials are cached by family and colour.
"""

import colorsys

import bpy

_cache = {}

# family: (roughness, metallic, noise scale, colour variation, bump strength, extra)
FAMILIES = {
    "wood": (0.55, 0.0, 6.0, 0.25, 0.15, "grain"),
    "painted": (0.45, 0.0, 12.0, 0.06, 0.05, None),
    "metal": (0.32, 1.0, 18.0, 0.10, 0.04, None),
    "brass": (0.28, 1.0, 14.0, 0.12, 0.04, None),
    "gold": (0.2, 1.0, 14.0, 0.08, 0.02, None),
    "rust": (0.75, 0.6, 9.0, 0.35, 0.25, None),
    "ceramic": (0.15, 0.0, 8.0, 0.05, 0.01, None),
    "glass": (0.04, 0.0, 4.0, 0.02, 0.0, "glass"),
    "fabric": (0.9, 0.0, 40.0, 0.10, 0.25, "weave"),
    "wool": (1.0, 0.0, 60.0, 0.15, 0.45, None),
    "leather": (0.55, 0.0, 30.0, 0.18, 0.2, None),
    "paper": (0.85, 0.0, 20.0, 0.05, 0.05, None),
    "cardboard": (0.9, 0.0, 25.0, 0.12, 0.12, None),
    "leaf": (0.5, 0.0, 14.0, 0.25, 0.1, "sss"),
    "bark": (0.9, 0.0, 10.0, 0.35, 0.6, "grain"),
    "stone": (0.8, 0.0, 5.0, 0.3, 0.5, None),
    "brick": (0.85, 0.0, 5.0, 0.2, 0.3, "brick"),
    "tile": (0.2, 0.0, 3.0, 0.06, 0.05, "tile"),
    "walltile": (0.2, 0.0, 3.0, 0.06, 0.05, "walltile"),
    "plaster": (0.9, 0.0, 3.0, 0.06, 0.12, None),
    "plastic": (0.3, 0.0, 10.0, 0.04, 0.01, None),
    "rubber": (0.8, 0.0, 20.0, 0.05, 0.08, None),
    "food": (0.45, 0.0, 10.0, 0.22, 0.15, "sss"),
    "bread": (0.7, 0.0, 12.0, 0.35, 0.35, None),
    "wax": (0.4, 0.0, 8.0, 0.05, 0.02, "sss"),
    "ground": (0.95, 0.0, 2.0, 0.35, 0.5, None),
    "sand": (0.95, 0.0, 30.0, 0.15, 0.3, None),
    "snow": (0.6, 0.0, 6.0, 0.04, 0.2, "sss"),
    "water": (0.05, 0.0, 3.0, 0.1, 0.2, None),
    "glow": (0.5, 0.0, 5.0, 0.0, 0.0, "emit"),
}


def _node(nt, kind, loc, **inputs):
    n = nt.nodes.new(kind)
    n.location = loc
    for k, v in inputs.items():
        n.inputs[k].default_value = v
    return n


def _shade(color, k):
    h, l, s = colorsys.rgb_to_hls(*color)
    return (*colorsys.hls_to_rgb(h, max(0.0, min(1.0, l * k)), s), 1.0)


def mat(family, color=(0.5, 0.5, 0.5), rough=None, name=None):
    """Shared material of a family in a base colour given as sRGB 0..1."""
    # colours are quantised so that near copies share one material
    color = tuple(round(max(0.0, min(1.0, c)) * 25) / 25 for c in color[:3])
    srgb = color
    color = tuple(c ** 2.2 for c in srgb)
    key = (family, srgb, rough)
    m = _cache.get(key)
    if m is not None:
        try:
            if bpy.data.materials.get(m.name) == m:
                return m
        except ReferenceError:  # the file was reset since
            pass
    r0, metal, scale, var, bump, extra = FAMILIES[family]
    if rough is not None:
        r0 = rough
    m = bpy.data.materials.new(name or f"{family}_{len(_cache)}")
    m.use_nodes = True
    m.diffuse_color = (*color, 1.0)  # what Workbench shows
    nt = m.node_tree
    for n in list(nt.nodes):
        nt.nodes.remove(n)
    out = _node(nt, "ShaderNodeOutputMaterial", (900, 0))
    bsdf = _node(nt, "ShaderNodeBsdfPrincipled", (600, 0))
    nt.links.new(bsdf.outputs["BSDF"], out.inputs["Surface"])
    bsdf.inputs["Metallic"].default_value = metal
    coord = _node(nt, "ShaderNodeTexCoord", (-800, 0))
    noise = _node(nt, "ShaderNodeTexNoise", (-500, 0), Scale=scale, Detail=6.0, Roughness=0.55)
    nt.links.new(coord.outputs["Object"], noise.inputs["Vector"])

    dark, light = _shade(color, 1.0 - var), _shade(color, 1.0 + var * 0.6)
    mix = _node(nt, "ShaderNodeMixRGB", (200, 150))
    mix.inputs["Color1"].default_value = dark
    mix.inputs["Color2"].default_value = light
    fac = noise.outputs["Fac"]
    upright = None
    if extra in ("brick", "walltile"):
        # Walls stand in the XZ plane: turn the pattern's plane up to face Y.
        upright = _node(nt, "ShaderNodeMapping", (-500, 300))
        upright.inputs["Rotation"].default_value = (1.5708, 0.0, 0.0)
        nt.links.new(coord.outputs["Object"], upright.inputs["Vector"])
    pattern_uv = upright.outputs["Vector"] if upright else coord.outputs["Object"]
    if extra == "grain":
        # Long bands along X bent by noise: the rings of sawn timber.
        wave = _node(nt, "ShaderNodeTexWave", (-250, 250), Scale=scale * 0.6,
                     Distortion=6.0, Detail=3.0)
        wave.wave_type = "BANDS"
        wave.bands_direction = "Y"
        nt.links.new(coord.outputs["Object"], wave.inputs["Vector"])
        ramp = _node(nt, "ShaderNodeMath", (0, 250))
        ramp.operation = "MULTIPLY_ADD"
        nt.links.new(wave.outputs["Fac"], ramp.inputs[0])
        ramp.inputs[1].default_value = 0.7
        nt.links.new(fac, ramp.inputs[2])
        fac = ramp.outputs[0]
    elif extra == "brick":
        brick = _node(nt, "ShaderNodeTexBrick", (-250, 250), Scale=4.0, Color1=dark,
                      Color2=light, Mortar=_shade(color, 1.5), **{"Mortar Size": 0.015})
        nt.links.new(pattern_uv, brick.inputs["Vector"])
        nt.links.new(brick.outputs["Color"], bsdf.inputs["Base Color"])
        fac = brick.outputs["Fac"]
    elif extra in ("tile", "walltile"):
        brick = _node(nt, "ShaderNodeTexBrick", (-250, 250), Scale=3.0, Color1=dark,
                      Color2=light, Mortar=_shade(color, 0.7), **{"Mortar Size": 0.01})
        brick.offset = 0.0
        nt.links.new(pattern_uv, brick.inputs["Vector"])
        nt.links.new(brick.outputs["Color"], bsdf.inputs["Base Color"])
        fac = brick.outputs["Fac"]
    elif extra == "weave":
        wave = _node(nt, "ShaderNodeTexWave", (-250, 250), Scale=scale * 4, Distortion=0.5)
        nt.links.new(coord.outputs["Object"], wave.inputs["Vector"])
        add = _node(nt, "ShaderNodeMath", (0, 250))
        add.operation = "MULTIPLY_ADD"
        nt.links.new(wave.outputs["Fac"], add.inputs[0])
        add.inputs[1].default_value = 0.3
        nt.links.new(fac, add.inputs[2])
        fac = add.outputs[0]
    if extra not in ("brick", "tile", "walltile"):
        nt.links.new(fac, mix.inputs["Fac"])
        nt.links.new(mix.outputs["Color"], bsdf.inputs["Base Color"])

    # Roughness wanders a little around its base value.
    rmap = _node(nt, "ShaderNodeMapRange", (200, -150))
    nt.links.new(noise.outputs["Fac"], rmap.inputs["Value"])
    rmap.inputs["To Min"].default_value = max(0.0, r0 - 0.12)
    rmap.inputs["To Max"].default_value = min(1.0, r0 + 0.12)
    nt.links.new(rmap.outputs["Result"], bsdf.inputs["Roughness"])
    if bump > 0:
        b = _node(nt, "ShaderNodeBump", (300, -350), Strength=bump * 0.5, Distance=0.02)
        nt.links.new(fac, b.inputs["Height"])
        nt.links.new(b.outputs["Normal"], bsdf.inputs["Normal"])

    if extra == "glass":
        bsdf.inputs["Transmission"].default_value = 1.0
        bsdf.inputs["IOR"].default_value = 1.45
        bsdf.inputs["Alpha"].default_value = 0.55
        m.blend_method = "BLEND"
        m.shadow_method = "HASHED"
        m.use_screen_refraction = True
        m.show_transparent_back = False
    elif extra == "sss":
        # EEVEE allows only a few subsurface materials per scene: a soft sheen reads
        # almost as well on leaves, fruit and wax
        bsdf.inputs["Sheen"].default_value = 0.3
        bsdf.inputs["Specular"].default_value = 0.35
    elif extra == "emit":
        bsdf.inputs["Emission"].default_value = (*color, 1.0)
        bsdf.inputs["Emission Strength"].default_value = 3.0
    if family in ("ceramic", "plastic"):
        bsdf.inputs["Clearcoat"].default_value = 0.3
    if family == "fabric" or family == "wool":
        bsdf.inputs["Sheen"].default_value = 0.6
    _cache[key] = m
    return m


def vary(rng, color, amount=0.08):
    """A colour near the given one, for a little variety between copies."""
    h, l, s = colorsys.rgb_to_hls(*color)
    h = (h + rng.uniform(-amount, amount) * 0.3) % 1.0
    l = max(0.02, min(0.98, l * (1 + rng.uniform(-amount, amount) * 2)))
    s = max(0.0, min(1.0, s * (1 + rng.uniform(-amount, amount))))
    return colorsys.hls_to_rgb(h, l, s)
