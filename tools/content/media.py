# Small PNG icons drawn from signed-distance shapes, and the background music as a WAV.
import math, struct, zlib, os, random

def write_png(path, w, h, pixel):
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            row += bytes([max(0, min(255, int(round(c * 255)))) for c in (r, g, b, a)])
        rows.append(bytes(row))
    raw = b"".join(rows)
    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)

def clamp01(v):
    return max(0.0, min(1.0, v))

def cover(d, aa=1.0):
    # Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is d.
    return clamp01(0.5 - d / aa)

def over(dst, src):
    sr, sg, sb, sa = src
    dr, dg, db, da = dst
    a = sa + da * (1 - sa)
    if a <= 0:
        return (0, 0, 0, 0)
    return ((sr * sa + dr * da * (1 - sa)) / a, (sg * sa + dg * da * (1 - sa)) / a,
            (sb * sa + db * da * (1 - sa)) / a, a)

def shade(c, k):
    return tuple(clamp01(x * k) for x in c[:3])

def sd_polygon(px, py, pts):
    # Signed distance to a convex or concave polygon (even-odd rule).
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        wx, wy = px - ax, py - ay
        t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey))
        dx, dy = wx - ex * t, wy - ey * t
        d = min(d, math.hypot(dx, dy))
        if (ay > py) != (by > py) and px < ax + (py - ay) * ex / ey:
            inside = not inside
    return -d if inside else d

def sd_circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r

