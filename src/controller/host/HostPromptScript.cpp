#include "controller/host/HostPromptScript.h"

#include <poll.h>
#include <unistd.h>

#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/save/SaveWarnings.h"
#include "service/PhoneService.h"

namespace palisk {
namespace {

constexpr std::size_t kMostWarnings = 4;  // waiting; more are printed only
constexpr Vec2 kStripSize{1500, 96};      // canvas units
constexpr Vec2 kStripOffset{0, -24};      // from the top edge
constexpr float kTextInset = 48;          // across, both sides together
constexpr float kPadding = 8;             // above and below the text
constexpr Color kStripColor{0.03f, 0.05f, 0.08f, 0.94f};
// The claims that wait go on a second, smaller line, so that the question keeps its full size with the widest name.
// The two lines take 8 units more than one: the strip then ends 128 units below the top, clear of the title screen's
// join panel.
constexpr float kQuestionSize = 40;
constexpr float kQuestionHeight = 52;
constexpr float kQueueHeight = 36;
constexpr float kQueueSize = 30;
constexpr Color kQueueColor{0.78f, 0.82f, 0.88f, 1};
// A warning may name a file in full, so it wraps rather than shrink or end in an ellipsis. At this size the longest,
// with the dated name of a damaged log, takes two lines, and the strip still ends 128 units below the top.
constexpr float kWarningSize = 32;

/// What has been typed into the terminal so far, without waiting.
std::string ReadTerminal() {
    // Reading from the background would suspend the whole game.
    if (isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) != getpgrp()) return {};
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    char typed[4096];
    const ssize_t count = poll(&terminal, 1, 0) > 0 ? read(STDIN_FILENO, typed, sizeof typed) : 0;
    return {typed, std::size_t(std::max<ssize_t>(0, count))};
}

std::string QuestionAbout(const std::string& nickname) {
    return fmt::format("A new phone wants to play as {}. Allow it? Y / N", nickname);
}

std::string MoreAsk(int phones) {
    if (phones <= 0) return "";
    return phones == 1 ? "1 more phone waits to ask." : fmt::format("{} more phones wait to ask.", phones);
}

Ref<Label> AddLine(const Ref<SceneObject>& plate, const char* name, float size) {
    const Ref<Label> line = SceneObject::Create(name, plate)->AddComponent<Label>();
    UiRect::Of(line->Object())->anchor = UiRect::Anchor::TopEdge;
    line->size = size;
    return line;
}

}  // namespace

REGISTER_CLASS(HostPromptScript, Component);

void HostPromptScript::Open() {
    if (SceneObject::FindComponentInScene<HostPromptScript>(Search::All)) return;
    SceneObject::Create("_HostPrompt")->AddComponent<HostPromptScript>();
}

void HostPromptScript::OnCreate() {
    Object()->KeepAcrossScenes();
    PhoneService::Get().OnStoreFailed.Add(this, &HostPromptScript::Warn);
    SaveWarnings::OnWarning.Add(this, &HostPromptScript::Warn);

    // A canvas of its own, which is drawn last because it is enabled last.
    strip = SceneObject::Create("Canvas", Object());
    strip->SetActive(false);
    strip->AddComponent<Canvas>();
    strip->AddComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::MatchMode::Expand;

    const Ref<SceneObject> plate = SceneObject::Create("Plate", strip);
    const Ref<UiRect> area = UiRect::Of(plate);
    area->anchor = UiRect::Anchor::Top;
    area->position = kStripOffset;
    area->size = kStripSize;
    const Ref<Plate> shape = plate->AddComponent<Plate>();
    shape->color = kStripColor;
    shape->radius = kStripSize.y / 4;

    label = AddLine(plate, "Text", kQuestionSize);
    queue = AddLine(plate, "Queue", kQueueSize);
    queue->color = kQueueColor;
}

void HostPromptScript::Show(std::string sentence, std::string waiting, bool wraps) {
    label->text = std::move(sentence);
    label->wrap = wraps;
    label->size = wraps ? kWarningSize : kQuestionSize;
    queue->text = std::move(waiting);
    const bool twoLines = !queue->text.empty();
    const float width = kStripSize.x - kTextInset;
    float textHeight = twoLines ? kQuestionHeight + kQueueHeight : kStripSize.y - 2 * kPadding;
    if (wraps) {
        const TextStyle style{
            .size = label->size, .minSize = label->size, .wrap = true, .lineHeight = label->lineHeight};
        const int lines = TextLayout::Make(label->text, style, {0, 0, width, 0}).lines;
        textHeight = std::max(textHeight, float(lines) * style.lineHeight * style.size);
    }
    UiRect::Of(strip->Require("Plate"))->size = {kStripSize.x, textHeight + 2 * kPadding};
    const Ref<UiRect> question = UiRect::Of(label->Object());
    question->position = {0, -kPadding};
    question->size = {-kTextInset, twoLines ? kQuestionHeight : textHeight};
    const Ref<UiRect> behind = UiRect::Of(queue->Object());
    behind->position = {0, -kPadding - kQuestionHeight};
    behind->size = {-kTextInset, kQueueHeight};
    queue->Object()->SetActive(twoLines);
    strip->SetActive(!label->text.empty());
}

void HostPromptScript::OnFrame() {
    FollowClaim();
    const PhoneService& service = PhoneService::Get();
    if (!claimed.empty()) return Show(QuestionAbout(claimed), MoreAsk(service.ClaimsWaiting()));
    // A warning's time runs only while it is on show, so that a claim asked over it does not cut it short. A key
    // pressed after it has been seen tells that it has been read.
    const bool read =
        shownFrames >= RoundToInt(kWarningTime / Time::kFrame) || (shownFrames > 0 && Input::AnyKeyDown());
    if (!warnings.empty() && read) {
        warnings.pop_front();
        shownFrames = 0;
    }
    if (!warnings.empty()) {
        ++shownFrames;
        return Show(warnings.front(), "", true);
    }
    const int outside = service.PhonesWithoutPlace();
    Show(outside == 0   ? ""
         : outside == 1 ? "A phone waits for a place in the room."
                        : fmt::format("{} phones wait for a place in the room.", outside),
         "");
}

void HostPromptScript::FollowClaim() {
    PhoneService& service = PhoneService::Get();
    const std::string before = std::exchange(claimed, service.ClaimedNickname());
    if (claimed.empty()) return;
    const std::string typed = ToLower(Trim(ReadTerminal()));
    if (claimed != before) {
        // What was typed before the question is no answer to it.
        fmt::print("{}\n", Escaped(QuestionAbout(claimed)));
    } else if (Input::GetKeyDown(Key::N) || typed.starts_with('n')) {
        service.AnswerClaim(false);
    } else if (Input::GetKeyDown(Key::Y) || Contains(ToLower(Input::TypedText()), "y") || typed.starts_with('y')) {
        service.AnswerClaim(true);
    }
}

void HostPromptScript::Warn(const std::string& sentence) {
    fmt::print("{}\n", Escaped(sentence));  // it may name a player
    if (std::ranges::count(warnings, sentence) || warnings.size() >= kMostWarnings) return;
    warnings.push_back(sentence);
}

}  // namespace palisk
