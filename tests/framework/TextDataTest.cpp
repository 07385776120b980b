/*
 * Covers the text format from parsing to filled structs. Read turns text into a Dictionary, whose
 * entries are checked for type, saved and read again; ParseUtils then copies entries into the
 * reflected ParsedSample by field name. Bad text and unsuitable values must both end in
 * TextDataError.
 */
#include "ScratchResources.h"
#include "framework/textdata/ParseUtils.h"
#include "framework/textdata/SharedData.h"
#include "framework/textdata/TextLoader.h"
#include "framework/utils/MinMax.h"

namespace palisk {

struct ParsedSample {
    float speed = 0;
    // Not zero, so that a field left alone can be told from one that was filled.
    int kept = 7;
    Vec3 offset;
    Color tint;
    std::vector<float> steps;
    MinMaxFloat range;
};
REFLECT(ParsedSample, speed, kept, offset, tint, steps, range);

namespace test {
namespace {

Dictionary Read(std::string_view text) {
    Dictionary dictionary;
    TextLoader::LoadText(text, dictionary);
    return dictionary;
}

TEST(TextData, ValuesAreTypedAndWrittenSoThatTheyReadBackAlike) {
    using enum DicEntry::EntryType;
    // 3000000000 does not fit a 32-bit int and becomes a float. Only some spellings count as typed
    // values: "True" is a bool, "TRUE" a string. A repeated key keeps its first position and takes
    // the last value, so #b ends as 2 ahead of #a.
    const struct {
        std::string read;
        DicEntry::EntryType type;
        std::string written;
    } cases[] = {
        {"+5,5", INT, "5"},
        {"5.0", FLOAT, "5.0"},
        {"0.00001", FLOAT, "1E-05"},
        {"3000000000", FLOAT, "3E+09"},
        {"-Infinity", FLOAT, "-Infinity"},
        {"inf", STRING, "inf"},
        {"True", BOOL, "true"},
        {"TRUE", STRING, "TRUE"},
        {"Big Gun // note", STRING, "Big Gun"},
        {"[1,,2.5 ]", LIST, "[1,,2.5]"},
        {"[ ]", LIST, "[]"},
        {"[#b:1, #a : [#c:[1]], #b:2]", DICT, "[#b:2,#a:[#c:[1]]]"},
    };
    for (const auto& [read, type, written] : cases) {
        // The last line may end in any of these ways or not at all; saving settles on "\r\n".
        for (const char* lineEnd : {"", "\n", "\r\n", "\r"}) {
            SCOPED_TRACE(read + lineEnd);
            const Dictionary dictionary = Read("// top\n\n Key " + read + lineEnd);
            const std::string saved = TextLoader::SaveText(dictionary, {"Key"});
            EXPECT_EQ(saved, "Key " + written + "\r\n");
            EXPECT_EQ(dictionary["Key"].type, type);
            EXPECT_EQ(Read(saved)["Key"].type, type);
        }
    }
}

TEST(TextData, MalformedTextIsRefused) {
    // In turn: a set left open, a space after #, a list across two lines, a missing bracket, and a
    // lone "\r" between entries, which is accepted only at the end.
    for (const char* text : {"My_Set_Begin\n", "Cost [# a:1]\n", "Cost [1,\n2]\n", "Cost [#a:1", "A 1\rB 2\n"}) {
        EXPECT_THROW(Read(text), TextDataError) << text;
    }
    // Nesting this deep must be refused with an exception, not exhaust the stack.
    std::string deep = "Cost ";
    for (int level = 0; level < 100'000; ++level) deep += "[#a:";
    EXPECT_THROW(Read(deep), TextDataError);
}

TEST(TextData, FillsRecordsByFieldName) {
    MountScratchResources();
    // "#Kept" differs in case from the field, so `kept` stays 7. Colours are given from 0 to 255,
    // and an int may fill a float field.
    WriteResource("Data/Dravo/SharedData.txt",
                  "Weapons_Begin\n"
                  "Gun [#speed:3, #Kept:1, #offset:[1.0, 2.0, 3.0], #tint:[255, 0, 0], #range:[#max:4, #decimal:Two]]\n"
                  "Weapons_End\nVersion 3");
    SharedData::Initialize();
    EXPECT_EQ(SharedData::shared["Version"].I(), 3);
    EXPECT_TRUE(SharedData::challenges.empty());

    ParsedSample gun;
    ParseUtils::ParseDictionaryToClass(SharedData::shared["Weapons"]["Gun"].D(), gun);
    EXPECT_EQ(gun.speed, 3);
    EXPECT_EQ(gun.kept, 7);
    EXPECT_EQ(gun.offset, Vec3(1, 2, 3));
    EXPECT_EQ(gun.tint, Color(1, 0, 0));
    EXPECT_EQ(gun.range.decimal, MinMaxFloat::Decimals::Two);

    // In turn: ints mixed with floats, a colour in fractions, too few components, an enum name in
    // the wrong case, and a float for an int.
    for (const char* text :
         {"steps [1, 2.5]", "tint [1, 0.5, 0]", "offset [1.0]", "range [#decimal:two]", "kept 1.0"}) {
        EXPECT_THROW(ParseUtils::ParseDictionaryToClass(Read(text), gun), TextDataError) << text;
    }
    // The result is stored under "Name", so the second call returns the stored 1 and ignores its
    // own text.
    ParseUtils::ParseDictionaryToClass(Read("kept 1"), "Name", ParsedSample());
    EXPECT_EQ(ParseUtils::ParseDictionaryToClass(Read("kept 2"), "Name", ParsedSample()).kept, 1);
}

}  // namespace
}  // namespace test
}  // namespace palisk
