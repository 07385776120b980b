/*
 * Checks what the interface does with pictures that were never supplied: branding images lose
 * their sprite, while an options icon keeps the one it has. Both cases build images through
 * PictureOn, which gives them a sprite of their own, so that a cleared one can be told from one
 * left alone.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/branding/Branding.h"
#include "framework/interface/OptionsButtons.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

Ref<Image> PictureOn(const std::string& name, std::shared_ptr<Sprite> sprite, Ref<SceneObject> parent = {}) {
    const Ref<Image> image = SceneObject::Create(name, parent)->AddComponent<Image>();
    image->sprite = std::move(sprite);
    return image;
}

// A title may leave out every picture of its branding, and no icon atlas is ever made.
TEST(Branding, PicturesThatNobodySuppliedAreNoFault) {
    BrandingData branding;
    branding.showLinks = true;
    Branding::Store(branding);
    const auto own = std::make_shared<Sprite>();
    const struct {
        const char* key;
        bool shown;
    } cases[] = {{"Logo", true}, {"BrandingButton", true}, {"Badge", false}, {"Splash", true}};
    for (const auto& [key, shown] : cases) {
        SCOPED_TRACE(key);
        const Ref<Image> image = PictureOn(key, own);
        // The object's name is the key of the picture, so the name has to be set before the
        // component is added.
        image->Object()->AddComponent("ZBranding");
        EXPECT_EQ(image->sprite, nullptr);
        EXPECT_EQ(image->IsEnabled(), shown);
    }
    EXPECT_EQ(CountLogged("Branding.branding found: None, with logo: "), std::ssize(cases));

    const Ref<SceneObject> strip = SceneObject::Create("Options");
    // Asleep while it is put together, so that the button and its icon are in place when the strip
    // is switched on.
    strip->SetActive(false);
    const Ref<OptionsButtons> buttons = strip->AddComponent<OptionsButtons>();
    buttons->audioToggleButton = SceneObject::Create("AudioToggleButton", strip);
    const Ref<Image> icon = PictureOn("Icon", own, buttons->audioToggleButton);
    strip->SetActive(true);
    // The test sets only the button; the icon has to be found beneath it.
    EXPECT_EQ(buttons->audioToggleIcon, icon);
    EXPECT_EQ(icon->sprite, own);
}

}  // namespace
}  // namespace palisk::test
