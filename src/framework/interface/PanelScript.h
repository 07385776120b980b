// Base of every big-screen panel. A panel is shown by activating its object and hidden by deactivating it.
//
// Showing hooks its buttons to OnButton, calls InitializeSpecific and then plays the intro (Sequence), or goes straight
// to its end (SkipSequence) when the intro has run before and is run-once or was skipped. Hiding unhooks the buttons,
// calls ShutDownSpecific and ends the panel's routines. All of it happens inside the activating call.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Pointer.h"

namespace palisk {

class TextField;

using GenericPanelCallback = Event<>;

class PanelScript : public Component, public IPointerDownHandler {
public:
    bool sequenceRunOnce = true;
    bool sequenceSkippable = true;
    bool sequenceSkip = false;  // skipped by input; stays set, so that the next showing skips too
    bool sequenceInProgress = false;
    bool sequenceRanOnce = false;
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<TextField>> inputFields;
    std::vector<Ref<SceneObject>> selectableObjects;
    GenericPanelCallback OnSequenceStarted;
    GenericPanelCallback OnSequenceSkipped;  // the intro has ended, by itself or not

    void OnPointerDown(const PointerData&) override {}

    /// Runs Sequence under the routine name "Sequence".
    virtual void StartSequence();
    /// Does not stop a running Sequence.
    virtual void SkipSequence();

    virtual void EnableButtons();
    virtual void DisableButtons();
    virtual void GetAllSelectableObjects();
    virtual void CheckNew();

    /// Passes the object's name on.
    virtual void OnButton(Ref<SceneObject> aButtonObject);
    /// The base only logs the press; overrides call it first.
    virtual void OnButton(const std::string& aButtonName);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Skips the intro on the "Skip" button.
    void OnFrame() override;

    virtual void Initialize();
    virtual void InitializeSpecific() {}
    virtual void ShutDown();
    virtual void ShutDownSpecific() {}
    virtual Routine Sequence();
    virtual void SetButtons();
    virtual void ClearButtons();

    // For subclasses. Paths are from the panel's object, and a missing child is a fault.

    Ref<SceneObject> Child(std::string_view path) const { return Object()->Require(path); }
    void Show(std::string_view path, bool shown = true) const { Child(path)->SetActive(shown); }
    void Hide(std::string_view path) const { Show(path, false); }
    /// Shows the child and restarts the tweens on and under it.
    void Play(std::string_view path) const;
    /// Into the label on that child.
    void SetText(std::string_view path, std::string text) const;
    /// Every direct child of the panel, or of the child at `path`.
    void ShowChildren(bool shown, std::string_view path = ".") const;
    /// Logs "[<class name>] " + text.
    void LogStep(std::string_view text) const;
    /// Marks the intro as over without raising OnSequenceSkipped.
    void EndSequence();
};

class SettingsPanelScript : public PanelScript {};

}  // namespace palisk
