#include "rules/MatchRecord.h"

#include <cassert>

#include "rules/MatchSnapshot.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace log = crease::log;

namespace {

// Coins for a win: a row per difficulty (easy, medium, hard), a column per run-rate band
// (up to 5 an over, up to 10, above 10).
constexpr int kWinCoins[3][3] = {
    {75, 100, 125},
    {150, 175, 200},
    {300, 350, 400},
};

int runRateBand(float runRate) { return runRate <= 5.0f ? 0 : runRate <= 10.0f ? 1 : 2; }

}  // namespace

MatchRecord::MatchRecord(MatchFrontEnd& frontEnd, crease::Prefs& prefs) : frontEnd_(frontEnd), prefs_(prefs) {
  BallsTypeList.reserve(16);  // six legal balls and a run of extras without reallocating
}

// ---- Settings and reset

void MatchRecord::loadMatchSettings() {
  DataPrefix = prefs_.getString("DataPrefix");
  isBattingOnly = prefs_.getInt(DataPrefix + "isBattingOnly") != 0;
  isBowlingOnly = prefs_.getInt(DataPrefix + "isBowlingOnly") != 0;
  isBattingBowling = prefs_.getInt(DataPrefix + "isBattingBowling") != 0;
  isPlayerBatting = prefs_.getInt(DataPrefix + "isPlayerBatting") != 0;
  TotalOversToPlay = prefs_.getInt(DataPrefix + "TotalOversToPlay");
  if (TotalOversToPlay < 1) {
    // An innings of no overs would end before its first ball; the shortest real choice instead.
    log::warn("match: stored overs per innings %d; playing 3", TotalOversToPlay);
    TotalOversToPlay = 3;
  }
  GroundIndex = prefs_.getInt(DataPrefix + "GroundIndex");
  Difficulty = prefs_.getInt("DifficultyIndex");
  loadPremium();
}

void MatchRecord::loadPremium() {
  premium.winToss = prefs_.getInt("PLAYER_WIN_TOSS") == 1;
  premium.tenRuns = prefs_.getInt("ADD_TEN_RUNS") == 1;
  premium.oneOver = prefs_.getInt("ADD_ONE_OVER") == 1;
  premium.oneWicket = prefs_.getInt("ADD_ONE_PLAYER_BAT") == 1;
}

int MatchRecord::inningsOvers() const { return TotalOversToPlay + (isPlayerBatting && premium.oneOver ? 1 : 0); }

int MatchRecord::allOutWickets() const { return kAllOutWickets + (isPlayerBatting && premium.oneWicket ? 1 : 0); }

void MatchRecord::loadWicketTotals() {
  if (frontEnd_.isPlayingTournament()) TournamentWicketCount = prefs_.getInt("TournamentWicketCount");
  TotalWicketCount = prefs_.getInt("TotalWicketCount");
  // The tallies' keys made now, so the first wicket of a new player's match writes in place.
  if (frontEnd_.isPlayingTournament() && !prefs_.has("TournamentWicketCount"))
    prefs_.setInt("TournamentWicketCount", TournamentWicketCount);
  if (!prefs_.has("TotalWicketCount")) prefs_.setInt("TotalWicketCount", TotalWicketCount);
}

// What the result screen reads; the decision adds the wickets and the coins.
MatchOutcome MatchRecord::outcome() const {
  MatchOutcome o;
  o.isMatchDraw = isMatchDraw;
  o.isPlayerTeamWin = isPlayerTeamWin;
  o.isPlayerBatting = isPlayerBatting;
  o.isBattingOnly = isBattingOnly;
  o.isBowlingOnly = isBowlingOnly;
  o.isBattingBowling = isBattingBowling;
  o.CurrentMatchRuns = CurrentMatchRuns;
  o.TargetRuns = TargetRuns;
  return o;
}

// The counters of an innings, back to 0 at the match start and at the change of innings.
void MatchRecord::clearInningsCounters() {
  RunRate = 0;
  OverExtras = 0;
  WicketCount = 0;
  NoOfOversDone = 0;
  TotalGameExtras = 0;
  NoOfBallsThrown = 0;
  goodBallCnt = 0;
  premiumRunsAdded_ = false;
  noBatsmanLeft_ = false;
}

void MatchRecord::resetGameStartVariables() {
  releasePlayers();
  isBatsManOut = false;
  if (prefs_.getInt("GroupNormal") == 1) prefs_.setInt(DataPrefix + "isBatsManOutSET", 0);
  clearInningsCounters();
  CurrentMatchRuns = 0;
  TargetRuns = 0;
  BallsTypeList.clear();
  frontEnd_.copyMatchOutcome(outcome());
  frontEnd_.refreshButtonMode();
}

