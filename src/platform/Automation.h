#pragma once
// The test script: one command a line, run frame by frame against the real game.
//   frames N | wait S | tap X Y | press X Y | move X Y | release X Y | swipe X1 Y1 X2 Y2 S
//   back | until PATH VALUE S | pref KEY VALUE | screenshot FILE | dump FILE | quit
// Coordinates are virtual-screen units (960 x 640, origin top left). `#` starts a comment.
// Every number is checked against its command's range when the script is loaded, and a
// script over 1 MiB or with a line over 4096 characters is refused: a bad script fails
// before the run, with FILE:LINE, never part way or by running for ever.
// Commands that need no frame (pref, dump, quit) run at once, one after another; the
// others hold the script for the frames they need. Waits count unscaled time, so a paused
// game can still be scripted. A script that is a named pipe (a driver's) is read a line at
// a time as the run reaches it, each line checked as it comes; the game waits for it.
#include <nlohmann/json.hpp>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace crease {

class Engine;
class Backend;

class Automation {
 public:
  static constexpr float kVirtualWidth = 960, kVirtualHeight = 640;

  struct Command {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
  };

  // Reads and checks the whole script before the run; false with `error` set.
  bool load(const std::string& path);
  bool parse(const std::string& text, const std::string& name);
  const std::string& error() const { return error_; }

  // Before the frame's tick: injects this frame's input and runs immediate commands.
  void beforeFrame(Engine& engine, Backend& backend);
  // After the frame is presented: checks `until`, takes screenshots.
  void afterFrame(Engine& engine, Backend& backend);

  bool finished() const { return pc_ >= commands_.size() && !stream_ && !failed_; }
  bool failed() const { return failed_; }

  // A script value: a number, a quoted string, true/false/null, or a bare word (as text).
  static nlohmann::json parseValue(const std::string& token);
  static bool valuesEqual(const nlohmann::json& a, const nlohmann::json& b);

 private:
  void fail(const Command& c, const std::string& why);
  bool runImmediate(Engine& engine, const Command& c);
  bool parseLine(const std::string& line, int n);
  bool readStreamed();
  void startFrameCommand(Engine& engine, Backend& backend, const Command& c);
  float px(Engine& e, float vx) const;
  float py(Engine& e, float vy) const;

  std::string name_, error_;
  std::vector<Command> commands_;
  size_t pc_ = 0;
  std::unique_ptr<std::istream> stream_;  // a pipe's script, read as it runs
  int lineNo_ = 0;
  bool failed_ = false;
  // The command in progress.
  bool active_ = false;
  int framesLeft_ = 0;
  double startReal_ = 0;
  double seconds_ = 0;
  float from_[2]{}, to_[2]{};
  enum class Phase { None, Frames, Wait, Swipe, Until, Screenshot } phase_ = Phase::None;
};

}  // namespace crease
