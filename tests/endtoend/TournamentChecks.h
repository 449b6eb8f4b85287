/*
 * Recomputes what a match and a tournament should have recorded and turns each disagreement into a
 * line of text, so an empty list means the record holds. checkMatches builds one MatchCheck per
 * match, which adds up each innings twice, from its card and from its deliveries, and then derives
 * the result from the two cards. checkTournament walks the same array separately, carrying the win
 * tally and the semi-final opponent from one match to the next, so the array must be in playing
 * order. Both read the JSON through const lookups, which need the keys they name to be present.
 */
#pragma once
// The rules a played tournament must keep, checked on the game's own record of it: the state
// dump's "matches" (each match as it ended: set-up, toss, both scorecards, every delivery, the
// result and coins, the standing it was played for) and its final "tournament". Each check
// returns every fault it finds as a line that names the match and innings, so a failing run
// says at once what broke.
#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace endtoend {

using json = nlohmann::json;
using Faults = std::vector<std::string>;

// The sides' groups and group fixtures (opponents of rounds 0, 1 and 2), as the game states them.
struct Side {
  const char* name;
  bool groupA;
  // Row of the side in its group's points table, 0 to 3; positions 0-1 and 2-3 also form the two
  // halves that the final's opponent check compares.
  int position;
  std::array<const char*, 3> fixtures;
};
// Fixtures must stay mutual: INDIA has SOUTH AFRICA in round 0, so SOUTH AFRICA has INDIA there
// too. Each side meets the other three of its own group once.
inline constexpr std::array<Side, 8> kSides = {{
    {"INDIA", true, 0, {"SOUTH AFRICA", "SRI LANKA", "PAKISTAN"}},
    {"PAKISTAN", true, 1, {"SRI LANKA", "SOUTH AFRICA", "INDIA"}},
    {"SOUTH AFRICA", true, 2, {"INDIA", "PAKISTAN", "SRI LANKA"}},
    {"SRI LANKA", true, 3, {"PAKISTAN", "INDIA", "SOUTH AFRICA"}},
    {"NEW ZEALAND", false, 0, {"ENGLAND", "AUSTRALIA", "BANGLADESH"}},
    {"ENGLAND", false, 1, {"NEW ZEALAND", "BANGLADESH", "AUSTRALIA"}},
    {"AUSTRALIA", false, 2, {"BANGLADESH", "NEW ZEALAND", "ENGLAND"}},
    {"BANGLADESH", false, 3, {"AUSTRALIA", "ENGLAND", "NEW ZEALAND"}},
}};

inline const Side* side(const std::string& name) {
  for (const Side& s : kSides)
    if (name == s.name) return &s;
  // Null marks a name not in the table; checkTournament relies on this for an empty semi-final
  // opponent as well.
  return nullptr;
}

// The coins of a win: difficulty row, run-rate band (<= 5, <= 10, above).
inline int winCoins(int difficulty, float runRate) {
  static constexpr int table[3][3] = {{75, 100, 125}, {150, 175, 200}, {300, 350, 400}};
  // The upper bounds are inclusive: a rate of exactly 5 stays in band 0 and exactly 10 in band 1.
  // Difficulty 1 at a rate of 7.5 gives 175.
  const int band = runRate <= 5 ? 0 : runRate <= 10 ? 1 : 2;
  return table[std::clamp(difficulty, 0, 2)][band];
}

// Checks one match by itself. It collects faults instead of stopping at the first, and keeps only
// a reference to the match, so the JSON must outlive it.
class MatchCheck {
 public:
  MatchCheck(const json& m, int index) : m_(m), tag_("match " + std::to_string(index)) {}

  Faults run() {
    // The object test comes first because looking up a key is only valid on an object. Without two
    // innings there is nothing further to compare, so this one fault is returned alone.
    if (!m_.is_object() || !m_["innings"].is_array() || m_["innings"].size() != 2) {
      fault("", "no record of two innings");
      return faults_;
    }
    const int overs = m_["overs"];
    for (int i = 0; i < 2; ++i) innings(i, overs);
    result(overs);
    return faults_;
  }

