/*
 * Walks reflected values by the kind of their type, to write them as JSON, read them back or copy
 * them directly. Reading goes through Reader, which calls itself for elements and fields and
 * throws a DataError where the data does not fit. Assets are written as a path if they have one
 * and otherwise as fields with a class name, and reading accepts both forms. References to objects
 * are not written; reading leaves them to a callback, and copying can redirect them.
 */
#include "engine/core/Serialization.h"

#include <fmt/format.h>

#include <cstring>

#include "engine/assets/Resources.h"

namespace palisk {
namespace {

using Kind = Type::Kind;
using reflection::Cast;

// The address holds only until the container is resized or destroyed.
Value ElementOf(Value container, std::size_t index) {
    return {&container.type->element(), container.type->at(container.address, index)};
}

std::size_t CountOf(Value container) { return container.type->count(container.address); }

Json WriteAsset(const Asset* asset) {
    if (!asset) return {};
    if (!asset->AssetPath().empty()) return asset->AssetPath();
    Json json = ToJson(*asset);
    // Lets ReadAsset make the same class again when the field is declared with a base class.
    json.Set("class", ClassNameOf(*asset));
    return json;
}

class Reader {
public:
    explicit Reader(const ReadOptions& how) : options(how) {}

    void Read(const Json& json, Value into, std::string_view key) const {
        const Type& type = *into.type;
        // Must come before the null test, so that a field holding raw JSON stores a null instead
        // of being cleared.
        if (type.kind == Kind::Json) {
            Cast<Json>(into.address) = json;
        } else if (json.IsNull()) {
            Clear(into);
        } else if (!ReadKind(json, into, key)) {
            throw DataError(json.source, fmt::format("{:.60} does not fit \"{}\"", json.Dump(), key));
        }
    }

    // Fields that the data does not mention keep their values, so a partial object works as an
    // overlay. A key without a field is skipped unless the read is strict; the excepted key is let
    // through even then.
    void ReadFields(const Json& json, Value record, std::string_view except = {}) const {
        for (const auto& [key, value] : json.Members()) {
            if (const Value field = FindField(record, key)) {
                Read(value, field, key);
            } else if (options.strict && key != except) {
                throw DataError(value.source, fmt::format("{} has no field \"{}\"", record.type->name, key));
            }
        }
    }

private:
    /// Null empties what can be empty and leaves the rest at its default.
    static void Clear(Value value) {
        if (value.type->kind == Kind::Text) Cast<std::string>(value.address).clear();
        // Resizing to zero empties lists, maps and shared values alike; pointing at null does the
        // same for assets and references.
        if (value.type->reset) value.type->reset(value.address, 0);
        if (value.type->point) value.type->point(value.address, nullptr);
    }

    // Returns whether the JSON fits. The target may already have been changed when the answer is
    // false, so a failed read can leave it half filled.
    bool ReadKind(const Json& json, Value into, std::string_view key) const {
        const Type& type = *into.type;
        switch (type.kind) {
            case Kind::Bool: Cast<bool>(into.address) = json.AsBool(); return json.IsBool();
            case Kind::Integer: return ReadWhole(json, into);
            case Kind::Real:
                if (type.size == sizeof(float)) Cast<float>(into.address) = json.AsFloat();
                if (type.size == sizeof(double)) Cast<double>(into.address) = json.AsDouble();
                return json.IsNumber();
            case Kind::Text:
                Cast<std::string>(into.address) = json.ToText();
                // Numbers and booleans are accepted as their text.
                return !json.IsArray() && !json.IsObject();
            case Kind::Enum: return ReadEnum(json, into);
            case Kind::Record: return ReadRecord(json, into);
            case Kind::List:
                type.reset(into.address, json.Items().size());
                // The count is asked again because a list may not grow as requested. Four items
                // for one that stays at three slots are refused, while two items fill its first
                // two.
                if (!json.IsArray() || CountOf(into) < json.Items().size()) return false;
                for (std::size_t i = 0; i < json.Items().size(); ++i) Read(json.Items()[i], ElementOf(into, i), key);
                return true;
            case Kind::Map:
                // Emptied first, so unlike a record a map keeps nothing that the data leaves out.
                type.reset(into.address, 0);
                for (const auto& [name, value] : json.Members()) {
                    Read(value, {&type.element(), type.insert(into.address, name)}, name);
                }
                return json.IsObject();
            case Kind::Shared:
                // An object that is already there is read into as it stands, so a partial record
                // keeps its other fields.
                if (CountOf(into) == 0) type.reset(into.address, 1);
                Read(json, ElementOf(into, 0), key);
                return true;
            // The temporary shared pointer keeps a newly made asset alive only until this
            // statement ends, so the target must take its share within the call.
            case Kind::Asset: return type.point(into.address, AssetFor(json, type.element()).get());
            case Kind::Ref:
                // Without a callback the text is still accepted and the reference stays as it was.
                if (json.IsText() && options.linkRef) options.linkRef(into, json);
                return json.IsText();
            case Kind::Json: break;
        }
        return true;
    }

