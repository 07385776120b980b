// The life cycle of objects and components: who runs, in what order, and when memory goes. Private to the engine.
#pragma once

#include "engine/core/Component.h"

namespace palisk {

class World {
public:
    enum Pass { PhysicsPass, FramePass, LatePass };

    /// An object of a tree outside the scene, where no hook runs until its root is linked and settled.
    static SceneObject& NewDetached(std::string name, SceneObject* parent);
    /// Throws when the class cannot be made.
    static Component& AddComponent(SceneObject& object, const Type& componentClass);
    static SceneObject& CloneDetached(const SceneObject& original);

    /// Hangs the object under a parent, or among the scene's roots, and runs no hook yet.
    static void Link(SceneObject& object, SceneObject* parent);
    /// Brings the active flags of these trees up to date, all of them first, and then runs the hooks that follow.
    static void Settle(std::initializer_list<SceneObject*> trees) { Settle(std::vector(trees)); }
    static void Settle(const std::vector<SceneObject*>& trees);
    /// Runs whatever hooks bring one component in line with its flags.
    static void Settle(Component& component);
    static const std::vector<SceneObject*>& Roots();

    static void Doom(SceneObject& object);
    static void Doom(Component& component);
    static void Destroy(const std::vector<SceneObject*>& trees);
    static void Destroy(Component& component);
    static void DestroyScene(bool keptObjectsToo);
    /// Destroys what is doomed and frees what has been destroyed. No hook or routine may be running.
    static void Sweep();

    static void RunFirstFrames();
    static void RunPass(Pass pass);

private:
    static void Unlink(SceneObject& object);
    static void UpdateActive(SceneObject& object, std::vector<Ref<Component>>& affected);
    static void Enlist(Component& component);
    static void Dismantle(SceneObject& object);
    static void Dismantle(Component& component);
    static void Bury(SceneObject& object);
    static void Bury(Component& component);
    static SceneObject& CopyTree(const SceneObject& original, SceneObject* parent,
                                 std::vector<std::pair<const Tracked*, Tracked*>>& copies);
};

}  // namespace palisk
