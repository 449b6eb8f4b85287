#pragma once
// The one door to advertising and analytics. Behind it, the game's own adapters: a house
// advert drawn by the game (an interstitial the player closes, and a rewarded video with a
// countdown that pays 100 coins only when watched to the end), and analytics written as JSON
// lines to "analytics.jsonl" in the data directory. `--ads off` shows no advert; `--ads
// instant` completes each at once (tests).
//
// The house provider chooses when an interstitial asked for is shown, as a player would
// accept it: at most one every few minutes of play (the clock starts with the run and again
// when any advert ends), none in a new player's first minutes, never over the daily bonus
// or another advert. Minutes are the unbiased clock's (`--clock` fixes its start).
//
// An advert never costs a ball: while one shows, the touches are its own (ui::holdTouches) and
// the match stands still (the front end's match pass), and an interstitial asked for while the
// match holds them back (a delivery under way: holdInterstitials) waits until the ball is dead,
// then goes through the same spacing as any other.
#include <string>

#include "platform/DumpSection.h"
#include "platform/App.h"
#include "platform/OwnedHook.h"
#include "platform/World.h"

class PluginHandler : public crease::Component {
 public:
  static PluginHandler* instance() { return crease::SharedInstance<PluginHandler>::get(); }
  static crease::AdsMode adsMode;  // from the command line

  static constexpr double kInterstitialSeconds = 3.0;  // the close button shows after this
  static constexpr double kRewardedSeconds = 5.0;
  static constexpr int kReward = 100;
  static constexpr double kInterstitialSpacingSeconds = 180;  // at most one per three minutes
  static constexpr double kFirstStartQuietSeconds = 300;      // a new player's first five minutes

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
  // Seconds until an interstitial asked for would be shown (0: now, unless an advert or the
  // daily bonus is up).
  double interstitialWait() const;
  int interstitialsShown() const { return interstitialsShown_; }
  // An interstitial asked for while held back, waiting for the hold to end.
  bool interstitialOwed() const { return owed_; }

  // True while no interstitial may open (the match installs it: a delivery is live).
  static inline crease::OwnedHook<bool()> holdInterstitials;

  void Awake() override;
  void OnDestroy() override;
  // The advert in front of everything, on the real clock (the game may be paused under it).
  void OnGUI() override;

 private:
  crease::DumpSection dump_;
  void finish(bool watched);
  void restartSpacing();
  Showing showing_ = Showing::None;
  double shownAt_ = 0;
  bool started_ = false;
  double quietUntil_ = 0;  // unbiased seconds before which no interstitial shows
  int interstitialsShown_ = 0;
  bool owed_ = false;
};
