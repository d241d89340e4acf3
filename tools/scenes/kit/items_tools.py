"""Workshop things: hand tools, paint and the odds and ends of a bench."""

import math

from .catalog import kind
from .materials import mat, vary

PI = math.pi


def handle_wood(rng):
    return mat("wood", vary(rng, (0.7, 0.5, 0.3)))


def grip_plastic(rng):
    return mat("plastic", vary(rng, rng.choice([(0.85, 0.15, 0.1), (0.95, 0.7, 0.1),
                                               (0.15, 0.35, 0.75), (0.2, 0.55, 0.25)])))


@kind("hammer", (0.288, 0.136, 0.032), "irregular", lies=True)
def hammer(m, rng):
    steel = mat("metal", (0.45, 0.45, 0.48), rough=0.35)
    m.box((0.26, 0.026, 0.02), handle_wood(rng), loc=(-0.02, 0, 0.006), bevel=0.007)
    m.box((0.03, 0.1, 0.032), steel, loc=(0.12, 0.0, 0.0), bevel=0.004)
    m.cyl(0.016, 0.03, steel, loc=(0.12, 0.05, 0.016), rot=(PI / 2, 0, 0), seg=16)
    for s in (-1, 1):
        m.box((0.02, 0.04, 0.012), steel, loc=(0.12 + s * 0.005, -0.065, 0.01),
              rot=(0, 0, s * 0.15), bevel=0.002)


@kind("wrench", (0.24, 0.06, 0.008), "long", lies=True)
def wrench(m, rng):
    steel = mat("metal", (0.72, 0.72, 0.75), rough=0.25)
    m.box((0.17, 0.02, 0.008), steel, bevel=0.003)
    for x, s in ((-0.1, 1), (0.1, -1)):
        r = 0.022 if s > 0 else 0.018
        m.torus(r * 0.8, r * 0.35, steel, loc=(x, 0, 0.004), scale=(1, 1, 0.55),
                arc=1.6 * PI, rot=(0, 0, 0.2 * PI if s > 0 else 1.2 * PI), seg=20, tseg=8)


@kind("screwdriver", (0.22, 0.032, 0.032), "long", lies=True)
def screwdriver(m, rng):
    g = grip_plastic(rng)
    m.lathe([(0.0, 0.0), (0.012, 0.002), (0.016, 0.02), (0.016, 0.07), (0.012, 0.09),
             (0.007, 0.1), (0.0, 0.1)], g, loc=(-0.11, 0, 0.016), rot=(0, PI / 2, 0), seg=8)
    steel = mat("metal", (0.75, 0.75, 0.78), rough=0.2)
    m.cyl(0.0035, 0.11, steel, loc=(-0.01, 0, 0.016), rot=(0, PI / 2, 0), seg=10)
    m.box((0.012, 0.008, 0.0015), steel, loc=(0.105, 0, 0.015))


@kind("saw", (0.62, 0.122, 0.025), "flat", lies=True)
def saw(m, rng):
    steel = mat("metal", (0.78, 0.78, 0.8), rough=0.25)
    teeth = []
    n = 28
    for i in range(n + 1):
        x = -0.15 + 0.5 * i / n
        y0 = -0.045 + 0.02 * i / n
        teeth += [(x, y0), (x + 0.5 / n / 2, y0 - 0.007)]
    outline = teeth[:-1] + [(0.35, -0.015), (-0.15, 0.05)]
    m.slab(outline, 0.0012, steel, bevel=0.0)
    w = handle_wood(rng)
    m.slab([(-0.27, -0.05), (-0.14, -0.05), (-0.14, 0.07), (-0.2, 0.07), (-0.27, 0.03)], 0.025, w,
           loc=(0, 0, -0.012), bevel=0.006)
    m.verts[:] = [(x, y, z + 0.012) for x, y, z in m.verts]


