/*
 * Scrolls the arch's screens by one common texture offset, which is set back to zero on
 * destruction because the materials outlive the component.
 */
#include "vehicles/track/TrackScripts.h"

#include "engine/render/Renderer.h"
#include "framework/debug/Debug.h"

namespace palisk {

REGISTER_CLASS(StartFinishTextureScrollScript, Component, speed);
REGISTER_CLASS(ReorderTrackHelperScript, Component);

void StartFinishTextureScrollScript::OnCreate() {
    for (const char* name : {"StartPanelsRightScreens", "StartPanelsLeftScreens", "StartArchMessageScreen"}) {
        const Ref<SceneObject> screen = Object()->FindDeep(name);
        const Ref<Renderer> renderer = screen ? screen->GetComponent<Renderer>() : nullptr;
        if (!renderer || !renderer->SharedMaterial()) return DestroyComponent();
        materials.push_back(renderer->SharedMaterial());
    }
    ScrollTo({});
}

void StartFinishTextureScrollScript::OnFrame() {
    const Vec2 moved = scrollVector + speed * Time::Delta();
    // A repeating picture looks the same one whole texture further on, so 1.03 can become 0.03.
    // The offset thus stays small and keeps its precision however long the scene runs.
    ScrollTo({std::fmod(moved.x, 1.0f), std::fmod(moved.y, 1.0f)});
}

void StartFinishTextureScrollScript::ScrollTo(Vec2 offset) {
    scrollVector = offset;
    for (const std::shared_ptr<Material>& material : materials) material->SetTextureOffset("_MainTex", offset);
}

void ReorderTrackHelperScript::OnFrame() { Debug::Log("hello {}", Time::Now()); }

}  // namespace palisk
