// The garage's three on-screen shop lists. They buy from and choose into the interface's own wallet, and hand a choice
// on to the master phone's player. Child i of a list's container is the button of its item i.
#pragma once

#include "panels/setup/SetUpPanelScript.h"

namespace palisk {

class ShopListPanelScript : public AirConsolePanelScript {
public:
    void OnButton(const std::string& aButtonName) override;
    using PanelScript::OnButton;

protected:
    using Slot = SetUpPanelScript::Slot;

    ShopListPanelScript(Slot sold, std::string container, std::string spriteFolder, std::vector<std::string> items);

    virtual void GoBack() = 0;
    /// An item has been chosen.
    virtual void GoOn() = 0;

private:
    /// Neither phones nor the skip button are read.
    void OnFrame() override {}
    void InitializeSpecific() override;

    void ShowStock();
    void SetItemButton(int index);
    void OnItem(Ref<SceneObject> button);
    void Choose(const std::string& item);

    Slot slot;
    std::string itemButtons;
    std::string iconFolder;
    std::vector<std::string> allItems;
};

class CarsPanelScript : public ShopListPanelScript {
public:
    CarsPanelScript();

private:
    void GoBack() override;
    void GoOn() override;
};

class PrimaryWeaponsPanelScript : public ShopListPanelScript {
public:
    PrimaryWeaponsPanelScript();

private:
    void GoBack() override;
    void GoOn() override;
};

class SecondaryWeaponsPanelScript : public ShopListPanelScript {
public:
    SecondaryWeaponsPanelScript();

private:
    void GoBack() override;
    void GoOn() override;
};

}  // namespace palisk
