#include "cook/Files.h"
#include "cook/Recipe.h"
#include "engine/core/Text.h"

namespace palisk::cook {
namespace {

/// The source names a font file that a system package has installed.
void CookFont(Job& job) {
    const std::filesystem::path installed = Trim(job.Source().text);
    const std::optional<std::string> bytes = ReadBytes(installed);
    if (!bytes) job.Fail(1, "there is no " + installed.string() + "; tools/packages.txt names the font packages");
    job.Write(job.Name() + installed.extension().string(), *bytes);
}

const RecipeRegistration kFonts({.suffix = ".font", .cook = CookFont});

}  // namespace
}  // namespace palisk::cook
