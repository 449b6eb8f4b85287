// Writing files so that a reader never sees half of one: each file is written beside its place
// under a temporary name and renamed over it when complete.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Runs `write` on a temporary path next to `path`, then moves it into place. Parent folders are
// made as needed. False, with the reason, when any step fails (the temporary file is removed).
bool writeFileAtomically(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                         std::string* why);

bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::string* why);

}  // namespace assetgen
