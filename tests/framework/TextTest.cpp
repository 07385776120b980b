/*
 * Checks the texts a player reads. Formatting is compared as a table of calls and results;
 * localization is followed from a language file to a live label, and then run over the language
 * files of both titles.
 */
#include "engine/assets/Files.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Label.h"
#include "framework/localization/ZLocalization.h"
#include "framework/text/TextUtils.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

TEST(TextUtils, FormatsMoneyTimesAndOrdinals) {
    // The formats differ at the edges. An hour shows as zero because hours are dropped, negative
    // milliseconds put a sign on each part, and the InterfaceHelper version drops the sign. Zero
    // gets no ordinal ending, and 10 has no written form, so only "Nine" remains.
    const std::pair<std::string, const char*> cases[] = {
        {TextUtils::FormatMoney(0), "$0"},
        {TextUtils::FormatMoney(100000), "$100,000"},
        {TextUtils::FormatMoney(-1234567), "-$1,234,567"},
        {TextUtils::PadLeft(7, 3, 'x'), "007"},
        {TextUtils::PadLeft(1234), "1234"},
        {TextUtils::FormatTimeFromSeconds(65.5f), "01'05\"500"},
        {TextUtils::FormatTimeFromSeconds(3600), "00'00\"00"},
        {TextUtils::FormatTimeFromMilliseconds(-65005), "-01'-05\"-05"},
        {TextUtils::FormatRaceTime(65.5f), "105500"},
        {InterfaceHelper::FormatTimeFromSeconds(-65.5f), "01:05:50"},
        {TextUtils::AddOrdinal(0) + TextUtils::AddOrdinal(22) + TextUtils::AddOrdinal(113), "022nd113th"},
        {TextUtils::IntToWritten(9) + TextUtils::IntToWritten(10), "Nine"},
    };
    for (const auto& [made, expected] : cases) EXPECT_EQ(made, expected);
}

TEST(ZLocalization, ReadsEntriesAndRefillsLabelsWhenTheLanguageChanges) {
    // The first " = " ends the key, so Sum holds "A = B". "Tight=no" lacks the spaces and makes no
    // entry, so its key comes back as the text. The second Sum is logged and ignored.
    Files::WriteSafely(ScratchFolder() / "Localization/Test.txt",
                       "Language = Test\r\nSum = A = B\rEcho = A = A\nTight=no\nLines = a\\nb\nEmpty = \nSum = again");
    Resources::Mount({ScratchFolder()});
    const auto spawn = [] {
        return ObjectTree::Spawn(ParseJson(R"({"components": ["Label", {"ZLocalize": {"Key": "Sum"}}]})"));
    };
    // A label that is gone by the time the language changes; refilling must pass over it.
    spawn()->DestroyNow();
    const auto label = spawn()->GetComponent<Label>();
    EXPECT_EQ(label->text, "Sum");

    ZLocalization::SetLanguage("Test");
    EXPECT_EQ(label->text, "A = B");
    EXPECT_EQ(CountLogged("Identical keys (Sum)"), 1);
    const std::pair<const char*, const char*> cases[] = {
        {"Language", "Test"}, {"Echo", "A"}, {"Tight", "Tight"}, {"Lines", "a\nb"}, {"Empty", ""}};
    for (const auto& [key, text] : cases) EXPECT_EQ(ZLocalization::Get(key), text);
}

TEST(ZLocalization, NoTitleDefinesAKeyTwice) {
    for (const char* title : {"sniper", "kart"}) {
        Resources::MountTitle(title);
        // The first title leaves English (US) selected, so going by way of None makes the second
        // title see a change too.
        ZLocalization::SetLanguage("None");
        ZLocalization::SetLanguage("English (US)");
        EXPECT_EQ(ZLocalization::Get("Language"), "English (US)");
        EXPECT_EQ(CountLogged("Identical keys"), 0) << title;
    }
}

}  // namespace
}  // namespace palisk::test
