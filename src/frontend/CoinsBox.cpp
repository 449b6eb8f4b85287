#include "frontend/CoinsBox.h"

#include <string>

#include "gui/ui.h"

namespace {
// The pill of ZT_TEX_COINS_HUD ends at x 953 in a half circle of radius 21.5; the balance
// starts at 803 and keeps clear of the round end.
constexpr float kBalanceX = 803;
constexpr float kBalanceRoom = 933 - kBalanceX;
}  // namespace

void drawCoinsBox(int balance) {
  ui::DrawTexture(710, 10, 247, 61, ZT_TEX_COINS_HUD);
  const std::string text = std::to_string(balance);
  ui::Label(kBalanceX, 0, 225, 75, text, ui::FittingFontSize(text, 34, kBalanceRoom), crease::vec4(1),
            TextAnchor::MiddleLeft);
}
