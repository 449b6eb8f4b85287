#include "presentation/DeliveryReplay.h"

#include <algorithm>
#include <string>

#include "batting/BallScript.h"
#include "batting/BatsmanScript.h"
#include "batting/Runner.h"
#include "bowling/BowlerScript.h"
#include "bowling/Fielder.h"
#include "bowling/WicketKeeper.h"
#include "core/GameStateHandler.h"
#include "frontend/GameManager.h"
#include "frontend/PluginHandler.h"
#include "gui/ui.h"
#include "match/InGamecontroller.h"
#include "match/Umpire.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/anim/Animation.h"
#include "platform/render/Camera.h"
#include "presentation/CameraManager.h"
#include "presentation/Framing.h"

using namespace crease;

namespace {

constexpr int64_t us(float seconds) { return int64_t(double(seconds) * 1e6); }

// What the ball meets on its way: the replay starts a moment before the first of these.
bool contact(MATCH_EVENT e) {
  switch (e) {
    case MATCH_EVENT::PITCHED:
    case MATCH_EVENT::BALL_STRUCK:
    case MATCH_EVENT::PADDED:
    case MATCH_EVENT::STUMPS_BROKEN:
    case MATCH_EVENT::GATHERED:
    case MATCH_EVENT::FIELDED:
    case MATCH_EVENT::IN_GLOVES:
    case MATCH_EVENT::THROWN:
    case MATCH_EVENT::KEEPER_AT_STUMPS:
    case MATCH_EVENT::ROPE: return true;
    default: return false;
  }
}

// The picture around the ball: wide enough for the fielders near it on a boundary, close on
// the striker's end for a wicket.
constexpr float kBoundaryContext = 26, kWicketContext = 17;
constexpr float kFovMin = 6, kFovMax = 42;

DeliveryReplay::Pose drawnPose(const Transform& t) {
  const mat4 m = t.renderMatrix();
  const glm::mat3 basis(glm::normalize(vec3(m[0])), glm::normalize(vec3(m[1])), glm::normalize(vec3(m[2])));
  return {vec3(m[3]), glm::normalize(glm::quat_cast(basis))};
}

const std::string kReplayMark = "REPLAY";
const std::string kSkipHint = "Tap to skip";

}  // namespace

void DeliveryReplay::Awake() {
  MatchEvents::listen(MATCH_LISTENER::REPLAY, ownerId(), [this](const MatchEvent& e) { hear(e); });
  MatchEvents::replayShowing.set(ownerId(), [this] { return holdsNextBall(); });
}

void DeliveryReplay::OnDestroy() {
  if (posed_) restore();
  MatchEvents::forget(ownerId());
}

void DeliveryReplay::Start() {
  gather();
  installDump();
}

void DeliveryReplay::addBody(GameObject* root) {
  if (!root) return;
  nodes_.push_back({Ref<GameObject>(root), true});
  // The parts under it that its clips move, depth first (the rest keep their place under
  // their parents): a figure's limbs, not the pieces of each.
  const Transform& top = root->transform();
  auto moved = [&top](const Transform& t) {
    for (const Transform* a = &t; a; a = a->parent()) {
      if (const Animation* anim = a->gameObject().getComponent<Animation>(); anim && anim->animates(t)) return true;
      if (a == &top) break;
    }
    return false;
  };
  auto parts = [&](auto& self, const Transform& t) -> void {
    for (const Transform* c : t.children()) {
      if (moved(*c)) nodes_.push_back({Ref<GameObject>(&c->gameObject()), false});
      self(self, *c);
    }
  };
  parts(parts, top);
}

