"""Scene pieces of the game's look: mesh models (meshes.py writes the meshes) and blob shadows."""


def mesh_model(mesh, colours):
    """The components that draw mesh `mesh`, sub-mesh i in colours[i] (the last for the rest)."""
    return [{"type": "MeshFilter", "fields": {"mesh": mesh}},
            {"type": "MeshRenderer", "fields": {"materials": [{"color": c} for c in colours]}}]


# How much of a shadow's radius fades out towards its edge.
SHADOW_SOFT_EDGE = 0.7


def blob_shadow(path, radius, darkness, center=None, fade_height=None, lift=None):
    """The BlobShadow component of an object at `path` (as its refs are written) and its disc,
    the child object "Shadow": a flat see-through cylinder, `darkness` dark in the middle (it is
    seen through both its faces, each darkening by the same share)."""
    alpha = round(1 - (1 - darkness) ** 0.5, 4)
    disc = {"type": "ShapeRenderer", "fields": {
        "shape": "Cylinder", "color": [0, 0, 0, alpha], "size": [round(2 * radius, 3), 0.004, round(2 * radius, 3)],
        "softEdge": SHADOW_SOFT_EDGE}}
    fields = {"_shadow": {"ref": (path + "/" if path else "") + "Shadow"}}
    if center:
        fields["_center"] = center
    if fade_height is not None:
        fields["_fadeHeight"] = fade_height
    if lift is not None:
        fields["_lift"] = lift
    return {"type": "BlobShadow", "fields": fields}, {"name": "Shadow", "components": [disc]}
