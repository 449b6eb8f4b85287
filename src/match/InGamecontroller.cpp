// The in-match controller: scene start, the kits, the field, the restart of the players, the
// snapshot and the state dump. The state machine's entries and handlers are in InGameEntries.cpp.
#include "match/InGamecontroller.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "batting/Runner.h"
#include "batting/Stumps.h"
#include "bowling/BallIndicatorScript.h"
#include "bowling/BowlerScript.h"
#include "bowling/Fielder.h"
#include "bowling/WicketKeeper.h"
#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "frontend/PluginHandler.h"
#include "frontend/PlayedMatches.h"
#include "frontend/Teams.h"
#include "match/GameFrontEnd.h"
#include "match/Umpire.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/render/ModelInstance.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelInstance.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "rules/MatchSnapshot.h"
#include "sound/MySoundManager.h"

using namespace crease;

// Construction sets up nothing but the state machine. The record and the front end's half are made
// in Awake and the scene is checked in Start, so record_ stays null until Awake has run.
InGamecontroller::InGamecontroller() : machine(*this, "ingame", rows(), kInGameStateNameList) {}

InGamecontroller::~InGamecontroller() = default;

// An index outside the list gives an empty name instead of a bad read, and buildScene takes that
// as a missing ground. With three grounds, 0 to 2 have names, and 3 or -1 gives the empty string.
std::string InGamecontroller::groundName() const {
  return GroundIndex >= 0 && size_t(GroundIndex) < scene.grounds.size() ? scene.grounds[size_t(GroundIndex)] : std::string();
}

// A draw function, when one is set, takes the place of the engine's random numbers, so whoever
// sets it decides the outcome.
int InGamecontroller::drawPercent() { return draw ? draw() : engine().random.range(0, 100); }

// sinceUs must be a reading of the same game clock, in microseconds. kAutoplayDelay is in seconds,
// hence the factor of 1e6.
bool InGamecontroller::autoplayDue(double sinceUs) const {
  return autoplay && double(engine().time.gameMicros()) - sinceUs >= kAutoplayDelay * 1e6;
}

namespace {

// The rules' way into this controller: its state machine, the effects and the scene's dressing
// for a new innings; the front end's half as GameFrontEnd has it. Owned by the controller.
class ControllerFrontEnd final : public GameFrontEnd {
 public:
  // Keeps a bare reference, which holds because the controller owns this object through frontEnd_.
  explicit ControllerFrontEnd(InGamecontroller& c) : c_(c) {}
  INGAME_STATES currentInGameState() const override { return c_.currentState; }
  void setCurrentInGameStateTo(INGAME_STATES state) override {
    // The base class takes the state first, then the controller's own machine is moved to it.
    GameFrontEnd::setCurrentInGameStateTo(state);
    c_.setCurrentInGameStateTo(state);
  }
  void clearScreenEffect() override { MatchEvents::raise(MATCH_EVENT::CLEAR_ANNOUNCEMENTS, &c_.gameObject()); }
  void dressForNewInnings() override { c_.dressForNewInnings(); }

 private:
  InGamecontroller& c_;
};

}  // namespace

void InGamecontroller::dressForNewInnings() {
  isLeftSideBowler = true;
  // The kits come first: this call reads who is batting and loads the textures that
  // ActivateBatsMen then puts on the striker. The other way round he would walk out in the kit of
  // the innings before.
  setTeamTextures();
  ActivateBatsMen();
  isDisplayHud = false;
  if (GameManager* gm = GameManager::SharedInstance()) gm->selectBatsman = true;
  readTutorialFlags();
}

