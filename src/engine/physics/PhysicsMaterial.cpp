/*
 * Turns the friction and restitution of two touching surfaces into one value each.
 */
#include "engine/physics/PhysicsMaterial.h"

namespace palisk {

REGISTER_CLASS(PhysicsMaterial, Asset, friction, restitution, frictionCombine, restitutionCombine);

namespace {

float Combined(float a, float b, PhysicsMaterial::Combine rule) {
    switch (rule) {
        case PhysicsMaterial::Combine::Minimum: return std::min(a, b);
        case PhysicsMaterial::Combine::Multiply: return a * b;
        case PhysicsMaterial::Combine::Maximum: return std::max(a, b);
        default: return (a + b) / 2;
    }
}

}  // namespace

float PhysicsMaterial::FrictionWith(const PhysicsMaterial& other) const {
    // The greater enumerator wins, so the order in Combine is the ranking: Average against
    // Multiply gives Multiply, and 0.5 with 0.4 becomes 0.2, whichever side asks.
    return Combined(friction, other.friction, std::max(frictionCombine, other.frictionCombine));
}

float PhysicsMaterial::RestitutionWith(const PhysicsMaterial& other) const {
    return Combined(restitution, other.restitution, std::max(restitutionCombine, other.restitutionCombine));
}

}  // namespace palisk
