#pragma once

#include "cook/model/Model.h"

namespace palisk::cook {

/// Sets each vertex's `light` from how much of its sky the model's own shapes hide.
void BakeOcclusion(Model& model);

}  // namespace palisk::cook
