import os, sys, math, random, json
sys.path.insert(0, os.path.dirname(__file__))
from jsonfmt import dump
import media
import meshes
from look import mesh_model, blob_shadow

# ---------------------------------------------------------------- tuning: the game's pacing
# Checked with the scripted player (tools/pacing.py, seeds 1-5): the first upgrade within a minute,
# then one every 30-60 s, and a level in 3-5 minutes.
# Money at the very start: the first upgrade is earned from the first rock, not given.
START_MONEY = 15
# The upgrade from power p to p + 1 costs UPGRADE_BASE_COST * p.
UPGRADE_BASE_COST = 18
# What a deposited ore pays.
ORE_VALUE = {"Stone": 0, "Silver": 6, "Gold": 11, "Topaz": 20, "Ruby": 35, "Emerald": 60}
# Scales each mix's part thresholds: how many swings a rock takes against the pickaxe's power.
# The richer mixes of the later levels are softened, as their ore pays for power more slowly
# than their thresholds grow.
ROCK_TOUGHNESS = {"Silver": 1.2, "SilverGold": 1.2, "Gold": 1.4, "GoldTopaz": 1.5, "Topaz": 1.8, "TopazRuby": 1.7,
                  "Ruby": 1.5, "RubyEmerald": 1.5, "Emerald": 1.7}

# Writes into the assets folder beside this script unless another one is named.
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dump(data) if not isinstance(data, str) else data)

# ---------------------------------------------------------------- building blocks
def obj(name, components=None, children=None, **kw):
    o = {"name": name}
    for k in ("active", "tag", "layer", "position", "rotation", "scale"):
        if k in kw and kw[k] is not None:
            o[k] = kw[k]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o

def inst(template, name, overrides=None, children=None, **kw):
    o = {"template": template, "name": name}
    for k in ("active", "tag", "layer", "position", "rotation", "scale"):
        if k in kw and kw[k] is not None:
            o[k] = kw[k]
    if overrides:
        o["overrides"] = overrides
    if children:
        o["children"] = children
    return o

def comp(type_, fields=None, enabled=None):
    c = {"type": type_}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c

def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r

def shape(kind, colour, size, center=None):
    f = {"shape": kind, "color": colour, "size": size}
    if center:
        f["center"] = center
    return comp("ShapeRenderer", f)

def part(name, kind, colour, size, position=None, rotation=None, center=None):
    return obj(name, [shape(kind, colour, size, center)], position=position, rotation=rotation)

def r3(v):
    return [round(x, 3) for x in v]

# ---------------------------------------------------------------- ore kinds
KINDS = ["Stone", "Silver", "Gold", "Topaz", "Ruby", "Emerald"]
ORE_COLOUR = {
    "Stone": [0.46, 0.43, 0.40], "Silver": [0.80, 0.84, 0.90], "Gold": [1.0, 0.78, 0.16],
    "Topaz": [0.22, 0.62, 1.0], "Ruby": [0.92, 0.12, 0.22], "Emerald": [0.12, 0.86, 0.42],
}

def sprite(kind):
    return {"file": "ore/" + kind.lower() + ".png", "color": ORE_COLOUR[kind] + [1]}

# ---------------------------------------------------------------- sprites and sounds
def make_media():
    for k in KINDS[1:]:  # stone has no icon
        media.gem_icon(os.path.join(ROOT, "sprites/ore", k.lower() + ".png"), ORE_COLOUR[k])
    media.coin_icon(os.path.join(ROOT, "sprites/ui/coin.png"))
    media.tnt_icon(os.path.join(ROOT, "sprites/ui/tnt.png"))
    media.bolt_icon(os.path.join(ROOT, "sprites/ui/boost.png"))
    media.joystick_ring(os.path.join(ROOT, "sprites/ui/joystick_ring.png"))
    media.joystick_knob(os.path.join(ROOT, "sprites/ui/joystick_knob.png"))
    for name, colour in PICK_ICONS:
        media.pick_icon(os.path.join(ROOT, "sprites/picks", name + ".png"), colour)
    media.music_wav(os.path.join(ROOT, "audio/Music.wav"))
    media.fanfare_wav(os.path.join(ROOT, "audio/Fanfare.wav"))
    # Short synthesised one-shots, balanced against the hit (0.45) and the music (0.35).
    tones = {
        "CoinTick": '{ "waveform": "Sine", "frequency": 1900, "frequencyEnd": 2500, "duration": 0.06, '
                    '"volume": 0.22, "attack": 0.002, "release": 0.04 }\n',
        "Pickup": '{ "waveform": "Triangle", "frequency": 660, "frequencyEnd": 1180, "duration": 0.08, '
                  '"volume": 0.25, "attack": 0.003, "release": 0.05 }\n',
        "Upgrade": '{ "waveform": "Square", "frequency": 520, "frequencyEnd": 1560, "duration": 0.32, '
                   '"volume": 0.22, "attack": 0.005, "release": 0.2 }\n',
        "TntFuse": '{ "waveform": "Noise", "duration": 0.6, "volume": 0.16, "attack": 0.02, "release": 0.35, '
                   '"seed": 11 }\n',
        "TntBoom": '{ "waveform": "Noise", "duration": 0.75, "volume": 0.85, "attack": 0.002, "release": 0.65, '
                   '"seed": 5 }\n',
    }
    for name, tone in tones.items():
        write("audio/%s.json" % name, tone)
    write("audio/MineHit.json", '{ "waveform": "Triangle", "frequency": 1500, "frequencyEnd": 620, "duration": 0.11, '
          '"volume": 0.45, "attack": 0.001, "release": 0.09 }\n')

# ---------------------------------------------------------------- game data
def game_data():
    return {"asset": "GameData", "fields": {"_rockDatas": [
        # Stone is never collected: without an icon it gets no pool of flying icons either.
        {"_type": k, "_value": ORE_VALUE[k]} if k == "Stone" else
        {"_type": k, "_sprite": sprite(k), "_value": ORE_VALUE[k]} for k in KINDS]}}

# ---------------------------------------------------------------- chunks
# The pivot sits on the rock's vertical axis; the collider (and so the centre of mass) is out
# along +z and up, so an explosion at the pivot throws the chunk outwards and a little upwards.
CHUNK_CENTER = [0, 0.45, 1.05]
CHUNK_SIZE = [0.5, 0.45, 0.5]
# The blob shadows: their radius on the ground and how dark their middle is.
CHUNK_SHADOW_RADIUS = 0.5
ROCK_SHADOW_RADIUS = 1.75
MINER_SHADOW_RADIUS = 0.8
SHADOW_DARKNESS = 0.8

def chunk_template(kind):
    stone = kind == "Stone"
    body = [0.42, 0.39, 0.36] if stone else [0.36, 0.33, 0.31]
    # The rock picks each chunk's mesh (Chunk1-3); its ore crystal is the second sub-mesh.
    model = obj("Model", mesh_model("Chunk1", [body, body if stone else ORE_COLOUR[kind]]), position=CHUNK_CENTER)
    shadow, disc = blob_shadow("", CHUNK_SHADOW_RADIUS, SHADOW_DARKNESS, center=CHUNK_CENTER)
    return obj("Chunk " + kind, [
        comp("Rigidbody", {"mass": 0.5, "drag": 0.4, "angularDrag": 0.6, "isKinematic": True}),
        comp("BoxCollider", {"center": CHUNK_CENTER, "size": CHUNK_SIZE}, enabled=False),
        comp("RockHoming", {"rockType": kind}),
        shadow,
    ], [model, disc])

# ---------------------------------------------------------------- rocks
# Eight chunk slots around the rock; slots 2 and 6 are plain stone. Holder 1 takes slots 0, 3, 6,
# holder 2 slots 1, 4, 7 and holder 3 slots 2, 5.
HOLDER_SLOTS = [[0, 3, 6], [1, 4, 7], [2, 5]]
ROCK_MIXES = [
    # name, ore per slot (slots 2 and 6 are stone), part thresholds, boulder tint
    ("Silver", ["Silver", "Silver", "Stone", "Silver", "Silver", "Silver", "Stone", "Silver"], [20, 50, 90]),
    ("SilverGold", ["Silver", "Gold", "Stone", "Silver", "Gold", "Silver", "Stone", "Gold"], [30, 80, 140]),
    ("Gold", ["Gold", "Gold", "Stone", "Gold", "Gold", "Gold", "Stone", "Gold"], [50, 120, 200]),
    ("GoldTopaz", ["Gold", "Topaz", "Stone", "Gold", "Topaz", "Gold", "Stone", "Topaz"], [70, 160, 260]),
    ("Topaz", ["Topaz", "Topaz", "Stone", "Topaz", "Topaz", "Topaz", "Stone", "Topaz"], [90, 200, 320]),
    ("TopazRuby", ["Topaz", "Ruby", "Stone", "Topaz", "Ruby", "Topaz", "Stone", "Ruby"], [110, 250, 400]),
    ("Ruby", ["Ruby", "Ruby", "Stone", "Ruby", "Ruby", "Ruby", "Stone", "Ruby"], [140, 300, 480]),
    ("RubyEmerald", ["Ruby", "Emerald", "Stone", "Ruby", "Emerald", "Ruby", "Stone", "Emerald"], [170, 360, 560]),
    ("Emerald", ["Emerald", "Emerald", "Stone", "Emerald", "Emerald", "Emerald", "Stone", "Emerald"],
     [200, 420, 650]),
]
ROCK_COLLIDER = {"center": [0, 0.75, 0], "radius": 0.75}

