// What a new player notices first, read off the real game: where the points table's figures
// stand, prices and balances inside their boxes, the version on one line, the continue
// question's frame on its text, the claimed days of the bonus ladder, the interstitial's
// spacing over minutes of play, and the back key on the loading overlay.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "frontend/Tournament.h"
#include "platform/Prefs.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

// An offscreen screenshot read in virtual units (960 x 640), whatever its size.
class Shot {
 public:
  explicit Shot(const std::string& file) { px_ = stbi_load(file.c_str(), &w_, &h_, &n_, 4); }
  ~Shot() { stbi_image_free(px_); }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  bool ok() const { return px_ != nullptr; }
  int width() const { return w_; }

  struct Box {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    bool empty() const { return x1 < x0; }
    float cx() const { return (x0 + x1) / 2; }
  };
  using Test = std::function<bool(int r, int g, int b)>;

  // The box, in virtual units, of the pixels in the virtual region that pass `test`.
  Box find(float vx0, float vy0, float vx1, float vy1, const Test& test) const {
    Box b;
    const float sx = float(w_) / 960, sy = float(h_) / 640;
    for (int y = int(std::ceil(vy0 * sy)); y < int(vy1 * sy) && y < h_; ++y)
      for (int x = int(std::ceil(vx0 * sx)); x < int(vx1 * sx) && x < w_; ++x) {
        const unsigned char* p = px_ + (y * w_ + x) * 4;
        if (!test(p[0], p[1], p[2])) continue;
        b.x0 = std::min(b.x0, float(x) / sx), b.x1 = std::max(b.x1, float(x + 1) / sx);
        b.y0 = std::min(b.y0, float(y) / sy), b.y1 = std::max(b.y1, float(y + 1) / sy);
      }
    return b;
  }
  // Pixel rows of the region holding a passing pixel, as runs of consecutive rows.
  int rowRuns(float vx0, float vy0, float vx1, float vy1, const Test& test) const {
    const float sx = float(w_) / 960, sy = float(h_) / 640;
    int runs = 0;
    bool inRun = false;
    for (int y = int(vy0 * sy); y < int(vy1 * sy); ++y) {
      bool any = false;
      for (int x = int(vx0 * sx); x < int(vx1 * sx) && !any; ++x) {
        const unsigned char* p = px_ + (y * w_ + x) * 4;
        any = test(p[0], p[1], p[2]);
      }
      if (any && !inRun) ++runs;
      inRun = any;
    }
    return runs;
  }

 private:
  int w_ = 0, h_ = 0, n_ = 0;
  unsigned char* px_ = nullptr;
};

bool white(int r, int g, int b) { return r > 235 && g > 235 && b > 235; }
bool gold(int r, int g, int b) { return r > 200 && g > 150 && g < 230 && b < 110; }
bool red(int r, int g, int b) { return r > 170 && g < 100 && b < 100; }
bool green(int r, int g, int b) { return g > 140 && g > r + 40 && g > b + 40; }

class Notices : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("crease-notices-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Keys written into the store before the game starts (a script's `pref` comes after the
  // start-up has read them).
  void seed(const std::map<std::string, int>& ints) {
    crease::Prefs p;
    p.open((dir / "data" / "prefs.sqlite").string());
    p.setString("unbiasedTimer", "99999999999");
    p.setInt("GameFirstStart", 2);
    p.setInt("FirstLaunch", 1);
    for (const auto& [k, v] : ints) p.setInt(k, v);
    p.save();
  }
  test::GameRun play(const std::string& scriptText, std::vector<std::string> extra, const char* mode = "--offscreen") {
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << scriptText;
    std::vector<std::string> args = {mode, "--data-dir", (dir / "data").string(), "--assets", CREASE_ASSETS,
                                     "--clock", "1798761600", "--script", script};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::runGame(CREASE_BINARY, args, dir);
  }
  // The picture of `script` ending in a screenshot; kept in CREASE_SHOT_DIR when that is set.
  std::string shoot(const std::string& name, const std::string& script, std::vector<std::string> extra = {}) {
    const std::string file = (dir / (name + ".png")).string();
    extra.insert(extra.end(), {"--ads", "off"});
    const test::GameRun o = play(script + "screenshot " + file + "\n", extra);
    EXPECT_EQ(o.status, 0) << name << ": " << o.err;
    if (const char* keep = std::getenv("CREASE_SHOT_DIR"))
      fs::copy_file(file, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing);
    return file;
  }
  fs::path dir;
};

