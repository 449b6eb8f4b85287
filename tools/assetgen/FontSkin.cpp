/*
 * Fills the skin folder with two font files, their licence and the JSON that refers to those fonts
 * by file name. Each font goes through memory: readFile loads it whole, then writeBytes stores it
 * under the name the JSON uses. The JSON is a constant in the code and goes out last, so an early
 * failure leaves no new one behind. The first failure ends the run and is reported through the
 * caller's string.
 */
#include "FontSkin.h"

#include "Files.h"
#include "Paint.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace assetgen {

namespace {

// An empty file counts as a failure, just like one that cannot be opened, so a true result means
// there is at least one byte. Earlier contents of the vector are replaced.
bool readFile(const std::string& path, std::vector<unsigned char>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Stream buffer iterators take the raw bytes; formatted reading would skip whitespace bytes and
  // damage a font.
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !bytes->empty();
}

// Labels are bold white with a soft navy shadow: they sit on pictures and on the 3D view alike.
// Text wraps, because the screens give their sentences a box rather than lines.
constexpr const char* kSkin = R"({
  "font": "DejaVuSans-Bold.ttf",
  "fontSize": 20,
  "label": {
    "fontSize": 20,
    "textColor": [1, 1, 1, 1],
    "alignment": "UpperLeft",
    "wordWrap": true,
    "clipping": "Overflow",
    "padding": [0, 0, 0, 0],
    "shadow": { "offset": [1, 1.5], "color": [0.043, 0.114, 0.227, 0.8] }
  },
  "button": {
    "font": "DejaVuSans-Bold.ttf",
    "fontSize": 22,
    "textColor": [1, 1, 1, 1],
    "alignment": "MiddleCenter",
    "padding": [8, 8, 4, 4],
    "background": {
      "color": [0.110, 0.435, 0.820, 0.95],
      "border": { "color": [1, 0.784, 0.239, 1], "width": 1.5 },
      "radius": 9
    },
    "active": {
      "textColor": [1, 1, 1, 1],
      "background": {
        "color": [0.082, 0.333, 0.631, 0.95],
        "border": { "color": [1, 0.784, 0.239, 1], "width": 1.5 },
        "radius": 9
      }
    }
  },
  "toggle": {
    "font": "DejaVuSans-Bold.ttf",
    "fontSize": 20,
    "textColor": [1, 1, 1, 1],
    "alignment": "MiddleCenter",
    "padding": [8, 8, 4, 4],
    "background": {
      "color": [0.063, 0.165, 0.298, 0.92],
      "border": { "color": [0.624, 0.753, 0.910, 0.6], "width": 1.2 },
      "radius": 9
    },
    "active": {
      "textColor": [0.169, 0.106, 0, 1],
      "background": {
        "color": [1, 0.784, 0.239, 1],
        "border": { "color": [0.698, 0.435, 0, 1], "width": 1.2 },
        "radius": 9
      }
    }
  },
  "box": {
    "background": {
      "color": [0.063, 0.165, 0.298, 0.92],
      "border": { "color": [1, 0.784, 0.239, 1], "width": 1.5 },
      "radius": 9
    },
    "padding": [6, 6, 6, 6]
  },
  "window": {
    "fontSize": 20,
    "textColor": [1, 1, 1, 1],
    "alignment": "UpperCenter",
    "padding": [10, 10, 28, 10],
    "background": {
      "color": [0.063, 0.165, 0.298, 0.92],
      "border": { "color": [1, 0.784, 0.239, 1], "width": 1.5 },
      "radius": 9
    }
  },
  "textField": {
    "font": "DejaVuSans.ttf",
    "fontSize": 20,
    "textColor": [0.043, 0.114, 0.227, 1],
    "alignment": "MiddleLeft",
    "padding": [8, 8, 4, 4],
    "background": {
      "color": [1, 1, 1, 0.95],
      "border": { "color": [0.063, 0.165, 0.298, 1], "width": 1.5 },
      "radius": 6
    },
    "active": {
      "textColor": [0.043, 0.114, 0.227, 1],
      "background": {
        "color": [1, 1, 1, 1],
        "border": { "color": [1, 0.784, 0.239, 1], "width": 2 },
        "radius": 6
      }
    }
  }
}
)";

}  // namespace

// The folder must come with its trailing separator, since names are simply joined: "out/" gives
// "out/FontSkin/", but "out" would give "outFontSkin/". Files written before a failure are left in
// place.
bool writeFontSkin(const std::string& assetsDir, std::string* why) {
  const FontFiles& files = fontFiles();
  const std::string dir = assetsDir + "FontSkin/";
  // Source path first, then the name in the skin folder. These names must match the "font" entries
  // in kSkin.
  const std::pair<std::string, std::string> copies[] = {{files.bold, "DejaVuSans-Bold.ttf"},
                                                         {files.regular, "DejaVuSans.ttf"}};
  for (const auto& [from, to] : copies) {
    std::vector<unsigned char> bytes;
    if (!readFile(from, &bytes)) {
      *why = "cannot read the font " + from + " (package fonts-dejavu-core)";
      return false;
    }
    if (!writeBytes(dir + to, bytes, why)) return false;
  }
  // The fonts' licence travels with them.
  std::vector<unsigned char> licence;
  // The licence is optional to read but not to write: an unreadable one is passed over, while a
  // failed write fails the whole call.
  if (readFile("/usr/share/doc/fonts-dejavu-core/copyright", &licence) && !writeBytes(dir + "LICENSE", licence, why))
    return false;
  // Going through a string stops at the literal's end, so its closing zero byte does not reach the
  // file.
  const std::string skin(kSkin);
  return writeBytes(dir + "FontSkin.json", std::vector<unsigned char>(skin.begin(), skin.end()), why);
}

}  // namespace assetgen
