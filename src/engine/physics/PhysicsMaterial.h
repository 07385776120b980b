#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// How a surface rubs and bounces. A collider without one has the defaults below.
class PhysicsMaterial : public Asset {
public:
    /// How the values of two touching surfaces become one. When they disagree the later rule wins.
    enum class Combine { Average, Minimum, Multiply, Maximum };

    float friction = 0.6f;
    float restitution = 0;  // share of the closing speed that comes back
    Combine frictionCombine = Combine::Average;
    Combine restitutionCombine = Combine::Average;

    float FrictionWith(const PhysicsMaterial& other) const;
    float RestitutionWith(const PhysicsMaterial& other) const;
};
REFLECT_ENUM(PhysicsMaterial::Combine, Average, Minimum, Multiply, Maximum);

}  // namespace palisk
