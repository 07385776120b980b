/*
 * Holds JSON values and converts them to and from text with nlohmann's library. Parse feeds the
 * library's parser events to Builder, which writes straight into a Json tree; Dump goes the other
 * way through a temporary library document. A value uses only the field that belongs to its kind
 * and leaves the others at their defaults, which the comparison and the forgiving readers rely on.
 * The Edit methods turn a null into the container they need and throw DataError for another kind.
 */
#include "engine/core/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace palisk {
namespace {

using Library = nlohmann::ordered_json;

/// Builds the document straight from the parser's events, so a too deeply nested text is given up at once.
class Builder : public nlohmann::json_sax<Library> {
public:
    explicit Builder(int depthLimit) : maxDepth(depthLimit) {}
    Json root;

    // In these handlers, returning false stops the parse and makes Parse return nothing.
    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(std::int64_t value) override { return Add(value); }
    // Integers are stored signed, so a value above INT64_MAX becomes a double and may lose its low
    // digits.
    bool number_unsigned(std::uint64_t value) override { return value > INT64_MAX ? Add(double(value)) : Add(value); }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool start_array(std::size_t) override { return Open(Json::Array()); }
    bool key(std::string& name) override { return nextKey = std::move(name), true; }
    bool end_object() override { return open.pop_back(), true; }
    bool end_array() override { return open.pop_back(), true; }
    bool parse_error(std::size_t, const std::string&, const Library::exception&) override { return false; }

private:
    // Gives the place for the next value: the root, a new item of the innermost array, or the
    // member under the last key. A repeated key reuses its member, so the last value wins in the
    // first one's position.
    Json& Slot() {
        if (open.empty()) return root;
        return open.back()->IsArray() ? open.back()->EditItems().emplace_back() : open.back()->Edit(nextKey);
    }
    bool Add(Json value) { return Slot() = std::move(value), true; }
    bool Open(Json container) {
        open.push_back(&(Slot() = std::move(container)));
        // With a limit of 1, [1] passes and [[1]] is refused.
        return int(open.size()) <= maxDepth;
    }

    int maxDepth;
    // The containers being filled, outermost first. The pointers stay valid because only the
    // innermost one grows, and it is popped before its parent gets another element.
    std::vector<Json*> open;
    std::string nextKey;
};

Library ToLibrary(const Json& json) {
    switch (json.GetKind()) {
        case Json::Kind::Null: break;
        case Json::Kind::Bool: return json.AsBool();
        case Json::Kind::Integer: return json.AsInt();
        case Json::Kind::Real: return json.AsDouble();
        case Json::Kind::Text: return json.AsText();
        case Json::Kind::Array: {
            Library array = Library::array();
            for (const Json& item : json.Items()) array.push_back(ToLibrary(item));
            return array;
        }
        case Json::Kind::Object: {
            Library object = Library::object();
            for (const auto& [key, value] : json.Members()) object[key] = ToLibrary(value);
            return object;
        }
    }
    return nullptr;
}

// Goes through text because widening alone would expose the float's rounding: 0.1f would become
// 0.10000000149 instead of 0.1.
double ShortestDecimal(float value) {
    char digits[32];
    double decimal = value;
    std::from_chars(digits, std::to_chars(digits, std::end(digits), value).ptr, decimal);
    return decimal;
}

}  // namespace

DataError::DataError(SourceLine where, const std::string& reason)
    : std::runtime_error(where.file ? fmt::format("{}:{}: {}", where.file, where.line, reason) : reason) {}

