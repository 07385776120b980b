/*
 * Drives the host's strip with real services and scripted phones and reads back what it says and
 * where it is drawn. Notices come from damaged settings files and store failures, questions from
 * phones that claim a saved player, and counts from phones that find no place. Each is raised
 * first, then frames run, and only then is the strip read, since its text follows the state of the
 * services. The layout tests measure labels and a captured picture, so a notice has to be visible
 * as well as set.
 */
#include "controller/host/HostPromptScript.h"

#include <deque>

#include "engine/assets/Files.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Label.h"
#include "framework/save/Data.h"
#include "framework/settings/Settings.h"
#include "phones/ScriptedPhone.h"
#include "service/PhoneService.h"
#include "service/players/PlayerStore.h"
#include "service/transport/Connection.h"
#include "support/GameFixture.h"

namespace palisk::test {
namespace {

constexpr float kWarningOnShow = 30;  // seconds that a warning stays, time enough to read a file's name and note it

Ref<SceneObject> StripCanvas() { return SceneObject::FindInScene("_HostPrompt", Search::All)->Require("Canvas"); }

// The area is relative to the object's pivot, so the pivot's place is added to compare objects
// with different parents. An area from -600 to 600 around a pivot at x 640 becomes 40 to 1240. The
// y axis points up.
Rect OnCanvas(const Ref<SceneObject>& object) {
    const Rect area = UiRect::AreaOf(*object);
    const Vec2 pivot = UiRect::Of(object)->CanvasPosition();
    return {pivot.x + area.x, pivot.y + area.y, area.width, area.height};
}

/// What the strip over the game says, a line of it to a line; empty while it is hidden.
std::string Strip() {
    // The canvas is found even while it is inactive, which is how a hidden strip is told from one
    // with an empty text.
    const Ref<SceneObject> canvas = StripCanvas();
    if (!canvas->IsActive()) return "";
    const Ref<SceneObject> queue = canvas->Require("Plate/Queue");
    return canvas->Require("Plate/Text")->GetComponent<Label>()->text +
           (queue->IsActive() ? "\n" + queue->GetComponent<Label>()->text : "");
}

TEST(HostPrompt, ASetAsideSettingsFileAndAFailedStoreTakeTurnsOnTheScreen) {
    BootManagers();
    HostPromptScript::Open();
    // Opening twice must not make a second strip; the count at the end of the test has to be 1.
    HostPromptScript::Open();
    RunFrames(1);
    EXPECT_EQ(Strip(), "");

    const std::string settings = Data::GetFileData("Settings").fullPath;
    // This is not a readable settings file, so Load() has to set it aside and raise a notice.
    Files::WriteSafely(settings, "damaged");
    Settings::Load();
    // The same failure is reported twice but must be shown once: the list below has it a single
    // time.
    for (int twice = 0; twice < 2; ++twice) {
        PhoneService::Get().OnStoreFailed("The progress of Ann could not be saved: disk I/O error");
    }
    // The name ending in .bad is already taken by the first file, so this one is kept as .bad2.
    // Its notice differs from the first and gets a turn of its own.
    Files::WriteSafely(settings, "damaged again");
    Settings::Load();
    RunFrames(1);

    const std::string name = std::filesystem::path(settings).filename().string();
    const std::string shown[] = {
        name + " could not be read. It is kept as " + name + ".bad, and a fresh one is used.",
        "The progress of Ann could not be saved: disk I/O error",
        name + " could not be read. It is kept as " + name + ".bad2, and a fresh one is used.",
    };
    for (const std::string& sentence : shown) {
        EXPECT_EQ(Strip(), sentence);
        // Goes just past the time of one warning, so the next round must find the next one in the
        // order in which they were raised.
        RunSeconds(kWarningOnShow + 0.1f);
    }
    EXPECT_EQ(Strip(), "");
    EXPECT_EQ(SceneObject::FindComponentsInScene<HostPromptScript>(Search::All).size(), 1u);
}

TEST(HostPrompt, ANoticeThatNamesADatedFileIsShownWholeUntilItIsReadOrAKeyIsPressed) {
    // Kept to be put back at the end, because the resolution is shared with the tests that run
    // later.
    const Resolution before = Screen::CurrentResolution();
    Screen::SetResolution(1280, 720, false);
    Graphics::willDraw = true;
    BootManagers();
    HostPromptScript::Open();
    RunFrames(1);
    // The store's two notices that name a file, with the longest dated names that it gives.
    const std::string notices[] = {
        "The players' file was not closed properly and its log is damaged, so the latest changes may be lost. The log "
        "is kept as Players.damaged-20251231-235959-10.sqlite-wal, beside it.",
        "The players' file was damaged. The 10000 players that could still be read are kept; the damaged file is kept "
        "as Players.damaged-20251231-235959-10.sqlite, beside it.",
    };
    // Both are raised before the first is shown, so the second has to wait for its turn.
    for (const std::string& notice : notices) PhoneService::Get().OnStoreFailed(notice);
    RunFrames(1);

    const Ref<SceneObject> plate = StripCanvas()->Require("Plate");
    const Rect canvas = UiRect::AreaOf(*StripCanvas());
    for (const std::string& notice : notices) {
        SCOPED_TRACE(notice);
        ASSERT_EQ(Strip(), notice);
        Label& label = *plate->Require("Text")->GetComponent<Label>();
        const TextLayout& layout = label.Layout();
        // Counted in decoded characters, not bytes: a text cut short would have fewer glyphs than
        // characters.
        EXPECT_EQ(layout.glyphs.size(), DecodeUtf8(notice).size()) << "nothing is cut off";
        EXPECT_GE(layout.size, 28);
        const Rect strip = OnCanvas(plate), text = OnCanvas(label.Object());
        // The layout's extent is what the lines really take up, so it is compared with the label's
        // own area in both directions.
        EXPECT_LE(layout.extent.y, text.height) << "every line is on the strip";
        EXPECT_LE(layout.extent.x, text.width);
        EXPECT_GE(strip.x, 0);
        EXPECT_LE(strip.x + strip.width, canvas.width);
        // As y points up, this holds the strip's lower edge within the top 128 units of the
        // canvas.
        EXPECT_GE(strip.y, canvas.height - 128) << "clear of the title screen's join panel";

        // Drawn, the first line and the last are light on the dark plate.
        const std::shared_ptr<Texture> picture = Graphics::CaptureScreen();
        // Pixels of the picture for one unit of the canvas. With 1280 pixels for 1920 units it
        // would be two thirds, and one pixel would be 1.5 units.
        const float pixels = float(picture->Width()) / canvas.width;
        // Looks along one row of the picture, pixel by pixel across the width of the text, and
        // stops at the first light one. The red channel is enough to tell light letters from the
        // dark plate.
        const auto inked = [&](float y) {
            for (float x = text.x; x < text.x + text.width; x += 1 / pixels) {
                if (picture->GetPixel(int(x * pixels), int(y * pixels)).r > 0.6f) return true;
            }
            return false;
        };
        // A pen stands on the baseline, so half a capital's height above it the row runs through
        // the middle of the letters.
        const float capital = Font::CapitalHeight(label.face) * layout.size;
        // The first and the last glyph stand for the first and the last line, the ones that would
        // leave the strip first.
        for (const PlacedGlyph& end : {layout.glyphs.front(), layout.glyphs.back()}) {
            const Vec2 pen = end.pen + UiRect::Of(label.Object())->CanvasPosition();
            EXPECT_TRUE(inked(pen.y + capital / 2)) << pen.y;
        }
        // A row 2 units above the strip's lower edge has to stay dark, or the text would run into
        // the edge.
        EXPECT_FALSE(inked(strip.y + 2)) << "nothing is drawn below it";

        // Stops 0.1 s short of the warning's time, so the notice must still be there. The key then
        // ends it early, and the next round reads the second notice without further waiting.
        RunSeconds(kWarningOnShow - 0.1f);
        EXPECT_EQ(Strip(), notice) << "time enough to read it and note the name";
        TapKey(Key::Space);
    }
    EXPECT_EQ(Strip(), "") << "a key tells that it has been read";
    Screen::SetResolution(before.width, before.height, false);
}

TEST(HostPrompt, ClaimsAreAskedInTurnAndPhonesWithoutAPlaceAreCounted) {
    BootManagers();
    HostPromptScript::Open();
    PhoneService& service = PhoneService::Get();
    // A deque does not move its elements when more are added at the end, so a phone stays in place
    // while others join.
    std::deque<ScriptedPhone> saved, claimers, tabs;
    for (const char* name : {"Ann", "Bob", "Cy"}) saved.emplace_back(name).Join();
    RunFrames(1);
    for (ScriptedPhone& phone : saved) phone.Drop();
    // The phones have dropped, and the wait outlasts their grace before anyone claims their
    // players.
    RunSeconds(PhoneService::kGrace + 0.2f);
    // The claims are made in the store's order, which the questions below follow: Ann, Bob, Cy.
    for (const SavedPlayer& player : service.Store().Players()) {
        ScriptedPhone& claimer = claimers.emplace_back("Claimer");
        claimer.Dial();
        // Each claimer gives the room code first and claims a player only after that.
        claimer.SendText(Packet("hello", {{"code", service.RoomCode()}}));
        claimer.SendText(Packet("claim", {{"player", player.id}}));
    }
    RunFrames(2);
    EXPECT_EQ(Strip(), "A new phone wants to play as Ann. Allow it? Y / N\n2 more phones wait to ask.");
    // A refusal ends only the claim that is being asked; the next one moves up and the count falls
    // by one.
    service.AnswerClaim(false);
    RunFrames(2);
    EXPECT_EQ(Strip(), "A new phone wants to play as Bob. Allow it? Y / N\n1 more phone waits to ask.");
    // The third claimer had two before it. With the first refused, only the claim on Bob is ahead.
    EXPECT_EQ(claimers[2].LatestPacket("confirming")["ahead"], Json(1)) << "its phone is told that it moved up";
    service.AnswerClaim(false);
    RunFrames(2);
    EXPECT_EQ(Strip(), "A new phone wants to play as Cy. Allow it? Y / N");
    // The last question is not answered: its phone goes away, and the question must go with it.
    claimers.clear();
    RunFrames(2);
    EXPECT_EQ(Strip(), "");

    // Eight phones share one address and two of them are left waiting. Dropping the last leaves
    // one, which also checks the wording for a single phone.
    for (int i = 0; i < 8; ++i) {
        ScriptedPhone& tab = tabs.emplace_back(fmt::format("Tab{}", i));
        tab.Dial("10.2.2.2");
        tab.SendText(Packet("hello", {{"code", service.RoomCode()}}));
        tab.SendText(Packet("register", {{"nickname", tab.nickname}}));
    }
    RunFrames(2);
    EXPECT_EQ(Strip(), "2 phones wait for a place in the room.");
    tabs.pop_back();
    RunFrames(2);
    EXPECT_EQ(Strip(), "A phone waits for a place in the room.");
}

TEST(HostPrompt, TheWidestNameWithEveryClaimWaitingIsAskedAboutWholeAndAtFullSize) {
    BootManagers();
    HostPromptScript::Open();
    PhoneService& service = PhoneService::Get();
    constexpr int kClaims = 8;  // as many as may wait
    std::deque<ScriptedPhone> saved, claimers;
    // Joined first and claimed first, so the widest name is the one in the question while the
    // other seven claims fill the second line.
    saved.emplace_back("WWWWWWWWWWWWWWWW").Join();  // 16 of the widest letter
    for (int i = 1; i < kClaims; ++i) saved.emplace_back(fmt::format("Saved{}", i)).Join();
    RunFrames(1);
    for (ScriptedPhone& phone : saved) phone.Drop();
    RunSeconds(PhoneService::kGrace + 0.2f);
    // Claims follow the order of joining here, not the store's, so each player is looked up by
    // nickname to get its id.
    for (const ScriptedPhone& phone : saved) {
        ScriptedPhone& claimer = claimers.emplace_back("Claimer");
        claimer.Dial();
        claimer.SendText(Packet("hello", {{"code", service.RoomCode()}}));
        const auto player = std::ranges::find(service.Store().Players(), phone.nickname, &SavedPlayer::nickname);
        claimer.SendText(Packet("claim", {{"player", player->id}}));
    }
    RunFrames(2);
    ASSERT_EQ(service.ClaimedNickname(), saved[0].nickname);

    const Ref<SceneObject> plate = StripCanvas()->Require("Plate");
    const Rect strip = OnCanvas(plate);
    std::vector<Rect> lines;
    for (const char* line : {"Text", "Queue"}) {
        Label& label = *plate->Require(line)->GetComponent<Label>();
        const TextLayout& layout = label.Layout();
        SCOPED_TRACE(label.text);
        EXPECT_EQ(layout.glyphs.size(), DecodeUtf8(label.text).size()) << "nothing is cut off";
        // The layout may settle on a smaller size than the label asks for; equal sizes show that
        // the text fits without that.
        EXPECT_EQ(layout.size, label.size) << "nothing shrinks";
        EXPECT_GE(layout.size, 28);
        lines.push_back(OnCanvas(label.Object()));
    }
    // The upper edge is y plus height, since y points up. The queue line lies under the question,
    // so its top may not pass the question's lower edge.
    const auto top = [](const Rect& area) { return area.y + area.height; };
    EXPECT_LE(top(lines[1]), lines[0].y) << "the lines do not overlap";
    EXPECT_LE(top(lines[0]), top(strip));
    EXPECT_GE(lines[1].y, strip.y);
}

}  // namespace
}  // namespace palisk::test
