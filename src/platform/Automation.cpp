/*
 * Runs a test script against the engine, one command per line. Loading turns text into a command
 * list, checking verbs, argument counts and number ranges first; a named pipe is instead read line
 * by line while the run goes on. The frame loop calls beforeFrame ahead of each tick and
 * afterFrame once the frame is presented: the first starts commands and feeds input, the second
 * decides whether the active one is done. The two share the position in the list, the active flag
 * and the phase, so one frame-taking command is in progress at a time. A failure stops all further
 * commands.
 */
#include "platform/Automation.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace crease {
namespace {

// Splits a line into words; "double quotes" keep spaces, \" and \\ escape inside them.
bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& err) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // A # opens a comment only where a word would start: in `tap a#b` it is an ordinary character.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      // The quotes stay on the word, so later steps can tell the string "5" from the number 5;
      // unquote removes them when the value is used.
      word.push_back('"');
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char ch = line[i++];
        // The escaped pair is copied whole, so \" does not close the string. A backslash that ends
        // the line is kept as a plain character, and the string then counts as unterminated.
        if (ch == '\\' && i < line.size()) {
          word.push_back('\\');
          word.push_back(line[i++]);
        } else if (ch == '"') {
          closed = true;
          break;
        } else {
          word.push_back(ch);
        }
      }
      if (!closed) {
        err = "unterminated string";
        return false;
      }
      word.push_back('"');
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word.push_back(line[i++]);
    }
    out.push_back(std::move(word));
  }
  return true;
}

// Plain decimal notation only: strtod alone would also take hex, "nan" and "infinity".
bool isNumber(const std::string& s, double* out = nullptr) {
  if (s.empty() || s.find_first_not_of("+-.0123456789eE") != std::string::npos) return false;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // The end test refuses leftovers such as 1-2 or 1e, and the finite test refuses 1e999, which
  // passes the character check but overflows. On failure `out` is left alone.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  if (out) *out = v;
  return true;
}

// Judges the spelling only, not the size: a 30-digit number is an integer here and fails in
// toInteger, which lets callers report it as out of range rather than as no number.
bool isInteger(const std::string& s) {
  const size_t sign = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
  return s.size() > sign && s.find_first_not_of("0123456789", sign) == std::string::npos;
}

