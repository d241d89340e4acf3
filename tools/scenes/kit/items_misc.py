"""Things of the castle, station, bakery, laboratory and moon base, and the last tools."""

import math

from .catalog import kind
from .items_kitchen import arc_points, hollow
from .materials import mat, vary

PI = math.pi


def _pick(rng, colors):
    return vary(rng, rng.choice(colors))


# -- workshop --------------------------------------------------------------------------


@kind("oil_can", (0.3, 0.12, 0.2), "irregular")
def oil_can(m, rng):
    c = mat("metal", _pick(rng, [(0.8, 0.2, 0.12), (0.3, 0.5, 0.3), (0.7, 0.7, 0.72)]), rough=0.35)
    m.lathe([(0.0, 0.0), (0.06, 0.0), (0.062, 0.01), (0.062, 0.05), (0.03, 0.08), (0.0, 0.08)], c, seg=24)
    m.tube([(0.0, 0, 0.07), (0.08, 0, 0.12), (0.2, 0, 0.19)], 0.008, mat("metal", (0.75, 0.72, 0.6)), r_end=0.002)
    m.tube(arc_points((-0.05, 0, 0.05), -0.04, 0.03), 0.005, c)


@kind("spirit_level", (0.4, 0.03, 0.06), "long", lies=True)
def spirit_level(m, rng):
    c = mat("painted", _pick(rng, [(0.95, 0.75, 0.1), (0.2, 0.45, 0.8), (0.85, 0.2, 0.15)]))
    m.box((0.4, 0.03, 0.055), c, bevel=0.004)
    for x in (-0.12, 0.0):
        m.box((0.05, 0.031, 0.02), mat("painted", (0.1, 0.1, 0.1)), loc=(x, 0, 0.018), bevel=0.002)
        m.cyl(0.007, 0.04, mat("glass", (0.5, 0.9, 0.3)), loc=(x - 0.02, -0.012, 0.028), rot=(0, PI / 2, 0), seg=10, bevel=0)


@kind("clamp", (0.13, 0.204, 0.024), "irregular", lies=True)
def clamp(m, rng):
    c = mat("painted", _pick(rng, [(0.15, 0.35, 0.7), (0.85, 0.2, 0.15), (0.95, 0.7, 0.1)]))
    m.slab([(-0.06, 0.0), (0.06, 0.0), (0.06, 0.025), (-0.035, 0.025), (-0.035, 0.155), (0.06, 0.155),
            (0.06, 0.18), (-0.06, 0.18)], 0.022, c, bevel=0.004)
    steel = mat("metal", (0.7, 0.7, 0.72))
    m.cyl(0.006, 0.17, steel, loc=(0.04, 0.0, 0.011), rot=(-PI / 2, 0, 0), seg=10)
    m.verts[:] = [(x, y - 0.01, z) for x, y, z in m.verts]
    m.cyl(0.012, 0.004, steel, loc=(0.04, 0.145, 0.011), rot=(-PI / 2, 0, 0), seg=12, bevel=0.001)
    m.box((0.06, 0.008, 0.008), steel, loc=(0.04, -0.03, 0.007), bevel=0.002)


@kind("padlock", (0.06, 0.025, 0.09), "box")
def padlock(m, rng):
    c = mat("brass" if rng.random() < 0.6 else "metal", vary(rng, (0.8, 0.65, 0.3)), rough=0.3)
    m.box((0.055, 0.022, 0.05), c, bevel=0.008)
    m.torus(0.018, 0.0045, mat("metal", (0.75, 0.75, 0.77)), loc=(0, 0, 0.05), rot=(PI / 2, 0, 0), arc=PI, seg=16, tseg=6)
    for s in (-1, 1):
        m.cyl(0.0045, 0.012, mat("metal", (0.75, 0.75, 0.77)), loc=(s * 0.018, 0, 0.042), seg=8)
    m.cyl(0.004, 0.003, mat("metal", (0.1, 0.1, 0.1)), loc=(0, -0.011, 0.02), rot=(PI / 2, 0, 0), seg=8, bevel=0)


@kind("hand_plane", (0.25, 0.07, 0.12), "irregular")
def hand_plane(m, rng):
    w = mat("wood", vary(rng, (0.7, 0.5, 0.3)))
    m.box((0.25, 0.065, 0.05), w, bevel=0.008)
    m.box((0.03, 0.05, 0.06), mat("metal", (0.55, 0.55, 0.58)), loc=(0.0, 0, 0.045), rot=(0, -0.7, 0), bevel=0.003)
    m.sphere(0.025, w, loc=(0.08, 0, 0.07), scale=(1, 0.7, 1.2))
    m.tube([(-0.09, 0, 0.05), (-0.08, 0, 0.1), (-0.04, 0, 0.11), (-0.03, 0, 0.05)], 0.012, w)


# -- castle ----------------------------------------------------------------------------


@kind("sword", (0.891, 0.18, 0.044), "long", lies=True)
def sword(m, rng):
    steel = mat("metal", (0.85, 0.85, 0.88), rough=0.15)
    m.slab([(0.0, -0.022), (0.62, -0.018), (0.68, 0.0), (0.62, 0.018), (0.0, 0.022)], 0.006, steel, loc=(0, 0, 0.012), bevel=0.0015)
    gold = mat("gold", (0.85, 0.68, 0.3))
    m.box((0.025, 0.18, 0.022), gold, loc=(-0.012, 0, 0.004), bevel=0.006)
    m.cyl(0.014, 0.15, mat("leather", (0.3, 0.15, 0.08)), loc=(-0.17, 0, 0.015), rot=(0, PI / 2, 0), seg=10, bevel=0.002)
    m.sphere(0.022, gold, loc=(-0.19, 0, 0.015))


