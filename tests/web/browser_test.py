"""The browser build played in Debian's chromium (headless, WebGL 2 on SwiftShader) by touch.

    browser_test.py SITE DESKTOP_BINARY ASSETS [unittest arguments]

Exits 77 (skipped) when there is no web build in SITE. The desktop binary renders the same
screens offscreen for the pictures the page's are compared with.
"""
import math
import os
import subprocess
import sys
import tempfile
import time
import unittest

SITE, DESKTOP, ASSETS = (sys.argv[1:4] + [None] * 3)[:3]
if __name__ == "__main__" and (not SITE or not os.path.exists(os.path.join(SITE, "crease.wasm"))):
    # Before selenium is imported: a machine with no web build may not have it either.
    print("no web build at %s (./setup.sh web makes one): skipped" % SITE)
    sys.exit(77)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page import Browser, Game, Site, get  # noqa: E402
# A fixed day (the daily bonus depends on it), a seed, adverts that finish at once, and the
# desktop's 60 frames a second whatever the browser's own rate.
RUN = {"seed": 7, "clock": 1767225600, "ads": "instant", "dt": "0.0166667"}
CLAIM = (698, 411)
MENU_STORE, MENU_TOURNAMENT = (530, 289), (215, 325)
STORE_WIN_TOSS, STORE_POPUP_OK = (690, 238), (485, 383)
NEXT, POINTS_NEXT = (907, 586), (914, 594)
THREE_OVERS, HARD = (495, 440), (772, 520)
EXIT_NO = (576, 454)


def desktop_shot(script, name):
    """The same screen rendered by the desktop game, offscreen, as a PNG's bytes."""
    work = tempfile.mkdtemp(prefix="crease-web-ref-")
    shot = os.path.join(work, name + ".png")
    with open(os.path.join(work, "s.txt"), "w") as f:
        f.write(script + "screenshot %s\nquit\n" % shot)
    args = [DESKTOP, "--offscreen", "--size", "960x640", "--data-dir", os.path.join(work, "data"),
            "--assets", ASSETS, "--script", os.path.join(work, "s.txt"), "--seed", str(RUN["seed"]),
            "--clock", str(RUN["clock"]), "--ads", RUN["ads"], "--dt", RUN["dt"]]
    subprocess.run(args, check=True, capture_output=True, timeout=120)
    with open(shot, "rb") as f:
        return f.read()


class BrowserCase(unittest.TestCase):
    def setUp(self):
        self.site = Site(SITE)
        self.browser = Browser()
        self.addCleanup(self.site.close)
        self.addCleanup(self.browser.close)

    def game(self, extra=None):
        return Game(self.browser, self.site.url).open({**RUN, **(extra or {})})

    def assertLooksLike(self, game, reference, name):
        got = game.screenshot_png()
        diff = game.compare(got, reference)
        keep = os.environ.get("CREASE_WEB_SHOTS")
        if keep:
            os.makedirs(keep, exist_ok=True)
            for suffix, data in (("web", got), ("desktop", reference)):
                with open(os.path.join(keep, "%s_%s.png" % (name, suffix)), "wb") as f:
                    f.write(data)
        self.assertEqual((diff.get("width"), diff.get("height")), (960, 640), diff)
        # The same picture: WebGL on SwiftShader and GL on llvmpipe round a little apart, and
        # the page's frame may be a frame or two from the desktop's on an animated screen.
        self.assertLess(diff["mean"], 3.0, "%s: %s" % (name, diff))
        self.assertLess(diff["over"], 0.01, "%s: %s" % (name, diff))


