#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/branding/Branding.h"
#include "framework/debug/Debug.h"

namespace palisk {
namespace {

/// What a key does to the picture on its object.
struct PictureKey {
    std::string_view key;
    std::shared_ptr<Sprite> BrandingData::*picture;  // null keeps the picture
    bool BrandingData::*shown;                       // null leaves it on or off
};

constexpr PictureKey kPictureKeys[] = {
    {"Logo", &BrandingData::logo, &BrandingData::showLinks},
    {"BrandingButton", &BrandingData::logo, &BrandingData::showLinks},
    {"Badge", &BrandingData::badge, &BrandingData::showBadge},
    {"BrandingBadge", &BrandingData::badge, &BrandingData::showBadge},
    {"ShowBadge", nullptr, &BrandingData::showBadge},
    {"Splash", &BrandingData::splash, nullptr},
    {"SplashBackground", &BrandingData::splashBackground, nullptr},
    {"Advertisement", &BrandingData::advertisement, &BrandingData::showAdvertisement},
    {"ShowAdvertisement", nullptr, &BrandingData::showAdvertisement},
};

}  // namespace

/// Fills the picture or label on its object from the branding, once.
class ZBranding : public Component {
public:
    bool useKey = false;  // otherwise the object's name is the key
    std::string Key = "None";

private:
    void OnCreate() override {
        const BrandingData& branding = Branding::Current();
        if (!useKey) Key = Object()->name;
        Debug::Log("[ZBranding] {}, Branding.branding found: {}, with logo: {}", Object()->name, branding.name,
                   branding.logo ? branding.logo->AssetName() : "");
        if (Key == "SmallPrint") GetComponent<Label>()->text = branding.smallPrint;

        const auto entry = std::ranges::find(kPictureKeys, Key, &PictureKey::key);
        if (entry == std::end(kPictureKeys)) return;
        const Ref<Image> image = GetComponent<Image>();
        if (entry->picture) image->sprite = branding.*entry->picture;
        if (entry->shown) image->SetEnabled(branding.*entry->shown);
        if (Key == "Splash" && image->sprite) image->SetNativeSize();
    }
};
REGISTER_CLASS(ZBranding, Component, useKey, Key);

}  // namespace palisk
