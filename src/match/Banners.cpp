#include "match/Banners.h"

#include <algorithm>
#include <cstdio>

#include "gui/ui.h"
#include "match/InGamecontroller.h"
#include "platform/Engine.h"

using namespace crease;

namespace {
constexpr double kSlide = 0.4;  // seconds up (and down)
constexpr double kHold = 3.5;   // seconds fully up
}  // namespace

void Banners::DisplayBanner(BANNERS banner) {
  currentBanner = banner;
  showBanner = banner != BANNERS::NONE;
  StartTime = engine().time.time();
  PlateMovement = 0;
}

void Banners::BannersGUI() {
  if (!showBanner) return;
  const double t = engine().time.time() - StartTime;
  if (t < kSlide) PlateMovement = float(t / kSlide);
  else if (t < kSlide + kHold) PlateMovement = 1;
  else if (t < 2 * kSlide + kHold) PlateMovement = float(1 - (t - kSlide - kHold) / kSlide);
  else {
    DisplayBanner(BANNERS::NONE);
    return;
  }
  if (currentBanner != BANNERS::BANNER_BATSMAN_DETAILS) return;
  InGamecontroller* c = InGamecontroller::SharedInstance();
  const Player_Details* b = c ? c->record().BatsmanObject() : nullptr;
  if (!b) return;
  const float y = 640 - 110 * PlateMovement;
  ui::DrawTexture(130, y, 700, 100, ZT_TEX_COMMON_FRAME_BG);
  ui::Label(160, y + 12, 420, 40, b->Name, 30, vec4(1));
  ui::Label(160, y + 55, 420, 34, b->outStatus, 24, vec4(1, 0.87f, 0.13f, 1));
  char figures[96];
  std::snprintf(figures, sizeof figures, "%d (%d)   4s %d   6s %d", b->BatsmanRuns, b->BallsPlayed, b->Fours, b->Sixes);
  ui::Label(560, y + 30, 250, 40, figures, 28, vec4(1), TextAnchor::MiddleRight);
}