def rock_template(name, slots, thresholds):
    ores = [k for k in slots if k != "Stone"]
    holders = []
    for h, idx in enumerate(HOLDER_SLOTS):
        chunks = [inst("Chunk_" + slots[i], "Chunk %d" % (i + 1), chunk_mesh(i), position=[0, 0.25, 0],
                       rotation=[0, i * 45, 0]) for i in idx]
        holders.append(obj("Holder %d" % (h + 1),
                           [comp("ChunkHolder", {"ExplosionPower": 230, "ExplosionSize": 4})], chunks))
    # The whole boulder shows crystals of its ores (its mesh's second and third sub-meshes); the
    # level picks each rock's boulder mesh.
    ore_colours = [ORE_COLOUR[ores[0]], ORE_COLOUR[ores[-1]]]
    whole = obj("Whole", mesh_model(BOULDER_MESHES[0], [ROCK_COLOUR] + ore_colours))
    core = obj("Core", mesh_model(BOULDER_MESHES[0], [ROCK_CORE_COLOUR]), scale=[0.65, 0.7, 0.65])
    shattered = obj("Shattered", None, [core] + holders)
    shadow, disc = blob_shadow("", ROCK_SHADOW_RADIUS, SHADOW_DARKNESS, center=[0, 0.75, 0])
    minions = [{"DamageThreshold": int(round(t * ROCK_TOUGHNESS[name])), "Rock": ref("Shattered/Holder %d" % (h + 1))}
               for h, t in enumerate(thresholds)]
    return obj("Rock " + name, [
        comp("RockMaster", {"CloseToPlayer": 3, "NumToDestroy": len(thresholds), "RockMinions": minions,
                            "_modelShattered": ref("Shattered"), "_modelWhole": ref("Whole")}),
        comp("SphereCollider", ROCK_COLLIDER),
        shadow,
    ], [whole, shattered, disc], tag="Rock")

ROCK_COLOUR = [0.45, 0.41, 0.38]
ROCK_CORE_COLOUR = [0.3, 0.27, 0.25]
BOULDER_MESHES = ["Boulder%d" % (i + 1) for i in range(len(meshes.BOULDERS))]
CHUNK_MESHES = ["Chunk%d" % (i + 1) for i in range(len(meshes.CHUNKS))]

def chunk_mesh(slot):
    return [{"path": "Model", "component": "MeshFilter", "fields": {"mesh": CHUNK_MESHES[slot % len(CHUNK_MESHES)]}}]

def boulder_mesh(mesh):
    """A rock instance's overrides that give it boulder mesh `mesh`, whole and shattered."""
    return [{"path": p, "component": "MeshFilter", "fields": {"mesh": mesh}} for p in ("Whole", "Shattered/Core")]

# ---------------------------------------------------------------- a level's base
def dust():
    return obj("Landing Dust", [comp("ParticleSystem", {
        "randomSeed": 11,
        "main": {"duration": 0.5, "loop": False, "startLifetime": [0.5, 0.9], "startSpeed": [2, 4.5],
                 "startSize": [0.35, 0.7], "startColor": [0.72, 0.64, 0.52, 0.8], "gravityModifier": 0.15,
                 "playOnAwake": False, "simulationSpace": "World"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 24}]},
        "shape": {"shapeType": "Hemisphere", "radius": 1.2},
        "colorOverLifetime": {"enabled": True, "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0]},
        "sizeOverLifetime": {"enabled": True, "startMultiplier": 0.6, "endMultiplier": 1.4}})], rotation=[-90, 0, 0])

def base_part(name, position, delay, shapes, with_dust):
    kids = list(shapes) + ([dust()] if with_dust else [])
    fields = {"_delay": delay}
    if with_dust:
        fields["_particles"] = ref(name + "/Landing Dust")
    return obj(name, [comp("PlayerBaseElementAnimator", fields)], kids, position=position)

# By sub-mesh of the base's meshes (see meshes.py).
FORGE_COLOURS = [[0.6, 0.55, 0.5], [0.26, 0.23, 0.22], [1.0, 0.66, 0.2], [0.44, 0.4, 0.39]]
ANVIL_COLOURS = [[0.3, 0.31, 0.36], [0.62, 0.64, 0.7], [0.55, 0.36, 0.2]]
TENT_COLOURS = [[0.93, 0.86, 0.7], [0.8, 0.24, 0.18], [0.28, 0.2, 0.14], [0.5, 0.33, 0.18]]

def players_base():
    wood, iron = [0.55, 0.36, 0.2], [0.28, 0.29, 0.33]
    fire = obj("Fire", [comp("ParticleSystem", {
        "randomSeed": 5,
        "main": {"duration": 1, "loop": True, "startLifetime": [0.5, 0.9], "startSpeed": [0.6, 1.6],
                 "startSize": [0.15, 0.35], "startColor": [1, 0.55, 0.12, 1], "gravityModifier": -0.1,
                 "playOnAwake": True, "simulationSpace": "World"},
        "emission": {"rateOverTime": 18},
        "shape": {"shapeType": "Cone", "radius": 0.35, "angle": 18},
        "colorOverLifetime": {"enabled": True, "startColor": [1, 1, 0.7, 1], "endColor": [0.6, 0.1, 0.05, 0]}})],
        position=[1.35, 0.75, 0], rotation=[0, 90, 0])
    parts = [
        # Turned so its mouth and fire face both the camera and the base's middle.
        base_part("Forge", [-4.5, 0, 0], 0.0, [
            obj("Furnace", mesh_model("Forge", FORGE_COLOURS), [fire], rotation=[0, 40, 0])], True),
        base_part("Anvil Pad", [4.5, 0, 0], 0.2, [
            part("Pad", "Cylinder", [0.16, 0.55, 0.62], [3.2, 0.16, 3.2], center=[0, 0.08, 0])], True),
        base_part("Anvil", [4.5, 0, 0], 0.4, [obj("Model", mesh_model("Anvil", ANVIL_COLOURS))], False),
        base_part("Tent", [5.2, 0, -3.9], 0.6, [obj("Canvas", mesh_model("Tent", TENT_COLOURS), rotation=[0, -20, 0])],
                  True),
        base_part("Crates", [-6.4, 0, -3.5], 0.8, [
            part("Crate A", "Box", wood, [1.1, 1.1, 1.1], center=[0, 0.55, 0]),
            part("Crate B", "Box", [0.6, 0.4, 0.22], [0.9, 0.9, 0.9], position=[0.3, 1.1, 0.2], rotation=[0, 25, 0],
                 center=[0, 0.45, 0])], False),
        base_part("Lamp Post", [-2.6, 0, 3.2], 1.0, [
            part("Post", "Cylinder", iron, [0.18, 2.6, 0.18], center=[0, 1.3, 0]),
            part("Lamp", "Sphere", [1.0, 0.85, 0.45], [0.5, 0.5, 0.5], position=[0, 2.7, 0])], True),
    ]
    return obj("Base", [comp("PlayersBase", {"_upgradeArea": ref("Upgrade Area"), "_forgeBurnPoint": ref("Forge Burn Point")})],
               [obj("Forge Burn Point", position=[-4.5, 2.2, 0]), obj("Upgrade Area", position=[4.5, 0, 0])] + parts)

# ---------------------------------------------------------------- pooled templates
def rect(anchor_min, anchor_max, pivot, size, pos):
    return comp("RectTransform", {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
                                  "sizeDelta": size, "anchoredPosition": pos})

def centred(size, pos=(0, 0)):
    return rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], size, list(pos))

def stretch(left=0, right=0, bottom=0, top=0):
    return rect([0, 0], [1, 1], [0.5, 0.5], [-(left + right), -(bottom + top)], [(left - right) / 2, (bottom - top) / 2])

def text(value, size, alignment="MiddleCenter", colour=(1, 1, 1, 1)):
    return comp("Text", {"text": value, "fontSize": size, "alignment": alignment, "color": list(colour)})

def image(colour=(1, 1, 1, 1), sprite_=None, raycast=None):
    f = {"color": list(colour)}
    if sprite_ is not None:
        f["sprite"] = sprite_
    if raycast is not None:
        f["raycastTarget"] = raycast
    return comp("Image", f)

COIN_SPRITE = {"file": "ui/coin.png", "color": [1, 0.8, 0.2, 1]}

def ore_icon_template():
    return obj("Ore Icon", [centred([72, 72]), image(raycast=False),
                            comp("OreToBurnUIElementController", {"delay": 0.25, "iconImage": ref("")})])

def coin_popup_template():
    # A coin, a "+" and the amount the popup is given: "+5" beside the coin it pays.
    gold = (1, 0.86, 0.3, 1)
    return obj("Coin Popup", [centred([260, 90]),
                              comp("CoinPopup", {"_txtPopup": ref("Amount")}),
                              comp("Animation", {"clip": "CoinPopup", "playAutomatically": True})], [
        obj("Coin", [centred([60, 60], (-92, 0)), image(sprite_=COIN_SPRITE, raycast=False)]),
        obj("Plus", [centred([40, 90], (-44, 0)), text("+", 64, "MiddleRight", gold)]),
        obj("Amount", [centred([160, 90], (56, 0)), text("0", 64, "MiddleLeft", gold)])])