@kind("shield", (0.5, 0.6, 0.047), "flat", lies=True)
def shield(m, rng):
    c = mat("painted", _pick(rng, [(0.7, 0.12, 0.1), (0.15, 0.3, 0.6), (0.2, 0.45, 0.25)]))
    outline = [(-0.25, 0.3), (0.25, 0.3), (0.25, 0.05)] + [(0.25 * math.cos(t), 0.05 - 0.35 * math.sin(t)) for t in [i * PI / 14 for i in range(1, 14)]] + [(-0.25, 0.05)]
    m.slab(outline, 0.03, c, bevel=0.008)
    gold = mat("gold", (0.85, 0.68, 0.3))
    m.box((0.05, 0.58, 0.008), gold, loc=(0, 0.0, 0.03), bevel=0.002)
    m.box((0.45, 0.05, 0.008), gold, loc=(0, 0.12, 0.03), bevel=0.002)
    m.sphere(0.03, gold, loc=(0, 0.12, 0.035), scale=(1, 1, 0.4))


@kind("crown", (0.16, 0.16, 0.12), "round")
def crown(m, rng):
    gold = mat("gold", (0.92, 0.75, 0.3), rough=0.2)
    m.lathe(hollow([(0.075, 0.0), (0.08, 0.06)], 0.004), gold, seg=32)
    for i in range(8):
        a = 2 * PI * i / 8
        m.slab([(-0.025, 0.0), (0.025, 0.0), (0.0, 0.05)], 0.005, gold, loc=(0.078 * math.cos(a), 0.078 * math.sin(a), 0.055),
               rot=(PI / 2, 0, a + PI / 2), bevel=0.001)
        m.sphere(0.007, gold, loc=(0.078 * math.cos(a), 0.078 * math.sin(a), 0.108))
        m.sphere(0.009, mat("glass", _pick(rng, [(0.9, 0.1, 0.15), (0.1, 0.3, 0.9), (0.1, 0.7, 0.3)])),
                 loc=(0.082 * math.cos(a + 0.39), 0.082 * math.sin(a + 0.39), 0.03), scale=(0.5, 1, 1), rot=(0, 0, a + 0.39))
    m.torus(0.079, 0.008, mat("fabric", (0.7, 0.1, 0.1)), loc=(0, 0, 0.006), seg=32, tseg=6)


@kind("goblet", (0.09, 0.09, 0.19), "tall")
def goblet(m, rng):
    metal = mat("gold" if rng.random() < 0.5 else "metal", vary(rng, (0.85, 0.7, 0.35)), rough=0.25)
    m.lathe(hollow([(0.0, 0.0), (0.04, 0.0), (0.04, 0.008), (0.008, 0.02), (0.007, 0.09), (0.03, 0.1), (0.042, 0.13), (0.045, 0.19)], 0.003)[1:], metal, seg=28)
    for i in range(4):
        a = i * PI / 2
        m.sphere(0.006, mat("glass", (0.85, 0.1, 0.1)), loc=(0.04 * math.cos(a), 0.04 * math.sin(a), 0.15), scale=(0.5, 1, 1), rot=(0, 0, a))


@kind("helmet", (0.23, 0.25, 0.41), "round")
def helmet(m, rng):
    steel = mat("metal", (0.7, 0.7, 0.72), rough=0.3)
    m.lathe([(0.0, 0.3), (0.06, 0.29), (0.1, 0.24), (0.115, 0.16), (0.115, 0.0), (0.108, 0.0), (0.108, 0.16), (0.0, 0.17)], steel, seg=32)
    m.box((0.2, 0.02, 0.02), mat("metal", (0.1, 0.1, 0.1)), loc=(0, -0.114, 0.16), bevel=0)
    m.box((0.02, 0.25, 0.02), steel, loc=(0, 0, 0.29), bevel=0.006)
    m.lathe([(0.0, 0.0), (0.01, 0.0), (0.018, 0.1), (0.0, 0.12)], mat("fabric", (0.8, 0.1, 0.1)), loc=(0, 0.03, 0.29), seg=10)


@kind("horn", (0.35, 0.1, 0.12), "long", lies=True)
def horn(m, rng):
    c = mat("ceramic", vary(rng, (0.85, 0.78, 0.6)), rough=0.5)
    pts = [(-0.15 + 0.3 * t, 0, 0.05 + 0.05 * math.sin(PI * t)) for t in [i / 10 for i in range(11)]]
    m.tube(pts, 0.012, c, seg=14, r_end=0.05)
    m.torus(0.015, 0.004, mat("brass", (0.8, 0.65, 0.3)), loc=(-0.12, 0, 0.06), rot=(0, PI / 2 - 0.3, 0), seg=14, tseg=5)
    m.torus(0.05, 0.005, mat("brass", (0.8, 0.65, 0.3)), loc=(0.15, 0, 0.05), rot=(0, PI / 2 + 0.3, 0), seg=24, tseg=5)


@kind("ring", (0.022, 0.024, 0.008), "round", lies=True)
def ring(m, rng):
    gold = mat("gold", (0.92, 0.75, 0.3), rough=0.15)
    # lying flat, the stone set on the far side of the band
    m.torus(0.009, 0.0018, gold, loc=(0, 0, 0.0018), seg=28, tseg=8)
    m.sphere(0.0035, mat("glass", _pick(rng, [(0.9, 0.1, 0.15), (0.1, 0.3, 0.9), (0.95, 0.95, 1.0)])),
             loc=(0, 0.0105, 0.004), seg=12, rings=8)


@kind("potion", (0.08, 0.08, 0.16), "tall")
def potion(m, rng):
    col = _pick(rng, [(0.2, 0.8, 0.3), (0.6, 0.2, 0.8), (0.9, 0.2, 0.3), (0.2, 0.5, 0.95)])
    m.lathe([(0.0, 0.0), (0.02, 0.0), (0.04, 0.02), (0.04, 0.06), (0.012, 0.1), (0.011, 0.13), (0.0, 0.13)], mat("glass", (0.9, 0.95, 0.95)))
    m.sphere(0.036, mat("glass", col), loc=(0, 0, 0.04), scale=(1, 1, 0.95))
    m.cyl(0.012, 0.03, mat("wood", (0.6, 0.45, 0.3)), loc=(0, 0, 0.125), r2=0.014, seg=12)


