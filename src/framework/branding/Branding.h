#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

class Sprite;

/// The logos, links and small print that the interface shows.
struct BrandingData {
    std::string name = "None";
    bool showLogo = false;
    bool showBadge = false;
    std::shared_ptr<Sprite> logo;
    std::shared_ptr<Sprite> badge;
    std::string defaultURL = "http://";
    bool showSplash = false;
    std::shared_ptr<Sprite> splash;
    std::shared_ptr<Sprite> splashBackground;
    std::string splashURL = "http://";
    bool showMoreGames = false;
    std::string moreGamesURL = "http://";
    bool showLinks = false;
    bool clickableLinks = false;
    bool showAdvertisement = false;
    std::shared_ptr<Sprite> advertisement;
    std::string advertisementURL = "http://";
    bool useLeaderBoards = false;
    bool allowSubmitScore = false;
    std::string smallPrint = "All names, places and events are fictional.";
    bool analytics = true;
    bool advertisements = true;
    std::string nonSerializableAssetPaths;
};
REFLECT(BrandingData, name, showLogo, showBadge, logo, badge, defaultURL, showSplash, splash, splashBackground,
        splashURL, showMoreGames, moreGamesURL, showLinks, clickableLinks, showAdvertisement, advertisement,
        advertisementURL, useLeaderBoards, allowSubmitScore, smallPrint, analytics, advertisements,
        nonSerializableAssetPaths);

/// Holds the branding in use: `Branding::Current().clickableLinks`.
class Branding {
public:
    static const BrandingData& Current() { return currentBrandingData; }

    /// Stores the record, without its adverts on platforms that have none.
    static void Initialize(BrandingData& data);
    static void Store(const BrandingData& data) { currentBrandingData = data; }
    /// Makes a blank record of that name the root's and the current one.
    static const BrandingData& New(std::string name);

private:
    static BrandingData currentBrandingData;
};

}  // namespace palisk