def rock_popup_template():
    return obj("Ore Popup", [centred([86, 86]), image(raycast=False),
                             comp("RockCollectedPopup", {"_txtPopup": ref("Label"), "_myImage": ref("")}),
                             comp("Animation", {"clip": "RockCollectedPopup", "playAutomatically": True})],
               [obj("Label", [rect([1, 0.5], [1, 0.5], [0, 0.5], [90, 60], [4, 0]), text("+1", 44, "MiddleLeft")])])

def coin_particle_template():
    return obj("Coin", [centred([56, 56]), image(sprite_=COIN_SPRITE, raycast=False),
                        comp("CoinUIParticle", {"_speed": 10, "_randomoffset": 120})])

def tnt_charge_template():
    spark = obj("Fuse Spark", [comp("ParticleSystem", {
        "randomSeed": 3,
        "main": {"duration": 1, "loop": True, "startLifetime": [0.15, 0.3], "startSpeed": [0.8, 2],
                 "startSize": [0.05, 0.1], "startColor": [1, 0.85, 0.3, 1], "playOnAwake": True,
                 "simulationSpace": "World"},
        "emission": {"rateOverTime": 30}, "shape": {"shapeType": "Sphere", "radius": 0.04}})], position=[0, 0.42, 0])
    return obj("TNT Charge", [
        comp("Rigidbody", {"mass": 1, "drag": 0.05, "angularDrag": 0.5, "useGravity": True}),
        comp("SphereCollider", {"isTrigger": True, "center": [0, 0, 0], "radius": 1.1}),
        comp("BoxCollider", {"center": [0, 0, 0], "size": [0.24, 0.24, 0.24]}),
        comp("TntController", {"_attackCollider": ref(""), "_rigidbody": ref("")}),
    ], [part("Stick", "Cylinder", [0.82, 0.12, 0.1], [0.24, 0.62, 0.24]),
        part("Band", "Cylinder", [0.95, 0.86, 0.62], [0.26, 0.1, 0.26]),
        part("Fuse", "Cylinder", [0.9, 0.9, 0.85], [0.04, 0.16, 0.04], position=[0, 0.36, 0]), spark], tag="Explosive")

def pickup_template(name, tnt):
    if tnt:
        model = [part("Stick %d" % (i + 1), "Cylinder", [0.85, 0.14, 0.1], [0.26, 0.8, 0.26], position=p)
                 for i, p in enumerate([[-0.16, 0, 0], [0.16, 0, 0], [0, 0, 0.22]])]
        model.append(part("Band", "Cylinder", [0.95, 0.86, 0.62], [0.62, 0.12, 0.62]))
    else:
        gold = [1.0, 0.84, 0.12]
        model = [part("Bolt Top", "Box", gold, [0.22, 0.55, 0.12], position=[0.08, 0.22, 0], rotation=[0, 0, -25]),
                 part("Bolt Bottom", "Box", gold, [0.22, 0.55, 0.12], position=[-0.08, -0.22, 0], rotation=[0, 0, -25]),
                 part("Glow", "Sphere", [1.0, 0.95, 0.6], [0.5, 0.5, 0.5])]
    glow = obj("Sparkle", [comp("ParticleSystem", {
        "randomSeed": 9,
        "main": {"duration": 1, "loop": True, "startLifetime": [0.4, 0.7], "startSpeed": [0.3, 0.8],
                 "startSize": [0.06, 0.14], "startColor": ([1, 0.5, 0.3, 1] if tnt else [1, 0.95, 0.4, 1]),
                 "playOnAwake": True, "simulationSpace": "World"},
        "emission": {"rateOverTime": 14}, "shape": {"shapeType": "Sphere", "radius": 0.45}})])
    return obj(name, [comp("TntHoming", {"Speed": 0, "Delay": 0.9, "isTnt": tnt, "isBoost": not tnt,
                                         "rotateme": ref("Model")})],
               [obj("Model", [comp("Rotateme", {"SpinRight": True, "SpinSpeed": 200})], model + [glow],
                    position=[0, 1.0, 0])])

def explosion_template():
    # The pool draws effects unrotated at the floor's height, so the upward-facing emitters are
    # children. Particles are quads facing the camera, which looks down at the floor: each emitter
    # sits high enough that its quads stay above the ground rather than being cut flat by it.
    # A white flash first, then fire, then the smoke rolling up after them.
    flash = obj("Flash", [comp("ParticleSystem", {
        "randomSeed": 23,
        "main": {"duration": 1, "loop": False, "startLifetime": [0.2, 0.24], "startSpeed": 0,
                 "startSize": [4.0, 4.4], "startColor": [1, 0.97, 0.82, 1], "playOnAwake": True,
                 "simulationSpace": "World"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 2}]},
        "shape": {"shapeType": "Sphere", "radius": 0.1},
        "colorOverLifetime": {"enabled": True, "startColor": [1, 1, 1, 1], "endColor": [1, 0.8, 0.4, 0]},
        "sizeOverLifetime": {"enabled": True, "startMultiplier": 0.8, "endMultiplier": 1.25}})],
        position=[0, 1.9, 0])
    fire = obj("Fire", [comp("ParticleSystem", {
        "randomSeed": 24,
        "main": {"duration": 1, "loop": False, "startLifetime": [0.3, 0.55], "startSpeed": [2, 5],
                 "startSize": [0.7, 1.3], "startColor": [1, 0.72, 0.2, 1], "gravityModifier": -0.3,
                 "playOnAwake": True, "simulationSpace": "World"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]},
        "shape": {"shapeType": "Hemisphere", "radius": 0.5},
        "colorOverLifetime": {"enabled": True, "startColor": [1, 1, 0.75, 1], "endColor": [0.9, 0.25, 0.05, 0]},
        "sizeOverLifetime": {"enabled": True, "startMultiplier": 1, "endMultiplier": 0.45}})],
        position=[0, 0.9, 0], rotation=[-90, 0, 0])
    burst = obj("Burst", [comp("ParticleSystem", {
        "randomSeed": 21,
        "main": {"duration": 1, "loop": False, "startLifetime": [0.35, 0.7], "startSpeed": [5, 11],
                 "startSize": [0.2, 0.45], "startColor": [1, 0.62, 0.18, 1], "gravityModifier": 0.4,
                 "playOnAwake": True, "simulationSpace": "World"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 48}]},
        "shape": {"shapeType": "Hemisphere", "radius": 0.5},
        "colorOverLifetime": {"enabled": True, "startColor": [1, 1, 0.7, 1], "endColor": [0.35, 0.3, 0.3, 0]},
        "sizeOverLifetime": {"enabled": True, "startMultiplier": 1, "endMultiplier": 0.3}})],
        position=[0, 0.5, 0], rotation=[-90, 0, 0])
    smoke = obj("Smoke", [comp("ParticleSystem", {
        "randomSeed": 22,
        "main": {"duration": 1, "loop": False, "startLifetime": [1.0, 1.5], "startSpeed": [0.8, 2.2],
                 "startSize": [1.0, 1.5], "startColor": [0.3, 0.28, 0.27, 0.75], "gravityModifier": -0.08,
                 "playOnAwake": True, "simulationSpace": "World"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0.12, "count": 18}]},
        "shape": {"shapeType": "Hemisphere", "radius": 0.7},
        "colorOverLifetime": {"enabled": True, "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0]},
        "sizeOverLifetime": {"enabled": True, "startMultiplier": 0.8, "endMultiplier": 1.4}})],
        position=[0, 1.3, 0], rotation=[-90, 0, 0])
    return obj("Explosion", None, [flash, fire, burst, smoke])

# ---------------------------------------------------------------- animation
def key(t, v):
    return {"time": t, "value": v}

def curve(path, prop, keys, interpolation=None):
    c = {"path": path, "property": prop, "keys": keys}
    if interpolation:
        c["interpolation"] = interpolation
    return c

def const(path, prop, value):
    return curve(path, prop, [key(0, value)])

def scale_keys(pairs):
    return [key(t, [s, s, s]) for t, s in pairs]

def miner_clips():
    still = [0, 0, 0]
    one = [1, 1, 1]
    idle = {"length": 2, "loop": True, "curves": [
        const("Body", "localPosition", still),
        curve("Body", "localScale", [key(0, one), key(1, [1.03, 0.97, 1.03]), key(2, one)]),
        const("Body", "localRotation", still),
        curve("Arm", "localRotation", [key(0, [25, 0, 0]), key(1, [30, 0, 0]), key(2, [25, 0, 0])])]}
    run = {"length": 0.5, "loop": True, "curves": [
        curve("Body", "localPosition", [key(0, still), key(0.125, [0, 0.1, 0]), key(0.25, still),
                                        key(0.375, [0, 0.1, 0]), key(0.5, still)]),
        const("Body", "localScale", one),
        const("Body", "localRotation", [8, 0, 0]),
        curve("Arm", "localRotation", [key(0, [40, 0, 0]), key(0.25, [30, 0, 0]), key(0.5, [40, 0, 0])])]}
    # The strike comes down in front of the miner at rock height; the hit lands on its frame.
    swing = {"length": 0.8, "loop": True, "curves": [
        const("Body", "localPosition", still),
        const("Body", "localScale", one),
        curve("Body", "localRotation", [key(0, still), key(0.28, [-6, 0, 0]), key(0.42, [14, 0, 0]),
                                        key(0.6, [10, 0, 0]), key(0.8, still)]),
        curve("Arm", "localRotation", [key(0, [25, 0, 0]), key(0.28, [-35, 0, 0]), key(0.42, [115, 0, 0]),
                                       key(0.6, [105, 0, 0]), key(0.8, [25, 0, 0])])],
        "events": [{"time": 0.42, "function": "attack"}]}
    # The boost's overhead strike sweeps the pickaxe from behind the miner down through the rock in
    # front of it and out again, so its trigger enters the rock once per swing.
    big_hit = {"length": 0.5, "loop": True, "curves": [
        const("Body", "localPosition", still),
        curve("Body", "localScale", [key(0, one), key(0.2, [1.06, 0.94, 1.06]), key(0.5, one)]),
        curve("Body", "localRotation", [key(0, [-8, 0, 0]), key(0.2, [18, 0, 0]), key(0.5, [-8, 0, 0])]),
        curve("Arm", "localRotation", [key(0, [-70, 0, 0]), key(0.2, [130, 0, 0]), key(0.28, [125, 0, 0]),
                                       key(0.5, [-70, 0, 0])])]}
    return {"MinerIdle": idle, "MinerRun": run, "MinerSwing": swing, "MinerBigHit": big_hit}

