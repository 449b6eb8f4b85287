#pragma once
// Runs the game binary (or the harness's) as a child process, the way a test script would:
// no shell, stderr to a file, the state dump read back at exit.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace test {

struct GameRun {
  int status = -1;  // the exit status, 128 + signal for a crash, -1 when it did not start
  bool signalled = false;  // a signal ended it, rather than its own exit
  std::string err;  // what it wrote on stderr
  nlohmann::json dump;  // the state dump at exit (null when none was written)
};

// Starts `binary` with `args` and does not wait; stderr goes to `work`/stderr.txt. -1 when
// it did not start.
inline pid_t startGame(const std::string& binary, std::vector<std::string> args, const std::filesystem::path& work) {
  const std::string errPath = (work / "stderr.txt").string();
  args.insert(args.begin(), binary);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const bool started = posix_spawn(&pid, binary.c_str(), &fa, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&fa);
  return started ? pid : -1;
}

// Waits for a game startGame started; reads its stderr and `work`/dump.json.
inline GameRun waitGame(pid_t pid, const std::filesystem::path& work) {
  GameRun r;
  if (pid < 0) return r;
  int st = 0;
  waitpid(pid, &st, 0);
  r.signalled = WIFSIGNALED(st);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  std::stringstream ss;
  ss << std::ifstream(work / "stderr.txt").rdbuf();
  r.err = ss.str();
  if (std::ifstream d(work / "dump.json"); d) r.dump = nlohmann::json::parse(d, nullptr, false);
  return r;
}

// `binary` with `args`, plus --dump-state into `work`; stderr goes to `work`/stderr.txt.
inline GameRun runGame(const std::string& binary, std::vector<std::string> args, const std::filesystem::path& work) {
  const std::string dumpPath = (work / "dump.json").string();
  std::filesystem::remove(dumpPath);
  args.push_back("--dump-state");
  args.push_back(dumpPath);
  return waitGame(startGame(binary, std::move(args), work), work);
}

}  // namespace test