 private:
  void fault(const std::string& where, const std::string& what) {
    faults_.push_back(tag_ + (where.empty() ? "" : " " + where) + ": " + what);
  }
  // Needs only == on the pair, and a conversion of both to JSON so that the fault can print them.
  template <class A, class B>
  void same(const std::string& where, const char* what, const A& got, const B& want) {
    if (!(got == want))
      fault(where, std::string(what) + " is " + json(got).dump() + ", should be " + json(want).dump());
  }

  void innings(int i, int overs) {
    const json& c = m_["innings"][size_t(i)];
    const std::string where = "innings " + std::to_string(i + 1);
    if (!c.is_object()) {
      fault(where, "no scorecard");
      return;
    }
    const int total = c["total"], wickets = c["wickets"], balls = c["balls"], extras = c["extras"];
    // The card adds up.
    int batRuns = 0, dismissals = 0, bowledOrCaught = 0;
    // These point into the match's own JSON and are kept for comparing each player with the
    // deliveries further down.
    std::map<std::string, const json*> batsmen, bowlers;
    for (const json& b : c["batting"]) {
      batRuns += int(b["runs"]);
      const std::string how = b["how_out"];
      // A run out counts as a dismissal but not as bowled or caught, since no bowler is credited
      // with it. With 7 wickets of which 2 are run outs, the bowlers' wickets must add up to 5.
      if (how != "Not out") ++dismissals;
      if (how == "Bowled out" || how == "Caught out") ++bowledOrCaught;
      batsmen[b["name"]] = &b;
    }
    same(where, "the total against the batsmen's runs + extras", total, batRuns + extras);
    same(where, "the wickets against the dismissals listed", wickets, dismissals);
    if (wickets > 10) fault(where, "more than ten wickets");
    int bowlRuns = 0, bowlWickets = 0, bowlBalls = 0;
    const int perBowler = m_["overs_per_bowler"];
    for (const json& b : c["bowling"]) {
      bowlRuns += int(b["runs"]);
      bowlWickets += int(b["wickets"]);
      bowlBalls += int(b["balls"]);
      bowlers[b["name"]] = &b;
      // The limit is in legal balls: 2 overs per bowler allows 12.
      if (int(b["balls"]) > 6 * perBowler)
        fault(where, std::string(b["name"]) + " bowled " + std::to_string(int(b["balls"])) + " balls, over his limit");
    }
    // Every run conceded is the bowlers' (wides and no-balls count against them; there are no byes).
    same(where, "the bowlers' runs against the total", bowlRuns, total);
    same(where, "the bowlers' wickets against the bowled and caught", bowlWickets, bowledOrCaught);
    same(where, "the bowlers' legal balls against the innings'", bowlBalls, balls);
    if (balls > 6 * overs) fault(where, std::to_string(balls) + " legal balls in " + std::to_string(overs) + " overs");
    // The innings ended by a rule: all out, the overs bowled, or (second innings) the target.
    const bool allOut = wickets >= 10, oversDone = balls == 6 * overs;
    // Only the second innings can end this way, and it needs one run more than the first: after
    // 45, a total of 46 ends it while 45 does not.
    const bool chased = i == 1 && total >= int(m_["innings"][0]["total"]) + 1;
    if (!allOut && !oversDone && !chased) fault(where, "ended with overs and wickets left and no target reached");

    // The ball-by-ball record replays to the same card.
    int dRuns = 0, dExtras = 0, dWickets = 0, dLegal = 0;
    // Tallies by player name; indexing a new name starts it at zero, so a player can have an entry
    // here without having scored.
    std::map<std::string, int> strikerRuns, bowlerRuns, bowlerLegal, bowlerWickets;
    int lastOver = 0, lastBall = 0;
    for (const json& d : m_["deliveries"]) {
      // Both innings share one delivery list, where they are numbered from 1 while i counts from
      // 0.
      if (int(d["innings"]) != i + 1) continue;
      const int r = d["runs"], e = d["extras"];
      const std::string type = d["type"];
      // A missing name is tallied under "?", so any runs credited to it show up below as scored or
      // conceded by someone not on the card.
      const std::string striker = d["striker"].is_string() ? std::string(d["striker"]) : "?";
      const std::string bowler = d["bowler"].is_string() ? std::string(d["bowler"]) : "?";
      const std::string at = where + " over " + std::to_string(int(d["over"])) + " ball " + std::to_string(int(d["ball"]));
      dRuns += r;
      dExtras += e;
      strikerRuns[striker] += r;
      // The bowler is charged with extras as well, the striker credited only with runs. That is
      // why the bowlers' figures must reach the full total while the batsmen's fall short of it by
      // the extras.
      bowlerRuns[bowler] += r + e;
      if (type == "GOOD_BALL") {
        ++dLegal;
        ++bowlerLegal[bowler];
      } else if (e < 1) {
        fault(at, "a " + type + " with no extra");
      }
      if (r < 0 || e < 0) fault(at, "negative runs or extras");
      const int over = d["over"], ball = d["ball"];
      // Successive deliveries may carry the same over and ball number, so only a step backwards is
      // a fault.
      if (over < lastOver || (over == lastOver && ball < lastBall)) fault(at, "out of order");
      if (over > overs || ball > 6) fault(at, "beyond the innings' overs");
      lastOver = over;
      lastBall = ball;
      if (d["wicket"] == true) {
        ++dWickets;
        // A wicket without a recorded manner becomes an empty string, which the test below
        // reports.
        const std::string how = d["how_out"].is_string() ? std::string(d["how_out"]) : "";
        if (how == "Bowled out" || how == "Caught out") ++bowlerWickets[bowler];
        if (how != "Bowled out" && how != "Caught out" && how != "Run out") fault(at, "a wicket out \"" + how + "\"");
      }
    }
    same(where, "the deliveries' runs + extras against the total", dRuns + dExtras, total);
    same(where, "the deliveries' extras against the card's", dExtras, extras);
    same(where, "the deliveries' wickets against the card's", dWickets, wickets);
    same(where, "the deliveries' legal balls against the card's", dLegal, balls);
    for (const auto& [name, b] : batsmen) {
      // A batsman who faced no delivery is expected to have 0. Testing with count first avoids
      // adding his name to the map.
      const int want = strikerRuns.count(name) ? strikerRuns[name] : 0;
      same(where + " " + name, "the batsman's runs against his deliveries'", int((*b)["runs"]), want);
    }
    for (const auto& [name, runs] : strikerRuns)
      if (runs > 0 && !batsmen.count(name)) fault(where, name + " scored off the deliveries but is not on the card");
    for (const auto& [name, b] : bowlers) {
      // Indexing here may add a bowler with zero figures; that does no harm because the loop after
      // this one looks only at runs above zero.
      same(where + " " + name, "the bowler's runs against his deliveries'", int((*b)["runs"]), bowlerRuns[name]);
      same(where + " " + name, "the bowler's legal balls against his deliveries'", int((*b)["balls"]), bowlerLegal[name]);
      same(where + " " + name, "the bowler's wickets against his deliveries'", int((*b)["wickets"]),
           bowlerWickets[name]);
    }
    for (const auto& [name, runs] : bowlerRuns)
      if (runs > 0 && !bowlers.count(name)) fault(where, name + " conceded off the deliveries but is not on the card");
  }

