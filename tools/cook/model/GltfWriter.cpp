/*
 * Writes a model as binary glTF: a JSON part that grows in `file` and raw arrays that grow in
 * `binary`. Nodes go in by model order, and adding one adds its mesh, which in turn adds
 * accessors, views and materials that refer to each other by index. Positions, normals,
 * translations and rotations are mirrored in x on the way out. Traits travel as an object
 * description in the node's extras, which ModelTree merges over the object it builds.
 */
#include "cook/model/GltfWriter.h"

#include <fmt/format.h>

#include <glm/gtc/color_space.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>

#include "cook/model/IndexedMesh.h"
#include "engine/core/Json.h"

namespace palisk::cook {
namespace {

using glm::vec3;

constexpr int kUnsignedShort = 5123, kUnsignedInt = 5125, kFloat = 5126;
constexpr int kVertexData = 34962, kIndexData = 34963;
/// glTF is right-handed: its x axis is the opposite of the engine's, and its triangles wind the other way.
constexpr vec3 kToFile(-1, 1, 1);

Json ListOf(vec3 v) { return Json::Array({v.x, v.y, v.z}); }

Json Component(const std::string& name, std::vector<JsonMember> fields) {
    return Json::Object({{name, Json::Object(std::move(fields))}});
}

/// A box or sphere collider that is never drawn needs only its measures.
bool HasMesh(const ModelNode& node) {
    const bool measured = node.traits.collider == "box" || node.traits.collider == "sphere";
    return !node.pieces.empty() && !(node.traits.hidden && measured);
}

/// Empty where the collider fits itself to the mesh.
std::vector<JsonMember> ColliderMeasures(const ModelNode& node) {
    if (HasMesh(node) || node.pieces.empty()) return {};
    Extent extent;
    // Measured in the engine's frame without kToFile, because ModelTree merges extras as they
    // stand and mirrors just the node's pose.
    for (const ModelVertex& vertex : IndexedMesh(node).vertices) extent.Add(vertex.position);
    const vec3 size = extent.Size();
    if (node.traits.collider == "box") return {{"center", ListOf(extent.Centre())}, {"size", ListOf(size)}};
    // Half the longest side: a size of 2, 4, 6 gives a radius of 3.
    return {{"center", ListOf(extent.Centre())}, {"radius", std::max({size.x, size.y, size.z}) / 2}};
}

Json ObjectFor(const ModelNode& node) {
    const NodeTraits& traits = node.traits;
    Json object = Json::Object();
    // Text that parses as JSON keeps its kind, so "3" becomes a number, while a plain word fails
    // to parse and stays text.
    if (!traits.layer.empty()) object.Set("layer", Json::Parse(traits.layer).value_or(traits.layer));
    if (traits.inactive) object.Set("active", false);
    if (traits.isStatic) object.Set("static", true);
    const auto add = [&](Json component) { object.Edit("components").Push(std::move(component)); };
    // These renderers carry nothing but the change. ModelTree has already made one that names the
    // mesh, and merging by class joins the two.
    if (HasMesh(node) && traits.hidden) add(Component("MeshRenderer", {{"enabled", false}}));
    if (HasMesh(node) && !traits.hidden && !traits.castsShadows)
        add(Component("MeshRenderer", {{"castShadows", false}}));
    if (traits.collider == "box") add(Component("BoxCollider", ColliderMeasures(node)));
    if (traits.collider == "sphere") add(Component("SphereCollider", ColliderMeasures(node)));
    // A component without fields is written as its bare name.
    if (traits.collider == "mesh") add("MeshCollider");
    if (traits.collider == "convex") add(Component("MeshCollider", {{"convex", true}}));
    if (!traits.component.empty()) add(traits.component);
    return object;
}

class Writer {
public:
    std::string Write(const Model& model) {
        file.Set("asset", Json::Object({{"version", "2.0"}}));
        file.Set("scene", 0);
        // The scene names node 0 alone, so the first node has to be the root of the rest.
        file.Edit("scenes").Push(Json::Object({{"nodes", Json::Array({Json(0)})}}));
        // Parents must come before their children in model.nodes, since AddNode links a child into
        // a parent that is already in the file.
        for (const ModelNode& node : model.nodes)
            AddNode(node, node.parent < 0 ? glm::mat4(1) : model.nodes[size_t(node.parent)].pose);
        if (!binary.empty()) file.Edit("buffers").Push(Json::Object({{"byteLength", binary.size()}}));

        std::string text = file.Dump();
        // Chunks must fill whole groups of four bytes, and JSON is padded with spaces: 13 bytes
        // become 16. The length is taken after padding.
        text.resize((text.size() + 3) / 4 * 4, ' ');
        std::string chunks = Word(text.size()) + "JSON" + text;
        // The explicit 4 keeps the zero byte that ends the chunk's type. The binary needs no
        // padding, as the elements written take 4, 8 or 12 bytes.
        if (!binary.empty()) chunks += Word(binary.size()) + std::string("BIN\0", 4) + binary;
        constexpr size_t kHeaderBytes = 12;
        // The total length in the header counts the header itself.
        return "glTF" + Word(2) + Word(kHeaderBytes + chunks.size()) + chunks;
    }

private:
    // Lowest byte first: 258 is written as 2, 1, 0, 0. Just the low 32 bits are kept.
    static std::string Word(size_t number) {
        return {char(number), char(number >> 8), char(number >> 16), char(number >> 24)};
    }