class Progress(BrowserCase):
    def test_bonus_store_and_tournament_by_touch_survive_a_reload(self):
        g = self.game()
        s = g.until("frontend.state", "DAILY_BONUS")
        self.assertEqual(s["coins"], 1000)
        g.frames(60)
        self.assertLooksLike(g, desktop_shot("until frontend.state DAILY_BONUS 10\nframes 60\n", "bonus"), "bonus")

        # One finger down on nothing: a second one on the claim button is not read.
        g.touch("touchStart", [(0, (100, 600))])
        g.frames(2)
        g.touch("touchStart", [(0, (100, 600)), (1, CLAIM)])
        g.frames(2)
        g.touch("touchEnd", [(0, (100, 600))])
        g.frames(2)
        g.touch("touchEnd", [])
        g.frames(5)
        s = g.state()
        self.assertEqual((get(s, "frontend.state"), s["coins"]), ("DAILY_BONUS", 1000))

        g.tap(*CLAIM)
        s = g.until("frontend.state", "MAIN_MENU")
        self.assertEqual(s["coins"], 1200)
        self.assertEqual(get(s, "prefs.TotalCoinsEarned"), 1200)
        g.frames(60)
        self.assertLooksLike(g, desktop_shot("until frontend.state DAILY_BONUS 10\ntap %d %d\n"
                                             "until frontend.state MAIN_MENU 10\nframes 60\n" % CLAIM, "menu"),
                             "menu")

        g.tap(*MENU_STORE)
        g.until("frontend.state", "STORE")
        g.until("store.tab", "premium")
        g.tap(*STORE_WIN_TOSS)
        s = g.until("store.store_popup_success", True, 5)
        self.assertEqual(s["coins"], 200)
        self.assertEqual(get(s, "store.owned.PLAYER_WIN_TOSS"), 1)
        g.tap(*STORE_POPUP_OK)
        g.until("store.store_popup_success", False, 5)
        # The phone's back gesture (the browser's history back) leaves the store.
        self.browser.driver.back()
        g.until("frontend.state", "MAIN_MENU", 10)

        # A tournament: the side, the points table, the first match's set-up, into the match.
        g.tap(*MENU_TOURNAMENT)
        g.until("frontend.state", "SELECT_TEAM_TOUR")
        g.tap(*NEXT)
        g.until("frontend.state", "GROUP_POINTS_TABLE")
        g.tap(*POINTS_NEXT)
        g.until("frontend.state", "TOUR_TEAMS_MATCH")
        g.tap(*THREE_OVERS)
        g.tap(*HARD)
        g.tap(*NEXT)
        s = g.until("frontend.state", "INGAME")
        standing = {k: v for k, v in s["prefs"].items()
                    if k.startswith(("Tournament", "GroupTable", "ShowTournament", "isPlayerInGroup",
                                     "playerTournament", "TotalOversToPlay", "DifficultyIndex"))}
        self.assertEqual(standing.get("ShowTournamentTeamSelectScreen"), 1)
        self.assertEqual(standing.get("TotalOversToPlay"), 3)
        self.assertEqual(standing.get("DifficultyIndex"), 2)
        saved = dict(s["prefs"])
        # Every commit is copied to IndexedDB; wait for the copy in flight, then close the page.
        g.wait_for(lambda _: g.js("return Module.creaseStoreSynced() && Module.creaseSyncs > 0"), 10,
                   "the store to reach IndexedDB")

        self.browser.driver.get("about:blank")
        g = self.game()
        s = g.until("frontend.state", "MAIN_MENU")  # today's bonus is had
        self.assertEqual(s["coins"], 200)
        self.assertEqual(get(s, "store.owned.PLAYER_WIN_TOSS"), 1)
        for key, value in standing.items():
            self.assertEqual(get(s, "prefs")[key], value, key)
        self.assertEqual(get(s, "prefs.TotalCoinsEarned"), saved["TotalCoinsEarned"])

        # Escape on the main menu is the back key: the exit confirmation opens.
        self.browser.cdp("Input.dispatchKeyEvent", {"type": "keyDown", "key": "Escape", "code": "Escape",
                                                    "windowsVirtualKeyCode": 27})
        self.browser.cdp("Input.dispatchKeyEvent", {"type": "keyUp", "key": "Escape", "code": "Escape",
                                                    "windowsVirtualKeyCode": 27})
        g.until("frontend.store_popup_exit", True, 5)
        g.tap(*EXIT_NO)
        g.until("frontend.store_popup_exit", False, 5)
        # The standing kept: the tournament opens on its points table, the side already chosen.
        g.tap(*MENU_TOURNAMENT)
        s = g.until("frontend.state", "GROUP_POINTS_TABLE")

    def test_a_hidden_tab_stands_still_silent_and_saved_and_plays_on_when_shown(self):
        g = self.game()
        g.until("frontend.state", "DAILY_BONUS")
        g.tap(100, 600)  # a first touch: the sound starts
        audio = "return Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state"
        g.wait_for(lambda _: g.js(audio) == "running", 10, "the sound to start")
        # The menu's music, decoded from its Ogg file and mixed by the game, reaches the speakers.
        g.tap(*CLAIM)
        s = g.until("frontend.state", "MAIN_MENU")
        self.assertIn("/assets/SOUNDS/MAIN_MENU.ogg", [p["clip"] for p in get(s, "sound.playing")])
        self.assertGreater(g.audio_peak(), 0.02)
        self.assertFalse([line for line in self.browser.console() if "can not be played" in line])
        syncs = g.js("return Module.creaseSyncs")
        window = self.browser.cdp("Browser.getWindowForTarget")["windowId"]
        self.browser.driver.minimize_window()  # the phone's browser goes to the back
        self.assertEqual(g.js("return document.visibilityState"), "hidden")
        g.wait_for(lambda _: g.js(audio) == "suspended", 10, "the sound to stop")
        g.wait_for(lambda _: g.js("return Module.creaseSyncs") > syncs, 10, "the store to be saved")
        frame = g.state()["frame"]
        time.sleep(1)
        self.assertLessEqual(g.state()["frame"], frame + 1)  # no frames while hidden
        self.browser.cdp("Browser.setWindowBounds", {"windowId": window, "bounds": {"windowState": "normal"}})
        g.wait_for(lambda _: g.js("return document.visibilityState") == "visible", 10, "the tab to show")
        g.wait_for(lambda _: g.js(audio) == "running", 10, "the sound to come back")
        g.frames(10)


