/*
 * Runs the whole cooker on small source trees written to a scratch folder, and checks the files
 * and errors that come out. Each run builds a new Cooker, so what it remembers of earlier runs can
 * only come from the folders on disk. Two extra recipes and a component, registered here, stand
 * for a crash, for slow work and for a class with fields of several kinds.
 */
#include "cook/Cooker.h"

#include <gmock/gmock.h>

#include "cook/Files.h"
#include "engine/assets/SceneBundle.h"
#include "engine/core/Text.h"
#include "harness/Harness.h"

namespace palisk {

// Has an enum, a number, a list and an asset among its fields, so the sources below can set,
// override and misspell them. The cooker knows it through the registration that follows.
struct CookedLamp : Component {
    enum class Modes { Off, On };
    Modes mode = Modes::Off;
    float range = 0;
    std::vector<int> flashes;
    std::shared_ptr<Asset> glow;
};
REFLECT_ENUM(CookedLamp::Modes, Off, On);
REGISTER_CLASS(CookedLamp, Component, mode, range, flashes, glow);

namespace cook {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

// Ends its process outright, so the run can only report this if recipes are kept apart from the
// cooker itself.
const RecipeRegistration kCrashing({.suffix = ".crash", .cook = [](Job&) { std::abort(); }});
/// Stamps its output with its process, which shows whether it really ran.
const RecipeRegistration kSlow({.suffix = ".slow", .reuse = Reuse::Shared, .cook = [](Job& job) {
                                    // The part is read through the job, which makes it an input:
                                    // when it changes, the stored result no longer fits.
                                    job.Write(job.Name(), job.ReadSource("_part.txt")->text + std::to_string(getpid()));
                                }});

class CookerTest : public testing::Test {
protected:
    void Put(const std::string& path, const std::string& text) { WriteBytes(root / "assets" / path, text); }
    // Every output folder uses the same cache, which lets a second folder take over results of the
    // first.
    Cooker::Report Cook(const std::string& into = "out") {
        return Cooker({root / "assets", root / into, root / "cache", 2}).Run();
    }
    std::string Bytes(const std::string& path) { return ReadBytes(root / path).value_or("missing"); }

    /// Without quotes, to keep the expectations readable.
    std::string Cooked(const std::string& path) { return ReplaceAll(Bytes("out/" + path + ".json"), "\"", ""); }

