// A band along the path that its object has just travelled, turned towards each camera. In data:
//
//     RibbonTrail:
//       materials: [Materials/Effects/Ribbon_Material]     # u runs from head to tail, v across
//       time: 0.4
//       width: [[0, 0.2], [1, 0]]
//       color: [[0, "#fff0c0"], [1, "#ff802000"]]
#pragma once

#include <deque>

#include "engine/core/Curve.h"
#include "engine/particles/EffectRenderer.h"
#include "engine/particles/Gradient.h"

namespace palisk {

class RibbonTrail : public EffectRenderer {
public:
    float time = 0.5f;                    // seconds for which a point of the path shows
    float minDistance = 0.2f;             // metres between points
    Curve width = Curve::Constant(0.2f);  // metres, over a point's life from 0 to 1
    Gradient color;                       // likewise

    /// Forgets the path, as after a teleport; the new one starts where the object is now.
    void Clear();

    Bounds WorldBounds() const override;
    void Draw(const Camera& camera, DrawQueue& queue) override;

private:
    struct Point {
        Vec3 position;
        float age = 0;
    };

    void OnActivated() override;
    void OnDeactivated() override { points.clear(); }
    bool Advance(float seconds) override;

    std::deque<Point> points;  // the newest first
};

}  // namespace palisk
