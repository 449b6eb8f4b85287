#pragma once
// resetClassRecords: every class-wide record of the game (the screen registry, the GUI
// toolkit's state, the texture and commentary caches, the front end's hooks, the loading
// spinner, the fielding flags, the state log's sink) back to its state at process start. Run once at start-up and by every test fixture
// before it builds a scene, so no record of an earlier run leaks into the next. Not at a scene
// load: the front-end controller survives loads and its registry with it.
namespace game {
void resetClassRecords();
}
