// Run-time type information. One declaration, at namespace scope, describes a type:
//
//     REFLECT(BeaconData, name, interval);               a plain record, in its header
//     REFLECT_DERIVED(BuoyData, BeaconData, depth);      ... with a reflected base
//     REFLECT_ENUM(Beacon::Modes, Off, Slow, Fast);      an enum, in its header
//     REGISTER_CLASS(BeaconScript, Component, data);     a component, asset or other Tracked class, in its .cpp;
//                                                        this also makes it findable and creatable by name
//     REGISTER_STATIC(Beacons, Initialize, Reset);       class-wide operations to be called by name, in its .cpp
//
// A field may be a bool, a number, text, a reflected enum or record, a maths type, Json, a vector or array of these,
// a map from text to these, a shared_ptr to a record (copied deeply) or to an asset (shared), or a Ref to an object or
// component (in data, a path from the owning object: "Arm/Hand", "../Lamp", "." or "/FromTheRoot").
// To list private fields, add `friend struct Reflect;`. The fields `isNew` and `operatorName` have the keys "new" and
// "operator". Serialization.h reads, writes and copies whatever is described here.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Maths.h"
#include "engine/core/Ref.h"

namespace palisk {

class Json;
struct Type;

template <class T>
const Type& TypeOf();

struct Field {
    std::string_view name;
    const Type& (*type)();
    void* (*address)(void* record);
};

/// A typed pointer to a value of any reflected type.
struct Value {
    const Type* type = nullptr;
    void* address = nullptr;

    explicit operator bool() const { return address != nullptr; }
    /// Null unless the value is exactly a T.
    template <class T>
    T* As() const {
        return type == &TypeOf<T>() ? static_cast<T*>(address) : nullptr;
    }
};

struct NamedValue {
    std::string_view name;
    Value value;
};

struct Type {
    enum class Kind { Bool, Integer, Real, Text, Enum, Record, List, Map, Shared, Asset, Ref, Json };
    struct Enumerator {
        std::string_view name;
        std::int64_t value;
    };

    Kind kind = Kind::Record;
    std::string_view name;

    // Integer, Enum, Real
    std::size_t size = 0;
    bool isSigned = true;
    std::vector<Enumerator> enumerators;

    // Record
    const Type& (*base)() = nullptr;
    void* (*toBase)(void* record) = nullptr;
    std::vector<Field> fields;                            // without the base's
    Tracked* (*create)() = nullptr;                       // registered classes that can be made
    bool (*readShorthand)(const Json&, void*) = nullptr;  // true when it took the value

    // List, Map, Shared, Asset, Ref
    const Type& (*element)() = nullptr;
    std::size_t (*count)(void* container) = nullptr;
    void (*reset)(void* container, std::size_t count) = nullptr;  // to that many new elements (Shared: 0 or 1)
    void* (*at)(void* container, std::size_t index) = nullptr;
    void* (*insert)(void* map, const std::string& key) = nullptr;
    const std::string& (*keyAt)(void* map, std::size_t index) = nullptr;
    Tracked* (*target)(void* pointer) = nullptr;
    bool (*point)(void* pointer, Tracked* target) = nullptr;  // false when the target is of another class

    bool IsA(const Type& other) const;
    const Enumerator* FindEnumerator(std::string_view text, bool ignoreCase = false) const;
    /// None when no enumerator has that value.
    const Enumerator* FindEnumerator(std::int64_t value) const;
    /// The number as text when it has no name.
    std::string EnumeratorName(std::int64_t value) const;
};

/// The fields of a record in declaration order, its base's first.
std::vector<NamedValue> FieldsOf(Value record);
/// Empty when there is no such field.
Value FindField(Value record, std::string_view name);
/// An Integer or Enum value, whatever its width.
std::int64_t ReadInteger(Value value);
void WriteInteger(Value value, std::int64_t number);

/// A registered class by name, or null.
const Type* FindClass(std::string_view name);
/// The description of a Tracked class; for one that was never registered it has only its name.
Type& ClassType(const std::type_info& id);
/// The whole object, as its most derived class.
Value ValueOfClass(const Tracked& object);
std::string ClassNameOf(const Tracked& object);

template <class T>
Value ValueOf(const T& value) {
    if constexpr (std::is_base_of_v<Tracked, T>) {
        return ValueOfClass(value);
    } else {
        return {&TypeOf<T>(), const_cast<T*>(&value)};
    }
}

/// A new instance of a registered class that is not a component; null when the name is unknown or not a T.
template <class T>
std::shared_ptr<T> CreateByName(std::string_view className) {
    const Type* type = FindClass(className);
    std::unique_ptr<Tracked> made(type && type->create ? type->create() : nullptr);
    return std::shared_ptr<T>(dynamic_cast<T*>(made.get()) ? static_cast<T*>(made.release()) : nullptr);
}

/// Adds a field to a registered class from outside, for data whose type the class's own module cannot know.
/// `address` is given the instance. Returns true, so that it can initialise a static.
bool ExtendClass(const std::type_info& id, Field field);

using StaticOperation = void (*)();
bool HasStaticClass(std::string_view className);
/// Null when the class or the operation was not registered.
StaticOperation FindStaticOperation(std::string_view className, std::string_view operation);

// Enums

template <class E>
requires std::is_enum_v<E> std::string ToString(E value) { return TypeOf<E>().EnumeratorName(std::int64_t(value)); }

/// By name only: a number is not accepted.
template <class E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
    const Type::Enumerator* found = TypeOf<E>().FindEnumerator(name, ignoreCase);
    return found ? std::optional(E(found->value)) : std::nullopt;
}

template <class E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const Type::Enumerator& each : TypeOf<E>().enumerators) values.push_back(E(each.value));
    return values;
}

}  // namespace palisk

#include "engine/core/ReflectionDetail.h"
