#pragma once

#include "engine/core/Component.h"

namespace palisk {

class Label;

/// Lists every connected player's touch latency on the label of its object.
class LatencyTextScript : public Component {
public:
    int updateRate = 10;  // frames between refreshes
    std::string message;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<Label> latencyText;
};

}  // namespace palisk