void MatchRecord::switchOffPowerUps() {
  use_Power_SpringBat = use_Power_VampireBatsMan = use_Power_BatMadUmpire = false;
  use_Power_FireBall = use_Power_SpeedBall = use_Power_BallMadUmpire = false;
}

// ---- Who plays

std::vector<Player_Details>& MatchRecord::battingSide() {
  return isPlayerBatting ? frontEnd_.PlayerTeam() : frontEnd_.OpponentTeam();
}

std::vector<Player_Details>& MatchRecord::bowlingSide() {
  return isPlayerBatting ? frontEnd_.OpponentTeam() : frontEnd_.PlayerTeam();
}

int MatchRecord::checkedId(std::vector<Player_Details>& side, int id, const char* role) {
  if (id >= 0 && id < int(side.size())) return id;
  log::warn("match: no player %d in a line-up of %d for the %s; none set", id, int(side.size()), role);
  return -1;
}

Player_Details* MatchRecord::find(std::vector<Player_Details>& side, int id, const char* role) {
  if (id < 0) return nullptr;
  if (id < int(side.size())) return &side[id];
  // The line-up shrank under a set player: a front-end fault, met on every event after it.
  if (log::firstTime(std::string("match-lineup-shrank-") + role))
    log::error("match: the %s's line-up no longer holds player %d", role, id);
  return nullptr;
}

Player_Details* MatchRecord::BatsmanObject() { return find(battingSide(), strikerId_, "striker"); }
Player_Details* MatchRecord::RunnerObject() { return find(battingSide(), runnerId_, "non-striker"); }
Player_Details* MatchRecord::BowlerObject() { return find(bowlingSide(), bowlerId_, "bowler"); }

void MatchRecord::installBatsmen(int strikerId, int runnerId) {
  isBatsManOut = false;
  strikerId_ = checkedId(battingSide(), strikerId, "striker");
  if (runnerId >= 0) runnerId_ = checkedId(battingSide(), runnerId, "non-striker");
  for (Player_Details* batsman : {BatsmanObject(), RunnerObject()}) {
    if (!batsman) continue;
    batsman->outStatus = "Not out";
    batsman->isAvailable = false;
  }
  // The openers of the player's innings start from the premium's ten extras.
  if (runnerId >= 0 && isPlayerBatting && premium.tenRuns && !premiumRunsAdded_) {
    premiumRunsAdded_ = true;
    CurrentMatchRuns += kPremiumRuns;
    TotalGameExtras += kPremiumRuns;
  }
}

void MatchRecord::StrikeChange() {
  isStrikeChanged = false;
  std::swap(strikerId_, runnerId_);
}

void MatchRecord::startOver(int bowlerId) {
  bowlerId_ = checkedId(bowlingSide(), bowlerId, "bowler");
  RunsAtStartOfOver = CurrentMatchRuns;
  if (Player_Details* bowler = BowlerObject()) {
    bowlerRunsAtStartOfOver = bowler->BowlerRuns;
    bowler->goodBallsThrown = 0;
  }
  frontEnd_.setOverChange(false);
}

void MatchRecord::releasePlayers() { strikerId_ = runnerId_ = bowlerId_ = -1; }

// ---- Events of a delivery

void MatchRecord::bowlerStartsRun() {
  if (isFreeHit) isResetFreeHitFlag = true;
}

void MatchRecord::deliveryReleased(bool isNoBall, bool ShoulderNoBall) {
  wicketThisDelivery_ = false;
  NoOfBallsThrown += 1;
  if (!isNoBall || ShoulderNoBall) {
    BallsTypeList.push_back(BALL_TYPE::GOOD_BALL);
  } else {
    BallsTypeList.push_back(BALL_TYPE::NO_BALL);
    if (Player_Details* bowler = BowlerObject()) bowler->BowlerExtras += 1;
    TotalGameExtras += 1;
    CurrentMatchRuns += 1;
    SaveIngameMatchPrefs(*this);
  }
  if (onDeliveryReleased) onDeliveryReleased();
}

void MatchRecord::ballFirstTouched() {
  if (Player_Details* striker = BatsmanObject()) striker->BallsPlayed += 1;
}

