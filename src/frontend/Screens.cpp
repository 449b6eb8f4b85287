// Screens that draw nothing by design (the privacy, team-choice, mode and play-mode states),
// and those that arrive with the match.
#include "frontend/GameManager.h"

void GameManager::PrivacyPolicy() {}
void GameManager::SelectTeam() {}
void GameManager::OtherSelectionGameMode() {}
void GameManager::Playmode() {}

void GameManager::InGame() {}
void GameManager::ScoreBoard() {}
void GameManager::InningsEnd() {}
void GameManager::StartBatsmanSelectScreen() {}
void GameManager::BatsmanSelectScreen() {}
void GameManager::BowlerSelectScreen() {}
