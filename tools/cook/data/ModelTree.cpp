/*
 * Turns the JSON chunk of a cooked .glb into an object tree, and checks mesh names against the
 * same chunk. A path is split at '#' into model and part, the model's description is read once and
 * kept, and the chosen node is converted recursively: pose, renderer, the node's extras merged
 * over both, then its children. The finished tree is stamped with the source of the path that
 * asked for it, so a later failure can point at that line.
 */
#include "cook/data/ModelTree.h"

#include <fmt/format.h>

#include <cstring>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "cook/data/Merge.h"
#include "cook/data/Yaml.h"

namespace palisk::cook {
namespace {

struct ModelPath {
    // "Models/Tank#Turret" gives "Models/Tank" and "Turret". Without a '#' the start of the part
    // is clamped to the end of the path, so the part comes out empty instead of substr throwing.
    explicit ModelPath(const std::string& path)
        : model(path.substr(0, path.find('#'))), part(path.substr(std::min(model.size() + 1, path.size()))) {}
    // The order of declaration matters, as part is initialised from the size of model.
    std::string model, part;
};

/// The JSON chunk of a model's file; null when there is no such model.
const Json& Description(Job& job, const std::string& model) {
    constexpr size_t kLengthAt = 12, kChunkAt = 20;
    static std::map<std::string, Json> known;  // a process serves one job
    // A model that cannot be read leaves a null entry, so it is not tried again. Map entries stay
    // in place, which keeps earlier returned references valid while others are added.
    const auto [entry, isNew] = known.try_emplace(model);
    const std::string bytes = isNew ? job.ReadCooked(model + ".glb").value_or("") : "";
    if (bytes.size() > kChunkAt) {
        uint32_t length = 0;
        std::memcpy(&length, &bytes[kLengthAt], sizeof length);
        entry->second = Json::Parse(std::string_view(bytes).substr(kChunkAt, length)).value_or(Json());
    }
    return entry->second;
}

template <class T>
T Numbers(const Json& list, T fallback) {
    // A list shorter than T leaves the fallback's remaining components as they are; surplus items
    // are ignored. T must consist of floats alone.
    const size_t count = std::min(list.Items().size(), sizeof(T) / sizeof(float));
    for (size_t i = 0; i < count; ++i) reinterpret_cast<float*>(&fallback)[i] = list.Items()[i].AsFloat();
    return fallback;
}

void SetUnless(Json& object, const char* key, glm::vec3 value, float usual) {
    // Rounding to four decimals drops the noise of the conversions, and adding 0.0f turns -0 into
    // 0, so -0.00001 is stored as 0 or left out as usual.
    value = glm::round(value * 1e4f) / 1e4f + 0.0f;
    if (value != glm::vec3(usual)) object.Set(key, Json::Array({value.x, value.y, value.z}));
}

/// A model file's x axis is the opposite of the engine's.
void SetPose(Json& object, const Json& node) {
    glm::vec3 position = Numbers(node["translation"], glm::vec3(0)), scale = Numbers(node["scale"], glm::vec3(1));
    const glm::vec4 q = Numbers(node["rotation"], glm::vec4(0, 0, 0, 1));
    // The file lists x, y, z, w, while this constructor takes w first.
    glm::quat rotation(q.w, q.x, q.y, q.z);
    if (node.Has("matrix")) {
        glm::vec3 skew;
        glm::vec4 perspective;
        glm::decompose(Numbers(node["matrix"], glm::mat4(1)), scale, rotation, position, skew, perspective);
    }
    glm::vec3 angles;
    // Mirroring the x axis negates the y and z parts of a quaternion and keeps x and w.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::quat(rotation.w, rotation.x, -rotation.y, -rotation.z)), angles.y,
                              angles.x, angles.z);
    SetUnless(object, "position", position * glm::vec3(-1, 1, 1), 0);
    SetUnless(object, "rotation", glm::degrees(angles), 0);
    SetUnless(object, "scale", scale, 1);
}

Json ObjectFor(const Json& description, const std::string& model, const Json& node) {
    Json object = Json::Object({{"name", node["name"]}});
    SetPose(object, node);
    if (node.Has("mesh")) {
        const Json& mesh = description["meshes"].Items().at(size_t(node["mesh"].AsInt()));
        const Json renderer = Json::Object({{"mesh", model + "#" + mesh["name"].AsText()}});
        object.Edit("components").Push(Json::Object({{"MeshRenderer", renderer}}));
    }
    // Merged after the pose and renderer so that the extras can change or remove them, and before
    // the node's own children, which are then appended to any the extras brought.
    if (node["extras"].Has("object")) Merge(object, node["extras"]["object"]);
    for (const Json& child : node["children"].Items()) {
        object.Edit("children")
            .Push(ObjectFor(description, model, description["nodes"].Items().at(size_t(child.AsInt()))));
    }
    return object;
}

void SetSource(Json& json, SourceLine source) {
    json.source = source;
    if (json.IsArray()) {
        for (Json& item : json.EditItems()) SetSource(item, source);
    } else if (json.IsObject()) {
        for (JsonMember& member : json.EditMembers()) SetSource(member.value, source);
    }
}

// The first match wins when names repeat. The pointer reaches into the list, which must outlive
// it.
const Json* FindNamed(const Json& list, const std::string& name) {
    const auto found = std::ranges::find(list.Items(), name, [](const Json& item) { return item["name"].AsText(); });
    return found == list.Items().end() ? nullptr : &*found;
}

}  // namespace

Json ModelTree(Job& job, const Json& path) {
    const auto [model, part] = ModelPath(path.ToText());
    const Json& description = Description(job, model);
    if (description.IsNull()) FailAt(path, fmt::format("there is no model \"{}\"", model));

    const Json& roots = description["scenes"].Items().at(0)["nodes"];
    // Stands in for a node when the scene has several roots: "Models/Tank" yields a holder named
    // "Tank". Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    const Json holder = Json::Object({{"name", model.substr(model.rfind('/') + 1)}, {"children", roots}});
    const Json* node = !part.empty()               ? FindNamed(description["nodes"], part)
                       : roots.Items().size() == 1 ? &description["nodes"].Items().at(size_t(roots.Items()[0].AsInt()))
                                                   : &holder;
    if (!node) FailAt(path, fmt::format("{} has no node \"{}\"", model, part));
    Json tree = ObjectFor(description, model, *node);
    SetSource(tree, path.source);
    return tree;
}

void CheckMeshName(Job& job, const Json& path) {
    const auto [model, part] = ModelPath(path.AsText());
    // A missing model passes here; the check concerns a mesh name within a model that exists.
    if (part.empty() || Description(job, model).IsNull() || FindNamed(Description(job, model)["meshes"], part)) return;
    FailAt(path, fmt::format("{} has no mesh \"{}\"", model, part));
}

}  // namespace palisk::cook