void MatchRecord::takeBackFacedDelivery() {
  Player_Details* striker = BatsmanObject();
  if (striker && striker->BallsPlayed > 0) striker->BallsPlayed -= 1;
}

void MatchRecord::RunComplete() {
  RunningRuns += 1;
  CurrentMatchRuns += 1;
  if (Player_Details* striker = BatsmanObject()) striker->BatsmanRuns += 1;
}

void MatchRecord::boundary(int runs) {
  assert((runs == 4 || runs == 6) && "a boundary is a four or a six");
  if (runs != 4 && runs != 6) {
    log::error("match: a boundary of %d runs ignored", runs);
    return;
  }
  Player_Details* striker = BatsmanObject();
  // The runs run while the ball raced away are part of the boundary, not added to it.
  CurrentMatchRuns += runs - RunningRuns;
  if (striker) {
    striker->BatsmanRuns += runs - RunningRuns;
    (runs == 6 ? striker->Sixes : striker->Fours) += 1;
  }
  RunningRuns = 0;
  isStrikeChanged = false;
}

void MatchRecord::rebookLastDelivery(BALL_TYPE type) {
  if (!BallsTypeList.empty()) {
    BallsTypeList.back() = type;
    return;
  }
  // A signal with no delivery booked in the over: book it now, so the extra still shows.
  if (log::firstTime("match-rebook-empty-over"))
    log::warn("match: a %.*s signal with no delivery in the over", int(enumName(type).size()),
              enumName(type).data());
  BallsTypeList.push_back(type);
}

void MatchRecord::wideBall(bool& isNoBall) {
  rebookLastDelivery(BALL_TYPE::WIDE_BALL);
  if (Player_Details* bowler = BowlerObject()) bowler->BowlerExtras += 1;
  TotalGameExtras += 1;
  CurrentMatchRuns += 1;
  if (isNoBall) {
    // The no-ball's run was booked at release; the wide adds its own beside it.
    CurrentMatchRuns += 1;
    isNoBall = false;
  }
  takeBackFacedDelivery();
}

bool MatchRecord::noBallSignal(bool ShoulderNoBall) {
  if (ShoulderNoBall) {
    rebookLastDelivery(BALL_TYPE::NO_BALL);
    if (Player_Details* bowler = BowlerObject()) bowler->BowlerExtras += 1;
    TotalGameExtras += 1;
    CurrentMatchRuns += 1;
  }
  if (Player_Details* striker = BatsmanObject()) striker->outStatus = "Not out";
  takeBackFacedDelivery();
  return !ShoulderNoBall;
}

void MatchRecord::freeHitSignal() {
  isFreeHit = true;
  isResetFreeHitFlag = false;
}

void MatchRecord::endFreeHitIfBowled() {
  if (isResetFreeHitFlag) isFreeHit = false;
}

// ---- Wickets

std::string MatchRecord::batsManOutKey() const {
  return prefs_.getInt("GroupNormal") == 1 ? DataPrefix + "isBatsManOutSET" : std::string("WisBatsManOutSET");
}

void MatchRecord::bookWicket(Player_Details& batsman, const char* outStatus) {
  batsman.isOut = true;
  batsman.outStatus = outStatus;
  WicketCount += 1;
  isBatsManOut = true;
  prefs_.setInt(batsManOutKey(), 1);
  wicketThisDelivery_ = true;
  // The side's last man is out but the premium's extra wicket is still to fall: the first
  // batsman dismissed comes in again as the one more player to bat.
  if (WicketCount == kAllOutWickets && !allOut()) {
    for (Player_Details& p : battingSide())
      if (p.isOut && &p != &batsman) {
        p.isAvailable = true;
        break;
      }
  }
}

bool MatchRecord::wicketRefused(const char* kind) {
  if (wicketThisDelivery_) {
    log::warn("match: a second wicket (%s) on one delivery refused", kind);
    return true;
  }
  if (!BatsmanObject()) {
    log::warn("match: a wicket (%s) with no striker set refused", kind);
    return true;
  }
  return false;
}

void MatchRecord::bowled() {
  if (wicketRefused("bowled")) return;
  bookWicket(*BatsmanObject(), "Bowled out");
  if (Player_Details* bowler = BowlerObject()) bowler->Wickets += 1;
  updateTournamentWicketCount();
  updateTotalWicketCount();
}

void MatchRecord::caught() {
  if (wicketRefused("caught")) return;
  Player_Details& striker = *BatsmanObject();
  // Runs completed before the catch was taken do not stand.
  CurrentMatchRuns -= RunningRuns;
  striker.BatsmanRuns -= RunningRuns;
  bookWicket(striker, "Caught out");
  if (Player_Details* bowler = BowlerObject()) bowler->Wickets += 1;
}

