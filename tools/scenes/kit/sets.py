"""Set pieces: architecture, furniture and fixed props that places are built from.

Rooms face the camera: the camera stands near y = 0 looking along +Y, the back
wall is at y = depth, the side walls at x = -width/2 and x = +width/2, the floor
at z = 0. Every piece is one object placed in world space; pieces with a top
that can hold things add a `Surface` (axis-aligned, so furniture is never
turned about Z). Nothing floats: wall pieces touch their wall, lamps hang from
the ceiling by a cord.
"""

import math
from dataclasses import dataclass, field

from .geom import Mesh
from .materials import mat, vary

PI = math.pi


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


@dataclass
class Set:
    """A stage in the making."""
    rng: object
    outdoor: bool = False
    surfaces: list = field(default_factory=list)
    colliders: list = field(default_factory=list)
    windows: list = field(default_factory=list)
    count: int = 0

    def put(self, m, name, loc=(0, 0, 0), collide=True):
        self.count += 1
        ob = m.object(f"{name}.{self.count:03d}", origin=None, loc=loc)
        if collide:
            self.colliders.append(ob)
        return ob

    def surface(self, name, center, size, kind, margin=0.03):
        sx, sy = size[0] - 2 * margin, size[1] - 2 * margin
        if sx > 0.05 and sy > 0.05:
            self.surfaces.append(Surface(f"{name}.{len(self.surfaces) + 1:02d}",
                                         tuple(center), (sx, sy), "mid", kind))

    def stage(self, location, look_at, lens):
        cam = {"location": tuple(location), "look_at": tuple(look_at), "lens": lens}
        for s in self.surfaces:
            d = math.dist(s.center[:2], location[:2])
            s.depth = "near" if d < 2.3 else ("mid" if d < 4.2 else "far")
        return Stage(self.surfaces, cam, self.outdoor, self.windows, self.colliders)


# -- architecture ----------------------------------------------------------------------


def floor(s, x0, x1, y0, y1, material, z=0.0, name="floor", kind="floor", surface=True):
    m = Mesh().box((x1 - x0, y1 - y0, 0.1), material, loc=(0, 0, -0.1), bevel=0)
    s.put(m, name, ((x0 + x1) / 2, (y0 + y1) / 2, z))
    if surface:
        s.surface(name, ((x0 + x1) / 2, (y0 + y1) / 2, z), (x1 - x0, y1 - y0), kind, margin=0.1)


def back_wall(s, x0, x1, y, h, material, openings=(), thick=0.15, skirting=None):
    """Wall in the XZ plane at y, from x0 to x1, with window openings (cx, z0, w, h)."""
    m = Mesh()
    xs = sorted([x0, x1] + [c - w / 2 for c, _, w, _ in openings] + [c + w / 2 for c, _, w, _ in openings])
    for a, b in zip(xs, xs[1:]):
        mid = (a + b) / 2
        hole = [o for o in openings if abs(o[0] - mid) < o[2] / 2]
        if not hole:
            m.box((b - a, thick, h), material, loc=(mid, thick / 2, 0), bevel=0)
        else:
            _, z0, _, hh = hole[0]
            m.box((b - a, thick, z0), material, loc=(mid, thick / 2, 0), bevel=0)
            m.box((b - a, thick, h - z0 - hh), material, loc=(mid, thick / 2, z0 + hh), bevel=0)
    if skirting:
        m.box((x1 - x0, 0.02, 0.1), skirting, loc=((x0 + x1) / 2, -0.01, 0), bevel=0.005)
    s.put(m, "wall", (0, y, 0))
    for cx, z0, w, hh in openings:
        window(s, cx, y, z0, w, hh, thick)


def side_wall(s, x, y0, y1, h, material, thick=0.15, skirting=None):
    """Wall in the YZ plane at x from y0 to y1."""
    sign = 1 if x > 0 else -1
    m = Mesh().box((thick, y1 - y0, h), material, loc=(sign * thick / 2, (y0 + y1) / 2, 0), bevel=0)
    if skirting:
        m.box((0.02, y1 - y0, 0.1), skirting, loc=(-sign * 0.01, (y0 + y1) / 2, 0), bevel=0.005)
    s.put(m, "wall", (x, 0, 0))


def ceiling(s, x0, x1, y0, y1, z, material, beams=None):
    m = Mesh().box((x1 - x0, y1 - y0, 0.12), material, loc=((x0 + x1) / 2, (y0 + y1) / 2, z), bevel=0)
    if beams:
        for i in range(int((y1 - y0) / 1.2) + 1):
            m.box((x1 - x0, 0.16, 0.2), beams, loc=((x0 + x1) / 2, y0 + 0.6 + i * 1.2, z - 0.2), bevel=0.01)
    s.put(m, "ceiling", (0, 0, 0), collide=False)


def sky_view(s, cx, y, z0, w, h, season="summer"):
    """What a window shows: a sky, far hills and trees a few metres out."""
    m = Mesh()
    sky = mat("glow", (0.72, 0.84, 0.95))
    m.box((w * 3, 0.05, h * 3), sky, loc=(cx, y + 4.0, z0 - h), bevel=0)
    leaf = (0.32, 0.5, 0.22) if season in ("summer", "spring") else (
        (0.75, 0.45, 0.15) if season == "autumn" else (0.9, 0.92, 0.95))
    for i in range(7):
        x = cx - w * 1.2 + i * w * 0.4
        m.blob(0.6, mat("leaf", vary(s.rng, leaf)), s.rng, loc=(x, y + 3.0, z0 + s.rng.uniform(-0.2, 0.3)),
               scale=(1.2, 0.6, 1.0))
    m.box((w * 3, 2.0, 0.1), mat("ground", (0.45, 0.55, 0.3) if season != "winter" else (0.92, 0.93, 0.96)),
          loc=(cx, y + 2.0, z0 - 0.6), bevel=0)
    s.put(m, "outside", (0, 0, 0), collide=False)


