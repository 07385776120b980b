/*
 * Wraps OpenSSL's AES, Base64 and random generator for byte strings. Encrypt and Decrypt share
 * Transform, which throws for a wrong key or vector size and returns nothing when OpenSSL reports
 * a failure. Decrypt passes that on as a result, Encrypt turns it into an exception.
 */
#include "engine/assets/Cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <memory>
#include <stdexcept>

namespace palisk::cipher {
namespace {

const unsigned char* In(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

const EVP_CIPHER* AlgorithmFor(std::string_view key) {
    // The length of the key alone selects AES-128, AES-192 or AES-256.
    switch (key.size()) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: throw std::invalid_argument("An AES key has 16, 24 or 32 bytes.");
    }
}

std::optional<std::string> Transform(std::string_view input, std::string_view key, std::string_view iv, bool encrypt) {
    // OpenSSL receives only a pointer and would read 16 bytes from a shorter vector too.
    if (iv.size() != kBlockSize) throw std::invalid_argument("An AES initialisation vector has 16 bytes.");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 16 plain bytes become 32.
    std::string output(input.size() + kBlockSize, '\0');
    int body = 0;
    int tail = 0;
    const bool ok = context && EVP_CipherInit_ex(context.get(), AlgorithmFor(key), nullptr, In(key), In(iv), encrypt) &&
                    EVP_CipherUpdate(context.get(), Out(output), &body, In(input), static_cast<int>(input.size())) &&
                    EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail);
    if (!ok) return std::nullopt;
    // Update and final each report what they wrote: 20 plain bytes give a body of 16 and a tail of
    // 16, and deciphering those 32 gives 16 and 4.
    output.resize(body + tail);
    return output;
}

}  // namespace

std::string Encrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    auto enciphered = Transform(plain, key, iv, true);
    if (!enciphered) throw std::runtime_error("AES encryption failed.");
    return std::move(*enciphered);
}

std::optional<std::string> Decrypt(std::string_view enciphered, std::string_view key, std::string_view iv) {
    return Transform(enciphered, key, iv, false);
}

std::string ToBase64(std::string_view bytes) {
    // The extra byte is for the terminating zero that EVP_EncodeBlock writes but does not count: 5
    // bytes need 9 here and end as 8 characters.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string packed(text);
    std::erase_if(packed, [](unsigned char c) { return std::isspace(c); });

    // The library reads "=" as zero bits wherever it stands, so its place is checked here.
    const std::size_t digits = std::min(packed.find('='), packed.size());
    const std::size_t padding = packed.size() - digits;
    if (packed.size() % 4 != 0 || padding > 2 || packed.find_first_not_of('=', digits) != std::string::npos) {
        return std::nullopt;
    }
    std::string bytes(packed.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Out(bytes), In(packed), static_cast<int>(packed.size())) < 0) return std::nullopt;
    // The decoder yields 3 bytes for every 4 characters, padding included. Of 8 characters with
    // two "=" at the end, 4 of the 6 bytes are data.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // The string starts as zeros, so any result but 1 must throw, or those would be handed out as
    // random.
    if (RAND_bytes(Out(bytes), static_cast<int>(count)) != 1) throw std::runtime_error("No secure random source.");
    return bytes;
}

}  // namespace palisk::cipher