@kind("flag", (0.305, 0.1, 0.557), "long", lies=False)
def flag(m, rng):
    m.cyl(0.05, 0.02, mat("wood", (0.4, 0.25, 0.12)), seg=16)
    m.cyl(0.006, 0.52, mat("wood", (0.5, 0.35, 0.2)), loc=(0, 0, 0.02), seg=8)
    m.sphere(0.012, mat("gold", (0.85, 0.7, 0.3)), loc=(0, 0, 0.545))
    c = mat("fabric", _pick(rng, [(0.8, 0.12, 0.1), (0.15, 0.3, 0.7), (0.95, 0.85, 0.2)]))
    pts = []
    for i in range(9):
        x = 0.005 + 0.25 * i / 8
        pts.append((x, 0.012 * math.sin(i * 0.9)))
    top = [(x, y, 0.52) for x, y in pts]
    bottom = [(x, y, 0.36) for x, y in pts]
    verts = top + bottom
    faces = [(i, i + 1, 9 + i + 1, 9 + i) for i in range(8)]
    m.add_raw(verts, faces, c)
    m.add_raw([(x, y + 0.002, z) for x, y, z in verts], [f[::-1] for f in faces], c)


@kind("coin_stack", (0.041, 0.03, 0.027), "round")
def coin_stack(m, rng):
    gold = mat("gold", (0.92, 0.75, 0.3), rough=0.25)
    for i in range(8):
        m.cyl(0.0125, 0.0032, gold, loc=(rng.uniform(-0.0015, 0.0015), rng.uniform(-0.0015, 0.0015), i * 0.0034), seg=20, bevel=0.0006)
    m.cyl(0.0125, 0.0032, gold, loc=(0.015, 0.004, 0.0), seg=20, bevel=0.0006)


# -- station ---------------------------------------------------------------------------


@kind("ticket", (0.09, 0.05, 0.001), "flat", lies=True)
def ticket(m, rng):
    m.box((0.09, 0.05, 0.0006), mat("paper", _pick(rng, [(0.95, 0.8, 0.5), (0.75, 0.85, 0.95), (0.95, 0.7, 0.7)])), bevel=0)
    m.box((0.02, 0.05, 0.0008), mat("paper", (0.9, 0.3, 0.2)), loc=(0.035, 0, 0.0), bevel=0)
    for i in range(3):
        m.box((0.05, 0.004, 0.0008), mat("paper", (0.2, 0.2, 0.2)), loc=(-0.01, -0.012 + i * 0.012, 0.0), bevel=0)


@kind("whistle", (0.06, 0.025, 0.03), "irregular", lies=True)
def whistle(m, rng):
    c = mat("metal", _pick(rng, [(0.85, 0.85, 0.87), (0.85, 0.7, 0.3)]), rough=0.2)
    m.cyl(0.014, 0.024, c, loc=(0.0, 0.012, 0.014), rot=(PI / 2, 0, 0), seg=20, bevel=0.003)
    m.box((0.035, 0.022, 0.012), c, loc=(0.025, 0, 0.016), bevel=0.003)
    m.torus(0.006, 0.0015, c, loc=(-0.015, 0, 0.02), rot=(PI / 2, 0, 0), seg=10, tseg=4)


@kind("camera", (0.13, 0.095, 0.09), "box")
def camera(m, rng):
    c = mat("leather", (0.1, 0.1, 0.1))
    m.box((0.13, 0.05, 0.075), c, bevel=0.008)
    m.box((0.128, 0.052, 0.02), mat("metal", (0.8, 0.8, 0.82)), loc=(0, 0, 0.06), bevel=0.004)
    m.cyl(0.028, 0.04, mat("metal", (0.15, 0.15, 0.15)), loc=(0, -0.025, 0.04), rot=(PI / 2, 0, 0), seg=24, bevel=0.004)
    m.cyl(0.02, 0.003, mat("glass", (0.2, 0.25, 0.4)), loc=(0, -0.066, 0.04), rot=(PI / 2, 0, 0), seg=24, bevel=0)
    m.box((0.03, 0.02, 0.012), mat("metal", (0.8, 0.8, 0.82)), loc=(0, 0, 0.078), bevel=0.003)
    m.cyl(0.006, 0.006, mat("metal", (0.6, 0.6, 0.6)), loc=(0.045, 0, 0.08), seg=10)


@kind("briefcase", (0.44, 0.12, 0.36), "box")
def briefcase(m, rng):
    c = mat("leather", _pick(rng, [(0.35, 0.2, 0.1), (0.12, 0.12, 0.12)]))
    m.box((0.44, 0.11, 0.31), c, bevel=0.015)
    m.tube([(-0.06, 0, 0.31), (-0.055, 0, 0.35), (0.055, 0, 0.35), (0.06, 0, 0.31)], 0.01, c)
    gold = mat("gold", (0.85, 0.7, 0.35))
    for s in (-1, 1):
        m.box((0.03, 0.115, 0.025), gold, loc=(s * 0.12, 0, 0.27), bevel=0.004)


@kind("paper_cup", (0.08, 0.08, 0.12), "tall")
def paper_cup(m, rng):
    m.lathe(hollow([(0.028, 0.0), (0.04, 0.11)], 0.002), mat("paper", (0.95, 0.95, 0.93)), seg=24)
    m.lathe([(0.0, 0.105), (0.042, 0.105), (0.043, 0.118), (0.0, 0.12)], mat("plastic", (0.15, 0.15, 0.15)), seg=24)
    m.cyl(0.0355, 0.035, mat("cardboard", _pick(rng, [(0.55, 0.35, 0.2), (0.2, 0.5, 0.3)])), loc=(0, 0, 0.04), r2=0.038, seg=24, bevel=0)


