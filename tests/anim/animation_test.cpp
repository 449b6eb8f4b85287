// The animation player as the actors drive it: plays, fades, queues, scrubs, events, root
// motion and the time scale, on the headless engine.
#include <functional>

#include "AnimFixture.h"

namespace crease::test {
namespace {

using AnimationTest = AnimFixture;

TEST_F(AnimationTest, CrossFadeMovesWeightsLinearlyAndBlendsThePose) {
  anim.addClip(holdArm("A", 0));
  anim.addClip(holdArm("B", 10));
  anim.Play("A");
  frames(1);
  anim.CrossFade("B", 0.25f);  // 4 weight a second: 1/16 a frame

  struct Step {
    int frames;
    float weightB;
  };
  for (const Step step : {Step{4, 0.25f}, Step{4, 0.5f}, Step{6, 0.875f}}) {
    frames(step.frames);
    SCOPED_TRACE(step.weightB);
    EXPECT_FLOAT_EQ(anim["B"].weight(), step.weightB);
    EXPECT_FLOAT_EQ(anim["A"].weight(), 1 - step.weightB);
    EXPECT_FLOAT_EQ(armX(), 10 * step.weightB);
    EXPECT_TRUE(anim.IsPlaying("A"));
  }
  frames(2);
  EXPECT_FLOAT_EQ(anim["B"].weight(), 1);
  EXPECT_FALSE(anim.IsPlaying("A"));  // faded out, so stopped
  EXPECT_FLOAT_EQ(armX(), 10);

  // Stop, then fade in: the rest of the weight is the pose the body held.
  anim.Stop();
  EXPECT_FALSE(anim.IsPlaying());
  anim.CrossFade("A", 0.25f);
  frames(8);
  EXPECT_FLOAT_EQ(anim["A"].weight(), 0.5f);
  EXPECT_FLOAT_EQ(armX(), 5);

  // A clip played once that ends while fading out holds its last pose until it has faded.
  anim.addClip(rampArm("Swing"));
  anim.addClip(holdArm("Guard", 20));
  anim.Play("Swing");
  frames(58);
  anim.CrossFade("Guard", 0.25f);
  frames(8);  // the swing ended 2 frames ago
  EXPECT_TRUE(anim.IsPlaying("Swing"));
  EXPECT_FLOAT_EQ(armX(), 0.5f * 10 + 0.5f * 20);
  frames(8);
  EXPECT_FALSE(anim.IsPlaying("Swing"));
  EXPECT_FLOAT_EQ(armX(), 20);
}

TEST_F(AnimationTest, RotationsSlerpAndBlendTheShortWay) {
  const quat q0 = fromHeading(0), q90 = fromHeading(90);
  anim.addClip(makeClip("Turn", WrapMode::Once, {turn(kArm, {0, 1}, {q0, q90})}));
  // The same rotation as -q: a blend must not cancel it out.
  const quat flipped = -fromHeading(90);
  anim.addClip(makeClip("Flip", WrapMode::Loop, {turn(kArm, {0, 1}, {flipped, flipped})}));
  anim["Turn"].setSpeed(0);
  anim.Play("Turn");
  struct Case {
    float t;
    float degrees;  // a slerp turns at an even rate; a plain lerp would lag at the ends
  };
  for (const Case c : {Case{0.25f, 22.5f}, Case{0.5f, 45}, Case{0.9f, 81}}) {
    anim["Turn"].setNormalizedTime(c.t);
    anim.Sample();
    EXPECT_NEAR(arm.transform().localEulerAngles().y, c.degrees, 1e-3) << c.t;
  }

  anim["Turn"].setNormalizedTime(1);
  anim.CrossFade("Flip", 0.25f);
  frames(8);  // half way: 90 and -(90) blend to 90
  EXPECT_NEAR(arm.transform().localEulerAngles().y, 90, 1e-3);
}

TEST_F(AnimationTest, QueuedCrossFadeStartsWhenTheCurrentClipCompletes) {
  struct Case {
    const char* name;
    WrapMode wrap;       // of the clip playing first
    int framesToEnd;     // when it completes (a loop: the end of its pass)
  };
  for (const Case c : {Case{"once", WrapMode::Once, 32}, Case{"loop", WrapMode::Loop, 32},
                       Case{"clamp", WrapMode::Clamp, 32}}) {
    SCOPED_TRACE(c.name);
    anim.addClip(makeClip(std::string("First-") + c.name, c.wrap,
                          {move(kArm, {0, 0.5f}, {{0, 0, 0}, {5, 0, 0}})}));
    anim.addClip(holdArm("Next", 20));
    anim.Play(std::string("First-") + c.name);
    anim.CrossFadeQueued("Next", 0.125f);
    frames(c.framesToEnd - 1);
    EXPECT_FALSE(anim.IsPlaying("Next"));
    EXPECT_FLOAT_EQ(armX(), 5 * (c.framesToEnd - 1) * kFrame / 0.5f);
    frames(1);
    ASSERT_TRUE(anim.IsPlaying("Next"));
    EXPECT_FLOAT_EQ(anim["Next"].time(), 0);
    frames(4);  // half the fade: from the first clip's end pose towards the next
    EXPECT_FLOAT_EQ(anim["Next"].weight(), 0.5f);
    if (c.wrap != WrapMode::Loop) {
      EXPECT_FLOAT_EQ(armX(), 0.5f * 5 + 0.5f * 20);
    }
    frames(4);
    EXPECT_FALSE(anim.IsPlaying(std::string("First-") + c.name));
    EXPECT_FLOAT_EQ(armX(), 20);
    anim.Stop();
  }

  // With nothing playing a queued clip starts at once; Play drops what is queued.
  anim.CrossFadeQueued("Next", 0.125f);
  EXPECT_TRUE(anim.IsPlaying("Next"));
  anim.addClip(holdArm("Other", 1, WrapMode::Once));
  anim.CrossFadeQueued("Other", 0);
  anim.Play("Next");
  frames(100);
  EXPECT_FALSE(anim.IsPlaying("Other"));
}

TEST_F(AnimationTest, TimeWrittenAtSpeedZeroHoldsAndThePoseFollowsOnSample) {
  anim.addClip(rampArm("Stroke"));
  AnimationState& s = anim["Stroke"];
  s.setSpeed(0);
  anim.Play("Stroke");
  frames(3);
  EXPECT_FLOAT_EQ(s.time(), 0);

  s.setNormalizedTime(0.5f);
  EXPECT_FLOAT_EQ(armX(), 0);  // nothing moves until the pose is applied
  anim.Sample();
  EXPECT_FLOAT_EQ(armX(), 5);
  frames(10);
  EXPECT_FLOAT_EQ(s.normalizedTime(), 0.5f);
  EXPECT_FLOAT_EQ(armX(), 5);
  EXPECT_TRUE(anim.IsPlaying("Stroke"));

  // Then it plays out at its own speed (the stroke after contact).
  s.setSpeed(2);
  frames(8);
  EXPECT_FLOAT_EQ(s.time(), 0.75f);
  s.setNormalizedSpeed(0.5f);  // half the clip a second
  EXPECT_FLOAT_EQ(s.speed(), 0.5f);
}

TEST_F(AnimationTest, EventsFireOncePerForwardPassAndNeverOnAScrubBack) {
  const std::vector<ClipEventData> marks = {{0, "start", 1}, {0.25f, "a", 2}, {0.5f, "b", 3}, {1, "end", 4}};
  anim.addClip(rampArm("Run", WrapMode::Once, marks));
  anim.addClip(rampArm("Loop", WrapMode::Loop, {{0.5f, "stride", 7}}));

  struct Case {
    const char* name;
    std::function<void(AnimationTest&)> steps;
    const char* expected;
  };
  const Case cases[] = {
      {"played through", [](AnimationTest& t) { t.anim.Play("Run"); t.frames(80); },
       "start:1 a:2 b:3 end:4"},
      {"scrubbed forward, delivered on Sample",
       [](AnimationTest& t) {
         t.anim["Run"].setSpeed(0);
         t.anim.Play("Run");
         t.anim["Run"].setNormalizedTime(0.6f);
         EXPECT_TRUE(t.events.seen.empty());
         t.anim.Sample();
       },
       "start:1 a:2 b:3"},
      {"scrubbed forward, delivered on Update",
       [](AnimationTest& t) {
         t.anim["Run"].setSpeed(0);
         t.anim.Play("Run");
         t.anim["Run"].setTime(0.3f);
         t.frames(1);
       },
       "start:1 a:2"},
      {"scrubbed back, then held and played on",
       [](AnimationTest& t) {
         t.anim["Run"].setSpeed(0);
         t.anim.Play("Run");
         t.anim["Run"].setTime(0.6f);
         t.anim.Sample();
         t.events.take();
         t.anim["Run"].setTime(0.1f);
         t.anim.Sample();
         t.frames(5);
         EXPECT_EQ(t.events.take(), "");
         t.anim["Run"].setTime(0.3f);  // a new pass over a
         t.anim.Sample();
       },
       "a:2"},
      {"scrubbed with the clip stopped",
       [](AnimationTest& t) {
         t.anim["Run"].setTime(0.9f);
         t.anim.Sample();
         t.frames(5);
       },
       ""},
      {"a loop raises its event every pass", [](AnimationTest& t) { t.anim.Play("Loop"); t.frames(192); },
       "stride:7 stride:7 stride:7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    anim.Stop();
    anim["Run"].setSpeed(1);
    events.take();
    c.steps(*this);
    EXPECT_EQ(events.take(), c.expected);
  }
  // The event names its clip and time.
  struct Last : Component {
    AnimationEvent e;
    void OnAnimationEvent(const AnimationEvent& ev) override { e = ev; }
  };
  Last& last = root.addComponent<Last>();
  anim.Stop();
  anim.Play("Loop");
  frames(40);
  EXPECT_EQ(last.e.clip, "Loop");
  EXPECT_FLOAT_EQ(last.e.time, 0.5f);
}

TEST_F(AnimationTest, EventsReachOnlyTheActiveEnabledComponentsOfTheObject) {
  Recorder& off = root.addComponent<Recorder>();
  off.setEnabled(false);
  Recorder& elsewhere = body.addComponent<Recorder>();
  // A handler that changes clips while events are delivered (the run-up's delivery stride).
  struct Stride : Component {
    void OnAnimationEvent(const AnimationEvent& e) override {
      if (e.name == "release") gameObject().getComponent<Animation>()->CrossFade("Follow", 0.1f);
    }
  };
  root.addComponent<Stride>();
  anim.addClip(rampArm("RunUp", WrapMode::Once, {{0.5f, "release", 3}}));
  anim.addClip(holdArm("Follow", 2));
  anim.Play("RunUp");
  frames(40);
  EXPECT_EQ(events.take(), "release:3");
  EXPECT_TRUE(off.seen.empty());
  EXPECT_TRUE(elsewhere.seen.empty());
  EXPECT_TRUE(anim.IsPlaying("Follow"));
}

TEST_F(AnimationTest, ClipsOfTheRootNodeMoveTheObject) {
  const auto path = makeClip("Path", WrapMode::Once, {move(kRoot, {0, 1}, {{0, 0, -60}, {0, 0, -30}})});
  struct Case {
    const char* objectName;  // a model instantiated twice may be renamed; its root still binds
  };
  for (const Case c : {Case{"Bowler"}, Case{"Bowler(Clone)"}}) {
    SCOPED_TRACE(c.objectName);
    GameObject& bowler = engine.world.create(c.objectName);
    GameObject& hand = engine.world.create("Hand", &bowler.transform());
    hand.transform().setLocalPosition({1, 0, 0});
    Animation& a = bowler.addComponent<Animation>();
    a.setClip(path);
    a.Play();
    frames(32);
    EXPECT_FLOAT_EQ(bowler.transform().position().z, -45);
    EXPECT_FLOAT_EQ(hand.transform().position().z, -45);
    frames(40);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FLOAT_EQ(bowler.transform().position().z, -30);  // left where the path ends
  }
  // A body clip on the root does not move it.
  anim.addClip(rampArm("Body"));
  anim.Play("Body");
  frames(10);
  EXPECT_EQ(root.transform().position(), vec3(0));
}

TEST_F(AnimationTest, TimeScaleZeroFreezesPlaybackFadesAndEvents) {
  anim.addClip(rampArm("Run", WrapMode::Once, {{0.25f, "mark", 1}}));
  anim.addClip(holdArm("Idle", 0));
  anim.Play("Run");
  frames(8);
  engine.time.setTimeScale(0);
  anim.CrossFade("Idle", 0.25f);
  frames(60);
  EXPECT_FLOAT_EQ(anim["Run"].time(), 0.125f);
  EXPECT_FLOAT_EQ(anim["Idle"].weight(), 0);
  EXPECT_FLOAT_EQ(armX(), 1.25f);
  EXPECT_EQ(events.take(), "");
  engine.time.setTimeScale(1);
  frames(8);
  EXPECT_FLOAT_EQ(anim["Idle"].weight(), 0.5f);
  EXPECT_EQ(events.take(), "mark:1");
}

TEST_F(AnimationTest, WrapModesAtTheEndOfTheClip) {
  struct Case {
    WrapMode wrap;
    bool playing;
    float time;  // after 1.5 clip lengths
    float armX;
  };
  for (const Case c : {Case{WrapMode::Once, false, 0, 10}, Case{WrapMode::Loop, true, 1.5f, 5},
                       Case{WrapMode::Clamp, true, 1.5f, 10}}) {
    SCOPED_TRACE(int(c.wrap));
    anim.addClip(rampArm("Clip", c.wrap));
    anim.Play("Clip");
    frames(96);
    EXPECT_EQ(anim.IsPlaying("Clip"), c.playing);
    EXPECT_EQ(anim.IsPlaying(), c.playing);
    EXPECT_FLOAT_EQ(anim["Clip"].time(), c.time);
    EXPECT_FLOAT_EQ(armX(), c.armX);
    anim.removeClip("Clip");
  }
  // A state's wrap mode can be changed from the clip's.
  anim.addClip(rampArm("Clip", WrapMode::Loop));
  anim["Clip"].setWrapMode(WrapMode::Once);
  anim.Play("Clip");
  frames(70);
  EXPECT_FALSE(anim.IsPlaying());
}

TEST_F(AnimationTest, PlayKeepsAPlayingClipAndRestartsAStoppedOne) {
  anim.addClip(rampArm("Walk", WrapMode::Once));
  anim.addClip(holdArm("Idle", 0));
  anim.Play("Walk");
  frames(16);
  anim.Play("Walk");
  EXPECT_FLOAT_EQ(anim["Walk"].time(), 0.25f);
  anim.Play("Idle");
  EXPECT_FALSE(anim.IsPlaying("Walk"));
  EXPECT_FLOAT_EQ(anim["Walk"].time(), 0);
  anim.Play("Walk");
  frames(16);
  EXPECT_FLOAT_EQ(anim["Walk"].time(), 0.25f);

  // Disabling a state pauses it; enabling it goes on from there.
  anim["Walk"].setEnabled(false);
  frames(16);
  anim["Walk"].setEnabled(true);
  frames(16);
  EXPECT_FLOAT_EQ(anim["Walk"].time(), 0.5f);
}

TEST_F(AnimationTest, BadCallsAndMissingPartsDoNoHarm) {
  EXPECT_FALSE(anim.Play("Nope"));
  EXPECT_FALSE(anim.Play());  // no default clip
  anim.CrossFade("Nope");
  anim.CrossFadeQueued("Nope");
  anim["Nope"].setSpeed(3);
  EXPECT_FLOAT_EQ(anim["Nope"].speed(), 1);  // the spare state forgets
  EXPECT_EQ(anim.state("Nope"), nullptr);
  anim.addClip(nullptr, "Null");
  EXPECT_FALSE(anim.hasClip("Null"));

  anim.addClip(rampArm("Run", WrapMode::Loop));
  anim["Run"].setSpeed(std::nanf(""));
  anim["Run"].setTime(INFINITY);
  EXPECT_FLOAT_EQ(anim["Run"].speed(), 1);
  EXPECT_FLOAT_EQ(anim["Run"].time(), 0);

  // An animated part destroyed mid-clip drops out of the pose.
  anim.Play("Run");
  frames(2);
  engine.world.destroy(arm);
  frames(3);
  EXPECT_TRUE(anim.IsPlaying("Run"));

  // The same clip added again is a no-op; another clip under the name replaces it.
  const auto a = holdArm("X", 1), b = holdArm("X", 2);
  anim.addClip(a);
  anim.Play("X");
  anim.addClip(a);
  EXPECT_TRUE(anim.IsPlaying("X"));
  anim.addClip(b);
  EXPECT_FALSE(anim.IsPlaying("X"));
  EXPECT_EQ(&anim["X"].clip(), b.get());
  EXPECT_EQ(anim.clipCount(), 2u);
}

}  // namespace
}  // namespace crease::test
