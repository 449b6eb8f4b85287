/*
 * Takes the banner from match events to the screen. Awake subscribes hear under ownerId, hear
 * turns events into DisplayBanner calls, and DisplayBanner resets the slide and picks the content
 * method. From then on BannersGUI draws the plate at the current playerPlateOffset and lets
 * animate move it for the next pass. animate closes the cycle itself by calling DisplayBanner with
 * NONE, which also clears showBanner.
 */
#include "match/Banners.h"

#include "gui/ImageTextures.h"
#include "gui/ui.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"
#include "rules/PlayerDetails.h"

using namespace crease;

void Banners::Awake() {
  MatchEvents::listen(MATCH_LISTENER::BANNER, ownerId(), [this](const MatchEvent& e) { hear(e); });
}

// The listener from Awake captures this, so it has to be dropped before the component goes;
// ownerId ties the two calls together.
void Banners::OnDestroy() { MatchEvents::forget(ownerId()); }

void Banners::hear(const MatchEvent& e) {
  switch (e.kind) {
    case MATCH_EVENT::BATSMAN_OUT_SHOWN: return DisplayBanner(BANNERS::BANNER_BATSMAN_DETAILS);
    case MATCH_EVENT::BATSMAN_IN:
    case MATCH_EVENT::CLEAR_BANNER:
    case MATCH_EVENT::CLEAR_ALL: return DisplayBanner(BANNERS::NONE);
    default: return;
  }
}

void Banners::Start() {
  static constexpr IMAGE_TYPE kPictures[] = {ZT_TEX_HUD_PLAYER_DETAIL_BOARD};
  ImageTextures::warm(kPictures);  // the plate is first drawn in the middle of play
  installDump();
}

void Banners::DisplayBanner(BANNERS banner) {
  // The cast makes a negative value huge, so one test rejects both ends of the range and leaves
  // the current banner as it was.
  if (size_t(banner) >= enumCount<BANNERS>) return;
  currentBanner = banner;
  // Showing a banner while one is up restarts the slide from below the screen.
  playerPlateOffset = 0;
  reverse = false;
  if (banner == BANNERS::NONE) {
    showBanner = false;
    _currentBanner = nullptr;
    return;
  }
  showBanner = true;
  // Only the batsman's details have a content the game shows; the others draw the plate alone.
  _currentBanner = banner == BANNERS::BANNER_BATSMAN_DETAILS ? &Banners::batsmanDetails : nullptr;
}

std::string Banners::outLine(const Player_Details& p) {
  return p.outStatus + "   " + std::to_string(p.BatsmanRuns) + "(" + std::to_string(p.BallsPlayed) + ")";
}

std::string Banners::boundariesLine(const Player_Details& p) {
  return "4's : " + std::to_string(p.Fours) + "                 6's : " + std::to_string(p.Sixes);
}

void Banners::BannersGUI() {
  if (!_currentBanner || currentBanner == BANNERS::NONE) return;
  ui::BeginGroup(kPlateX, 640 - playerPlateOffset, kPlateW, kPlateH);
  ui::DrawTexture(0, 0, kPlateW, kPlateH, ZT_TEX_HUD_PLAYER_DETAIL_BOARD);
  (this->*_currentBanner)();
  ui::EndGroup();
  animate();
}

void Banners::batsmanDetails() {
  InGamecontroller* c = InGamecontroller::SharedInstance();
  const Player_Details* b = c ? c->record().BatsmanObject() : nullptr;
  if (!b) return;
  const vec4 white(1);
  ui::Label(18, -3, 695, 104, b->Name, 26, white, TextAnchor::UpperLeft);
  ui::Label(385, -3, 695, 104, outLine(*b), 24, white, TextAnchor::UpperLeft);
  ui::Label(18, 38, 695, 104, boundariesLine(*b), 22, white, TextAnchor::UpperLeft);
}

void Banners::animate() {
  if (!reverse) {
    // With PlateMovement 99 and kRise 3, the pass that finds 99 still adds a step, so the plate
    // turns at 102, after 34 passes, and the hold is timed from there.
    if (playerPlateOffset <= PlateMovement) playerPlateOffset += kRise;
    if (playerPlateOffset > PlateMovement) {
      reverse = true;
      StartTime = engine().time.time();
    }
    return;
  }
  const double hold = currentBanner == BANNERS::BANNER_OPENING_BATSMEN ? kHoldOpening : kHold;
  if (playerPlateOffset >= 0 && engine().time.time() - StartTime > hold) playerPlateOffset -= kRise;
  if (playerPlateOffset <= 0) DisplayBanner(BANNERS::NONE);
}

void Banners::installDump() {
  dump_.set(ownerId(), "ingame.banner", [this](nlohmann::json& root) {
    nlohmann::json& b = root["ingame"]["banner"];
    b["banner"] = enumName(currentBanner);
    b["show"] = showBanner;
    b["offset"] = playerPlateOffset;
    b["reverse"] = reverse;
    InGamecontroller* c = InGamecontroller::SharedInstance();
    const Player_Details* p = c ? c->record().BatsmanObject() : nullptr;
    // Uses the same line builders as batsmanDetails, so the dump shows the text that is drawn.
    if (showBanner && currentBanner == BANNERS::BANNER_BATSMAN_DETAILS && p)
      b["lines"] = {p->Name, outLine(*p), boundariesLine(*p)};
  });
}