@kind("newspaper_rolled", (0.32, 0.06, 0.06), "long", lies=True)
def newspaper_rolled(m, rng):
    p = mat("paper", (0.88, 0.87, 0.82))
    m.cyl(0.028, 0.32, p, loc=(-0.16, 0, 0.028), rot=(0, PI / 2, 0), seg=16, bevel=0.002)
    m.cyl(0.0285, 0.08, mat("paper", (0.3, 0.3, 0.3)), loc=(-0.02, 0, 0.028), rot=(0, PI / 2, 0), seg=16, bevel=0)
    m.torus(0.029, 0.002, mat("rubber", (0.8, 0.2, 0.1)), loc=(0.08, 0, 0.028), rot=(0, PI / 2, 0), seg=16, tseg=4)


# -- bakery ----------------------------------------------------------------------------


@kind("croissant", (0.16, 0.08, 0.05), "irregular", lies=True)
def croissant(m, rng):
    c = mat("bread", vary(rng, (0.85, 0.58, 0.25)))
    pts = [(0.07 * math.sin(t), 0.04 * (1 - math.cos(t)) * 1.2, 0.02) for t in [-1.2 + i * 0.3 for i in range(9)]]
    radii = [0.008, 0.014, 0.019, 0.023, 0.025, 0.023, 0.019, 0.014, 0.008]
    for p, r in zip(pts, radii):
        m.sphere(r, c, loc=(p[0], p[1], r * 0.85), scale=(0.9, 1.1, 0.85), seg=12, rings=8)


@kind("cupcake", (0.07, 0.07, 0.08), "round")
def cupcake(m, rng):
    m.lathe([(0.0, 0.0), (0.025, 0.0), (0.033, 0.035), (0.0, 0.035)], mat("paper", _pick(rng, [(0.9, 0.5, 0.6), (0.5, 0.7, 0.9), (0.95, 0.9, 0.5)])), seg=16)
    frost = mat("food", _pick(rng, [(0.97, 0.8, 0.85), (0.95, 0.95, 0.9), (0.5, 0.3, 0.2)]), rough=0.5)
    m.lathe([(0.0, 0.033), (0.035, 0.035), (0.03, 0.05), (0.02, 0.062), (0.008, 0.072), (0.0, 0.073)], frost, seg=20)
    m.sphere(0.008, mat("food", (0.85, 0.1, 0.1), rough=0.2), loc=(0, 0, 0.078))


@kind("donut", (0.09, 0.09, 0.035), "round", lies=True)
def donut(m, rng):
    m.torus(0.028, 0.016, mat("bread", vary(rng, (0.8, 0.55, 0.28))), loc=(0, 0, 0.016), seg=24, tseg=12)
    m.torus(0.028, 0.0165, mat("food", _pick(rng, [(0.95, 0.6, 0.75), (0.4, 0.25, 0.15), (0.95, 0.95, 0.9)]), rough=0.3),
            loc=(0, 0, 0.0185), seg=24, tseg=12, scale=(1.0, 1.0, 0.7))
    for i in range(12):
        a = i * 0.53
        m.box((0.006, 0.0015, 0.0015), mat("food", _pick(rng, [(0.9, 0.2, 0.2), (0.2, 0.6, 0.9), (0.95, 0.85, 0.2)])),
              loc=(0.028 * math.cos(a), 0.028 * math.sin(a), 0.03), rot=(0, 0, a * 2), bevel=0)


@kind("baguette", (0.6, 0.07, 0.06), "long", lies=True)
def baguette(m, rng):
    c = mat("bread", vary(rng, (0.82, 0.56, 0.25)))
    m.sphere(0.03, c, loc=(0, 0, 0.028), scale=(10.0, 1.15, 0.95), seg=24, rings=10)
    for i in range(5):
        m.box((0.06, 0.012, 0.006), mat("bread", (0.92, 0.78, 0.5)), loc=(-0.2 + i * 0.1, 0, 0.052), rot=(0, 0, 0.4), bevel=0.002)


@kind("pretzel", (0.106, 0.098, 0.017), "irregular", lies=True)
def pretzel(m, rng):
    c = mat("bread", vary(rng, (0.55, 0.3, 0.12)), rough=0.3)
    pts = []
    for i in range(41):
        t = 2 * PI * i / 40
        pts.append((0.05 * math.sin(2 * t) * 0.9, 0.04 * math.sin(t) + 0.01 * math.cos(t), 0.01))
    m.tube(pts, 0.008, c, seg=10)
    m.tube([(-0.045, -0.035, 0.01), (0.0, -0.02, 0.012), (0.045, -0.035, 0.01)], 0.008, c, seg=10)


@kind("cake", (0.24, 0.24, 0.14), "round")
def cake(m, rng):
    m.cyl(0.13, 0.01, mat("ceramic", (0.95, 0.95, 0.93)), seg=32, bevel=0.003)
    icing = mat("food", _pick(rng, [(0.97, 0.85, 0.9), (0.97, 0.95, 0.9), (0.45, 0.28, 0.18)]), rough=0.4)
    m.cyl(0.11, 0.1, icing, loc=(0, 0, 0.01), seg=36, bevel=0.01)
    for i in range(8):
        a = 2 * PI * i / 8
        m.sphere(0.012, mat("food", (0.85, 0.1, 0.12), rough=0.2), loc=(0.08 * math.cos(a), 0.08 * math.sin(a), 0.118))
    m.cyl(0.004, 0.03, mat("wax", (0.3, 0.5, 0.9)), loc=(0, 0, 0.11), seg=8)


@kind("cookie", (0.07, 0.07, 0.012), "flat", lies=True)
def cookie(m, rng):
    m.cyl(0.035, 0.01, mat("bread", vary(rng, (0.85, 0.62, 0.32))), seg=24, bevel=0.004)
    for i in range(7):
        a = i * 0.9
        r = 0.01 + (i % 3) * 0.008
        m.sphere(0.004, mat("food", (0.25, 0.13, 0.06)), loc=(r * math.cos(a), r * math.sin(a), 0.0095), scale=(1, 1, 0.6))