void DeliveryReplay::gather() {
  nodes_.clear();
  // The ball first: the broadcast camera follows it.
  addBody(world().findWithTag("Ball", true));
  if (BatsmanScript* s = BatsmanScript::SharedInstance()) addBody(&s->gameObject());
  if (Runner* r = Runner::SharedInstance()) addBody(&r->gameObject());
  if (BowlerScript* b = BowlerScript::SharedInstance()) addBody(&b->gameObject());
  if (WicketKeeper* k = WicketKeeper::SharedInstance()) addBody(&k->gameObject());
  if (Umpire* u = Umpire::SharedInstance()) addBody(&u->gameObject());
  fielderNodes_.clear();
  for (GameObject* f : world().findAllWithTag("Fielder_Body", true)) {
    fielderNodes_.push_back(int(nodes_.size()));
    addBody(f);
  }
  stumpsFirst_ = int(nodes_.size());
  nodes_.resize(nodes_.size() + kStumpsRoom);
  stumpsCount_ = 0;
  const size_t n = nodes_.size();
  ring_.assign(size_t(kRingFrames) * n, Pose{});
  times_.assign(kRingFrames, 0);
  ballDrawn_.assign(kRingFrames, 0);
  live_.assign(n, Pose{});
  log::info("replay: %zu parts a frame, %d frames, %zu KB", n, kRingFrames, ringBytes() / 1024);
}

void DeliveryReplay::gatherStumps() {
  for (int i = 0; i < kStumpsRoom; ++i) nodes_[size_t(stumpsFirst_ + i)] = {};
  stumpsCount_ = 0;
  GameObject* stumps = world().find("Stumps_Batsman(Clone)", true);
  if (!stumps) return;
  const Animation* anim = stumps->getComponent<Animation>();
  auto add = [&](auto& self, GameObject& o, bool body) -> void {
    if (stumpsCount_ >= kStumpsRoom) return;
    if (body || !anim || anim->animates(o.transform())) nodes_[size_t(stumpsFirst_ + stumpsCount_++)] = {Ref<GameObject>(&o), body};
    for (const Transform* c : o.transform().children()) self(self, c->gameObject(), false);
  };
  add(add, *stumps, true);
}

bool DeliveryReplay::replaysOn() const {
  const GameManager* gm = GameManager::SharedInstance();
  return !gm || gm->replayCount != 0;
}

bool DeliveryReplay::holdsNextBall() const { return (playing_ || pending_) && replaysOn(); }

void DeliveryReplay::hear(const MatchEvent& e) {
  const int64_t now = engine().time.gameMicros();
  if (e.kind == MATCH_EVENT::RUN_UP) {
    // A fresh delivery: a replay not shown by now is not shown. With replays off nothing is
    // recorded.
    recording_ = replaysOn();
    pending_ = false;
    due_ = Moment::NONE;
    head_ = count_ = 0;
    lastKeptUs_ = firstContactUs_ = lastContactUs_ = stopUs_ = -1;
    gatherStumps();
    return;
  }
  if (recording_ && contact(e.kind)) {
    if (firstContactUs_ < 0) firstContactUs_ = now;
    lastContactUs_ = now;
  }
  if (e.kind == MATCH_EVENT::ROPE && e.runs > 0 && recording_ && due_ == Moment::NONE) {
    due_ = Moment::BOUNDARY;
    stopUs_ = now + us(kAfterRope);
  } else if (e.kind == MATCH_EVENT::DECISION_GIVEN && e.decision == UMPIRE_DECISION::OUT && count_ > 0 &&
             due_ != Moment::WICKET) {
    due_ = Moment::WICKET;
    stopUs_ = std::max(now, (lastContactUs_ >= 0 ? lastContactUs_ : now) + us(kAfterWicket));
  } else if (e.kind == MATCH_EVENT::PITCH_SHOWN && due_ != Moment::NONE && !playing_) {
    pending_ = true;
    recording_ = false;
  }
}

void DeliveryReplay::PreUpdate() {
  if (recording_) record();
}

void DeliveryReplay::record() {
  // drawnUs_: the game time of the frame last drawn, whose places the bodies still hold.
  if (drawnUs_ < 0 || (lastKeptUs_ >= 0 && drawnUs_ - lastKeptUs_ < kFrameUs)) return;
  const size_t n = nodes_.size();
  Pose* out = &ring_[size_t(head_) * n];
  for (size_t i = 0; i < n; ++i) {
    const GameObject* o = nodes_[i].object.get();
    if (!o) {
      out[i] = {};
      continue;
    }
    const Transform& t = o->transform();
    out[i] = nodes_[i].body ? drawnPose(t) : Pose{t.localPosition(), t.localRotation()};
  }
  times_[size_t(head_)] = drawnUs_;
  const BallScript* ball = BallScript::SharedInstance();
  ballDrawn_[size_t(head_)] = ball && ball->rendererOn();
  head_ = (head_ + 1) % kRingFrames;
  count_ = std::min(count_ + 1, kRingFrames);
  lastKeptUs_ = drawnUs_;
  if (stopUs_ >= 0 && drawnUs_ >= stopUs_) recording_ = false;
}

