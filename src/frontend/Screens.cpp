// Screens that draw nothing by design (the privacy, team-choice, mode and play-mode states),
// and the match's own, which arrives with the match scene.
#include "frontend/GameManager.h"

void GameManager::PrivacyPolicy() {}
void GameManager::SelectTeam() {}
void GameManager::OtherSelectionGameMode() {}
void GameManager::Playmode() {}

void GameManager::InGame() {}