@kind("pie", (0.26, 0.26, 0.06), "round")
def pie(m, rng):
    m.lathe([(0.0, 0.0), (0.1, 0.0), (0.125, 0.045), (0.13, 0.045), (0.13, 0.05), (0.0, 0.05)], mat("bread", vary(rng, (0.85, 0.6, 0.3))), seg=32)
    for i in range(5):
        m.box((0.24 - abs(i - 2) * 0.05, 0.014, 0.008), mat("bread", (0.9, 0.68, 0.38)), loc=(0, -0.08 + i * 0.04, 0.048), bevel=0.003)
        m.box((0.014, 0.24 - abs(i - 2) * 0.05, 0.008), mat("bread", (0.9, 0.68, 0.38)), loc=(-0.08 + i * 0.04, 0, 0.05), bevel=0.003)
    m.torus(0.125, 0.008, mat("bread", (0.88, 0.64, 0.34)), loc=(0, 0, 0.05), seg=32, tseg=6)


@kind("oven_mitt", (0.3, 0.16, 0.03), "flat", lies=True)
def oven_mitt(m, rng):
    c = mat("fabric", _pick(rng, [(0.85, 0.25, 0.2), (0.3, 0.5, 0.75), (0.95, 0.85, 0.6)]))
    m.sphere(0.07, c, loc=(0.04, 0, 0.013), scale=(1.4, 1.0, 0.2))
    m.sphere(0.03, c, loc=(0.02, -0.075, 0.013), scale=(1.5, 0.8, 0.4), rot=(0, 0, 0.6))
    m.box((0.14, 0.12, 0.025), c, loc=(-0.08, 0, 0.0), bevel=0.01)
    m.box((0.03, 0.125, 0.027), mat("fabric", (0.95, 0.95, 0.92)), loc=(-0.15, 0, 0.0), bevel=0.008)


@kind("honey_pot", (0.1, 0.1, 0.13), "round")
def honey_pot(m, rng):
    m.lathe([(0.0, 0.0), (0.035, 0.0), (0.05, 0.04), (0.045, 0.08), (0.035, 0.09), (0.0, 0.09)], mat("ceramic", vary(rng, (0.9, 0.65, 0.2))), seg=24)
    m.lathe([(0.0, 0.09), (0.04, 0.09), (0.042, 0.1), (0.0, 0.105)], mat("fabric", (0.85, 0.2, 0.2)), seg=24)
    m.torus(0.036, 0.003, mat("fabric", (0.9, 0.85, 0.7)), loc=(0, 0, 0.088), seg=24, tseg=4)
    m.cyl(0.004, 0.05, mat("wood", (0.75, 0.55, 0.3)), loc=(0.01, 0, 0.09), rot=(0, 0.2, 0), seg=8)
    m.sphere(0.008, mat("wood", (0.75, 0.55, 0.3)), loc=(0.02, 0, 0.14), scale=(1, 1, 1.4))


@kind("cherry", (0.04, 0.025, 0.06), "round")
def cherry(m, rng):
    c = mat("food", vary(rng, (0.65, 0.05, 0.08)), rough=0.15)
    for s in (-1, 1):
        m.sphere(0.011, c, loc=(s * 0.012, 0, 0.011), seg=14, rings=8)
        m.tube([(s * 0.012, 0, 0.02), (s * 0.008, 0, 0.04), (0.0, 0, 0.056)], 0.0009, mat("leaf", (0.35, 0.45, 0.15)), seg=4)


# -- laboratory ------------------------------------------------------------------------


@kind("flask", (0.1, 0.1, 0.18), "tall")
def flask(m, rng):
    m.lathe([(0.0, 0.0), (0.05, 0.0), (0.05, 0.01), (0.015, 0.13), (0.015, 0.17), (0.019, 0.175), (0.0, 0.175)], mat("glass", (0.9, 0.95, 0.97)))
    m.lathe([(0.0, 0.003), (0.047, 0.003), (0.047, 0.01), (0.03, 0.06), (0.0, 0.06)],
            mat("glass", _pick(rng, [(0.2, 0.8, 0.3), (0.2, 0.5, 0.95), (0.9, 0.3, 0.5)])))


@kind("test_tube", (0.07, 0.04, 0.18), "tall")
def test_tube(m, rng):
    w = mat("wood", (0.7, 0.55, 0.35))
    m.box((0.07, 0.04, 0.01), w, bevel=0.003)
    m.box((0.07, 0.04, 0.01), w, loc=(0, 0, 0.11), bevel=0.003)
    for s in (-1, 1):
        m.box((0.008, 0.03, 0.11), w, loc=(s * 0.031, 0, 0.0), bevel=0.002)
    for x, c in ((-0.015, (0.9, 0.3, 0.2)), (0.012, (0.3, 0.6, 0.95))):
        m.lathe([(0.0, 0.01), (0.008, 0.012), (0.009, 0.18), (0.0, 0.18)], mat("glass", (0.9, 0.95, 0.97)), loc=(x, 0, 0.0), seg=12)
        m.lathe([(0.0, 0.012), (0.0075, 0.014), (0.0075, 0.08), (0.0, 0.08)], mat("glass", c), loc=(x, 0, 0.0), seg=12)


