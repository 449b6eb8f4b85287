#!/usr/bin/env python3
"""How long a match takes a brisk player: the real binary plays the first tournament match of
each seed headless, the computer making the player's choices a second after each screen opens
(--autoplay), and the game's own record of the match gives the figures.

    tools/match-pace.py [--seeds 1-8] [--overs-index 0] [--build build] [--jobs 4] [--no-replays]

For each seed: the match's length (scene start to the decision, the player's clock) and, for
the deliveries the player batted and bowled, the seconds from the bowler setting off to the
next ball's pitch view opening (the walk-off, the line-up cards and the over's end included).
The last lines sum all seeds up: mean and median a delivery, mean and longest match.
--no-replays plays with the replays' setting off (the brisk player skips them a second in).
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

# The overs' buttons on the match set-up screen, by OverIndex (3, 5, 10, 20 overs).
OVER_TAPS = [(495, 440), (590, 440), (495, 510), (590, 510)]


def script_for(over_index, replays):
    x, y = OVER_TAPS[over_index]
    return "\n".join(([] if replays else ["pref replaysON 1"]) + [
        "until frontend.state TOUR_TEAMS_MATCH 120",
        "frames 1",
        f"tap {x} {y}",
        "until scene InGame 600",
        "until scene MainMenu 7200",
        "frames 2",
        "quit",
        "",
    ])


def play(build, seed, over_index, replays, workdir):
    script = os.path.join(workdir, f"pace-{seed}.script")
    dump = os.path.join(workdir, f"pace-{seed}.json")
    with open(script, "w") as f:
        f.write(script_for(over_index, replays))
    cmd = [os.path.join(build, "crease"), "--headless", "--autoplay", "--ads", "off", "--seed", str(seed),
           "--data-dir", os.path.join(workdir, f"data-{seed}"), "--script", script, "--dump-state", dump]
    run = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        raise RuntimeError(f"seed {seed}: exit {run.returncode}\n{run.stderr[-2000:]}")
    with open(dump) as f:
        state = json.load(f)
    return state["matches"][0]


def delivery_seconds(match):
    """(player batting, seconds from the run-up to the next ball ready) per delivery."""
    out = []
    first = match["player_batted_first"]
    for d in match["deliveries"]:
        if d.get("run_up") is None or d.get("next_ready") is None:
            continue  # the innings' or the match's last ball: no next ball in this innings
        batting = first if d["innings"] == 1 else not first
        out.append((batting, d["next_ready"] - d["run_up"]))
    return out


def summary(values):
    if not values:
        return "-"
    return f"mean {statistics.mean(values):5.2f} s, median {statistics.median(values):5.2f} s ({len(values)})"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seeds", default="1-8")
    ap.add_argument("--overs-index", type=int, default=0, choices=range(4))
    ap.add_argument("--build", default="build")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--no-replays", action="store_true")
    args = ap.parse_args()
    first, _, last = args.seeds.partition("-")
    seeds = range(int(first), int(last or first) + 1)
    with tempfile.TemporaryDirectory(prefix="crease-pace-") as work:
        with ThreadPoolExecutor(max_workers=min(args.jobs, 4)) as pool:
            matches = list(pool.map(lambda s: play(args.build, s, args.overs_index, not args.no_replays, work), seeds))
    bat_all, bowl_all, lengths = [], [], []
    for seed, m in zip(seeds, matches):
        ds = delivery_seconds(m)
        bat = [s for b, s in ds if b]
        bowl = [s for b, s in ds if not b]
        bat_all += bat
        bowl_all += bowl
        lengths.append(m["seconds"])
        print(f"seed {seed}: {m['overs']} overs, match {m['seconds'] / 60:4.1f} min; batting {summary(bat)}; "
              f"bowling {summary(bowl)}")
    print(f"batting: {summary(bat_all)}")
    print(f"bowling: {summary(bowl_all)}")
    print(f"a delivery: {summary(bat_all + bowl_all)}")
    print(f"match: mean {statistics.mean(lengths) / 60:.2f} min, longest {max(lengths) / 60:.2f} min")
    return 0


if __name__ == "__main__":
    sys.exit(main())