def miner_controller():
    return {
        "parameters": [{"name": "Speed", "type": "Float", "default": 0}, {"name": "Attack", "type": "Bool"},
                       {"name": "SuperAttack", "type": "Bool"}],
        "layers": [{
            "name": "Base Layer", "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": "MinerIdle"}, {"name": "Run", "clip": "MinerRun"},
                       {"name": "Swing", "clip": "MinerSwing"}, {"name": "BigHit", "clip": "MinerBigHit"}],
            "transitions": [
                {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
                {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.5}]},
                {"from": "Any State", "to": "BigHit", "conditions": [{"parameter": "SuperAttack", "mode": "If"}]},
                {"from": "Any State", "to": "Swing", "conditions": [{"parameter": "Attack", "mode": "If"},
                                                                    {"parameter": "SuperAttack", "mode": "IfNot"}]},
                {"from": "Swing", "to": "Idle", "hasExitTime": True, "exitTime": 1,
                 "conditions": [{"parameter": "Attack", "mode": "IfNot"}]},
                {"from": "BigHit", "to": "Idle", "conditions": [{"parameter": "SuperAttack", "mode": "IfNot"}]}]}]}

def two_state_controller(parameter, ptype, off, on, off_clip, on_clip, on_when, off_when):
    return {"parameters": [{"name": parameter, "type": ptype}],
            "layers": [{"name": "Base Layer", "defaultState": off,
                        "states": [{"name": off, "clip": off_clip}, {"name": on, "clip": on_clip}],
                        "transitions": [{"from": off, "to": on, "conditions": [on_when]},
                                        {"from": on, "to": off, "conditions": [off_when]}]}]}

def widget_controllers():
    pop = scale_keys([(0, 0.5), (0.15, 1.2), (0.3, 1)])
    ore = two_state_controller(
        "Ready", "Bool", "Empty", "Full",
        # An empty counter stays on screen, smaller, so the player always sees what each ore is.
        {"length": 0.1, "curves": [const("Content", "active", True),
                                   curve("Content", "localScale", scale_keys([(0, 0.75)]))]},
        {"length": 0.3, "curves": [const("Content", "active", True), curve("Content", "localScale", pop)]},
        {"parameter": "Ready", "mode": "If"}, {"parameter": "Ready", "mode": "IfNot"})
    boost = two_state_controller(
        "Active", "Bool", "Off", "On",
        {"length": 0.1, "curves": [const("Panel", "active", False)]},
        {"length": 0.8, "loop": True, "curves": [
            const("Panel", "active", True),
            curve("Panel", "localScale", scale_keys([(0, 1), (0.4, 1.07), (0.8, 1)]))]},
        {"parameter": "Active", "mode": "If"}, {"parameter": "Active", "mode": "IfNot"})
    tnt = two_state_controller(
        "CurrentTnt", "Int", "Empty", "Ready",
        {"length": 0.1, "curves": [const("Visual", "localScale", [0.8, 0.8, 0.8])]},
        {"length": 0.9, "loop": True, "curves": [curve("Visual", "localScale", scale_keys([(0, 1), (0.45, 1.1), (0.9, 1)]))]},
        {"parameter": "CurrentTnt", "mode": "Greater", "threshold": 0},
        {"parameter": "CurrentTnt", "mode": "Less", "threshold": 1})
    reward = two_state_controller(
        "Visible", "Bool", "Hidden", "Shown",
        {"length": 0.1, "curves": [const("Panel_Rewards/Card", "localScale", [0.3, 0.3, 0.3])]},
        {"length": 0.35, "curves": [curve("Panel_Rewards/Card", "localScale",
                                          scale_keys([(0, 0.3), (0.22, 1.1), (0.35, 1)]))]},
        {"parameter": "Visible", "mode": "If"}, {"parameter": "Visible", "mode": "IfNot"})
    return {"OreWidget": ore, "BoostWidget": boost, "TntButton": tnt, "RewardScreen": reward}

def ui_clips():
    return {
        # Each popup hands itself back to its pool from the event at the end of its clip.
        "CoinPopup": {"length": 0.8, "curves": [curve("", "localScale", scale_keys(
            [(0, 0.4), (0.12, 1.25), (0.25, 1), (0.65, 1), (0.8, 0.5)]))],
            "events": [{"time": 0.8, "function": "Deleteme"}]},
        "RockCollectedPopup": {"length": 0.9, "curves": [curve("", "localScale", scale_keys(
            [(0, 0.3), (0.12, 1.2), (0.25, 1), (0.75, 1), (0.9, 0.4)]))],
            "events": [{"time": 0.9, "function": "Deleteme"}]},
        "LevelCompletePanel": {"length": 0.6, "curves": [
            curve("Card", "localScale", scale_keys([(0, 0.3), (0.35, 1.12), (0.6, 1)])),
            curve("Card/Title", "localScale", scale_keys([(0, 0.6), (0.45, 0.6), (0.55, 1.15), (0.6, 1)]))]},
    }

# ---------------------------------------------------------------- pickaxes
# Entry 0 is the boost pickaxe, at a power never reached; then one model per reward tier.
PICKS = [
    # object name, icon, head colour, handle colour, trigger power
    ("Pick Boost", "pick_boost", [1.0, 0.86, 0.15], [0.95, 0.7, 0.15], 9999),
    ("Pick Wood", "pick_wood", [0.62, 0.44, 0.26], [0.5, 0.32, 0.17], 0),
    # A new pickaxe every 3 powers, where the upgrade panel's "next pickaxe" bar fills.
    ("Pick Stone", "pick_stone", [0.5, 0.45, 0.4], [0.5, 0.32, 0.17], 3),
    ("Pick Iron", "pick_iron", [0.6, 0.72, 0.9], [0.45, 0.3, 0.18], 6),
    ("Pick Gold", "pick_gold", [1.0, 0.78, 0.18], [0.42, 0.28, 0.16], 9),
    ("Pick Topaz", "pick_topaz", [0.25, 0.65, 1.0], [0.3, 0.3, 0.34], 12),
    ("Pick Ruby", "pick_ruby", [0.92, 0.14, 0.24], [0.3, 0.3, 0.34], 15),
    ("Pick Emerald", "pick_emerald", [0.14, 0.88, 0.45], [0.25, 0.25, 0.3], 18),
]
PICK_ICONS = [(icon, head) for _, icon, head, _, _ in PICKS]

def pick_model(name, head, handle, boost, tier=0):
    # Each tier's head a little bigger than the last, so a new pickaxe shows in the miner's hand.
    grow = 1 + 0.08 * tier
    head_size = [0.22, 0.24, 1.25] if boost else [0.16 * grow, 0.18 * grow, 0.95 * grow]
    kids = [part("Handle", "Cylinder", handle, [0.1, 1.5, 0.1], center=[0, 0.6, 0]),
            part("Head", "Box", head, head_size, position=[0, 1.35, 0.05])]
    if boost:
        kids.append(part("Glow", "Sphere", [1.0, 0.95, 0.55], [0.42, 0.42, 0.42], position=[0, 1.35, 0.05]))
    return obj(name, None, kids)

# ---------------------------------------------------------------- the miner
# The carried ore on the miner's back: layers of four pieces above the backpack.
ORE_STACK_PIECES = 12