@kind("microscope", (0.14, 0.18, 0.3), "irregular")
def microscope(m, rng):
    c = mat("painted", _pick(rng, [(0.92, 0.92, 0.9), (0.15, 0.15, 0.18)]))
    m.box((0.13, 0.17, 0.025), c, bevel=0.01)
    m.box((0.04, 0.04, 0.22), c, loc=(0, 0.055, 0.02), rot=(-0.15, 0, 0), bevel=0.008)
    m.box((0.1, 0.09, 0.012), mat("metal", (0.2, 0.2, 0.2)), loc=(0, -0.015, 0.1), bevel=0.003)
    m.cyl(0.018, 0.16, mat("metal", (0.2, 0.2, 0.22)), loc=(0, -0.01, 0.14), rot=(0.35, 0, 0), seg=16)
    m.cyl(0.013, 0.04, mat("metal", (0.75, 0.75, 0.77)), loc=(0, -0.025, 0.11), seg=12)
    m.cyl(0.02, 0.03, c, loc=(0.03, 0.06, 0.16), rot=(0, PI / 2, 0), seg=16)


@kind("goggles", (0.173, 0.069, 0.028), "irregular", lies=True)
def goggles(m, rng):
    fr = mat("rubber", _pick(rng, [(0.15, 0.15, 0.15), (0.2, 0.35, 0.6)]))
    for s in (-1, 1):
        m.cyl(0.03, 0.025, fr, loc=(s * 0.04, 0, 0.0), seg=20, bevel=0.006)
        m.cyl(0.026, 0.003, mat("glass", (0.7, 0.85, 0.9)), loc=(s * 0.04, 0, 0.025), seg=20, bevel=0)
    m.box((0.025, 0.012, 0.01), fr, loc=(0, 0, 0.01), bevel=0.003)
    m.tube([(-0.07, 0, 0.012), (-0.085, 0.03, 0.006), (0.0, 0.035, 0.004), (0.085, 0.03, 0.006), (0.07, 0, 0.012)], 0.004,
           mat("fabric", (0.2, 0.2, 0.2)), seg=5)


@kind("magnet", (0.1, 0.1, 0.02), "irregular", lies=True)
def magnet(m, rng):
    m.torus(0.032, 0.011, mat("painted", (0.85, 0.12, 0.1)), loc=(0, 0.0, 0.011), arc=PI, rot=(0, 0, 0), seg=16, tseg=8)
    for s in (-1, 1):
        m.cyl(0.011, 0.045, mat("painted", (0.85, 0.12, 0.1)), loc=(s * 0.032, 0.0, 0.011), rot=(PI / 2, 0, 0), seg=12, bevel=0)
        m.cyl(0.0112, 0.015, mat("metal", (0.8, 0.8, 0.82)), loc=(s * 0.032, -0.045, 0.011), rot=(PI / 2, 0, 0), seg=12, bevel=0.002)


@kind("skull", (0.14, 0.18, 0.15), "round")
def skull(m, rng):
    bone = mat("ceramic", vary(rng, (0.92, 0.88, 0.78)), rough=0.6)
    m.sphere(0.075, bone, loc=(0, 0.01, 0.085), scale=(0.9, 1.1, 0.95))
    m.box((0.08, 0.06, 0.05), bone, loc=(0, -0.06, 0.0), bevel=0.02)
    dark = mat("painted", (0.08, 0.06, 0.05))
    for s in (-1, 1):
        m.sphere(0.018, dark, loc=(s * 0.028, -0.068, 0.075), scale=(1, 0.5, 1))
    m.sphere(0.008, dark, loc=(0, -0.085, 0.048), scale=(1, 0.5, 1.3))
    for i in range(6):
        m.box((0.008, 0.006, 0.012), mat("ceramic", (0.97, 0.95, 0.88)), loc=(-0.02 + i * 0.008, -0.091, 0.018), bevel=0.001)


@kind("light_bulb", (0.06, 0.06, 0.11), "round")
def light_bulb(m, rng):
    m.lathe([(0.0, 0.0), (0.01, 0.0), (0.014, 0.005), (0.014, 0.03), (0.0, 0.03)], mat("metal", (0.7, 0.7, 0.68)), seg=16)
    m.lathe([(0.0, 0.03), (0.015, 0.03), (0.02, 0.05), (0.03, 0.075), (0.028, 0.095), (0.015, 0.106), (0.0, 0.108)],
            mat("glass", (0.95, 0.95, 0.9)), seg=24)
    m.tube([(-0.004, 0, 0.035), (-0.006, 0, 0.07), (0.006, 0, 0.07), (0.004, 0, 0.035)], 0.0008, mat("metal", (0.5, 0.4, 0.3)), seg=4)


@kind("battery", (0.05, 0.016, 0.016), "long", lies=True)
def battery(m, rng):
    m.cyl(0.0072, 0.046, mat("metal", _pick(rng, [(0.85, 0.55, 0.1), (0.15, 0.15, 0.15), (0.2, 0.4, 0.8)]), rough=0.3),
          loc=(-0.023, 0, 0.0075), rot=(0, PI / 2, 0), seg=16, bevel=0.001)
    m.cyl(0.0025, 0.0025, mat("metal", (0.8, 0.8, 0.8)), loc=(0.023, 0, 0.0075), rot=(0, PI / 2, 0), seg=10, bevel=0)
    m.cyl(0.00725, 0.012, mat("metal", (0.15, 0.15, 0.15)), loc=(-0.023, 0, 0.0075), rot=(0, PI / 2, 0), seg=16, bevel=0)


@kind("funnel", (0.12, 0.12, 0.14), "tall")
def funnel(m, rng):
    m.lathe(hollow([(0.008, 0.0), (0.008, 0.05), (0.058, 0.135)], 0.002)[1:],
            mat("plastic" if rng.random() < 0.5 else "glass", _pick(rng, [(0.9, 0.95, 0.97), (0.9, 0.5, 0.1)])), seg=24)