// The art's geometry (ZT_TEX_TOURNAMENT_GROUP at (55, 120)): the cards of the four rows and
// the column titles' band.
constexpr float kCardLeft = 71, kCardRight = 883, kCardTop = 207, kCardStep = 72, kCardHeight = 67;
constexpr float kTitleTop = 170, kTitleBottom = 200;

TEST_F(Notices, ThePointsTableFiguresStandUnderTheirTitlesInTheMiddleOfTheirRows) {
  // Row 0 carries a two-figure points total and row 1 a signed net run rate: each is centred
  // under its column's title, as a single figure is.
  seed({{"ShowTournamentTeamSelectScreen", 1}, {"playerTournamentRoundIndex", 1}, {"TournamentplayerTeamIndex", 0},
        {"GroupTable00", 2}, {"GroupTable01", 1}, {"GroupTable03", 12}, {"GroupTable10", 1}, {"GroupTable13", 2},
        {"GroupTable21", 2}, {"GroupTable31", 1}, {"GroupTable32", 1}, {"GroupTable33", 1},
        {"GroupRunRate10", 161}, {"GroupRunRate11", 120}, {"GroupRunRate12", 100}, {"GroupRunRate13", 120}});
  for (const char* size : {"960x640", "1920x1080"}) {
    SCOPED_TRACE(size);
    const std::string file = shoot(std::string("points_table_") + size,
                                   "frames 3\ntap 215 325\nframes 3\ntap 385 438\nframes 3\n", {"--size", size});
    Shot shot(file);
    ASSERT_TRUE(shot.ok());
    for (size_t j = 0; j < kTableColumns.size(); ++j) {
      const float colLeft = kTableColumns[j].x, colRight = colLeft + kTableColumns[j].width;
      const Shot::Box title = shot.find(colLeft, kTitleTop, colRight, kTitleBottom, white);
      ASSERT_FALSE(title.empty()) << "column " << j;
      for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("row " + std::to_string(i) + ", column " + std::to_string(j));
        const float top = kCardTop + kCardStep * float(i);
        const Shot::Box fig = shot.find(colLeft + 1, top, colRight - 1, top + kCardHeight, white);
        ASSERT_FALSE(fig.empty());
        // Inside the card, clear of its edges, in the middle of its row, under its title.
        EXPECT_GE(fig.y0, top + 2);
        EXPECT_LE(fig.y1, top + kCardHeight - 2);
        EXPECT_NEAR((fig.y0 + fig.y1) / 2, top + kCardHeight / 2, 4.0f);
        EXPECT_LE(fig.x1, kCardRight - 8);
        EXPECT_NEAR(fig.cx(), title.cx(), 5.0f);
      }
    }
    // Each team's name in the middle of its row too.
    for (int i = 0; i < 4; ++i) {
      const float top = kCardTop + kCardStep * float(i);
      const Shot::Box name = shot.find(95, top, 309, top + kCardHeight, white);
      ASSERT_FALSE(name.empty()) << "row " << i;
      EXPECT_NEAR((name.y0 + name.y1) / 2, top + kCardHeight / 2, 4.0f) << "row " << i;
    }
  }
}