def ore_stack():
    path = "Miner/Model/Body/Ore Stack/"
    pieces = []
    for i in range(ORE_STACK_PIECES):
        layer, spot = divmod(i, 4)
        x, z = (-0.13, 0.13)[spot % 2], (0.1, -0.1)[spot // 2]
        pieces.append(obj("Ore %d" % (i + 1), [shape("Box", ORE_COLOUR["Silver"], [0.22, 0.2, 0.18])],
                          active=False, position=[x, layer * 0.21, z], rotation=[0, (i * 37) % 20 - 10, 0]))
    return obj("Ore Stack", [comp("CarriedOreStack", {
        "_pieces": [ref(path + "Ore %d" % (i + 1), "ShapeRenderer") for i in range(ORE_STACK_PIECES)],
        "_colours": [ORE_COLOUR[k] + [1] for k in KINDS]})], pieces, position=[0, 1.42, -0.45])

def miner():
    skin, blue, vest = [0.95, 0.76, 0.6], [0.2, 0.3, 0.6], [0.95, 0.5, 0.12]
    body = obj("Body", None, [
        part("Legs", "Capsule", [0.2, 0.22, 0.35], [0.55, 0.75, 0.42], center=[0, 0.38, 0]),
        part("Torso", "Capsule", blue, [0.8, 0.9, 0.56], position=[0, 0.95, 0]),
        part("Vest", "Box", vest, [0.84, 0.4, 0.58], position=[0, 1.0, 0]),
        part("Backpack", "Box", [0.45, 0.3, 0.18], [0.55, 0.6, 0.3], position=[0, 1.0, -0.4]),
        part("Head", "Sphere", skin, [0.5, 0.5, 0.5], position=[0, 1.62, 0]),
        part("Helmet", "Sphere", [1.0, 0.82, 0.1], [0.6, 0.34, 0.6], position=[0, 1.8, 0]),
        part("Lamp", "Cylinder", [1.0, 1.0, 0.75], [0.14, 0.08, 0.14], position=[0, 1.82, 0.3], rotation=[90, 0, 0]),
        ore_stack(),
    ])
    sparks = obj("Sparks", [comp("ParticleSystem", {
        "randomSeed": 31,
        "main": {"duration": 0.2, "loop": False, "startLifetime": [0.25, 0.5], "startSpeed": [3, 7],
                 "startSize": [0.07, 0.15], "startColor": [1, 0.92, 0.55, 1], "gravityModifier": 1,
                 "playOnAwake": False, "simulationSpace": "World"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 16}]},
        "shape": {"shapeType": "Sphere", "radius": 0.15}})])
    smoke = obj("Smoke", [comp("ParticleSystem", {
        "randomSeed": 32,
        "main": {"duration": 0.3, "loop": False, "startLifetime": [0.7, 1.2], "startSpeed": [0.6, 1.8],
                 "startSize": [0.5, 1.0], "startColor": [0.55, 0.5, 0.46, 0.75], "gravityModifier": -0.05,
                 "playOnAwake": False, "simulationSpace": "World"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]},
        "shape": {"shapeType": "Sphere", "radius": 0.6},
        "colorOverLifetime": {"enabled": True, "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0]},
        "sizeOverLifetime": {"enabled": True, "startMultiplier": 0.7, "endMultiplier": 1.5}})])
    hit_fx = obj("Hit FX", [comp("SparkController", {"myPS": ref("Miner/Model/Hit FX/Sparks"),
                                                     "mySmoke": ref("Miner/Model/Hit FX/Smoke")})],
                 [sparks, smoke], position=[0.3, 0.65, 1.35])
    pickaxe = obj("Pickaxe", [
        comp("BoxCollider", {"isTrigger": True, "center": [0, 1.35, 0.05], "size": [0.45, 0.45, 1.1]}),
        comp("Pickaxecollider")], [pick_model(n, h, hd, n == "Pick Boost", i - 1) for i, (n, _, h, hd, _) in enumerate(PICKS)])
    arm = obj("Arm", None, [part("Sleeve", "Capsule", [0.2, 0.3, 0.6], [0.2, 0.55, 0.2], center=[0, 0.1, 0]), pickaxe],
              position=[0.3, 1.2, 0.1], rotation=[25, 0, 0])
    model = obj("Model", [comp("Animator", {"controller": "Miner"}), comp("InformPlayerOfAttack")],
                [body, arm, hit_fx])
    # Lifted over the movement indicator and the upgrade pad, which the miner walks onto.
    shadow, disc = blob_shadow("Miner", MINER_SHADOW_RADIUS, SHADOW_DARKNESS, lift=0.18)
    return obj("Miner", [
        comp("Rigidbody", {"mass": 1, "drag": 4, "angularDrag": 5, "useGravity": True, "constraints": 80,
                           "sleepThreshold": 0}),
        comp("CapsuleCollider", {"center": [0, 0.7, 0], "radius": 0.45, "height": 1.4, "direction": 1}),
        comp("PlayerController", {
            "_upgradeArea": ref("Levels/Level 1/Base/Upgrade Area"), "speed": 24,
            "AnimController": ref("Miner/Model"), "_movementIndicator": ref("Miner/Movement Indicator"),
            "_homingPoint": ref("Miner/Homing Point"), "_turnSpeed": 10, "_rockDetector": ref("Miner/Rock Detector")}),
        shadow,
    ], [
        model,
        obj("Rock Detector", [comp("SphereCollider", {"isTrigger": True, "center": [0, 0.8, 0.5], "radius": 1.9}),
                              comp("RockDetector")]),
        obj("Homing Point", position=[0, 1.0, 0]),
        obj("Coin Popup Point", position=[0, 2.6, 0]),
        part("Movement Indicator", "Cylinder", [0.95, 0.9, 0.6], [1.7, 0.03, 1.7], position=[0, 0.03, 0]),
        disc,
    ], tag="Player", position=[0, 0, 2])

# ---------------------------------------------------------------- HUD
GOLD_TEXT = (1, 0.88, 0.4, 1)
PANEL = (0.08, 0.07, 0.12, 0.88)

def call(target, component, method):
    return {"target": ref(target), "component": component, "method": method}

def slider(name, placement, fill_colour, max_value):
    return obj(name, [placement,
                      comp("Slider", {"minValue": 0, "maxValue": max_value, "value": 0,
                                      "fillRect": ref("HUD/" + SLIDER_PATHS[name] + "/Fill")})],
               [obj("Background", [stretch(), image((0.02, 0.02, 0.03, 0.9))]),
                obj("Fill", [rect([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]), image(fill_colour)])])

SLIDER_PATHS = {"Bar": "Boost/Panel/Bar", "Next Pick": "Upgrade Panel/Next Pick", "Progress": "Top Bar/Progress"}
TOP_BAR_HEIGHT = 190

def held_ore_widget(kind, index):
    return obj(kind, [rect([0, 1], [0, 1], [0, 1], [240, 92], [24, -TOP_BAR_HEIGHT - 28 - index * 102]),
                      comp("Animator", {"controller": "OreWidget"})],
               [obj("Content", [stretch()], [
                   obj("Back", [stretch(), image((0.05, 0.04, 0.08, 0.7))]),
                   obj("Icon", [rect([0, 0.5], [0, 0.5], [0.5, 0.5], [72, 72], [50, 0]),
                                image(sprite_=sprite(kind), raycast=False)]),
                   obj("Count", [stretch(left=96, right=8), text("0", 54, "MiddleLeft")])])])

