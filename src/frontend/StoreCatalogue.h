#pragma once
// The seven power-ups the store sells and their catalogue, indexed by STORE value. The
// ownership key of each is its product name.
#include <array>

#include "platform/EnumName.h"

// In a namespace of its own: the front-end state of the store screen is also called STORE.
// One row per power-up: X(name, value).
#define CREASE_STORE_ITEMS(X) \
  X(SPRING_BAT,         0) \
  X(VAMPIRE_BATSMAN,    1) \
  X(BAT_MAD_UMPIRE,     2) \
  X(JUMP_TO_SEMIFINAL,  3) \
  X(FIRE_BALL,          4) \
  X(SPEED_BALL,         5) \
  X(BALL_MAD_UMPIRE,    6)

namespace storecat {
enum STORE { CREASE_STORE_ITEMS(CREASE_ENUMERATOR) };
}  // namespace storecat
CREASE_ENUM_NAMES(storecat::STORE, CREASE_STORE_ITEMS);
using enum storecat::STORE;

inline constexpr int kStoreCount = enumCount<storecat::STORE>;
static_assert(kStoreCount == 7, "the store sells seven power-ups");

// FIRE_BALL sells as "SUPERFAST BALL" and SPEED_BALL as "FIRE BALL": the match acts on the
// value, the player sees the name.
inline constexpr std::array<const char*, kStoreCount> StoreProducts = {
    "SPRING BAT",
    "VAMPIRE BATSMAN",
    "MAD UMPIRE",
    "WALKOVER TO SEMIs",
    "SUPERFAST BALL",
    "FIRE BALL",
    "BOWLER REVIEW",
};
inline constexpr std::array<const char*, kStoreCount> store_Names = StoreProducts;
inline constexpr std::array<const char*, kStoreCount> StoreProductDetails = {
    "Always hit a four",
    "Always hit a six",
    "Decision in your favour",
    "Jump to Semi-finals",
    "Bowl at max speed",
    "Always get a wicket",
    "Decision in your favour",
};
inline constexpr std::array<int, kStoreCount> StoreCoinsDetails = {1500, 3500, 5000, 10000, 1500, 3500, 5000};
// As the store screen shows them: the seven power-ups, then the four premium items.
inline constexpr std::array<int, 11> StoreCoinsBuyValue = {1500, 3500, 5000, 10000, 1500, 3500, 5000,
                                                           1000, 1000, 1000, 1000};

// The premium items, rows 1 to 4 of the premium tab.
struct PremiumItem {
  const char* key;
  int priceEntry;         // into StoreCoinsBuyValue
  const char* activateKey; // written 0 at purchase; nullptr for none
};
inline constexpr std::array<PremiumItem, 4> kPremiumItems = {{
    {"PLAYER_WIN_TOSS", 7, nullptr},
    {"ADD_TEN_RUNS", 8, "Add_Ten_Runs_Activate"},
    {"ADD_ONE_OVER", 9, "Add_One_Over_Activate"},
    {"ADD_ONE_PLAYER_BAT", 10, "Add_One_Player_Activate"},
}};