TEST_F(Notices, EveryStorePriceSitsInsideItsBuyButtonWithAMargin) {
  seed({{"TotalCoinsEarned", 98765432}});
  struct Tab {
    const char* name;
    std::string taps;
    float buttonX;
    std::vector<float> buttonY;
  };
  const Tab tabs[] = {{"store_premium", "", 616, {211, 283, 355, 427}},
                      {"store_batting", "tap 359 155\nframes 3\n", 644, {212, 284, 356, 428}},
                      {"store_bowling", "tap 504 155\nframes 3\n", 644, {212, 292, 372}}};
  for (const Tab& t : tabs) {
    SCOPED_TRACE(t.name);
    Shot shot(shoot(t.name, "frames 3\ntap 530 289\nframes 3\n" + t.taps));
    ASSERT_TRUE(shot.ok());
    for (float y : t.buttonY) {
      SCOPED_TRACE(y);
      // The BUY art: its coin ends 41 units in, its face 148.5 units in, 3 to 50 units down.
      const Shot::Box price = shot.find(t.buttonX + 41, y + 3, t.buttonX + 151, y + 50, white);
      ASSERT_FALSE(price.empty());
      EXPECT_GE(price.x0, t.buttonX + 41 + 4);
      EXPECT_LE(price.x1, t.buttonX + 148.5f - 4);
    }
  }
}

TEST_F(Notices, LongBalancesStayInsideTheCoinBox) {
  struct Case {
    const char* name;
    int balance;
    std::string taps;
  };
  const Case cases[] = {{"main_menu_10_digits", 1000000000, ""},
                        {"store_8_digits", 98765432, "tap 530 289\nframes 3\n"},
                        {"main_menu_4_digits", 4200, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seed({{"TotalCoinsEarned", c.balance}});
    Shot shot(shoot(c.name, "frames 3\n" + c.taps));
    ASSERT_TRUE(shot.ok());
    // The pill of ZT_TEX_COINS_HUD runs from x 740 to 953 and from y 19 to 62, its right end
    // a half circle; the balance starts at 803.
    const Shot::Box text = shot.find(780, 15, 960, 66, white);
    ASSERT_FALSE(text.empty());
    EXPECT_GE(text.x0, 800);
    EXPECT_LE(text.x1, 940);
    EXPECT_GE(text.y0, 21);
    EXPECT_LE(text.y1, 60);
  }
}

TEST_F(Notices, TheVersionIsOneLine) {
  seed({});
  Shot shot(shoot("about", "frames 3\ntap 235 595\nframes 3\n"));
  ASSERT_TRUE(shot.ok());
  // Between the frame's top and the rights notice (which starts near y 225) only the version.
  EXPECT_EQ(shot.rowRuns(300, 110, 660, 215, white), 1);
  const Shot::Box v = shot.find(300, 110, 660, 215, white);
  EXPECT_LE(v.y1 - v.y0, 30);
}

TEST_F(Notices, TheContinueQuestionsFrameIsCentredOnItsTextAndButtons) {
  seed({{"ShowTournamentTeamSelectScreen", 1}, {"playerTournamentRoundIndex", 1}});
  Shot shot(shoot("continue_question", "frames 3\ntap 215 325\nframes 3\n"));
  ASSERT_TRUE(shot.ok());
  // The frame's gold rim, on a row below the table; the question; the two answers.
  const Shot::Box left = shot.find(120, 540, 330, 541, gold), right = shot.find(640, 540, 860, 541, gold);
  ASSERT_FALSE(left.empty());
  ASSERT_FALSE(right.empty());
  const float frame = (left.x0 + right.x1) / 2;
  const Shot::Box text = shot.find(230, 220, 740, 310, white);
  const Shot::Box yes = shot.find(300, 400, 480, 480, green), no = shot.find(490, 400, 680, 480, red);
  ASSERT_FALSE(text.empty());
  ASSERT_FALSE(yes.empty());
  ASSERT_FALSE(no.empty());
  EXPECT_NEAR(frame, text.cx(), 4.0f);
  EXPECT_NEAR(frame, (yes.x0 + no.x1) / 2, 4.0f);
}

TEST_F(Notices, ClaimedDaysOfTheLadderAreStamped) {
  seed({{"TempCurrentDate", 3}, {"BonusClaimed", 0}});
  Shot shot(shoot("daily_bonus_day4", "frames 3\n", {"--screen", "DAILY_BONUS"}));
  ASSERT_TRUE(shot.ok());
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    // The lower half of the large stamp, across the coins: red only where a day was taken.
    const float x = 155 + 95.0f * float(i);
    const Shot::Box stamp = shot.find(x - 3, 256, x + 55, 284, red);
    EXPECT_EQ(!stamp.empty(), i < 3);
  }
}

