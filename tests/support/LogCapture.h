#pragma once
// Counts the log lines written while it lives (through the log file), for "logs once" checks.
// It starts with the "once" keys forgotten, so what a test provokes is logged afresh.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/Log.h"

namespace crease::test {

class LogCapture {
 public:
  LogCapture() : path_(std::filesystem::temp_directory_path() / ("crease-log-" + std::to_string(::getpid()) + ".txt")) {
    std::filesystem::remove(path_);
    log::setQuiet(true);
    log::resetOnce();
    log::openFile(path_.c_str());
  }
  ~LogCapture() {
    log::closeFile();
    log::setQuiet(false);
    std::filesystem::remove(path_);
  }
  std::string text() const {
    std::ifstream in(path_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  int lines() const {
    int n = 0;
    for (char c : text()) n += c == '\n';
    return n;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace crease::test