@kind("thermometer", (0.2, 0.02, 0.011), "long", lies=True)
def thermometer(m, rng):
    m.box((0.2, 0.02, 0.006), mat("plastic", (0.95, 0.95, 0.93)), loc=(0.0, 0, 0.0), bevel=0.002)
    m.cyl(0.0045, 0.18, mat("glass", (0.92, 0.95, 0.97)), loc=(-0.09, 0, 0.006), rot=(0, PI / 2, 0), seg=12, bevel=0.001)
    m.sphere(0.0055, mat("glass", (0.85, 0.1, 0.1)), loc=(-0.092, 0, 0.006))
    m.cyl(0.0015, 0.1, mat("glass", (0.85, 0.1, 0.1)), loc=(-0.09, 0, 0.006), rot=(0, PI / 2, 0), seg=6, bevel=0)
    for i in range(10):
        m.box((0.001, 0.006, 0.001), mat("paper", (0.1, 0.1, 0.1)), loc=(-0.06 + i * 0.014, -0.002, 0.0105), bevel=0)


@kind("bunsen_burner", (0.1, 0.1, 0.17), "tall")
def bunsen_burner(m, rng):
    steel = mat("metal", (0.6, 0.6, 0.62), rough=0.35)
    m.cyl(0.045, 0.015, mat("metal", (0.2, 0.2, 0.22)), seg=20, bevel=0.004)
    m.cyl(0.01, 0.15, steel, loc=(0, 0, 0.015), seg=14)
    m.cyl(0.013, 0.025, mat("metal", (0.8, 0.7, 0.4)), loc=(0, 0, 0.03), seg=14)
    m.tube([(0.0, 0, 0.02), (0.045, 0, 0.02)], 0.004, steel, seg=8)


@kind("clipboard", (0.23, 0.32, 0.023), "flat", lies=True)
def clipboard(m, rng):
    m.box((0.23, 0.32, 0.005), mat("wood", vary(rng, (0.65, 0.45, 0.25))), bevel=0.002)
    m.box((0.21, 0.28, 0.002), mat("paper", (0.97, 0.97, 0.95)), loc=(0, -0.015, 0.005), bevel=0)
    for i in range(8):
        m.box((0.15, 0.003, 0.001), mat("paper", (0.3, 0.3, 0.35)), loc=(-0.01, -0.1 + i * 0.025, 0.007), bevel=0)
    m.box((0.09, 0.03, 0.018), mat("metal", (0.75, 0.75, 0.77)), loc=(0, 0.14, 0.005), bevel=0.004)


@kind("molecule", (0.16, 0.16, 0.14), "irregular")
def molecule(m, rng):
    cols = [(0.9, 0.15, 0.1), (0.2, 0.4, 0.9), (0.95, 0.95, 0.95), (0.15, 0.15, 0.15)]
    centre = (0, 0, 0.07)
    m.sphere(0.025, mat("plastic", cols[3]), loc=centre)
    for i, (dx, dy, dz) in enumerate(((0.06, 0, -0.04), (-0.03, 0.052, -0.04), (-0.03, -0.052, -0.04), (0, 0, 0.065))):
        p = (centre[0] + dx, centre[1] + dy, centre[2] + dz)
        m.tube([centre, p], 0.004, mat("plastic", (0.8, 0.8, 0.8)), seg=6)
        m.sphere(0.02, mat("plastic", cols[i % 3]), loc=p, seg=14, rings=8)


@kind("pipette", (0.16, 0.02, 0.02), "long", lies=True)
def pipette(m, rng):
    m.cyl(0.004, 0.12, mat("glass", (0.9, 0.95, 0.97)), loc=(-0.02, 0, 0.008), rot=(0, PI / 2, 0), r2=0.0012, seg=10, bevel=0)
    m.sphere(0.009, mat("rubber", _pick(rng, [(0.85, 0.2, 0.15), (0.2, 0.2, 0.2)])), loc=(-0.04, 0, 0.009), scale=(2.2, 1, 1))


# -- moon base -------------------------------------------------------------------------


@kind("space_helmet", (0.3, 0.32, 0.34), "round")
def space_helmet(m, rng):
    m.sphere(0.15, mat("plastic", (0.95, 0.95, 0.95), rough=0.3), loc=(0, 0, 0.17), seg=28, rings=16)
    m.sphere(0.12, mat("gold", (0.9, 0.7, 0.3), rough=0.05), loc=(0, -0.045, 0.18), scale=(1.0, 0.95, 0.8), seg=24, rings=12)
    m.cyl(0.12, 0.04, mat("metal", (0.6, 0.6, 0.62)), seg=28, bevel=0.006)
    m.verts[:] = [(x, y, max(z, 0.0)) for x, y, z in m.verts]
    m.box((0.04, 0.02, 0.03), mat("painted", (0.9, 0.2, 0.1)), loc=(0.12, 0, 0.12), bevel=0.005)


@kind("satellite_dish", (0.24, 0.2, 0.3), "irregular")
def satellite_dish(m, rng):
    w = mat("painted", (0.92, 0.92, 0.9))
    m.cyl(0.06, 0.02, mat("metal", (0.4, 0.4, 0.42)), seg=16, bevel=0.004)
    m.cyl(0.008, 0.15, mat("metal", (0.6, 0.6, 0.62)), loc=(0, 0, 0.02), seg=10)
    m.lathe(hollow([(0.0, 0.0), (0.06, 0.008), (0.12, 0.04)], 0.004)[1:], w, loc=(0, 0, 0.17), rot=(-0.9, 0, 0), seg=28)
    m.tube([(0, -0.03, 0.19), (0, -0.1, 0.25)], 0.003, mat("metal", (0.6, 0.6, 0.6)), seg=6)
    m.sphere(0.01, mat("painted", (0.9, 0.2, 0.1)), loc=(0, -0.1, 0.25))


@kind("food_pouch", (0.12, 0.195, 0.027), "flat", lies=True)
def food_pouch(m, rng):
    c = mat("metal", (0.75, 0.75, 0.78), rough=0.3)
    m.box((0.12, 0.17, 0.025), c, bevel=0.012)
    m.box((0.1, 0.1, 0.002), mat("paper", _pick(rng, [(0.9, 0.3, 0.15), (0.2, 0.5, 0.85), (0.3, 0.7, 0.35)])), loc=(0, -0.01, 0.025), bevel=0)
    m.cyl(0.01, 0.02, mat("plastic", (0.95, 0.95, 0.95)), loc=(0, 0.09, 0.012), rot=(-PI / 2, 0, 0), seg=12)