// The house interstitial over simulated minutes of play: the main menu's store, settings and
// tournament buttons ask for one at every tap; the provider shows one only when the player
// has had a few minutes without.
TEST_F(Notices, InterstitialsAreSpacedByMinutesOfPlay) {
  auto count = [](int n) { return "until ads.interstitials " + std::to_string(n) + " 0\n"; };
  const std::string store = "tap 530 289\nuntil frontend.state STORE 1\n";
  const std::string leaveStore = "tap 50 587\nuntil frontend.state MAIN_MENU 1\nframes 1\n";
  const std::string closeAdvert = "until ads.showing interstitial 0\nwait 3.2\ntap 797 122\n"
                                  "until ads.showing none 1\n";
  const std::string first =
      "until frontend.state DAILY_BONUS 2\ntap 699 412\nuntil frontend.state MAIN_MENU 2\nframes 1\n" +
      // A new player's first minutes: nothing at 0 and at 4 minutes.
      store + count(0) + leaveStore + "wait 240\n" +
      "tap 460 595\nuntil frontend.state SETTINGS 1\n" + count(0) + "tap 50 587\nuntil frontend.state MAIN_MENU 1\n" +
      // Past five minutes: one, then none for the next three minutes of play.
      "wait 70\n" + store + count(1) + closeAdvert + leaveStore + "wait 100\n" + store + count(1) + leaveStore +
      "wait 85\n" + store + count(2) + closeAdvert + leaveStore +
      // A video watched to its end counts too.
      "wait 185\ntap 560 595\nuntil ads.showing rewarded 1\nuntil ads.showing none 7\n" + store + count(2) +
      leaveStore;
  test::GameRun o = play(first, {"--ads", "on", "--dt", "0.05"}, "--headless");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.dump["ads"]["interstitials"], 2);
  EXPECT_EQ(o.dump["prefs"]["TotalCoinsEarned"], 1300);  // the bonus and the video

  // A later run: the first minutes of it are quiet too, then one shows.
  o = play("frames 3\n" + store + count(0) + leaveStore + "wait 181\n" + store + count(1), {"--ads", "on", "--dt", "0.05"},
           "--headless");
  ASSERT_EQ(o.status, 0) << o.err;
}

TEST_F(Notices, TheLoadingOverlayIgnoresTheBackKey) {
  seed({});
  test::GameRun o = play("frames 3\ntap 215 325\nuntil frontend.state SELECT_TEAM_TOUR 2\nframes 1\n"
                         "tap 907 586\nuntil frontend.state GROUP_POINTS_TABLE 2\nframes 1\n"
                         "tap 914 594\nuntil frontend.state TOUR_TEAMS_MATCH 2\nframes 1\n"
                         "tap 907 586\nuntil frontend.isLoading true 1\nback\nframes 3\n",
                         {"--ads", "off"}, "--headless");
  ASSERT_EQ(o.status, 0) << o.err;
  // The press while the overlay was up did nothing; the match has since started under it.
  EXPECT_EQ(o.dump["frontend"]["isLoading"], false);
  EXPECT_EQ(o.dump["ingame"]["state"], "SHOW_ENTIRE_GROUND_VIEW");
  EXPECT_EQ(o.dump["time"]["scale"], 1);
  EXPECT_EQ(o.dump["frontend"]["TimeScale"], 1);
  EXPECT_EQ(o.dump["frontend"]["isBackKeyPressed"], false);
  EXPECT_EQ(o.dump["frontend"]["state"], "INGAME");
}

}  // namespace
