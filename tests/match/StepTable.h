// Step-by-step tables: an event, then every counter the rules keep, as they stand after it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "rules/MatchRecord.h"

namespace matchtest {

struct Counters {
  int runs;     // CurrentMatchRuns
  int extras;   // TotalGameExtras
  int thrown;   // NoOfBallsThrown
  int good;     // goodBallCnt, as last recounted
  int overs;    // NoOfOversDone
  int wickets;  // WicketCount
  int striker;  // striker's PlayerId, -1 for none
  int sRuns;    // the striker's runs and balls faced
  int sBalls;
  bool operator==(const Counters&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Counters& c) {
  return os << "{runs " << c.runs << ", extras " << c.extras << ", thrown " << c.thrown << ", good " << c.good
            << ", overs " << c.overs << ", wickets " << c.wickets << ", striker " << c.striker << " with "
            << c.sRuns << " off " << c.sBalls << "}";
}

inline Counters countersOf(MatchRecord& r) {
  const Player_Details* s = r.BatsmanObject();
  return {r.CurrentMatchRuns, r.TotalGameExtras, r.NoOfBallsThrown, r.goodBallCnt, r.NoOfOversDone, r.WicketCount,
          s ? s->PlayerId : -1, s ? s->BatsmanRuns : 0, s ? s->BallsPlayed : 0};
}

struct Step {
  const char* what;
  std::function<void()> act;
  Counters expect;
};

inline void runSteps(MatchRecord& r, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(countersOf(r), step.expect) << "after: " << step.what;
  }
}

}  // namespace matchtest
