/*
 * Files are read whole into memory by readBytes and decoded from there: PNG through stb_image, Ogg
 * Vorbis through stb_vorbis, WAV by walking its chunks by hand. The loaders return nothing on
 * failure, and the two sound loaders also write a reason through why, which must not be null.
 * runGenerator starts a child process and collects its output through a pipe, and freshFolder
 * gives its callers an empty place to write.
 */
#include "AssetFiles.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

extern char** environ;

namespace assetgen_test {

std::vector<unsigned char> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened gives the same empty result as an empty file.
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<Image> loadPng(const std::string& path) {
  const std::vector<unsigned char> bytes = readBytes(path);
  if (bytes.empty()) return std::nullopt;
  int w = 0, h = 0, n = 0;
  // The final 4 forces RGBA whatever the file holds, so a 2 x 3 picture is always 24 bytes.
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) return std::nullopt;
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return img;
}

std::optional<Wav> loadOgg(const std::string& path, std::string* why) {
  const std::vector<unsigned char> bytes = readBytes(path);
  int error = 0;
  // The decoder reads from bytes in place, so bytes must outlive v.
  stb_vorbis* v = bytes.empty() ? nullptr : stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!v) {
    *why = bytes.empty() ? "missing or empty" : "not an Ogg Vorbis stream";
    return std::nullopt;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  Wav w;
  w.channels = info.channels;
  w.rate = static_cast<int>(info.sample_rate);
  w.declaredFrames = stb_vorbis_stream_length_in_samples(v);
  const stb_vorbis_comment comments = stb_vorbis_get_comment(v);
  const std::string tag = "CREASE_FRAMES=";
  for (int i = 0; i < comments.comment_list_length; ++i)
    if (std::strncmp(comments.comment_list[i], tag.c_str(), tag.size()) == 0)
      w.meantFrames = std::atoll(comments.comment_list[i] + tag.size());
  std::vector<float> chunk(4096 * static_cast<size_t>(std::max(1, w.channels)));
  for (;;) {
    // n counts frames, not floats: 1024 stereo frames fill 2048 floats, hence the multiplication
    // below. Zero marks the end of the stream.
    const int n = stb_vorbis_get_samples_float_interleaved(v, w.channels, chunk.data(), static_cast<int>(chunk.size()));
    if (n <= 0) break;
    w.samples.insert(w.samples.end(), chunk.begin(), chunk.begin() + static_cast<long>(n) * w.channels);
  }
  stb_vorbis_close(v);
  return w;
}

namespace {
// Little-endian: the bytes 44 AC (hex) give 0xAC44, or 44100.
unsigned get16(const unsigned char* p) { return p[0] | (p[1] << 8); }
unsigned get32(const unsigned char* p) { return get16(p) | (get16(p + 2) << 16); }
}  // namespace

std::optional<Wav> loadWav(const std::string& path, std::string* why) {
  const std::vector<unsigned char> b = readBytes(path);
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    *why = "not a RIFF WAVE file";
    return std::nullopt;
  }
  // The RIFF size leaves out its own 8-byte header, so a 2044-byte file must declare 2036.
  if (get32(b.data() + 4) + 8 != b.size()) {
    *why = "the RIFF size does not match the file";
    return std::nullopt;
  }
  Wav w;
  size_t p = 12;
  while (p + 8 <= b.size()) {
    const size_t size = get32(b.data() + p + 4);
    const size_t body = p + 8;
    if (body + size > b.size()) {
      *why = "a chunk runs past the end of the file";
      return std::nullopt;
    }
    if (std::memcmp(b.data() + p, "fmt ", 4) == 0) {
      if (get16(b.data() + body) != 1) {
        *why = "not PCM";
        return std::nullopt;
      }
      w.channels = static_cast<int>(get16(b.data() + body + 2));
      w.rate = static_cast<int>(get32(b.data() + body + 4));
      w.bits = static_cast<int>(get16(b.data() + body + 14));
    } else if (std::memcmp(b.data() + p, "data", 4) == 0) {
      // bits is still 0 if no fmt chunk came first, so data ahead of its format is refused here
      // too.
      if (w.bits != 16 || w.channels < 1) {
        *why = "not 16-bit PCM";
        return std::nullopt;
      }
      w.samples.resize(size / 2);
      for (size_t i = 0; i < w.samples.size(); ++i)
        w.samples[i] = static_cast<std::int16_t>(get16(b.data() + body + 2 * i)) / 32768.0f;
      return w;
    }
    // Chunks are padded to even lengths: a 5-byte body at 44 puts the next chunk at 50.
    p = body + size + (size & 1);
  }
  *why = "no data chunk";
  return std::nullopt;
}

RunResult runGenerator(const std::vector<std::string>& args) {
  RunResult r;
  std::vector<std::string> all = {kGenerator};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of all, so all must not change until the spawn is done.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Both outputs are joined to the pipe before its original descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, kGenerator.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds a write end, the read loop would never see end of file.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return r;
  }
  char buf[4096];
  // Drained before waiting: a child blocked on a full pipe would never exit. A read interrupted by
  // a signal is tried again.
  for (;;) {
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n > 0)
      r.output.append(buf, static_cast<size_t>(n));
    else if (n == 0 || errno != EINTR)
      break;
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  r.exited = WIFEXITED(status);
  r.status = r.exited ? WEXITSTATUS(status) : -1;
  return r;
}

std::string freshFolder(const std::string& name) {
  namespace fs = std::filesystem;
  // The process id keeps parallel test processes apart; reusing a name within one process empties
  // the earlier folder.
  const fs::path dir = fs::temp_directory_path() / ("crease-assetgen-test-" + std::to_string(getpid()) + "-" + name);
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  return dir.string();
}

}  // namespace assetgen_test