// A whole number that fits 64 bits.
bool toInteger(const std::string& s, long long& out) {
  if (!isInteger(s)) return false;
  // from_chars takes a minus sign but not a plus, so a leading plus is stepped over. isInteger has
  // already ruled out an empty string.
  const char* first = s.data() + (s[0] == '+' ? 1 : 0);
  const auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// What each argument of a command holds, so every number is checked against the range its
// command can use before the run starts.
enum class Arg { Count, Seconds, Coord, Path, Key, Value, File };
// Only the first `args` entries of `kinds` are read; the rest are zero-filled and mean nothing.
struct Verb {
  const char* name;
  int args;
  Arg kinds[5];
};
// parseLine accepts these verbs and no others. A new one also needs a branch in runImmediate or
// startFrameCommand; without one it would pass as a command that merely takes one frame.
constexpr Verb kVerbs[] = {
    {"frames", 1, {Arg::Count}},
    {"wait", 1, {Arg::Seconds}},
    {"tap", 2, {Arg::Coord, Arg::Coord}},
    {"press", 2, {Arg::Coord, Arg::Coord}},
    {"move", 2, {Arg::Coord, Arg::Coord}},
    {"release", 2, {Arg::Coord, Arg::Coord}},
    {"swipe", 5, {Arg::Coord, Arg::Coord, Arg::Coord, Arg::Coord, Arg::Seconds}},
    {"back", 0, {}},
    {"until", 3, {Arg::Path, Arg::Value, Arg::Seconds}},
    {"pref", 2, {Arg::Key, Arg::Value}},
    {"screenshot", 1, {Arg::File}},
    {"dump", 1, {Arg::File}},
    {"quit", 0, {}},
};
// A day of waiting, and a hundred screens' width off the screen, are beyond any test.
constexpr double kMaxSeconds = 86400, kMaxCoord = 100000;
// The count ends up in an int, so a larger one could not be held.
constexpr long long kMaxFrames = INT32_MAX;
constexpr size_t kMaxLine = 4096, kMaxScriptBytes = 1 << 20;

// Empty when `word` suits `kind` (`pref` is true for a preference value); else the reason.
std::string checkArg(Arg kind, const std::string& word, bool pref) {
  double d = 0;
  long long i = 0;
  switch (kind) {
    case Arg::Count:
      if (!isInteger(word)) return "frames takes a whole number";
      // A number too long for 64 bits fails in toInteger and gets the same range message as one
      // that is merely too large.
      if (!toInteger(word, i) || i < 0 || i > kMaxFrames)
        return word + " is out of range (0 to " + std::to_string(kMaxFrames) + ")";
      return {};
    case Arg::Seconds:
    case Arg::Coord: {
      if (!isNumber(word, &d)) return "'" + word + "' is not a number";
      // Coordinates may be negative, so a pointer can leave the screen; times may not.
      const double lo = kind == Arg::Seconds ? 0 : -kMaxCoord, hi = kind == Arg::Seconds ? kMaxSeconds : kMaxCoord;
      if (d < lo || d > hi)
        return word + " is out of range (" + std::to_string(int(lo)) + " to " + std::to_string(int(hi)) + ")";
      return {};
    }
    case Arg::Value:
      // Quoted strings and plain words pass untouched. Whole numbers must fit 64 bits, or 32 for a
      // preference: 3000000000 is fine for `until` but refused for `pref`.
      if (isInteger(word)) {
        if (!toInteger(word, i) || (pref && (i < INT32_MIN || i > INT32_MAX)))
          return word + " is out of range (" + (pref ? "a stored whole number fits 32 bits" : "beyond 64 bits") + ")";
      } else if (pref && isNumber(word, &d) && std::fabs(d) > double(std::numeric_limits<float>::max())) {
        // Preferences hold decimals as float: 1e39 is a finite double but has no finite float.
        return word + " is out of range (beyond a stored decimal number)";
      }
      return {};
    default: return {};
  }
}

// Drops the outer quotes and each escaping backslash: "a\"b" becomes a"b. Any escaped character
// stands for itself, so \n gives the letter n. A word with no opening quote comes back unchanged.
std::string unquote(const std::string& s) {
  if (s.size() < 2 || s.front() != '"') return s;
  std::string out;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i] == '\\' && i + 2 < s.size()) ++i;
    out.push_back(s[i]);
  }
  return out;
}

}  // namespace

bool Automation::load(const std::string& path) {
  // A directory opens as a stream of nothing on Linux: it would run as an empty script.
  std::error_code ec;
  // With the error code, a path that does not exist gives false instead of throwing, and the open
  // below reports it.
  if (std::filesystem::is_directory(path, ec)) {
    error_ = path + ": a directory, not a script";
    return false;
  }
  // A pipe is a driver's: its lines are read as the run needs them, each checked as it comes.
  if (std::filesystem::is_fifo(path, ec)) {
    name_ = path;
    commands_.clear();
    pc_ = 0;
    lineNo_ = 0;
    // Opening a pipe for reading blocks until some process opens it for writing, so start-up waits
    // here for the driver.
    stream_ = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*stream_) {
      stream_.reset();
      error_ = path + ": can not read the script";
      return false;
    }
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error_ = path + ": can not read the script";
    return false;
  }
  // Read no more than a script can be: /dev/zero or a wrong file is an error, not all of memory.
  std::string text(kMaxScriptBytes + 1, '\0');
  // The buffer is one byte larger than the limit: a script of exactly 1048576 bytes passes, while
  // one more byte shows that it is too long. gcount gives what was really read, since a shorter
  // file ends the read early.
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    error_ = path + ": not a script (over " + std::to_string(kMaxScriptBytes) + " bytes)";
    return false;
  }
  return parse(text, path);
}

