/*
 * Finds a named record in an asset by reflection, without knowing the asset's fields in advance.
 * Find walks the fields, IsListOf picks the lists whose element type fits, and RecordAt turns an
 * element into the address of its record, whether it is held by value or by pointer. FindOrReport
 * adds the reports for a miss.
 */
#include "framework/database/GameDataObject.h"

#include "framework/debug/Debug.h"

namespace palisk {
namespace {

bool IsPointer(const Type& type) { return type.kind == Type::Kind::Shared || type.kind == Type::Kind::Asset; }

// Types are compared by address, so a list of a type derived from the wanted one does not count.
bool IsListOf(const Type& list, const Type& recordType) {
    if (list.kind != Type::Kind::List) return false;
    const Type& element = list.element();
    return &(IsPointer(element) ? element.element() : element) == &recordType;
}

/// The record at that place as the list's record type. Null for an empty pointer.
void* RecordAt(Value list, std::size_t index) {
    const Type& element = list.type->element();
    void* address = list.type->at(list.address, index);
    // The pointer's target, not the pointer's own place in the list.
    if (element.kind == Type::Kind::Shared) return element.at(address, 0);
    if (element.kind != Type::Kind::Asset) return address;
    // An asset may be of a derived class: walk from the class that it is down to the list's.
    const Tracked* asset = element.target(address);
    if (!asset) return nullptr;
    Value record = ValueOfClass(*asset);
    while (record.type != &element.element() && record.type->base) {
        record = {&record.type->base(), record.type->toBase(record.address)};
    }
    // If the walk reaches the topmost class without a match, the element is skipped like an empty
    // pointer.
    return record.type == &element.element() ? record.address : nullptr;
}

}  // namespace

REGISTER_CLASS(GameDataObject, Asset);

void* GameDataObject::Find(const Type& recordType, std::string_view name, std::string_view logName) const {
    for (const auto& [fieldName, list] : FieldsOf(ValueOf(*this))) {
        if (!IsListOf(*list.type, recordType)) continue;
        for (std::size_t i = 0; i < list.type->count(list.address); ++i) {
            void* record = RecordAt(list, i);
            if (!record) continue;
            const std::string* key = FindField({&recordType, record}, "name").As<std::string>();
            if (!key) {
                Debug::LogError("[{}] Get(). This class doesn't have a 'name' field. Class was {}", logName,
                                recordType.name);
                // Leaves this list only; the search goes on with the next field.
                break;
            }
            if (*key == name) return record;
        }
    }
    return nullptr;
}

void* GameDataObject::FindOrReport(const Type& recordType, std::string_view name) const {
    void* record = Find(recordType, name, "GameDataObject");
    if (!record) {
        Debug::LogError("[GameDataObject] No such name found. Name was {}. Default instance returned.", name);
        ReportMissing(recordType, name);
    }
    return record;
}

void GameDataObject::ReportMissing(const Type& recordType, std::string_view name, bool logged) {
    // Neither an empty name nor "None" is passed on as missing content, though FindOrReport has by
    // then written its own error line.
    if (name.empty() || name == "None") return;
    const std::string record = fmt::format("{} {}", recordType.name, name);
    logged ? Log::Missing("record", record) : Log::NoteMissing("record", record);
}

}  // namespace palisk
