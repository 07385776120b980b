#pragma once

#include "engine/core/Roster.h"
#include "engine/render/Renderer.h"

namespace palisk {

/// Base of the renderers that simulate what they show. They advance after the late hooks, on game time, seen or not.
///
/// Disabling the component only hides the effect, so it may be switched per camera like any renderer. Deactivating its
/// object ends the effect, and activating it begins a new one.
class EffectRenderer : public Renderer {
public:
    static void AdvanceAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnActivated() = 0;
    virtual void OnDeactivated() = 0;
    /// Has Advance called every frame until it returns false or the object is deactivated.
    void Wake();
    virtual bool Advance(float seconds) = 0;

    /// The size of one of the object's units in the world.
    float EffectScale() const { return std::abs(Object()->WorldScale().x); }

private:
    bool Step();
    void End();

    RosterSeat seat;
    bool begun = false;
};

}  // namespace palisk
