/*
 * Animates labels in three ways: typing a text out, waving its letters and counting dots. The
 * typewriter saves the label's text, empties the label and refills it from a routine, while the
 * wave shifts laid-out glyphs from a saved copy of their resting places.
 */
#include "framework/widgets/TextEffects.h"

namespace palisk {

REGISTER_CLASS(UITextTypeWriter, Component, delayToStart, delayBetweenChars, delayAfterPunctuation);
REGISTER_CLASS(AnimatedTextHeaderScript, Component, timeOffsetPerCharacter, sinSpeedMultiplier, verticalOffset);
REGISTER_CLASS(DotsScript, Component);

void UITextTypeWriter::OnEnable() {
    richLabel = GetComponent<Label>();
    // Must be saved before ChangeText empties the label.
    originalText = richLabel->text;
    ChangeText();
}

void UITextTypeWriter::OnDisable() {
    CancelCalls();
    StopRoutines();
    // Without this, the next OnEnable would take a half-typed text for the original.
    if (richLabel && !originalText.empty()) richLabel->text = originalText;
}

void UITextTypeWriter::ChangeText() {
    CancelCalls();
    StopRoutines();
    richLabel->text.clear();
    CallAfter(delayToStart, [this] { Start_PlayText(); });
}

void UITextTypeWriter::Start_PlayText() { Run(Type(originalText)); }

// Taking the story by value gives the routine its own copy, which the view `rest` points into
// across the waits.
Routine UITextTypeWriter::Type(std::string story) {
    bool lastCharPunctuation = false;
    for (std::string_view rest = story; !rest.empty();) {
        // The pause comes before the next character, so a text that ends in a full stop doesn't
        // wait after it.
        if (lastCharPunctuation) co_await Seconds(delayAfterPunctuation);
        const std::string_view character = rest.substr(0, FirstCharacterLength(rest));
        rest.remove_prefix(character.size());
        lastCharPunctuation = character == "," || character == ".";
        richLabel->text += character;
        co_await RealSeconds(delayBetweenChars);
    }
}

void AnimatedTextHeaderScript::OnCreate() {
    RichLabel::OnTextChanged.Add(this, &AnimatedTextHeaderScript::OnTextChanged);
    text = GetComponent<RichLabel>();
    meshInfo = text->Layout().glyphs;
}

void AnimatedTextHeaderScript::OnTextChanged(Ref<RichLabel> changed) {
    if (changed == text) meshInfo = text->Layout().glyphs;
}

void AnimatedTextHeaderScript::OnLateFrame() {
    std::vector<PlacedGlyph>& glyphs = text->Layout().glyphs;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const float phase = (Time::Now() + timeOffsetPerCharacter * i) * sinSpeedMultiplier;
        // Measured from the resting height, so the shifts don't add up from frame to frame. At the
        // default settings, neighbouring letters are 0.1 * 10 = 1 radian apart.
        glyphs[i].pen.y = meshInfo[i].pen.y + std::sin(phase) * verticalOffset;
    }
}

void DotsScript::OnFrame() {
    counterTime += Time::Delta();
    // At 4.5 seconds this gives 4 % 3 + 1 = 2 dots.
    GetComponent<Label>()->text.assign(int(counterTime) % 3 + 1, '.');
}

}  // namespace palisk
