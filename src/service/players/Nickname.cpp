#include "service/players/Nickname.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Text.h"

namespace palisk::Nickname {
namespace {

constexpr char32_t kNonJoiner = 0x200C, kJoiner = 0x200D;
constexpr std::uint8_t kViramaClass = 9;  // the canonical combining class of every virama

bool IsJoiner(char32_t c) { return c == kNonJoiner || c == kJoiner; }

enum class Kind { Shown, Mark, Space, Dropped };

Kind Classify(char32_t c) {
    // The joiners are invisible too, but where they join they change what is drawn; KeepJoinersThatJoin sees to them.
    if (IsJoiner(c)) return Kind::Shown;
    if (IsControl(c) || IsInvisible(c)) return Kind::Dropped;
    const std::uint32_t category = U_GET_GC_MASK(c);
    if (c == ' ' || (category & U_GC_Z_MASK)) return Kind::Space;
    return category & U_GC_M_MASK ? Kind::Mark : Kind::Shown;
}

/// The characters of the text, without the bytes that start no valid sequence.
std::u32string Characters(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const std::optional<Utf8Character> character = DecodeUtf8Character(text);
        if (character) characters.push_back(character->point);
        text.remove_prefix(character ? character->length : 1);
    }
    return characters;
}

std::u32string Characters(const icu::UnicodeString& text) {
    std::u32string characters;
    for (int at = 0; at < text.length(); at = text.moveIndex32(at, 1)) characters.push_back(text.char32At(at));
    return characters;
}

icu::UnicodeString UnicodeText(std::u32string_view characters) {
    icu::UnicodeString text;
    for (const char32_t c : characters) text.append(UChar32(c));
    return text;
}

bool Pictographic(char32_t c) { return u_hasBinaryProperty(UChar32(c), UCHAR_EXTENDED_PICTOGRAPHIC); }

int JoiningType(char32_t c) { return u_getIntPropertyValue(UChar32(c), UCHAR_JOINING_TYPE); }

/// The nearest character before the end of `before`, or at the start of `after`, that `skipped` does not pass over;
/// 0 where there is none.
char32_t LastBut(std::u32string_view before, bool (*skipped)(char32_t)) {
    const auto found = std::find_if_not(before.rbegin(), before.rend(), skipped);
    return found != before.rend() ? *found : 0;
}
char32_t FirstBut(std::u32string_view after, bool (*skipped)(char32_t)) {
    const auto found = std::ranges::find_if_not(after, skipped);
    return found != after.end() ? *found : 0;
}

bool Extends(char32_t c) { return u_getIntPropertyValue(UChar32(c), UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_EXTEND; }
bool Transparent(char32_t c) { return JoiningType(c) == U_JT_TRANSPARENT; }

/// Whether a joiner between `before` and `after` has a part to play: after a virama, where it asks for a half form or
/// for none; a joiner inside an emoji sequence, between two pictographs that may carry modifiers; a non-joiner between
/// letters that would otherwise join, with marks that take no part in joining on either side. These are the cases in
/// which names for the internet may hold them.
bool Joins(std::u32string_view before, char32_t joiner, std::u32string_view after) {
    if (!before.empty() && u_getCombiningClass(UChar32(before.back())) == kViramaClass) return true;
    if (joiner == kJoiner) return Pictographic(LastBut(before, Extends)) && !after.empty() && Pictographic(after[0]);
    const int left = JoiningType(LastBut(before, Transparent));
    const int right = JoiningType(FirstBut(after, Transparent));
    return (left == U_JT_LEFT_JOINING || left == U_JT_DUAL_JOINING) &&
           (right == U_JT_RIGHT_JOINING || right == U_JT_DUAL_JOINING);
}

/// Each joiner is judged by what is kept before it, so that of a run of them the last one may stay.
std::u32string KeepJoinersThatJoin(std::u32string_view characters) {
    std::u32string kept;
    for (std::size_t at = 0; at < characters.size(); ++at) {
        const char32_t c = characters[at];
        if (!IsJoiner(c) || Joins(kept, c, characters.substr(at + 1))) kept.push_back(c);
    }
    return kept;
}

/// Without what is dropped, with one plain space between words and none around them, and without marks that have no
/// letter to sit on.
std::u32string Tidied(std::u32string_view characters) {
    std::u32string kept;
    bool spaceDue = false;
    for (const char32_t c : characters) {
        switch (Classify(c)) {
            case Kind::Dropped: break;
            case Kind::Space: spaceDue = !kept.empty(); break;
            case Kind::Mark:
                // A mark with no letter to sit on would be drawn on the space before it, or alone.
                if (!kept.empty() && !spaceDue) kept.push_back(c);
                break;
            case Kind::Shown:
                if (std::exchange(spaceDue, false)) kept.push_back(' ');
                kept.push_back(c);
                break;
        }
    }
    return kept;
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
    // Tidied once more after the joiners are judged, because one dropped between spaces leaves two spaces together,
    // and one dropped before a mark leaves the mark alone.
    const std::u32string kept = Tidied(KeepJoinersThatJoin(Tidied(Characters(wanted))));
    // Composed, a letter and its accents are one character to draw and to count.
    icu::UnicodeString nickname = Normalised(Normalizer(icu::Normalizer2::getNFCInstance), UnicodeText(kept));
    if (nickname.countChar32() > kMaxLength) {
        nickname.truncate(nickname.moveIndex32(0, kMaxLength));
        // The cut may leave a joiner with nothing to join.
        nickname = UnicodeText(KeepJoinersThatJoin(Characters(nickname)));
    }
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
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), int(name.size())));
    // A joiner changes how a name is drawn, not which name it is.
    for (const char32_t joiner : {kNonJoiner, kJoiner}) {
        text.findAndReplace(icu::UnicodeString(UChar32(joiner)), icu::UnicodeString());
    }
    const icu::UnicodeString compatible = Normalised(Normalizer(icu::Normalizer2::getNFKCInstance), text);
    const icu::UnicodeString key = Skeleton(Folded(Skeleton(Capitals(Folded(compatible)))));
    std::string bytes;
    return key.toUTF8String(bytes);
}

bool Same(std::string_view a, std::string_view b) { return Key(a) == Key(b); }

}  // namespace palisk::Nickname
