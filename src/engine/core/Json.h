// A JSON document. Objects keep their members in order. Reading is forgiving: a missing member is null, and a value
// of the wrong kind gives the fallback.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace palisk {

struct JsonMember;

/// Where a value was written, for error messages. `file` must outlive the document.
struct SourceLine {
    const char* file = nullptr;
    int line = 0;
};

/// Data that does not fit what it is read into. `what()` starts with "file:line: " when the place is known.
struct DataError : std::runtime_error {
    DataError(SourceLine where, const std::string& reason);
};

class Json {
public:
    enum class Kind { Null, Bool, Integer, Real, Text, Array, Object };
    static constexpr int kMaxDepth = 128;

    Json();
    Json(bool value);
    template <std::integral Int>
    Json(Int value) : Json(Kind::Integer, std::int64_t(value)) {}
    Json(double value);
    /// Kept as the shortest decimal that reads back as the same float.
    Json(float value);
    Json(std::string value);
    Json(std::string_view value) : Json(std::string(value)) {}
    Json(const char* value) : Json(std::string(value)) {}
    static Json Array(std::vector<Json> items = {});
    static Json Object();
    static Json Object(std::vector<JsonMember> members);

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json) noexcept;
    ~Json();

    /// Nothing for malformed text or UTF-8, or nesting deeper than `maxDepth`.
    static std::optional<Json> Parse(std::string_view text, int maxDepth = kMaxDepth);
    /// Pure ASCII: other characters are escaped. An indent of 0 writes one line.
    std::string Dump(int indent = 0) const;

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
    bool IsText() const { return kind == Kind::Text; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }

    bool AsBool(bool fallback = false) const;
    std::int64_t AsInt(std::int64_t fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    float AsFloat(float fallback = 0) const { return float(AsDouble(fallback)); }
    /// Empty unless this is text.
    const std::string& AsText() const { return text; }
    /// Text unquoted, null as "", anything else as its JSON.
    std::string ToText() const;

    /// Empty unless this is an array; the mutable form makes a null into one.
    const std::vector<Json>& Items() const { return items; }
    std::vector<Json>& EditItems();
    void Push(Json item);

    const std::vector<JsonMember>& Members() const { return members; }
    std::vector<JsonMember>& EditMembers();
    const Json* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const Json& operator[](std::string_view key) const;
    /// The member, added as null when missing.
    Json& Edit(std::string_view key);
    Json& Set(std::string_view key, Json value) { return Edit(key) = std::move(value); }
    void Erase(std::string_view key);

    bool operator==(const Json& other) const;

    SourceLine source;

private:
    Json(Kind of, std::int64_t value);

    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<JsonMember> members;
};

struct JsonMember {
    std::string key;
    Json value;
    bool operator==(const JsonMember&) const = default;
};

}  // namespace palisk
