/*
 * Keeps the enabled environments in the order of enabling, so that Current can answer with the
 * newest; when that one is disabled, the one enabled before it takes over again.
 */
#include "engine/render/Environment.h"

namespace palisk {
namespace {

auto& running = *new std::vector<Environment*>;  // never destroyed: objects may outlive statics

}  // namespace

REGISTER_CLASS(Environment, Component, sky, ambientColor, groundBounce, fog, fogMode, fogColor, fogDensity, fogStart,
               fogEnd, reflection, reflectionIntensity, groundHeight);

void Environment::OnEnable() { running.push_back(this); }
void Environment::OnDisable() { std::erase(running, this); }

Environment& Environment::Current() {
    static auto& defaults = *new Environment;
    return running.empty() ? defaults : *running.back();
}

}  // namespace palisk