void InGamecontroller::Awake() {
  MatchEvents::listen(MATCH_LISTENER::RECORD, ownerId(), [this](const MatchEvent& e) { hearBall(e); });
  // The record is built on a reference to the front end, so frontEnd_ has to exist before it and
  // has to live as long as the record is used.
  frontEnd_ = std::make_unique<ControllerFrontEnd>(*this);
  record_ = std::make_unique<MatchRecord>(*frontEnd_, prefs());
  // Two innings of 20 overs with room for the extras a match bowls: the record's rows never
  // grow in play.
  deliveries_.reserve(512);
  // Opening the batsman or bowler screen puts the match into its selection state.
  GameStateHandler::onLineupScreen.set(ownerId(), [this](GAME_STATE s) {
    // Only the bowler's screen is told apart; a call with another state counts as the batsman's
    // screen.
    setCurrentInGameStateTo(s == BOWLER_SELECT_SCREEN ? INGAME_STATES::BOWLER_SELECT_SCREEN
                                                      : INGAME_STATES::BATSMAN_SELECT_SCREEN);
  });
  MySoundManager::inMatchController = &gameObject();
  record_->onDeliveryReleased = [this] { deliveryReleased(); };
  // A delayed change to a line-up screen brings the match along (the walk-in, or the pitch view).
  if (GameManager* gm = GameManager::SharedInstance()) {
    gm->onLineupDue.set(ownerId(), [this](GAME_STATE) {
      // The flag is raised by resetGameStartVariables, so a match that has just been set up gets
      // the walk-in, and once the flag is down the pitch view is shown instead.
      setCurrentInGameStateTo(showPlayerSelectScreenAtStart ? INGAME_STATES::BATSMAN_ENTERING_GROUND
                                                            : INGAME_STATES::SHOW_PITCH);
    });
    // The front end's INGAME handler drives the match through these.
    gm->matchHudShown.set(ownerId(), [this] { return isDisplayHud; });
    gm->matchPass.set(ownerId(), [this] { UpdateState(); });
  }
  // The plugin side asks this before an interstitial, so that none covers a ball in play.
  PluginHandler::holdInterstitials.set(ownerId(), [this] { return deliveryLive(); });
  // The time-scale repair also runs on its own, every 3 seconds of real time.
  engine().scheduler.every(ownerId(), 0.1, 3.0, [this] {
    repairTimeScale();
    return Repeat::Continue;
  }, "timeScaleRepair", Clock::Real);
  installDump();
}

void InGamecontroller::OnDestroy() {
  // The listener set in Awake captures this controller, so it must be gone before the controller
  // is.
  MatchEvents::forget(ownerId());
  // The owned hooks drop themselves once this controller is gone.
  if (MySoundManager::inMatchController.get() == &gameObject()) MySoundManager::inMatchController = Ref<GameObject>();
  // The teardown's snapshot, unless the match never started.
  if (!broken_ && record_ && machine.started()) ::SaveIngameMatchPrefs(*record_);
  // The dump's callbacks read the record through this controller and must not outlive it.
  dump_.drop();
}

void InGamecontroller::OnApplicationQuit() {
  // The same conditions as in OnDestroy: a broken match, or one whose machine never started, has
  // nothing worth saving and would write over the snapshot already stored. The leading colons pick
  // the free function; the plain name would find the member, which takes no argument.
  if (!broken_ && record_ && machine.started()) ::SaveIngameMatchPrefs(*record_);
}

// ---- Scene start.

void InGamecontroller::leaveBrokenMatch(const std::string& why) {
  // Set before the scene is left, because loading the menu tears this controller down and
  // OnDestroy looks at the flag to skip its snapshot.
  broken_ = true;
  log::error("match scene: %s; back to the main menu", why.c_str());
  if (GameManager* gm = GameManager::SharedInstance()) {
    gm->isLoading = false;
    gm->setTimeScale(1);
  }
  GameStateHandler::SetCurrent_State_TO(MAIN_MENU);
  world().loadScene("MainMenu");
}

