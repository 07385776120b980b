// Small components that make the label on their object move.
#pragma once

#include "engine/ui/Label.h"

namespace palisk {

/// Types out the text that the label holds when its object appears, and gives it back whole when it goes.
class UITextTypeWriter : public Component {
public:
    float delayToStart = 0;              // game seconds
    float delayBetweenChars = 0.125f;    // real seconds; a frame at least
    float delayAfterPunctuation = 0.5f;  // game seconds, after a comma or a full stop
    std::string originalText;

    /// Starts over with `originalText`.
    void ChangeText();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Start_PlayText();
    Routine Type(std::string story);

    Ref<Label> richLabel;
};

/// Runs a wave through the letters of a RichLabel.
class AnimatedTextHeaderScript : public Component {
public:
    float timeOffsetPerCharacter = 0.1f;  // seconds
    float sinSpeedMultiplier = 10;        // radians a second
    float verticalOffset = 5;             // units

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnTextChanged(Ref<RichLabel> changed);

    Ref<RichLabel> text;
    std::vector<PlacedGlyph> meshInfo;  // at rest
};

/// One, two and three full stops, a second each.
class DotsScript : public Component {
private:
    void OnFrame() override;

    float counterTime = 0;
};

}  // namespace palisk
