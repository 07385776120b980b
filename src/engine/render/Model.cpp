/*
 * Turns binary glTF files into models and lets a single mesh be loaded out of one. GlbReader
 * parses the file, converts each mesh with its simpler levels, and then flattens the node tree
 * into a list in which parents precede their children. ModelIn shares the result between the model
 * loader and the mesh loader for as long as somebody holds it. Model::Spawn walks the node list to
 * build scene objects that share the model's meshes.
 */
#include "engine/render/Model.h"

#include <tiny_gltf.h>

#include <cstring>
#include <glm/gtc/color_space.hpp>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/render/MeshRenderer.h"

namespace palisk {
namespace {

using Indices = std::vector<std::uint32_t>;

/// glTF is right-handed: its x axis is the opposite of ours, and its triangles wind the other way.
constexpr Vec3 kFromFile(-1, 1, 1);

// Copied with memcpy because the bytes need not be aligned for T. Normalized integers are scaled
// so that the largest value reads as 1: a byte of 51 gives 51 / 255 = 0.2.
template <class T>
double Number(const unsigned char* bytes, bool normalized) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return normalized ? double(value) / std::numeric_limits<T>::max() : value;
}

// Extra numbers are ignored, so a base colour of four components gives up its alpha here.
Vec3 ToVec3(const std::vector<double>& numbers, Vec3 absent) {
    return numbers.size() >= 3 ? Vec3(numbers[0], numbers[1], numbers[2]) : absent;
}

/// A copy of the mesh with other triangles and only the vertices that they use.
std::shared_ptr<Mesh> Reduced(const Mesh& mesh, std::vector<Mesh::SubMesh> parts) {
    const auto reduced = std::make_shared<Mesh>();
    // Maps an old index to its new one, with -1 for a vertex not met yet. Vertices are numbered in
    // order of first use: the indices 7, 2, 7 become 0, 1, 0.
    std::vector<int> placeOf(mesh.positions.size(), -1);
    for (Mesh::SubMesh& part : parts) {
        for (std::uint32_t& index : part.indices) {
            if (placeOf.at(index) < 0) placeOf[index] = int(reduced->AddVertex(mesh.VertexAt(index)));
            index = std::uint32_t(placeOf[index]);
        }
    }
    reduced->subMeshes = std::move(parts);
    // AddVertex has filled this stream with defaults if the source had none.
    if (mesh.uv.empty()) reduced->uv.clear();
    const auto trim = [](auto&... streams) { (streams.shrink_to_fit(), ...); };
    trim(reduced->positions, reduced->normals, reduced->colors, reduced->uv);
    // Keeps the full mesh's bounds, so that they do not change with the level.
    reduced->Commit(mesh.LocalBounds());
    return reduced;
}

// Reads one file into one model. Read is meant to be called once, since `model` and `visited`
// carry their contents from call to call.
class GlbReader {
public:
    explicit GlbReader(const std::filesystem::path& path) {
        tinygltf::TinyGLTF parser;
        parser.SetImageLoader([](auto...) { return true; }, nullptr);  // pictures come from our own materials
        std::string error, warning;
        if (!parser.LoadBinaryFromFile(&file, &error, &warning, path.string())) throw std::runtime_error(error);
    }

    std::shared_ptr<Model> Read() {
        // Meshes come before nodes, because ReadNode looks them up by their number in the file,
        // which is also their place in this list.
        for (const tinygltf::Mesh& mesh : file.meshes) model->meshes.emplace_back(mesh.name, ReadMesh(mesh));
        if (file.scenes.empty()) return model;
        // The default scene is -1 when the file names none; the first one is taken then.
        for (int root : file.scenes.at(std::max(file.defaultScene, 0)).nodes) ReadNode(root, -1);
        return model;
    }

private:
    /// Missing components read as 1, which makes a colour without alpha opaque.
    std::vector<glm::dvec4> ReadAccessor(int number) const {
        const tinygltf::Accessor& accessor = file.accessors.at(number);
        const tinygltf::BufferView& view = file.bufferViews.at(accessor.bufferView);
        const std::vector<unsigned char>& bytes = file.buffers.at(view.buffer).data;
        const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const int width = tinygltf::GetNumComponentsInType(accessor.type);
        const int stride = accessor.ByteStride(view);
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        // Count and start are compared with the buffer size before they enter the sum, which keeps
        // it from wrapping, and a count of zero would wrap in count - 1. The last element needs
        // only its own bytes, not a full stride: 3 elements of 12 bytes at a stride of 16 need 2 *
        // 16 + 12 = 44. More than four components would not fit a dvec4.
        if (stride <= 0 || width > 4 || accessor.count == 0 || accessor.count > bytes.size() || start > bytes.size() ||
            start + (accessor.count - 1) * stride + width * size > bytes.size()) {
            throw std::runtime_error("an accessor does not fit its buffer");
        }
        const auto read = accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ? Number<float>
                          : size == 4                                             ? Number<std::uint32_t>
                          : size == 2                                             ? Number<std::uint16_t>
                                                                                  : Number<std::uint8_t>;
        // Doubles hold every 32-bit index exactly, which floats would not.
        std::vector<glm::dvec4> values(accessor.count, glm::dvec4(1));
        for (std::size_t i = 0; i < values.size(); ++i) {
            for (int part = 0; part < width; ++part) {
                values[i][part] = read(&bytes[start + i * stride + part * size], accessor.normalized);
            }
        }
        return values;
    }