// Checks everything the match depends on before anything is played, gathers the gaps in one text
// and reports them together. On false the match has already been sent back to the main menu, and
// the caller must stop there. On true the singletons checked here can be used without a null test.
bool InGamecontroller::buildScene() {
  Prefs& p = prefs();
  const std::string prefix = p.getString("DataPrefix");
  std::string missing;
  auto note = [&missing](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
  const bool data = !scene.grounds.empty() && scene.buildStadium;
  if (!data) note("scene data Scenes/InGame");
  GroundIndex = p.getInt(prefix + "GroundIndex");
  // Looked at only when the scene data is there; without it each index would be out of range and
  // the log would blame the index as well.
  if (data && groundName().empty()) note("ground index " + std::to_string(GroundIndex));

  FieldingPositions.clear();
  for (int i = 1; i <= kLayoutCount; ++i) {
    GameObject* layout = world().find("Fielding - Type" + std::to_string(i), true);
    if (!layout) note("layout \"Fielding - Type" + std::to_string(i) + "\"");
    // A layout that was not found is still pushed, as null, so that "Type1" stays at index 0,
    // "Type2" at index 1 and so on, as spawnFielders counts on.
    FieldingPositions.push_back(layout);
  }
  Fielders.clear();
  int spotsNeeded = 0;
  for (GameObject* o : world().findAllWithTag("Fielder_Body", true))
    if (Fielder* f = o->getComponent<Fielder>()) {
      Fielders.push_back(f);
      // The bowler's twin takes no spot in a layout, so he is not counted. spawnFielders leaves
      // him out in the same way, and the two must agree.
      if (!f->isBowlerTwin) ++spotsNeeded;
    }
  if (Fielders.empty()) note("fielders (tag \"Fielder_Body\")");
  // A layout with more spots than fielders passes and the extra ones stay unused. One with too few
  // would leave a fielder without a place. Null layouts are skipped here, having been noted above.
  for (int i = 0; i < kLayoutCount; ++i)
    if (GameObject* l = FieldingPositions[size_t(i)].get(); l && int(l->transform().children().size()) < spotsNeeded)
      note("layout " + std::to_string(i + 1) + " has " + std::to_string(l->transform().children().size()) +
           " spots for " + std::to_string(spotsNeeded) + " fielders");
  if (!world().hasTemplate("Stumps_Batsman")) note("template \"Stumps_Batsman\"");
  if (!BatsmanScript::SharedInstance()) note("the striker");
  if (!Runner::SharedInstance()) note("the non-striker");
  if (!BowlerScript::SharedInstance()) note("the bowler");
  if (!WicketKeeper::SharedInstance()) note("the wicket keeper");
  if (!Umpire::SharedInstance()) note("the umpire");
  if (!BallScript::SharedInstance()) note("the ball (tag \"Ball\")");
  if (!GameManager::SharedInstance()) note("the front-end controller");
  GameObject* stadium = nullptr;
  // The stadium is built last and only when nothing else is wrong, so a match that is going back
  // to the menu does not build one first.
  if (missing.empty() && scene.unusable.empty()) {
    stadium = scene.buildStadium(groundName());
    if (!stadium) note("stadium \"Prefabs/Stadium/" + groundName() + "\"");
  }
  std::string unusable;
  for (const std::string& u : scene.unusable) unusable += (unusable.empty() ? "" : ", ") + u;
  if (!missing.empty() || !unusable.empty()) {
    // With the umpire missing and a model "X" unusable the log reads "missing the umpire; unusable
    // X"; the semicolon appears only when both halves are there.
    const std::string both = missing.empty() ? "" : "missing " + missing;
    leaveBrokenMatch(both + (unusable.empty() ? "" : (both.empty() ? "" : "; ") + std::string("unusable ") + unusable));
    return false;
  }
  // The pointer cannot be null here: a failed build adds to the missing list, and that has already
  // returned above.
  stadium->setTag("Stadium");
  return true;
}

void InGamecontroller::Start() {
  // A second controller (never in the game's own scenes) leaves the first one alone.
  if (!buildScene()) return;
  matchStartUs_ = engine().time.realMicros();
  Prefs& p = prefs();
  // Needs no null test, since buildScene fails without the front-end controller.
  GameManager* gm = GameManager::SharedInstance();
  isTournament = gm->isPlayingTournament;
  if (isTournament) {
    p.setInt("TisShowGameSaveDataPopup", 1);
    p.setInt("isPlayingTournamentSET", 1);
    p.setInt("GroupNormal", 1);
  }
  record_->loadMatchSettings();
  writeSceneStartKeys(p, record_->DataPrefix);
  isDisplayHud = false;
  record_->NoOfBallsThrown = 0;
  FieldingIndex = 0;
  readTutorialFlags();
  if (scene.applySky) scene.applySky(GroundIndex);
  record_->loadWicketTotals();
  gm->isLoading = false;
  resetGameStartVariables();
  record_->MatchEnd = false;
  readTutorialFlags();
  renewStumps();
  // Comes last, because it sets the machine going: by now the settings are loaded, the counters
  // reset and the stumps standing.
  setCurrentInGameStateTo(INGAME_STATES::SHOW_ENTIRE_GROUND_VIEW);
}

void InGamecontroller::readTutorialFlags() {
  // The stored number reads the other way round from the flag: 0 means the tutorial is still due,
  // and another value means it is not.
  showBowlingTutorial = prefs().getInt("showBowlingTutorial") == 0;
  showBattingtutorial = prefs().getInt("showBattingtutorial") == 0;
}

void InGamecontroller::resetGameStartVariables() {
  record_->resetGameStartVariables();
  // Makes the next line-up change that falls due start the walk-in; see onLineupDue in Awake.
  showPlayerSelectScreenAtStart = true;
  if (PlayedMatches* played = PlayedMatches::SharedInstance()) played->coinsAtMatchStart = GameManager::TotalCoinsEarned();
}

void InGamecontroller::renewStumps() {
  if (GameObject* standing = stumps.get())
    if (Stumps* s = standing->getComponent<Stumps>()) {
      // Stumps that still exist are stood up again and keep their object, so references to them
      // hold from one ball to the next.
      s->standUp();
      return;
    }
  // Reached when the reference is empty or its object has no Stumps component. A copy left in the
  // world is removed first, or two sets would stand in the same place.
  if (GameObject* old = world().find("Stumps_Batsman(Clone)", true)) world().destroy(*old);
  if (GameObject* fresh = world().instantiate("Stumps_Batsman")) {
    fresh->addComponent<Stumps>();
    stumps = fresh;
  }
}

// ---- Kits.

void InGamecontroller::dressObject(GameObject* root, const std::shared_ptr<Texture>& kit,
                                   const std::shared_ptr<Texture>& props, const std::shared_ptr<Texture>& helmet,
                                   const std::shared_ptr<Texture>& names) {
  // Goes down the whole tree from root and swaps textures by material name, so the models must
  // keep the names used below. A null texture leaves its material as it was, which is how the
  // keeper holds on to his own pads and gloves.
  if (!root) return;
  if (auto* r = root->getComponent<MeshRenderer>())
    for (Material& m : r->materials) {
      if (kit && m.name == "Kit") m.texture = kit;
      else if (props && m.name == "Props") m.texture = props;
      else if (helmet && m.name == "HelmetProps") m.texture = helmet;
      else if (names && m.name == "ShirtName") m.texture = names;
    }
  for (Transform* t : root->transform().children()) dressObject(&t->gameObject(), kit, props, helmet, names);
}

namespace {

// A model's looks (its Body node's extras), read once a model: dressing the players at each
// delivery reads these, not the text.
struct Looks {
  // Also the key by which looksOf finds an entry again.
  std::string text;  // the extras they were read from
  bool valid = false;
  // A side's list of colours; an entry that is not three numbers is empty.
  using Side = std::vector<std::optional<vec4>>;
  std::vector<Side> skinTones, hairColours;  // by team; a side that is not a list is empty
  // Zero stands for none: no grid of shirt names, or no hair nodes to choose between.
  int columns = 0, rows = 0, hairStyles = 0;
};

Looks readLooks(const std::string& text) {
  Looks l;
  l.text = text;
  // The last argument turns exceptions off. Broken text then gives a value that is not an object,
  // and the result goes back with valid still false. looksOf keeps that too, so bad text is not
  // parsed again at each delivery.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return l;
  l.valid = true;
  auto sides = [&](const char* key, std::vector<Looks::Side>& into) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    for (const auto& side : *it) {
      // The entry is added before the side is checked, so a damaged side stays as an empty list
      // and the teams after it keep their indexes.
      Looks::Side& out = into.emplace_back();
      if (!side.is_array()) continue;
      for (const auto& c : side)
        out.push_back(c.is_array() && c.size() == 3 && c[0].is_number() && c[1].is_number() && c[2].is_number()
                          ? std::optional<vec4>(vec4(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1))
                          : std::nullopt);
    }
  };
  sides("skinTones", l.skinTones);
  sides("hairColours", l.hairColours);
  // Taken only as a pair of whole numbers, columns first and then rows; otherwise both stay 0 and
  // the names are not moved.
  if (const auto grid = j.find("shirtNames"); grid != j.end() && grid->is_array() && grid->size() == 2 &&
                                              (*grid)[0].is_number_integer() && (*grid)[1].is_number_integer()) {
    l.columns = (*grid)[0].get<int>();
    l.rows = (*grid)[1].get<int>();
  }
  // A count that is not a number (a damaged model) is no styles, not a thrown error.
  if (const auto hs = j.find("hairStyles"); hs != j.end() && hs->is_number()) l.hairStyles = hs->get<int>();
  return l;
}

// The game thread's: a handful of models, each read the first time one is dressed.
const Looks& looksOf(const std::string& text) {
  static std::vector<Looks> read;
  for (const Looks& l : read)
    if (l.text == text) return l;
  // Clearing, or growing the vector below, moves the entries. A reference from an earlier call is
  // therefore good only until a new text is read, and dressPlayer uses its own within one call.
  if (read.size() >= 32) read.clear();  // only models built for tests come in such numbers
  read.push_back(readLooks(text));
  return read.back();
}

}  // namespace