  // The result, its margin and the coins, from the two cards alone.
  void result(int overs) {
    const json& first = m_["innings"][0];
    const json& second = m_["innings"][1];
    const json& res = m_["result"];
    // T is the target, R and W the chasing side's runs and wickets. A first innings of 45 makes T
    // 46.
    const int T = int(first["total"]) + 1, R = second["total"], W = second["wickets"], balls = second["balls"];
    const bool playerChased = !bool(m_["player_batted_first"]);
    same("result", "the target", int(res["target"]), T);
    same("result", "the chasing side's runs", int(res["runs"]), R);
    same("result", "the player batting in the deciding innings", bool(res["player_batting"]), playerChased);
    const bool tie = R == T - 1;
    const bool chaseWon = R >= T;
    // The player wins in two cases: he chased and the chase got there, or he defended and it fell
    // short. Comparing the two flags covers both.
    const bool playerWon = !tie && (chaseWon == playerChased);
    same("result", "tie", bool(res["tie"]), tie);
    same("result", "player won", bool(res["player_won"]), playerWon);
    same("result", "the picture", std::string(res["picture"]),
         std::string(tie ? "ZT_TEX_MATCH_TIE" : playerWon ? "ZT_TEX_WIN" : "ZT_TEX_LOSE"));
    std::string margin;
    // Ties and the final, round 4, must have an empty margin line.
    if (!tie && int(m_["round"]) <= 3) {
      // With ties excluded, this equality is true exactly when the chasing side won, whichever
      // side the player was.
      const bool byWickets = playerWon == playerChased;
      // A chase won with 4 wickets down is by 6 wickets; one that ends on 40 against a target of
      // 46 is lost by 46 - 1 - 40 = 5 runs.
      const int n = byWickets ? 10 - W : T - 1 - R;
      margin = "... By " + std::to_string(n) + (byWickets ? (n == 1 ? " Wicket" : " Wickets") : (n == 1 ? " Run" : " Runs"));
    }
    same("result", "the margin line", std::string(res["margin"]), margin);
    // Coins: a chase that got there pays the chasing player; a defence that held pays the
    // bowling player. A tie is no win for either side and pays nothing.
    const bool credited = !tie && (playerChased ? chaseWon : R < T);
    // The rate is that of the second innings even when the player was bowling: 30 runs off 18
    // balls is 10 an over. An innings with no legal ball counts as 0 to avoid dividing by zero.
    const float rate = balls > 0 ? float(R) / float(balls) * 6 : 0.0f;
    const int coins = credited ? winCoins(m_["difficulty"], rate) : 0;
    same("result", "the coins earned", int(res["coins_earned"]), coins);
    same("result", "the balance after the match", int(res["coins_after"]), int(res["coins_before"]) + coins);
    (void)overs;
  }

