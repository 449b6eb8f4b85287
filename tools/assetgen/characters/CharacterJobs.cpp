#include "ModelJobs.h"

namespace assetgen {

std::vector<ModelJob> characterJobs() { return {}; }

}  // namespace assetgen