void InGamecontroller::dressPlayer(GameObject* root, int team, int player) {
  // The looks follow from team and player number alone, with nothing random, so the same man looks
  // the same each time he is dressed, whichever model he is given.
  if (!root || team < 0 || player < 0) return;
  Transform* body = root->transform().findDeep("Body");
  auto* extras = body ? body->gameObject().getComponent<NodeExtras>() : nullptr;
  if (!extras) return;  // a model without looks (an older or an artist's one) keeps its own
  const Looks& j = looksOf(extras->json);
  if (!j.valid) return;
  // The side's list, the player's entry in it; a short or missing list leaves the model's colour.
  auto pick = [&](const std::vector<Looks::Side>& sides, int salt, vec4& into) {
    if (size_t(team) >= sides.size()) return false;
    const Looks::Side& side = sides[size_t(team)];
    if (side.empty()) return false;
    // The salt, 1 for skin and 3 for hair, keeps the two from stepping through their lists
    // together. For player 4 of team 2 and five entries, skin takes (4 + 2) % 5 = 1 and hair takes
    // (12 + 2) % 5 = 4.
    const std::optional<vec4>& c = side[size_t(player * salt + team) % side.size()];
    if (!c) return false;
    into = *c;
    return true;
  };
  vec4 skin, hair;
  const bool hasSkin = pick(j.skinTones, 1, skin), hasHair = pick(j.hairColours, 3, hair);
  // His cell of the side's names: the model's shirts show the first, moved by the offset.
  const int columns = j.columns, rows = j.rows;
  const bool hasName = columns > 0 && rows > 0 && player < columns * rows;
  // Cells are counted along the row, then down, and the row's offset is negative. In a grid of 4
  // columns and 3 rows player 5 is in column 1, row 1, so the offset is 0.25 and about -0.33.
  // Player 12 is past the last cell and keeps the model's own offset.
  const vec2 nameCell = hasName ? vec2(float(player % columns) / float(columns), -float(player / columns) / float(rows))
                                : vec2(0);
  const int styles = j.hairStyles;
  // With four styles, player 3 of team 1 gets (15 + 3) % 4 = 2, so "Hair_2" is shown. With no
  // styles it is -1 and the hair nodes are left as they are.
  const int style = styles > 0 ? (player * 5 + team * 3) % styles : -1;
  char hairName[24] = "";
  if (style >= 0) std::snprintf(hairName, sizeof hairName, "Hair_%d", style);
  static std::vector<Transform*> stack;  // kept for its storage (the game thread's)
  // Walks the tree with its own stack instead of recursion, so the colours, the name cell and the
  // hair are worked out once for the whole model.
  stack.assign(1, &root->transform());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (Transform* k : t->children()) stack.push_back(k);
    GameObject& o = t->gameObject();
    const std::string& name = o.name();
    // Shows the chosen hair and hides the others. Each "Hair_" node is set both ways, because the
    // model may have worn another player's hair before.
    if (style >= 0 && name.rfind("Hair_", 0) == 0) o.setActive(name == hairName);
    if (auto* r = o.getComponent<MeshRenderer>())
      for (Material& m : r->materials) {
        if (hasSkin && m.name == "Skin") m.color = skin;
        else if (hasHair && m.name == "Hair") m.color = hair;
        else if (hasName && m.name == "ShirtName") m.textureOffset = nameCell;
      }
  }
}