bool MatchRecord::runOut(bool strikerAtKeeperEnd) {
  if (wicketRefused("run out")) return false;
  if (!strikerAtKeeperEnd && !RunnerObject()) {
    log::warn("match: a run out at the non-striker's end with no non-striker set refused");
    return false;
  }
  if (RunningRuns > 2) {
    CurrentMatchRuns -= 1;
    BatsmanObject()->BatsmanRuns -= 1;
  }
  if (!strikerAtKeeperEnd) StrikeChange();
  bookWicket(*BatsmanObject(), "Run out");
  return true;
}

void MatchRecord::noBatsmanLeftToComeIn() {
  log::warn("match: no batsman left to come in at %d wickets; the innings is over", WicketCount);
  noBatsmanLeft_ = true;
  CheckGameStatus();
}

void MatchRecord::updateTournamentWicketCount() {
  if (isPlayerBatting || !frontEnd_.isPlayingTournament()) return;
  TournamentWicketCount += 1;
  prefs_.setInt("TournamentWicketCount", prefs_.getInt("TournamentWicketCount") + 1);
}

void MatchRecord::updateTotalWicketCount() {
  if (isPlayerBatting) return;
  TotalWicketCount += 1;
  prefs_.setInt("TotalWicketCount", prefs_.getInt("TotalWicketCount") + 1);
}

// ---- The controller's rules

void MatchRecord::updateRunRate() {
  // Legal deliveries of the innings so far, counted from the over's bookings, so the rate is
  // current at an over end and at a decision mid-over, not one delivery behind.
  int legal = NoOfOversDone * kBallsPerOver;
  for (BALL_TYPE type : BallsTypeList)
    if (countsTowardsOver(type)) ++legal;
  if (legal > 0) RunRate = float(CurrentMatchRuns) / float(legal) * float(kBallsPerOver);
}

void MatchRecord::setOverDetails() {
  Player_Details* bowler = BowlerObject();
  if (!bowler) return;
  recountOverFigures();
  // While the bowler walks back the delivery is still settling (a late wide or no-ball call
  // re-books it), so the over waits for the next pitch view.
  if (goodBallCnt == kBallsPerOver && frontEnd_.currentInGameState() != INGAME_STATES::BOWLER_RETURN_BACK) {
    endOver(*bowler);  // empties BallsTypeList
    updateRunRate();
  }
}

void MatchRecord::endOver(Player_Details& bowler) {
  NoOfOversDone += 1;
  BallsTypeList.clear();
  NoOfBallsThrown = 0;
  goodBallCnt = 0;
  OverExtras = 0;  // the extras of the over just ended go with its bookings
  frontEnd_.setOverChange(true);

  if (RunsAtStartOfOver == CurrentMatchRuns) bowler.Maidens += 1;
  bowler.goodBallsThrown = 0;
  bowler.OverCount += 1.0f;
  if (bowler.OverCount == float(frontEnd_.OverLimit())) bowler.isBowlerAvailable = false;
  // The new over is bowled from the other end, so the roles swap; a swap still pending
  // from odd runs off the last ball cancels it (that batsman keeps the strike).
  isStrikeChanged = !isStrikeChanged;

  const bool oversRemain = NoOfOversDone < inningsOvers();
  const bool chaseOn = !inningChange || CurrentMatchRuns < TargetRuns;
  if (oversRemain && !allOut() && !isBatsManOut && chaseOn) {
    frontEnd_.setSelectBowler(true);
    frontEnd_.cancelDelayedStateChanges();
    frontEnd_.SetCurrent_State_TO(FrontEndScreen::BOWLER_SELECT_SCREEN);
  }
  if (frontEnd_.currentInGameState() != INGAME_STATES::INNING_END) CheckGameStatus();
  frontEnd_.showInterstitial();
}

void MatchRecord::CalculateRequiredRunRate() {
  runsRequireToWin = TargetRuns - CurrentMatchRuns;
  ballsRemaining = (inningsOvers() - NoOfOversDone) * kBallsPerOver - goodBallCnt;
}

