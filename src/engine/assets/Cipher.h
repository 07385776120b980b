#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// AES, Base64 and secure random bytes. Byte strings travel as std::string.
namespace palisk::cipher {

constexpr std::size_t kBlockSize = 16;

/// AES in CBC mode with PKCS7 padding. The key has 16, 24 or 32 bytes and the vector 16; anything else throws.
std::string Encrypt(std::string_view plain, std::string_view key, std::string_view iv);

/// Nothing when the bytes are not whole blocks or the padding is wrong.
std::optional<std::string> Decrypt(std::string_view enciphered, std::string_view key, std::string_view iv);

/// The standard alphabet, padded with "=", on one line.
std::string ToBase64(std::string_view bytes);

/// Skips white space; nothing when the rest is not Base64.
std::optional<std::string> FromBase64(std::string_view text);

std::string RandomBytes(std::size_t count);

}  // namespace palisk::cipher
