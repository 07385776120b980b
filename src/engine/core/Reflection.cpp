/*
 * Keeps the run-time descriptions of types that let data be read and written by field name. Plain
 * types are described on their first TypeOf call, while classes live in one registry keyed by
 * type_info and are also found by name once registered. A Value pairs such a description with an
 * address, and the field, integer and enumerator helpers work on that pair without knowing the C++
 * type.
 */
#include "engine/core/Reflection.h"

#include <bit>
#include <cstring>
#include <mutex>
#include <set>

#include <unordered_map>

#include "engine/core/Serialization.h"
#include "engine/core/Text.h"
#include "engine/core/TypeName.h"

namespace palisk {
namespace {

struct Registry {
    std::mutex lock;  // the cooker checks data on several threads
    // Elements of an unordered_map stay put when it grows, so the Type references that ClassType
    // hands out, and the pointers in byName, remain valid.
    std::unordered_map<const std::type_info*, Type> classes;
    std::set<std::string> names;
    std::unordered_map<std::string_view, const Type*> byName;
    std::unordered_map<std::string_view, std::vector<reflection::NamedOperation>> statics;
};

Registry& TheRegistry() {
    static Registry& registry = *new Registry;  // registration runs before main, look-ups possibly after it
    return registry;
}

std::string_view KeyOf(std::string_view member) {
    // "new" and "operator" are C++ keywords that no member can be called, so these two members
    // stand in for those keys.
    return member == "isNew" ? "new" : member == "operatorName" ? "operator" : member;
}

void CollectFields(Value record, std::vector<NamedValue>& fields) {
    // Base fields come first. toBase adjusts the address, since a base part need not start where
    // the whole object does.
    if (record.type->base) CollectFields({&record.type->base(), record.type->toBase(record.address)}, fields);
    for (const Field& field : record.type->fields) {
        fields.push_back({field.name, {&field.type(), field.address(record.address)}});
    }
}

template <class Vector>
bool ReadUniform(const Json& json, void* vector) {
    // One number fills every component, so 2 gives a Vec3 of (2, 2, 2). Other JSON writes nothing
    // and returns false.
    if (json.IsNumber()) *static_cast<Vector*>(vector) = Vector(json.AsFloat());
    return json.IsNumber();
}

bool ReadEulerAngles(const Json& json, void* rotation) {
    if (json.Items().size() != 3) return false;
    Vec3 degrees;
    FromJson(json, degrees);
    *static_cast<Quat*>(rotation) = Euler(degrees);
    return true;
}

bool ReadColour(const Json& json, void* address) {
    Color& colour = *static_cast<Color*>(address);
    if (json.IsArray()) colour.a = 1;  // for three channels; a fourth overwrites it
    if (!json.IsText()) return false;
    const std::optional<Color> parsed = Color::Parse(json.AsText());
    // Text is taken to be a colour, so a bad one is an error here, not a false that passes it on.
    if (!parsed) throw DataError(json.source, "\"" + json.AsText() + "\" is not a colour");
    colour = *parsed;
    return true;
}

}  // namespace

// The description is built inside a function-local static, on first use and once even with several
// threads, so static initialisers may ask for it in any order.
#define PALISK_DEFINE_TYPE(T, shorthand, ...)                                \
    REFLECT(T, __VA_ARGS__);                                                 \
    template <>                                                              \
    const Type& TypeOf<T>() {                                                \
        static const Type type = [] {                                        \
            Type described = reflection::Describe(static_cast<T*>(nullptr)); \
            described.readShorthand = shorthand;                             \
            return described;                                                \
        }();                                                                 \
        return type;                                                         \
    }

PALISK_DEFINE_TYPE(Vec2, ReadUniform<Vec2>, x, y)
PALISK_DEFINE_TYPE(Vec3, ReadUniform<Vec3>, x, y, z)
PALISK_DEFINE_TYPE(Vec4, ReadUniform<Vec4>, x, y, z, w)
PALISK_DEFINE_TYPE(Quat, ReadEulerAngles, x, y, z, w)
PALISK_DEFINE_TYPE(Color, ReadColour, r, g, b, a)
PALISK_DEFINE_TYPE(Rect, nullptr, x, y, width, height)
PALISK_DEFINE_TYPE(Bounds, nullptr, center, extents)

template <>
const Type& TypeOf<std::string>() {
    static const Type type{Type::Kind::Text, "text"};
    return type;
}

template <>
const Type& TypeOf<Json>() {
    static const Type type{Type::Kind::Json, "Json"};
    return type;
}

bool Type::IsA(const Type& other) const { return this == &other || (base && base().IsA(other)); }

const Type::Enumerator* Type::FindEnumerator(std::string_view text, bool ignoreCase) const {
    for (const Enumerator& each : enumerators) {
        if (ignoreCase ? EqualsIgnoringCase(each.name, text) : each.name == text) return &each;
    }
    return nullptr;
}

const Type::Enumerator* Type::FindEnumerator(std::int64_t value) const {
    const auto found = std::ranges::find(enumerators, value, &Enumerator::value);
    return found == enumerators.end() ? nullptr : &*found;
}

std::string Type::EnumeratorName(std::int64_t value) const {
    const Enumerator* found = FindEnumerator(value);
    return found ? std::string(found->name) : std::to_string(value);
}

std::vector<NamedValue> FieldsOf(Value record) {
    std::vector<NamedValue> fields;
    CollectFields(record, fields);
    return fields;
}

Value FindField(Value record, std::string_view name) {
    for (const Field& field : record.type->fields) {
        if (field.name == name) return {&field.type(), field.address(record.address)};
    }
    // The record's own fields are searched before its base's, so a derived field hides a base
    // field of the same name, although FieldsOf lists both. An unknown name ends in an empty
    // Value.
    return record.type->base ? FindField({&record.type->base(), record.type->toBase(record.address)}, name) : Value();
}

static_assert(std::endian::native == std::endian::little, "integers are read and written through their low bytes");

std::int64_t ReadInteger(Value value) {
    std::int64_t number = 0;
    std::memcpy(&number, value.address, value.type->size);
    // Shifting up and back copies the sign bit into the unused high bytes. The byte 0xFE is first
    // read as 254; with 56 spare bits it becomes -2 if signed and stays 254 if not.
    const int spareBits = 64 - 8 * int(value.type->size);
    return value.type->isSigned ? number << spareBits >> spareBits : number;
}

// Copies just the low bytes, so a number too large for the field is cut: 300 written to one byte
// reads back as 44.
void WriteInteger(Value value, std::int64_t number) { std::memcpy(value.address, &number, value.type->size); }

const Type* FindClass(std::string_view name) {
    const auto found = TheRegistry().byName.find(name);
    return found == TheRegistry().byName.end() ? nullptr : found->second;
}

Type& ClassType(const std::type_info& id) {
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    // The first mention of a class creates its entry, whether that is a description, an extension
    // or a look-up, so these may come in any order. Until it is described, the entry has just its
    // demangled name.
    const auto [entry, isNew] = registry.classes.try_emplace(&id);
    if (isNew) entry->second.name = *registry.names.insert(TypeName(id)).first;
    return entry->second;
}

Value ValueOfClass(const Tracked& object) {
    // typeid gives the object's actual class, and the cast to void gives the start of the whole
    // object. The Tracked part may lie further in, and field addresses counted from there would be
    // wrong.
    return {&ClassType(typeid(object)), const_cast<void*>(dynamic_cast<const void*>(&object))};
}

std::string ClassNameOf(const Tracked& object) { return std::string(ClassType(typeid(object)).name); }

bool ExtendClass(const std::type_info& id, Field field) {
    ClassType(id).fields.push_back(field);
    return true;
}

bool HasStaticClass(std::string_view className) { return TheRegistry().statics.contains(className); }

StaticOperation FindStaticOperation(std::string_view className, std::string_view operation) {
    // The subscript below would add an empty entry for an unknown class, which HasStaticClass
    // would then report as present.
    if (!HasStaticClass(className)) return nullptr;
    const auto& operations = TheRegistry().statics[className];
    const auto found = std::ranges::find(operations, operation, &reflection::NamedOperation::name);
    return found == operations.end() ? nullptr : found->operation;
}

namespace reflection {

Type Scalar(Type::Kind kind, std::size_t size, bool isSigned) { return {kind, "number", size, isSigned}; }

void DescribeRecord(Type& type, std::string_view name, std::initializer_list<Field> fields) {
    type.name = name;
    type.fields.insert(type.fields.begin(), fields);  // in front of any that ExtendClass has added already
    // Covers the fields added earlier as well; a name already turned into its key passes through
    // unchanged.
    for (Field& field : type.fields) field.name = KeyOf(field.name);
}

void DescribeEnum(Type& type, std::string_view name, std::initializer_list<Type::Enumerator> enumerators) {
    type.kind = Type::Kind::Enum;
    type.name = name;
    type.enumerators = enumerators;
}

bool RegisterClass(Type& type, Tracked* (*create)()) {
    type.create = create;
    // The type needs its final name by now, as that is the key. On a clash emplace leaves the
    // first class in place, and the throw stops the second from going unnoticed.
    if (!TheRegistry().byName.emplace(type.name, &type).second) {
        throw std::logic_error("two classes are registered as " + std::string(type.name));
    }
    return true;
}

bool RegisterStatic(std::string_view className, std::initializer_list<NamedOperation> operations) {
    auto& known = TheRegistry().statics[className];
    // Appends, so one class may register its operations in several calls; of two with the same
    // name, the earlier is found.
    known.insert(known.end(), operations);
    return true;
}

}  // namespace reflection
}  // namespace palisk
