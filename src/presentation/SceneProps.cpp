/*
 * Runs small scene props that share no state with one another. Most watch an animation, an audio
 * source or a running count in Update and act when it ends or passes a limit. CheerGirls has no
 * Update and works on tagged objects across the world when called. Two helpers also search child
 * objects, since a model's renderers and animation may sit below its root.
 */
#include "presentation/SceneProps.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

using namespace crease;

namespace {

// Every renderer at or under an object (a model's parts are its children).
void showAll(GameObject& o, bool on) {
  std::vector<MeshRenderer*> rs;
  o.getComponents(rs);
  for (MeshRenderer* r : rs) r->setEnabled(on);
  for (Transform* c : o.transform().children()) showAll(c->gameObject(), on);
}

Animation* animationOf(GameObject& o) {
  // The object's own animation wins over one found in its children.
  if (Animation* a = o.getComponent<Animation>()) return a;
  return o.getComponentInChildren<Animation>();
}

}  // namespace

void CheerGirls::StartCheerGirls() {
  for (GameObject* g : world().findAllWithTag("CheerGirls", true))
    if (Animation* a = animationOf(*g)) {
      a->Stop();
      a->Play();
    }
}

void FadeIN::Start() {
  if (MeshRenderer* r = gameObject().getComponent<MeshRenderer>()) {
    const vec4 c = r->material().color;
    // Red, green and blue are copied unchanged, so mixing towards this target moves only the
    // alpha.
    targetColor = {c.x, c.y, c.z, 25};
  }
}

void FadeIN::Update() {
  MeshRenderer* r = gameObject().getComponent<MeshRenderer>();
  if (!r) return;
  vec4& c = r->material().color;
  // The clamp keeps a slow frame from passing the target: 32.5 x 0.04 s is 1.3, cut to 1.
  if (c.w < 0.56f) c = glm::mix(c, targetColor, std::clamp(fadeSpeed * float(engine().time.deltaTime()), 0.0f, 1.0f));
}

void CubeRotate::Start() { Value = world().find("Value", true); }

void CubeRotate::Update() {
  if (roundedrestseconds < 0) return;
  // Taken before the new figure is worked out, so shown trails text by one update.
  shown = text;
  i += 0.01f;
  restseconds = Starttime - i;
  roundedrestseconds = int(std::ceil(restseconds));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", roundedrestseconds);
  text = buf;
  // Rounding up keeps the figure at 0 while the rest runs from 0 to just above -1, so this is
  // reached on many updates; the null test lets them pass once the object is gone.
  if (roundedrestseconds == 0)
    if (GameObject* v = Value.get()) world().destroy(*v);
}

void CameraturnOff::Update() {
  Animation* a = gameObject().getComponent<Animation>();
  // A missing animation counts as finished, so the camera goes off at the first update.
  if (a && a->IsPlaying()) return;
  if (Camera* c = gameObject().getComponent<Camera>()) c->setEnabled(false);
}

void CatchSound::Update() {
  AudioSource* s = gameObject().getComponent<AudioSource>();
  if (!s || !s->isPlaying()) world().destroy(gameObject());
}

void Toss_Coin::Start() { setVisible(false); }

void Toss_Coin::setVisible(bool on) {
  // Remembering the state lets Update walk the renderers only when the coin crosses a limit, not
  // every frame.
  visible_ = on;
  showAll(gameObject(), on);
}

void Toss_Coin::Update() {
  Animation* a = animationOf(gameObject());
  if (!a) return;
  const AnimationClip* clip = a->clip();
  float t = 0;
  // The flip: the first clip playing, else the default one.
  if (clip) {
    if (const AnimationState* s = a->state(clip->name())) t = s->normalizedTime();
  }
  if (t > kHideFrom) {
    if (visible_) setVisible(false);
  } else if (t > kShowFrom) {
    if (!visible_) setVisible(true);
  }
}

void FPSHUD::Update() {
  const float dt = float(engine().time.deltaTime());
  // A frame with no elapsed time is left out, which also avoids dividing by zero below.
  if (dt <= 0) return;
  timeleft -= dt;
  // Each frame adds its own rate, and the window's figure is their plain average: 0.02 s frames at
  // time scale 1 add 50 each.
  accum += float(engine().time.timeScale()) / dt;
  ++frames;
  if (timeleft > 0) return;
  fps = accum / float(frames);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f FPS", fps);
  text = buf;
  // A slow window keeps counting into the next one.
  if (fps >= 30) {
    // Below 30 this is skipped, so timeleft stays spent and the average is worked out again every
    // frame until it reaches 30.
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
  }
}
