#pragma once

#include "engine/core/Component.h"

namespace palisk {

/// Keeps the label of an option button saying how its setting stands: the text of "Sound" + On or Off + "Text", or of
/// "Quality" + Low, Medium or High + "Text".
class SettingCaption : public Component {
public:
    enum class Setting { Sound, Quality };

    Setting setting = Setting::Sound;

private:
    void OnEnable() override { OnLateFrame(); }
    void OnLateFrame() override;
};
REFLECT_ENUM(SettingCaption::Setting, Sound, Quality);

}  // namespace palisk
