#include "ModelJobs.h"

namespace assetgen {

std::vector<ModelJob> groundJobs() { return {}; }

}  // namespace assetgen
