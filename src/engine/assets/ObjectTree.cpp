/*
 * Turns a tree of JSON nodes into scene objects in two passes: Shape makes objects and components
 * from the top down, then ReadFields fills the components in, while Link resolves the paths among
 * their fields. The tree grows detached, so a bad node throws before the scene has changed. Spawn
 * and SpawnScene link the finished roots into the scene first and settle them after.
 */
#include "engine/assets/ObjectTree.h"

#include "engine/core/World.h"

namespace palisk::ObjectTree {
namespace {

// Shape refuses a key that is not listed here, so a misspelt one is an error.
constexpr std::string_view kNodeKeys[] = {"name", "position", "rotation", "scale",      "layer",
                                          "tag",  "active",   "static",   "components", "children"};

/// Makes all objects and components first and reads the components' fields after, so references can point anywhere.
class Builder {
public:
    explicit Builder(ReadOptions how) : options(std::move(how)) {}

    Ref<SceneObject> Build(const Json& node) {
        root = &World::NewDetached({}, nullptr);
        try {
            Shape(*root, node);
            for (const auto& [component, fields] : unread) ReadFields(*component, *fields);
        } catch (...) {
            root->DestroyNow();
            throw;
        }
        return root;
    }

private:
    template <class T>
    T Field(const Json& node, std::string_view key, T value) const {
        ReadValue(node[key], ValueOf(value), options);
        return value;
    }

    static const std::vector<Json>& ListOf(const Json& node, std::string_view key) {
        const Json& list = node[key];
        if (!list.IsNull() && !list.IsArray()) throw DataError(list.source, fmt::format("\"{}\" must be a list", key));
        return list.Items();
    }

    // A value that is neither text nor a number becomes -1 and fails the range check, as a number
    // outside 0 to kCount - 1 does.
    static int LayerOf(const Json& json) {
        const auto layer = json.IsText() ? Layers::Find(json.AsText()) : json.AsInt(-1);
        if (layer < 0 || layer >= Layers::kCount) throw DataError(json.source, "unknown layer " + json.Dump());
        return int(layer);
    }

    void Shape(SceneObject& object, const Json& node) {
        if (!node.IsObject()) throw DataError(node.source, "expected an object's name, pose, components or children");
        for (const auto& [key, value] : node.Members()) {
            if (std::ranges::count(kNodeKeys, key) == 0)
                throw DataError(value.source, "an object has no \"" + key + "\"");
        }
        // Parents are shaped before their children, so the inherited layer and `static` are final
        // here: a grandchild gets a layer that only the top node names. The root has no parent and
        // takes the defaults.
        const Ref<SceneObject> parent = object.Parent();
        object.name = node["name"].ToText();
        object.tag = node["tag"].ToText();
        object.isStatic = Field(node, "static", parent && parent->isStatic);
        object.SetLayer(node.Has("layer") ? LayerOf(node["layer"]) : parent ? parent->Layer() : Layers::kDefault);
        object.SetActive(Field(node, "active", true));
        object.SetLocalPose(Field(node, "position", kZero), Field(node, "rotation", kNoRotation));
        object.SetLocalScale(Field(node, "scale", kOne));
        for (const Json& component : ListOf(node, "components")) AddComponent(object, component);
        for (const Json& child : ListOf(node, "children")) Shape(World::NewDetached({}, &object), child);
    }

    // An entry with one member, `BeaconScript: {...}`, gives the class as its key and the fields
    // as its value; a bare `Spinner` is the class name alone. The fields are only noted here, as
    // the objects they refer to may not exist yet.
    void AddComponent(SceneObject& object, const Json& entry) {
        const bool hasFields = entry.Members().size() == 1;
        const std::string className = hasFields ? entry.Members().front().key : entry.ToText();
        const Ref<Component> component = object.AddComponent(className);
        if (!component) throw DataError(entry.source, "unknown component class " + className);
        if (hasFields) unread.emplace_back(component.Get(), &entry.Members().front().value);
    }

    void ReadFields(Component& component, const Json& fields) {
        options.linkRef = [&](Value ref, const Json& path) { Link(ref, *component.Object(), path); };
        const Value record = ValueOf(component);
        // "enabled" is the component's switch unless the class has a field of that name. As a
        // switch it is taken out of a copy, because the record has no place for it, and set once
        // the other fields are in.
        if (!fields.Has("enabled") || FindField(record, "enabled")) return ReadValue(fields, record, options);
        Json ownFields = fields;
        ownFields.Erase("enabled");
        ReadValue(ownFields, record, options);
        component.SetEnabled(Field(fields, "enabled", true));
    }

    // "/" is the top node of this tree, "/Mast/Lamp" is searched from there, and "Mast/Lamp" from
    // the object that owns the component. An empty path leaves the reference as it was.
    void Link(Value ref, const SceneObject& from, const Json& json) const {
        const std::string_view path = json.AsText();
        if (path.empty()) return;
        const Ref<SceneObject> target = path == "/"      ? root
                                        : path[0] == '/' ? root->Find(path.substr(1))
                                                         : from.Find(path);
        if (!target) throw DataError(json.source, fmt::format("nothing at \"{}\", seen from {}", path, from.Path()));
        if (ref.type->point(ref.address, target.Get())) return;
        // The object itself did not fit the reference's type, so its first component that does is
        // taken.
        for (const Ref<Component>& component : target->GetComponents()) {
            if (ref.type->point(ref.address, component.Get())) return;
        }
        throw DataError(json.source, fmt::format("{} has no {}", target->Path(), ref.type->element().name));
    }

    ReadOptions options;
    Ref<SceneObject> root;
    // Plain pointers into the new tree and the caller's JSON; both must stay in place until Build
    // has read the fields.
    std::vector<std::pair<Component*, const Json*>> unread;
};

}  // namespace

Ref<SceneObject> BuildTemplate(const Json& node, ReadOptions options) {
    return Builder(std::move(options)).Build(node);
}

Ref<SceneObject> Spawn(const Json& node, Ref<SceneObject> parent) {
    const Ref<SceneObject> root = BuildTemplate(node);
    World::Link(*root, parent.Get());
    World::Settle({root.Get()});
    return root;
}

void SpawnScene(const Json& scene) {
    const Ref<SceneObject> holder = BuildTemplate(scene);
    std::vector<SceneObject*> roots;
    for (const Ref<SceneObject>& child : holder->Children()) {
        World::Link(*child, nullptr);
        roots.push_back(child.Get());
    }
    // Only after the children have been linked elsewhere, or they would go with the holder.
    holder->DestroyNow();
    World::Settle(roots);
}

}  // namespace palisk::ObjectTree
