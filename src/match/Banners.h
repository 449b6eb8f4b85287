#pragma once
// Banners: the lower-third banner that slides up with a dismissed batsman's innings (name,
// how out, runs, balls, fours, sixes), holds and slides back. The in-match controller's GUI
// pass draws it while showBanner is set.
#include <array>
#include <string_view>

#include "core/EnumName.h"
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

class Banners : public crease::Component {
 public:
  static Banners* SharedInstance() { return crease::SharedInstance<Banners>::get(); }

  // Shows `banner`, or removes the banner with NONE.
  void DisplayBanner(BANNERS banner);
  // Draws and slides the banner for one GUI pass.
  void BannersGUI();

  BANNERS currentBanner = BANNERS::NONE;
  bool showBanner = false;
  float PlateMovement = 0;  // 0 hidden below the screen .. 1 fully up
  double StartTime = 0;     // game seconds when the banner was asked for
};
