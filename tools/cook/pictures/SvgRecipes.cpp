/*
 * Turns SVG drawings into PNG pictures by piping them through rsvg-convert. A `.svg` source is
 * converted as it stands and gives one picture. A `.sprites.yaml` source gives one for each
 * expanded entry, whose markup is first wrapped in an `svg` element of the wanted size.
 */
#include <fmt/format.h>

#include "cook/data/Expander.h"
#include "cook/data/Yaml.h"

namespace palisk::cook {
namespace {

std::string Rasterise(Job& job, const std::string& svg) { return job.Run({"rsvg-convert", "--format=png"}, svg); }

/// A text, or a list of texts and lists.
std::string Markup(const Json& svg) {
    std::string markup = svg.IsArray() ? "" : svg.ToText();
    // Nested lists are joined depth first, in order and with nothing in between.
    for (const Json& item : svg.Items()) markup += Markup(item);
    return markup;
}

/// `size` is in pixels; `view`, the size of the drawing in its own units, is the same by default.
std::string WholeSvg(const Json& sprite) {
    for (const auto& [key, value] : sprite.Members()) {
        if (key != "size" && key != "view" && key != "svg") FailAt(value, "a sprite has no \"" + key + "\"");
    }
    // One number stands for both sides: 64 means 64 by 64.
    const auto pair = [&](const Json& size) {
        const bool listed = size.Items().size() == 2;
        const std::pair result((listed ? size.Items()[0] : size).AsDouble(),
                               (listed ? size.Items()[1] : size).AsDouble());
        if (result.first <= 0 || result.second <= 0) FailAt(sprite, "a sprite's size is one or two positive numbers");
        return result;
    };
    const auto [width, height] = pair(sprite["size"]);
    // The ratio to `size` scales the drawing: with size 64 and view 16, one unit covers 4 pixels.
    const auto [viewWidth, viewHeight] = pair(sprite[sprite.Has("view") ? "view" : "size"]);
    // The markup goes in unescaped, so it must be valid SVG elements.
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="0 0 {} {}">{}</svg>)",
                       width, height, viewWidth, viewHeight, Markup(sprite["svg"]));
}

void CookSprites(Job& job) {
    for (const auto& [path, sprite] : ExpandSource(job, Content::Plain)) {
        const std::string svg = WholeSvg(sprite);
        try {
            job.Write(path + ".png", Rasterise(job, svg));
        } catch (const CookError& error) {
            // Adds the sprite's path, since one source can hold many and the converter's error
            // can't tell which it was.
            throw std::runtime_error(fmt::format("in {}: {}", path, error.what()));
        }
    }
}

void CookSvg(Job& job) { job.Write(job.Name() + ".png", Rasterise(job, job.Source().text)); }

const RecipeRegistration kSvg({.suffix = ".svg", .reuse = Reuse::Shared, .cook = CookSvg});
const RecipeRegistration kSprites({.suffix = ".sprites.yaml", .reuse = Reuse::Shared, .cook = CookSprites});

}  // namespace
}  // namespace palisk::cook