void MatchRecord::SetInningEndVariables() {
  if (inningChange) {
    // A second change would wipe the innings being played.
    log::warn("match: the innings have already changed; nothing done");
    return;
  }
  inningChange = true;
  const std::string battingKey = DataPrefix + "isPlayerBatting";
  isPlayerBatting = prefs_.getInt(battingKey) == 0;
  prefs_.setInt(battingKey, isPlayerBatting ? 1 : 0);

  releasePlayers();
  switchOffPowerUps();
  isBatsManOut = false;
  prefs_.setInt(batsManOutKey(), 0);

  clearInningsCounters();
  TargetRuns = CurrentMatchRuns + 1;
  CurrentMatchRuns = 0;
  BallsTypeList.clear();

  frontEnd_.setSelectBatsman(true);
  frontEnd_.dressForNewInnings();
  frontEnd_.setCurrentInGameStateTo(INGAME_STATES::START_BATSMAN_SELECT_SCREEN);
}

void MatchRecord::CheckGameStatus() {
  if (!inningChange) {
    if (NoOfOversDone == inningsOvers() || allOut()) {
      frontEnd_.clearScreenEffect();
      frontEnd_.SetCurrent_State_TO(FrontEndScreen::INNINGS_END);
      frontEnd_.setCurrentInGameStateTo(INGAME_STATES::INNING_END);
    }
    return;
  }
  if (NoOfOversDone == inningsOvers() || allOut() || CurrentMatchRuns >= TargetRuns) CheckGameDecision();
}

// A match decided mid-over (the target reached by a wide or a boundary's signal) gets no
// over check after its last delivery: the over's figures are recounted here, without ending
// the over, so the cards the result leaves behind hold the whole innings.
void MatchRecord::recountOverFigures() {
  Player_Details* bowler = BowlerObject();
  if (!bowler) return;
  OverExtras = 0;
  goodBallCnt = 0;
  bowler->BowlerRuns = CurrentMatchRuns + bowlerRunsAtStartOfOver - RunsAtStartOfOver;
  for (BALL_TYPE type : BallsTypeList) {
    if (!countsTowardsOver(type)) ++OverExtras;
    else ++goodBallCnt;
  }
  bowler->goodBallsThrown = goodBallCnt;
  updateRunRate();
}

void MatchRecord::CheckGameDecision() {
  if (MatchEnd) return;
  MatchEnd = true;
  recountOverFigures();
  // The match's coins and everything the decision writes reach the disk as one.
  crease::Prefs::Transaction deciding(prefs_);
  const int R = CurrentMatchRuns, T = TargetRuns, O = NoOfOversDone, N = inningsOvers(), W = WicketCount;
  const int allOutAt = allOutWickets();
  // The chasing side finished level with the first innings.
  const bool tie = T == R + 1;
  if (isPlayerBatting) {
    if (R >= T && O <= N && W <= allOutAt) {
      isPlayerTeamWin = true;
      calculateCoinsEarned();
    } else if (O >= N || allOut()) {
      isPlayerTeamWin = false;
    }
  } else if (R < T && (O == N || allOut()) && !tie) {
    // A tie is no win for the side that bowled either: no coins for it.
    isPlayerTeamWin = true;
    calculateCoinsEarned();
  }
  isMatchDraw = tie;
  if (tie) isPlayerTeamWin = false;

  MatchOutcome decided = outcome();
  decided.WicketCount = WicketCount;
  // The first innings ran its overs or was all out: either way it counts them all; so does a
  // chase all out. The player's extra over counts in the innings he batted.
  decided.firstInningsBalls = (TotalOversToPlay + (!isPlayerBatting && premium.oneOver ? 1 : 0)) * 6;
  decided.chaseBalls = allOut() ? N * 6 : O * 6 + goodBallCnt;
  decided.CurrentCoinsEarned = CurrentCoinsEarned;
  frontEnd_.copyMatchOutcome(decided);
  frontEnd_.countDecidedMatch();
  frontEnd_.SetCurrent_State_TO(FrontEndScreen::GAME_DECISION);
  frontEnd_.setCurrentInGameStateTo(INGAME_STATES::MATCH_END);
}

void MatchRecord::calculateCoinsEarned() {
  int difficulty = prefs_.getInt("DifficultyIndex");
  if (difficulty < 0 || difficulty > 2) {
    log::warn("match: stored difficulty %d; paying as %s", difficulty, difficulty < 0 ? "easy" : "hard");
    difficulty = difficulty < 0 ? 0 : 2;
  }
  updateRunRate();
  const int coins = kWinCoins[difficulty][runRateBand(RunRate)];
  frontEnd_.updateTotalcoinsEarned(coins);
  CurrentCoinsEarned = coins;
}
