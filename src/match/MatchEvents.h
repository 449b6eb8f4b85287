#pragma once
// MatchEvents: what happens in a match, told by the actors (ball, batsmen, bowler, fielders,
// keeper, umpire) and the in-match controller, heard by presentation (the camera director, the
// announcements, the banner, the sound). The actors never reach presentation themselves.
//
// When things happen:
// - raise(event): at once, in the caller's frame and call, to every listener in the fixed
//   order of MATCH_LISTENER (the camera first, then the banner, the announcements, the sound, the
//   ball-by-ball record, the replay),
//   whatever order they subscribed in. A listener may raise in turn; that one is heard in full
//   before the first goes on to its next listener.
// - listen(who, owner, fn): from the listener's Awake, so it hears everything from the frame it
//   was added in. One listener a slot; a later one takes the slot over. A slot whose owner is no
//   longer in the current world is skipped, so a listener lost with its world is never called.
// - forget(owner): from the listener's OnDestroy. reset() empties every slot (class records).
// - The things the match asks of presentation in its own GUI pass, hooks presentation
//   installs in Awake: whether the camera's view still plays its clip (cameraAnimating), the
//   announcement drawn over the HUD (drawAnnouncement), and whether a replay holds the next
//   ball (replayShowing).
// Nothing here allocates once subscribed: a raise is a walk over six slots.
#include <array>
#include <cstdint>

#include "platform/Callback.h"
#include "platform/OwnedHook.h"
#include "platform/EnumName.h"
#include "rules/UmpireDecision.h"

namespace crease {
class GameObject;
}

// One row per moment: X(name, value).
#define CREASE_MATCH_EVENTS(X)                                                                     \
  X(GROUND_SHOWN, 0)          /* the match opens on the whole ground */                            \
  X(TOSS, 1)                  /* the toss is made */                                               \
  X(PITCH_SHOWN, 2)           /* the pitch view while the delivery is chosen */                     \
  X(RUN_UP, 3)                /* the bowler starts his run */                                      \
  X(BALL_STRUCK, 4)           /* the bat meets the ball */                                         \
  X(BALL_OFF_BAT, 5)          /* the struck ball is on its way */                                  \
  X(BALL_CLEAR_OF_BAT, 6)     /* the struck ball has left the batsman's area */                    \
  X(BALL_LOOSE, 7)            /* an unstruck ball has run past the close field */                  \
  X(BALL_NEAR_ROPE, 8)        /* the ball in the field nears the rope */                           \
  X(ROPE, 9)                  /* the ball reaches the rope: runs 4 or 6, 0 when it counts none */  \
  X(STUMPS_BROKEN, 10)        /* the ball hits the stumps: freeHit when it cannot be out */        \
  X(GATHERED, 11)             /* a fielder or the keeper has the ball */                           \
  X(KEEPER_AT_STUMPS, 12)     /* the keeper goes for the stumps */                                 \
  X(THROWN, 13)               /* a fielder lets the ball go: longThrow for the long one */         \
  X(STUMPING_JUDGED, 14)      /* the keeper's stumping: out or not */                              \
  X(CATCH_JUDGED, 15)         /* a fielder's appeal answered: decision */                          \
  X(FREE_HIT_NEXT, 16)        /* a no-ball: the next ball is a free hit */                         \
  X(HEIGHT_NO_BALL, 17)       /* a ball over the batsman's head */                                 \
  X(UMPIRE_STEPS_IN, 18)      /* the umpire takes the moment to give a decision */                 \
  X(DECISION_SIGNALLED, 19)   /* the umpire signals: decision, stumpsDown when the stumps broke */ \
  X(BATSMAN_IN, 20)           /* a batsman takes his place */                                      \
  X(BATSMAN_WALKS_OFF, 21)    /* the dismissed batsman leaves */                                   \
  X(NEXT_BATSMAN_ENTERS, 22)  /* the new batsman walks in */                                       \
  X(CLEAR_ANNOUNCEMENTS, 23)  /* whatever is announced is taken down */                            \
  X(CLEAR_BANNER, 24)         /* the banner is taken down */                                       \
  X(CLEAR_ALL, 25)            /* banner and announcements taken down */                            \
  X(BATSMAN_OUT_SHOWN, 26)    /* his innings on the banner: duck when he made none */              \
  X(PITCHED, 27)              /* the ball bounces */                                               \
  X(PADDED, 28)               /* the ball meets the batsman's body */                              \
  X(FIELDED, 29)              /* a fielder has the ball in his hand */                             \
  X(IN_GLOVES, 30)            /* the ball is in the keeper's gloves */                             \
  X(FIELDER_SET, 31)          /* a fielder is put back in his place, the ball out of his hand */   \
  X(BALL_RESET, 32)           /* the ball readied for the next delivery */                         \
  X(DECISION_GIVEN, 33)       /* the umpire's decision changes: decision, IDLE when he stands down */ \
  X(BALL_DEAD, 34)            /* settled in a fielder's hands, both batsmen home: the ball is over */

CREASE_ENUM_CLASS(MATCH_EVENT, CREASE_MATCH_EVENTS);
static_assert(enumCount<MATCH_EVENT> == 35);

struct MatchEvent {
  MATCH_EVENT kind;
  crease::GameObject* by = nullptr;  // the actor that told it (where its sound comes from)
  UMPIRE_DECISION decision = UMPIRE_DECISION::NONE;
  int runs = 0;
  bool freeHit = false;
  bool out = false;
  bool longThrow = false;
  bool stumpsDown = false;
  bool duck = false;
};

// The listeners, in the order they hear an event.
#define CREASE_MATCH_LISTENERS(X) \
  X(CAMERA, 0)                    \
  X(BANNER, 1)                    \
  X(ANNOUNCEMENTS, 2)             \
  X(SOUND, 3)                     \
  X(RECORD, 4)                    \
  X(REPLAY, 5)

CREASE_ENUM_CLASS(MATCH_LISTENER, CREASE_MATCH_LISTENERS);
static_assert(enumCount<MATCH_LISTENER> == 6);

class MatchEvents {
 public:
  using Listener = crease::Callback<void(const MatchEvent&)>;

  static void listen(MATCH_LISTENER who, uint64_t owner, Listener fn);
  static void forget(uint64_t owner);
  static void raise(const MatchEvent& event);
  static void raise(MATCH_EVENT kind, crease::GameObject* by = nullptr) { raise(MatchEvent{kind, by}); }
  static bool listening(MATCH_LISTENER who);
  static void reset();

  static inline crease::OwnedHook<bool()> cameraAnimating;
  static inline crease::OwnedHook<void()> drawAnnouncement;
  static inline crease::OwnedHook<bool()> replayShowing;

 private:
  struct Slot {
    uint64_t owner = 0;
    Listener fn;
  };
  static std::array<Slot, enumCount<MATCH_LISTENER>> slots_;
};
