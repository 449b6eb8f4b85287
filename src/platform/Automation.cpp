#include "platform/Automation.h"

#include <cmath>
#include <cstdio>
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
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      word.push_back('"');
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char ch = line[i++];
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

bool isNumber(const std::string& s, double* out = nullptr) {
  if (s.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  if (out) *out = v;
  return true;
}

bool isInteger(const std::string& s) {
  if (!isNumber(s)) return false;
  return s.find_first_of(".eE") == std::string::npos;
}

struct Verb {
  const char* name;
  int args;
  bool numeric;  // every argument must be a number
};
constexpr Verb kVerbs[] = {
    {"frames", 1, true}, {"wait", 1, true},    {"tap", 2, true},        {"press", 2, true},
    {"move", 2, true},   {"release", 2, true}, {"swipe", 5, true},      {"back", 0, false},
    {"until", 3, false}, {"pref", 2, false},   {"screenshot", 1, false}, {"dump", 1, false},
    {"quit", 0, false},
};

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
  std::ifstream in(path);
  if (!in) {
    error_ = path + ": can not read the script";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), path);
}

bool Automation::parse(const std::string& text, const std::string& name) {
  name_ = name;
  commands_.clear();
  pc_ = 0;
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    std::vector<std::string> words;
    std::string err;
    if (!tokenize(line, words, err)) {
      error_ = name + ":" + std::to_string(n) + ": " + err;
      return false;
    }
    if (words.empty()) continue;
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
    for (size_t i = 1; verb->numeric && i < words.size(); ++i)
      if (!isNumber(words[i])) return bad("'" + words[i] + "' is not a number");
    if (words[0] == "frames" && (!isInteger(words[1]) || std::stol(words[1]) < 0))
      return bad("frames takes a whole number");
    if (words[0] == "until" && !isNumber(words[3])) return bad("until's time limit is not a number");
    Command c{n, words[0], {words.begin() + 1, words.end()}};
    commands_.push_back(std::move(c));
  }
  return true;
}

nlohmann::json Automation::parseValue(const std::string& token) {
  if (token.size() >= 2 && token.front() == '"') return unquote(token);
  if (token == "null") return nullptr;
  if (token == "true") return true;
  if (token == "false") return false;
  double v;
  if (isInteger(token)) return std::stoll(token);
  if (isNumber(token, &v)) return v;
  return token;
}

bool Automation::valuesEqual(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) <= 1e-6;
  return a == b;
}

float Automation::px(Engine& e, float vx) const { return vx * float(e.screenWidth()) / kVirtualWidth; }
float Automation::py(Engine& e, float vy) const { return vy * float(e.screenHeight()) / kVirtualHeight; }

void Automation::fail(const Command& c, const std::string& why) {
  failed_ = true;
  error_ = name_ + ":" + std::to_string(c.line) + ": " + c.verb + ": " + why;
  std::fprintf(stderr, "%s\n", error_.c_str());
}

bool Automation::runImmediate(Engine& engine, const Command& c) {
  if (c.verb == "pref") {
    const std::string& key = c.args[0];
    const std::string& v = c.args[1];
    double d;
    if (v.front() == '"') engine.prefs.setString(key, unquote(v));
    else if (isInteger(v)) {
      const long long i = std::stoll(v);
      if (i < INT32_MIN || i > INT32_MAX) {
        fail(c, "integer out of range");
        return true;
      }
      engine.prefs.setInt(key, int(i));
    } else if (isNumber(v, &d)) engine.prefs.setFloat(key, float(d));
    else {
      fail(c, "value must be an integer, a decimal number or a quoted string");
      return true;
    }
    if (!engine.prefs.save()) fail(c, "the preference store did not commit");
    return true;
  }
  if (c.verb == "dump") {
    if (!engine.dump.writeFile(c.args[0])) fail(c, "can not write " + c.args[0]);
    return true;
  }
  if (c.verb == "quit") {
    engine.services.quit();
    return true;
  }
  return false;
}

void Automation::startFrameCommand(Engine& engine, Backend& backend, const Command& c) {
  auto num = [&](size_t i) { return float(std::strtod(c.args[i].c_str(), nullptr)); };
  active_ = true;
  phase_ = Phase::Frames;
  framesLeft_ = 1;
  startReal_ = engine.time.realTime();
  if (c.verb == "frames") {
    framesLeft_ = int(std::stol(c.args[0]));
  } else if (c.verb == "wait") {
    phase_ = Phase::Wait;
    seconds_ = num(0);
  } else if (c.verb == "tap") {
    // Down now, up queued: the input turns them into Began this frame, Ended the next.
    engine.input.pointerDown({px(engine, num(0)), py(engine, num(1))}, 1);
    engine.input.pointerUp({px(engine, num(0)), py(engine, num(1))});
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
    phase_ = Phase::Screenshot;
  }
}

void Automation::beforeFrame(Engine& engine, Backend& backend) {
  while (!failed_ && !active_ && pc_ < commands_.size()) {
    const Command& c = commands_[pc_];
    if (runImmediate(engine, c)) {
      ++pc_;
      continue;
    }
    startFrameCommand(engine, backend, c);
    if (failed_) return;
    // An until that already holds does not wait for a frame.
    if (phase_ == Phase::Until) {
      const nlohmann::json root = engine.dump.build();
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
    const double t = seconds_ > 0 ? std::min(1.0, (engine.time.realTime() - startReal_) / seconds_) : 1.0;
    const float x = from_[0] + float(t) * (to_[0] - from_[0]);
    const float y = from_[1] + float(t) * (to_[1] - from_[1]);
    if (engine.time.realTime() > startReal_) engine.input.pointerMove({px(engine, x), py(engine, y)});
    if (t >= 1.0) {
      engine.input.pointerUp({px(engine, to_[0]), py(engine, to_[1])});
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
    case Phase::Frames: done = --framesLeft_ <= 0; break;
    case Phase::Wait: done = engine.time.realTime() - startReal_ + 1e-9 >= seconds_; break;
    case Phase::Swipe: break;
    case Phase::Until: {
      const nlohmann::json root = engine.dump.build();
      const nlohmann::json* v = StateDump::lookup(root, c.args[0]);
      if (v && valuesEqual(*v, parseValue(c.args[1]))) {
        done = true;
      } else if (engine.time.realTime() - startReal_ > seconds_) {
        fail(c, c.args[0] + " is " + (v ? v->dump() : std::string("absent")) + ", not " + c.args[1] + " after " +
                    c.args[2] + " s");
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
    ++pc_;
  }
}

}  // namespace crease
