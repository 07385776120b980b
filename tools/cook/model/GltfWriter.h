#pragma once

#include "cook/model/Model.h"

namespace palisk::cook {

/// The model as a binary glTF file. Beyond the standard, a primitive's extras list its levels of detail
/// (`lods: [{indices, error}]`) and a node's extras hold what its scene object should get (`object`) and whether it is
/// `hidden`.
std::string WriteGlb(const Model& model);

}  // namespace palisk::cook
