// Script parsing and values; the runs themselves are tested against the binary in tests/harness.
#include <gtest/gtest.h>

#include "platform/Automation.h"
#include "platform/StateDump.h"

using namespace crease;

namespace {

TEST(AutomationTest, BadLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"frames 2\njump 1 2\n", "s.txt:2: unknown command 'jump'"},
      {"# comment\n\ntap 10\n", "s.txt:3: 'tap' takes 2 argument(s)"},
      {"swipe 1 2 3 four 0.5\n", "s.txt:1: 'four' is not a number"},
      {"frames 1.5\n", "s.txt:1: frames takes a whole number"},
      {"pref Name \"open\n", "s.txt:1: unterminated string"},
      {"until frame 5 soon\n", "s.txt:1: until's time limit is not a number"},
  };
  for (const Case& c : cases) {
    // A new parser for each script, so that no error is left over from the last.
    Automation a;
    EXPECT_FALSE(a.parse(c.script, "s.txt")) << c.script;
    EXPECT_EQ(a.error(), c.error);
  }
  Automation ok;
  EXPECT_TRUE(ok.parse("frames 3 # trailing comment\npref PlayerName \"A B\"\nuntil frontend.state MAIN_MENU 2\nquit\n",
                       "ok.txt"))
      << ok.error();
}

TEST(AutomationTest, ValuesCompareAsTheDumpWritesThem) {
  using nlohmann::json;
  EXPECT_TRUE(Automation::valuesEqual(Automation::parseValue("1200"), json(1200)));
  // 0.5 is exact both as float and as double, so this says nothing about values such as 0.1 that
  // are not.
  EXPECT_TRUE(Automation::valuesEqual(Automation::parseValue("0.5"), json(0.5f)));
  EXPECT_TRUE(Automation::valuesEqual(Automation::parseValue("1"), json(1.0)));
  EXPECT_TRUE(Automation::valuesEqual(Automation::parseValue("MAIN_MENU"), json("MAIN_MENU")));
  EXPECT_TRUE(Automation::valuesEqual(Automation::parseValue("\"BRIT OVAL\""), json("BRIT OVAL")));
  EXPECT_TRUE(Automation::valuesEqual(Automation::parseValue("null"), json(nullptr)));
  // A bare 12 is read as a number, which does not equal the text 12.
  EXPECT_FALSE(Automation::valuesEqual(Automation::parseValue("12"), json("12")));
}

TEST(AutomationTest, DottedPathsFindNestedFieldsAndKeysWithDots) {
  const nlohmann::json root = {{"frontend", {{"state", "MAIN_MENU"}}},
                               {"prefs", {{"GameFirstStart", 1}, {"Match.Over", 3}}}};
  EXPECT_EQ(*StateDump::lookup(root, "frontend.state"), "MAIN_MENU");
  EXPECT_EQ(*StateDump::lookup(root, "prefs.GameFirstStart"), 1);
  // Splitting at every dot would look for Match inside prefs and find nothing; the rest of the
  // path has to be tried as one key, Match.Over.
  EXPECT_EQ(*StateDump::lookup(root, "prefs.Match.Over"), 3);
  EXPECT_EQ(StateDump::lookup(root, "prefs.Nothing"), nullptr);
  // The state is a string with nothing to step into, which gives a null pointer just as a missing
  // key does.
  EXPECT_EQ(StateDump::lookup(root, "frontend.state.deeper"), nullptr);
}

}  // namespace