// The copy, move and destructor are defined here, where JsonMember is complete; inside the class
// it is only declared.
Json::Json() = default;
Json::Json(Kind of, std::int64_t value) : kind(of), integer(value) {}
Json::Json(bool value) : Json(Kind::Bool, value) {}
Json::Json(double value) : kind(Kind::Real), real(value) {}
Json::Json(float value) : Json(ShortestDecimal(value)) {}
Json::Json(std::string value) : kind(Kind::Text), text(std::move(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// By value, so that a document can be assigned one of its own children.
Json& Json::operator=(Json other) noexcept {
    // The source goes along with the value, so later errors name the place where the new value was
    // written.
    source = other.source;
    kind = other.kind;
    integer = other.integer;
    real = other.real;
    text.swap(other.text);
    items.swap(other.items);
    members.swap(other.members);
    return *this;
}

Json Json::Array(std::vector<Json> items) {
    Json array;
    // EditItems sets the kind, so even an empty list yields an array and not a null. Object below
    // relies on EditMembers in the same way.
    array.EditItems() = std::move(items);
    return array;
}

Json Json::Object() { return {Kind::Object, 0}; }

Json Json::Object(std::vector<JsonMember> members) {
    Json object;
    object.EditMembers() = std::move(members);
    return object;
}

std::optional<Json> Json::Parse(std::string_view text, int maxDepth) {
    Builder builder(maxDepth);
    if (!Library::sax_parse(text, &builder)) return std::nullopt;
    return std::move(builder.root);
}

std::string Json::Dump(int indent) const {
    // An indent of -1 is the library's one-line form. Invalid UTF-8 is replaced, where the
    // library's default would throw.
    return ToLibrary(*this).dump(indent > 0 ? indent : -1, ' ', true, Library::error_handler_t::replace);
}

bool Json::AsBool(bool fallback) const { return IsBool() ? integer != 0 : fallback; }

std::int64_t Json::AsInt(std::int64_t fallback) const {
    // Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. NaN, infinities and
    // values too large for 64 bits fail the comparison and give the fallback, as converting them
    // would be undefined.
    if (kind == Kind::Real) return std::abs(real) < 0x1p63 ? std::int64_t(real) : fallback;
    return kind == Kind::Integer ? integer : fallback;
}

double Json::AsDouble(double fallback) const {
    return kind == Kind::Real ? real : kind == Kind::Integer ? double(integer) : fallback;
}

// A null's text is empty, so it can share the branch for text.
std::string Json::ToText() const { return IsText() || IsNull() ? text : Dump(); }

std::vector<Json>& Json::EditItems() {
    if (IsNull()) kind = Kind::Array;
    if (!IsArray()) throw DataError(source, "expected a list");
    return items;
}

void Json::Push(Json item) { EditItems().push_back(std::move(item)); }

std::vector<JsonMember>& Json::EditMembers() {
    if (IsNull()) kind = Kind::Object;
    if (!IsObject()) throw DataError(source, "expected a map");
    return members;
}

// A linear search. Anything but an object has no members and gives null.
const Json* Json::Find(std::string_view key) const {
    const auto found = std::ranges::find(members, key, &JsonMember::key);
    return found == members.end() ? nullptr : &found->value;
}

const Json& Json::operator[](std::string_view key) const {
    // One shared null stands for every missing member, so look-ups can be chained through absent
    // ones.
    static const Json null;
    const Json* found = Find(key);
    return found ? *found : null;
}

Json& Json::Edit(std::string_view key) {
    // The cast is valid because this object is not const here. The returned reference lasts only
    // until members are added or erased.
    if (const Json* found = Find(key)) return const_cast<Json&>(*found);
    return EditMembers().emplace_back(JsonMember{std::string(key), {}}).value;
}

void Json::Erase(std::string_view key) {
    const auto found = std::ranges::find(members, key, &JsonMember::key);
    if (found != members.end()) members.erase(found);
}

bool Json::operator==(const Json& other) const {
    // An integer and a real are equal when their values are, so 1 equals 1.0.
    if (kind != other.kind) return IsNumber() && other.IsNumber() && AsDouble() == other.AsDouble();
    // Order counts for members as well as items, and the source is ignored.
    return integer == other.integer && real == other.real && text == other.text && items == other.items &&
           members == other.members;
}

}  // namespace palisk
