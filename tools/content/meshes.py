"""Writes the glTF 2.0 meshes under assets/meshes/ (one embedded buffer each)."""
import base64, json, os, struct, sys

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


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "meshes"), exist_ok=True)
    with open(os.path.join(ROOT, "meshes", "Pyramid.gltf"), "w") as f:
        json.dump(pyramid(), f, indent=1)
        f.write("\n")
