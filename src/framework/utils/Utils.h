#pragma once

#include <array>
#include <filesystem>
#include <functional>

#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace palisk {

class Material;
class Mesh;
struct HitData;
struct RayHit;

/// Helpers that the whole game shares. The save-file ones are in save/SaveFiles.h.
namespace Utils {

// Classes by name

/// The object "_" + class name, found or made, with a component of that class.
Ref<SceneObject> CreateManagerObject(std::string_view className);
inline const Type* GetType(std::string_view className) { return FindClass(className); }
template <class T>
T GetObject() {
    return T{};
}

// Searches. Each gives nothing when nothing matches or the object to search is missing.

/// Among all objects, inactive ones included, and then in the loaded templates.
Ref<SceneObject> Find(std::string_view name);
/// Depth first from the object itself, inactive ones included.
Ref<SceneObject> FindChild(Ref<SceneObject> object, std::string_view name);
Ref<SceneObject> FindChildByNameContains(Ref<SceneObject> object, std::string_view text);
/// The last direct child of that name.
Ref<SceneObject> FindChildSimple(Ref<SceneObject> object, std::string_view name);
Ref<SceneObject> FindChildAbsolute(Ref<SceneObject> object, const std::vector<std::string>& names);
std::vector<Ref<SceneObject>> FindObjectsWithLayer(int layer);
/// Climbs while the parent is on the layer, 15 levels at most.
Ref<SceneObject> FindTopParentInCurrentLayer(Ref<SceneObject> object, int layer);
/// The nearest of the object and its ancestors that has the tag, else the object.
Ref<SceneObject> FindTopParentWithTag(Ref<SceneObject> object, std::string_view tag);
std::shared_ptr<Material> FindMaterialInChildren(Ref<SceneObject> object, std::string_view name);
inline Ref<SceneObject> Search(Ref<SceneObject> object, std::string_view name) { return FindChild(object, name); }

// Rays

inline constexpr float kGroundRayLength = 100;  // metres

Ref<SceneObject> GetParentBelow(Vec3 position);
void ParentToObjectBelow(Ref<SceneObject> object);
/// The position itself over empty space.
Vec3 GetPositionBelow(Vec3 position, float length = kGroundRayLength, int mask = Layers::kAll);
/// An empty record over empty space.
RayHit GetRayCastBelow(Vec3 position, float length = kGroundRayLength, int mask = Layers::kAll);
/// Fills or clears `hitData`.
void Raycast(Vec3 position, Vec3 direction, HitData& hitData, float length, int mask);

Vec3 PlotTrajectoryAtTime(Vec3 start, Vec3 velocity, float time);
/// Debug lines along a throw, until it meets something.
void PlotTrajectory(Vec3 start, Vec3 velocity, float step, float maxTime, Color color = {1, 0, 0},
                    int mask = Layers::Bit(Layers::kDefault));

// Numbers

inline float StandardSCurve(float x) { return (3 - 2 * x) * x * x; }
inline float StandardSCurveInverseY(float x) { return 1 - StandardSCurve(x); }
inline float StandardParabole(float x) { return x * x; }
inline float StandardParaboleInverseY(float x) { return 1 - StandardParabole(x - 1); }
/// A whole percentage, 0 to 1 with both ends.
float RandomPercentage();
/// A heading about the vertical axis.
inline Quat ConvertDegreesToQuaternion(float degrees) { return AngleAxis(degrees, kUp); }

using Grid = std::array<int, 2>;
Grid GetGrid(Vec3 position);
inline bool GridsEqual(Grid a, Grid b) { return a == b; }

// Texts

/// "1:15", and "9:59" at most.
std::string ConvertTimeToStringMSS(float seconds);
std::string ConvertTimeToStringMSS(int milliseconds);
std::string AddSeparatorInInt(int number, std::string_view separator);
/// From the secure random source, without the look-alikes "l" and "I".
std::string CreateRandomString(int length);
/// Eleven different letters and digits.
std::string GetUniqueID();

/// Up to and with the last "/".
std::string CleanURL(std::string_view url);
std::string GetDomain(std::string_view url);
std::string GetPageProtocol(std::string_view url);

using TextOrder = std::function<bool(const std::string&, const std::string&)>;
/// The indices of the texts in an order that reads their digits as numbers; alphabetical unless `less` is given.
std::vector<std::size_t> NaturalOrder(std::vector<std::string> texts, const TextOrder& less = {});

template <class T, class Selector>
std::vector<T> OrderByNatural(const std::vector<T>& items, Selector textOf, const TextOrder& less = {}) {
    std::vector<std::string> texts;
    for (const T& item : items) texts.emplace_back(textOf(item));
    std::vector<T> ordered;
    for (std::size_t index : NaturalOrder(std::move(texts), less)) ordered.push_back(items[index]);
    return ordered;
}

// Folders

std::filesystem::path GetParentFolder(const std::filesystem::path& path);
/// A failure shows when something is written there.
void CheckAndCreateDirectory(const std::filesystem::path& path);
/// "name 001", or the first later number that no PNG in the folder has.
std::string GetUniqueCountedFileName(const std::filesystem::path& folder, std::string_view name, int start);

// Drawing

enum class MaterialBlendModes { Opaque, Cutout, Fade, Transparent };
void SetMaterialMode(Material& material, MaterialBlendModes mode);
/// Makes the first sub-mesh visible from both sides.
void FlipMesh(Mesh& mesh);

// The machine

/// Game seconds, cut short by the Space key.
Routine WaitForSecondsSkippable(float seconds);
/// -0.5..0.5 across the screen.
Vec3 GetNormalizedMousePosition();
void CopyTextToClipboard(std::string_view text);
/// Gives freed memory back to the system.
void ClearSomeMemory();
void ShowSystemInfo();
/// A rough figure for how strong the machine is.
int GetSystemIndex();

}  // namespace Utils
}  // namespace palisk