    fs::path root = test::ScratchFolder();
};

TEST_F(CookerTest, ExpandsIncludesLoopsTablesAndModels) {
    // Parts may compute with parameters from their file and their own: range is 4*1 by default,
    // and 8 for Variant, which passes a gain of 2.
    Put("common/_Lamps.yaml", R"(
params: {reach: 4}
parts:
  Lamp:
    params: {gain: 1}
    components: [CookedLamp: {range: $(reach*gain), flashes: [1, 2]}]
    children: [{name: Bulb, tag: a}, {name: Shade}])");
    // A gathered folder is collected from common and kart together; a file may give a list of
    // children or a single one.
    Put("common/_Extra/A.yaml", "[{name: A1}, {name: A2}]");
    Put("kart/_Extra/B.yaml", "name: B");
    Put("kart/Tower.model", "node Door at=1,0,0 ry=30 collider=box : box 1\nnode Flag{i} repeat=2");
    Put("kart/Things.yaml", R"(
import: _Lamps
assets:
  Variant:
    include: Lamp
    with: {gain: 2}
    components: [CookedLamp: {flashes: [3]}]
    children: [{name: Shade, remove: true}, {name: Bulb, scale: 2}, {name: Cord}]
  Lists:
    children:
      - {for: {n: 1..3, x: [a, b, c]}, if: $(n!=2), name: $x$n$$}
      - gather: _Extra
  Modelled: {model: Tower, edit: {Flag*: {remove: true}, Door: {tag: b}}})");
    // Each row becomes an asset named through "output", and its cells fill the columns: "Big" has
    // one cell, the list that ends up as the scale.
    Put("kart/Table.yaml",
        "{output: Rows/$(name)_Row, columns: [size], each: {scale: $size}, assets: {Big: [[1, 2, 3]]}}");

    EXPECT_THAT(Cook().errors, ElementsAre());
    // Lists of values are replaced, so flashes is just 3. Children are matched by name: Bulb keeps
    // its tag and gains a scale, Shade is removed and Cord is added.
    EXPECT_EQ(Cooked("kart/Variant"),
              "{components:[{CookedLamp:{range:8,flashes:[3]}}],children:[{name:Bulb,tag:a,scale:2},{name:Cord}],name:"
              "Variant}");
    // The loop steps n and x together, giving a1, b2 and c3; the condition drops n=2, and "$$"
    // stands for one dollar sign.
    EXPECT_EQ(Cooked("kart/Lists"), "{children:[{name:a1$},{name:c3$},{name:A1},{name:A2},{name:B}],name:Lists}");
    EXPECT_EQ(Cooked("kart/Modelled"),
              "{name:Modelled,children:[{name:Door,position:[1.0,0.0,0.0],rotation:[0.0,30.0,0.0],"
              "components:[{MeshRenderer:{mesh:Tower#Door}},{BoxCollider:{}}],tag:b}]}");
    EXPECT_EQ(Cooked("kart/Rows/Big_Row"), "{scale:[1,2,3],name:Big_Row}");
}

TEST_F(CookerTest, ReportsEveryBrokenSourceWithItsLineAndCooksTheRest) {
    // Sorted by file name, since the errors are compared with the cases one by one in that order.
    const std::array<std::string, 3> cases[] = {
        {"A.yaml", "components:\n  - CookedLamp:\n      rnage: 1", "A.yaml:3: CookedLamp has no field \"rnage\""},
        {"B.yaml", "name: B\ncomponents: [Nothing]", "B.yaml:2: unknown component class Nothing"},
        {"C.yaml", "components:\n  - CookedLamp: {mode: Dim}", "has no value \"Dim\""},
        {"D.yaml", "\ncomponents: [MeshRenderer: {mesh: Gone}]", "D.yaml:2: there is no Mesh \"Gone\""},
        {"E.yaml", "include: E", "E.yaml:1: includes itself"},
        {"F.yaml", "name: [", "F.yaml:1:"},
        {"G.yaml", "name: a\ntag: $typo", "G.yaml:2: unknown parameter $typo"},
        {"H.model", "box 1\nbox 1 colour=#fff", "H.model:2: box has no use for 'colour='"},
        {"I.model", "def Loop\n  Loop\nLoop", "I.model:2: parts or files call each other without end"},
        {"J.model", "\n\nbox 1 ground", "J.model:3: no terrain"},
        {"K.svg", "<svg", "K.svg: rsvg-convert failed"},
        {"L.crash", "", "L.crash: its recipe ended early"},
        {"M.unknown", "", "M.unknown: no recipe"},
    };
    for (const auto& [file, text, message] : cases) Put("common/" + file, text);
    // A sound source among the broken ones, which has to be cooked all the same.
    Put("common/Sound.txt", "whole");

    const std::vector<std::string> errors = Cook().errors;
    // Stops here if the counts differ, because the loop below uses the position of an error to
    // pick its case.
    ASSERT_EQ(errors.size(), std::size(cases)) << testing::PrintToString(errors);
    for (size_t i = 0; i < errors.size(); ++i) EXPECT_THAT(errors[i], HasSubstr(cases[i][2]));
    EXPECT_EQ(Bytes("out/common/Sound.txt"), "whole");
    EXPECT_EQ(Cook().errors, errors) << "a second run must not hide them";
}

TEST_F(CookerTest, CooksOnlyWhatChangedAndRemovesWhatIsGone) {
    Put("common/_Texts/a.txt", "a");
    Put("kart/English.join", "_Texts");
    Put("kart/Dots.sprites.yaml", "{each: {size: 4, svg: ''}, assets: {Red: [], Blue: []}}");
    // Three files but two cooked: a folder with a leading underscore only supplies parts to
    // others.
    EXPECT_EQ(Cook().cooked, 2);
    EXPECT_EQ(Cook().cooked, 0);

    // The join itself is untouched, but a new file in a folder it gathers has to bring it up
    // again, and nothing else with it.
    Put("kart/_Texts/b.txt", "b");
    EXPECT_EQ(Cook().cooked, 1);
    EXPECT_EQ(Bytes("out/kart/English.txt"), "a\nb\n");

    // Two ways for an output to lose its source: a source that stays but no longer lists Blue, and
    // a source that is deleted. Both outputs must go.
    Put("kart/Dots.sprites.yaml", "{each: {size: 4, svg: ''}, assets: {Red: []}}");
    fs::remove(root / "assets/kart/English.join");
    Cook();
    EXPECT_THAT(ListFiles(root / "out/kart"), ElementsAre("Red.png"));
}

TEST_F(CookerTest, SharesSlowResultsBetweenFoldersWhileTheirInputsMatch) {
    Put("common/X.slow", "");
    Put("common/_part.txt", "one");
    Cook("first");
    Cook("second");
    // The text ends with the process that made it, so equal bytes mean that the second folder
    // received a copy and did not cook again.
    EXPECT_EQ(Bytes("second/common/X"), Bytes("first/common/X"));

    Put("common/_part.txt", "two");
    Cook("second");
    // Only the start is compared, because the process number after it is not known beforehand.
    EXPECT_THAT(Bytes("second/common/X"), testing::StartsWith("two"));
}

TEST_F(CookerTest, PacksEachSceneAsABundle) {
    Put("kart/Scenes/Canyon.yaml", "children: [name: Rock]");
    Cook();
    const auto bundle = SceneBundle::FromZip("canyon", Bytes("out/kart/AssetBundles/canyon"));
    ASSERT_TRUE(bundle);
    // The bundle's name is in lower case, while the scene inside keeps its own and holds the same
    // bytes as the loose file.
    EXPECT_EQ(bundle->Read("Scenes/Canyon.json"), Bytes("out/kart/Scenes/Canyon.json"));
}

}  // namespace
}  // namespace cook
}  // namespace palisk
