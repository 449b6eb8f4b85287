#!/usr/bin/env python3
"""A scripted batsman for the player's side, through the real game, headless.

Each seed plays one tournament match (the rest of it autoplayed: the toss, the screens, the
player's bowling) in which the player's innings is batted by this driver, a line at a time,
through a named pipe (`--script` on a pipe, `--own-batting`): it swipes, aims and runs as a
player would, from what the state dump shows.

  tools/batting-trial.py player [--at best|release|SECONDS] [--loft] [options]
      the good player: swipes at the moment given (the best moment: the ball arriving, 0.15 s
      before it reaches the bat; release: as it leaves the hand; or SECONDS after the release),
      aims into the widest gap of the field, runs a single at once off every ball he hits.
      Prints each match and the share won, the player's wickets and runs.
  tools/batting-trial.py window [options]
      the same player, swiping at delays from the release (0 to 0.9 s, in turn ball by ball):
      the share of strokes that meet the ball and their runs, by the swipe's moment.
Options: --seeds FIRST-LAST (1-10)  --overs 3|5|10|20 (10)  --difficulty easy|medium|hard
(medium)  --jobs N (4)  --build DIR (build).
"""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

DIFFICULTY_TAP = {"easy": "772 430", "medium": "772 475", "hard": "772 520"}
OVERS_TAP = {3: "495 440", 5: "590 440", 10: "495 510", 20: "590 510"}
WINDOW_DELAYS = [0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9]
CONTACT_Z = 26.5      # about where the bat meets the ball, along the pitch
BEST_LEAD = 0.15      # the best moment: this long before the ball reaches the bat
SWIPE_TAKES = 0.05    # a quick swipe's end is read this long after it starts
STRIKER_Z = 27.6      # where he stands
DELIVERY_LIMIT = 45   # game seconds from the release: every delivery ends within it
TAKE_RUN = "894 417"  # the take-run button
LOFT = "813 507"      # the loft toggle


class Stuck(Exception):
    pass


def launch_lines(overs, difficulty):
    return ("pref GameFirstStart 2\npref unbiasedTimer \"99999999999\"\npref FirstLaunch 1\n"
            "pref showBowlingTutorial -1\npref showBattingtutorial -1\npref TotalCoinsEarned 1000000\nframes 3\n"
            "tap 215 325\nuntil frontend.state SELECT_TEAM_TOUR 2\nframes 1\ntap 700 336\nframes 1\n"
            "tap 907 586\nuntil frontend.state GROUP_POINTS_TABLE 2\nframes 1\n"
            "tap 914 594\nuntil frontend.state TOUR_TEAMS_MATCH 2\nframes 1\n"
            f"tap {OVERS_TAP[overs]}\nframes 1\ntap {DIFFICULTY_TAP[difficulty]}\nframes 1\n"
            "tap 907 586\nuntil frontend.state INGAME 2\n")


class Game:
    """The real binary, fed one line at a time; every dump read back as it is written."""

    def __init__(self, build, seed, work):
        self.work = work
        self.pipe = os.path.join(work, "script")
        os.mkfifo(self.pipe)
        self.dumps = 0
        args = [os.path.join(build, "crease"), "--headless", "--data-dir", os.path.join(work, "data"),
                "--assets", os.path.join(build, "assets"), "--script", self.pipe, "--ads", "off",
                "--seed", str(seed), "--autoplay-match", "--own-batting"]
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "log"), "w"))
        self.out = open(self.pipe, "w")

    def send(self, text):
        self.out.write(text if text.endswith("\n") else text + "\n")
        self.out.flush()

    def dump(self):
        self.dumps += 1
        path = os.path.join(self.work, f"d{self.dumps % 2}.json")
        if os.path.exists(path):
            os.remove(path)
        self.send(f"dump {path}")
        while not os.path.exists(path):  # written whole, then renamed into place
            if self.proc.poll() is not None:
                raise RuntimeError("the game ended: " + open(os.path.join(self.work, "log")).read()[-400:])
            time.sleep(0.0005)
        with open(path) as f:
            return json.load(f)

    def step(self, frames):
        self.send(f"frames {frames}")
        return self.dump()

    def close(self):
        try:
            self.send("quit")
            self.out.close()
        except BrokenPipeError:
            pass
        self.proc.wait(timeout=60)