def hud():
    # Opaque: rocks seen through a translucent bar read as black blots.
    top_bar = obj("Top Bar", [rect([0, 1], [1, 1], [0.5, 1], [0, TOP_BAR_HEIGHT], [0, 0]), image((0.09, 0.08, 0.12, 1))], [
        obj("Level", [rect([0, 1], [0, 1], [0, 1], [300, 110], [28, -10]), text("LEVEL 1", 60, "MiddleLeft")]),
        obj("Coin Icon", [rect([0.5, 1], [0.5, 1], [0.5, 1], [96, 96], [-110, -17]), image(sprite_=COIN_SPRITE, raycast=False)]),
        obj("Coins", [rect([0.5, 1], [0.5, 1], [0.5, 1], [260, 110], [90, -10]), text("0", 72, "MiddleLeft", GOLD_TEXT)]),
        obj("Power Icon", [rect([1, 1], [1, 1], [1, 1], [84, 84], [-214, -23]),
                           image(sprite_={"file": "picks/%s.png" % PICK_ICONS[0][0], "color": [0.85, 0.85, 0.9, 1]},
                                 raycast=False)]),
        obj("Power", [rect([1, 1], [1, 1], [1, 1], [190, 110], [-10, -10]), text("POWER 1", 44, "MiddleLeft")]),
        slider("Progress", rect([0.5, 0], [0.5, 0], [0.5, 0], [760, 28], [-80, 24]), (0.45, 0.85, 0.35, 1), 1),
        obj("Progress Label", [rect([0.5, 0], [0.5, 0], [0.5, 0], [200, 50], [400, 12]), text("NEXT BASE", 30, colour=GOLD_TEXT)])])
    held = obj("Held Ore", [stretch()], [held_ore_widget(k, i) for i, k in enumerate(KINDS[1:])])
    boost = obj("Boost", [rect([1, 1], [1, 1], [1, 1], [330, 160], [-24, -TOP_BAR_HEIGHT - 28]),
                          comp("Animator", {"controller": "BoostWidget"})], [
        obj("Panel", [stretch(), image((0.22, 0.15, 0.02, 0.9))], [
            obj("Icon", [rect([0, 0.5], [0, 0.5], [0.5, 0.5], [84, 84], [56, 12]),
                         image(sprite_={"file": "ui/boost.png", "color": [1, 0.85, 0.1, 1]}, raycast=False)]),
            obj("Title", [rect([0, 1], [1, 1], [0.5, 1], [-110, 56], [45, -8]), text("BOOST!", 40, "MiddleLeft", GOLD_TEXT)]),
            obj("Time", [rect([0, 0.5], [1, 0.5], [0.5, 0.5], [-110, 70], [45, 0]), text("0", 62, "MiddleLeft")]),
            slider("Bar", rect([0.5, 0], [0.5, 0], [0.5, 0], [290, 22], [0, 14]), (1, 0.82, 0.15, 1), 1)])])
    tnt = obj("TNT Button", [rect([1, 0], [1, 0], [1, 0], [230, 230], [-36, 60]),
                             comp("Button", {"onClick": [call("HUD", "UIController", "OnThrowTntClicked")]}),
                             comp("Animator", {"controller": "TntButton"}),
                             comp("TntButtonShade", {"_face": ref("HUD/TNT Button/Visual"),
                                                     "_armedColour": [0.74, 0.15, 0.1, 0.95],
                                                     "_emptyColour": [0.3, 0.22, 0.21, 0.8]})], [
        obj("Visual", [stretch(), image((0.74, 0.15, 0.1, 0.95))], [
            obj("Icon", [centred([130, 130], (0, 28)), image(sprite_={"file": "ui/tnt.png", "color": [0.85, 0.15, 0.1, 1]},
                                                           raycast=False)]),
            obj("Count", [rect([1, 1], [1, 1], [1, 1], [90, 64], [-10, -8]), text("0", 52, "MiddleRight")]),
            obj("Label", [rect([0, 0], [1, 0], [0.5, 0], [0, 60], [0, 10]), text("THROW", 38)])])])
    # Bottom left, clear of the throw button and below the miner standing at the upgrade area.
    upgrade = obj("Upgrade Panel", [rect([0, 0], [0, 0], [0, 0], [760, 600], [24, 40])], [
        obj("Back", [stretch(), image(PANEL)]),
        obj("Title", [rect([0, 1], [1, 1], [0.5, 1], [0, 70], [0, -18]), text("PICKAXE UPGRADE", 50, colour=GOLD_TEXT)]),
        obj("Level", [rect([0, 1], [1, 1], [0.5, 1], [0, 60], [0, -92]), text("PICKAXE POWER LVL.1", 42)]),
        obj("Damage", [rect([0, 1], [1, 1], [0.5, 1], [0, 54], [0, -152]), text("DAMAGE: 10", 38)]),
        obj("Increase", [rect([0, 1], [1, 1], [0.5, 1], [0, 54], [0, -206]),
                         text("POWERUP + 10 DAMAGE", 38, colour=(0.5, 1, 0.55, 1))]),
        obj("Next Pick Label", [rect([0, 1], [1, 1], [0.5, 1], [0, 40], [0, -266]), text("NEXT PICKAXE", 28)]),
        slider("Next Pick", rect([0.5, 1], [0.5, 1], [0.5, 1], [600, 30], [0, -314]), (0.35, 0.8, 1, 1), 2),
        obj("Missing", [rect([0, 0], [1, 0], [0.5, 0], [0, 50], [0, 200]), text("", 38, colour=(1, 0.45, 0.4, 1))]),
        obj("Upgrade Button", [rect([0.5, 0], [0.5, 0], [0.5, 0], [520, 160], [0, 30]),
                               image((0.2, 0.62, 0.26, 1)),
                               comp("Button", {"onClick": [call("Managers/Currency", "CurrencyController",
                                                                "PurchaseNewUpgrade")]})], [
            obj("Label", [rect([0, 1], [1, 1], [0.5, 1], [0, 76], [0, -8]), text("UPGRADE", 54)]),
            obj("Cost Icon", [centred([54, 54], (-80, -36)), image(sprite_=COIN_SPRITE, raycast=False)]),
            obj("Cost", [centred([240, 60], (80, -36)), text("100", 44, "MiddleLeft", GOLD_TEXT)])])],
        active=False)
    pools = obj("Popup Pools", None, [
        obj("Coin Popups", [pool("CoinPopup", 40)]),
        obj("Ore Popups", [pool("RockCollectedPopup", 40)]),
        obj("Coin Burst", [comp("CoinExplosionController", {
            "_targetObj": ref("HUD/Top Bar/Coin Icon"), "_spawnPosition": ref("HUD/Upgrade Panel/Upgrade Button"),
            "can": ref("HUD"), "_spawnNum": 15, "_pool": ref("HUD/Popup Pools/Coin Burst")}),
            pool("CoinParticle", 90)])])
    rewards = [obj("Reward %d" % i, [centred([460, 460]),
                                     image(sprite_={"file": "picks/%s.png" % icon, "color": head + [1]}, raycast=False)],
                   active=False) for i, (icon, head) in enumerate(PICK_ICONS)]
    reward_screen = obj("Reward Screen", [stretch(), comp("RewardController", {
        "Rewards": [ref("HUD/Reward Screen/Panel_Rewards/Card/Pictures/Reward %d" % i) for i in range(len(PICKS))],
        "_myAnim": ref("HUD/Reward Screen")}), comp("RewardScreen"), comp("Animator", {"controller": "RewardScreen"})], [
        obj("Panel_Rewards", [stretch()], [
            obj("Dim", [stretch(), image((0, 0, 0, 0.6))]),
            obj("Card", [centred([880, 1040]), image((0.12, 0.1, 0.18, 0.97))], [
                obj("Title", [rect([0, 1], [1, 1], [0.5, 1], [0, 120], [0, -40]), text("NEW PICKAXE!", 78, colour=GOLD_TEXT)]),
                obj("Pictures", [centred([460, 460], (0, 40))], rewards),
                obj("Caption", [rect([0, 0], [1, 0], [0.5, 0], [0, 70], [0, 230]), text("Every swing hits harder!", 42)]),
                obj("Close Button", [rect([0.5, 0], [0.5, 0], [0.5, 0], [480, 140], [0, 50]), image((0.9, 0.68, 0.14, 1)),
                                     comp("Button", {"onClick": [call("HUD/Reward Screen", "RewardController",
                                                                      "HideScreen")]})],
                    [obj("Label", [stretch(), text("AWESOME!", 54)])])])], active=False)])
    level_complete = obj("Level Complete", [stretch(), comp("Animation", {"clip": "LevelCompletePanel",
                                                                          "playAutomatically": True})], [
        obj("Dim", [stretch(), image((0, 0, 0, 0.55))]),
        obj("Card", [centred([860, 900]), image((0.1, 0.12, 0.16, 0.97))], [
            obj("Title", [rect([0, 1], [1, 1], [0.5, 1], [0, 130], [0, -60]), text("LEVEL COMPLETE!", 76, colour=GOLD_TEXT)]),
            obj("Subtitle", [rect([0, 1], [1, 1], [0.5, 1], [0, 70], [0, -200]), text("A richer mine lies ahead", 44)]),
            obj("Summary", [rect([0, 1], [1, 1], [0.5, 1], [-60, 240], [0, -300]), text("", 46)]),
            obj("Continue Button", [rect([0.5, 0], [0.5, 0], [0.5, 0], [520, 150], [0, 80]), image((0.2, 0.62, 0.26, 1)),
                                    comp("Button", {"onClick": [call("HUD", "UIController", "LevelCompleteContinueClicked")]})],
                [obj("Label", [stretch(), text("CONTINUE", 56)])])])], active=False)

    ore_label = {"Silver": "_txt_Current_Silver", "Gold": "_txt_Current_Gold", "Topaz": "_txt_Current_Topaz",
                 "Ruby": "_txt_Current_Ruby", "Emerald": "_txt_Current_Emerald"}
    fields = {
        "UICam": ref("Main Camera"),
        "Panel_Upgrades": ref("HUD/Upgrade Panel"),
        "Panel_Rewards": ref("HUD/Reward Screen/Panel_Rewards"),
        "DistUpgradeAreaTrigger": 3.5,
        "CurrencyGainedPopupPool": ref("HUD/Popup Pools/Coin Popups"),
        "CurrencyGainedPopup_SpawnPoint": ref("Miner/Coin Popup Point"),
        "RockCollectedPopupPool": ref("HUD/Popup Pools/Ore Popups"),
        "TargetCanvas": ref("HUD"),
        "_coinExplosionManager": ref("HUD/Popup Pools/Coin Burst"),
        "_txt_Upgrade_Cost": ref("HUD/Upgrade Panel/Upgrade Button/Cost"),
        "_txt_Upgrade_Level": ref("HUD/Upgrade Panel/Level"),
        "_txt_Upgrade_CurrentDamage": ref("HUD/Upgrade Panel/Damage"),
        "_txt_Upgrade_DamageIncrease": ref("HUD/Upgrade Panel/Increase"),
        "_nextPickSlider": ref("HUD/Upgrade Panel/Next Pick"),
        "_minSlider": 0,
        "_maxSlider": 3,
        "_txt_TimeRemaining": ref("HUD/Boost/Panel/Time"),
        "_boostSlider": ref("HUD/Boost/Panel/Bar"),
        "_boostAnimator": ref("HUD/Boost"),
        "_txt_Current_Tnt": ref("HUD/TNT Button/Visual/Count"),
        "_txt_Current_Coins": ref("HUD/Top Bar/Coins"),
        "_rocksCarriedDisplays": [None] + [ref("HUD/Held Ore/" + k) for k in KINDS[1:]],
        "_levelCompletePanel": ref("HUD/Level Complete"),
    }
    for k, f in ore_label.items():
        fields[f] = ref("HUD/Held Ore/%s/Content/Count" % k)
    # Drawn under every other widget: the joystick shows wherever the finger presses.
    joystick = obj("Joystick", [stretch()], [
        obj("Ring", [rect([0, 0], [0, 0], [0.5, 0.5], [260, 260], [0, 0]),
                     image((1, 1, 1, 0.55), {"file": "ui/joystick_ring.png", "color": [1, 1, 1, 1]}, raycast=False)],
            active=False),
        obj("Knob", [rect([0, 0], [0, 0], [0.5, 0.5], [110, 110], [0, 0]),
                     image((1, 0.88, 0.4, 0.85), {"file": "ui/joystick_knob.png", "color": [1, 1, 1, 1]}, raycast=False)],
            active=False)])
    readouts = comp("LevelHud", {
        "_levelLabel": ref("HUD/Top Bar/Level"), "_powerLabel": ref("HUD/Top Bar/Power"),
        "_progressBar": ref("HUD/Top Bar/Progress"),
        "_upgradeButton": ref("HUD/Upgrade Panel/Upgrade Button"), "_upgradeMissing": ref("HUD/Upgrade Panel/Missing"),
        "_affordableColour": [0.2, 0.62, 0.26, 1], "_unaffordableColour": [0.3, 0.31, 0.3, 1],
        "_summary": ref("HUD/Level Complete/Card/Summary")})
    return obj("HUD", [comp("Canvas", {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}),
                       comp("UIController", fields), readouts,
                       comp("DragJoystick", {"_canvas": ref("HUD"), "_ring": ref("HUD/Joystick/Ring"),
                                             "_knob": ref("HUD/Joystick/Knob"), "_reach": 110}),
                       # The "+1" and coin popups slide along the counters' edges rather than under them.
                       comp("PopupClearance", {"_canvas": ref("HUD"), "_margin": 10, "_keepClear": [
                           ref(p, "RectTransform") for p in
                           ["HUD/Top Bar"] + ["HUD/Held Ore/" + k for k in KINDS[1:]] +
                           ["HUD/Boost/Panel", "HUD/TNT Button"]]})],
               [joystick, top_bar, held, boost, tnt, upgrade, pools, reward_screen, level_complete])

