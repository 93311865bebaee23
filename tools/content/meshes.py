"""Writes the glTF 2.0 meshes under assets/meshes/ (one embedded buffer each): the test pyramid,
the low-poly boulders, their chunks and the players' base (tent, forge, anvil)."""
import base64, json, math, os, random, struct, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def gltf(positions, normals, primitives):
    """positions/normals: lists of (x, y, z); primitives: lists of triangle indices."""
    blob = b"".join(struct.pack("<3f", *p) for p in positions) + b"".join(struct.pack("<3f", *n) for n in normals)
    views = [{"buffer": 0, "byteOffset": 0, "byteLength": 12 * len(positions)},
             {"buffer": 0, "byteOffset": 12 * len(positions), "byteLength": 12 * len(normals)}]
    lo = [min(p[i] for p in positions) for i in range(3)]
    hi = [max(p[i] for p in positions) for i in range(3)]
    accessors = [{"bufferView": 0, "componentType": 5126, "count": len(positions), "type": "VEC3", "min": lo, "max": hi},
                 {"bufferView": 1, "componentType": 5126, "count": len(normals), "type": "VEC3"}]
    prims = []
    for indices in primitives:
        offset = len(blob)
        blob += b"".join(struct.pack("<H", i) for i in indices)
        blob += b"\0" * ((4 - len(blob) % 4) % 4)
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": 2 * len(indices)})
        accessors.append({"bufferView": len(views) - 1, "componentType": 5123, "count": len(indices), "type": "SCALAR"})
        prims.append({"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": len(accessors) - 1})
    return {
        "asset": {"version": "2.0", "generator": "tools/content/meshes.py"},
        "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
        "meshes": [{"primitives": prims}],
        "buffers": [{"byteLength": len(blob), "uri": "data:application/octet-stream;base64," + base64.b64encode(blob).decode()}],
        "bufferViews": views, "accessors": accessors,
    }