def window(s, cx, y, z0, w, h, thick=0.15, frame_col=(0.93, 0.92, 0.88)):
    fr = mat("painted", frame_col)
    m = Mesh()
    t = 0.06
    m.box((w, thick + 0.02, t), fr, loc=(cx, y + thick / 2, z0), bevel=0.01)
    m.box((w, thick + 0.02, t), fr, loc=(cx, y + thick / 2, z0 + h - t), bevel=0.01)
    for x in (cx - w / 2 + t / 2, cx, cx + w / 2 - t / 2):
        m.box((t if x != cx else 0.035, 0.06, h), fr, loc=(x, y + thick / 2, z0), bevel=0.008)
    m.box((w, 0.035, 0.035), fr, loc=(cx, y + thick / 2, z0 + h * 0.55), bevel=0.008)
    m.box((w - 0.02, 0.01, h - 0.02), mat("glass", (0.85, 0.92, 0.95)), loc=(cx, y + thick / 2, z0 + 0.01), bevel=0)
    # The sill sticks out into the room and holds things.
    m.box((w + 0.16, 0.22, 0.04), fr, loc=(cx, y - 0.06, z0 - 0.04), bevel=0.008)
    s.put(m, "window", (0, 0, 0))
    s.surface("sill", (cx, y - 0.08, z0), (w + 0.1, 0.16), "sill", margin=0.02)
    s.windows.append(((cx, y, z0 + h / 2), (0.0, -1.0, 0.0)))


def side_window(s, x, cy, z0, w, h, frame_col=(0.93, 0.92, 0.88)):
    """A bright window pane set into a side wall (no opening: a lit pane in a frame)."""
    sign = 1 if x > 0 else -1
    fr = mat("painted", frame_col)
    m = Mesh()
    m.box((0.04, w + 0.12, h + 0.12), fr, loc=(0, cy, z0 - 0.06), bevel=0.01)
    m.box((0.05, w, h), mat("glow", (0.8, 0.88, 0.95)), loc=(-sign * 0.006, cy, z0), bevel=0)
    m.box((0.06, 0.035, h), fr, loc=(-sign * 0.01, cy, z0), bevel=0.005)
    m.box((0.06, w, 0.035), fr, loc=(-sign * 0.01, cy, z0 + h * 0.55), bevel=0.005)
    s.put(m, "window", (x - sign * 0.02, 0, 0))
    s.windows.append(((x, cy, z0 + h / 2), (-sign, 0.0, 0.0)))


# -- furniture -------------------------------------------------------------------------


def table(s, cx, cy, w, d, h=0.76, wood=None, legs=None, cloth=None, name="table"):
    wood = wood or mat("wood", vary(s.rng, (0.55, 0.36, 0.2)))
    m = Mesh()
    m.box((w, d, 0.045), wood, loc=(0, 0, h - 0.045), bevel=0.012)
    m.box((w - 0.12, d - 0.12, 0.08), wood, loc=(0, 0, h - 0.12), bevel=0.006)
    for sx in (-1, 1):
        for sy in (-1, 1):
            m.box((0.06, 0.06, h - 0.045), legs or wood, loc=(sx * (w / 2 - 0.08), sy * (d / 2 - 0.08), 0), bevel=0.01)
    top = h
    if cloth:
        m.box((w * 0.9, d + 0.04, 0.006), cloth, loc=(0, 0, h), bevel=0.002)
        m.box((w * 0.9, 0.006, 0.25), cloth, loc=(0, -(d / 2 + 0.02), h - 0.244), bevel=0.002)
        top = h + 0.006
    s.put(m, name, (cx, cy, 0))
    s.surface(name, (cx, cy, top), (w, d), "table")


def counter(s, cx, cy, w, d=0.6, h=0.9, body=None, top=None, doors=True, name="counter"):
    body = body or mat("painted", vary(s.rng, (0.85, 0.82, 0.75)))
    top = top or mat("wood", vary(s.rng, (0.6, 0.42, 0.25)))
    m = Mesh()
    m.box((w, d - 0.04, h - 0.14), body, loc=(0, 0.02, 0.1), bevel=0.01)
    m.box((w - 0.04, d - 0.1, 0.1), mat("painted", (0.2, 0.18, 0.16)), loc=(0, 0.05, 0), bevel=0)
    m.box((w + 0.04, d + 0.02, 0.04), top, loc=(0, 0, h - 0.04), bevel=0.008)
    if doors:
        n = max(1, round(w / 0.5))
        dw = w / n
        for i in range(n):
            x = -w / 2 + dw * (i + 0.5)
            m.box((dw - 0.02, 0.02, h - 0.2), body, loc=(x, -d / 2 + 0.01, 0.12), bevel=0.006)
            m.box((0.015, 0.025, 0.1), mat("metal", (0.7, 0.7, 0.7)), loc=(x + dw * 0.35, -d / 2 - 0.01, h - 0.3), bevel=0.004)
    s.put(m, name, (cx, cy, 0))
    s.surface(name, (cx, cy, h), (w, d), "counter")


