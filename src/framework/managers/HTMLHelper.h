#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

/// What a web build knows about its hosting page.
class HTMLHelper : public Manager<HTMLHelper, Lifetime::Run> {
public:
    static inline bool callsAllowed = false;

    std::string Browser = "Offline";
    std::string Domain = "localhost";
    std::string PlaylistURL = "localhost";

private:
    void OnManagerCreate() override;
};

}  // namespace palisk