// Replaces any earlier script and stops at the first bad line, leaving its place and reason in
// error_.
bool Automation::parse(const std::string& text, const std::string& name) {
  name_ = name;
  commands_.clear();
  pc_ = 0;
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n)
    if (!parseLine(line, n)) return false;
  return true;
}

// Appends one command at most. A blank or comment line returns true and appends nothing, which
// readStreamed relies on to know that it must read on.
bool Automation::parseLine(const std::string& line, int n) {
  const std::string& name = name_;
  std::vector<std::string> words;
  std::string err;
  if (line.size() > kMaxLine) {
    error_ = name + ":" + std::to_string(n) + ": line longer than " + std::to_string(kMaxLine) + " characters";
    return false;
  }
  if (!tokenize(line, words, err)) {
    error_ = name + ":" + std::to_string(n) + ": " + err;
    return false;
  }
  if (words.empty()) return true;
  const Verb* verb = nullptr;
  for (const Verb& v : kVerbs)
    if (words[0] == v.name) verb = &v;
  auto bad = [&](const std::string& why) {
    error_ = name + ":" + std::to_string(n) + ": " + why;
    return false;
  };
  if (!verb) return bad("unknown command '" + words[0] + "'");
  if (int(words.size()) - 1 != verb->args)
    return bad("'" + words[0] + "' takes " + std::to_string(verb->args) + " argument(s)");
  // The count check above guarantees that words[3] exists. This comes before the general argument
  // check to give the time limit its own message.
  if (words[0] == "until" && !isNumber(words[3])) return bad("until's time limit is not a number");
  for (int i = 0; i < verb->args; ++i)
    if (std::string why = checkArg(verb->kinds[i], words[size_t(i) + 1], words[0] == "pref"); !why.empty())
      return bad(why);
  // Arguments are stored as written, quotes included, and converted only when the command runs.
  Command c{n, words[0], {words.begin() + 1, words.end()}};
  commands_.push_back(std::move(c));
  return true;
}

// The game waits for the driver's next line: the run depends on the lines alone, never on
// how fast they come. A bad line ends the run as a bad script does.
bool Automation::readStreamed() {
  // There is no stream for an ordinary file or once the pipe has ended, so the caller's loop stops
  // when the list is used up.
  if (!stream_) return false;
  std::string line;
  while (std::getline(*stream_, line)) {
    const size_t before = commands_.size();
    if (!parseLine(line, ++lineNo_)) {
      // There is no Command to hand to fail() yet, so the flag and the message are set here;
      // parseLine has already filled error_.
      failed_ = true;
      std::fprintf(stderr, "%s\n", error_.c_str());
      stream_.reset();
      return false;
    }
    // Returns after one new command, so later lines stay unread until that one is finished.
    if (commands_.size() > before) return true;
  }
  stream_.reset();  // the driver closed it: the script has ended
  return false;
}

// The order of tests sets the type: quotes come first, so "true" stays a string, and integers come
// before decimals, so 3 is whole and 3.5 is not. Any other bare word is taken as a string.
nlohmann::json Automation::parseValue(const std::string& token) {
  if (token.size() >= 2 && token.front() == '"') return unquote(token);
  if (token == "null") return nullptr;
  if (token == "true") return true;
  if (token == "false") return false;
  double v;
  long long i;
  if (toInteger(token, i)) return i;
  if (isNumber(token, &v)) return v;
  return token;
}

bool Automation::valuesEqual(const nlohmann::json& a, const nlohmann::json& b) {
  // Numbers compare by value across types, so 3 equals 3.0, and a float 0.1 equals the script's
  // 0.1 although they differ by about 1.5e-9.
  if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) <= 1e-6;
  return a == b;
}

// Scripts give positions in virtual units, scaled here to the real screen, so one script fits any
// size: half of kVirtualWidth is x 480 on a screen 960 wide.
float Automation::px(Engine& e, float vx) const { return vx * float(e.screenWidth()) / kVirtualWidth; }
float Automation::py(Engine& e, float vy) const { return vy * float(e.screenHeight()) / kVirtualHeight; }

