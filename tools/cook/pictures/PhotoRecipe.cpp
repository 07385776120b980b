/*
 * Takes the pictures described in a `.pictures.yaml` source with the engine's own renderer. For
 * each entry the subject's tree is found, the resources it names are read through the job, and the
 * tree is spawned, photographed, optionally outlined and written as a PNG. The set of paths
 * already read is shared by the entries of one job.
 */
#include <set>

#include "cook/data/Expander.h"
#include "cook/data/Yaml.h"
#include "engine/assets/ObjectTree.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Studio.h"

namespace palisk {

// `position` and `lookAt` are not listed, as ShotOf fills these optional fields itself.
REFLECT(Studio::Shot, width, height, yaw, pitch, fieldOfView, zoom, sky, background, supersampling);

struct Outline {
    float width = 2;  // pixels
    Color color = kWhite;
};
REFLECT(Outline, width, color);

namespace cook {
namespace {

/// The engine loads what a tree names by itself; reading the same files through the job makes them its inputs.
void ReadNamedResources(Job& job, const Json& json, std::set<std::string>& seen) {
    for (const Json& item : json.Items()) ReadNamedResources(job, item, seen);
    for (const JsonMember& member : json.Members()) ReadNamedResources(job, member.value, seen);
    // What follows a '#' is no part of the file's path: "Models/a#b" reads "Models/a".
    const std::string path = json.AsText().substr(0, json.AsText().find('#'));
    // Text counts as a resource when it has a slash, but not in front. Inserting the path before
    // going deeper also ends the recursion when trees name each other.
    if (path.find('/') == std::string::npos || path.starts_with('/') || !seen.insert(path).second) return;
    job.ReadCooked(path + ".glb");
    job.ReadCooked(path + ".png");
    if (const auto text = job.ReadCooked(path + ".json")) ReadNamedResources(job, Json::Parse(*text).value(), seen);
}

Json SubjectTree(Job& job, const Json& photo) {
    // An inline object wins over a scene, and a scene over a template.
    if (photo.Has("object")) return photo["object"];
    const std::string path = photo.Has("scene") ? "Scenes/" + photo["scene"].ToText() : photo["template"].ToText();
    const auto text = job.ReadCooked(path + ".json");
    // FailAt must not return, as the text is dereferenced next.
    if (!text) FailAt(photo, path.empty() ? "a picture needs an object, a template or a scene" : "there is no " + path);
    return Json::Parse(*text).value();
}

// Takes a copy, because it erases keys.
Studio::Shot ShotOf(Json photo) {
    Studio::Shot shot;
    if (photo.Has("position")) FromJson(photo["position"], shot.position.emplace());
    if (photo.Has("lookAt")) FromJson(photo["lookAt"], shot.lookAt.emplace());
    // These keys are handled elsewhere and would be unknown to the strict read below. A new key
    // for photos must be added here as well.
    for (const char* key : {"object", "template", "scene", "subject", "position", "lookAt", "outline"})
        photo.Erase(key);
    ReadValue(photo, ValueOf(shot), {.strict = true});
    return shot;
}

/// A rim behind the subject, which keeps a dark one readable on a dark plate.
void AddOutline(Texture& picture, const Json& settings) {
    Outline outline;
    ReadValue(settings, ValueOf(outline), {.strict = true});
    // The loops below read past the borders, where a repeating picture would bring in the opposite
    // edge.
    picture.repeats = false;
    const int reach = int(std::ceil(outline.width));
    std::vector<Pixel> pixels;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            float rim = 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    // Fades over the last pixel for a smooth edge: with a width of 1.5, a distance
                    // of 1 counts fully, 2 by half and 2.5 not at all.
                    const float within = glm::clamp(outline.width + 1 - glm::length(Vec2(dx, dy)), 0.0f, 1.0f);
                    rim = std::max(rim, within * picture.GetPixel(x + dx, y + dy).a);
                }
            }
            const Color front = picture.GetPixel(x, y);
            // The rim shows only through what the subject leaves clear. Over a front alpha of
            // 0.25, a full opaque rim adds 0.75, which is also its share of the colour.
            const float behind = rim * outline.color.a * (1 - front.a), alpha = front.a + behind;
            Color blend = Lerp(front, outline.color, alpha > 0 ? behind / alpha : 1);
            blend.a = alpha;
            pixels.push_back(Pixel::From(blend));
        }
    }
    // Replaced at the end, since the rim of later pixels needs the old alphas of their neighbours.
    picture.EditPixels() = std::move(pixels);
}

void CookPhotos(Job& job) {
    Graphics::willDraw = true;
    std::set<std::string> seen;
    for (const auto& [path, photo] : ExpandSource(job, Content::Plain)) {
        const Json tree = SubjectTree(job, photo);
        ReadNamedResources(job, tree, seen);
        const Ref<SceneObject> root = ObjectTree::Spawn(tree);
        const Ref<SceneObject> subject = photo.Has("subject") ? root->FindDeep(photo["subject"].ToText()) : root;
        if (!subject) FailAt(photo["subject"], "there is no such object");
        const auto picture = Studio::Photograph(subject, ShotOf(photo));
        if (photo.Has("outline")) AddOutline(*picture, photo["outline"]);
        job.Write(path + ".png", picture->EncodePng());
        if (Log::FaultCount() > 0) FailAt(photo, "the engine reported a fault while drawing " + path);
        // Gone before the next entry is spawned, so that it can't appear in that picture.
        root->DestroyNow();
    }
}

const RecipeRegistration kPhotos(
    {.suffix = ".pictures.yaml", .phase = Phase::Pictures, .reuse = Reuse::Shared, .cook = CookPhotos});

}  // namespace
}  // namespace cook
}  // namespace palisk
