#include "frontend/PluginHandler.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "gui/ui.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/imgui/Gui.h"

using namespace crease;

AdsMode PluginHandler::adsMode = AdsMode::On;

void PluginHandler::Awake() {
  dump_.set(ownerId(), "ads", [this](nlohmann::json& root) {
    const char* names[] = {"none", "interstitial", "rewarded"};
    root["ads"] = {{"showing", names[int(showing_)]},
                   {"mode", adsMode == AdsMode::On ? "on" : adsMode == AdsMode::Off ? "off" : "instant"},
                   {"interstitials", interstitialsShown_},
                   {"owed", owed_},
                   {"interstitialWait", interstitialWait()}};
  });
}

void PluginHandler::OnDestroy() { dump_.drop(); }

// Opens, appends and closes for each event, so nothing is held between calls. With no data
// directory, or a file that cannot be opened, the event is dropped without an error.
void PluginHandler::logAnalytics(const std::string& name, const std::string& detail) {
  const std::filesystem::path dir = Engine::get().config().dataDir;
  if (dir.empty()) return;
  nlohmann::json line = {{"event", name}, {"time", Engine::get().services.unbiasedNow()}, {"user", "googleUser"}};
  if (!detail.empty()) line["detail"] = detail;
  if (FILE* f = std::fopen((dir / "analytics.jsonl").c_str(), "a")) {
    std::fprintf(f, "%s\n", line.dump().c_str());
    std::fclose(f);
  }
}

void PluginHandler::StartSdk() {
  // A second call would move quietUntil_ on and put off the next interstitial.
  if (started_) return;
  started_ = true;
  // The main menu has never been drawn on a first start (the marker is set on its first pass).
  const bool firstStart = prefs().getInt("First_HomeScreen_Opened") == 0;
  // With the clock at 1000, a first start stays quiet until 1300 and a later one until 1180.
  quietUntil_ = Engine::get().services.unbiasedNow() +
                (firstStart ? kFirstStartQuietSeconds : kInterstitialSpacingSeconds);
  // The local messaging service hands out a token; the line says one came, never what it is.
  log::info("Received Registration Token");
  logAnalytics("collection_enabled");
  log::info("adverts: %s", adsMode == AdsMode::On ? "house adverts" : adsMode == AdsMode::Off ? "off" : "instant");
}

double PluginHandler::interstitialWait() const {
  return std::max(0.0, quietUntil_ - Engine::get().services.unbiasedNow());
}

void PluginHandler::ShowInterstitial() {
  if (adsMode == AdsMode::On && holdInterstitials().value_or(false)) {
    owed_ = true;  // after the ball is dead
    return;
  }
  owed_ = false;
  if (adsMode != AdsMode::On || !started_ || showing_ != Showing::None) {
    log::debug("no interstitial ready");
    return;
  }
  if (GameStateHandler::currentState == DAILY_BONUS || interstitialWait() > 0) {
    log::debug("interstitial held back (%.0f s to the next)", interstitialWait());
    return;
  }
  showing_ = Showing::Interstitial;
  shownAt_ = Engine::get().time.realTime();
  ui::holdTouches();
  ++interstitialsShown_;
  logAnalytics("interstitial_shown");
}

void PluginHandler::ShowRewarded() {
  if (adsMode == AdsMode::Off || showing_ != Showing::None) {
    log::debug("no rewarded video available");
    return;
  }
  logAnalytics("rewarded_shown");
  if (adsMode == AdsMode::Instant) {
    RewardUser();
    restartSpacing();
    return;
  }
  showing_ = Showing::Rewarded;
  shownAt_ = Engine::get().time.realTime();
  ui::holdTouches();
}

void PluginHandler::RewardUser() {
  logAnalytics("rewarded_completed", std::to_string(kReward));
  // Lives until the function returns, so the change to the balance is made inside it.
  Prefs::Transaction paying(prefs());
  if (GameManager* gm = GameManager::SharedInstance()) gm->updateTotalcoinsEarned(kReward);
}

void PluginHandler::LogEvent() { logAnalytics("TestEvent"); }

void PluginHandler::restartSpacing() {
  // Taking the later time keeps a long first quiet period whole: with quietUntil_ at 1300, an
  // advert ending at 1050 gives 1230 and changes nothing, while one ending at 1200 moves it to
  // 1380.
  quietUntil_ = std::max(quietUntil_, Engine::get().services.unbiasedNow() + kInterstitialSpacingSeconds);
}

void PluginHandler::finish(bool watched) {
  // Copied first, because showing_ is cleared before the payment is decided.
  const Showing was = showing_;
  showing_ = Showing::None;
  // A video just watched counts too: no interstitial straight after it.
  restartSpacing();
  if (was == Showing::Rewarded && watched) RewardUser();
}

void PluginHandler::OnGUI() {
  if (owed_ && showing_ == Showing::None) {
    // Owed to a match that has gone (its hook with it): dropped, not shown over the next screen.
    if (!holdInterstitials) owed_ = false;
    else if (!holdInterstitials().value_or(false)) ShowInterstitial();
  }
  if (showing_ == Showing::None) return;
  ui::holdTouches();
  const double elapsed = Engine::get().time.realTime() - shownAt_;
  const bool rewarded = showing_ == Showing::Rewarded;
  if (rewarded && elapsed >= kRewardedSeconds) {
    finish(true);
    return;
  }
  GUI::setDepth(-100);  // in front of every screen, and first to take the touch
  ui::setGUIScale();
  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_COMMON_BG);
  ui::DrawTexture(130, 90, 700, 460, ZT_TEX_COMMON_FRAME_BG);
  ui::Label(130, 130, 700, 60, "CREASE STORE", 44, vec4(1, 0.784f, 0.239f, 1), TextAnchor::MiddleCenter);
  ui::Label(170, 210, 620, 150,
            "Spring bats, fire balls and a walkover to the semi-finals.\nPower up your side in the store!", 26, vec4(1),
            TextAnchor::MiddleCenter);
  ui::DrawTexture(405, 370, 150, 80, BTN_FIRE_BALL_NORMAL);
  if (rewarded) {
    const int left = int(kRewardedSeconds - elapsed) + 1;
    ui::Label(130, 465, 700, 50, "Reward in " + std::to_string(left) + " s", 28, vec4(1), TextAnchor::MiddleCenter);
  } else {
    ui::Label(130, 465, 700, 50, "ADVERTISEMENT", 20, vec4(0.8f, 0.8f, 0.8f, 1), TextAnchor::MiddleCenter);
  }
  // The close button: at once for a video (closing early pays nothing), after a moment for an advert.
  // --autoplay closes an advert as soon as its close button shows.
  const bool autoClose = GameManager::autoplay && !rewarded && elapsed >= kInterstitialSeconds;
  if ((rewarded || elapsed >= kInterstitialSeconds) &&
      (ui::Button(770, 95, 55, 55, ZT_BTN_CLOSE_NORMAL, ZT_BTN_CLOSE_ACTIVE) || autoClose)) {
    finish(false);
    GUI::setDepth(0);
    return;
  }
  // Everything under the advert is shown but not operable.
  GUI::Button({0, 0, 960, 640}, GuiContent(), &GuiStyle::none());
  GUI::setDepth(0);
}
