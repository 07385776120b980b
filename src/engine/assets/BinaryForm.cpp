/*
 * Walks a value by its reflected type, once to append bytes and once to consume them from the
 * front. Writer and Reader must handle the kinds alike and in the same order, as nothing between
 * the fields says what comes next. A signature at the head is checked before anything is read into
 * the target.
 */
#include "engine/assets/BinaryForm.h"

#include <cstring>

#include "engine/core/Json.h"

namespace palisk::BinaryForm {
namespace {

using Kind = Type::Kind;
using Count = std::uint32_t;

constexpr std::string_view kMagic = "PLSK1";

class Writer {
public:
    std::string bytes;

    void PutText(std::string_view text) {
        // The length goes first, so text may hold any byte: "abc" takes 7 bytes, 4 for the count
        // and 3 for the letters.
        PutCount(text.size());
        bytes += text;
    }

    void Put(Value value) {
        const Type& type = *value.type;
        switch (type.kind) {
            case Kind::Bool: bytes += char(*value.As<bool>()); break;
            case Kind::Integer:
            case Kind::Real:
            case Kind::Enum: bytes.append(static_cast<const char*>(value.address), type.size); break;
            case Kind::Text: PutText(*value.As<std::string>()); break;
            case Kind::Json: PutText(value.As<Json>()->Dump()); break;
            case Kind::Record:
                for (const NamedValue& field : FieldsOf(value)) Put(field.value);
                break;
            case Kind::List:
            case Kind::Map:
            case Kind::Shared: PutElements(type, value.address); break;
            case Kind::Asset:
            case Kind::Ref: break;
        }
    }

private:
    void PutCount(std::size_t count) {
        // Counts are stored in 32 bits, so a text or container must have fewer than 2^32 entries.
        const auto narrow = Count(count);
        bytes.append(reinterpret_cast<const char*>(&narrow), sizeof narrow);
    }

    void PutElements(const Type& type, void* container) {
        const std::size_t count = type.count(container);
        PutCount(count);
        for (std::size_t i = 0; i < count; ++i) {
            // In a map the key stands before its value, and the reader relies on that order.
            if (type.kind == Kind::Map) PutText(type.keyAt(container, i));
            Put({&type.element(), type.at(container, i)});
        }
    }
};

class Reader {
public:
    std::string_view rest;

    static void Require(bool condition) {
        if (!condition) throw DataError({}, "the bytes do not hold such a record");
    }

    std::string TakeText() { return std::string(TakeBytes(TakeCount())); }

    void Take(Value value) {
        const Type& type = *value.type;
        switch (type.kind) {
            case Kind::Bool: *value.As<bool>() = TakeBytes(1)[0] != 0; break;
            case Kind::Integer:
            case Kind::Real:
            case Kind::Enum: std::memcpy(value.address, TakeBytes(type.size).data(), type.size); break;
            case Kind::Text: *value.As<std::string>() = TakeText(); break;
            // Text that does not parse becomes a default Json and raises no error, unlike bytes
            // that are cut short.
            case Kind::Json: *value.As<Json>() = Json::Parse(TakeText()).value_or(Json()); break;
            case Kind::Record:
                for (const NamedValue& field : FieldsOf(value)) Take(field.value);
                break;
            case Kind::List:
            case Kind::Map:
            case Kind::Shared: TakeElements(type, value.address); break;
            case Kind::Asset:
            case Kind::Ref: break;
        }
    }

private:
    std::string_view TakeBytes(std::size_t count) {
        // Checked before the view is cut, so the copies made from the result stay within the
        // input.
        Require(count <= rest.size());
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(count);
        return taken;
    }

    Count TakeCount() {
        Count count = 0;
        std::memcpy(&count, TakeBytes(sizeof count).data(), sizeof count);
        return count;
    }

    void TakeElements(const Type& type, void* container) {
        const Count count = TakeCount();
        const Type::Kind elementKind = type.element().kind;
        // Such elements have no bytes of their own, but the writer still put down the count and,
        // for a map, the keys. These are skipped to reach the next field: a map of 2 assets is one
        // count and two texts. The container keeps what it held.
        if (elementKind == Kind::Asset || elementKind == Kind::Ref) {
            for (Count i = 0; type.kind == Kind::Map && i < count; ++i) TakeText();
            return;
        }
        Require(count <= rest.size());  // a damaged count must not ask for gigabytes
        type.reset(container, count);
        // A container other than a map must now have the stored count, or at() would be asked for
        // elements that are not there. A map is filled by insert below instead.
        Require(type.kind == Kind::Map || type.count(container) == count);
        for (Count i = 0; i < count; ++i) {
            Take(
                {&type.element(), type.kind == Kind::Map ? type.insert(container, TakeText()) : type.at(container, i)});
        }
    }
};

// A type named Mesh gives "PLSK1Mesh", so bytes written for a type of another name fail the
// comparison in Read.
std::string Signature(Value value) { return std::string(kMagic) + std::string(value.type->name); }

}  // namespace

std::string Write(Value value) {
    Writer writer;
    writer.PutText(Signature(value));
    writer.Put(value);
    return std::move(writer.bytes);
}

void Read(std::string_view bytes, Value into) {
    Reader reader{bytes};
    Reader::Require(reader.TakeText() == Signature(into));
    reader.Take(into);
    Reader::Require(reader.rest.empty());
}

}  // namespace palisk::BinaryForm
