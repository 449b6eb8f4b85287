// The daily bonus: a seven-day ladder of coins, shown instead of the main menu when due.
// The end of the current period is kept on the unbiased clock, so moving the device clock
// neither brings the bonus early nor loses it.
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "gui/ui.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace crease;

namespace {
// Seconds on the unbiased clock, kept to a range where adding a period or two can not
// overflow (a --clock far past year 9999 is no date either).
constexpr int64_t kLatestTime = int64_t(1) << 40;
int64_t now() {
  const double t = std::floor(Engine::get().services.unbiasedNow());
  return t <= 0 ? 0 : t >= double(kLatestTime) ? kLatestTime : int64_t(t);
}
const vec4 kBlue{0, 0, 1, 1};

// Days of this run of the ladder whose coins were taken: the days before today, and today
// once claimed. A finished week is stored as day -1 with its last day claimed.
bool dayClaimed(int day, int today, bool todayClaimed) {
  if (today < 0) return today == -1 && todayClaimed;
  return day < today || (day == today && todayClaimed);
}
}  // namespace

int64_t GameManager::ReadTimestamp(const std::string& key, int64_t defaultValue) {
  const std::string text = prefs().getString(key, "0");
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE) {
    log::warn("\"%s\" holds \"%s\", not a time; treated as none", key.c_str(), text.c_str());
    v = 0;
  }
  if (v != 0) return v;
  prefs().setInt("GameFirstStart", 1);
  return defaultValue;
}

void GameManager::WriteTimestamp(const std::string& key, int64_t time) {
  prefs().setString(key, std::to_string(time));
}

// An end more than one period ahead comes from a clock that went back (this start's, or the
// one the claim was made by). It stays as it was stored: the bonus waits for real time to
// reach it, and a clock set back for one start neither brings the next day early nor breaks
// the ladder once it is right again. Only an end past any time the clock can tell, which no
// claim wrote, is mended to one period from now, or it would keep the bonus away for good.
void GameManager::readDailyBonusEnd() {
  const int64_t t = now(), latest = t + timerValue;
  unbiasedTimerEndTimestamp = ReadTimestamp("unbiasedTimer", latest);
  if (unbiasedTimerEndTimestamp > kLatestTime + timerValue) {
    log::warn("the daily bonus period ends at %lld, past any time the clock tells; it ends in one period",
              static_cast<long long>(unbiasedTimerEndTimestamp));
    unbiasedTimerEndTimestamp = latest;
  } else if (unbiasedTimerEndTimestamp > latest) {
    log::warn("the daily bonus period ends at %lld, more than a period from now (%lld): the clock is behind; "
              "the bonus waits for it",
              static_cast<long long>(unbiasedTimerEndTimestamp), static_cast<long long>(t));
  }
}

// Moves the ladder when a period has ended: the next day after a claimed one, day 1 again
// after a whole period was missed.
void GameManager::CheckTimeDuration() {
  Prefs& p = prefs();
  // Compared, not subtracted: a stored end near INT64_MIN must not overflow.
  const int64_t t = now(), end = unbiasedTimerEndTimestamp;
  if (end > t) return;
  if (end >= t - timerValue) {
    if (p.getInt("BonusClaimed") == 1) p.setInt("TempCurrentDate", std::min(6, p.getInt("TempCurrentDate") + 1));
    p.setInt("BonusClaimed", 0);
  } else {
    p.setInt("BonusClaimed", 0);
    p.setInt("TempCurrentDate", 0);
  }
  p.save();
  GameStateHandler::SetCurrent_State_TO(DAILY_BONUS);
}

void GameManager::ClaimDailyBonus() {
  Prefs& p = prefs();
  // The coins, the claimed flag and the next end time together: a kill between them would
  // pay the same day again at the next start.
  Prefs::Transaction paying(p);
  ui::isBackKeyPressed = false;
  p.setInt("BonusClaimed", 1);
  p.setInt("GameFirstStart", 2);
  const int day = std::clamp(p.getInt("TempCurrentDate"), 0, 6);
  updateTotalcoinsEarned(DailyCoins[size_t(day)]);
  GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
  if (p.getInt("TempCurrentDate") == 6) p.setInt("TempCurrentDate", -1);
  unbiasedTimerEndTimestamp = now() + timerValue;
  WriteTimestamp("unbiasedTimer", unbiasedTimerEndTimestamp);
  p.save();
}

void GameManager::DailyBonus() {
  ui::isBackKeyPressed = false;
  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_COMMON_BG);
  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_TRANSPERANCY);
  ui::DrawTexture(126, 115, 679, 345, ZT_TEX_DAILY_BONUS_BG);
  const int d = prefs().getInt("TempCurrentDate");
  const bool todayClaimed = prefs().getInt("BonusClaimed") == 1;
  for (int i = 0; i < 7; ++i) {
    const float x = 155.0f + 95.0f * float(i);
    // A day already taken is stamped across its coins, so the player sees how far he is;
    // its small grey stamp gives way to the large one.
    const bool claimed = dayClaimed(i, d, todayClaimed);
    ui::DrawTexture(x - 17, 185, 86, 186, ZT_TEX_DAILY_BONUS_NORMAL);
    if (!claimed) ui::DrawTexture(x - 17, 210, 43, 41, ZT_TEX_DAILY_BONUS_STAMP_BONUS_NORMAL);
    ui::Label(x, 183, 50, 23, Days[size_t(i)], 16, vec4(1), TextAnchor::MiddleCenter);
    ui::Label(x - 12, 318, 70, 30, std::to_string(DailyCoins[size_t(i)]), 26, vec4(1), TextAnchor::MiddleCenter);
    ui::Label(x - 12, 343, 75, 27, "Coins", 20, vec4(1), TextAnchor::MiddleCenter);
    if (claimed) ui::DrawTexture(x - 3, 229, 58, 55, ZT_TEX_DAILY_BONUS_STAMP_BONUS_ACTIVE);
  }
  if (d >= 0 && d <= 6) {
    const float b = 138.0f + 95.0f * float(d);
    ui::DrawTexture(b, 185, 86, 186, ZT_TEX_DAILY_BONUS_ACTIVE);
    ui::DrawTexture(b, 210, 43, 41, ZT_TEX_DAILY_BONUS_STAMP_BONUS_ACTIVE);
    ui::Label(b + 7, 298, 70, 24, "TODAY", 15, kBlue, TextAnchor::MiddleCenter);
    ui::Label(b + 17, 183, 50, 23, Days[size_t(d)], 16, kBlue, TextAnchor::MiddleCenter);
    ui::Label(b + 5, 318, 70, 30, std::to_string(DailyCoins[size_t(d)]), 26, kBlue, TextAnchor::MiddleCenter);
    ui::Label(b + 5, 343, 75, 27, "Coins", 20, kBlue, TextAnchor::MiddleCenter);
    if (todayClaimed) ui::DrawTexture(b + 14, 229, 58, 55, ZT_TEX_DAILY_BONUS_STAMP_BONUS_ACTIVE);
  }
  ui::Label(210, 390, 450, 38, "PLAY EVERYDAY TO EARN BONUS COINS", 20, kBlue, TextAnchor::MiddleCenter);
  if (ui::Button(652, 387, 94, 51, ZT_BTN_DAILY_BONUS_CLAIM_NORMAL, ZT_BTN_DAILY_BONUS_CLAIM_ACTIVE) || autoplayPress())
    ClaimDailyBonus();
}