    // Returns the new item's index, which is how other parts of the file refer to it.
    size_t Add(std::string_view list, Json item) {
        file.Edit(list).Push(std::move(item));
        return file[list].Items().size() - 1;
    }

    template <class T>
    size_t AddAccessor(const std::vector<T>& values, const char* type, int componentType) {
        const size_t bytes = values.size() * sizeof(T);
        // The view starts at the present end of the binary, so the offset must be read before the
        // values are appended.
        const size_t view =
            Add("bufferViews", Json::Object({{"buffer", 0},
                                             {"byteOffset", binary.size()},
                                             {"byteLength", bytes},
                                             {"target", componentType == kUnsignedInt ? kIndexData : kVertexData}}));
        binary.append(reinterpret_cast<const char*>(values.data()), bytes);
        Json accessor = Json::Object(
            {{"bufferView", view}, {"componentType", componentType}, {"count", values.size()}, {"type", type}});
        // Makes readers scale 0 to 65535 down to 0 to 1; the colours are the values stored this
        // way.
        if (componentType == kUnsignedShort) accessor.Set("normalized", true);
        return Add("accessors", std::move(accessor));
    }

    size_t AddIndices(std::vector<uint32_t> indices) {
        // Mirroring x turns triangles inside out, and swapping two corners turns them back: 0, 1,
        // 2 becomes 0, 2, 1. The count must be a multiple of three.
        for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
        return AddAccessor(indices, "SCALAR", kUnsignedInt);
    }

    Json AddAttributes(const std::vector<ModelVertex>& vertices) {
        std::vector<vec3> positions, normals;
        std::vector<glm::u16vec4> colors;
        std::vector<glm::vec2> uvs, lightUvs;
        Extent extent;
        bool hasLightUvs = false;
        for (const ModelVertex& vertex : vertices) {
            // The bounds are taken after mirroring, because min and max must describe the numbers
            // in the file.
            extent.Add(positions.emplace_back(vertex.position * kToFile));
            normals.push_back(vertex.normal * kToFile);
            // glTF vertex colours are linear, so the sRGB colour is converted before the light is
            // multiplied in. Alpha is not converted: 0.2 is stored as 13107.
            const vec3 linear = glm::convertSRGBToLinear(vec3(vertex.color)) * vertex.light;
            colors.emplace_back(glm::round(glm::vec4(linear, vertex.color.a) * 65535.0f));
            // A glTF picture's v runs downwards.
            uvs.emplace_back(vertex.uv.x, 1 - vertex.uv.y);
            lightUvs.emplace_back(vertex.lightUv.x, 1 - vertex.lightUv.y);
            // Tests the unflipped value, since flipping turns an unset 0 into 1.
            hasLightUvs |= vertex.lightUv != glm::vec2(0);
        }
        Json attributes = Json::Object({{"POSITION", AddAccessor(positions, "VEC3", kFloat)}});
        // Refers to the accessor just added for the positions, so the bounds must be set before
        // the next one is added, which may also move the list.
        Json& bounded = file.Edit("accessors").EditItems().back();
        bounded.Set("min", ListOf(extent.low));
        bounded.Set("max", ListOf(extent.high));
        attributes.Set("NORMAL", AddAccessor(normals, "VEC3", kFloat));
        attributes.Set("COLOR_0", AddAccessor(colors, "VEC4", kUnsignedShort));
        attributes.Set("TEXCOORD_0", AddAccessor(uvs, "VEC2", kFloat));
        if (hasLightUvs) attributes.Set("TEXCOORD_1", AddAccessor(lightUvs, "VEC2", kFloat));
        return attributes;
    }