// Sets the flag that stops both frame hooks; the frame loop then ends the run with status 1.
void Automation::fail(const Command& c, const std::string& why) {
  failed_ = true;
  error_ = name_ + ":" + std::to_string(c.line) + ": " + c.verb + ": " + why;
  std::fprintf(stderr, "%s\n", error_.c_str());
}

// True means that the verb belongs here and took no frame, even if it failed: failure shows only
// in failed_, which the caller's loop tests before going on.
bool Automation::runImmediate(Engine& engine, const Command& c) {
  if (c.verb == "pref") {
    const std::string& key = c.args[0];
    const std::string& v = c.args[1];
    double d;
    // The spelling picks the stored type: 5 is an int, 5.0 a float and "5" a string. front() needs
    // a non-empty word, and tokenize yields no empty ones.
    if (v.front() == '"') engine.prefs.setString(key, unquote(v));
    else if (isInteger(v)) {
      long long i = 0;
      if (!toInteger(v, i) || i < INT32_MIN || i > INT32_MAX) {  // checked when loaded
        fail(c, "integer out of range");
        return true;
      }
      engine.prefs.setInt(key, int(i));
    } else if (isNumber(v, &d)) engine.prefs.setFloat(key, float(d));
    else {
      fail(c, "value must be an integer, a decimal number or a quoted string");
      return true;
    }
    // Each `pref` is saved at once, so a store that can not commit is reported on the line that
    // caused it.
    if (!engine.prefs.save()) fail(c, "the preference store did not commit");
    return true;
  }
  if (c.verb == "dump") {
    if (!engine.dump.writeFile(c.args[0])) fail(c, "can not write " + c.args[0]);
    return true;
  }
  if (c.verb == "quit") {
    // Only a request: the frame loop looks for it when beforeFrame returns, and then ends the run
    // without ticking.
    engine.services.quit();
    return true;
  }
  return false;
}

// Sets up a command that lasts one or more frames. The defaults below, one counted frame, are all
// that press, move and release need; the other verbs change the phase or the count.
void Automation::startFrameCommand(Engine& engine, Backend& backend, const Command& c) {
  auto num = [&](size_t i) { return float(std::strtod(c.args[i].c_str(), nullptr)); };
  active_ = true;
  phase_ = Phase::Frames;
  framesLeft_ = 1;
  // The starting point from which wait, swipe and until measure their time.
  startReal_ = engine.time.realTime();
  if (c.verb == "frames") {
    framesLeft_ = int(std::strtol(c.args[0].c_str(), nullptr, 10));  // 0 to INT32_MAX, checked when loaded
  } else if (c.verb == "wait") {
    phase_ = Phase::Wait;
    seconds_ = num(0);
  } else if (c.verb == "tap") {
    // Down now, up queued: the input turns them into Began this frame, Ended the next.
    engine.input.pointerDown({px(engine, num(0)), py(engine, num(1))}, 1);
    engine.input.pointerUp({px(engine, num(0)), py(engine, num(1))});
    // The second frame keeps the next command from starting before the release has had its own
    // frame.
    framesLeft_ = 2;
  } else if (c.verb == "press") {
    engine.input.pointerDown({px(engine, num(0)), py(engine, num(1))});
  } else if (c.verb == "move") {
    engine.input.pointerMove({px(engine, num(0)), py(engine, num(1))});
  } else if (c.verb == "release") {
    engine.input.pointerUp({px(engine, num(0)), py(engine, num(1))});
  } else if (c.verb == "swipe") {
    phase_ = Phase::Swipe;
    from_[0] = num(0), from_[1] = num(1), to_[0] = num(2), to_[1] = num(3);
    seconds_ = std::max(0.0f, num(4));
    engine.input.pointerDown({px(engine, from_[0]), py(engine, from_[1])}, 1);
  } else if (c.verb == "back") {
    engine.input.keyEvent(Key::Back, true);
    engine.input.keyEvent(Key::Back, false);
    framesLeft_ = 2;
  } else if (c.verb == "until") {
    phase_ = Phase::Until;
    seconds_ = num(2);
    framesLeft_ = 0;
  } else if (c.verb == "screenshot") {
    if (engine.headless()) {
      fail(c, "screenshots need --offscreen or a window");
      return;
    }
    // The picture is taken in afterFrame, once this frame has been presented.
    phase_ = Phase::Screenshot;
  }
}

