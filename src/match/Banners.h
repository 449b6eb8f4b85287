#pragma once
// Banners: the lower-third banner that slides up with a dismissed batsman's innings (name, how
// out, runs, balls, fours, sixes), holds and slides back down. The in-match controller's GUI
// pass calls BannersGUI while showBanner is set.
//
// The rise and the fall are counted per GUI pass (3 virtual units a pass, up to 102); the hold
// at the top is game time (1.4 s; 5 s for the opening batsmen's banner). Removed at once by
// DisplayBanner(NONE), or the match events that take it down (heard after the camera's, before
// the announcements'): at the start of every delivery, on a skip, or when it is back down.
#include <array>
#include <string>
#include <string_view>

#include "match/MatchEvents.h"
#include "platform/ActorStateMachine.h"
#include "platform/EnumName.h"
#include "platform/World.h"

#define CREASE_BANNERS(X) \
  X(NONE, 0) \
  X(BANNER_OPENING_BATSMEN, 1) \
  X(BANNER_BATSMAN_DETAILS, 2) \
  X(BANNER_BOWLER_TO_BATSMAN_DETAILS, 3) \
  X(BANNER_BOWLER_DETAILS, 4) \
  X(BANNER_UMPIRE_DETAILS, 5) \
  X(BANNER_QUICKMATCH, 6) \
  X(BANNERS_TOURNAMENT, 7)

CREASE_ENUM_CLASS(BANNERS, CREASE_BANNERS);
static_assert(enumCount<BANNERS> == 8);

struct Player_Details;

class Banners : public crease::Component {
 public:
  static Banners* SharedInstance() { return crease::SharedInstance<Banners>::get(); }

  // The plate: where it is drawn (its rise is taken off y) and how it moves.
  static constexpr float kPlateX = 312, kPlateW = 645, kPlateH = 81;
  static constexpr float kRise = 3;
  static constexpr double kHold = 1.4, kHoldOpening = 5;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Shows `banner`, or removes the banner with NONE.
  void DisplayBanner(BANNERS banner);
  // Draws and slides the banner for one GUI pass.
  void BannersGUI();

  // The batsman-details lines for a batsman: name; how out + "   " + runs(balls); fours, sixes.
  static std::string outLine(const Player_Details& p);
  static std::string boundariesLine(const Player_Details& p);

  BANNERS currentBanner = BANNERS::NONE;
  bool showBanner = false;
  float playerPlateOffset = 0;
  float PlateMovement = 99;
  double StartTime = 0;
  bool reverse = false;

 private:
  void hear(const MatchEvent& e);
  void batsmanDetails();
  void animate();
  void installDump();

  void (Banners::*_currentBanner)() = nullptr;
  crease::DumpSection dump_;
};
