/*
 * Maps record fields to setters. AddProperties fills the registry, and UpdateAllProperties looks
 * up each field of a record there by type and name.
 */
#include "framework/utils/Properties.h"

namespace palisk::Utils {
namespace {

struct RecordProperties {
    const Type& (*type)();  // asked for late: descriptions may not be ready while statics start
    std::vector<Property> properties;
};

std::vector<RecordProperties>& Registry() {
    // Built on first use, so registrations that run during static start-up find it ready in
    // whatever order they come.
    static std::vector<RecordProperties> registry;
    return registry;
}

const Property* FindProperty(const Type& recordType, std::string_view field) {
    for (const auto& [type, properties] : Registry()) {
        // The search goes on after a match without the field, as one type may be registered in
        // several parts.
        if (&type() != &recordType) continue;
        const auto found = std::ranges::find(properties, field, &Property::field);
        if (found != properties.end()) return &*found;
    }
    return nullptr;
}

}  // namespace

bool AddProperties(const Type& (*recordType)(), std::vector<Property> properties) {
    Registry().push_back({recordType, std::move(properties)});
    return true;
}

void UpdateAllProperties(Value record) {
    for (const auto& [name, field] : FieldsOf(record)) {
        if (const Property* property = FindProperty(*record.type, name)) {
            // Takes the whole record, because the setter is called on it too.
            property->apply(record.address);
        } else if (field.type->kind == Type::Kind::Record) {
            UpdateAllProperties(field);
        }
    }
}

}  // namespace palisk::Utils