def sd_segment(px, py, ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    t = clamp01(((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey))
    return math.hypot(px - ax - ex * t, py - ay - ey * t) - r

def gem_icon(path, colour, size=64):
    s = size
    outer = [(0.5 * s, 0.06 * s), (0.9 * s, 0.36 * s), (0.5 * s, 0.94 * s), (0.1 * s, 0.36 * s)]
    table = [(0.32 * s, 0.36 * s), (0.68 * s, 0.36 * s), (0.5 * s, 0.8 * s)]
    def px(x, y):
        c = (0, 0, 0, 0)
        c = over(c, (0.05, 0.04, 0.06, cover(sd_polygon(x, y, outer) - 2.5)))
        c = over(c, shade(colour, 0.8) + (cover(sd_polygon(x, y, outer)),))
        c = over(c, shade(colour, 1.15) + (cover(sd_polygon(x, y, table)),))
        shine = [(0.5 * s, 0.1 * s), (0.64 * s, 0.32 * s), (0.38 * s, 0.32 * s)]
        c = over(c, (1, 1, 1, 0.55 * cover(sd_polygon(x, y, shine))))
        return c
    write_png(path, s, s, px)

def coin_icon(path, size=64):
    s = size
    def px(x, y):
        c = (0, 0, 0, 0)
        c = over(c, (0.45, 0.28, 0.02, cover(sd_circle(x, y, s / 2, s / 2, 0.46 * s))))
        c = over(c, (1.0, 0.78, 0.15, cover(sd_circle(x, y, s / 2, s / 2, 0.40 * s))))
        c = over(c, (1.0, 0.9, 0.45, cover(sd_circle(x, y, s / 2, s / 2, 0.26 * s) + 0.0) * 0.0))
        c = over(c, (0.85, 0.58, 0.05, cover(abs(sd_circle(x, y, s / 2, s / 2, 0.3 * s)) - 1.6)))
        c = over(c, (1, 1, 0.85, 0.6 * cover(sd_circle(x, y, 0.38 * s, 0.34 * s, 0.07 * s))))
        return c
    write_png(path, s, s, px)

def tnt_icon(path, size=64):
    s = size
    def px(x, y):
        c = (0, 0, 0, 0)
        for i, cx in enumerate((0.3, 0.5, 0.7)):
            d = sd_segment(x, y, cx * s, 0.32 * s, cx * s, 0.9 * s, 0.095 * s)
            c = over(c, (0.25, 0.02, 0.02, cover(d - 1.5)))
            c = over(c, (0.85 - 0.08 * i, 0.13, 0.1, cover(d)))
        band = sd_polygon(x, y, [(0.18 * s, 0.55 * s), (0.82 * s, 0.55 * s), (0.82 * s, 0.65 * s), (0.18 * s, 0.65 * s)])
        c = over(c, (0.95, 0.85, 0.6, cover(band)))
        c = over(c, (0.9, 0.9, 0.85, cover(sd_segment(x, y, 0.5 * s, 0.32 * s, 0.62 * s, 0.12 * s, 0.025 * s))))
        c = over(c, (1.0, 0.85, 0.2, cover(sd_circle(x, y, 0.63 * s, 0.1 * s, 0.07 * s))))
        return c
    write_png(path, s, s, px)

def bolt_icon(path, size=64):
    s = size
    bolt = [(0.58 * s, 0.04 * s), (0.22 * s, 0.56 * s), (0.46 * s, 0.56 * s), (0.38 * s, 0.96 * s),
            (0.8 * s, 0.4 * s), (0.55 * s, 0.4 * s)]
    def px(x, y):
        c = (0, 0, 0, 0)
        c = over(c, (0.35, 0.2, 0.0, cover(sd_polygon(x, y, bolt) - 2.5)))
        c = over(c, (1.0, 0.85, 0.1, cover(sd_polygon(x, y, bolt))))
        return c
    write_png(path, s, s, px)

def joystick_ring(path, size=128):
    # A white ring with a faint fill, tinted by the image that shows it.
    s = size
    def px(x, y):
        d = sd_circle(x, y, s / 2, s / 2, s / 2 - 6)
        fill = 0.18 * cover(d)
        ring = cover(abs(d + 4) - 4)
        return (1, 1, 1, max(fill, ring))
    write_png(path, s, s, px)

def joystick_knob(path, size=64):
    s = size
    def px(x, y):
        return (1, 1, 1, cover(sd_circle(x, y, s / 2, s / 2, s / 2 - 3)))
    write_png(path, s, s, px)

def pick_icon(path, head, size=96):
    s = size
    def px(x, y):
        c = (0, 0, 0, 0)
        # Drawn 0.07 of the size left of centre so the head's right tip and outline stay inside.
        handle = sd_segment(x, y, 0.18 * s, 0.85 * s, 0.61 * s, 0.3 * s, 0.045 * s)
        c = over(c, (0.1, 0.06, 0.03, cover(handle - 2)))
        c = over(c, (0.55, 0.35, 0.18, cover(handle)))
        # The head: a thick arc around the top of the handle.
        cx, cy, r = 0.55 * s, 0.62 * s, 0.42 * s
        dist = math.hypot(x - cx, y - cy)
        ang = math.atan2(y - cy, x - cx)
        in_arc = -2.6 < ang < -0.55
        ring = abs(dist - r) - 0.07 * s
        if in_arc:
            c = over(c, (0.08, 0.08, 0.1, cover(ring - 2)))
            c = over(c, tuple(head) + (cover(ring),))
            c = over(c, (1, 1, 1, 0.35 * cover(abs(dist - r - 0.03 * s) - 0.015 * s)))
        for a in (-2.6, -0.55):
            ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
            tip = sd_circle(x, y, ex, ey, 0.07 * s)
            c = over(c, (0.08, 0.08, 0.1, cover(tip - 2)))
            c = over(c, tuple(head) + (cover(tip),))
        return c
    write_png(path, s, s, px)

def music_wav(path, seconds=64.0, rate=11025):
    # A calm pentatonic loop: a soft triangle melody over a sine bass, ending where it began. Each
    # 8 s phrase moves to another key of the progression, so a minute passes before it repeats.
    beat = 0.5
    keys = [0, 5, 7, 0, -3, 2, 7, 0]
    melody = [0, 2, 4, 7, 4, 2, 9, 7, 4, 2, 0, 2, 4, 4, 2, None]
    bass = [-12, -12, -5, -5, -8, -8, -10, -10]
    base = 220.0
    n = int(seconds * rate)
    out = bytearray()
    for i in range(n):
        t = i / rate
        step = int(t / beat)
        local = t - step * beat
        v = 0.0
        key = keys[int(t / (beat * len(melody))) % len(keys)]
        note = melody[step % len(melody)]
        if note is not None:
            f = base * 2 ** ((note + key) / 12)
            env = min(1.0, local / 0.02) * math.exp(-local * 3.5)
            ph = (t * f) % 1.0
            tri = 4 * abs(ph - 0.5) - 1
            v += 0.22 * env * tri
        bstep = int(t / (beat * 2))
        blocal = t - bstep * beat * 2
        fb = base * 2 ** ((bass[bstep % len(bass)] + key) / 12)
        benv = min(1.0, blocal / 0.05) * (0.6 + 0.4 * math.exp(-blocal * 2))
        v += 0.16 * benv * math.sin(2 * math.pi * fb * t)
        # Fade the ends so the loop has no click.
        edge = min(1.0, t / 0.01, (seconds - t) / 0.01)
        s = int(max(-1.0, min(1.0, v * edge)) * 32767)
        out += struct.pack("<h", s)
    hdr = b"RIFF" + struct.pack("<I", 36 + len(out)) + b"WAVE"
    hdr += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
    hdr += b"data" + struct.pack("<I", len(out))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(hdr + out)

def fanfare_wav(path, rate=22050):
    # A rising major arpeggio and a held chord: the level is done.
    notes = [(0.0, 0), (0.12, 4), (0.24, 7), (0.36, 12)]
    seconds = 1.6
    base = 523.25
    out = bytearray()
    for i in range(int(seconds * rate)):
        t = i / rate
        v = 0.0
        for start, semis in notes:
            if t < start:
                continue
            local = t - start
            f = base * 2 ** (semis / 12)
            env = min(1.0, local / 0.01) * math.exp(-local * (1.6 if semis == 12 else 3.0))
            ph = (t * f) % 1.0
            v += 0.16 * env * (0.6 * math.sin(2 * math.pi * ph) + 0.4 * (4 * abs(ph - 0.5) - 1))
        edge = min(1.0, (seconds - t) / 0.05)
        out += struct.pack("<h", int(max(-1.0, min(1.0, v * edge)) * 32767))
    hdr = b"RIFF" + struct.pack("<I", 36 + len(out)) + b"WAVE"
    hdr += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
    hdr += b"data" + struct.pack("<I", len(out))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(hdr + out)