    // Moves the indices to where the primitive's vertices start in the mesh and swaps two corners
    // of each triangle, because mirroring x turns its winding round. With `firstVertex` 10, the
    // indices 0, 1, 2 become 10, 12, 11.
    Indices ReadTriangles(int accessor, std::uint32_t firstVertex) const {
        Indices indices;
        for (const glm::dvec4& index : ReadAccessor(accessor)) indices.push_back(firstVertex + std::uint32_t(index.x));
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
        return indices;
    }

    // Appends one primitive's streams and keeps each stream either empty or as long as the
    // positions. POSITION has to come first, since the others are sized by it. If 4 vertices
    // without normals are followed by 3 with them, the normals become 4 times kUp and then the 3
    // that were read.
    void AppendVertices(const tinygltf::Primitive& primitive, Mesh& mesh) const {
        const std::size_t before = mesh.positions.size();
        const auto append = [&]<class T>(const char* name, std::vector<T>& stream, T absent, auto convert) {
            if (const auto found = primitive.attributes.find(name); found != primitive.attributes.end()) {
                // Fills in for earlier primitives that lacked this attribute.
                stream.resize(before, absent);
                const std::vector<glm::dvec4> values = ReadAccessor(found->second);
                stream.reserve(before + values.size());
                for (const glm::dvec4& value : values) stream.push_back(convert(Vec4(value)));
            }
            // Fills in for this primitive when only earlier ones had the attribute.
            if (!stream.empty()) stream.resize(mesh.positions.size(), absent);
        };
        const auto mirrored = [](Vec4 v) { return Vec3(v) * kFromFile; };
        // glTF measures v from the top of the picture, the mesh from the bottom: 0.25 becomes
        // 0.75.
        const auto upwards = [](Vec4 v) { return Vec2(v.x, 1 - v.y); };
        append("POSITION", mesh.positions, kZero, mirrored);
        append("NORMAL", mesh.normals, kUp, mirrored);
        append("TEXCOORD_0", mesh.uv, Vec2(), upwards);
        append("TEXCOORD_1", mesh.uv2, Vec2(), upwards);
        // glTF stores vertex colours as linear values. The conversion leaves alpha alone.
        append("COLOR_0", mesh.colors, kWhite, [](Vec4 linear) {
            const Vec4 shown = glm::convertLinearToSRGB(linear);
            return Color(shown.r, shown.g, shown.b, shown.a);
        });
    }

    /// The resource that the file's material is named after, or else one of its base colour.
    std::shared_ptr<Material> MaterialOf(const tinygltf::Primitive& primitive) const {
        // The null is replaced later, when MeshRenderer falls back to the default material.
        if (primitive.material < 0) return nullptr;
        const tinygltf::Material& described = file.materials.at(primitive.material);
        if (auto named = Resources::Find<Material>(described.name)) return named;
        const Vec3 base = glm::convertLinearToSRGB(ToVec3(described.pbrMetallicRoughness.baseColorFactor, kOne));
        const auto material = Material::Create("Lit");
        material->SetAssetName(described.name);
        material->SetColor("_Color", {base.r, base.g, base.b});
        return material;
    }

    std::shared_ptr<Mesh> ReadMesh(const tinygltf::Mesh& described) const {
        const auto mesh = std::make_shared<Mesh>();
        mesh->SetAssetName(described.name);
        std::map<std::map<std::string, int>, std::uint32_t> firstVertexOf;      // primitives may share their vertices
        std::multimap<float, std::pair<std::size_t, Indices>> simplifications;  // by error: a sub-mesh's triangles
        for (const tinygltf::Primitive& primitive : described.primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) throw std::runtime_error("only triangles can be drawn");
            // The vertex count is taken before the vertices are appended, so it is the index of
            // the first one. Primitives with the same attribute accessors find the earlier entry
            // and add no vertices.
            const auto [entry, isNew] = firstVertexOf.emplace(primitive.attributes, mesh->VertexCount());
            if (isNew) AppendVertices(primitive, *mesh);
            if (primitive.extras.Has("lods")) {
                const tinygltf::Value& levels = primitive.extras.Get("lods");
                for (int i = 0; i < int(levels.ArrayLen()); ++i) {
                    Indices indices = ReadTriangles(levels.Get(i).Get("indices").GetNumberAsInt(), entry->second);
                    // subMeshes.size() is the place that this primitive's sub-mesh is about to
                    // take, so this has to run before the push_back below.
                    simplifications.emplace(float(levels.Get(i).Get("error").GetNumberAsDouble()),
                                            std::pair(mesh->subMeshes.size(), std::move(indices)));
                }
            }
            mesh->subMeshes.push_back({ReadTriangles(primitive.indices, entry->second), MaterialOf(primitive)});
        }
        // Has to follow the last primitive, since it works on the triangles of all sub-meshes.
        if (mesh->normals.empty()) mesh->RecalculateNormals();
        mesh->Commit();

