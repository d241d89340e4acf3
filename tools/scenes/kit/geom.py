"""Mesh building: parts made with bmesh, bevelled, gathered into one object.

A `Mesh` collects parts (boxes, cylinders, lathed profiles, extruded outlines,
tubes, spheres, tori), each with its material and placement, and turns them into
one Blender object with smooth shading and sharp edges kept by auto smooth.
Lengths are metres, angles radians, Z is up.
"""

import math

import bmesh
import bpy
from mathutils import Euler, Matrix, Vector

AUTO_SMOOTH = math.radians(48)


def _matrix(loc=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    s = Matrix.Diagonal(Vector((*scale, 1.0)))
    return Matrix.Translation(Vector(loc)) @ Euler(rot, "XYZ").to_matrix().to_4x4() @ s


def _bevel(bm, width, segments=2, min_angle=math.radians(50)):
    """Rounds the hard edges of one part so its corners catch light."""
    if width <= 0:
        return
    bm.normal_update()
    edges = [e for e in bm.edges if len(e.link_faces) == 2
             and e.calc_face_angle(0.0) >= min_angle]
    if edges:
        bmesh.ops.bevel(bm, geom=edges, offset=width, offset_type="OFFSET",
                        segments=segments, profile=0.5, affect="EDGES",
                        clamp_overlap=True)


class Mesh:
    """One object in the making: parts in object space, one material slot per material."""

    def __init__(self):
        self.verts = []
        self.faces = []
        self.face_mat = []
        self.mats = []

    # -- gathering -----------------------------------------------------------------
    def _slot(self, mat):
        if mat not in self.mats:
            self.mats.append(mat)
        return self.mats.index(mat)

    def add_bm(self, bm, mat, loc=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), bevel=0.0):
        if bevel:
            _bevel(bm, bevel)
        bm.transform(_matrix(loc, rot, scale))
        base = len(self.verts)
        bm.verts.index_update()
        self.verts.extend(tuple(v.co) for v in bm.verts)
        slot = self._slot(mat)
        for f in bm.faces:
            self.faces.append(tuple(base + v.index for v in f.verts))
            self.face_mat.append(slot)
        bm.free()
        return self

    def add_raw(self, verts, faces, mat, loc=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), bevel=0.0):
        bm = bmesh.new()
        bv = [bm.verts.new(v) for v in verts]
        for f in faces:
            try:
                bm.faces.new([bv[i] for i in f])
            except ValueError:
                pass
        return self.add_bm(bm, mat, loc, rot, scale, bevel)

    # -- primitives ----------------------------------------------------------------
    def box(self, size, mat, loc=(0, 0, 0), rot=(0, 0, 0), bevel=None):
        """Box of size (x, y, z) whose bottom centre sits at loc."""
        sx, sy, sz = size
        bm = bmesh.new()
        bmesh.ops.create_cube(bm, size=1.0)
        bm.transform(Matrix.Translation((0, 0, 0.5)))
        bm.transform(Matrix.Diagonal(Vector((sx, sy, sz, 1))))
        if bevel is None:
            bevel = min(sx, sy, sz) * 0.12
        return self.add_bm(bm, mat, loc, rot, bevel=min(bevel, min(sx, sy, sz) * 0.45))

    def cyl(self, r, h, mat, loc=(0, 0, 0), rot=(0, 0, 0), seg=24, r2=None, bevel=None):
        """Cylinder (or cone with top radius r2) standing on loc."""
        bm = bmesh.new()
        bmesh.ops.create_cone(bm, cap_ends=True, segments=seg, radius1=r,
                              radius2=r if r2 is None else r2, depth=h)
        bm.transform(Matrix.Translation((0, 0, h / 2)))
        if bevel is None:
            bevel = min(r, h) * 0.1
        lim = min(r, r if r2 is None else max(r2, 1e-4), h) * 0.45
        return self.add_bm(bm, mat, loc, rot, bevel=min(bevel, lim) if lim > 1e-4 else 0)

    def sphere(self, r, mat, loc=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), seg=20, rings=12):
        """Sphere centred on loc, stretched by scale."""
        bm = bmesh.new()
        bmesh.ops.create_uvsphere(bm, u_segments=seg, v_segments=rings, radius=r)
        return self.add_bm(bm, mat, loc, rot, scale)

    def lathe(self, profile, mat, loc=(0, 0, 0), rot=(0, 0, 0), seg=28, scale=(1, 1, 1)):
        """Surface of revolution about Z from (radius, z) points, bottom to top.
        A radius of 0 at either end closes the shape there."""
        verts, faces = [], []
        rings = []
        for r, z in profile:
            if r <= 1e-6:
                rings.append([len(verts)])
                verts.append((0.0, 0.0, z))
            else:
                ring = []
                for i in range(seg):
                    a = 2 * math.pi * i / seg
                    ring.append(len(verts))
                    verts.append((r * math.cos(a), r * math.sin(a), z))
                rings.append(ring)
        for a, b in zip(rings, rings[1:]):
            if len(a) == 1 and len(b) == 1:
                continue
            if len(a) == 1:
                faces += [(a[0], b[(i + 1) % seg], b[i]) for i in range(seg)]
            elif len(b) == 1:
                faces += [(a[i], a[(i + 1) % seg], b[0]) for i in range(seg)]
            else:
                faces += [(a[i], a[(i + 1) % seg], b[(i + 1) % seg], b[i]) for i in range(seg)]
        if len(rings[0]) > 1:
            faces.append(tuple(reversed(rings[0])))
        if len(rings[-1]) > 1:
            faces.append(tuple(rings[-1]))
        return self.add_raw(verts, faces, mat, loc, rot, scale)

    def torus(self, R, r, mat, loc=(0, 0, 0), rot=(0, 0, 0), seg=32, tseg=12, scale=(1, 1, 1), arc=2 * math.pi):
        """Ring in the XY plane centred on loc (arc < 2 pi leaves it open)."""
        closed = arc >= 2 * math.pi - 1e-6
        n = seg if closed else seg + 1
        verts, faces = [], []
        for i in range(n):
            a = arc * i / seg
            c = Vector((math.cos(a), math.sin(a), 0))
            for j in range(tseg):
                b = 2 * math.pi * j / tseg
                p = c * (R + r * math.cos(b)) + Vector((0, 0, r * math.sin(b)))
                verts.append(tuple(p))
        for i in range(seg):
            i2 = (i + 1) % n
            for j in range(tseg):
                j2 = (j + 1) % tseg
                faces.append((i * tseg + j, i2 * tseg + j, i2 * tseg + j2, i * tseg + j2))
        if not closed:
            faces.append(tuple(range(tseg))[::-1])
            faces.append(tuple(range(seg * tseg, seg * tseg + tseg)))
        return self.add_raw(verts, faces, mat, loc, rot, scale)

    def tube(self, points, r, mat, seg=12, caps=True, r_end=None):
        """Round tube along a polyline of world points (handles, wires, stems)."""
        pts = [Vector(p) for p in points]
        n = len(pts)
        verts, faces = [], []
        up = Vector((0, 0, 1))
        prev_normal = None
        for i, p in enumerate(pts):
            t = (pts[min(i + 1, n - 1)] - pts[max(i - 1, 0)]).normalized()
            if prev_normal is None:
                ref = up if abs(t.dot(up)) < 0.9 else Vector((1, 0, 0))
                nrm = t.cross(ref).normalized()
            else:
                nrm = (prev_normal - t * prev_normal.dot(t)).normalized()
            prev_normal = nrm
            bi = t.cross(nrm)
            rr = r if r_end is None else r + (r_end - r) * i / max(n - 1, 1)
            for j in range(seg):
                a = 2 * math.pi * j / seg
                verts.append(tuple(p + (nrm * math.cos(a) + bi * math.sin(a)) * rr))
        for i in range(n - 1):
            for j in range(seg):
                j2 = (j + 1) % seg
                faces.append((i * seg + j, i * seg + j2, (i + 1) * seg + j2, (i + 1) * seg + j))
        if caps:
            faces.append(tuple(range(seg))[::-1])
            faces.append(tuple(range((n - 1) * seg, n * seg)))
        return self.add_raw(verts, faces, mat)

    def slab(self, outline, thick, mat, loc=(0, 0, 0), rot=(0, 0, 0), bevel=None):
        """Flat piece: a 2D outline (x, y) extruded upwards by thick from z = 0.
        Rotate by (pi/2, 0, 0) to stand it up in the XZ plane."""
        m = len(outline)
        verts = [(x, y, 0.0) for x, y in outline] + [(x, y, thick) for x, y in outline]
        area = sum(outline[i][0] * outline[(i + 1) % m][1] - outline[(i + 1) % m][0] * outline[i][1]
                   for i in range(m))
        bottom = list(range(m))[::-1] if area > 0 else list(range(m))
        top = list(range(m, 2 * m)) if area > 0 else list(range(m, 2 * m))[::-1]
        faces = [tuple(bottom), tuple(top)]
        for i in range(m):
            i2 = (i + 1) % m
            f = (i, i2, m + i2, m + i)
            faces.append(f if area > 0 else f[::-1])
        bm = bmesh.new()
        bv = [bm.verts.new(v) for v in verts]
        for f in faces:
            bm.faces.new([bv[i] for i in f])
        if bevel is None:
            bevel = thick * 0.25
        return self.add_bm(bm, mat, loc, rot, bevel=bevel)

    def blob(self, r, mat, rng, loc=(0, 0, 0), scale=(1, 1, 1), rough=0.25, subdiv=2):
        """Irregular lump (rock, bush, bread crumb): an icosphere pushed in and out."""
        bm = bmesh.new()
        bmesh.ops.create_icosphere(bm, subdivisions=subdiv, radius=r)
        seeds = [Vector((rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1))).normalized()
                 for _ in range(5)]
        amps = [rng.uniform(-rough, rough) for _ in seeds]
        for v in bm.verts:
            d = v.co.normalized()
            k = 1.0 + sum(a * max(0.0, d.dot(s)) ** 2 for a, s in zip(amps, seeds))
            v.co = d * r * k
        return self.add_bm(bm, mat, loc, (0, 0, 0), scale)

    def lay_down(self, face_up=False):
        """Turns a standing thing onto its side, its height along X. With face_up the
        side that faced -Y (a guitar's front) ends up facing +Z."""
        if face_up:
            self.verts = [(z, x, -y) for x, y, z in self.verts]
        else:
            self.verts = [(z, y, -x) for x, y, z in self.verts]
        return self

    # -- result --------------------------------------------------------------------
    def object(self, name="part", origin="bottom", loc=(0, 0, 0), rot=(0, 0, 0)):
        """Makes the object and links it into the current collection.
        origin "bottom" moves the geometry so that the bottom centre is the origin."""
        if origin == "bottom" and self.verts:
            xs = [v[0] for v in self.verts]
            ys = [v[1] for v in self.verts]
            zs = [v[2] for v in self.verts]
            c = ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2, min(zs))
            self.verts = [(v[0] - c[0], v[1] - c[1], v[2] - c[2]) for v in self.verts]
        me = bpy.data.meshes.new(name)
        me.from_pydata(self.verts, [], self.faces)
        me.validate(clean_customdata=False)
        for m in self.mats:
            me.materials.append(m)
        if len(me.polygons) == len(self.face_mat):
            me.polygons.foreach_set("material_index", self.face_mat)
        me.polygons.foreach_set("use_smooth", [True] * len(me.polygons))
        me.use_auto_smooth = True
        me.auto_smooth_angle = AUTO_SMOOTH
        me.update()
        ob = bpy.data.objects.new(name, me)
        ob.location = loc
        ob.rotation_euler = rot
        bpy.context.collection.objects.link(ob)
        return ob


def dims(ob):
    """World-axis size of an object's mesh (no rotation assumed)."""
    xs = [v.co.x for v in ob.data.vertices]
    ys = [v.co.y for v in ob.data.vertices]
    zs = [v.co.z for v in ob.data.vertices]
    return (max(xs) - min(xs), max(ys) - min(ys), max(zs) - min(zs))
