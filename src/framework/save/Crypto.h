#pragma once

#include <string>
#include <string_view>

namespace palisk {

/// Enciphers saved records: AES-128-CBC over ASCII text, carried as Base64.
/// This keeps casual eyes out of a save file; the key ships with the game and protects no secret.
class Crypto {
public:
    static constexpr std::string_view kDefaultKey = "PLUMGRAVYDOCKWEN";
    static constexpr std::string_view kDefaultIV = "PLUMGRAVYDOCKWIZ";

    static const std::string& Key() { return savedKey; }
    static const std::string& IV() { return savedIV; }
    static void SetKey(std::string key) { savedKey = std::move(key); }
    static void SetIV(std::string iv) { savedIV = std::move(iv); }

    /// Draw a random 256-bit key, or a random vector, when there is none.
    static void RdGenerateSecretKey();
    static void RdGenerateSecretInitVector();

    /// A character outside ASCII becomes "?".
    static std::string Encrypt(std::string_view text);
    /// Empty when the text is not Base64 or does not decipher with the key.
    static std::string Decrypt(std::string_view text);

private:
    static inline std::string savedKey{kDefaultKey};
    static inline std::string savedIV{kDefaultIV};
};

}  // namespace palisk
