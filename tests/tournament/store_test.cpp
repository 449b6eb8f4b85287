// The store: purchases at and below the price, owned items, the popups and back, the
// premium tab from the pause menu, and the lists the match offers.
#include "TournamentFixture.h"

namespace {

using StoreScreen = TournamentTest;

// Tap points for the two tabs: x 359 for batting and 504 for bowling, both at y 155.
constexpr float kBattingTabX = 289 + 70, kBowlingTabX = 434 + 70, kTabY = 127 + 28;

// Opens the store from `from`, as the menus do.
void openStore(TournamentTest& t, GAME_STATE from) {
  // The starting state is set before STORE because leaving the store has to lead back to it: the
  // tests below expect MAIN_MENU or PAUSE_MENU according to what was passed here.
  GameStateHandler::SetCurrent_State_TO(from);
  GameManager::SharedInstance()->ClearStorePopups();
  GameStateHandler::SetCurrent_State_TO(STORE);
}

// One press on a Buy button with a given balance. y places the item's row: the tap lands at y +
// 27, so 213 gives 240, the same point the later tests reach with 212 + 28.
struct BuyCase {
  const char* name;
  int balance;
  bool tabBowling;
  int id;
  float y;
  bool bought;
};

TEST_F(StoreScreen, APurchaseAtExactlyThePriceAndOneCoinShort) {
  const BuyCase cases[] = {
      {"SPRING BAT at 1500", 1500, false, SPRING_BAT, 213, true},
      {"SPRING BAT at 1499", 1499, false, SPRING_BAT, 213, false},
      {"BOWLER REVIEW at 5000", 5000, true, BALL_MAD_UMPIRE, 373, true},
      {"WALKOVER at 9999", 9999, false, JUMP_TO_SEMIFINAL, 429, false},
      {"WALKOVER at 10000", 10000, false, JUMP_TO_SEMIFINAL, 429, true},
  };
  for (const BuyCase& c : cases) {
    begin({{"TotalCoinsEarned", c.balance}});
    openStore(*this, MAIN_MENU);
    frame();
    tap(c.tabBowling ? kBowlingTabX : kBattingTabX, kTabY);
    // Stops here if the wrong tab is up, since the next tap would then press another item's row.
    ASSERT_EQ(gm->Store_Bowling_Tab, c.tabBowling) << c.name;
    tap(644 + 75, c.y - 1 + 28);
    Store* s = Store::SharedInstance();
    const int price = StoreCoinsDetails[size_t(c.id)];
    EXPECT_EQ(engine->prefs.getInt(StoreProducts[size_t(c.id)]), c.bought ? 1 : 0) << c.name;
    // Exactly the price leaves 0 (1500 - 1500), while one coin short leaves all 1499. The stored
    // balance and the one gm reports are checked separately, so neither can lag behind the other.
    EXPECT_EQ(engine->prefs.getInt("TotalCoinsEarned"), c.bought ? c.balance - price : c.balance) << c.name;
    EXPECT_EQ(gm->TotalCoinsEarned(), c.bought ? c.balance - price : c.balance) << c.name;
    EXPECT_EQ(gm->store_popup_success, c.bought) << c.name;
    EXPECT_EQ(gm->store_popup_insufficient_coins, !c.bought) << c.name;
    frame();
    EXPECT_TRUE(hasText(c.bought ? "Purchase Successful." : "Insufficient Coins")) << c.name;
    // Ids below JUMP_TO_SEMIFINAL are looked up in the batting list and the rest in the bowling
    // list. JUMP_TO_SEMIFINAL itself must be in neither, even when bought: its key is set, but the
    // match is not offered it. The check after this one covers the batting list.
    const auto& list = c.id < JUMP_TO_SEMIFINAL ? s->StoreBattingUnLockList : s->StoreBowlingUnLockList;
    const bool listed = std::find(list.begin(), list.end(), c.id) != list.end();
    EXPECT_EQ(listed, c.bought && c.id != JUMP_TO_SEMIFINAL) << c.name;
    EXPECT_TRUE(std::find(s->StoreBattingUnLockList.begin(), s->StoreBattingUnLockList.end(), JUMP_TO_SEMIFINAL) ==
                s->StoreBattingUnLockList.end());
  }
}

TEST_F(StoreScreen, ASecondPressOnAnOwnedItemShowsTheLockAndDoesNothing) {
  begin({{"TotalCoinsEarned", 5000}});
  openStore(*this, MAIN_MENU);
  frame();
  tap(kBattingTabX, kTabY);
  tap(644 + 75, 212 + 28);
  tap(425 + 60, 350 + 33);  // OK
  // An open popup hides the Buy buttons, so the second press would prove nothing unless OK had
  // closed it.
  ASSERT_FALSE(gm->store_popup_success);
  frame();
  EXPECT_EQ(drawnCount(TEX_STORE_LOCK), 1);
  tap(644 + 75, 212 + 28);
  // 5000 less one payment of 1500; a second charge would leave 2000.
  EXPECT_EQ(engine->prefs.getInt("TotalCoinsEarned"), 3500);
  EXPECT_FALSE(gm->store_popup_success || gm->store_popup_insufficient_coins);
  EXPECT_EQ(Store::SharedInstance()->StoreBattingUnLockList.size(), 1u);
}

TEST_F(StoreScreen, APopupHidesTheButtonsAndTheBackKeyClosesItBeforeLeaving) {
  begin({{"TotalCoinsEarned", 10}});
  openStore(*this, MAIN_MENU);
  frame();
  EXPECT_EQ(drawnCount(ZT_BTN_BACK_NORMAL), 1);
  tap(kBattingTabX, kTabY);
  tap(644 + 75, 212 + 28);
  ASSERT_TRUE(gm->store_popup_insufficient_coins);
  frame();
  EXPECT_EQ(drawnCount(ZT_BTN_STORE_BUY_NORMAL), 0);
  EXPECT_EQ(drawnCount(ZT_BTN_STORE_FREE_COINS_NORMAL), 0);
  EXPECT_EQ(drawnCount(ZT_BTN_BACK_NORMAL), 0);
  EXPECT_EQ(drawnCount(ZT_BTN_OK_NORMAL), 1);
  // The first press only closes the popup and stays in the store; it takes a second one to leave.
  back();
  EXPECT_FALSE(gm->store_popup_insufficient_coins);
  EXPECT_EQ(GameStateHandler::currentState, STORE);
  back();
  EXPECT_EQ(GameStateHandler::currentState, MAIN_MENU);
  EXPECT_EQ(engine->time.timeScale(), 1.0f);
}

TEST_F(StoreScreen, FromThePauseMenuTheTossRowIsDisabledAndBackReturnsThere) {
  begin({{"TotalCoinsEarned", 5000}});
  openStore(*this, PAUSE_MENU);
  frame();
  // No tab was tapped: coming from the pause menu opens the premium tab by itself.
  ASSERT_TRUE(gm->Store_PremiumPurchase);
  EXPECT_EQ(drawnCount(ZT_TEX_PREMIUM_PURCHASE_DISABLE_STRIP), 1);
  EXPECT_EQ(drawnCount(ZT_BTN_STORE_BUY_NORMAL), 3);
  tap(616 + 75, 211 + 28);  // row 1: nothing to press
  EXPECT_EQ(engine->prefs.getInt("PLAYER_WIN_TOSS"), 0);
  EXPECT_FALSE(gm->isPowerUp_PlayerWinToss_ReadyToUse);
  tap(616 + 75, 355 + 28);  // row 3: one over added
  EXPECT_EQ(engine->prefs.getInt("ADD_ONE_OVER"), 1);
  EXPECT_EQ(engine->prefs.getInt("Add_One_Over_Activate"), 0);
  // getInt also gives 0 for a key that was never written, so has() shows that the purchase did
  // write it.
  EXPECT_TRUE(engine->prefs.has("Add_One_Over_Activate"));
  EXPECT_TRUE(gm->isPowerUp_AddOneOver_Ready);
  EXPECT_EQ(engine->prefs.getInt("TotalCoinsEarned"), 4000);
  EXPECT_TRUE(gm->store_popup_success);
  tap(425 + 60, 350 + 33);
  frame();
  EXPECT_EQ(drawnCount(TEX_STORE_LOCK), 1);
  // The lock takes the place of the bought row's button, so three become two.
  EXPECT_EQ(drawnCount(ZT_BTN_STORE_BUY_NORMAL), 2);
  tap(15 + 35, 551 + 36);
  EXPECT_EQ(GameStateHandler::currentState, PAUSE_MENU);
}

TEST_F(StoreScreen, FromTheMainMenuEveryPremiumRowCanBeBoughtUntilTheCoinsRunOut) {
  begin({{"TotalCoinsEarned", 1999}});
  openStore(*this, MAIN_MENU);
  frame();
  EXPECT_EQ(drawnCount(ZT_TEX_PREMIUM_PURCHASE_DISABLE_STRIP), 0);
  tap(616 + 75, 211 + 28);
  EXPECT_EQ(engine->prefs.getInt("PLAYER_WIN_TOSS"), 1);
  EXPECT_TRUE(gm->isPowerUp_PlayerWinToss_ReadyToUse);
  EXPECT_EQ(engine->prefs.getInt("isPremiumPowerUp"), 1);
  tap(425 + 60, 350 + 33);
  // The first row took 1000 of the 1999. OK had to close its popup first, as the buttons are
  // hidden under it.
  tap(616 + 75, 283 + 28);  // 999 left: short
  EXPECT_TRUE(gm->store_popup_insufficient_coins);
  EXPECT_EQ(engine->prefs.getInt("ADD_TEN_RUNS"), 0);
  EXPECT_EQ(engine->prefs.getInt("TotalCoinsEarned"), 999);
}

TEST_F(StoreScreen, TheListsFollowTheKeysAtStartAndEveryUse) {
  begin({{"SPRING BAT", 1}, {"MAD UMPIRE", 1}, {"WALKOVER TO SEMIs", 1}, {"SUPERFAST BALL", 1}, {"FIRE BALL", 0}});
  Store* s = Store::SharedInstance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->StoreBattingUnLockList, (std::vector<Store::STORE>{SPRING_BAT, BAT_MAD_UMPIRE}));
  // FIRE_BALL is listed because "SUPERFAST BALL" is 1, although "FIRE BALL" is 0: the item's key
  // is not spelled like its enum name.
  EXPECT_EQ(s->StoreBowlingUnLockList, (std::vector<Store::STORE>{FIRE_BALL}));
  s->Lock(SPRING_BAT);
  EXPECT_FALSE(s->isUnLock(SPRING_BAT));
  // Lock takes the item out of the list at once, with no frame in between, and leaves the other
  // one in place.
  EXPECT_EQ(s->StoreBattingUnLockList, (std::vector<Store::STORE>{BAT_MAD_UMPIRE}));
  EXPECT_FALSE(s->isUnLock(42));  // not in the catalogue: never owned
  // An id outside the catalogue must be ignored without raising either popup.
  s->UnLock(-1);
  EXPECT_FALSE(gm->store_popup_success || gm->store_popup_insufficient_coins);
  frame();
  const nlohmann::json d = engine->dump.build();
  // The dump writes ids as numbers; the 2 is BAT_MAD_UMPIRE, the one batting item left after the
  // Lock.
  EXPECT_EQ(d["store"]["batting"], nlohmann::json::array({2}));
  EXPECT_EQ(d["store"]["owned"]["WALKOVER TO SEMIs"], 1);
  EXPECT_EQ(d["tournament"]["round"], 0);
}

}  // namespace