def widest_gap_heading(d):
    """The heading (0 is towards the keeper, 180 past the bowler) of the middle of the widest
    gap between the fielders in front of square, as the striker sees them."""
    bx = d["ingame"]["batsman"]["x"]
    headings = []
    for f in d["ingame"]["fielders"]["list"]:
        if not f["active"] or f["twin"]:
            continue
        x, _, z = f["position"]
        h = math.degrees(math.atan2(x - bx, z - STRIKER_Z)) % 360
        if 70 <= h <= 290:
            headings.append(h)
    edges = sorted([70.0] + headings + [290.0])
    best = max(range(len(edges) - 1), key=lambda i: edges[i + 1] - edges[i])
    return (edges[best] + edges[best + 1]) / 2


def swipe_for(heading, hand):
    a = (70 - heading) % 360
    # Clear of the angles that play no stroke for his hand.
    if hand == "RH_BATSMAN" and a >= 352:
        a = 351
    if hand == "LH_BATSMAN" and 172 <= a <= 180:
        a = 171 if a < 176 else 181
    ux, uy = math.cos(math.radians(a)), -math.sin(math.radians(a))  # the screen's y runs down
    cx, cy, half = 480, 330, 90
    return f"swipe {cx - half * ux:.0f} {cy - half * uy:.0f} {cx + half * ux:.0f} {cy + half * uy:.0f} 0.03"


def delivery_over(d):
    return d["ingame"].get("state") != "READY_TO_PLAY" or len(d.get("matches", [])) > 0


def face(game, d, moment, loft, log):
    """One ball to the player: wait for the release, swipe at `moment`, run at once if he hit it."""
    g = d["ingame"]
    if loft and g["state"] == "START_BOWLING" and g["hud"]["loft_toggle"]["shown"] and not g["hud"]["loft_toggle"]["on"]:
        game.send(f"tap {LOFT}")
    while d["ingame"]["ball"]["phase"] != 1:
        if delivery_over(d) and d["ingame"]["state"] != "START_BOWLING":
            return d
        d = game.step(1)
    released_at = d["time"]["game"]
    swipe_z = None
    if moment == "best":
        # The ball's pace along the pitch from its last two positions (it moves at the
        # physics steps): the swipe ends the best moment before it reaches the bat.
        seen = None
        for _ in range(150):
            z, t = d["ingame"]["ball"]["position"][2], d["time"]["game"]
            if seen and z != seen[0]:
                vz = (z - seen[0]) / (t - seen[1])
                if vz > 1 and (CONTACT_Z - z) / vz <= BEST_LEAD + SWIPE_TAKES:
                    break
            if not seen or z != seen[0]:
                seen = (z, t)
            if delivery_over(d) or z >= CONTACT_Z:
                break
            d = game.step(1)
    elif moment != "release":
        while d["time"]["game"] - released_at < float(moment) - 1e-6 and not delivery_over(d):
            d = game.step(1)
    if delivery_over(d):
        return d
    swipe_z = d["ingame"]["ball"]["position"][2]
    game.send(swipe_for(widest_gap_heading(d), d["ingame"]["batsman"]["hand"]))
    d = game.step(1)
    for _ in range(90):  # until the bat or the pads meet it, or it has gone by
        b = d["ingame"]["ball"]
        if b["struck"] or b["hit_body"] or b["bowled"] or b["at_keeper"] or delivery_over(d):
            break
        d = game.step(1)
    struck = d["ingame"]["ball"]["struck"]
    if struck and not delivery_over(d):
        game.send(f"tap {TAKE_RUN}")
    timing = d["ingame"]["batsman"]["timing"]
    while not delivery_over(d):
        if d["time"]["game"] - released_at > DELIVERY_LIMIT:
            raise Stuck(f"a delivery did not end within {DELIVERY_LIMIT} s (state dump {game.work})")
        d = game.step(10)
    log.append({"delay": round(float(moment), 2) if moment not in ("best", "release") else moment,
                "swipe_z": swipe_z, "struck": struck, "timing": timing,
                "delivery": (d["ingame"].get("deliveries") or [{}])[-1]})
    return d