def pyramid():
    """A square base 1 wide at y = 0 and an apex at y = 1; the base is its own sub-mesh."""
    apex, corners = (0.0, 1.0, 0.0), [(-0.5, 0.0, -0.5), (0.5, 0.0, -0.5), (0.5, 0.0, 0.5), (-0.5, 0.0, 0.5)]
    positions, normals, sides = [], [], []
    for i in range(4):
        a, b = corners[i], corners[(i + 1) % 4]
        u = [b[k] - a[k] for k in range(3)]
        v = [apex[k] - a[k] for k in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        length = sum(c * c for c in n) ** 0.5
        n = [c / length for c in n]
        if n[0] * (a[0] + b[0]) + n[2] * (a[2] + b[2]) < 0:  # outwards
            n = [-c for c in n]
        base = len(positions)
        positions += [a, b, apex]
        normals += [tuple(n)] * 3
        sides += [base, base + 1, base + 2]
    base = len(positions)
    positions += corners
    normals += [(0.0, -1.0, 0.0)] * 4
    bottom = [base, base + 2, base + 1, base, base + 3, base + 2]
    return gltf(positions, normals, [sides, bottom])


# ---------------------------------------------------------------- faceted models
def add(a, b): return tuple(a[i] + b[i] for i in range(3))
def sub(a, b): return tuple(a[i] - b[i] for i in range(3))
def mul(a, s): return tuple(a[i] * s for i in range(3))
def dot(a, b): return sum(a[i] * b[i] for i in range(3))
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
def unit(a):
    length = math.sqrt(dot(a, a))
    return mul(a, 1 / length) if length > 1e-9 else (0.0, 1.0, 0.0)
def centroid(points): return mul(tuple(sum(p[i] for p in points) for i in range(3)), 1 / len(points))


class Model:
    """Flat-shaded triangles in the engine's axes (left-handed, y up), one list per sub-mesh. Each
    face has its own corners, so every facet shows as one lit plane."""

    def __init__(self, submeshes):
        self.positions, self.normals = [], []
        self.parts = [[] for _ in range(submeshes)]

    def tri(self, part, a, b, c, outside=None):
        """A facet; its normal points away from `outside`'s opposite (the inside point) when given."""
        n = unit(cross(sub(b, a), sub(c, a)))
        if outside is not None and dot(n, sub(centroid([a, b, c]), outside)) < 0:
            n = mul(n, -1)
        base = len(self.positions)
        self.positions += [a, b, c]
        self.normals += [n] * 3
        self.parts[part] += [base, base + 1, base + 2]

    def poly(self, part, corners, inside):
        """A convex polygon as a fan, facing away from `inside`."""
        for i in range(1, len(corners) - 1):
            self.tri(part, corners[0], corners[i], corners[i + 1], inside)

    def prism(self, part, bottom, top, inside, caps=True, cap_part=None):
        """Side walls between two rings of corners (and their caps)."""
        for i in range(len(bottom)):
            j = (i + 1) % len(bottom)
            self.poly(part, [bottom[i], bottom[j], top[j], top[i]], inside)
        if caps:
            self.poly(part if cap_part is None else cap_part, top, inside)
            self.poly(part, bottom, inside)

    def gltf(self):
        # glTF is right-handed: x is mirrored on the way out, as the loader mirrors it back. The
        # window draws meshes without culling, so the winding need not follow.
        def r(v): return tuple(round(c, 4) + 0.0 for c in v)
        positions = [r((-p[0], p[1], p[2])) for p in self.positions]
        normals = [r((-n[0], n[1], n[2])) for n in self.normals]
        return gltf(positions, normals, self.parts)


def ring(centre, radius_x, radius_z, count, turn=0.0):
    return [(centre[0] + radius_x * math.cos(turn + 2 * math.pi * i / count), centre[1],
             centre[2] + radius_z * math.sin(turn + 2 * math.pi * i / count)) for i in range(count)]


def icosphere(subdivisions):
    """Corners on the unit sphere and their triangles."""
    t = (1 + math.sqrt(5)) / 2
    corners = [unit(p) for p in [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
                                 (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
             (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5),
             (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    for _ in range(subdivisions):
        middles, finer = {}, []

        def middle(a, b):
            k = (min(a, b), max(a, b))
            if k not in middles:
                middles[k] = len(corners)
                corners.append(unit(mul(add(corners[a], corners[b]), 0.5)))
            return middles[k]
        for a, b, c in faces:
            ab, bc, ca = middle(a, b), middle(b, c), middle(c, a)
            finer += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        faces = finer
    return corners, faces


def crystal(model, part, foot, normal, size, rng):
    """An ore crystal standing out of a surface: a four-sided point leaning a little off the normal."""
    helper = (1.0, 0.0, 0.0) if abs(normal[0]) < 0.9 else (0.0, 0.0, 1.0)
    u = unit(cross(normal, helper))
    v = cross(normal, u)
    lean = unit(add(normal, add(mul(u, rng.uniform(-0.35, 0.35)), mul(v, rng.uniform(-0.35, 0.35)))))
    base = add(foot, mul(normal, -0.4 * size))
    turn = rng.uniform(0, math.pi)
    corners = [add(base, add(mul(u, size * 0.5 * math.cos(turn + k * math.pi / 2)),
                             mul(v, size * 0.5 * math.sin(turn + k * math.pi / 2)))) for k in range(4)]
    shoulder = [add(c, mul(lean, size * 0.9)) for c in corners]
    tip = add(base, mul(lean, size * 1.6))
    middle = add(base, mul(lean, size * 0.6))
    model.prism(part, corners, shoulder, middle, caps=False)
    for k in range(4):
        model.tri(part, shoulder[k], shoulder[(k + 1) % 4], tip, middle)


def lumpy(model, part, centre, radii, jitter, subdivisions, rng, floor=None):
    """A jittered ellipsoid; returns its facets as (centroid, normal) for placing crystals."""
    corners, faces = icosphere(subdivisions)
    moved = []
    for p in corners:
        s = 1 + rng.uniform(-jitter, jitter)
        q = (centre[0] + p[0] * radii[0] * s, centre[1] + p[1] * radii[1] * s, centre[2] + p[2] * radii[2] * s)
        if floor is not None:
            q = (q[0], max(q[1], floor), q[2])
        moved.append(q)
    facets = []
    for a, b, c in faces:
        pa, pb, pc = moved[a], moved[b], moved[c]
        model.tri(part, pa, pb, pc, centre)
        n = unit(cross(sub(pb, pa), sub(pc, pa)))
        mid = centroid([pa, pb, pc])
        if dot(n, sub(mid, centre)) < 0:
            n = mul(n, -1)
        facets.append((mid, n))
    return facets


def spread(facets, count, rng, wanted):
    """`count` facets that `wanted` accepts, each well away from the others."""
    pool = [f for f in facets if wanted(f)]
    rng.shuffle(pool)
    chosen = []
    for gap in (0.8, 0.55, 0.35, 0.0):
        for f in pool:
            if len(chosen) == count:
                return chosen
            if f not in chosen and all(math.dist(f[0], g[0]) >= gap for g in chosen):
                chosen.append(f)
    return chosen


# ---------------------------------------------------------------- rocks
# A boulder fills about 2.0 x 1.5 x 1.9 around (0, 0.75, 0), the rock's collider; each variant
# has its own lumps, proportions and ore crystals. Sub-meshes: stone, first ore, second ore.
BOULDERS = [
    # seed, radii, jitter, crystal clusters
    (11, (1.0, 0.74, 0.95), 0.13, 6),
    (23, (0.92, 0.84, 0.9), 0.15, 7),
    (37, (1.06, 0.66, 0.98), 0.12, 6),
    (41, (0.96, 0.78, 1.02), 0.16, 7),
]


def boulder(seed, radii, jitter, clusters):
    rng = random.Random(seed)
    model = Model(3)
    facets = lumpy(model, 0, (0.0, 0.72, 0.0), radii, jitter, 1, rng, floor=-0.02)
    spots = spread(facets, clusters, rng, lambda f: f[1][1] > -0.15 and f[0][1] > 0.4)
    for i, (foot, normal) in enumerate(spots):
        part = 1 + i % 2
        crystal(model, part, foot, normal, rng.uniform(0.26, 0.34), rng)
        side = unit(cross(normal, (0.3, 1.0, 0.2)))
        crystal(model, part, add(foot, mul(side, 0.2)), normal, rng.uniform(0.14, 0.19), rng)
        crystal(model, part, add(foot, mul(side, -0.18)), normal, rng.uniform(0.1, 0.14), rng)
    return model


# Plain boulders without ore for the scenery: seed, radii, jitter.
LEDGES = [(53, (1.0, 0.7, 0.9), 0.16), (67, (0.95, 0.8, 1.0), 0.14)]


def ledge(seed, radii, jitter):
    model = Model(1)
    lumpy(model, 0, (0.0, 0.68, 0.0), radii, jitter, 1, random.Random(seed), floor=-0.02)
    return model


# A chunk fills about 0.55 x 0.45 x 0.55 around its origin; sub-meshes: stone, ore.
CHUNKS = [(101, (0.29, 0.22, 0.27)), (113, (0.26, 0.25, 0.3)), (127, (0.31, 0.2, 0.26))]


def chunk(seed, radii):
    rng = random.Random(seed)
    model = Model(2)
    facets = lumpy(model, 0, (0.0, 0.0, 0.0), radii, 0.22, 0, rng)
    foot, normal = max(facets, key=lambda f: f[1][1] + 0.3 * f[1][0])
    crystal(model, 1, foot, normal, 0.2, rng)
    return model


# ---------------------------------------------------------------- the players' base
def tent():
    """A ridge tent, its ridge along z and its door towards -z; stands on y = 0 around its origin.
    Sub-meshes: canvas, stripes, door, poles."""
    model = Model(4)
    half, height, length, strips = 1.45, 2.3, 3.0, 6
    inside = (0.0, 0.8, 0.0)
    for side in (-1, 1):
        for s in range(strips):
            z0, z1 = -length / 2 + length * s / strips, -length / 2 + length * (s + 1) / strips
            model.poly(s % 2, [(side * half, 0.0, z0), (side * half, 0.0, z1), (0.0, height, z1), (0.0, height, z0)],
                       inside)
    for end in (-1, 1):
        z = end * length / 2
        model.poly(0, [(-half, 0.0, z), (half, 0.0, z), (0.0, height, z)], inside)
        if end < 0:
            model.poly(2, [(-0.55, 0.0, z - 0.01), (0.55, 0.0, z - 0.01), (0.0, 1.5, z - 0.01)], inside)
        pole = 0.06
        model.prism(3, [(-pole, 0.0, z + end * 0.05 - pole), (pole, 0.0, z + end * 0.05 - pole),
                        (pole, 0.0, z + end * 0.05 + pole), (-pole, 0.0, z + end * 0.05 + pole)],
                    [(-pole, height + 0.35, z + end * 0.05 - pole), (pole, height + 0.35, z + end * 0.05 - pole),
                     (pole, height + 0.35, z + end * 0.05 + pole), (-pole, height + 0.35, z + end * 0.05 + pole)],
                    (0.0, height / 2, z + end * 0.05))
    return model


def forge():
    """A stone furnace with its mouth towards +x and a chimney at the back; stands on y = 0.
    Sub-meshes: stone, dark stone, glow, brick."""
    model = Model(4)
    inside = (0.0, 0.9, 0.0)

    def box(part, lo, hi, top_part=None):
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        centre = centroid([lo, hi])
        bottom = [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)]
        top = [(x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)]
        model.prism(part, bottom, top, centre, cap_part=top_part)

    box(1, (-1.4, 0.0, -1.2), (1.4, 0.3, 1.2))
    box(0, (-1.3, 0.3, -1.1), (1.3, 1.45, 1.1))
    # A sloping cap of bricks.
    model.prism(3, [(-1.35, 1.45, -1.15), (1.35, 1.45, -1.15), (1.35, 1.45, 1.15), (-1.35, 1.45, 1.15)],
                [(-0.95, 1.9, -0.8), (0.95, 1.9, -0.8), (0.95, 1.9, 0.8), (-0.95, 1.9, 0.8)], inside)
    # The mouth: a dark arch with the fire's glow inside.
    x = 1.31
    arch = [(x, 0.32, -0.6), (x, 0.32, 0.6), (x, 0.95, 0.6), (x, 1.15, 0.35), (x, 1.22, 0.0), (x, 1.15, -0.35),
            (x, 0.95, -0.6)]
    model.poly(1, arch, inside)
    glow = [(x + 0.01, 0.38, -0.45), (x + 0.01, 0.38, 0.45), (x + 0.01, 0.85, 0.45), (x + 0.01, 1.02, 0.0),
            (x + 0.01, 0.85, -0.45)]
    model.poly(2, glow, inside)
    # Stones framing the mouth.
    for z0, z1 in ((-0.8, -0.6), (0.6, 0.8)):
        box(1, (x - 0.05, 0.3, z0), (x + 0.08, 1.2, z1))
    box(1, (x - 0.05, 1.2, -0.8), (x + 0.08, 1.38, 0.8))
    # The chimney, hexagonal, with a dark rim.
    centre = (-0.5, 0.0, -0.4)
    low = ring((centre[0], 1.7, centre[2]), 0.42, 0.42, 6)
    high = ring((centre[0], 3.5, centre[2]), 0.36, 0.36, 6)
    model.prism(3, low, high, (centre[0], 2.6, centre[2]), caps=False)
    rim_low = ring((centre[0], 3.5, centre[2]), 0.44, 0.44, 6)
    rim_high = ring((centre[0], 3.75, centre[2]), 0.44, 0.44, 6)
    model.prism(1, rim_low, rim_high, (centre[0], 3.6, centre[2]), caps=False)
    model.poly(1, rim_low, (centre[0], 4.0, centre[2]))
    model.poly(2, ring((centre[0], 3.7, centre[2]), 0.3, 0.3, 6), (centre[0], 3.0, centre[2]))
    return model


def anvil():
    """An anvil on a stump, its horn towards +x; stands on y = 0.16 (the pad's top).
    Sub-meshes: iron, steel face, wood."""
    model = Model(3)
    stump_low = ring((0.0, 0.16, 0.0), 0.5, 0.5, 8, math.pi / 8)
    stump_high = ring((0.0, 0.5, 0.0), 0.46, 0.46, 8, math.pi / 8)
    model.prism(2, stump_low, stump_high, (0.0, 0.33, 0.0))

    def block(part, y0, y1, lo, hi, top_part=None):
        (ax, az), (bx, bz) = lo, hi
        bottom = [(-ax, y0, -az), (ax, y0, -az), (ax, y0, az), (-ax, y0, az)]
        top = [(-bx, y1, -bz), (bx, y1, -bz), (bx, y1, bz), (-bx, y1, bz)]
        model.prism(part, bottom, top, (0.0, (y0 + y1) / 2, 0.0), cap_part=top_part)

    block(0, 0.5, 0.62, (0.42, 0.3), (0.4, 0.28))
    block(0, 0.62, 0.82, (0.34, 0.22), (0.2, 0.14))
    block(0, 0.82, 1.06, (0.52, 0.26), (0.55, 0.27), top_part=1)
    # The horn: a point out along +x, its top flush with the face.
    root = [(0.55, 0.82, -0.2), (0.55, 0.82, 0.2), (0.55, 1.06, 0.2), (0.55, 1.06, -0.2)]
    tip = (1.05, 1.0, 0.0)
    centre = (0.7, 0.95, 0.0)
    for k in range(4):
        model.tri(1 if k == 2 else 0, root[k], root[(k + 1) % 4], tip, centre)
    # The heel: a short square step out along -x.
    block_heel = [(-0.55, 0.88, -0.2), (-0.55, 0.88, 0.2), (-0.55, 1.06, 0.2), (-0.55, 1.06, -0.2)]
    heel_end = [(-0.75, 0.92, -0.16), (-0.75, 0.92, 0.16), (-0.75, 1.06, 0.16), (-0.75, 1.06, -0.16)]
    for k in range(4):
        model.poly(1 if k == 2 else 0, [block_heel[k], block_heel[(k + 1) % 4], heel_end[(k + 1) % 4], heel_end[k]],
                   (-0.6, 0.97, 0.0))
    model.poly(0, heel_end, (-0.6, 0.97, 0.0))
    return model


def models():
    """Every mesh by name."""
    out = {"Pyramid": pyramid()}
    for i, shape in enumerate(BOULDERS):
        out["Boulder%d" % (i + 1)] = boulder(*shape).gltf()
    for i, shape in enumerate(LEDGES):
        out["Ledge%d" % (i + 1)] = ledge(*shape).gltf()
    for i, shape in enumerate(CHUNKS):
        out["Chunk%d" % (i + 1)] = chunk(*shape).gltf()
    out["Tent"] = tent().gltf()
    out["Forge"] = forge().gltf()
    out["Anvil"] = anvil().gltf()
    return out


def write_all(root):
    os.makedirs(os.path.join(root, "meshes"), exist_ok=True)
    for name, data in models().items():
        with open(os.path.join(root, "meshes", name + ".gltf"), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    write_all(ROOT)