        // Changes are applied one after another by rising error, each giving a level that keeps
        // the earlier ones. With errors 0.1 and 0.4 for sub-mesh 0 and 0.2 for sub-mesh 1, the
        // level at 0.2 has the first simplification of both, and the one at 0.4 changes only
        // sub-mesh 0 again. This also gives `levels` the order that Mesh::Simplified relies on.
        std::vector<Mesh::SubMesh> parts = mesh->subMeshes;
        for (auto& [error, change] : simplifications) {
            parts[change.first].indices = std::move(change.second);
            mesh->levels.push_back({error, Reduced(*mesh, parts)});
        }
        return mesh;
    }

    void ReadNode(int number, int parent) {
        // Stops at a node reached twice, which means a cycle, where the recursion would not end,
        // or a second parent.
        if (!visited.insert(number).second) throw std::runtime_error("the nodes do not form a tree");
        const tinygltf::Node& node = file.nodes.at(number);
        const std::vector<double>& q = node.rotation;
        const int index = int(model->nodes.size());
        // The node is added before its children, so `parent` always points to an earlier entry.
        // glTF stores a quaternion as x, y, z, w, while Quat takes w first; mirroring x negates y
        // and z, so a quarter turn about y goes the other way. The scale needs no change.
        model->nodes.push_back({node.name, parent, ToVec3(node.translation, kZero) * kFromFile,
                                q.size() == 4 ? Quat(q[3], q[0], -q[1], -q[2]) : kNoRotation, ToVec3(node.scale, kOne),
                                node.mesh < 0 ? nullptr : model->meshes.at(node.mesh).second,
                                node.extras.Has("hidden")});
        for (int child : node.children) ReadNode(child, index);
    }

    tinygltf::Model file;
    std::shared_ptr<Model> model = std::make_shared<Model>();
    std::set<int> visited;
};

/// A file is read once, however many of its meshes are asked for.
std::shared_ptr<Model> ModelIn(const std::filesystem::path& file) {
    // Never destroyed, so it stays usable while other statics are torn down at exit. The write
    // time in the key makes an edited file load anew, while holders of the old model keep theirs.
    static auto& models = *new std::map<std::pair<std::string, std::filesystem::file_time_type>, std::weak_ptr<Model>>;
    std::weak_ptr<Model>& known = models[{file.string(), std::filesystem::last_write_time(file)}];
    std::shared_ptr<Model> model = known.lock();
    // If reading throws, the entry stays empty and the next call tries again.
    if (!model) known = model = GlbReader(file).Read();
    return model;
}

std::shared_ptr<Asset> LoadModel(const std::filesystem::path& file, std::string_view) { return ModelIn(file); }

/// The mesh keeps its whole model loaded, for the next mesh that is asked for.
std::shared_ptr<Asset> LoadMesh(const std::filesystem::path& file, std::string_view part) {
    const std::shared_ptr<Model> model = ModelIn(file);
    for (const auto& [name, mesh] : model->meshes) {
        // An empty part takes the first mesh. Mesh names are tried before node names, and the
        // first match wins among duplicates. The returned pointer leads to the mesh but shares
        // ownership of the model.
        if (part.empty() || name == part) return {model, mesh.get()};
    }
    const auto node = std::ranges::find(model->nodes, part, &Model::Node::name);
    if (node == model->nodes.end() || !node->mesh) return nullptr;
    return {model, node->mesh.get()};
}

}  // namespace

REGISTER_CLASS(Model, Asset);
REGISTER_LOADER(Model, ".glb", LoadModel);
REGISTER_LOADER(Mesh, ".glb", LoadMesh);

// Creates a root named after the model and one object for each node below it. `objects` runs
// parallel to `nodes`, so objects[node.parent] exists already, as parents come first. A hidden
// node still gets its object, which keeps its children in place, but no renderer.
Ref<SceneObject> Model::Spawn(Ref<SceneObject> parent) const {
    const Ref<SceneObject> root = SceneObject::Create(AssetName(), parent);
    std::vector<Ref<SceneObject>> objects;
    for (const Node& node : nodes) {
        const Ref<SceneObject> object = SceneObject::Create(node.name, node.parent < 0 ? root : objects[node.parent]);
        object->SetLocalPose(node.position, node.rotation);
        object->SetLocalScale(node.scale);
        if (node.mesh && !node.hidden) object->AddComponent<MeshRenderer>()->SetSharedMesh(node.mesh);
        objects.push_back(object);
    }
    return root;
}

}  // namespace palisk
