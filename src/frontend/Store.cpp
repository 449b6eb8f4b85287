// The store: ownership of the power-ups, the purchases and the store screen with its three
// tabs and two popups.
#include "frontend/Store.h"

#include <algorithm>

#include "core/GameStateHandler.h"
#include "frontend/CoinsBox.h"
#include "frontend/GameManager.h"
#include "frontend/PluginHandler.h"
#include "gui/ui.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace crease;

namespace {
bool validId(int storeId) {
  if (storeId >= 0 && storeId < kStoreCount) return true;
  log::warn("store item %d is not in the catalogue", storeId);
  return false;
}

constexpr float kPremiumBuyY[4] = {211, 283, 355, 427};
constexpr float kPremiumPriceY[4] = {199, 271, 343, 415};
constexpr float kBattingY[4] = {213, 285, 357, 429};
constexpr float kBowlingY[3] = {213, 293, 373};

// The BUY art (151 x 56) has its coin up to x 41 and its face ends at x 148.5. A price stays
// centred in its label and keeps this margin clear of both, shrinking when it is long
// ("10000" at full size filled the button to the rim).
constexpr float kBuyCoinRight = 41, kBuyFaceRight = 148.5f, kPriceMargin = 6;

void priceLabel(float labelX, float labelY, float buttonX, int price) {
  const float centre = labelX + 100;
  const float half = std::min(centre - (buttonX + kBuyCoinRight), buttonX + kBuyFaceRight - centre) - kPriceMargin;
  const std::string text = std::to_string(price);
  ui::Label(labelX, labelY, 200, 75, text, ui::FittingFontSize(text, 33, 2 * half), vec4(1), TextAnchor::MiddleCenter);
}
}  // namespace

void Store::Start() {
  StoreBattingUnLockList.clear();
  StoreBowlingUnLockList.clear();
  for (int i = 0; i < kStoreCount; ++i)
    if (isUnLock(i)) addToList(Store::STORE(i));
}

bool Store::isUnLock(int storeId) const {
  if (!validId(storeId)) return false;
  return prefs().getInt(StoreProducts[size_t(storeId)]) == 1;
}

void Store::addToList(Store::STORE id) {
  std::vector<Store::STORE>* list = id <= BAT_MAD_UMPIRE     ? &StoreBattingUnLockList
                             : id >= FIRE_BALL        ? &StoreBowlingUnLockList
                                                      : nullptr;
  if (list && std::find(list->begin(), list->end(), id) == list->end()) list->push_back(id);
}

void Store::UnLock(int storeId) {
  if (!validId(storeId) || isUnLock(storeId)) return;
  GameManager* gm = GameManager::SharedInstance();
  const int price = StoreCoinsDetails[size_t(storeId)];
  const bool paid = GameManager::chargeCoins(price, [&] {
    if (gm) gm->store_popup_success = true;
    prefs().setInt(StoreProducts[size_t(storeId)], 1);
    addToList(Store::STORE(storeId));
  });
  if (!paid && gm) gm->store_popup_insufficient_coins = true;
}

void Store::Lock(int storeId) {
  if (!validId(storeId)) return;
  prefs().setInt(StoreProducts[size_t(storeId)], 0);
  for (auto* list : {&StoreBattingUnLockList, &StoreBowlingUnLockList})
    list->erase(std::remove(list->begin(), list->end(), Store::STORE(storeId)), list->end());
}

void GameManager::PurchasePowerUp(int i) {
  if (!validId(i)) return;
  currentSelectedStore = Store::STORE(i);
  if (Store* s = Store::SharedInstance()) s->UnLock(i);
}

void GameManager::PurchasePremium(int row) {
  if (row < 1 || row > 4) {
    log::warn("premium row %d does not exist", row);
    return;
  }
  const PremiumItem& item = kPremiumItems[size_t(row - 1)];
  const int price = StoreCoinsBuyValue[size_t(item.priceEntry)];
  const bool paid = chargeCoins(price, [&] {
    bool* flags[4] = {&isPowerUp_PlayerWinToss_ReadyToUse, &isPowerUp_AddTenRuns_Ready, &isPowerUp_AddOneOver_Ready,
                      &isPowerUp_AddOnePlayerToBat_Ready};
    *flags[row - 1] = true;
    prefs().setInt(item.key, 1);
    prefs().setInt("isPremiumPowerUp", 1);
    if (item.activateKey) prefs().setInt(item.activateKey, 0);
    store_popup_success = true;
  });
  if (!paid) store_popup_insufficient_coins = true;
}

