#include "framework/save/Crypto.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/Cipher.h"

namespace palisk {
namespace {

constexpr std::size_t kGeneratedKeySize = 32;  // bytes

bool IsBeyondAscii(unsigned char byte) { return byte > 127; }
bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

void Crypto::RdGenerateSecretKey() {
    if (savedKey.empty()) savedKey = cipher::RandomBytes(kGeneratedKeySize);
}

void Crypto::RdGenerateSecretInitVector() {
    if (savedIV.empty()) savedIV = cipher::RandomBytes(cipher::kBlockSize);
}

std::string Crypto::Encrypt(std::string_view text) {
    std::string ascii(text);
    std::erase_if(ascii, IsUtf8Continuation);
    std::ranges::replace_if(ascii, IsBeyondAscii, '?');
    RdGenerateSecretKey();
    RdGenerateSecretInitVector();
    return cipher::ToBase64(cipher::Encrypt(ascii, savedKey, savedIV));
}

std::string Crypto::Decrypt(std::string_view text) {
    const auto bytes = cipher::FromBase64(text);
    if (!bytes) return {};
    if (savedKey.empty() || savedIV.empty()) throw std::logic_error("savedKey and savedIV must be non-null.");
    std::string plain = cipher::Decrypt(*bytes, savedKey, savedIV).value_or("");
    std::ranges::replace_if(plain, IsBeyondAscii, '?');
    return plain;
}

}  // namespace palisk
