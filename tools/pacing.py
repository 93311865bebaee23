#!/usr/bin/env python3
"""Plays the game with the scripted player for a few seeds and prints the pacing: when the first
upgrade came, the time between the upgrades after it, and how many minutes each completed level
took (from the game's own log lines).

Usage: tools/pacing.py [--game PATH] [--seconds S] [--seeds 1-5]
Each run keeps its progress in a fresh temporary folder, never in the player's save."""
import argparse, os, re, subprocess, sys, tempfile

def Spread(values):
    """The median and the middle half of a list of seconds, as "median 40 s (30-55 s)"."""
    if not values:
        return "none"
    v = sorted(values)
    at = lambda q: v[min(len(v) - 1, int(q * (len(v) - 1) + 0.5))]
    return "median %d s (%d-%d s)" % (at(0.5), at(0.25), at(0.75))

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--game", default=os.path.join(here, "..", "build", "release", "app", "mining-game"))
    p.add_argument("--seconds", type=float, default=1800, help="simulated seconds per seed (default 1800)")
    p.add_argument("--seeds", default="1-5", help="a range A-B or one seed (default 1-5)")
    a = p.parse_args()
    if not os.access(a.game, os.X_OK):
        sys.exit("pacing: no game at %s (build it, or pass --game)" % a.game)
    m = re.fullmatch(r"(\d+)(?:-(\d+))?", a.seeds)
    if not m:
        sys.exit("pacing: --seeds expects A-B or a number, not %r" % a.seeds)
    first, last = int(m.group(1)), int(m.group(2) or m.group(1))
    firsts, levels, gaps = [], {}, []
    for seed in range(first, last + 1):
        with tempfile.TemporaryDirectory(prefix="velm-pacing-") as data:
            run = subprocess.run([a.game, "--headless", "--autoplay", "--seed", str(seed), "--data-dir", data,
                                  "--seconds", str(a.seconds)], capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("pacing: seed %d failed (%d): %s" % (seed, run.returncode, run.stderr[-500:]))
        up = re.search(r"First upgrade of the run after (\d+) s", run.stderr)
        done = [(int(n), int(s)) for n, s in re.findall(r"Level (\d+) complete after (\d+) s", run.stderr)]
        firsts.append(int(up.group(1)) if up else None)
        times = [int(t) for _, t in re.findall(r"Power (\d+) after (\d+) s", run.stderr)]
        seed_gaps = [b - a for a, b in zip(times, times[1:])]
        gaps.extend(seed_gaps)
        for n, s in done:
            levels.setdefault(n, []).append(s / 60)
        print("seed %d: first upgrade %s; %d upgrades, gaps %s; %s" % (
            seed, "%s s" % up.group(1) if up else "none", len(times), Spread(seed_gaps),
            ", ".join("level %d %.1f min" % (n, s / 60) for n, s in done) or "no level completed"))
    known = [f for f in firsts if f is not None]
    if known:
        print("first upgrade: %d-%d s" % (min(known), max(known)))
    if gaps:
        print("gap between upgrades: %s" % Spread(gaps))
    for n in sorted(levels):
        t = levels[n]
        print("level %d: %.1f-%.1f min (%d of %d seeds)" % (n, min(t), max(t), len(t), last - first + 1))

main()
