// An input is a text-data file. It is read, written again, and poured into records.
#include "engine/assets/Files.h"
#include "engine/assets/Resources.h"
#include "framework/textdata/ParseUtils.h"
#include "framework/textdata/TextLoader.h"
#include "fuzz/FuzzTarget.h"

namespace palisk {

// The second seed in Prepare has a line for each of these fields under the same name, so a field
// added here needs one there too.
struct FieldsOfEveryKind {
    enum class Mode { Off, On };
    bool b;
    int i;
    float f;
    std::string s;
    Mode e;
    Vec2 v2;
    Vec3 v3;
    Color c;
    std::vector<int> li;
    std::vector<float> lf;
    std::vector<std::string> ls;
    // Lets records nest: the seed's `r` holds an `i` of 1 and a further `r` with a color.
    std::shared_ptr<FieldsOfEveryKind> r;
};
REFLECT_ENUM(FieldsOfEveryKind::Mode, Off, On);
REFLECT(FieldsOfEveryKind, b, i, f, s, e, v2, v3, c, li, lf, ls, r);

namespace {

std::vector<std::string> Prepare(Playtest&) {
    return {Files::Read(Resources::Locate("Data/Dravo/SharedData.txt").value()).value(),
            "b True\r\ni -3\nf 1e5 // why\ns two words\ne On\nv2 [1.0, NaN]\nv3 [1.,.5,+2.0]\nc [255, 128, 0]\n"
            "li []\nlf [-Infinity]\nls [a,b]\nr [#i:1, #r:[#c:[0.1,0.2,0.3,0.4]]]\nSaveList [b, r]\n"};
}

// Only TextDataError counts as a proper refusal; any other exception passes through as a finding.
void Tolerate(const auto& step) {
    try {
        step();
    } catch (const TextDataError&) {
    }
}

// Each step is tolerated separately, so whatever a failed load left in `read` still goes through
// the later ones.
void Feed(Playtest&, std::string_view input) {
    Dictionary read;
    Tolerate([&] { TextLoader::LoadText(input, read); });
    Tolerate([&] { TextLoader::SaveText(read); });
    // Entries go one at a time into a fresh dictionary, so one that is refused does not keep the
    // rest from being tried.
    for (const auto& entry : read) {
        Dictionary again;
        Tolerate([&] { TextLoader::LoadText(TextLoader::SaveText(read, {entry.first}), again); });
    }
    // The braces zero the plain fields, which have no initial values of their own.
    FieldsOfEveryKind record{};
    Tolerate([&] { ParseUtils::ParseDictionaryToClass(read, record); });
}

}  // namespace

REGISTER_FUZZ_TARGET("text-data", "kart", Prepare, Feed);

}  // namespace palisk