void InGamecontroller::setTeamTextures() {
  Prefs& p = prefs();
  const std::string prefix = p.getString("DataPrefix");
  record_->isPlayerBatting = p.getInt(prefix + "isPlayerBatting") != 0;
  // A stored 0 or a negative number becomes one over, and a missing key keeps what the record
  // already has.
  record_->TotalOversToPlay = std::max(1, p.getInt(prefix + "TotalOversToPlay", record_->TotalOversToPlay));
  GameManager* gm = GameManager::SharedInstance();
  // An index outside the table is pulled to the first or last team, so there is always a name to
  // build the paths from.
  auto team = [](int index) { return std::string(kTeams[size_t(std::clamp(index, 0, int(kTeams.size()) - 1))].name); };
  const std::string player = team(gm ? gm->playerTeamIndex : 0), opponent = team(gm ? gm->opponentTeamIndex : 1);
  Resources& res = engine().resources;
  playerNames = loadModelPicture(res, "TEXTURES/CricketTeamTextures/Names/" + player);
  opponentNames = loadModelPicture(res, "TEXTURES/CricketTeamTextures/Names/" + opponent);
  playerKit = loadModelPicture(res, "TEXTURES/CricketTeamTextures/Team/" + player);
  playerProps = loadModelPicture(res, "TEXTURES/CricketTeamTextures/Props/" + player);
  opponentKit = loadModelPicture(res, "TEXTURES/CricketTeamTextures/Team/" + opponent);
  opponentProps = loadModelPicture(res, "TEXTURES/CricketTeamTextures/Props/" + opponent);
  // From here on the pictures go by role: the side that is not batting dresses the fielders, the
  // bowler and the keeper.
  const bool pb = record_->isPlayerBatting;
  const auto& fieldKit = pb ? opponentKit : playerKit;
  const auto& fieldProps = pb ? opponentProps : playerProps;
  const auto& fieldNames = pb ? opponentNames : playerNames;
  const auto& batKit = pb ? playerKit : opponentKit;
  const auto& batProps = pb ? playerProps : opponentProps;
  const auto& batNames = pb ? playerNames : opponentNames;
  for (const Ref<Fielder>& f : Fielders)
    if (Fielder* fielder = f.get()) dressObject(&fielder->gameObject(), fieldKit, fieldProps, fieldProps, fieldNames);
  if (BowlerScript* b = BowlerScript::SharedInstance())
    dressObject(&b->gameObject(), fieldKit, fieldProps, fieldProps, fieldNames);
  // The runner alone gets the batting kit here; the striker gets his in ActivateBatsMen.
  if (Runner* r = Runner::SharedInstance()) dressObject(&r->gameObject(), batKit, batProps, batProps, batNames);
  // The keeper keeps his own pads and gloves; his helmet wears the fielding side's props.
  if (WicketKeeper* k = WicketKeeper::SharedInstance())
    dressObject(&k->gameObject(), fieldKit, nullptr, fieldProps, fieldNames);
  dressPlayers();
}