def wall_cabinet(s, cx, y_wall, w, z0, h=0.7, d=0.35, body=None, glass=False):
    """Cupboard fixed to the back wall; its top also holds things."""
    body = body or mat("painted", vary(s.rng, (0.85, 0.82, 0.75)))
    m = Mesh()
    m.box((w, d, h), body, loc=(0, -d / 2, z0), bevel=0.01)
    n = max(1, round(w / 0.45))
    dw = w / n
    for i in range(n):
        x = -w / 2 + dw * (i + 0.5)
        m.box((dw - 0.02, 0.02, h - 0.04), body, loc=(x, -d - 0.01, z0 + 0.02), bevel=0.006)
        if glass:
            m.box((dw - 0.12, 0.01, h - 0.16), mat("glass", (0.8, 0.85, 0.85)), loc=(x, -d - 0.022, z0 + 0.08), bevel=0)
        m.box((0.015, 0.02, 0.09), mat("metal", (0.7, 0.7, 0.7)), loc=(x + dw * 0.36, -d - 0.03, z0 + 0.06), bevel=0.004)
    s.put(m, "cabinet", (cx, y_wall, 0))
    s.surface("cabinet_top", (cx, y_wall - d / 2, z0 + h), (w, d), "shelf", margin=0.04)


def shelf_unit(s, cx, cy, w, d, h, shelves, wood=None, back=True, name="shelves", kind="shelf"):
    """Open shelves standing on the floor; returns the shelf heights."""
    wood = wood or mat("wood", vary(s.rng, (0.5, 0.32, 0.18)))
    m = Mesh()
    t = 0.03
    for sx in (-1, 1):
        m.box((t, d, h), wood, loc=(sx * (w / 2 - t / 2), 0, 0), bevel=0.006)
    if back:
        m.box((w, 0.015, h), wood, loc=(0, d / 2 - 0.0075, 0), bevel=0)
    levels = [0.08 + i * (h - 0.1) / shelves for i in range(shelves)] + [h - t]
    for z in levels:
        m.box((w - 0.01, d, t), wood, loc=(0, 0, z), bevel=0.005)
    s.put(m, name, (cx, cy, 0))
    for z in levels:
        s.surface(name, (cx, cy - 0.01, z + t), (w - 2 * t, d - 0.03), kind, margin=0.015)
    return [z + t for z in levels]


def wall_shelf(s, cx, y_wall, w, z, d=0.22, wood=None):
    wood = wood or mat("wood", vary(s.rng, (0.5, 0.32, 0.18)))
    m = Mesh().box((w, d, 0.03), wood, loc=(0, -d / 2, z - 0.03), bevel=0.006)
    for x in (-w / 2 + 0.12, w / 2 - 0.12):
        m.slab([(0, 0), (0.0, -0.16), (-0.16, 0)], 0.02, mat("metal", (0.2, 0.2, 0.2)),
               loc=(x - 0.01, -0.002, z - 0.03), rot=(PI / 2, 0, PI / 2), bevel=0.003)
    s.put(m, "wall_shelf", (cx, y_wall, 0))
    s.surface("wall_shelf", (cx, y_wall - d / 2, z), (w, d), "shelf", margin=0.02)


def picture(s, cx, y_wall, z, w, h, colors=None):
    """A framed picture on the back wall: two bands of colour and a sun, like a small landscape."""
    rng = s.rng
    colors = colors or [vary(rng, (0.45, 0.6, 0.8)), vary(rng, (0.4, 0.55, 0.3)), vary(rng, (0.95, 0.85, 0.5))]
    m = Mesh()
    m.box((w, 0.03, h), mat("wood", vary(rng, (0.4, 0.25, 0.12))), loc=(0, -0.015, z - h / 2), bevel=0.008)
    m.box((w - 0.08, 0.01, h * 0.5 - 0.04), mat("paper", colors[0]), loc=(0, -0.032, z), bevel=0)
    m.box((w - 0.08, 0.01, h * 0.5 - 0.04), mat("paper", colors[1]), loc=(0, -0.032, z - h / 2 + 0.04), bevel=0)
    m.cyl(min(w, h) * 0.08, 0.01, mat("paper", colors[2]), loc=(w * 0.2, -0.03, z + h * 0.22), rot=(PI / 2, 0, 0), bevel=0)
    s.put(m, "picture", (cx, y_wall, 0), collide=False)


def wall_clock(s, cx, y_wall, z, r=0.17):
    m = Mesh()
    m.cyl(r, 0.04, mat("wood", (0.35, 0.2, 0.1)), rot=(PI / 2, 0, 0), loc=(0, 0, 0))
    m.cyl(r * 0.88, 0.01, mat("paper", (0.95, 0.93, 0.88)), rot=(PI / 2, 0, 0), loc=(0, -0.04, 0), bevel=0)
    black = mat("painted", (0.05, 0.05, 0.05))
    m.box((0.01, 0.006, r * 0.55), black, loc=(0, -0.05, 0), rot=(0, 0.6, 0), bevel=0)
    m.box((0.012, 0.006, r * 0.4), black, loc=(0, -0.05, 0), rot=(0, -2.0, 0), bevel=0)
    s.put(m, "wall_clock", (cx, y_wall, z), collide=False)


