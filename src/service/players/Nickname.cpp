#include "service/players/Nickname.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Text.h"

namespace palisk::Nickname {
namespace {

enum class Kind { Shown, Mark, Space, Dropped };

Kind Classify(char32_t c) {
    if (IsControl(c) || IsInvisible(c)) return Kind::Dropped;
    const std::uint32_t category = U_GET_GC_MASK(c);
    if (c == ' ' || (category & U_GC_Z_MASK)) return Kind::Space;
    return category & U_GC_M_MASK ? Kind::Mark : Kind::Shown;
}

/// Calls `each(character)` along the text, passing over bytes that start no valid sequence.
void ForEachCharacter(std::string_view text, const auto& each) {
    while (!text.empty()) {
        const std::optional<Utf8Character> character = DecodeUtf8Character(text);
        if (character) each(character->point);
        text.remove_prefix(character ? character->length : 1);
    }
}

void Check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) throw std::runtime_error(fmt::format("Unicode {}: {}", what, u_errorName(status)));
}

const icu::Normalizer2& Normalizer(const icu::Normalizer2* (*instance)(UErrorCode&)) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = instance(status);
    Check(status, "normalisation data");
    return *normalizer;
}

icu::UnicodeString Normalised(const icu::Normalizer2& normalizer, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString normalised = normalizer.normalize(text, status);
    Check(status, "normalisation");
    return normalised;
}

icu::UnicodeString Skeleton(const icu::UnicodeString& text) {
    static const std::unique_ptr<USpoofChecker, void (*)(USpoofChecker*)> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<USpoofChecker, void (*)(USpoofChecker*)> opened(uspoof_open(&status), uspoof_close);
        Check(status, "confusables data");
        return opened;
    }();
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(checker.get(), 0, text, skeleton, &status);
    Check(status, "skeleton");
    return skeleton;
}

icu::UnicodeString Folded(icu::UnicodeString text) { return std::move(text.foldCase(U_FOLD_CASE_DEFAULT)); }
icu::UnicodeString Capitals(icu::UnicodeString text) { return std::move(text.toUpper(icu::Locale::getRoot())); }

}  // namespace

std::string Clean(std::string_view wanted) {
    icu::UnicodeString kept;
    bool spaceDue = false;
    ForEachCharacter(wanted, [&](char32_t c) {
        switch (Classify(c)) {
            case Kind::Dropped: return;
            case Kind::Space: spaceDue = !kept.isEmpty(); return;
            case Kind::Mark:
                // A mark with no letter to sit on would be drawn on the space before it, or alone.
                if (!kept.isEmpty() && !spaceDue) kept.append(UChar32(c));
                return;
            case Kind::Shown:
                if (std::exchange(spaceDue, false)) kept.append(u' ');
                kept.append(UChar32(c));
                return;
        }
    });
    // Composed, a letter and its accents are one character to draw and to count.
    icu::UnicodeString nickname = Normalised(Normalizer(icu::Normalizer2::getNFCInstance), kept);
    if (nickname.countChar32() > kMaxLength) nickname.truncate(nickname.moveIndex32(0, kMaxLength));
    if (nickname.endsWith(icu::UnicodeString(u' '))) nickname.truncate(nickname.length() - 1);
    std::string text;
    return nickname.toUTF8String(text);
}

// Two relations make names look alike: case, by full folding (ẞ, ß and SS are one), and confusable skeletons, which
// Unicode defines on letters as they are drawn, capitals included: a Greek capital beta is a Latin B, while its small
// letter looks like ß. A key is a function of one name, so it cannot be exactly "the same fold or the same skeleton";
// it is the skeleton of the folded skeleton of the folded name's capitals. Folding first makes case pairs one; the
// capitals meet their look-alikes in other scripts; the last skeleton joins the small letters that look alike (rn and
// m). What it joins beyond the two relations follows from them: "Ivan" must meet both "ivan" and "lvan" (a capital I
// is drawn as a small l), so "ivan" meets "lvan".
std::string Key(std::string_view name) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), int(name.size())));
    const icu::UnicodeString compatible = Normalised(Normalizer(icu::Normalizer2::getNFKCInstance), text);
    const icu::UnicodeString key = Skeleton(Folded(Skeleton(Capitals(Folded(compatible)))));
    std::string bytes;
    return key.toUTF8String(bytes);
}

bool Same(std::string_view a, std::string_view b) { return Key(a) == Key(b); }

}  // namespace palisk::Nickname
