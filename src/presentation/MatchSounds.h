#pragma once
// The match's own sounds (not the commentary): the moments that have one, heard as match events
// after every other listener. The scene assembly subscribes them beside the sound manager, so
// they are heard as long as it lives.
class MySoundManager;

void listenForMatchSounds(const MySoundManager& sounds);