DeliveryReplay::Pose DeliveryReplay::recorded(int frame, int node) const {
  if (frame < 0 || frame >= count_ || node < 0 || node >= int(nodes_.size())) return {};
  return ring_[size_t(slot(frame)) * nodes_.size() + size_t(node)];
}

GameObject* DeliveryReplay::part(int node) const {
  return node >= 0 && node < int(nodes_.size()) ? nodes_[size_t(node)].object.get() : nullptr;
}

void DeliveryReplay::begin() {
  pending_ = false;
  if (count_ < 2) {
    due_ = Moment::NONE;
    return;
  }
  const int64_t oldest = times_[size_t(slot(0))], newest = times_[size_t(slot(count_ - 1))];
  int64_t end = due_ == Moment::WICKET && lastContactUs_ >= 0 ? lastContactUs_ + us(kAfterWicket) : stopUs_;
  endUs_ = std::clamp(end < 0 ? newest : end, oldest, newest);
  const int64_t from = (firstContactUs_ >= 0 ? firstContactUs_ : endUs_) - us(kBefore);
  startUs_ = std::max({oldest, from, endUs_ - us(kRingSeconds)});
  if (endUs_ - startUs_ < us(0.2f)) {
    due_ = Moment::NONE;
    return;
  }
  // The stumps put up for this ball stand where the broken ones stood: shown in their place
  // when they are made alike.
  const int recordedStumps = stumpsCount_;
  gatherStumps();
  if (stumpsCount_ != recordedStumps) stumpsCount_ = 0;
  playUs_ = startUs_;
  cursor_ = 0;
  playing_ = true;
  shownSinceUs_ = engine().time.gameMicros();
  fov_ = -1;  // framed afresh on the first frame
}

void DeliveryReplay::finish() {
  if (posed_) restore();
  playing_ = pending_ = false;
  due_ = Moment::NONE;
}

void DeliveryReplay::skip() {
  if (playing_ || pending_) finish();
}

void DeliveryReplay::LateUpdate() {
  const int64_t lastUs = drawnUs_;
  drawnUs_ = engine().time.gameMicros();
  if (pending_) {
    const InGamecontroller* c = InGamecontroller::SharedInstance();
    const INGAME_STATES s = c ? c->currentState : INGAME_STATES::NONE;
    if (!replaysOn() || s == INGAME_STATES::INNING_END || s == INGAME_STATES::MATCH_END ||
        s == INGAME_STATES::START_BATSMAN_SELECT_SCREEN || s == INGAME_STATES::BATSMAN_ENTERING_GROUND) {
      finish();  // the innings is over, or replays are off: the moment passes unshown
    } else if (s == INGAME_STATES::SHOW_PITCH && GameStateHandler::currentState == INGAME &&
               engine().time.timeScale() > 0) {
      begin();
    }
  }
  if (!playing_) return;
  const float dt = float(engine().time.deltaTime());
  // On the game's own clock, to the microsecond: the shown frames fall on the recorded ones.
  if (fov_ >= 0 && lastUs >= 0) playUs_ += drawnUs_ - lastUs;
  if (playUs_ >= endUs_) {
    finish();
    return;
  }
  pose();
  moveCamera(dt);
}