void Automation::beforeFrame(Engine& engine, Backend& backend) {
  // Starts nothing while a command is active, and turns to the pipe only when the list is used up;
  // that read may block the frame until the driver sends a line.
  while (!failed_ && !active_ && (pc_ < commands_.size() || readStreamed())) {
    // Fetched anew on each turn, because reading another line can grow commands_ and invalidate an
    // older reference.
    const Command& c = commands_[pc_];
    if (runImmediate(engine, c)) {
      ++pc_;
      continue;
    }
    startFrameCommand(engine, backend, c);
    if (failed_) return;
    // An until that already holds does not wait for a frame.
    if (phase_ == Phase::Until) {
      const nlohmann::json root = engine.dump.build(c.args[0]);
      const nlohmann::json* v = StateDump::lookup(root, c.args[0]);
      if (v && valuesEqual(*v, parseValue(c.args[1]))) {
        active_ = false;
        ++pc_;
        continue;
      }
    }
    if (phase_ == Phase::Frames && framesLeft_ == 0) {  // frames 0
      active_ = false;
      ++pc_;
    }
  }
  if (active_ && phase_ == Phase::Swipe) {
    // The share of the swipe covered so far: 0.25 s into a 0.5 s swipe from x 100 to 300 gives t
    // 0.5 and x 200. A swipe of no length goes straight to 1.
    const double t = seconds_ > 0 ? std::min(1.0, (engine.time.realTime() - startReal_) / seconds_) : 1.0;
    const float x = from_[0] + float(t) * (to_[0] - from_[0]);
    const float y = from_[1] + float(t) * (to_[1] - from_[1]);
    // On the frame that starts the swipe no time has passed, and the pointer is already down at
    // the first point.
    if (engine.time.realTime() > startReal_) engine.input.pointerMove({px(engine, x), py(engine, y)});
    if (t >= 1.0) {
      engine.input.pointerUp({px(engine, to_[0]), py(engine, to_[1])});
      // From here afterFrame counts the swipe out like `frames 2`, this frame included.
      phase_ = Phase::Frames;
      framesLeft_ = 2;  // the move and the release each show on a frame
    }
  }
}

void Automation::afterFrame(Engine& engine, Backend& backend) {
  if (!active_ || failed_) return;
  const Command& c = commands_[pc_];
  bool done = false;
  switch (phase_) {
    // The current frame counts, so `frames 3` is this one and two more.
    case Phase::Frames: done = --framesLeft_ <= 0; break;
    // The small allowance keeps rounding in the clock from costing an extra frame.
    case Phase::Wait: done = engine.time.realTime() - startReal_ + 1e-9 >= seconds_; break;
    // beforeFrame ends a swipe by switching it to the Frames phase.
    case Phase::Swipe: break;
    case Phase::Until: {
      const nlohmann::json root = engine.dump.build(c.args[0]);
      const nlohmann::json* v = StateDump::lookup(root, c.args[0]);
      // The value is tested before the time limit, so one that turns up on the very last frame
      // still passes.
      if (v && valuesEqual(*v, parseValue(c.args[1]))) {
        done = true;
      } else if (engine.time.realTime() - startReal_ > seconds_) {
        // lookup gives null when the path is not in the dump, which reads as "absent" in the
        // message.
        const std::string is = v ? StateDump::text(*v) : std::string("absent");
        fail(c, c.args[0] + " is " + is + ", not " + c.args[1] + " after " + c.args[2] + " s");
        return;
      }
      break;
    }
    case Phase::Screenshot:
      if (!backend.screenshot(c.args[0])) {
        fail(c, "can not write " + c.args[0]);
        return;
      }
      done = true;
      break;
    case Phase::None: done = true; break;
  }
  if (done) {
    active_ = false;
    phase_ = Phase::None;
    // The next command starts in the following beforeFrame, so two frame-taking commands never
    // share a frame.
    ++pc_;
  }
}

}  // namespace crease