@kind("rover", (0.25, 0.18, 0.14), "box")
def rover(m, rng):
    body = mat("painted", (0.92, 0.9, 0.85))
    m.box((0.18, 0.12, 0.05), body, loc=(0, 0, 0.04), bevel=0.006)
    m.box((0.16, 0.1, 0.01), mat("glass", (0.15, 0.2, 0.45)), loc=(0, 0, 0.09), bevel=0)
    for x in (-0.08, 0.0, 0.08):
        for s in (-1, 1):
            m.cyl(0.028, 0.025, mat("rubber", (0.2, 0.2, 0.2)), loc=(x, s * 0.075, 0.028), rot=(PI / 2, 0, 0), seg=16, bevel=0.005)
    m.cyl(0.005, 0.05, mat("metal", (0.6, 0.6, 0.62)), loc=(0.06, 0.03, 0.1), seg=8)
    m.box((0.04, 0.03, 0.025), mat("metal", (0.3, 0.3, 0.32)), loc=(0.06, 0.03, 0.115), bevel=0.004)


@kind("radio", (0.08, 0.04, 0.25), "tall")
def radio(m, rng):
    c = mat("plastic", _pick(rng, [(0.15, 0.15, 0.15), (0.95, 0.6, 0.1), (0.85, 0.85, 0.82)]))
    m.box((0.065, 0.035, 0.15), c, bevel=0.008)
    m.box((0.05, 0.004, 0.05), mat("plastic", (0.3, 0.3, 0.3)), loc=(0, -0.018, 0.08), bevel=0)
    m.box((0.045, 0.004, 0.02), mat("glass", (0.4, 0.7, 0.5)), loc=(0, -0.018, 0.035), bevel=0)
    m.cyl(0.005, 0.1, mat("rubber", (0.1, 0.1, 0.1)), loc=(0.02, 0, 0.15), seg=10)


@kind("oxygen_tank", (0.18, 0.18, 0.55), "tall")
def oxygen_tank(m, rng):
    c = mat("painted", _pick(rng, [(0.9, 0.9, 0.88), (0.3, 0.55, 0.75), (0.85, 0.3, 0.15)]))
    m.lathe([(0.0, 0.0), (0.08, 0.0), (0.088, 0.03), (0.088, 0.42), (0.06, 0.48), (0.0, 0.49)], c, seg=28)
    m.cyl(0.02, 0.04, mat("metal", (0.7, 0.7, 0.72)), loc=(0, 0, 0.48), seg=14)
    m.cyl(0.025, 0.015, mat("metal", (0.3, 0.3, 0.3)), loc=(0, 0, 0.52), rot=(0, 0, 0), seg=6)
    m.tube([(0.0, 0, 0.51), (0.05, 0, 0.51), (0.07, 0, 0.47)], 0.006, mat("rubber", (0.15, 0.15, 0.15)), seg=8)


@kind("space_glove", (0.28, 0.147, 0.098), "irregular", lies=True)
def space_glove(m, rng):
    c = mat("fabric", (0.95, 0.95, 0.93))
    m.sphere(0.055, c, loc=(0, 0, 0.03), scale=(1.2, 1.0, 0.5))
    for i in range(4):
        y = -0.033 + i * 0.022
        m.tube([(0.05, y, 0.03), (0.105 - abs(i - 1.5) * 0.01, y * 1.1, 0.028)], 0.011, c, seg=8)
    m.tube([(0.02, -0.05, 0.03), (0.055, -0.08, 0.03)], 0.012, c, seg=8)
    m.cyl(0.055, 0.12, mat("metal", (0.6, 0.6, 0.62)), loc=(-0.06, 0, 0.04), rot=(0, -PI / 2, 0), seg=20, bevel=0.004)
    m.cyl(0.058, 0.025, mat("painted", (0.9, 0.45, 0.1)), loc=(-0.055, 0, 0.04), rot=(0, -PI / 2, 0), seg=20, bevel=0.004)
    m.verts[:] = [(x, y, max(z, 0.0)) for x, y, z in m.verts]


# -- toy room clutter ------------------------------------------------------------------


@kind("toy_block", (0.05, 0.05, 0.05), "box", askable=False)
def toy_block(m, rng):
    m.box((0.05, 0.05, 0.05), mat("painted", _pick(rng, [(0.9, 0.2, 0.15), (0.2, 0.45, 0.85), (0.95, 0.8, 0.15), (0.3, 0.7, 0.3)])), bevel=0.005)


@kind("building_brick", (0.064, 0.032, 0.021), "box", askable=False)
def building_brick(m, rng):
    c = mat("plastic", _pick(rng, [(0.9, 0.15, 0.1), (0.15, 0.4, 0.85), (0.95, 0.8, 0.1), (0.2, 0.65, 0.3)]), rough=0.2)
    m.box((0.064, 0.032, 0.019), c, bevel=0.001)
    for i in range(4):
        for j in range(2):
            m.cyl(0.0048, 0.0018, c, loc=(-0.024 + i * 0.016, -0.008 + j * 0.016, 0.019), seg=12, bevel=0.0004)


@kind("puzzle_piece", (0.058, 0.058, 0.004), "flat", askable=False, lies=True)
def puzzle_piece(m, rng):
    c = mat("cardboard", _pick(rng, [(0.4, 0.6, 0.85), (0.9, 0.55, 0.3), (0.5, 0.75, 0.4)]))
    m.box((0.045, 0.045, 0.004), c, bevel=0.001)
    m.cyl(0.009, 0.004, c, loc=(0.027, 0, 0), seg=14, bevel=0.001)
    m.cyl(0.009, 0.004, c, loc=(0, 0.027, 0), seg=14, bevel=0.001)