@kind("pliers", (0.2, 0.06, 0.02), "irregular", lies=True)
def pliers(m, rng):
    steel = mat("metal", (0.5, 0.5, 0.53), rough=0.3)
    g = grip_plastic(rng)
    for s in (-1, 1):
        m.slab([(0.0, 0.0), (0.06, s * 0.004), (0.065, s * 0.0015), (0.0, -s * 0.006)], 0.008,
               steel, loc=(0, 0, 0.004), bevel=0.002)
        m.tube([(0.0, 0, 0.008), (-0.05, s * 0.014, 0.008), (-0.13, s * 0.028, 0.008)], 0.008,
               g, seg=10)
    m.cyl(0.009, 0.016, steel, loc=(0, 0, 0.0), seg=14)


@kind("tape_measure", (0.095, 0.04, 0.07), "box")
def tape_measure(m, rng):
    case = mat("plastic", vary(rng, (0.95, 0.75, 0.1)))
    m.box((0.07, 0.035, 0.065), case, bevel=0.015)
    m.cyl(0.02, 0.037, mat("plastic", (0.15, 0.15, 0.15)), loc=(0, 0.0185, 0.033),
          rot=(PI / 2, 0, 0), seg=20)
    m.box((0.03, 0.02, 0.0015), mat("metal", (0.9, 0.85, 0.3)), loc=(0.045, 0, 0.004))
    m.box((0.004, 0.02, 0.01), mat("metal", (0.6, 0.6, 0.6)), loc=(0.06, 0, 0.002))


@kind("paintbrush", (0.26, 0.05, 0.02), "long", lies=True)
def paintbrush(m, rng):
    m.lathe([(0.0, 0.0), (0.008, 0.0), (0.012, 0.06), (0.01, 0.13), (0.0, 0.135)],
            handle_wood(rng), loc=(-0.02, 0, 0.011), rot=(0, -PI / 2, 0), seg=12)
    m.box((0.035, 0.046, 0.016), mat("metal", (0.75, 0.72, 0.65)), loc=(0.0, 0, 0.003),
          bevel=0.004)
    m.box((0.07, 0.044, 0.012), mat("wool", vary(rng, (0.25, 0.18, 0.12))), loc=(0.05, 0, 0.005),
          bevel=0.004)
    m.box((0.02, 0.046, 0.013), mat("painted", vary(rng, (0.2, 0.5, 0.8))), loc=(0.08, 0, 0.005),
          bevel=0.004)


@kind("paint_can", (0.17, 0.17, 0.19), "round")
def paint_can(m, rng):
    steel = mat("metal", (0.72, 0.72, 0.74), rough=0.35)
    paint = vary(rng, rng.choice([(0.85, 0.2, 0.15), (0.2, 0.5, 0.85), (0.3, 0.7, 0.35),
                                  (0.95, 0.85, 0.2)]))
    m.cyl(0.08, 0.16, steel, seg=28, bevel=0.004)
    m.cyl(0.0805, 0.09, mat("paper", paint), loc=(0, 0, 0.03), bevel=0)
    m.lathe([(0.0, 0.16), (0.075, 0.16), (0.08, 0.165), (0.0, 0.165)], mat("painted", paint))
    m.tube([(-0.08, 0, 0.14), (-0.06, 0, 0.2), (0.0, 0, 0.225), (0.06, 0, 0.2), (0.08, 0, 0.14)],
           0.0022, steel, seg=6)


@kind("plank", (0.5, 0.1, 0.025), "long", askable=False, lies=True)
def plank(m, rng):
    m.box((rng.uniform(0.4, 0.58), rng.uniform(0.08, 0.12), 0.022),
          mat("wood", vary(rng, (0.8, 0.62, 0.4))), bevel=0.002)


@kind("rag", (0.22, 0.18, 0.03), "flat", askable=False, lies=True)
def rag(m, rng):
    cloth = mat("fabric", vary(rng, (0.6, 0.55, 0.5)))
    m.blob(0.06, cloth, rng, scale=(1.8, 1.5, 0.25), rough=0.35, subdiv=3)


@kind("nail_box", (0.12, 0.08, 0.05), "box", askable=False)
def nail_box(m, rng):
    m.box((0.12, 0.08, 0.05), mat("cardboard", vary(rng, (0.65, 0.5, 0.32))), bevel=0.002)
    m.box((0.08, 0.003, 0.03), mat("paper", vary(rng, (0.9, 0.3, 0.2))), loc=(0, -0.04, 0.01),
          bevel=0)