    size_t MaterialNumber(const std::string& path) {
        // The size is read before the insertion, so a new path gets the index at which its
        // material is then appended.
        const auto [entry, isNew] = materials.emplace(path, materials.size());
        if (isNew)
            Add("materials",
                Json::Object({{"name", path}, {"pbrMetallicRoughness", Json::Object({{"metallicFactor", 0}})}}));
        return entry->second;
    }

    size_t AddMesh(const ModelNode& node) {
        const IndexedMesh mesh(node);
        // Written once and shared by the mesh's primitives, whose indices point into the same
        // vertices.
        const Json attributes = AddAttributes(mesh.vertices);
        Json primitives;
        for (const auto& [material, levels] : mesh.subMeshes) {
            Json primitive = Json::Object({{"attributes", attributes},
                                           {"indices", AddIndices(levels[0].indices)},
                                           {"material", MaterialNumber(material)}});
            // Level 0 is the primitive itself; coarser levels go into its extras, so a reader that
            // ignores those still draws the full mesh.
            for (size_t i = 1; i < levels.size(); ++i) {
                primitive.Edit("extras").Edit("lods").Push(
                    Json::Object({{"indices", AddIndices(levels[i].indices)}, {"error", levels[i].error}}));
            }
            primitives.Push(std::move(primitive));
        }
        std::string name = node.name;
        // ModelTree refers to meshes by name, so twins must differ: three nodes called "Wheel"
        // give "Wheel", "Wheel.2" and "Wheel.3".
        for (int twin = 2; !meshNames.insert(name).second; ++twin) name = fmt::format("{}.{}", node.name, twin);
        return Add("meshes", Json::Object({{"name", name}, {"primitives", primitives}}));
    }

    void AddNode(const ModelNode& node, const glm::mat4& parentPose) {
        // Poses are in the model's frame, while the file wants them relative to the parent. With
        // unturned poses, a parent at x = 2 and a child at x = 5 give 3, written as -3. Just
        // translation and rotation are stored, so a pose must hold no scale or shear.
        const glm::mat4 local = glm::inverse(parentPose) * node.pose;
        const glm::quat q = glm::normalize(glm::quat_cast(local));
        Json json = Json::Object({{"name", node.name},
                                  {"translation", ListOf(vec3(local[3]) * kToFile)},
                                  {"rotation", Json::Array({q.x, -q.y, -q.z, q.w})}});
        if (HasMesh(node)) json.Set("mesh", AddMesh(node));
        // An object without members is left out, so plain nodes carry no extras for it.
        if (const Json object = ObjectFor(node); !object.Members().empty()) json.Edit("extras").Set("object", object);
        if (node.traits.hidden) json.Edit("extras").Set("hidden", true);
        const size_t index = Add("nodes", std::move(json));
        // The parent's number in the model is also its index in the file, because one entry is
        // added per node in the same order.
        if (node.parent >= 0) file.Edit("nodes").EditItems()[size_t(node.parent)].Edit("children").Push(index);
    }

    // State that grows with the model and is not reset, so a Writer serves one model.
    Json file;
    std::string binary;
    std::map<std::string, size_t> materials;
    std::set<std::string> meshNames;
};

}  // namespace

std::string WriteGlb(const Model& model) { return Writer().Write(model); }

}  // namespace palisk::cook
