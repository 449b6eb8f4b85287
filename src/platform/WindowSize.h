#pragma once
// The desktop window's size, kept in the preference store between runs: the window opens at
// the size the player last left it (not maximised, not full screen).
#include <string_view>

namespace crease {

class Prefs;

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

inline constexpr std::string_view kWindowWidthKey = "WindowWidth";
inline constexpr std::string_view kWindowHeightKey = "WindowHeight";
// The smallest window the game lets itself be resized to (half the virtual screen).
inline constexpr WindowSize kMinWindowSize{480, 320};

// The remembered size, when there is one and it fits between kMinWindowSize and `display`
// (the desktop's usable area; 0 by 0 when unknown); otherwise `fallback`. A stored size that
// is not one (not two whole numbers, too small, larger than the desktop) is logged once.
WindowSize rememberedWindowSize(const Prefs& prefs, WindowSize fallback, WindowSize display);
void rememberWindowSize(Prefs& prefs, WindowSize size);

}  // namespace crease