def pendant_lamp(s, cx, cy, z_ceiling, drop=0.7, color=(0.2, 0.35, 0.3)):
    m = Mesh()
    m.cyl(0.005, drop, mat("rubber", (0.1, 0.1, 0.1)), loc=(0, 0, z_ceiling - drop), seg=8, bevel=0)
    m.lathe([(0.02, 0.0), (0.04, -0.03), (0.18, -0.18), (0.19, -0.2), (0.0, -0.2)][:-1] + [(0.17, -0.2)],
            mat("metal", color, rough=0.4), loc=(0, 0, z_ceiling - drop), seg=28)
    m.sphere(0.05, mat("glow", (1.0, 0.9, 0.7)), loc=(0, 0, z_ceiling - drop - 0.13))
    s.put(m, "lamp", (cx, cy, 0), collide=False)


def rug(s, cx, cy, w, d, color):
    m = Mesh().box((w, d, 0.012), mat("fabric", color), bevel=0.004)
    m.box((w - 0.16, d - 0.16, 0.004), mat("fabric", vary(s.rng, color, 0.2)), loc=(0, 0, 0.012), bevel=0)
    s.put(m, "rug", (cx, cy, 0))


def chair(s, cx, cy, facing=1, wood=None):
    """A chair whose back is away from the table (facing +1: the seat looks along +Y)."""
    wood = wood or mat("wood", vary(s.rng, (0.5, 0.32, 0.18)))
    m = Mesh()
    m.box((0.44, 0.42, 0.04), wood, loc=(0, 0, 0.44), bevel=0.01)
    for sx in (-1, 1):
        for sy in (-1, 1):
            m.box((0.04, 0.04, 0.44), wood, loc=(sx * 0.19, sy * 0.18, 0), bevel=0.008)
        m.box((0.04, 0.04, 0.5), wood, loc=(sx * 0.19, -facing * 0.18, 0.48), bevel=0.008)
    for z in (0.7, 0.88):
        m.box((0.42, 0.03, 0.07), wood, loc=(0, -facing * 0.18, z), bevel=0.008)
    s.put(m, "chair", (cx, cy, 0))
    s.surface("chair_seat", (cx, cy, 0.48), (0.4, 0.36), "seat", margin=0.03)


def crate(s, cx, cy, w=0.6, d=0.45, h=0.4, wood=None, z=0.0, name="crate"):
    wood = wood or mat("wood", vary(s.rng, (0.7, 0.55, 0.35)))
    m = Mesh()
    n = 3
    for i in range(n):
        m.box((w, d, h / n - 0.012), wood, loc=(0, 0, i * h / n), bevel=0.006)
    for sx in (-1, 1):
        m.box((0.05, d + 0.01, h), mat("wood", vary(s.rng, (0.55, 0.42, 0.28))), loc=(sx * (w / 2 - 0.025), 0, 0), bevel=0.006)
    s.put(m, name, (cx, cy, z))
    s.surface(name, (cx, cy, z + h), (w, d), "crate", margin=0.03)


def barrel(s, cx, cy, r=0.3, h=0.85, z=0.0):
    m = Mesh()
    m.lathe([(0.0, 0.0), (r * 0.85, 0.0), (r, h * 0.5), (r * 0.85, h), (0.0, h)],
            mat("wood", vary(s.rng, (0.55, 0.36, 0.2))), seg=24)
    iron = mat("metal", (0.25, 0.25, 0.27), rough=0.5)
    for zz in (0.1, 0.35, 0.6, 0.85):
        rr = r * (0.85 + 0.15 * (1 - abs(zz - 0.5) * 2)) + 0.004
        m.cyl(rr, 0.035, iron, loc=(0, 0, h * zz - 0.017), seg=24, bevel=0.003)
    s.put(m, "barrel", (cx, cy, z))
    s.surface("barrel", (cx, cy, z + h), (r * 1.3, r * 1.3), "barrel", margin=0.01)


def box_row(s, x0, x1, y, z, depth=0.25, hmax=0.3, family="cardboard", colors=None):
    """Closed boxes, tins and folders standing side by side on a shelf (fixed, not loose)."""
    m = Mesh()
    x = x0
    rng = s.rng
    while x < x1 - 0.08:
        w = rng.uniform(0.12, 0.28)
        w = min(w, x1 - x)
        h = rng.uniform(0.12, hmax)
        c = rng.choice(colors) if colors else vary(rng, (0.65, 0.5, 0.32))
        m.box((w - 0.01, depth * rng.uniform(0.75, 0.95), h), mat(family, vary(rng, c)), loc=(x + w / 2, 0, 0), bevel=0.006)
        x += w + rng.uniform(0.0, 0.04)
    s.put(m, "boxes", (0, y, z), collide=True)


def book_row(s, x0, x1, y, z, depth=0.22, hmax=0.3, lean=True):
    """A row of books standing on a shelf, spines to the camera."""
    m = Mesh()
    rng = s.rng
    x = x0
    palette = [(0.55, 0.12, 0.1), (0.12, 0.25, 0.45), (0.2, 0.4, 0.25), (0.6, 0.45, 0.2),
               (0.35, 0.2, 0.35), (0.75, 0.7, 0.55), (0.15, 0.15, 0.15)]
    while x < x1 - 0.03:
        t = rng.uniform(0.025, 0.06)
        h = rng.uniform(hmax * 0.65, hmax)
        dd = depth * rng.uniform(0.75, 0.95)
        c = vary(rng, rng.choice(palette))
        m.box((t, dd, h), mat("leather", c), loc=(x + t / 2, 0, 0), bevel=0.003)
        m.box((t * 0.9, 0.004, 0.015), mat("gold", (0.85, 0.7, 0.3)), loc=(x + t / 2, -dd / 2, h * 0.8), bevel=0)
        x += t + 0.002
        if rng.random() < 0.06:
            x += rng.uniform(0.05, 0.12)
    s.put(m, "books", (0, y, z), collide=True)