void InGamecontroller::dressPlayers() {
  GameManager* gm = GameManager::SharedInstance();
  const bool pb = record_->isPlayerBatting;
  const int fieldTeam = gm ? (pb ? gm->opponentTeamIndex : gm->playerTeamIndex) : 0;
  const int batTeam = gm ? (pb ? gm->playerTeamIndex : gm->opponentTeamIndex) : 0;
  constexpr int kSquad = 11;
  // Before the match names them: the openers, and the last of the order with the ball.
  const int striker = record_->strikerId() >= 0 ? record_->strikerId() : 0;
  // The runner must not be the striker's double: with no runner named he is player 1, or player 0
  // when the striker is 1.
  const int runner = record_->runnerId() >= 0 ? record_->runnerId() : (striker == 1 ? 0 : 1);
  const int bowler = record_->bowlerId() >= 0 ? record_->bowlerId() : kSquad - 1;
  int keeper = -1;
  // The keeper is the first of the eleven who is not bowling now and has no bowling type. If there
  // is none he is player 0, or player 1 when player 0 has the ball.
  const std::vector<Player_Details>& field = record_->bowlingSide();
  for (int i = 0; i < int(field.size()) && i < kSquad && keeper < 0; ++i)
    if (i != bowler && field[size_t(i)].BowlerBowlingType == BOWLER_TYPE::NONE) keeper = i;
  if (keeper < 0) keeper = bowler == 0 ? 1 : 0;
  if (BatsmanScript* s = BatsmanScript::SharedInstance()) dressPlayer(&s->gameObject(), batTeam, striker);
  if (Runner* r = Runner::SharedInstance()) dressPlayer(&r->gameObject(), batTeam, runner);
  if (BowlerScript* b = BowlerScript::SharedInstance()) dressPlayer(&b->gameObject(), fieldTeam, bowler);
  if (WicketKeeper* k = WicketKeeper::SharedInstance()) dressPlayer(&k->gameObject(), fieldTeam, keeper);
  int next = 0;
  for (const Ref<Fielder>& f : Fielders) {
    Fielder* fielder = f.get();
    if (!fielder) continue;
    // The twin stands for the bowler, so he takes the bowler's looks and uses up no number.
    if (fielder->isBowlerTwin) {
      dressPlayer(&fielder->gameObject(), fieldTeam, bowler);
      continue;
    }
    while (next == bowler || next == keeper) ++next;
    // The fielders take the numbers left over, in order: with bowler 10 and keeper 0 they are 1,
    // 2, 3 and on to 9. The remainder keeps the number within the squad should there be more
    // fielders than that.
    dressPlayer(&fielder->gameObject(), fieldTeam, next++ % kSquad);
  }
}

