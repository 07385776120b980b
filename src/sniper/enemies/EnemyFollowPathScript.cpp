#include "sniper/enemies/EnemyFollowPathScript.h"

#include "framework/extensions/Vector3Extensions.h"
#include "framework/waypoints/WaypointNodeScript.h"
#include "sniper/enemies/EnemyScript.h"

namespace palisk {

REGISTER_CLASS(EnemyFollowPathScript, Component);

namespace {
constexpr float kLift = 0.05f;    // metres above the path
constexpr float kArrival = 0.1f;  // metres
}  // namespace

void EnemyFollowPathScript::Initialize(Ref<EnemyScript> anEnemyScript, std::shared_ptr<WaypointPathData> aPathData) {
    if (!anEnemyScript || !aPathData || aPathData->nodes.empty()) {
        return Debug::LogError("[EnemyFollowPathScript] Either no enemyScript or NO pathData.");
    }
    enemyScript = anEnemyScript;
    pathData = std::move(aPathData);
    nodes = pathData->nodes;
    GetNextNode();
    enemyScript->SetFollowPathScript(this);
    enemyScript->OnDestroyed.Add(this, &EnemyFollowPathScript::EnemyDestroyed);
    movementSpeed = enemyScript->Record().speed;
    lookAtSpeed = enemyScript->Record().lookAtSpeed;
    enemyScript->SetState(EnemyStates::Move);
}

void EnemyFollowPathScript::GetNextNode() {
    lastNode = nodeIndex + 1 == std::ssize(nodes);
    targetNode = lastNode ? nodes.back()->GetSubNode() : nodes[++nodeIndex];
}

void EnemyFollowPathScript::OnFrame() {
    if (state == States::Hold || !targetNode) return;
    targetPosition = targetNode->GetPosition();
    Move();
    LookAtSmooth();
}

void EnemyFollowPathScript::Move() {
    Object()->SetPosition(
        MoveTowards(Object()->Position(), targetPosition + kUp * kLift, movementSpeed * Time::Delta()));
    distance = Length(Vector3Extensions::Flatten(targetPosition - Object()->Position()));
    if (distance >= kArrival) return;
    if (!lastNode) return GetNextNode();

    targetNode->AddOccupier(Object());
    targetNode->OnOccupiersCleared.Add(this, &EnemyFollowPathScript::OnOccupiersCleared);
    state = States::Hold;
    enemyScript->SetState(EnemyStates::Idle);
}

void EnemyFollowPathScript::LookAtSmooth(float aFactor) {
    const Vec3 ahead = Normalized(Vector3Extensions::Flatten(targetPosition - Object()->Position()));
    if (ahead != kZero) Object()->SetRotation(Lerp(Object()->Rotation(), LookRotation(ahead), aFactor));
}

void EnemyFollowPathScript::OnOccupiersCleared() {
    Unsubscribe();
    // One who is dying or cheering stays where he is.
    if (!enemyScript || IsPendingDestruction() || enemyScript->IsPendingDestruction()) return;
    enemyScript->SetState(EnemyStates::Move);
    state = States::Move;
    SetEnabled(true);  // the flinch that this cuts short will not do it
}

void EnemyFollowPathScript::EnemyDestroyed() {
    Unsubscribe();
    if (targetNode) targetNode->ClearOccupiers(Object());
}

void EnemyFollowPathScript::Unsubscribe() {
    if (targetNode) targetNode->OnOccupiersCleared.RemoveAll(this);
}

void EnemyFollowPathScript::OnDestroy() { EnemyDestroyed(); }

}  // namespace palisk
