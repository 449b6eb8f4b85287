// The one enumeration idiom: names by value, values by name, for enumerations with and without
// gaps, and the sound default for a number that names nothing.
#include <gtest/gtest.h>

#include "bowling/BowlerStates.h"
#include "core/GameState.h"
#include "gui/ImageType.h"
#include "rules/InGameStates.h"

TEST(EnumIdiom, NamesAndValuesRoundTripWithAndWithoutGaps) {
  EXPECT_EQ(enumName(MAIN_MENU), "MAIN_MENU");
  EXPECT_EQ(enumName(INGAME_STATES::NONE), "NONE");
  EXPECT_EQ(enumName(BOWLER_STATES::BOWLER_RETURN_BACK), "BOWLER_RETURN_BACK");  // past a gap
  EXPECT_EQ(enumName(ZT_BTN_MENU_QUICKMATCH_ACTIVE), "ZT_BTN_MENU_QUICKMATCH_ACTIVE");
  EXPECT_EQ(enumFromName<BOWLER_STATES>("BOWLER_SPIN_RUN"), BOWLER_STATES::BOWLER_SPIN_RUN);
  EXPECT_EQ(enumFromName<GAME_STATE>("PLAY_MODE"), PLAY_MODE);
  EXPECT_EQ(enumFromName<GAME_STATE>("play_mode"), std::nullopt);
  for (const EnumRow& row : kEnumRows<IMAGE_TYPE>)
    EXPECT_EQ(enumFromName<IMAGE_TYPE>(row.name), IMAGE_TYPE(row.value)) << row.name;
}

TEST(EnumIdiom, ANumberThatNamesNothingHasAnEmptyName) {
  EXPECT_TRUE(enumName(static_cast<GAME_STATE>(-1)).empty());
  EXPECT_TRUE(enumName(static_cast<GAME_STATE>(enumCount<GAME_STATE>)).empty());
  EXPECT_TRUE(enumName(static_cast<BOWLER_STATES>(7)).empty());  // a gap
  EXPECT_TRUE(enumName(static_cast<IMAGE_TYPE>(enumEnd<IMAGE_TYPE>)).empty());
}
