/*
 * Calls the reset of each owner of process-wide state in one fixed sequence, building nothing
 * itself.
 */
#include "scenes/ClassRecords.h"

#include "bowling/Fielder.h"
#include "core/GameStateHandler.h"
#include "gui/FrontEndHooks.h"
#include "gui/ImageTextures.h"
#include "gui/SpriteGUILoading.h"
#include "gui/ui.h"
#include "match/MatchEvents.h"
#include "platform/ActorStateMachine.h"
#include "sound/MySoundManager.h"

namespace game {

void resetClassRecords() {
  GameStateHandler::reset();
  FrontEndHooks::reset();
  ImageTextures::forgetAll();  // kept art too: a fresh front end has decoded nothing
  MySoundManager::CommentryTransformList.clear();
  MySoundManager::inMatchController = {};
  ui::reset();
  MatchEvents::reset();
  // PlayAnimation is set after resetValue, so it ends up true whatever resetValue leaves in it.
  SpriteGUILoading::resetValue();
  SpriteGUILoading::PlayAnimation = true;
  Fielder::resetClassRecords();
  crease::StateLog::reset();
}

}  // namespace game