void InGamecontroller::ActivateBatsMen() {
  // One striker model, dressed as the batting side (the player's or the opponent's batsman).
  const bool pb = record_->isPlayerBatting;
  if (BatsmanScript* s = BatsmanScript::SharedInstance())
    dressObject(&s->gameObject(), pb ? playerKit : opponentKit, pb ? playerProps : opponentProps,
                pb ? playerProps : opponentProps, pb ? playerNames : opponentNames);
  // Runs after the striker has his kit. It also ends in dressPlayers, which gives him his own
  // looks and shirt name on top of it.
  resetPlayers();
}

// ---- The field and the players.

void InGamecontroller::spawnFielders() {
  if (FieldingPositions.size() < size_t(kLayoutCount)) return;
  FieldingIndex = std::clamp(FieldingIndex, 0, 9);
  BatsmanScript* striker = BatsmanScript::SharedInstance();
  const bool leftHanded = striker && striker->batsManType == BATSMAN_TYPE::LH_BATSMAN;
  // The first ten layouts are for a left-handed striker, the next ten for the others.
  // FieldingIndex 3 is "Fielding - Type4" for a left-hander and "Fielding - Type14" for a
  // right-hander. Without a striker the second ten are used.
  GameObject* layout = FieldingPositions[size_t(leftHanded ? FieldingIndex : FieldingIndex + 10)].get();
  if (!layout) return;
  const std::vector<Transform*>& spots = layout->transform().children();
  size_t next = 0;
  for (const Ref<Fielder>& ref : Fielders) {
    Fielder* f = ref.get();
    if (!f) continue;
    // The spot is set before StartFielder, so he starts with the new one. The twin is started too
    // but takes no spot, and a fielder left over when the spots run out keeps his old one.
    if (!f->isBowlerTwin && next < spots.size()) f->IdlePosition = spots[next++]->position();
    f->StartFielder();
  }
}

void InGamecontroller::resetPlayers() {
  if (Runner* r = Runner::SharedInstance()) r->StartRunner();
  if (BowlerScript* b = BowlerScript::SharedInstance()) b->StartBowler();
  Fielder::fieldingActivated = false;
  // No fielder has been chosen yet for the coming ball; ActivateNearFielder passes this on as the
  // previous choice.
  FielderIndexPrev = -1;
  // Picks the layout by the striker's batsManType as it is at this moment, before StartBatsMan has
  // run.
  spawnFielders();
  if (BatsmanScript* s = BatsmanScript::SharedInstance()) s->StartBatsMan();
  if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->StartWicketKeeper();
  if (Umpire* u = Umpire::SharedInstance()) u->UmpireStart();
  dressPlayers();  // the strike or the bowler may have changed
}

void InGamecontroller::SaveIngameMatchPrefs() {
  if (record_) ::SaveIngameMatchPrefs(*record_);
}

void InGamecontroller::ActivateNearFielder() {
  if (BallScript* b = BallScript::SharedInstance())
    FielderIndexPrev = Fielder::chooseNearest(Fielders, b->transform().position(), FielderIndexPrev);
}

void InGamecontroller::repairTimeScale() {
  GameManager* gm = GameManager::SharedInstance();
  // A real pause has the front end's own TimeScale off 1 and is left alone. Only when the front
  // end believes the game is running while the engine stands at 0 are the scale and the INGAME
  // state put back.
  if (gm && gm->TimeScale == 1 && engine().time.timeScale() == 0) {
    gm->setTimeScale(1);
    GameStateHandler::SetCurrent_State_TO(INGAME);
  }
}

// Not when the umpire has already called it during the delivery (the keeper's take, an out,
// a wide or a not-out on it clear the set-up's flag): one no-ball, one call.
bool InGamecontroller::frontFootNoBallDue() const {
  const BallIndicatorScript* i = BallIndicatorScript::SharedInstance();
  // Without an indicator there is no second flag to ask, so the delivery's own flag decides.
  return lastDeliveryNoBall_ && (!i || i->isNoBall);
}

// ---- The state dump.

