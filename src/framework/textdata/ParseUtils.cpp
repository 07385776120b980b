/*
 * Copies text data into reflected records. Fill walks the record's fields, not the dictionary, so
 * unknown keys go unnoticed and fields without an entry keep their values. An entry is tried as a
 * plain type first, then as an enum, then as a nested record, which calls Fill again. FillCached
 * wraps this and keeps the result as text in Data::cachedClasses. Physics presets need
 * SharedData::Initialize to have run.
 */
#include "framework/textdata/ParseUtils.h"

#include <fmt/core.h>

#include "engine/core/Serialization.h"
#include "framework/save/Data.h"
#include "framework/textdata/SharedData.h"

namespace palisk::ParseUtils {
namespace {

using EntryType = DicEntry::EntryType;

const DicEntry& Element(const DicEntry::List& list, std::size_t index) {
    if (index >= list.size()) throw TextDataError(fmt::format("A list of {} elements is too short", list.size()));
    return list[index];
}

/// Each of these is true when the field has the type that it handles.
template <class T>
bool Assign(Value field, auto read) {
    // Reads only once the type matches, so a getter cannot throw for a type the field does not
    // have.
    T* target = field.As<T>();
    if (target) *target = read();
    return target != nullptr;
}

template <class T>
bool AssignList(Value field, const DicEntry& entry, auto getter) {
    return Assign<std::vector<T>>(field, [&] {
        std::vector<T> values;
        for (const DicEntry& element : entry.L()) values.push_back((element.*getter)());
        return values;
    });
}

// The first match ends the chain. A whole number such as 3 is read as an int, so a float field
// takes both; a list of floats does not, and its elements must be written as 3.0.
bool AssignPlain(Value field, const DicEntry& entry) {
    return Assign<bool>(field, [&] { return entry.B(); }) || Assign<std::string>(field, [&] { return entry.S(); }) ||
           Assign<int>(field, [&] { return entry.I(); }) ||
           Assign<float>(field, [&] { return entry.type == EntryType::INT ? float(entry.I()) : entry.F(); }) ||
           Assign<Vec3>(field, [&] { return VectorFromList(entry.L()); }) ||
           Assign<Vec2>(field, [&] { return Vector2FromList(entry.L()); }) ||
           Assign<Color>(field, [&] { return ColorFromList(entry.L()); }) ||
           AssignList<std::string>(field, entry, &DicEntry::S) || AssignList<float>(field, entry, &DicEntry::F) ||
           AssignList<int>(field, entry, &DicEntry::I);
}

void AssignEnum(Value field, const std::string& name) {
    const Type::Enumerator* found = field.type->FindEnumerator(name);
    if (!found) throw TextDataError(fmt::format("{} has no value {}", field.type->name, name));
    WriteInteger(field, found->value);
}

void AssignRecord(Value field, const DicEntry& entry) {
    const bool isPointer = field.type->kind == Type::Kind::Shared;
    const Type& type = isPointer ? field.type->element() : *field.type;
    const bool isPreset = type.name == "DynamicPhysicsData";
    if (type.kind != Type::Kind::Record || (!isPreset && entry.type != EntryType::DICT)) return;

    // Looked up before the pointer is reset, so an unknown preset throws and leaves the field as
    // it was.
    const Dictionary& source = isPreset ? SharedData::shared["Physics"][entry.S()].D() : entry.D();
    if (isPointer) field.type->reset(field.address, 1);
    Fill(source, {&type, isPointer ? field.type->at(field.address, 0) : field.address});
}

}  // namespace

void Fill(const Dictionary& dictionary, Value record) {
    for (const auto& [name, field] : FieldsOf(record)) {
        const DicEntry* entry = dictionary.Find(name);
        if (!entry || AssignPlain(field, *entry)) continue;
        if (field.type->kind == Type::Kind::Enum) {
            AssignEnum(field, entry->S());
        } else {
            AssignRecord(field, *entry);
        }
    }
}

void FillCached(const Dictionary& dictionary, const std::string& referenceName, Value record) {
    auto& cache = Data::cachedClasses[std::string(record.type->name)];
    const auto cached = cache.find(referenceName);
    // A hit ignores the dictionary. An empty name never hits, and a text that cannot be read falls
    // through to a new fill that replaces it.
    if (!referenceName.empty() && cached != cache.end() && TryReadText(cached->second, record)) return;
    Fill(dictionary, record);
    cache[referenceName] = WriteValue(record).Dump();
}

Vec3 VectorFromList(const DicEntry::List& list) { return {Vector2FromList(list), Element(list, 2).F()}; }

Vec2 Vector2FromList(const DicEntry::List& list) { return {Element(list, 0).F(), Element(list, 1).F()}; }

Color ColorFromList(const DicEntry::List& list) {
    // The first element decides for all channels, and a mixture throws: [255, 128, 0] gives 1,
    // 0.502, 0 and an alpha of 1, while [1.0, 128, 0] fails at 128.
    const bool inFloats = Element(list, 0).type == EntryType::FLOAT;
    const auto channel = [&](std::size_t i) {
        return inFloats ? Element(list, i).F() : float(Element(list, i).I()) * COLORINTTOFLOAT;
    };
    return {channel(0), channel(1), channel(2), list.size() == 3 ? 1 : channel(3)};
}

}  // namespace palisk::ParseUtils