def pool(template, count, auto_return=None):
    f = {"_initType": "START", "_prefabs": [{"_prefab": {"template": template}, "_count": count}],
         "_onInstantiateFailed": "GROW_BY_ONE", "_isGrowOk": True}
    if auto_return:
        f["_autoReturnToPoolAfterSeconds"] = auto_return
    return comp("PrefabPool", f)

# ---------------------------------------------------------------- levels
LEVELS = [
    # length, ground, cliff, sections, rocks per mix (poorer mixes nearer the start)
    (70, [0.6, 0.5, 0.36], [0.42, 0.34, 0.25], 2, [("Silver", 8), ("SilverGold", 5)]),
    (80, [0.55, 0.47, 0.4], [0.38, 0.32, 0.28], 2, [("SilverGold", 3), ("Gold", 6), ("GoldTopaz", 3)]),
    (85, [0.44, 0.42, 0.5], [0.3, 0.29, 0.38], 3, [("GoldTopaz", 3), ("Topaz", 6), ("TopazRuby", 3)]),
    (90, [0.5, 0.34, 0.33], [0.36, 0.22, 0.22], 3, [("TopazRuby", 3), ("Ruby", 6), ("RubyEmerald", 3)]),
    (100, [0.3, 0.42, 0.36], [0.2, 0.3, 0.25], 4, [("Ruby", 3), ("RubyEmerald", 6), ("Emerald", 5)]),
]
BASE_Z = 6
ROCK_SPACING = 3.4

def layout_rocks(rng, length, count):
    # Rocks between the base and the level's end, kept apart so the miner can always pass.
    placed = []
    z_min, z_max = 14.0, length - 6.0
    tries = 0
    while len(placed) < count:
        tries += 1
        if tries > 20000:
            raise RuntimeError("cannot place %d rocks in a level of %g" % (count, length))
        z = z_min + (z_max - z_min) * (len(placed) + rng.random()) / count
        x = rng.uniform(-6.0, 6.0)
        if all(math.hypot(x - px, z - pz) >= ROCK_SPACING for px, pz in placed):
            placed.append((round(x, 2), round(z, 2)))
    return placed