void DeliveryReplay::pose() {
  while (cursor_ + 1 < count_ && times_[size_t(slot(cursor_ + 1))] <= playUs_) ++cursor_;
  const int next = std::min(cursor_ + 1, count_ - 1);
  const int64_t t0 = times_[size_t(slot(cursor_))], t1 = times_[size_t(slot(next))];
  const float a = t1 > t0 ? std::clamp(float(playUs_ - t0) / float(t1 - t0), 0.0f, 1.0f) : 0.0f;
  const size_t n = nodes_.size();
  const Pose* from = &ring_[size_t(slot(cursor_)) * n];
  const Pose* to = &ring_[size_t(slot(next)) * n];
  const size_t stumpsEnd = size_t(stumpsFirst_ + stumpsCount_);
  for (size_t i = 0; i < n; ++i) {
    GameObject* o = nodes_[i].object.get();
    if (!o || (i >= stumpsEnd)) continue;
    Transform& t = o->transform();
    live_[i] = {t.localPosition(), t.localRotation()};
    const vec3 p = glm::mix(from[i].position, to[i].position, a);
    const quat q = glm::slerp(from[i].rotation, to[i].rotation, a);
    if (nodes_[i].body) {
      t.setPosition(p);
      t.setRotation(q);
    } else {
      t.setLocalPosition(p);
      t.setLocalRotation(q);
    }
  }
  // The ball as it was drawn then: out of sight in the bowler's hand, seen in flight.
  if (BallScript* ball = BallScript::SharedInstance()) {
    ballScaleLive_ = ball->transform().localScale();
    ball->transform().setLocalScale(ballScaleLive_ * kBallScale);
    ballOn_ = ball->rendererOn();
    const bool then = ballDrawn_[size_t(slot(cursor_))] != 0;
    if (then != ballOn_) then ? ball->setRendererON() : ball->setRendererOff();
  }
  posed_ = true;
}

void DeliveryReplay::moveCamera(float dt) {
  CameraManager* director = CameraManager::SharedInstance();
  Camera* main = director ? director->MainCamera.get() : nullptr;
  if (!main) return;
  Transform& t = main->transform();
  cameraLive_ = {t.localPosition(), t.localRotation()};
  fovLive_ = main->fieldOfView;
  Camera* field = director->FieldViewCamera.get();
  Camera* running = director->BatsManRunningCamera.get();
  fieldViewOn_ = field && field->enabled();
  runningViewOn_ = running && running->enabled();
  // The insets stay out of the replay's picture.
  if (fieldViewOn_) field->setEnabled(false);
  if (runningViewOn_) running->setEnabled(false);
  if (!main->enabled()) main->setEnabled(true);

  const GameObject* ball = nodes_.empty() ? nullptr : nodes_[0].object.get();
  const vec3 at = ball ? ball->transform().position() : vec3(0, 1, field::kStumpsZ);
  // The fielder nearest the ball as it was then: a boundary is seen with the chase after it.
  vec3 fielder = at;
  float nearest = 1e9f;
  for (int i : fielderNodes_)
    if (const GameObject* f = nodes_[size_t(i)].object.get()) {
      const vec3 p = f->transform().position();
      const float d = glm::length(vec2(p.x - at.x, p.z - at.z));
      if (d < nearest) nearest = d, fielder = p + vec3(0, 3, 0);
    }
  const float context = due_ == Moment::BOUNDARY ? kBoundaryContext : kWicketContext;
  const float distance = std::max(glm::distance(kBroadcastEye, at), 1.0f);
  float goal = std::clamp(2 * std::atan(context / distance) * kRad2Deg, kFovMin, kFovMax);
  const vec3 aim = due_ == Moment::BOUNDARY && nearest < 60 ? glm::mix(at, fielder, 0.35f) : at;
  if (fov_ < 0) {
    look_ = aim;
    fov_ = goal;
  }
  look_ = glm::mix(look_, aim, framing::ease(6.0f, dt));
  const quat rot = framing::lookFrom(kBroadcastEye, look_);
  const float aspect = float(engine().screenWidth()) / float(std::max(engine().screenHeight(), 1));
  if (due_ == Moment::BOUNDARY && nearest < 60)
    goal = std::clamp(std::max(goal, framing::fovToHold(kBroadcastEye, rot, fielder, aspect) * 1.2f), kFovMin, kFovMax);
  fov_ = glm::mix(fov_, goal, framing::ease(2.5f, dt));
  // However fast the ball goes, it stays in the picture.
  fov_ = std::max(fov_, std::min(framing::fovToHold(kBroadcastEye, rot, at, aspect) * 1.2f, 70.0f));
  t.setPosition(kBroadcastEye);
  t.setRotation(rot);
  main->fieldOfView = fov_;
}

