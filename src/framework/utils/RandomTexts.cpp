#include "framework/utils/RandomTexts.h"

#include <algorithm>
#include <random>

#include "engine/assets/Cipher.h"

namespace palisk::Utils {

std::string CreateRandomString(int length) {
    constexpr std::string_view kAlphabet = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNOPQRSTUVWXYZ1234567890";
    constexpr std::size_t kFairBytes = 256 / kAlphabet.size() * kAlphabet.size();  // higher ones would favour the start
    std::string text;
    while (std::ssize(text) < length) {
        for (unsigned char byte : cipher::RandomBytes(length - text.size())) {
            if (byte < kFairBytes) text += kAlphabet[byte % kAlphabet.size()];
        }
    }
    return text;
}

std::string GetUniqueID() {
    constexpr int kLength = 11;
    std::string signs = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::ranges::shuffle(signs, std::random_device());  // the game's seeded stream would repeat from run to run
    return signs.substr(0, kLength);
}

}  // namespace palisk::Utils