def jar_row(s, x0, x1, y, z, family="glass"):
    m = Mesh()
    rng = s.rng
    x = x0
    fills = [(0.75, 0.2, 0.15), (0.9, 0.6, 0.15), (0.8, 0.75, 0.6), (0.4, 0.25, 0.15), (0.5, 0.6, 0.2)]
    while x < x1 - 0.1:
        r = rng.uniform(0.04, 0.06)
        h = rng.uniform(0.12, 0.22)
        m.cyl(r, h, mat(family, (0.8, 0.88, 0.85)), loc=(x + r, 0, 0), seg=16)
        m.cyl(r * 0.92, h * 0.7, mat("food", vary(rng, rng.choice(fills))), loc=(x + r, 0, 0.005), seg=16)
        m.cyl(r * 0.95, 0.025, mat("metal", vary(rng, (0.6, 0.6, 0.6))), loc=(x + r, 0, h), seg=16)
        x += 2 * r + rng.uniform(0.01, 0.04)
    s.put(m, "jars", (0, y, z), collide=True)


def potted_plant(s, cx, cy, z=0.0, size=1.0, leaf=(0.3, 0.52, 0.22)):
    m = Mesh()
    rng = s.rng
    m.lathe([(0.0, 0.0), (0.1 * size, 0.0), (0.14 * size, 0.22 * size), (0.15 * size, 0.24 * size), (0.0, 0.24 * size)],
            mat("ceramic", vary(rng, (0.72, 0.4, 0.25)), rough=0.7), seg=20)
    for i in range(9):
        a = 2 * PI * i / 9 + rng.uniform(-0.2, 0.2)
        l = rng.uniform(0.25, 0.45) * size
        m.sphere(0.06 * size, mat("leaf", vary(rng, leaf)),
                 loc=(math.cos(a) * l * 0.45, math.sin(a) * l * 0.45, 0.24 * size + l * 0.7),
                 scale=(2.2 if i % 2 else 1.4, 0.7, 0.3), rot=(0.3, -0.5, a), seg=10, rings=6)
    m.blob(0.12 * size, mat("leaf", vary(rng, leaf)), rng, loc=(0, 0, 0.3 * size), scale=(1, 1, 0.9))
    s.put(m, "plant", (cx, cy, z))


def desk(s, cx, cy, w=1.4, d=0.7, h=0.75, wood=None, drawers=True, name="desk"):
    wood = wood or mat("wood", vary(s.rng, (0.45, 0.28, 0.15)))
    m = Mesh()
    m.box((w, d, 0.04), wood, loc=(0, 0, h - 0.04), bevel=0.01)
    for sx in (-1, 1):
        m.box((0.42 if (drawers and sx > 0) else 0.05, d - 0.04, h - 0.04), wood,
              loc=(sx * (w / 2 - (0.21 if (drawers and sx > 0) else 0.03)), 0, 0), bevel=0.008)
    if drawers:
        for i in range(3):
            m.box((0.38, 0.02, 0.2), wood, loc=(w / 2 - 0.21, -d / 2 - 0.005, 0.05 + i * 0.23), bevel=0.006)
            m.box((0.08, 0.02, 0.015), mat("brass", (0.8, 0.65, 0.3)), loc=(w / 2 - 0.21, -d / 2 - 0.02, 0.15 + i * 0.23), bevel=0.004)
    s.put(m, name, (cx, cy, 0))
    s.surface(name, (cx, cy, h), (w, d), "table")


def bed(s, cx, cy, w=1.0, l=2.0, cover=(0.6, 0.3, 0.3)):
    """A bed with its head against the back wall (length along Y)."""
    wood = mat("wood", vary(s.rng, (0.55, 0.36, 0.2)))
    m = Mesh()
    m.box((w, l, 0.3), wood, loc=(0, 0, 0.1), bevel=0.02)
    m.box((w - 0.04, l - 0.06, 0.2), mat("fabric", (0.95, 0.95, 0.92)), loc=(0, 0, 0.4), bevel=0.05)
    m.box((w + 0.02, l * 0.7, 0.05), mat("fabric", cover), loc=(0, -l * 0.15, 0.58), bevel=0.03)
    m.box((w * 0.7, 0.3, 0.12), mat("fabric", (0.95, 0.95, 0.95)), loc=(0, l / 2 - 0.22, 0.6), bevel=0.05)
    m.box((w + 0.1, 0.06, 1.0), wood, loc=(0, l / 2, 0), bevel=0.02)
    m.box((w + 0.1, 0.06, 0.6), wood, loc=(0, -l / 2, 0), bevel=0.02)
    s.put(m, "bed", (cx, cy, 0))
    s.surface("bed", (cx, cy - l * 0.15, 0.63), (w, l * 0.6), "bed", margin=0.1)


