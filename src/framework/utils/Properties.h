#pragma once

#include "engine/core/Reflection.h"

namespace palisk {
namespace Utils {

/// Applies a settings-like record: passes each field that has a property to its setter, in declaration order, and
/// walks nested records the same way. A field is read just before it is applied, so earlier setters may change it.
void UpdateAllProperties(Value record);

struct Property {
    std::string_view field;
    void (*apply)(void* record);
};
bool AddProperties(const Type& (*recordType)(), std::vector<Property> properties);

}  // namespace Utils
}  // namespace palisk

#define PALISK_PROPERTY(field) \
    {#field, [](void* record) { static_cast<Self*>(record)->Set##field(static_cast<Self*>(record)->field); }},

/// Pairs each named field `X` of a reflected record with its setter `SetX`.
#define REGISTER_PROPERTIES(T, ...)                                                           \
    PALISK_AT_START = [] {                                                                    \
        using Self = T;                                                                       \
        return Utils::AddProperties(&TypeOf<T>, {PALISK_EACH(PALISK_PROPERTY, __VA_ARGS__)}); \
    }()
