#pragma once

#include "engine/core/Reflection.h"

/// Arrays as records, for lists of lists in data.
namespace palisk::HelperClasses {

struct FloatWrapper {
    std::vector<float> array;
};

struct IntWrapper {
    std::vector<int> array;
};

}  // namespace palisk::HelperClasses

namespace palisk {
REFLECT(HelperClasses::FloatWrapper, array);
REFLECT(HelperClasses::IntWrapper, array);
}  // namespace palisk