def fireplace(s, cx, y_wall, w=1.5, h=1.2, stone=None):
    stone = stone or mat("stone", vary(s.rng, (0.6, 0.55, 0.5)))
    m = Mesh()
    m.box((0.3, 0.4, h), stone, loc=(-w / 2 + 0.15, -0.2, 0), bevel=0.02)
    m.box((0.3, 0.4, h), stone, loc=(w / 2 - 0.15, -0.2, 0), bevel=0.02)
    m.box((w, 0.4, 0.3), stone, loc=(0, -0.2, h - 0.3), bevel=0.02)
    m.box((w + 0.2, 0.48, 0.08), mat("wood", (0.4, 0.25, 0.12)), loc=(0, -0.24, h), bevel=0.01)
    m.box((w - 0.6, 0.02, h - 0.3), mat("painted", (0.08, 0.06, 0.05)), loc=(0, -0.02, 0), bevel=0)
    for i in range(3):
        m.cyl(0.05, 0.5, mat("bark", (0.35, 0.25, 0.15)), loc=(-0.25, -0.2 + i * 0.02, 0.06 + i * 0.08), rot=(0, PI / 2, 0.3 * (i - 1)), seg=10)
    m.sphere(0.15, mat("glow", (1.0, 0.5, 0.15)), loc=(0, -0.2, 0.15), scale=(1.5, 0.6, 0.8))
    s.put(m, "fireplace", (cx, y_wall, 0))
    s.surface("mantel", (cx, y_wall - 0.24, h + 0.08), (w + 0.2, 0.44), "shelf", margin=0.03)


def bathtub(s, cx, cy, l=1.6, w=0.75):
    from .items_kitchen import hollow  # noqa: F401
    white = mat("ceramic", (0.96, 0.96, 0.95))
    m = Mesh()
    m.box((l, w, 0.55), white, loc=(0, 0, 0.05), bevel=0.08)
    m.box((l - 0.12, w - 0.12, 0.05), mat("water", (0.6, 0.8, 0.9)), loc=(0, 0, 0.52), bevel=0.03)
    for sx in (-1, 1):
        for sy in (-1, 1):
            m.sphere(0.05, mat("brass", (0.8, 0.65, 0.3)), loc=(sx * (l / 2 - 0.15), sy * (w / 2 - 0.1), 0.04))
    s.put(m, "bathtub", (cx, cy, 0))
    s.surface("tub_rim", (cx, cy - w / 2 + 0.04, 0.6), (l - 0.1, 0.08), "rim", margin=0.0)


def basin(s, cx, y_wall, z=0.85):
    white = mat("ceramic", (0.96, 0.96, 0.95))
    m = Mesh()
    m.box((0.6, 0.45, 0.18), white, loc=(0, -0.225, z - 0.18), bevel=0.04)
    m.box((0.16, 0.16, z - 0.18), white, loc=(0, -0.18, 0), bevel=0.03)
    m.tube([(0, -0.04, z), (0, -0.04, z + 0.15), (0, -0.14, z + 0.17)], 0.013, mat("metal", (0.85, 0.85, 0.87), rough=0.15))
    m.box((0.55, 0.03, 0.7), mat("metal", (0.9, 0.92, 0.95), rough=0.02), loc=(0, -0.015, z + 0.35), bevel=0.01)
    s.put(m, "basin", (cx, y_wall, 0))
    s.surface("basin_ledge", (cx, y_wall - 0.06, z), (0.6, 0.1), "shelf", margin=0.0)


def piano(s, cx, y_wall):
    black = mat("painted", (0.05, 0.05, 0.06), rough=0.2)
    m = Mesh()
    m.box((1.5, 0.6, 1.25), black, loc=(0, -0.3, 0), bevel=0.02)
    m.box((1.4, 0.3, 0.06), black, loc=(0, -0.75, 0.68), bevel=0.01)
    m.box((1.3, 0.18, 0.025), mat("ceramic", (0.96, 0.95, 0.9)), loc=(0, -0.7, 0.74), bevel=0.003)
    for i in range(36):
        if i % 7 in (0, 3):
            continue
        m.box((0.014, 0.1, 0.02), black, loc=(-0.63 + i * 0.036, -0.66, 0.76), bevel=0.002)
    m.box((0.6, 0.04, 0.3), black, loc=(0, -0.62, 0.8), rot=(-0.2, 0, 0), bevel=0.01)
    for sx in (-1, 1):
        m.box((0.06, 0.3, 0.68), black, loc=(sx * 0.68, -0.75, 0), bevel=0.01)
    s.put(m, "piano", (cx, y_wall, 0))
    s.surface("piano_top", (cx, y_wall - 0.3, 1.25), (1.5, 0.6), "shelf", margin=0.04)


def sofa(s, cx, cy, w=1.8, color=(0.45, 0.3, 0.4)):
    c = mat("fabric", vary(s.rng, color))
    m = Mesh()
    m.box((w, 0.85, 0.42), c, loc=(0, 0, 0.05), bevel=0.06)
    m.box((w, 0.22, 0.5), c, loc=(0, 0.32, 0.42), bevel=0.08)
    for sx in (-1, 1):
        m.box((0.2, 0.85, 0.28), c, loc=(sx * (w / 2 - 0.1), 0, 0.42), bevel=0.07)
    s.put(m, "sofa", (cx, cy, 0))
    s.surface("sofa", (cx, cy - 0.1, 0.47), (w - 0.45, 0.5), "seat", margin=0.03)


