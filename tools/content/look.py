"""Scene pieces of the game's look: mesh models (meshes.py writes the meshes) and blob shadows."""


def mesh_model(mesh, colours):
    """The components that draw mesh `mesh`, sub-mesh i in colours[i] (the last for the rest)."""
    return [{"type": "MeshFilter", "fields": {"mesh": mesh}},
            {"type": "MeshRenderer", "fields": {"materials": [{"color": c} for c in colours]}}]


# A shadow's rings: each darkens what lies below by the same share, so the middle, under all of
# them, is `darkness` dark and the edge fades out ring by ring.
SHADOW_RINGS = 8


def blob_shadow(path, radius, darkness, center=None, fade_height=None):
    """The BlobShadow component of an object at `path` (as its refs are written) and its disc,
    the child object "Shadow"."""
    alpha = round(1 - (1 - darkness) ** (1.0 / SHADOW_RINGS), 4)
    rings = [{"type": "ShapeRenderer", "fields": {
        "shape": "Cylinder", "color": [0, 0, 0, alpha],
        "size": [round(2 * radius * (SHADOW_RINGS - i) / SHADOW_RINGS, 3), 0.004, round(2 * radius * (SHADOW_RINGS - i) / SHADOW_RINGS, 3)]}}
        for i in range(SHADOW_RINGS)]
    fields = {"_shadow": {"ref": (path + "/" if path else "") + "Shadow"}}
    if center:
        fields["_center"] = center
    if fade_height is not None:
        fields["_fadeHeight"] = fade_height
    return {"type": "BlobShadow", "fields": fields}, {"name": "Shadow", "components": rings}
