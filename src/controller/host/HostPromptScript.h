#pragma once

#include <deque>

#include "engine/core/Component.h"

namespace palisk {

class Label;

/// Speaks to whoever sits at the keyboard, in a strip over the game and in the terminal: asks whether a phone may take
/// over a saved player (and, on a second line, how many more claims wait their turn), warns of what went wrong with
/// saved data (progress that could not be stored or read, a file set aside), and, with nothing else to say, counts the
/// phones that wait for a place in the room. Warnings take turns on the strip, whole on as many lines as they need,
/// each for kWarningTime on show or until a key is pressed; one that is on show or waiting already is not shown twice.
class HostPromptScript : public Component {
public:
    static constexpr float kWarningTime = 30;  // real seconds, time enough to read a file's name and note it

    /// Makes the one prompt, unless it is there.
    static void Open();

private:
    void OnCreate() override;
    void OnFrame() override;

    void FollowClaim();
    /// Puts a sentence on the strip, with the claims that wait on a line below it; hides the strip without one.
    void Show(std::string sentence, std::string waiting, bool wraps = false);
    void Warn(const std::string& sentence);

    Ref<SceneObject> strip;
    Ref<Label> label;
    Ref<Label> queue;  // the claims that wait behind the one asked about
    std::string claimed;
    std::deque<std::string> warnings;  // the first is on show
    int shownFrames = 0;               // that the first has been on show
};

}  // namespace palisk
