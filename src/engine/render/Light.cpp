/*
 * Keeps the running lights in the order of enabling. Sun picks the directional one with the
 * highest intensity; among equals the one enabled first wins, as only a greater intensity replaces
 * it.
 */
#include "engine/render/Light.h"

namespace palisk {
namespace {

auto& running = *new std::vector<Light*>;  // never destroyed: objects may outlive statics

}  // namespace

REGISTER_CLASS(Light, Component, kind, color, intensity, range, shadows, shadowStrength);

void Light::OnEnable() { running.push_back(this); }
void Light::OnDisable() { std::erase(running, this); }
const std::vector<Light*>& Light::All() { return running; }

Ref<Light> Light::Sun() {
    Light* brightest = nullptr;
    for (Light* light : running) {
        if (light->kind == Kind::Directional && (!brightest || light->intensity > brightest->intensity))
            brightest = light;
    }
    return brightest;
}

}  // namespace palisk