void GameManager::ClearStorePopups() {
  store_popup_success = false;
  store_popup_insufficient_coins = false;
}

namespace {
bool premiumFlag(const GameManager& gm, int row) {
  const bool flags[4] = {gm.isPowerUp_PlayerWinToss_ReadyToUse, gm.isPowerUp_AddTenRuns_Ready,
                         gm.isPowerUp_AddOneOver_Ready, gm.isPowerUp_AddOnePlayerToBat_Ready};
  return flags[row - 1];
}

// One power-up's row on the batting or bowling tab.
void itemRow(GameManager& gm, int id, float y, bool popupOpen) {
  const bool owned = Store::SharedInstance() && Store::SharedInstance()->isUnLock(id);
  if (!popupOpen && ui::Button(644, y - 1, 151, 56, ZT_BTN_STORE_BUY_NORMAL, ZT_BTN_STORE_BUY_ACTIVE) && !owned)
    gm.PurchasePowerUp(id);
  priceLabel(644, y - 13, 644, StoreCoinsBuyValue[size_t(id)]);
  if (owned) ui::DrawTexture(644, y, 151, 56, TEX_STORE_LOCK);
}
}  // namespace

void GameManager::store() {
  const bool popupAtStart = store_popup_success || store_popup_insufficient_coins;
  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_COMMON_BG);
  ui::DrawTexture(0, 10, 960, 77, ZT_TEX_STORE_TEXT);
  drawCoinsBox(TotalCoinsEarned());
  if (!popupAtStart &&
      ui::Button(750, 525, 189, 107, ZT_BTN_STORE_FREE_COINS_NORMAL, ZT_BTN_STORE_FREE_COINS_ACTIVE)) {
    if (PluginHandler* p = PluginHandler::instance()) p->ShowRewarded();
  }

  // Tab headers; the other tabs' headers are hot areas. Not under a popup: a tap on the
  // popup must not change what lies beneath it.
  struct Header { float x, w; };
  constexpr Header headers[3] = {
      {129, 153},  // premium
      {289, 139},  // batting
      {434, 139},  // bowling
  };
  const int tab = Store_PremiumPurchase ? 0 : Store_Batting_Tab ? 1 : 2;
  // The header art: on the premium tab all three show their active look; on the other two
  // the chosen one shows its normal look, as the catalogue paints them.
  const IMAGE_TYPE looks[3][3] = {
      {ZT_BTN_STORE_PREMIUM_ACTIVE, ZT_BTN_STORE_BATTING_ACTIVE, ZT_BTN_STORE_BOWLING_ACTIVE},
      {ZT_BTN_STORE_PREMIUM_NORMAL, ZT_BTN_STORE_BATTING_NORMAL, ZT_BTN_STORE_BOWLING_ACTIVE},
      {ZT_BTN_STORE_PREMIUM_NORMAL, ZT_BTN_STORE_BATTING_ACTIVE, ZT_BTN_STORE_BOWLING_NORMAL},
  };
  for (int h = 0; h < 3; ++h) {
    ui::DrawTexture(headers[h].x, 127, headers[h].w, 56, looks[tab][h]);
    if (h != tab && !popupAtStart && ui::Button(headers[h].x, 127, headers[h].w, 56, std::string(""), GuiStyle::none())) {
      Store_PremiumPurchase = h == 0;
      Store_Batting_Tab = h == 1;
      Store_Bowling_Tab = h == 2;
    }
  }

  if (tab == 0) {
    ui::DrawTexture(122, 182, 691, 332, ZT_TEX_STORE_COMMON_BG_PREMIUM);
    const bool fromMenu = GameStateHandler::previousState == MAIN_MENU;
    for (int row = 1; row <= 4; ++row) {
      const float y = kPremiumBuyY[row - 1];
      const PremiumItem& item = kPremiumItems[size_t(row - 1)];
      const bool bought = prefs().getInt(item.key) == 1;
      if (row == 1 && !fromMenu) {
        // Winning the toss is chosen before a match, never in the middle of one.
        ui::DrawTexture(616, y, 151, 56, ZT_TEX_PREMIUM_PURCHASE_DISABLE_STRIP);
      } else if (!bought && !premiumFlag(*this, row) && !popupAtStart &&
                 ui::Button(616, y, 151, 56, ZT_BTN_STORE_BUY_NORMAL, ZT_BTN_STORE_BUY_ACTIVE)) {
        PurchasePremium(row);
      }
      priceLabel(611, kPremiumPriceY[row - 1], 616, StoreCoinsBuyValue[size_t(item.priceEntry)]);
      if (prefs().getInt(item.key) == 1) ui::DrawTexture(616, y, 151, 56, TEX_STORE_LOCK);
    }
  } else if (tab == 1) {
    ui::DrawTexture(129, 182, 684, 332, ZT_TEX_STORE_COMMON_BG_BATTING);
    for (int id = SPRING_BAT; id <= JUMP_TO_SEMIFINAL; ++id) itemRow(*this, id, kBattingY[id], popupAtStart);
  } else {
    ui::DrawTexture(129, 182, 684, 332, ZT_TEX_STORE_COMMON_BG_BOWLING);
    for (int id = FIRE_BALL; id <= BALL_MAD_UMPIRE; ++id)
      itemRow(*this, id, kBowlingY[id - FIRE_BALL], popupAtStart);
  }

  // A popup opened by a press in this pass is drawn in this pass.
  if (store_popup_success) {
    store_popup_insufficient_coins = false;
    PopUP_Success();
  }
  if (store_popup_insufficient_coins) {
    store_popup_success = false;
    PopUp_Insufficient_Coins();
  }
  if (popupAtStart || store_popup_success || store_popup_insufficient_coins) return;
  const bool pending = ui::isBackKeyPressed;
  if (ui::Button(15, 551, 70, 72, ZT_BTN_BACK_NORMAL, ZT_BTN_BACK_ACTIVE) || pending) {
    ui::isBackKeyPressed = false;
    GameStateHandler::SetCurrent_State_TO(GameStateHandler::previousState);
  }
}

