/*
 * Finds numbered marker objects on a model and hangs clones of templates on a parent. Both ways of
 * attaching, loaded or pooled, end in Place, which rejects a null clone and resets the rest to the
 * parent.
 */
#include "vehicles/effects/Dummies.h"

#include <fmt/core.h>

#include "framework/extensions/TransformExtensions.h"
#include "framework/resources/Loader.h"
#include "framework/resources/Pools.h"

namespace palisk::Dummies {
namespace {

Ref<SceneObject> Place(Ref<SceneObject> clone, std::string_view templatePath, Ref<SceneObject> parent) {
    // Throwing here names the template that failed, before the null clone is used.
    if (!clone) throw std::runtime_error(fmt::format("No template {}", templatePath));
    TransformExtensions::ResetToParent(clone, parent);
    return clone;
}

}  // namespace

std::vector<Ref<SceneObject>> FindSeries(Ref<SceneObject> root, std::string_view model, std::string_view kind) {
    constexpr int kLongestSeries = 10;
    std::vector<Ref<SceneObject>> series;
    // Numbers must run without a gap: with 1, 2 and 4 present, only the first two are returned.
    for (int number = 1; number <= kLongestSeries; ++number) {
        const Ref<SceneObject> dummy = root->FindDeep(fmt::format("{}{}{}_Dummy", model, kind, number));
        if (!dummy) break;
        series.push_back(dummy);
    }
    return series;
}

Ref<SceneObject> Attach(std::string_view templatePath, Ref<SceneObject> parent) {
    return Place(Loader::LoadTemplate(templatePath), templatePath, parent);
}

Ref<SceneObject> AttachFromPool(std::string_view templatePath, Ref<SceneObject> parent) {
    // A pool goes by its template's bare name, which is also how a clone finds its way back.
    const std::size_t nameStart = templatePath.rfind('/') + 1;
    // "Cars/Flame" splits into "Cars/" and "Flame". Without a slash, rfind gives npos, adding one
    // wraps to 0, and the whole path is the name.
    const std::string_view folder = templatePath.substr(0, nameStart);
    return Place(Pools::GetObjectFromPool(folder, templatePath.substr(nameStart), true), templatePath, parent);
}

}  // namespace palisk::Dummies