void DeliveryReplay::restore() {
  const size_t n = nodes_.size();
  const size_t stumpsEnd = size_t(stumpsFirst_ + stumpsCount_);
  for (size_t i = 0; i < n; ++i) {
    GameObject* o = nodes_[i].object.get();
    if (!o || i >= stumpsEnd) continue;
    o->transform().setLocalPosition(live_[i].position);
    o->transform().setLocalRotation(live_[i].rotation);
  }
  if (CameraManager* director = CameraManager::SharedInstance()) {
    if (Camera* main = director->MainCamera.get()) {
      main->transform().setLocalPosition(cameraLive_.position);
      main->transform().setLocalRotation(cameraLive_.rotation);
      main->fieldOfView = fovLive_;
    }
    if (Camera* f = director->FieldViewCamera.get(); f && fieldViewOn_) f->setEnabled(true);
    if (Camera* r = director->BatsManRunningCamera.get(); r && runningViewOn_) r->setEnabled(true);
  }
  if (BallScript* ball = BallScript::SharedInstance()) {
    ball->transform().setLocalScale(ballScaleLive_);
    if (ball->rendererOn() != ballOn_) ballOn_ ? ball->setRendererON() : ball->setRendererOff();
  }
  fieldViewOn_ = runningViewOn_ = false;
  posed_ = false;
}

void DeliveryReplay::OnGUI() {
  // The picture is drawn: the live world back before anything else runs.
  if (posed_) restore();
  if (!playing_ || GameStateHandler::currentState != INGAME) return;
  const PluginHandler* ads = PluginHandler::instance();
  if (ads && ads->showing() != PluginHandler::Showing::None) return;
  ui::setGUIScale();
  // Words alone, with a shadow: a picture drawn first after a screen change is looked up on
  // disk again, in the middle of play. Sizes the HUD draws in already (their glyphs are
  // made): 34 for the coins, 16 the overs.
  const vec4 shadow(0, 0, 0, 0.75f);
  ui::Label(400, 80, 164, 44, kReplayMark, 34, shadow, TextAnchor::MiddleCenter);
  ui::Label(398, 78, 164, 44, kReplayMark, 34, vec4(1, 0.8666667f, 0.13333334f, 1), TextAnchor::MiddleCenter);
  // The hint is small: outlined all round, so it reads over a light crowd as over the grass.
  static constexpr float kOutline[8][2] = {{-1.5f, 0}, {1.5f, 0}, {0, -1.5f}, {0, 1.5f},
                                           {-1, -1},   {1, -1},   {-1, 1},   {1, 1}};
  const vec4 outline(0, 0, 0, 0.9f);
  for (const auto& o : kOutline) ui::Label(398 + o[0], 114 + o[1], 164, 24, kSkipHint, 16, outline, TextAnchor::MiddleCenter);
  ui::Label(398, 114, 164, 24, kSkipHint, 16, vec4(1), TextAnchor::MiddleCenter);
  // A tap anywhere but on the pause button; paused, the replay waits with the match. --autoplay
  // taps a second in, as a brisk player does.
  if (engine().time.timeScale() <= 0) return;
  const bool brisk =
      InGamecontroller::autoplay && engine().time.gameMicros() - shownSinceUs_ >= us(float(GameManager::kAutoplayDelay));
  if (brisk || (ui::Contains(0, 0, 960, 640) && !ui::Contains(880, 0, 80, 80))) finish();
}

void DeliveryReplay::installDump() {
  dump_.set(ownerId(), "ingame.replay", [this](nlohmann::json& root) {
    nlohmann::json& r = root["ingame"]["replay"];
    static constexpr const char* kMoments[] = {"NONE", "BOUNDARY", "WICKET"};
    r["showing"] = playing_;
    r["due"] = kMoments[size_t(due_)];
    r["holds_next_ball"] = holdsNextBall();
    r["frames"] = count_;
    r["parts"] = partsRecorded();
    r["ring_kb"] = ringBytes() / 1024;
    r["t"] = playing_ ? replayTime() : 0.0f;
    r["length"] = playing_ ? replayLength() : 0.0f;
    r["look"] = {look_.x, look_.y, look_.z};
    r["fov"] = fov_;
  });
}
