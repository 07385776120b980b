#pragma once

#include "engine/core/Component.h"

namespace palisk {

/// Tells how to join: fills the label "Address" below its object, and draws the same address as a QR code over the
/// rectangle of the child "Code", which should be square. Its object hides while no web server runs.
class JoinCodeScript : public Component {
    void OnEnable() override;
};

}  // namespace palisk