    bool ReadWhole(const Json& json, Value into) const {
        // A strict read refuses 2.5, which no integer equals; otherwise the converted integer is
        // taken.
        if (!json.IsNumber() || (options.strict && double(json.AsInt()) != json.AsDouble())) return false;
        WriteInteger(into, json.AsInt());
        // Reading back catches values too large for the field, strict or not: 300 cannot come back
        // from an unsigned byte.
        return ReadInteger(into) == json.AsInt();
    }

    // Numbers are accepted because WriteValue writes enums that way, but a strict read wants one
    // that has a name. An unknown name throws in either mode, with the enum's own name in the
    // message.
    bool ReadEnum(const Json& json, Value into) const {
        if (!json.IsText()) {
            const bool named = into.type->FindEnumerator(json.AsInt()) != nullptr;
            return (named || !options.strict) && ReadWhole(json, into);
        }
        const Type::Enumerator* found = into.type->FindEnumerator(json.AsText());
        if (!found) throw DataError(json.source, fmt::format("{} has no value \"{}\"", into.type->name, json.AsText()));
        WriteInteger(into, found->value);
        return true;
    }

    bool ReadRecord(const Json& json, Value record) const {
        // Shorthand goes first, as it may claim any form of JSON, arrays and objects included.
        if (record.type->readShorthand && record.type->readShorthand(json, record.address)) return true;
        if (!json.IsArray()) {
            ReadFields(json, record);
            return json.IsObject();
        }
        const std::vector<NamedValue> fields = FieldsOf(record);
        // Items go to fields by position. With three fields, two items set the first two and leave
        // the third alone, while four items are refused.
        if (json.Items().size() > fields.size()) return false;
        for (std::size_t i = 0; i < json.Items().size(); ++i) Read(json.Items()[i], fields[i].value, fields[i].name);
        return true;
    }

    std::shared_ptr<Asset> AssetFor(const Json& json, const Type& assetClass) const {
        if (json.IsText()) {
            // An empty path means no asset and never reaches a loader.
            if (json.AsText().empty()) return nullptr;
            return options.loadAsset ? options.loadAsset(assetClass, json) : Resources::Load(assetClass, json.AsText());
        }
        const std::shared_ptr<Asset> asset = ReadAsset(json, assetClass, options);
        if (!options.strict) asset->OnLoaded();  // a strict read only checks, and may lack what the asset refers to
        return asset;
    }