def tree(s, cx, cy, h=4.0, r=1.4, leaf=(0.3, 0.5, 0.22), season="summer", z=0.0):
    """A tree standing on the ground: a trunk, two boughs and a crown of lumps."""
    rng = s.rng
    if season == "autumn":
        leaf = rng.choice([(0.85, 0.45, 0.12), (0.75, 0.3, 0.1), (0.9, 0.65, 0.2)])
    elif season == "winter":
        leaf = None
    elif season == "spring":
        leaf = rng.choice([(0.45, 0.65, 0.28), (0.95, 0.8, 0.85)])
    m = Mesh()
    bark = mat("bark", vary(rng, (0.4, 0.3, 0.22)))
    m.tube([(0, 0, -0.1), (0.05, 0, h * 0.4), (0.0, 0.05, h * 0.65)], 0.18 * h / 4, bark, seg=10, r_end=0.08 * h / 4)
    for a in (0.6, 2.6, 4.4):
        m.tube([(0, 0, h * 0.45), (math.cos(a) * r * 0.5, math.sin(a) * r * 0.3, h * 0.65), (math.cos(a) * r * 0.8, math.sin(a) * r * 0.5, h * 0.8)],
               0.06 * h / 4, bark, seg=8, r_end=0.02)
    if leaf:
        for i in range(9):
            a = i * 2.4
            rr = r * (0.3 + 0.5 * rng.random())
            m.blob(r * 0.5, mat("leaf", vary(rng, leaf)), rng, loc=(math.cos(a) * rr, math.sin(a) * rr * 0.7, h * 0.68 + rng.uniform(-0.2, 0.5) * r),
                   scale=(1, 0.9, 0.8), rough=0.3, subdiv=2)
    else:
        for i in range(5):
            m.blob(r * 0.25, mat("snow", (0.95, 0.96, 0.98)), rng, loc=(math.cos(i) * r * 0.4, math.sin(i) * r * 0.2, h * 0.72), scale=(1.4, 1, 0.3))
    s.put(m, "tree", (cx, cy, z), collide=False)


def pine(s, cx, cy, h=5.0, snow=False):
    rng = s.rng
    m = Mesh()
    m.cyl(0.12 * h / 5, h * 0.3, mat("bark", (0.35, 0.25, 0.18)), loc=(0, 0, -0.1), seg=10)
    g = mat("snow", (0.93, 0.95, 0.97)) if snow else mat("leaf", vary(rng, (0.18, 0.35, 0.2)))
    for i in range(4):
        z = h * (0.2 + i * 0.18)
        rr = h * (0.28 - i * 0.06)
        m.cyl(rr, h * 0.32, g, loc=(0, 0, z), r2=rr * 0.2, seg=14, bevel=0.05)
    s.put(m, "pine", (cx, cy, 0), collide=False)


def bush(s, cx, cy, r=0.5, leaf=(0.3, 0.5, 0.22), z=0.0):
    m = Mesh()
    for i in range(4):
        a = i * 1.7
        m.blob(r * 0.6, mat("leaf", vary(s.rng, leaf)), s.rng, loc=(math.cos(a) * r * 0.4, math.sin(a) * r * 0.3, r * 0.45), scale=(1, 0.9, 0.8))
    s.put(m, "bush", (cx, cy, z), collide=False)


def rock(s, cx, cy, r=0.5, color=(0.55, 0.53, 0.5), z=0.0, flat_top=True):
    m = Mesh().blob(r, mat("stone", vary(s.rng, color)), s.rng, scale=(1.3, 1.0, 0.7), rough=0.3)
    if flat_top:
        m.verts[:] = [(x, y, min(zz, r * 0.55)) for x, y, zz in m.verts]
    ob = s.put(m, "rock", (cx, cy, z + r * 0.35))
    if flat_top:
        s.surface("rock", (cx, cy, z + r * 0.9), (r * 1.2, r * 0.9), "rock", margin=0.05)
    return ob