def play(build, seed, overs, difficulty, moment, loft):
    work = tempfile.mkdtemp(prefix=f"crease-trial-{seed}-")
    game = Game(build, seed, work)
    log = []
    try:
        game.send(launch_lines(overs, difficulty))
        d = game.dump()
        k = 0
        while not d.get("matches"):
            g = d.get("ingame", {})
            if g.get("player_batting") and g.get("state") in ("START_BOWLING", "READY_TO_PLAY"):
                m = moment
                if moment == "window":
                    m = str(WINDOW_DELAYS[k % len(WINDOW_DELAYS)])
                    k += 1
                d = face(game, d, m, loft, log)
                if d.get("matches"):
                    break
                d = game.step(5)
            else:
                d = game.step(5 if g.get("player_batting") else 30)
        match = d["matches"][-1]
    except Stuck as e:
        print(f"seed {seed}: {e}", file=sys.stderr)
        game.proc.kill()
        return None, log
    finally:
        if game.proc.poll() is None:
            game.close()
    subprocess.run(["rm", "-rf", work])
    return match, log


def innings_of_player(match):
    return match["innings"][0 if match["player_batted_first"] else 1]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("mode", choices=["player", "window"])
    ap.add_argument("--at", default="best")
    ap.add_argument("--loft", action="store_true")
    ap.add_argument("--seeds", default="1-10")
    ap.add_argument("--overs", type=int, default=10, choices=[3, 5, 10, 20])
    ap.add_argument("--difficulty", default="medium", choices=list(DIFFICULTY_TAP))
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--build", default="build")
    a = ap.parse_args()
    first, last = (int(v) for v in a.seeds.split("-"))
    moment = "window" if a.mode == "window" else a.at
    with ThreadPoolExecutor(max_workers=max(1, min(a.jobs, 4))) as pool:
        runs = list(pool.map(lambda s: (s, *play(a.build, s, a.overs, a.difficulty, moment, a.loft)),
                             range(first, last + 1)))
    stuck = [s for s, m, _ in runs if m is None]
    runs = [r for r in runs if r[1] is not None]
    if stuck:
        print(f"stuck (left out): seeds {', '.join(map(str, stuck))}")
    if a.mode == "player":
        won = outs = runs_total = balls = fours = sixes = 0
        how_counts = {}
        for seed, match, _ in runs:
            inn = innings_of_player(match)
            won += bool(match["result"]["player_won"])
            outs += inn["wickets"]
            runs_total += inn["total"]
            balls += inn["balls"]
            mine = [x for x in match.get("deliveries", []) if x.get("innings") == (1 if match["player_batted_first"] else 2)]
            hows = [x.get("how_out", "") for x in mine if x.get("wicket")]
            for h in hows:
                how_counts[h] = how_counts.get(h, 0) + 1
            fours += sum(1 for x in mine if x.get("runs") == 4)
            sixes += sum(1 for x in mine if x.get("runs") == 6)
            print(f"seed {seed}: {'won ' if match['result']['player_won'] else 'lost'} {inn['total']}/{inn['wickets']} "
                  f"in {inn['balls']} balls; out: {', '.join(hows) or '-'}")
        n = len(runs)
        print(f"{a.difficulty}, {a.overs} overs, swipe at {a.at}{', lofted' if a.loft else ''}: won {won}/{n} "
              f"({100 * won / n:.0f} %), out {outs / n:.1f} times an innings, {runs_total / n:.0f} runs "
              f"({6 * runs_total / max(1, balls):.1f} an over), {fours} fours and {sixes} sixes in all; out: "
              + (", ".join(f"{k} {v}" for k, v in sorted(how_counts.items())) or "-"))
    else:
        rows = {}
        for _, _, log in runs:
            for e in log:
                rows.setdefault(e["delay"], []).append(e)
        print(f"{a.difficulty}, {a.overs} overs: the swipe's moment after the release")
        print("delay s | ball z at swipe | strokes | met the ball | runs a stroke | runs a stroke met | grades")
        for delay in sorted(rows):
            es = rows[delay]
            met = [e for e in es if e["struck"]]
            zs = [e["swipe_z"] for e in es if e["swipe_z"] is not None]
            runs_of = lambda e: e["delivery"].get("runs", 0)
            grades = {}
            for e in es:
                grades[e["timing"] or "-"] = grades.get(e["timing"] or "-", 0) + 1
            top = ", ".join(f"{k} {v}" for k, v in sorted(grades.items(), key=lambda kv: -kv[1])[:3])
            print(f"{delay:7} | {sum(zs) / max(1, len(zs)):15.1f} | {len(es):7} | {100 * len(met) / len(es):11.0f} % | "
                  f"{sum(map(runs_of, es)) / len(es):13.2f} | {sum(map(runs_of, met)) / max(1, len(met)):17.2f} | {top}")


if __name__ == "__main__":
    sys.exit(main())
