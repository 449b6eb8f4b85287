/*
 * Finds the espeak-ng program and runs it to turn a line of text into a Clip. The child writes its
 * audio into a pipe, which speak reads to the end before it collects the exit status; the bytes
 * are then parsed, checked to be mono and not empty, and resampled if their rate is not
 * kSampleRate. Each failure in speak returns false with a reason in *why, and *out is written only
 * on success.
 */
#include "Voice.h"

#include "SoundCatalogue.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>

extern char** environ;

namespace assetgen {

bool findVoiceProgram(std::string* path) {
  const char* env = std::getenv("PATH");
  const std::string dirs = env ? env : "/usr/bin:/bin";
  size_t start = 0;
  // Allowing start to equal the size lets an empty entry after a final colon count too. An empty
  // entry means the current directory, so "/a:" tries /a and then ".".
  while (start <= dirs.size()) {
    const size_t colon = dirs.find(':', start);
    const std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    const std::string candidate = (dir.empty() ? "." : dir) + "/espeak-ng";
    if (access(candidate.c_str(), X_OK) == 0) {
      *path = candidate;
      return true;
    }
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return false;
}

bool speak(const std::string& line, const VoiceStyle& style, Clip* out, std::string* why) {
  std::string program;
  if (!findVoiceProgram(&program)) {
    *why = "espeak-ng is not on the PATH";
    return false;
  }
  const std::string speed = std::to_string(style.wordsPerMinute);
  const std::string pitch = std::to_string(style.pitch);
  const std::string amplitude = std::to_string(style.amplitude);
  // The line is one argument of its own: no shell ever sees it.
  std::vector<std::string> args = {program, "-v", style.voice, "-s", speed, "-p", pitch, "-a", amplitude,
                                   "--stdout", "--", line};
  std::vector<char*> argv;
  // These pointers lead into the strings of `args`, which must therefore stay unchanged until the
  // spawn has returned.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    *why = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The actions run in this order in the child: the pipe must become its standard output before
  // the original descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds a write end open, the read loop below would never see the end of the
  // data.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    *why = "cannot start espeak-ng: " + std::string(std::strerror(spawned));
    return false;
  }
  std::vector<unsigned char> bytes;
  unsigned char buffer[65536];
  // Reading comes before waiting, because a child with more output than the pipe holds would block
  // and never exit.
  for (;;) {
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n > 0) {
      bytes.insert(bytes.end(), buffer, buffer + n);
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *why = "espeak-ng failed on \"" + line + "\"";
    return false;
  }
  Clip raw;
  int rate = 0;
  if (!parseWav(bytes, &raw, &rate, why)) {
    *why = "espeak-ng gave no usable audio for \"" + line + "\": " + *why;
    return false;
  }
  if (raw.channels != 1 || rate <= 0 || raw.frames() == 0) {
    *why = "espeak-ng gave unexpected audio for \"" + line + "\"";
    return false;
  }
  *out = rate == kSampleRate ? raw : resample(raw, rate, kSampleRate);
  return true;
}

}  // namespace assetgen
