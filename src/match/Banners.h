#pragma once
// Banners: the lower-third banner that slides up with a dismissed batsman's innings (name,
// how out, runs, balls, fours, sixes), holds and slides back. The in-match controller's GUI
// pass draws it while showBanner is set.
#include <array>
#include <string_view>

#include "core/EnumName.h"
#include "platform/World.h"

enum class BANNERS : int {
  NONE = 0,
  BANNER_OPENING_BATSMEN = 1,
  BANNER_BATSMAN_DETAILS = 2,
  BANNER_BOWLER_TO_BATSMAN_DETAILS = 3,
  BANNER_BOWLER_DETAILS = 4,
  BANNER_UMPIRE_DETAILS = 5,
  BANNER_QUICKMATCH = 6,
  BANNERS_TOURNAMENT = 7,
};

inline constexpr std::array<std::string_view, 8> kBannerNames = {
    "NONE", "BANNER_OPENING_BATSMEN", "BANNER_BATSMAN_DETAILS", "BANNER_BOWLER_TO_BATSMAN_DETAILS",
    "BANNER_BOWLER_DETAILS", "BANNER_UMPIRE_DETAILS", "BANNER_QUICKMATCH", "BANNERS_TOURNAMENT",
};

constexpr std::string_view bannerName(BANNERS b) { return enumName(kBannerNames, b); }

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
