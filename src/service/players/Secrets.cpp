/*
 * Draws room codes, room keys and tokens from OpenSSL's random bytes, and hashes and compares
 * secrets, keeping no state between calls.
 */
#include "service/players/Secrets.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace palisk::Secrets {
namespace {

template <std::size_t Count>
std::array<unsigned char, Count> RandomBytes() {
    std::array<unsigned char, Count> bytes;
    // The array starts uninitialised, so a failed draw must throw before its bytes can be used.
    if (RAND_bytes(bytes.data(), Count) != 1) throw std::runtime_error("the system gives no random numbers");
    return bytes;
}

}  // namespace

std::string NewRoomCode() {
    std::string code;
    for (const unsigned char byte : RandomBytes<kRoomCodeLength>())
        code += kRoomCodeLetters[byte % kRoomCodeLetters.size()];
    return code;
}

std::string NewRoomKey() {
    constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string key;
    // The 64 characters divide a byte's 256 values evenly: byte 200 gives 200 % 64 = 8, an "I".
    for (const unsigned char byte : RandomBytes<22>()) key += kCharacters[byte % kCharacters.size()];
    return key;
}

std::string NewToken() { return fmt::format("{:02x}", fmt::join(RandomBytes<16>(), "")); }

std::string Hash(std::string_view token) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest.data());
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

bool Matches(std::string_view given, std::string_view secret) {
    // The sizes are compared first because CRYPTO_memcmp reads secret.size() bytes from both.
    return given.size() == secret.size() && CRYPTO_memcmp(given.data(), secret.data(), secret.size()) == 0;
}

}  // namespace palisk::Secrets