namespace {
// The frame of both store popups; true when OK or a pending back press closes it.
bool storePopup(const std::string& text) {
  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_TRANSPERANCY);
  ui::DrawTexture(192, 120, 568, 386, ZT_TEX_COMMON_FRAME_BG);
  ui::Label(375, 225, 350, 150, text, 26, vec4(1), TextAnchor::UpperLeft);
  const bool pending = ui::isBackKeyPressed;
  if (ui::Button(425, 350, 121, 67, ZT_BTN_OK_NORMAL, ZT_BTN_OK_ACTIVE) || pending) {
    ui::isBackKeyPressed = false;
    return true;
  }
  return false;
}
}  // namespace

void GameManager::PopUP_Success() {
  static const std::string text = "Purchase Successful.";  // built once: no per-pass allocation
  if (storePopup(text)) store_popup_success = false;
}

void GameManager::PopUp_Insufficient_Coins() {
  static const std::string text = "Insufficient Coins";
  if (storePopup(text)) store_popup_insufficient_coins = false;
}

// Registered for its state, which no screen makes current: a purchase takes effect at its
// BUY press.
void GameManager::PopUp_Confirmation() {
  ui::DrawTexture(0, 0, 960, 640, ZT_TEX_TRANSPERANCY);
  ui::DrawTexture(192, 120, 568, 386, ZT_TEX_COMMON_FRAME_BG);
  static const std::string question = "Are You Sure You Want To Purchase ? ";
  ui::Label(300, 225, 400, 150, question, 26, vec4(1), TextAnchor::UpperCenter);
  if (ui::Button(525, 350, 121, 67, ZT_BTN_YES_NORMAL, ZT_BTN_YES_ACTIVE)) {
    if (Store* s = Store::SharedInstance()) s->UnLock(currentSelectedStore);
    GameStateHandler::SetCurrent_State_TO(STORE);
    return;
  }
  const bool pending = ui::isBackKeyPressed;
  if (ui::Button(300, 350, 121, 67, ZT_BTN_NO_NORMAL, ZT_BTN_NO_ACTIVE) || pending) {
    ui::isBackKeyPressed = false;
    GameStateHandler::SetCurrent_State_TO(STORE);
  }
}
