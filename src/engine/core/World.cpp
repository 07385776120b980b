/*
 * Takes objects and components through their lives: made, linked, switched on, run in passes,
 * destroyed and freed. Changes to the tree or its flags are recorded first; Settle then works out
 * what is active and calls the hooks that follow. A component that starts running is enlisted for
 * the passes, which RunPass walks by priority. Destroy runs the last hooks and moves the dead to a
 * graveyard, which Sweep frees. All of this shares one `world` state, and hooks may change it
 * midway, hence the Refs and the loops by index.
 */
#include "engine/core/World.h"

#include "engine/core/Frame.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Serialization.h"

namespace palisk {
namespace {

constexpr int kMaxUnloadRounds = 8;  // destruction hooks may make new objects, which must go too

// `spell` is the component's count at enlisting, and an entry is good only while the two match.
// Switched off and on again, a component goes from spell 1 to 3, so its old entry drops out and it
// does not run twice in a pass.
struct PassEntry {
    Ref<Component> component;
    std::uint32_t spell;
    int priority;
};

// Hooks can enlist components while RunPass walks `entries`. Adding them there would invalidate
// the walk, so they wait in `newcomers`.
struct PassList {
    std::vector<PassEntry> entries;    // by priority
    std::vector<PassEntry> newcomers;  // join when the pass next begins
};

struct State {
    std::vector<SceneObject*> roots;
    std::vector<Ref<Component>> unstarted;
    PassList passes[3];
    std::vector<Ref<Tracked>> doomed;
    std::vector<Tracked*> graveyard;
};

State& world = *new State;  // assets that own templates are still being destroyed after main

}  // namespace

SceneObject& World::NewDetached(std::string name, SceneObject* parent) {
    SceneObject& object = *new SceneObject;
    object.name = std::move(name);
    if (parent) Link(object, parent);
    return object;
}

Component& World::AddComponent(SceneObject& object, const Type& componentClass) {
    if (!componentClass.create) throw std::logic_error(std::string(componentClass.name) + " lacks its REGISTER_CLASS");
    auto* component = static_cast<Component*>(componentClass.create());
    object.Adopt(component);
    return *component;
}

// Components get only their class and enabled flag here. `copies` pairs each original with its
// twin, from which CloneDetached fills in the fields.
SceneObject& World::CopyTree(const SceneObject& original, SceneObject* parent,
                             std::vector<std::pair<const Tracked*, Tracked*>>& copies) {
    SceneObject& copy = NewDetached(original.name, parent);
    copy.tag = original.tag;
    copy.isStatic = original.isStatic;
    copy.layer = original.layer;
    copy.activeSelf = original.activeSelf;
    copy.localPosition = original.localPosition;
    copy.localRotation = original.localRotation;
    copy.localScale = original.localScale;
    copies.emplace_back(&original, &copy);
    for (const Component* component : original.components) {
        Component& twin = AddComponent(copy, ClassType(typeid(*component)));
        twin.status.enabled = component->status.enabled;
        copies.emplace_back(component, &twin);
    }
    for (const SceneObject* child : original.children) CopyTree(*child, &copy, copies);
    return copy;
}

SceneObject& World::CloneDetached(const SceneObject& original) {
    std::vector<std::pair<const Tracked*, Tracked*>> copies;
    SceneObject& clone = CopyTree(original, nullptr, copies);
    const std::function<Tracked*(Tracked*)> remap = [&](Tracked* target) {
        const auto found = std::ranges::find_if(copies, [&](const auto& pair) { return pair.first == target; });
        return found == copies.end() ? target : found->second;
    };
    // Fields are copied only once all twins exist, since a Ref may point to something later in the
    // tree. Targets outside the tree stay as they are. Scene objects are passed over because
    // CopyTree has already set their values.
    for (const auto& [from, to] : copies) {
        if (typeid(*from) != typeid(SceneObject)) CopyValue(ValueOf(*from), ValueOf(*to), remap);
    }
    return clone;
}

void World::Unlink(SceneObject& object) {
    if (object.parent) std::erase(object.parent->children, &object);
    if (object.inScene) std::erase(world.roots, &object);
    object.parent = nullptr;
    object.inScene = false;
}

void World::Link(SceneObject& object, SceneObject* parent) {
    // Leaving the old list first keeps an object in one place only. `inScene` marks roots alone;
    // an object below takes its standing from its parent in UpdateActive.
    Unlink(object);
    object.parent = parent;
    object.inScene = !parent;
    (parent ? parent->children : world.roots).push_back(&object);
    object.InvalidatePose();
}

const std::vector<SceneObject*>& World::Roots() { return world.roots; }

void World::UpdateActive(SceneObject& object, std::vector<Ref<Component>>& affected) {
    const bool active = object.activeSelf && !object.dying && (object.parent ? object.parent->active : object.inScene);
    // Descendants derive their flag from this one, so the walk ends here if it stays. One whose
    // own flag changed must be given to Settle as a tree itself.
    if (active == object.active) return;
    object.active = active;
    for (Component* component : object.components) {
        if (!active) Scheduler::Stop(*component);
        affected.push_back(component);
    }
    for (SceneObject* child : object.children) UpdateActive(*child, affected);
}

void World::Settle(const std::vector<SceneObject*>& trees) {
    std::vector<Ref<Component>> affected;
    for (SceneObject* tree : trees) UpdateActive(*tree, affected);
    for (const Ref<Component>& component : affected) {
        if (component) Settle(*component);
    }
}

// Flags are read afresh around each hook, because any hook may have switched anything.
void World::Settle(Component& component) {
    Component::Status& status = component.status;
    const auto present = [&] { return component.attachedTo->active && !status.dying; };
    // OnCreate comes once, when the object is first active, even if the component is disabled.
    if (!status.created && present()) {
        status.created = true;
        Frame::Guard(&component, "OnCreate", [&] { component.OnCreate(); });
    }
    if (status.running == (status.enabled && present())) return;
    // Flipped before the hook, so that a nested Settle sees the change as made. The new spell
    // voids older pass entries.
    status.running = !status.running;
    ++status.spell;
    if (status.running) {
        Enlist(component);
        Frame::Guard(&component, "OnEnable", [&] { component.OnEnable(); });
    } else {
        Frame::Guard(&component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void World::Enlist(Component& component) {
    // A component switched off and on before its first frame can be listed twice; `started` keeps
    // the hook to one call.
    if (!component.status.started) world.unstarted.push_back(&component);
    const PassEntry entry{&component, component.status.spell, component.Priority()};
    for (const Pass pass : {PhysicsPass, FramePass, LatePass}) {
        if (!component.status.skipsPass[pass]) world.passes[pass].newcomers.push_back(entry);
    }
}

void World::RunFirstFrames() {
    // By index, because OnFirstFrame may enable more components, which get their first frame in
    // this same loop. One that is not running is dropped, and Enlist lists it again when it next
    // runs.
    for (std::size_t i = 0; i < world.unstarted.size(); ++i) {
        Component* component = world.unstarted[i].Get();
        if (!component || !component->status.running || component->status.started) continue;
        component->status.started = true;
        Frame::Guard(component, "OnFirstFrame", [&] { component->OnFirstFrame(); });
    }
    world.unstarted.clear();
}

void World::RunPass(Pass pass) {
    static constexpr struct {
        std::string_view name;
        void (Component::*call)();
    } kHooks[] = {{"OnPhysicsStep", &Component::OnPhysicsStep},
                  {"OnFrame", &Component::OnFrame},
                  {"OnLateFrame", &Component::OnLateFrame}};

    // Comes before the merge, so that components enabled by a first frame still join this pass.
    RunFirstFrames();
    auto& [entries, newcomers] = world.passes[pass];
    for (const PassEntry& entry : newcomers) {
        // Equal priorities keep their order of arrival: a 0 put into 0, 0, 5 lands third.
        entries.insert(std::ranges::upper_bound(entries, entry.priority, {}, &PassEntry::priority), entry);
    }
    newcomers.clear();

    const auto& hook = kHooks[pass];
    std::size_t kept = 0;
    for (const PassEntry& entry : entries) {
        Component* component = entry.component.Get();
        if (!component || component->status.spell != entry.spell) continue;
        Frame::Guard(component, hook.name, [&] { (component->*hook.call)(); });
        // Survivors move to the front, and `kept` never passes the entry being read, so nothing
        // unread is overwritten. The flag is read after the hook, so a component that raises it
        // there leaves the list.
        if (!component->status.skipsPass[pass]) entries[kept++] = entry;
    }
    entries.resize(kept);
}

void World::Doom(SceneObject& object) {
    if (!std::exchange(object.doomed, true)) world.doomed.push_back(&object);
}

void World::Doom(Component& component) {
    if (!std::exchange(component.status.doomed, true)) world.doomed.push_back(&component);
}

// Three sweeps over all the trees (disable, destroy hooks, expiry), so that no hook meets a dead neighbour.
void World::Destroy(const std::vector<SceneObject*>& trees) {
    std::vector<SceneObject*> victims;
    for (SceneObject* tree : trees) {
        // Marked before any hook runs, so a nested Destroy of the same tree does nothing.
        if (!std::exchange(tree->dying, true)) victims.push_back(tree);
    }
    Settle(victims);
    for (SceneObject* victim : victims) Dismantle(*victim);
    for (SceneObject* victim : victims) {
        Unlink(*victim);
        Bury(*victim);
    }
}

void World::Dismantle(SceneObject& object) {
    object.dying = true;
    for (const Ref<Component>& component : object.GetComponents()) {
        if (component && !component->status.dying) Dismantle(*component);
    }
    for (const Ref<SceneObject>& child : object.Children()) {
        // A hook may have moved the child elsewhere, and then it is passed over.
        if (child && child->parent == &object) Dismantle(*child);
    }
}

void World::Dismantle(Component& component) {
    // With `dying` set first, Settle can only switch the component off, and it skips OnCreate.
    // OnDestroy goes only to those that had OnCreate.
    component.status.dying = true;
    Scheduler::Stop(component);
    Settle(component);
    if (component.status.created) Frame::Guard(&component, "OnDestroy", [&] { component.OnDestroy(); });
}

void World::Destroy(Component& component) {
    if (component.status.dying) return;
    Dismantle(component);
    std::erase(component.attachedTo->components, &component);
    Bury(component);
}

void World::Bury(SceneObject& object) {
    // An object must enter the graveyard only once, or Sweep would delete it twice.
    if (!object.Life()) return;
    object.dying = true;
    object.Expire();
    for (Component* component : object.components) Bury(*component);
    for (SceneObject* child : object.children) Bury(*child);
    world.graveyard.push_back(&object);
}

void World::Bury(Component& component) {
    if (!component.Life()) return;
    component.status.dying = true;
    component.Expire();
    world.graveyard.push_back(&component);
}

void World::DestroyScene(bool keptObjectsToo) {
    for (int round = 0; round < kMaxUnloadRounds; ++round) {
        // A copy, since Destroy erases from the list of roots itself.
        std::vector<SceneObject*> leaving = world.roots;
        std::erase_if(leaving, [&](SceneObject* root) { return root->persistent && !keptObjectsToo; });
        if (leaving.empty()) return;
        Destroy(leaving);
    }
}

void World::Sweep() {
    for (std::size_t i = 0; i < world.doomed.size(); ++i) {
        // Held as a copy, because destroy hooks may doom more and make the vector move.
        const Ref<Tracked> victim = world.doomed[i];
        if (const auto object = victim.As<SceneObject>()) object->DestroyNow();
        if (const auto component = victim.As<Component>()) Destroy(*component);
    }
    world.doomed.clear();
    // By index: freeing a component can release a template, which buries more.
    for (std::size_t i = 0; i < world.graveyard.size(); ++i) delete world.graveyard[i];
    world.graveyard.clear();
}

}  // namespace palisk