def crystal_decor(rng, length, colour, index):
    kids = []
    for i in range(int(length // 12)):
        side = -1 if i % 2 == 0 else 1
        z = 10 + i * 12 + rng.uniform(-2, 2)
        kids.append(part("Crystal %d" % (i + 1), "Capsule", colour, [0.5, 1.6, 0.5],
                         position=[side * 7.5, 0.6, round(z, 2)], rotation=[side * 18, rng.randint(0, 90), side * -12]))
    return obj("Decor", None, kids)

def level(index, z0, layout, rng):
    length, ground, cliff, sections, mixes = layout
    name = "Level %d" % (index + 1)
    path = "Levels/" + name
    kinds = [m for m, n in mixes for _ in range(n)]
    spots = layout_rocks(rng, length, len(kinds))
    looks = random.Random(index + 1)
    rocks = [inst("Rock_" + kinds[i], "Rock %02d" % (i + 1), boulder_mesh(looks.choice(BOULDER_MESHES)),
                  position=[x, 0, z]) for i, (x, z) in enumerate(spots)]
    triggers = []
    for s in range(sections):
        z = round(length * (s + 1) / (sections + 1), 2)
        triggers.append(obj("Section %d" % (s + 1), [
            comp("BoxCollider", {"isTrigger": True, "center": [0, 2, 0], "size": [16, 4, 1]}),
            comp("SectionCompletedTrigger", {"_section": s})], position=[0, 0, z]))
    richest = mixes[-1][0]
    ore = [k for k in ROCK_MIXES_BY_NAME[richest] if k != "Stone"][-1]
    return obj(name, [comp("LevelBehaviour", {"_startAnchor": ref(path + "/Start"), "_endAnchor": ref(path + "/End"),
                                              "_playersBase": ref(path + "/Base")})], [
        obj("Start", position=[0, 0, 0]),
        obj("End", position=[0, 0, length]),
        inst("PlayersBase", "Base", position=[0, 0, BASE_Z]),
        part("Ground", "Box", ground, [16, 0.1, length], position=[0, -0.04, length / 2]),
        part("Left Cliff", "Box", cliff, [1.4, 3.2, length], position=[-8.7, 1.6, length / 2]),
        part("Right Cliff", "Box", cliff, [1.4, 3.2, length], position=[8.7, 1.6, length / 2]),
        crystal_decor(rng, length, ORE_COLOUR[ore], index),
        obj("Rocks", None, rocks),
        obj("Sections", None, triggers),
    ], position=[0, 0, z0])

ROCK_MIXES_BY_NAME = {name: slots for name, slots, _ in ROCK_MIXES}

def levels():
    rng = random.Random(20240611)
    kids, z = [], 0
    for i, layout in enumerate(LEVELS):
        kids.append(level(i, z, layout, rng))
        z += layout[0]
    return obj("Levels", [comp("LevelController")], kids)

# ---------------------------------------------------------------- the game scene
FOG = [0.16, 0.13, 0.2]

# Behind the back wall the first level's ground goes on to the bottom of the first view (it meets
# the level's ground at z = 0), edged by a row of low boulders along the wall, so the start shows
# no void below the miner.
BACK_EDGE_Z = -2.4
BACK_GROUND_DEPTH = 14

def back_edge():
    ground, cliff = LEVELS[0][1], LEVELS[0][2]
    looks = random.Random(7)
    boulders = []
    for i in range(12):
        x = -7.7 + 1.4 * i + looks.uniform(-0.2, 0.2)
        size = looks.uniform(0.55, 0.8)
        boulders.append(obj("Boulder %d" % (i + 1), mesh_model("Ledge%d" % (i % 2 + 1), [cliff]),
                            position=r3([x, -0.06, BACK_EDGE_Z + BACK_GROUND_DEPTH / 2 + looks.uniform(-0.3, 0.3)]),
                            rotation=[0, looks.randint(0, 359), 0], scale=r3([size, size * 0.75, size])))
    # The canyon's side cliffs go on behind the wall too (seen in wide windows).
    cliffs = [part(side + " Cliff", "Box", cliff, [1.4, 3.2, BACK_GROUND_DEPTH], position=[x, 1.64, 0])
              for side, x in (("Left", -8.7), ("Right", 8.7))]
    return obj("Back Edge", [shape("Box", [round(c * 0.9, 3) for c in ground], [16, 0.1, BACK_GROUND_DEPTH])],
               boulders + cliffs, position=[0, -0.04, -BACK_GROUND_DEPTH / 2])

def managers():
    picks = [{"_pickyPick": ref("Miner/Model/Arm/Pickaxe/" + n), "_powerLevelTriggerPoint": p}
             for n, _, _, _, p in PICKS]
    return obj("Managers", None, [
        # The upgrade and currency components come first: their defaults back the saved power and money.
        obj("Upgrades", [comp("UpgradeBaseController", {
            "_playerBaseDamage": 10, "_playerDamageIncrementPerLevel": 1, "_defaultPowerLevel": 1,
            "_baseCost": UPGRADE_BASE_COST, "_costIncrementPerLevel": 1, "_boostModifier": 30, "_boostTimer": 8,
            "_activeAxe": 0, "_picks": picks})]),
        obj("Currency", [comp("CurrencyController", {
            "_tnt_UI_Animator": ref("HUD/TNT Button"), "_defaultMoney": START_MONEY, "_tntCarried": 1,
            "_oreToBurnUIFloaterPrefab": {"template": "OreToBurnIcon"}})]),
        obj("TNT", [comp("TnTSpawner", {
            "_delayBetweenTnt": 10, "_poolTNT": ref("Managers/TNT/Charges"),
            "_poolTNTPickup": ref("Managers/TNT/TNT Pickups"), "_poolBoostPickup": ref("Managers/TNT/Boost Pickups")})], [
            obj("Charges", [pool("TntCharge", 30)]),
            obj("TNT Pickups", [pool("TntPickup", 3)]),
            obj("Boost Pickups", [pool("BoostPickup", 3)])]),
        obj("FX", [comp("FXPool", {"_pool_Explosion": ref("Managers/FX/Explosions")})], [
            obj("Explosions", [pool("Explosion", 24, auto_return=2)])]),
        obj("Audio", [comp("AudioSource", {"volume": 0.8, "playOnAwake": False}),
                      comp("AudioController", {"_backgroundMusic": "Music", "_playMineHit": "MineHit"})]),
        obj("Sounds", [comp("AudioSource", {"volume": 1, "playOnAwake": False}),
                       comp("GameSounds", {"_source": ref("Managers/Sounds", "AudioSource"), "_coin": "CoinTick",
                                           "_pickup": "Pickup", "_upgrade": "Upgrade", "_fuse": "TntFuse",
                                           "_boom": "TntBoom", "_fanfare": "Fanfare", "_minTickInterval": 0.06})]),
        # The music has its own source: the hit sounds change their source's pitch.
        obj("Music", [comp("AudioSource", {"clip": "Music", "volume": 0.35, "loop": True, "playOnAwake": True})]),
        obj("Analytics Bridge", [comp("ProjectAnalyticsFacade")]),
        # Clear of the upgrade panel's trigger distance (the HUD's DistUpgradeAreaTrigger).
        obj("Arrival", [comp("ArrivalSpot", {"_clearance": 4.25})]),
    ])

def game_scene():
    smooth = {"_type": "LAMBDA", "_param": 0.12}
    ignore = {"_type": "IGNORE"}
    return {"name": "Game", "objects": [
        obj("Render Settings", [comp("SceneRenderSettings", {
            "fog": True, "fogStartDistance": 65, "fogEndDistance": 75, "fogColor": FOG,
            "ambientLight": [0.36, 0.34, 0.4]})]),
        obj("Initialisation", [comp("InitialisationFacade")]),
        obj("Analytics", [comp("AnalyticsFacade", {"_mainEventSystems": [ref("Analytics/Adjust Analytics")],
                                                   "_queuedEventSpacingSecs": 0.1}),
                          comp("InitialisationProxy", {"_targetScript": ref("Analytics", "AnalyticsFacade")})], [
            # The services do not exist here: their kits stand in (see mining-game --analytics-log).
            obj("Adjust Analytics", [comp("AnalyticsSystem_Adjust", {"_appToken_Android": "local"})]),
            obj("Engine Analytics", [comp("AnalyticsSystem_EngineAnalytics")]),
        ]),
        obj("Screen Settings", [comp("SetScreenSleepTimeout", {"_sleepTimeout": -1})]),
        # The debug menu (F12 or a three-finger tap), the log copy and the frame-rate display.
        obj("Debug Tools", [
            comp("DebugLogSerializer"),
            comp("VelmDebugMenuManager", {
                "_titleArea": [0.02, 0.02, 0.96, 0.05], "_infoDisplayArea": [0.02, 0.08, 0.96, 0.4],
                "_buttonArea": [0.02, 0.5, 0.96, 0.48], "_buttonColoumns": 3, "_buttonRows": 6,
                "_buttonSpacing": 5, "_scrollBarWidth": 20,
                "_titleTextStyle": {"fontSize": 26, "textColor": [1, 0.85, 0.3, 1], "alignment": "MiddleCenter"},
                "_infoTextStyle": {"fontSize": 15, "textColor": [0.9, 0.95, 1, 1], "wordWrap": False},
                "_buttonTextStyle": {"fontSize": 17, "textColor": [1, 1, 1, 1], "alignment": "MiddleCenter"}}),
            comp("DebugFPSDisplay", {"_guiTextPos": "UpperRight", "_guiTextPosAdjustNorm": [-0.02, 0.07],
                                     "_guiFontSize": 32, "_guiTextColour": [0.5, 1, 0.5, 1]}, enabled=False),
            comp("GameDebugMenu", {"_fpsDisplay": ref("Debug Tools", "DebugFPSDisplay"),
                                   "_profilerRect": [0.02, 0.76, 0.5, 0.16]})]),
        obj("Sun", [comp("Light", {"color": [1, 0.95, 0.86], "intensity": 1.05})], rotation=[55, -35, 0]),
        obj("Main Camera", [comp("Camera", {"fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 75,
                                            "backgroundColor": FOG})], tag="MainCamera", position=[0, 16, -8],
            rotation=[50, 0, 0]),
        obj("Camera Focus", [comp("SmoothedTransform", {
            "_targetTransform": ref("Miner"), "_updateType": "UPDATE",
            "_smoothingSpecPosX": smooth, "_smoothingSpecPosY": ignore, "_smoothingSpecPosZ": smooth,
            "_smoothingSpecRotX": ignore, "_smoothingSpecRotY": ignore, "_smoothingSpecRotZ": ignore})],
            position=[0, 0, 2]),
        # Looks down at the focus from behind and above; the shake rides on the noise channel.
        obj("Camera Rig", [
            comp("VirtualCamera", {"follow": ref("Camera Focus"), "followOffset": [0, 16, -10], "followDamping": 0,
                                   "priority": 10, "camera": ref("Main Camera")}),
            comp("PerlinNoiseChannel", {"amplitudeGain": 0, "frequencyGain": 0, "positionAmplitude": [0.08, 0.08, 0],
                                        "rotationAmplitude": [0.6, 0.6, 0.3], "frequency": 3}),
            comp("CameraController", {"_shakeAmp": 1.2, "_shakeFreq": 2, "_noiseDampSpeed": 6,
                                      "_virtualCamera": ref("Camera Rig"), "_cameraFocusPoint": ref("Camera Focus")})],
            position=[0, 16, -8], rotation=[50, 0, 0]),
        obj("Floor", [comp("BoxCollider", {"center": [0, -0.5, 0], "size": [40, 1, 240]}),
                      shape("Box", [0.2, 0.17, 0.15], [40, 1, 240], [0, -0.5, 0])],
            tag="Floor", layer="Floor", position=[0, 0, 80]),
        obj("Walls", None, [
            obj("Left Wall", [comp("BoxCollider", {"center": [0, 2, 0], "size": [0.5, 4, 240]})], position=[-8.25, 0, 80]),
            obj("Right Wall", [comp("BoxCollider", {"center": [0, 2, 0], "size": [0.5, 4, 240]})], position=[8.25, 0, 80]),
            obj("Back Wall", [comp("BoxCollider", {"center": [0, 2, 0], "size": [16.5, 4, 0.5]})], position=[0, 0, -1.5]),
            back_edge()]),
        # The HUD wakes before the currency component, which shows its values on it at once.
        hud(),
        managers(),
        miner(),
        levels(),
    ]}

def main():
    meshes.write_all(ROOT)
    make_media()
    write("resources/GameData.json", game_data())
    for k in KINDS:
        write("templates/Chunk_%s.json" % k, chunk_template(k))
    for name, slots, thresholds in ROCK_MIXES:
        write("templates/Rock_%s.json" % name, rock_template(name, slots, thresholds))
    write("templates/PlayersBase.json", players_base())
    write("templates/OreToBurnIcon.json", ore_icon_template())
    write("templates/CoinPopup.json", coin_popup_template())
    write("templates/RockCollectedPopup.json", rock_popup_template())
    write("templates/CoinParticle.json", coin_particle_template())
    write("templates/TntCharge.json", tnt_charge_template())
    write("templates/TntPickup.json", pickup_template("TNT Pickup", True))
    write("templates/BoostPickup.json", pickup_template("Boost Pickup", False))
    write("templates/Explosion.json", explosion_template())
    for name, clip in miner_clips().items():
        write("animation/%s.clip.json" % name, clip)
    write("animation/Miner.controller.json", miner_controller())
    for name, controller in widget_controllers().items():
        write("animation/%s.controller.json" % name, controller)
    for name, clip in ui_clips().items():
        write("animation/%s.clip.json" % name, clip)
    write("scenes/Game.json", game_scene())
    write_levels_bundle()

# The level chain also as a scene bundle (mining-game --levels URL): a zip archive of the scene
# "Levels" (the one object of that name) and the templates its levels use, with its version entry.
# Fixed entry times keep the archive the same from run to run.
BUNDLE_FORMAT_VERSION = 1

def write_levels_bundle():
    import zipfile
    entries = {"version": "%d\n" % BUNDLE_FORMAT_VERSION,
               "scenes/Levels.json": dump({"objects": [levels()]})}
    for name in ["PlayersBase"] + ["Rock_" + n for n, _, _ in ROCK_MIXES] + ["Chunk_" + k for k in KINDS]:
        with open(os.path.join(ROOT, "templates", name + ".json")) as f:
            entries["templates/%s.json" % name] = f.read()
    path = os.path.join(ROOT, "bundles", "levels.bundle")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for entry in sorted(entries):
            info = zipfile.ZipInfo(entry, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, entries[entry])

main()