    // Held by reference, so the options must outlive the reader.
    const ReadOptions& options;
};

void CopyRecord(const Type& type, void* from, void* to, const std::function<Tracked*(Tracked*)>& remap) {
    // The addresses are converted for the base, whose part need not begin where the whole object
    // does.
    if (type.base) CopyRecord(type.base(), type.toBase(from), type.toBase(to), remap);
    for (const Field& field : type.fields) {
        const Type* fieldType = &field.type();
        CopyValue({fieldType, field.address(from)}, {fieldType, field.address(to)}, remap);
    }
}

}  // namespace

Json WriteValue(Value value) {
    const Type& type = *value.type;
    Json json;
    switch (type.kind) {
        case Kind::Bool: return Cast<bool>(value.address);
        case Kind::Integer:
        case Kind::Enum: return ReadInteger(value);
        case Kind::Real:
            return type.size == sizeof(float) ? Json(Cast<float>(value.address)) : Json(Cast<double>(value.address));
        case Kind::Text: return Cast<std::string>(value.address);
        case Kind::Json: return Cast<Json>(value.address);
        case Kind::Record:
            json = Json::Object();
            for (const auto& [name, field] : FieldsOf(value)) {
                // Left out rather than written as null, because reading a null would clear the
                // reference while a missing key leaves it alone.
                if (field.type->kind != Kind::Ref) json.Set(name, WriteValue(field));
            }
            break;
        case Kind::List:
            json = Json::Array();
            // A reference inside a list is written as null, which keeps the other elements at
            // their indices.
            for (std::size_t i = 0; i < CountOf(value); ++i) json.Push(WriteValue(ElementOf(value, i)));
            break;
        case Kind::Map:
            json = Json::Object();
            for (std::size_t i = 0; i < CountOf(value); ++i) {
                json.Set(type.keyAt(value.address, i), WriteValue(ElementOf(value, i)));
            }
            break;
        case Kind::Shared: return CountOf(value) ? WriteValue(ElementOf(value, 0)) : Json();
        case Kind::Asset: return WriteAsset(static_cast<Asset*>(type.target(value.address)));
        case Kind::Ref: break;
    }
    return json;
}

void ReadValue(const Json& json, Value into, const ReadOptions& options) {
    Reader(options).Read(json, into, into.type->name);
}

// OnLoaded is not called here, so a caller that wants a usable asset has to do it, as AssetFor
// does.
std::shared_ptr<Asset> ReadAsset(const Json& json, const Type& expected, const ReadOptions& options) {
    const std::string name = json.Has("class") ? json["class"].ToText() : std::string(expected.name);
    const Type* type = FindClass(name);
    if (!json.IsObject()) throw DataError(json.source, "expected a path or the fields of a " + name);
    // The class named by the data must fit the field and be one that can be created. Being an
    // Asset is checked too, since the cast below relies on it.
    if (!type || !type->create || !type->IsA(expected) || !type->IsA(TypeOf<Asset>())) {
        throw DataError(json.source, fmt::format("\"{}\" is not a kind of {} that data can make", name, expected.name));
    }
    std::shared_ptr<Asset> asset(static_cast<Asset*>(type->create()));
    Reader(options).ReadFields(json, ValueOf(*asset), "class");
    return asset;
}

bool TryReadText(std::string_view text, Value into) {
    const std::optional<Json> json = Json::Parse(text);
    // Null is refused because reading it would just clear the value and report success. A record
    // must be a full object here, so text such as [1, 2] fails even where ReadValue would take it
    // by position.
    if (!json || json->IsNull() || (into.type->kind == Kind::Record && !json->IsObject())) return false;
    try {
        ReadValue(*json, into);
        return true;
    } catch (const DataError&) {
        return false;
    }
}

// Both values must have the same type, as only the source's is looked at.
void CopyValue(Value from, Value to, const std::function<Tracked*(Tracked*)>& remap) {
    // Copying a value onto itself would otherwise empty a map before its entries were read.
    if (from.address == to.address) return;
    const Type& type = *from.type;
    switch (type.kind) {
        case Kind::Bool:
        case Kind::Integer:
        case Kind::Real:
        case Kind::Enum: std::memcpy(to.address, from.address, type.size); break;
        case Kind::Text: Cast<std::string>(to.address) = Cast<std::string>(from.address); break;
        case Kind::Json: Cast<Json>(to.address) = Cast<Json>(from.address); break;
        case Kind::Record: CopyRecord(type, from.address, to.address, remap); break;
        case Kind::List:
        case Kind::Shared:
            type.reset(to.address, CountOf(from));
            // Elements are copied one by one, so references nested in them are remapped too.
            for (std::size_t i = 0; i < CountOf(from); ++i) CopyValue(ElementOf(from, i), ElementOf(to, i), remap);
            break;
        case Kind::Map:
            type.reset(to.address, 0);
            for (std::size_t i = 0; i < CountOf(from); ++i) {
                const Value slot{&type.element(), type.insert(to.address, type.keyAt(from.address, i))};
                CopyValue(ElementOf(from, i), slot, remap);
            }
            break;
        case Kind::Asset:
        case Kind::Ref: {
            Tracked* target = type.target(from.address);
            // Only references to objects are remapped. Assets keep their target, so the copy uses
            // the same asset as the source, and an empty reference never reaches the callback.
            type.point(to.address, target && remap && type.kind == Kind::Ref ? remap(target) : target);
            break;
        }
    }
}

}  // namespace palisk
