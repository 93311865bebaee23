#!/usr/bin/env python3
"""Plays the game with the scripted player for a few seeds and prints the pacing: when the first
upgrade came and how many minutes each completed level took (from the game's own log lines).

Usage: tools/pacing.py [--game PATH] [--seconds S] [--seeds 1-5]
Each run keeps its progress in a fresh temporary folder, never in the player's save."""
import argparse, os, re, subprocess, sys, tempfile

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
    firsts, levels = [], {}
    for seed in range(first, last + 1):
        with tempfile.TemporaryDirectory(prefix="velm-pacing-") as data:
            run = subprocess.run([a.game, "--headless", "--autoplay", "--seed", str(seed), "--data-dir", data,
                                  "--seconds", str(a.seconds)], capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("pacing: seed %d failed (%d): %s" % (seed, run.returncode, run.stderr[-500:]))
        up = re.search(r"First upgrade of the run after (\d+) s", run.stderr)
        done = [(int(n), int(s)) for n, s in re.findall(r"Level (\d+) complete after (\d+) s", run.stderr)]
        firsts.append(int(up.group(1)) if up else None)
        for n, s in done:
            levels.setdefault(n, []).append(s / 60)
        print("seed %d: first upgrade %s; %s" % (
            seed, "%s s" % up.group(1) if up else "none",
            ", ".join("level %d %.1f min" % (n, s / 60) for n, s in done) or "no level completed"))
    known = [f for f in firsts if f is not None]
    if known:
        print("first upgrade: %d-%d s" % (min(known), max(known)))
    for n in sorted(levels):
        t = levels[n]
        print("level %d: %.1f-%.1f min (%d of %d seeds)" % (n, min(t), max(t), len(t), last - first + 1))

main()
