// crease-assetgen: makes the game's content into an assets folder.
//
//   crease-assetgen [--out DIR] [--stamp FILE] [--only NAME[,NAME...]] [--jobs N] [--font-dir DIR]
//   crease-assetgen --contact-sheet FILE [--only ...] [--jobs N] [--font-dir DIR]
//
// The same sources give byte-identical files: painting and synthesis use fixed seeds, and the
// files carry no time stamps, whatever the number of threads.
#include "ContactSheet.h"
#include "ModelJobs.h"
#include "Files.h"
#include "FontSkin.h"
#include "Sounds.h"
#include "Textures.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace assetgen;

struct Options {
  std::string out = "assets";
  std::string stamp;
  std::string contactSheet;
  std::string fontDir = "/usr/share/fonts/truetype/dejavu";
  std::vector<std::string> only;
  int jobs = 0;
};

void usage() {
  std::fprintf(stderr,
               "usage: crease-assetgen [--out DIR] [--stamp FILE] [--only NAME,...] [--jobs N] [--font-dir DIR]\n"
               "       crease-assetgen --contact-sheet FILE [--only NAME,...] [--jobs N] [--font-dir DIR]\n");
}

bool parse(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string* into) {
      if (i + 1 >= argc) return false;
      *into = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--out") {
      if (!value(&o->out)) return false;
    } else if (a == "--stamp") {
      if (!value(&o->stamp)) return false;
    } else if (a == "--contact-sheet") {
      if (!value(&o->contactSheet)) return false;
    } else if (a == "--font-dir") {
      if (!value(&o->fontDir)) return false;
    } else if (a == "--only") {
      if (!value(&v)) return false;
      size_t start = 0;
      while (start <= v.size()) {
        const size_t comma = v.find(',', start);
        const std::string name = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!name.empty()) o->only.push_back(name);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    } else if (a == "--jobs") {
      if (!value(&v)) return false;
      o->jobs = std::atoi(v.c_str());
    } else {
      return false;
    }
  }
  return true;
}

// A job is selected when no filter is given, or when its path names one of the filters exactly
// (without folder and extension) or contains it as a folder.
bool selected(const Options& o, const std::string& path) {
  if (o.only.empty()) return true;
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  const std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1,
                                       dot == std::string::npos ? std::string::npos : dot - (slash + 1));
  for (const std::string& f : o.only)
    if (f == base || f == path || path.rfind(f + "/", 0) == 0 || path.find("/" + f + "/") != std::string::npos)
      return true;
  return false;
}

struct Work {
  std::string path;
  double cost;  // rough, to start the slow jobs first
  std::function<bool(std::string*)> run;
};

bool runAll(std::vector<Work>& work, int threads) {
  std::stable_sort(work.begin(), work.end(), [](const Work& a, const Work& b) { return a.cost > b.cost; });
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  std::mutex logMutex;
  auto worker = [&] {
    for (size_t i = next++; i < work.size(); i = next++) {
      std::string why;
      if (!work[i].run(&why)) {
        ok = false;
        std::lock_guard<std::mutex> lock(logMutex);
        std::fprintf(stderr, "crease-assetgen: %s: %s\n", work[i].path.c_str(), why.c_str());
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  return ok;
}

// The cores this process may run on (a CI runner may pin it to two of many).
int availableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, &o)) {
    usage();
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const int threads = o.jobs > 0 ? o.jobs : std::clamp(availableCores(), 1, 16);

  // Setup failures first, with what to install, before anything is written.
  std::string why;
  if (!useFontDirectory(o.fontDir, &why)) {
    std::fprintf(stderr, "crease-assetgen: %s; run ./setup.sh\n", why.c_str());
    return 2;
  }

  std::vector<TextureJob> textures;
  for (TextureJob& j : textureJobs())
    if (selected(o, j.path)) textures.push_back(std::move(j));
  for (TextureJob& j : appIconJobs())
    if (selected(o, j.path)) textures.push_back(std::move(j));

  if (!o.contactSheet.empty()) {
    if (!writeContactSheet(textures, o.contactSheet, threads, &why)) {
      std::fprintf(stderr, "crease-assetgen: %s\n", why.c_str());
      return 1;
    }
    std::printf("crease-assetgen: contact sheet of %zu textures in %s\n", textures.size(), o.contactSheet.c_str());
    return 0;
  }

  std::vector<SoundJob> sounds;
  for (const SoundJob& j : soundJobs())
    if (selected(o, j.path)) sounds.push_back(j);
  std::vector<ModelJob> models = groundJobs();
  for (ModelJob& j : characterJobs()) models.push_back(std::move(j));
  std::erase_if(models, [&](const ModelJob& j) { return !selected(o, j.path); });
  if (!o.only.empty() && textures.empty() && sounds.empty() && models.empty() &&
      !selected(o, "FontSkin/FontSkin.json")) {
    std::fprintf(stderr, "crease-assetgen: --only names nothing the generator makes\n");
    return 2;
  }
  if (std::any_of(sounds.begin(), sounds.end(), [](const SoundJob& j) { return j.voiced; }) &&
      !voiceAvailable(&why)) {
    std::fprintf(stderr, "crease-assetgen: %s; run ./setup.sh\n", why.c_str());
    return 2;
  }

  const std::string root = o.out + "/";
  std::vector<Work> work;
  for (const TextureJob& j : textures) {
    work.push_back({j.path, j.width * j.height * j.scale * j.scale, [&root, &j](std::string* why) {
                      // A picture without a painter is a mistake in the generator: fail the run
                      // rather than ship a screen with a hole in it.
                      if (!j.paint) {
                        *why = "no painter";
                        return false;
                      }
                      Canvas c(j.width, j.height, j.scale);
                      j.paint(c);
                      return writeFileAtomically(root + j.path, [&](const std::string& temp) {
                        return c.writePng(temp);
                      }, why);
                    }});
  }
  for (const SoundJob& j : sounds) {
    // A voiced clip waits on another process; start those first so the threads overlap them.
    work.push_back({j.path, j.voiced ? 1e9 : 1e6, [&root, &j](std::string* why) { return j.make(root + j.path, why); }});
  }
  for (const ModelJob& j : models)
    work.push_back({j.path, j.cost, [&root, &j](std::string* why) { return j.make(root, why); }});
  const bool skin = selected(o, "FontSkin/FontSkin.json");
  if (skin)
    work.push_back({"FontSkin", 0, [&root](std::string* why) { return writeFontSkin(root, why); }});

  if (!runAll(work, threads)) return 1;

  if (!o.stamp.empty() && !writeBytes(o.stamp, {}, &why)) {
    std::fprintf(stderr, "crease-assetgen: %s\n", why.c_str());
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("crease-assetgen: %zu textures, %zu sounds, %zu models%s in %s (%.1f s, %d threads)\n",
              textures.size(), sounds.size(), models.size(), skin ? " and the font skin" : "", o.out.c_str(), seconds,
              threads);
  return 0;
}
