/*
 * Lists the matches in the dump from Awake until OnDestroy.
 */
#include "frontend/PlayedMatches.h"

void PlayedMatches::Awake() {
  dump_.set(ownerId(), "matches", [this](nlohmann::json& root) { root["matches"] = matches; });
}

void PlayedMatches::OnDestroy() { dump_.drop(); }