namespace {

nlohmann::json inningsCard(const std::vector<Player_Details>& bat, const std::vector<Player_Details>& bowl, int total,
                           int wickets, int balls, int extras) {
  nlohmann::json card = {{"total", total}, {"wickets", wickets}, {"balls", balls}, {"extras", extras}};
  nlohmann::json& batting = card["batting"] = nlohmann::json::array();
  // A batsman gets a row once he is no longer available, has faced a ball or is out; those still
  // waiting are left off the card.
  for (const Player_Details& p : bat)
    if (!p.isAvailable || p.BallsPlayed > 0 || p.isOut)
      batting.push_back({{"name", p.Name}, {"runs", p.BatsmanRuns}, {"balls", p.BallsPlayed}, {"fours", p.Fours},
                         {"sixes", p.Sixes}, {"how_out", p.isOut ? p.outStatus : std::string("Not out")}});
  nlohmann::json& bowling = card["bowling"] = nlohmann::json::array();
  for (const Player_Details& p : bowl) {
    // Full overs plus the balls of the current one: 3 overs and 2 balls make 20.
    const int balls6 = int(p.OverCount) * 6 + p.goodBallsThrown;
    // Runs alone are enough for a row, so a bowler who has conceded before completing a counted
    // ball still shows.
    if (balls6 > 0 || p.BowlerRuns > 0)
      bowling.push_back({{"name", p.Name}, {"balls", balls6}, {"maidens", p.Maidens}, {"runs", p.BowlerRuns},
                         {"wickets", p.Wickets}});
  }
  return card;
}

}  // namespace

nlohmann::json InGamecontroller::currentInningsCard() {
  MatchRecord& r = *record_;
  // 4 overs done and 3 good balls make 27. The record must exist here; the scorecard dump tests
  // for it before calling.
  const int balls = r.NoOfOversDone * MatchRecord::kBallsPerOver + r.goodBallCnt;
  return inningsCard(r.battingSide(), r.bowlingSide(), r.CurrentMatchRuns, r.WicketCount, balls, r.TotalGameExtras);
}

void InGamecontroller::installDump() {
  dump_.set(ownerId(), "ingame", [this](nlohmann::json& root) {
    if (!record_) return;
    MatchRecord& r = *record_;
    nlohmann::json& g = root["ingame"];
    g["state"] = enumName(currentState);
    g["innings"] = r.inningChange ? 2 : 1;
    g["player_batting"] = r.isPlayerBatting;
    g["runs"] = r.CurrentMatchRuns;
    g["wickets"] = r.WicketCount;
    const int balls = r.NoOfOversDone * MatchRecord::kBallsPerOver + r.goodBallCnt;
    g["balls"] = balls;
    char overs[32];
    std::snprintf(overs, sizeof overs, "%d.%d", r.NoOfOversDone, r.goodBallCnt);
    g["overs"] = overs;
    g["target"] = r.TargetRuns;
    g["free_hit"] = r.isFreeHit;
    // A player not yet chosen is written as null, so the key is there whether or not he has a
    // name.
    auto name = [](const Player_Details* p) { return p ? nlohmann::json(p->Name) : nlohmann::json(nullptr); };
    g["striker"] = name(r.BatsmanObject());
    g["non_striker"] = name(r.RunnerObject());
    g["bowler"] = name(r.BowlerObject());
    g["waittoTap"] = waittoTap;
    g["playerWinToss"] = playerWinToss;
    g["tutorial_batting_due"] = showBattingtutorial;
    g["tutorial_bowling_due"] = showBowlingTutorial;
    // The delivery under way: when it was bowled (null between deliveries).
    g["delivery_released"] = delivery_.open ? nlohmann::json(double(delivery_.releasedUs) * 1e-6) : nlohmann::json(nullptr);
  });
  // The larger sections apart, so an `until` on the state does not copy them out.
  dump_.also(ownerId(), "ingame.hud", [this](nlohmann::json& root) {
    if (record_) dumpHud(root["ingame"]["hud"]);
  });
  dump_.also(ownerId(), "ingame.scorecard", [this](nlohmann::json& root) {
    if (!record_) return;
    nlohmann::json& card = root["ingame"]["scorecard"];
    // Starts from a copy of the stored cards. The innings under way is then worked out afresh and
    // put in its own place, 0 for the first and 1 for the second, so the dump is up to the ball
    // while scorecard_ stays untouched.
    card = scorecard_;
    card[record_->inningChange ? 1 : 0] = currentInningsCard();
  });
  dump_.also(ownerId(), "ingame.deliveries", [this](nlohmann::json& root) {
    if (record_) root["ingame"]["deliveries"] = deliveriesJson();
  });
}
