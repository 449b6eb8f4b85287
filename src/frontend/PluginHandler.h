#pragma once
// The one door to advertising and analytics. Behind it, the game's own adapters: a house
// advert drawn by the game (an interstitial the player closes, and a rewarded video with a
// countdown that pays 100 coins only when watched to the end), and analytics written as JSON
// lines to "analytics.jsonl" in the data directory. `--ads off` shows no advert; `--ads
// instant` completes each at once (tests).
#include <string>

#include "platform/App.h"
#include "platform/World.h"

class PluginHandler : public crease::Component {
 public:
  static PluginHandler* instance() { return crease::SharedInstance<PluginHandler>::get(); }
  static crease::AdsMode adsMode;  // from the command line

  static constexpr double kInterstitialSeconds = 3.0;  // the close button shows after this
  static constexpr double kRewardedSeconds = 5.0;
  static constexpr int kReward = 100;

  void StartSdk();
  void ShowInterstitial();
  void ShowRewarded();
  void RewardUser();
  void ShowBanner() {}
  void HideBanner() {}
  void DestroyBanner() {}
  void DestroyInterstitial() {}
  void LogEvent();

  // Analytics: one JSON line per event.
  void logAnalytics(const std::string& name, const std::string& detail = "");

  enum class Showing { None, Interstitial, Rewarded };
  Showing showing() const { return showing_; }

  void Awake() override;
  void OnDestroy() override;
  // The advert in front of everything, on the real clock (the game may be paused under it).
  void OnGUI() override;

 private:
  void finish(bool watched);
  Showing showing_ = Showing::None;
  double shownAt_ = 0;
  bool started_ = false;
};
