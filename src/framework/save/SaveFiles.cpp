#include "framework/save/SaveFiles.h"

#include "engine/assets/BinaryForm.h"
#include "engine/assets/Files.h"
#include "engine/assets/Resources.h"
#include "engine/core/Serialization.h"
#include "engine/core/Text.h"
#include "framework/debug/Debug.h"
#include "framework/save/Crypto.h"
#include "framework/save/SaveWarnings.h"

namespace palisk::Utils {
namespace {

constexpr int kIndent = 4;

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool Write(const std::string& path, std::string_view bytes) {
    const bool written = Files::WriteSafely(path, bytes);
    if (!written) {
        Debug::LogError("[Utils] Save(). Could not write {}. The old file is unchanged.", path);
        SaveWarnings::Warn(fmt::format("{} could not be saved; the disk may be full.", NameOf(path)));
    }
    return written;
}

bool Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

/// Reading ignores unknown keys, so another program's file would otherwise pass as a record of defaults.
bool IsForeign(const Json& json, Value record) {
    if (record.type->kind != Type::Kind::Record) return false;
    return std::ranges::none_of(json.Members(),
                                [&](const JsonMember& member) { return bool(FindField(record, member.key)); });
}

}  // namespace

bool ReadSavedText(std::string_view text, Value into, bool decrypt) {
    const std::string plain = decrypt ? Crypto::Decrypt(text) : std::string(text);
    const std::optional<Json> json = Json::Parse(plain);
    return json && !IsForeign(*json, into) && TryReadText(plain, into);
}

void SetAside(const std::string& path) {
    std::string aside = path + ".bad";
    for (int n = 2; Exists(aside); ++n) aside = fmt::format("{}.bad{}", path, n);
    std::error_code failure;
    std::filesystem::rename(path, aside, failure);
    if (failure) {
        Debug::LogError("[Utils] Load(). {} is unreadable and could not be set aside: {}.", path, failure.message());
        SaveWarnings::Warn(fmt::format("{} could not be read, and a fresh one will replace it.", NameOf(path)));
    } else {
        Debug::LogError("[Utils] Load(). {} is unreadable and was set aside as {}.", path, aside);
        SaveWarnings::Warn(fmt::format("{} could not be read. It is kept as {}, and a fresh one is used.", NameOf(path),
                                       NameOf(aside)));
    }
}

bool SaveJSONValue(const std::string& path, Value record, bool encrypt) {
    const Json json = WriteValue(record);
    return Write(path, encrypt ? Crypto::Encrypt(json.Dump()) : json.Dump(kIndent));
}

bool SaveBinaryValue(const std::string& path, Value record) { return Write(path, BinaryForm::Write(record)); }

bool LoadJSONValue(const std::string& path, Value into, bool decrypt) {
    if (!Contains(path, ".json")) {
        const auto resource = Resources::Find<TextAsset>(path);
        if (!resource) return false;
        const bool read = ReadSavedText(resource->text, into, decrypt);
        if (!read) Debug::LogError("[Utils] LoadJSON(). The resource {} holds no {}.", path, into.type->name);
        return read;
    }
    if (!Exists(path)) return false;
    if (ReadSavedText(Files::Read(path).value_or(""), into, decrypt)) return true;
    SetAside(path);
    return false;
}

bool LoadBinaryValue(const std::string& path, Value into) {
    if (!Exists(path)) return false;
    BinaryForm::Read(Files::Read(path).value_or(""), into);
    return true;
}

}  // namespace palisk::Utils
