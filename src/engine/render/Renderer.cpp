/*
 * Keeps the list of running renderers and their material slots. Each renderer knows its own place
 * in the list, so OnDisable can fill the gap with the last one instead of searching, which changes
 * the order.
 */
#include "engine/render/Renderer.h"

namespace palisk {
namespace {

auto& running = *new std::vector<Renderer*>;  // never destroyed: objects may outlive statics

}  // namespace

REGISTER_CLASS(Renderer, Component, materials, castShadows, receiveShadows, sortBias);

const std::vector<Renderer*>& Renderer::All() { return running; }

void Renderer::OnEnable() {
    listIndex = int(running.size());
    running.push_back(this);
}

void Renderer::OnDisable() {
    if (listIndex < 0) return;
    running[listIndex] = running.back();
    // Must precede the -1 below: when this is the last renderer, the line writes to its own index.
    running[listIndex]->listIndex = listIndex;
    running.pop_back();
    listIndex = -1;
}

void Renderer::SetSharedMaterials(Materials shared) {
    materials = std::move(shared);
    OnMaterialsChanged();
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    const Materials& shared = SharedMaterials();
    return shared.empty() ? nullptr : shared.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> shared) {
    Materials changed = SharedMaterials();
    if (changed.empty()) changed.emplace_back();
    changed.front() = std::move(shared);
    SetSharedMaterials(std::move(changed));
}

std::shared_ptr<Material> Renderer::OwnMaterial(int slot) {
    const std::size_t count = std::max<std::size_t>(SharedMaterials().size(), slot + 1);
    materials.resize(count);
    ownCopies.resize(count);
    // A material assigned since the last copy differs from the one in ownCopies and is copied in
    // turn; otherwise the same copy is returned.
    if (!materials[slot] || materials[slot] != ownCopies[slot]) {
        materials[slot] = ownCopies[slot] = (materials[slot] ? materials[slot] : Material::Default())->Copy();
        OnMaterialsChanged();
    }
    return materials[slot];
}

}  // namespace palisk