  const json& m_;
  std::string tag_;
  Faults faults_;
};

// The tournament's course over its matches: opponents, rounds, wins, the points table and
// the end, with `final` the dump at the run's end.
inline Faults checkTournament(const json& matches, const json& final) {
  Faults f;
  auto fault = [&f](int i, const std::string& what) { f.push_back("match " + std::to_string(i) + ": " + what); };
  if (!matches.is_array() || matches.empty()) return {"no match was played"};
  const std::string team = matches[0]["player_team"];
  const Side* me = side(team);
  if (!me) return {"an unknown side " + team};
  int wins = 0;
  std::string semiOpponent;
  for (size_t i = 0; i < matches.size(); ++i) {
    const json& m = matches[i];
    const int round = m["round"];
    const json& st = m["standing"];
    if (m["player_team"] != team) fault(int(i), "the player's side changed");
    // The round must equal the match's index, capped at 4 for the final.
    if (round != int(std::min<size_t>(i, 4))) fault(int(i), "played as round " + std::to_string(round));
    // The standing is the one the match started with, so it is compared before this match's own
    // win is added.
    if (int(st["win_count"]) != wins)
      fault(int(i), "the win count before it is " + st["win_count"].dump() + ", should be " + std::to_string(wins));
    const std::string opp = m["opponent_team"];
    const Side* os = side(opp);
    if (!os) {
      fault(int(i), "an unknown opponent " + opp);
      // Skips the rest of this match's checks, its win tally included, so the later win counts can
      // disagree as a consequence.
      continue;
    }
    if (round < 3 && opp != me->fixtures[size_t(round)]) fault(int(i), "against " + opp + ", not the fixture");
    if (round >= 3 && os->groupA == me->groupA) fault(int(i), opp + " is of the player's own group");
    if (round == 3) semiOpponent = opp;
    // If the semi-final was against ENGLAND, position 1, the final must be against position 2 or 3
    // of that group.
    if (round == 4 && side(semiOpponent) && (os->position < 2) == (side(semiOpponent)->position < 2))
      fault(int(i), "the final's " + opp + " comes from the semi-final opponent's half of the group");
    const bool won = m["result"]["player_won"] == true && m["result"]["tie"] == false;
    const bool tie = m["result"]["tie"] == true;
    // The points table after rounds 0 and 1: the next match carries it.
    if (round < 2 && i + 1 < matches.size()) {
      const json& before = st["group_table"];
      const json& after = matches[i + 1]["standing"]["group_table"];
      const int P = st["player_position"], O = st["opponent_position"];
      if (P != me->position) fault(int(i), "the player's group position is " + std::to_string(P));
      if (O != os->position) fault(int(i), "the opponent's group position is " + std::to_string(O));
      auto cell = [](const json& t, int r, int c) { return int(t[size_t(r)][size_t(c)]); };
      // The expected table starts from the one before the match. Rows are group positions; the
      // additions below use the columns as wins, losses, ties and points.
      std::array<std::array<int, 4>, 4> want{};
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) want[size_t(r)][size_t(c)] = cell(before, r, c);
      auto add = [&want](int r, int c, int n) { want[size_t(r)][size_t(c)] += n; };
      // A win is worth 2 points and a tie 1 to each side; a loss adds only to the loss column.
      if (won) add(P, 0, 1), add(P, 3, 2), add(O, 1, 1);
      else if (tie) add(P, 2, 1), add(O, 2, 1), add(P, 3, 1), add(O, 3, 1);
      else add(P, 1, 1), add(O, 0, 1), add(O, 3, 2);
      // The other two sides' results are not recorded as matches, so they are read from the change
      // in the win column. This must follow the player's own update, because the limit uses his
      // new points: if he now has 2, a side on 0 may win but a side on 2 may not.
      for (int x : {int(st["others"][0]), int(st["others"][1])}) {
        const int gotWin = cell(after, x, 0) - cell(before, x, 0);
        if (gotWin == 1 && want[size_t(P)][3] < cell(before, x, 3) + 2)
          fault(int(i), "group position " + std::to_string(x) + " got a win without trailing the player by two");
        if (gotWin == 1) add(x, 0, 1), add(x, 3, 2);
        else add(x, 1, 1);
      }
      // Comparing all 16 cells also catches changes in places this round should have left alone.
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
          if (cell(after, r, c) != want[size_t(r)][size_t(c)])
            fault(int(i), "points table cell " + std::to_string(r) + "," + std::to_string(c) + " is " +
                              std::to_string(cell(after, r, c)) + ", should be " + std::to_string(want[size_t(r)][size_t(c)]));
    }
    if (round == 2 && i + 1 < matches.size() && matches[i + 1]["standing"]["group_table"] != st["group_table"])
      fault(int(i), "the third group match changed the points table");
    // Must come before the decision below, which counts this match's win.
    if (won) ++wins;
    // Who goes on.
    const bool last = i + 1 == matches.size();
    // Rounds 0 and 1 lead on whatever the result, round 2 needs two wins from the three group
    // matches, and the semi-final must be won. A tie is not a win, and nothing follows round 4.
    const bool goesOn = round < 2 || (round == 2 && wins >= 2) || (round == 3 && won);
    if (goesOn && last) fault(int(i), "the tournament stopped after it");
    if (!goesOn && !last) fault(int(i), "the tournament went on after it");
  }
  // The end: the main menu, the standing reset.
  if (final["frontend"]["state"] != "MAIN_MENU") f.push_back("the run ended on " + final["frontend"]["state"].dump());
  if (final["tournament"]["round"] != 0 || final["tournament"]["winCount"] != 0 ||
      final["tournament"]["ShowTournamentTeamSelectScreen"] != 0)
    f.push_back("the standing was not reset at the end: " + final["tournament"].dump());
  return f;
}

// The index given to each check is the place in this array, counted from 0, so the match numbers
// agree with those of checkTournament on the same array.
inline Faults checkMatches(const json& matches) {
  Faults all;
  for (size_t i = 0; i < matches.size(); ++i) {
    Faults f = MatchCheck(matches[i], int(i)).run();
    all.insert(all.end(), f.begin(), f.end());
  }
  return all;
}

// Puts each fault on an indented line of its own for a test's failure message; no faults give an
// empty string.
inline std::string lines(const Faults& f) {
  std::string s;
  for (const std::string& l : f) s += "  " + l + "\n";
  return s;
}

}  // namespace endtoend
