#pragma once

#include "framework/waypoints/WaypointPathData.h"

namespace palisk {

class EnemyScript;

/// Walks an enemy along a path and has it queue at the end. When one of a queue dies, the others move up.
class EnemyFollowPathScript : public Component {
public:
    enum class States { Move, Hold };

    Ref<EnemyScript> enemyScript;
    std::shared_ptr<WaypointPathData> pathData;
    WaypointPathData::Nodes nodes;
    States state = States::Move;
    bool lastNode = false;  // `targetNode` is where it will stand
    int nodeIndex = -1;
    Ref<WaypointNodeScript> targetNode;
    Vec3 targetPosition;
    float distance = 0;
    float movementSpeed = 3;  // metres per second
    float lookAtSpeed = 1;    // share of a turn made each frame

    void Initialize(Ref<EnemyScript> anEnemyScript, std::shared_ptr<WaypointPathData> aPathData);
    void GetNextNode();
    void Move();
    void LookAtSmooth() { LookAtSmooth(lookAtSpeed); }
    void LookAtSmooth(float aFactor);
    void OnOccupiersCleared();
    void EnemyDestroyed();

private:
    void OnFrame() override;
    void OnDestroy() override;
    void Unsubscribe();
};

}  // namespace palisk
