#include "preview/Stage.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Files.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scenes.h"
#include "engine/core/Frame.h"
#include "engine/core/Json.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

namespace palisk::preview {
namespace {

constexpr std::string_view kScenesFolder = "Scenes/";
constexpr Color kBackdrop(0.42f, 0.48f, 0.57f);
constexpr Color kFloor(0.56f, 0.55f, 0.5f);

bool IsObjectTree(const std::string& path) {
    const auto file = Resources::Locate(path + ".json");
    return file && !Json::Parse(Files::Read(*file).value_or("")).value_or(Json()).Has("class");
}

/// A picture, shrunk to fit a tile, over a chequerboard that shows its transparency.
Tile PictureTile(const std::string& path, const Studio::Shot& shot) {
    const auto source = Resources::Load<Texture>(path);
    const Vec2 size(source->Width(), source->Height());
    const Vec2 fitted = glm::max(size * std::min({1.0f, shot.width / size.x, shot.height / size.y}), Vec2(1));
    const auto tile = Texture::Create(int(fitted.x), int(fitted.y));
    for (int y = 0; y < tile->Height(); ++y) {
        for (int x = 0; x < tile->Width(); ++x) {
            const Color color = source->Sample((Vec2(x, y) + 0.5f) / fitted);
            tile->SetPixel(x, y, Lerp(kBackdrop * ((x / 12 + y / 12) % 2 ? 0.7f : 0.8f), color, color.a).WithAlpha(1));
        }
    }
    return {tile, fmt::format("{}  {}x{}", source->AssetName(), size.x, size.y)};
}

class Stage {
public:
    Stage(const std::string& subjectPath, const Options& wanted)
        : path(subjectPath), options(wanted), isScene(path.starts_with(kScenesFolder)) {}

    std::vector<Tile> TakeTiles() {
        // Pictures of a strip share one framing, so a dry run finds the room that it needs.
        std::optional<Bounds> room;
        if (!options.frames.empty() && !options.ownCameras) {
            Play([&](int) {
                if (!room) room = Studio::BoundsOf(Focus());
                room->Encapsulate(Studio::BoundsOf(Focus()));
            });
        }
        std::vector<Tile> tiles;
        Play([&](int frame) {
            const Bounds bounds = Studio::BoundsOf(Focus());
            const Ref<SceneObject> floor = isScene || options.bare ? nullptr : LayFloor(room.value_or(bounds));
            const std::string name =
                path.substr(path.rfind('/') + 1) + (!options.frames.empty() ? fmt::format("  frame {}", frame) : "");
            const std::string size =
                fmt::format("{:.2f} x {:.2f} x {:.2f} m", bounds.Size().x, bounds.Size().y, bounds.Size().z);
            if (options.ownCameras) {
                const auto picture = Graphics::CaptureScreen();
                tiles.push_back({picture, fmt::format("{}  {}", name, Cost())});
            }
            for (const Studio::Shot& shot : Shots(room)) {
                Graphics::LastStatistics() = {};
                const auto picture = Studio::Photograph(Focus(), shot);
                tiles.push_back({picture, fmt::format("{}  {}  {}", name, Cost(floor), isScene ? "" : size)});
            }
            if (floor) floor->DestroyNow();
        });
        return tiles;
    }

private:
    static std::string Cost(Ref<SceneObject> floor = {}) {
        const Graphics::Statistics& drawn = Graphics::LastStatistics();
        return fmt::format("{} tris, {} draws", drawn.triangles - (floor ? 2 : 0), drawn.draws - (floor ? 1 : 0));
    }

    static Ref<SceneObject> LayFloor(const Bounds& room) {
        const Ref<SceneObject> floor = SceneObject::Create("Floor");
        const float size = 5 * Length(room.extents);
        floor->SetLocalPose({room.center.x, std::min(room.Min().y, 0.0f) - size * 1e-3f, room.center.z},
                            Euler(90, 0, 0));
        floor->SetLocalScale(Vec3(size));
        const Ref<MeshRenderer> renderer = floor->AddComponent<MeshRenderer>();
        renderer->SetSharedMesh(Mesh::Quad());
        renderer->OwnMaterial()->SetColor("_Color", kFloor);
        return floor;
    }

    static Ref<SceneObject> Named(const std::string& name) {
        const Ref<SceneObject> found = SceneObject::FindInScene(name, Search::All);
        if (!found) throw std::runtime_error("there is no object " + name);
        return found;
    }

    Ref<SceneObject> Focus() const { return options.focus.empty() ? subject : Named(options.focus); }

    void SetUp() {
        Frame::Reset();
        if (isScene) {
            if (!Scenes::LoadNow(path.substr(kScenesFolder.size()))) throw std::runtime_error("cannot load " + path);
        } else if (IsObjectTree(path)) {
            subject = Resources::LoadTemplate(path)->Clone();
            subject->SetActive(true);
        } else if (const auto model = Resources::Find<Model>(path)) {
            subject = model->Spawn();
        } else {
            throw std::runtime_error(
                fmt::format("{} is no cooked model, template, scene or picture of {}", path, options.title));
        }
        if (options.state.empty()) return;
        for (const Ref<Animator>& animator : SceneObject::FindComponentsInScene<Animator>()) {
            animator->SetBool(options.state, true);
            animator->Play(options.state);
        }
    }

    template <class Visit>
    void Play(Visit atFrame) {
        SetUp();
        int frame = 0;
        for (int wanted : options.frames.empty() ? std::vector{1} : options.frames) {
            for (; frame < wanted; ++frame) {
                if (subject) subject->SetPosition(subject->Position() + options.velocity * Time::kFrame);
                Frame::Step(Platform::HasWindow());
            }
            atFrame(frame);
        }
    }

    std::vector<Studio::Shot> Shots(const std::optional<Bounds>& room) const {
        std::vector<Studio::Shot> shots;
        const auto add = [&]() -> Studio::Shot& {
            Studio::Shot& shot = shots.emplace_back(options.shot);
            shot.sky = isScene;
            shot.background = kBackdrop;
            return shot;
        };
        const auto place = [&](Vec3 position, Vec3 lookAt) -> Studio::Shot& {
            Studio::Shot& shot = add();
            shot.position = position;
            shot.lookAt = lookAt;
            return shot;
        };
        for (const std::vector<float>& n : options.cameras)
            place({n[0], n[1], n[2]}, {n[3], n[4], n[5]}).fieldOfView = n[6];
        for (const std::string& name : options.from)
            place(Named(name)->Position(), Named(name)->Position() + Named(name)->Forward() * 10.0f);
        if (!shots.empty() || options.ownCameras) return shots;

        for (int view = 0; view < options.views; ++view) {
            Studio::Shot& shot = add();
            shot.yaw += 360.0f * view / options.views;
            shot.framed = room;
        }
        return shots;
    }

    const std::string& path;
    const Options& options;
    const bool isScene;
    Ref<SceneObject> subject;  // empty for a scene
};

}  // namespace

bool IsSubject(const std::string& path) {
    return Resources::Locate(path + ".glb") || Resources::Locate(path + ".png") || IsObjectTree(path);
}

std::vector<Tile> TakeTiles(const std::string& path, const Options& options) {
    if (Resources::Locate(path + ".png")) return {PictureTile(path, options.shot)};
    Screen::SetResolution(options.shot.width, options.shot.height, false);
    return Stage(path, options).TakeTiles();
}

}  // namespace palisk::preview