class Match(BrowserCase):
    """Into the first tournament match by touch, the toss won with the store's power-up."""

    def to_match(self, bat, seed=RUN["seed"]):
        g = self.game({"seed": seed})
        g.until("frontend.state", "DAILY_BONUS")
        g.tap(*CLAIM)
        g.until("frontend.state", "MAIN_MENU")
        g.tap(*MENU_STORE)
        g.until("store.tab", "premium")
        g.tap(*STORE_WIN_TOSS)
        g.until("store.store_popup_success", True, 5)
        g.tap(*STORE_POPUP_OK)
        g.until("store.store_popup_success", False, 5)
        self.browser.driver.back()
        g.until("frontend.state", "MAIN_MENU", 10)
        g.tap(*MENU_TOURNAMENT)
        g.until("frontend.state", "SELECT_TEAM_TOUR")
        g.tap(*NEXT)
        g.until("frontend.state", "GROUP_POINTS_TABLE")
        g.tap(*POINTS_NEXT)
        g.until("frontend.state", "TOUR_TEAMS_MATCH")
        g.tap(*THREE_OVERS)
        g.tap(*HARD)
        g.tap(*NEXT)
        g.until("scene", "InGame", 60)
        g.until("ingame.state", "SHOW_ENTIRE_GROUND_VIEW", 60)
        g.tap(40, 586)  # past the fly-over
        g.until("ingame.state", "TOSS_SCREEN")
        g.tap(77, 581)
        g.until("ingame.state", "TOSS_RESULT")
        g.frames(2)
        g.tap(*((350, 403) if bat else (607, 403)))
        g.until("frontend.state", "START_BATSMAN_SELECT_SCREEN")
        g.frames(5)
        g.tap(*NEXT)
        if bat:
            g.frames(5)
            g.tap(77, 581)
        g.until("frontend.state", "BOWLER_SELECT_SCREEN", 60)
        g.frames(5)
        if not bat:
            g.tap(*NEXT)
        tutorial = "TUTORIAL_BATTING" if bat else "TUTORIAL_BOWLING"
        g.wait_for(lambda s: get(s, "ingame.state") in (tutorial, "SHOW_PITCH"), 60, "the tutorial or the pitch")
        if get(g.state(), "ingame.state") == tutorial:
            g.frames(10)
            g.tap(77, 45)  # the tutorial's skip, top left
        g.until("ingame.state", "SHOW_PITCH", 60)
        return g

    def test_a_swipe_as_the_ball_is_bowled_bats_it_where_the_finger_went(self):
        # A swipe straight down the screen is a drive for either hand (a swipe straight across
        # would be no stroke at all for a left-hander: his sectors leave a gap there). This
        # seed's first ball is one the drive meets.
        drive = {"RH_BATSMAN": "ON_DRIVE", "LH_BATSMAN": "STRAIGHT_DRIVE"}
        g = self.to_match(bat=True, seed=9)
        s = g.state()
        self.assertEqual(get(s, "ingame.player_batting"), True)
        self.assertEqual(get(s, "ingame.batsman.strokes"), 0)
        g.frames(60)
        g.tap(870, 515)
        g.until("ingame.state", "READY_TO_PLAY", 60)
        # Down in the bowler's stride and lifted as the ball leaves his hand: each of the page's
        # touches waits for the browser, which may draw a frame in a quarter of a second, and a
        # swipe begun only at the release could end after the ball has passed the bat.
        g.swipe(480, 150, 480, 550, lift=("ingame.ball.phase", 1))
        s = g.until("ingame.ball.struck", True, 10)
        batsman = get(s, "ingame.batsman")
        self.assertEqual(batsman["strokes"], 1, batsman)
        self.assertEqual(batsman["stroke"], drive[batsman["hand"]], batsman)
        # Off the bat along the swipe: a swipe angle of 270 is the ground heading 70 - 270.
        g.frames(3)
        vx, _, vz = get(g.state(), "ingame.ball.velocity")
        self.assertGreater(math.hypot(vx, vz), 5, (vx, vz))
        heading = math.degrees(math.atan2(vx, vz))
        self.assertLessEqual(abs((heading - (70 - 270) + 180) % 360 - 180), 16, heading)  # within half a sector

    def test_a_drag_sets_the_delivery_and_the_ball_is_bowled(self):
        g = self.to_match(bat=False)
        self.assertEqual(get(g.state(), "ingame.player_batting"), False)
        g.frames(20)
        g.tap(820, 515)
        g.until("ingame.state", "SET_BALL_CURSOR", 30)
        g.frames(2)
        # The cursor dragged up the pitch and off side, then back to a good length.
        g.press(480, 300)
        g.move(100, 60, steps=15, start=(480, 300))
        g.release()
        g.press(480, 300)
        g.move(519, 354, steps=15, start=(480, 300))
        g.release()
        g.tap(480, 420)
        g.until("ingame.state", "SET_BOWLING_SPEED", 10)
        g.frames(40)
        g.tap(400, 300)
        g.until("ingame.state", "SET_SPIN_DIR", 10)
        g.frames(85)
        g.tap(400, 300)
        g.until("ingame.state", "START_BOWLING", 10)
        # Each step above waited on the player's touch; the ball leaves the bowler's hand.
        g.until("ingame.ball.phase", 1, 30)


class ComputerMatch(BrowserCase):
    def test_the_computer_plays_both_sides_of_a_whole_match(self):
        # Six game frames to a browser frame (the same 0.02 s steps): SwiftShader draws a match
        # slowly, and the whole match is the point here, not its pictures.
        g = self.game({"autoplay": "1", "dt": "0.1"})
        g.wait_for(lambda s: get(s, "scene") == "InGame", 120, "the first match")
        s = g.until("frontend.state", "GAME_DECISION", 3000)
        self.assertEqual(get(s, "frontend.previous"), "INGAME")
        # The daily bonus (1200 with the first 1000) and the match's own coins.
        self.assertGreater(get(s, "prefs.TotalCoinsEarned"), 1200)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