def facade(s, x0, x1, y, h, wall, roof=None, windows=2, door=True, z=0.0, shop=None):
    """A house front in the XZ plane at y: wall, windows, door and a pitched roof edge."""
    rng = s.rng
    m = Mesh()
    w = x1 - x0
    cx = (x0 + x1) / 2
    m.box((w, 0.3, h), wall, loc=(cx, y + 0.15, z), bevel=0.01)
    fr = mat("painted", vary(rng, (0.9, 0.88, 0.82)))
    glass = mat("glass", (0.35, 0.45, 0.55))
    rows = max(1, int((h - 0.8) / 1.4))
    for r in range(rows):
        for i in range(windows):
            wx = x0 + w * (i + 0.5) / windows
            wz = z + 1.0 + r * 1.4 + (0.2 if (door and r == 0) else 0)
            if r == 0 and door and i == windows // 2:
                continue
            m.box((0.7, 0.06, 0.9), fr, loc=(wx, y - 0.01, wz), bevel=0.01)
            m.box((0.6, 0.02, 0.8), glass, loc=(wx, y - 0.04, wz + 0.05), bevel=0)
            m.box((0.86, 0.18, 0.05), fr, loc=(wx, y - 0.08, wz - 0.05), bevel=0.01)
    if door:
        dx = x0 + w * (windows // 2 + 0.5) / windows
        m.box((0.9, 0.08, 2.1), fr, loc=(dx, y - 0.02, z), bevel=0.01)
        m.box((0.8, 0.06, 2.0), mat("painted", vary(rng, (0.35, 0.2, 0.15))), loc=(dx, y - 0.04, z), bevel=0.01)
    if roof:
        m.box((w + 0.3, 0.6, 0.25), roof, loc=(cx, y + 0.1, z + h), bevel=0.02)
        m.slab([(x0 - 0.15, 0.0), (x1 + 0.15, 0.0), (cx, min(2.2, w * 0.4))], 0.4, roof, loc=(0, y + 0.5, z + h + 0.2),
               rot=(PI / 2, 0, 0), bevel=0.02)
    if shop:
        m.box((w * 0.9, 0.8, 0.05), mat("fabric", shop), loc=(cx, y - 0.4, z + 2.4), rot=(0.35, 0, 0), bevel=0.01)
    s.put(m, "house", (0, 0, 0))


def fence(s, x0, x1, y, h=1.0, wood=None):
    wood = wood or mat("painted", vary(s.rng, (0.92, 0.9, 0.85)))
    m = Mesh()
    n = int((x1 - x0) / 0.15)
    for i in range(n):
        m.box((0.09, 0.025, h), wood, loc=(x0 + i * 0.15 + 0.05, 0, 0), bevel=0.008)
    for z in (h * 0.25, h * 0.7):
        m.box((x1 - x0, 0.03, 0.08), wood, loc=((x0 + x1) / 2, 0.03, z), bevel=0.008)
    s.put(m, "fence", (0, y, 0))


def stall(s, cx, cy, w=2.0, d=0.9, awning=(0.8, 0.2, 0.15)):
    """A market stall: a counter, corner posts, a striped awning; crates on its counter."""
    rng = s.rng
    wood = mat("wood", vary(rng, (0.6, 0.45, 0.3)))
    m = Mesh()
    m.box((w, d, 0.85), wood, loc=(0, 0, 0), bevel=0.01)
    m.box((w + 0.1, d + 0.1, 0.04), wood, loc=(0, 0, 0.85), bevel=0.01)
    for sx in (-1, 1):
        for sy in (-1, 1):
            m.box((0.07, 0.07, 2.3), wood, loc=(sx * (w / 2), sy * (d / 2), 0), bevel=0.01)
    n = 8
    for i in range(n):
        c = awning if i % 2 == 0 else (0.95, 0.93, 0.88)
        m.box((w / n + 0.002, d + 0.5, 0.02), mat("fabric", c), loc=(-w / 2 + (i + 0.5) * w / n, -0.2, 2.3), rot=(0.25, 0, 0), bevel=0.004)
    m.box((w * 0.8, 0.15, 0.05), wood, loc=(0, d / 2 - 0.05, 1.4), bevel=0.01)
    s.put(m, "stall", (cx, cy, 0))
    s.surface("stall", (cx, cy, 0.89), (w, d), "counter", margin=0.05)
    s.surface("stall_shelf", (cx, cy + d / 2 - 0.05, 1.45), (w * 0.8, 0.15), "shelf", margin=0.01)


def bench(s, cx, cy, w=1.6):
    wood = mat("wood", vary(s.rng, (0.55, 0.38, 0.22)))
    iron = mat("metal", (0.15, 0.15, 0.15), rough=0.5)
    m = Mesh()
    for i in range(3):
        m.box((w, 0.1, 0.035), wood, loc=(0, -0.12 + i * 0.12, 0.43), bevel=0.006)
    for i in range(2):
        m.box((w, 0.03, 0.1), wood, loc=(0, 0.2, 0.6 + i * 0.15), rot=(-0.2, 0, 0), bevel=0.006)
    for sx in (-1, 1):
        m.box((0.05, 0.4, 0.43), iron, loc=(sx * (w / 2 - 0.1), 0, 0), bevel=0.01)
        m.box((0.05, 0.05, 0.45), iron, loc=(sx * (w / 2 - 0.1), 0.22, 0.43), bevel=0.01)
    s.put(m, "bench", (cx, cy, 0))
    s.surface("bench", (cx, cy, 0.465), (w, 0.34), "seat", margin=0.03)


def boat(s, cx, cy, l=4.0, color=(0.2, 0.35, 0.6), z=0.0):
    rng = s.rng
    m = Mesh()
    hull = mat("painted", vary(rng, color))
    m.sphere(1.0, hull, loc=(0, 0, 0.2), scale=(l / 2, 0.8, 0.6), seg=28, rings=12)
    m.verts[:] = [(x, y, min(zz, 0.55)) for x, y, zz in m.verts]
    m.box((l * 0.85, 1.3, 0.05), mat("wood", (0.7, 0.55, 0.35)), loc=(0, 0, 0.5), bevel=0.01)
    cabin = mat("wood", vary(rng, (0.7, 0.5, 0.3)))
    m.box((1.0, 0.9, 0.8), cabin, loc=(-l * 0.15, 0, 0.55), bevel=0.03)
    m.box((1.1, 1.0, 0.06), mat("painted", vary(rng, color, 0.2)), loc=(-l * 0.15, 0, 1.35), bevel=0.02)
    for sy in (-1, 1):
        m.box((0.6, 0.02, 0.3), mat("glass", (0.3, 0.4, 0.5)), loc=(-l * 0.15, sy * 0.46, 0.95), bevel=0)
    m.box((l * 0.9, 0.05, 0.08), mat("painted", (0.95, 0.95, 0.92)), loc=(0, -0.8, 0.45), bevel=0.01)
    m.cyl(0.05, 3.0, mat("wood", (0.6, 0.45, 0.3)), loc=(l * 0.1, 0, 0.55), seg=10)
    s.put(m, "boat", (cx, cy, z), collide=False)
    s.surface("deck", (cx + l * 0.25, cy, z + 0.55), (l * 0.3, 0.9), "deck", margin=0.05)
