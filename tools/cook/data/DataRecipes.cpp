/*
 * Registers how YAML sources, joined texts and plain copies are cooked. YAML goes through
 * ExpandSource, which can make several documents of one source. Data documents are then checked
 * with the engine's own readers, written as JSON and, if they are scenes, also packed into a zip.
 * Text documents and copies are written without that check.
 */
#include <zip.h>

#include "cook/Files.h"
#include "cook/data/Expander.h"
#include "cook/data/ModelTree.h"
#include "cook/data/Yaml.h"
#include "engine/assets/ObjectTree.h"
#include "engine/core/Text.h"

namespace palisk::cook {
namespace {

constexpr std::string_view kScenesFolder = "Scenes/";

/// Reads the document as the game will, but strictly.
void Check(Job& job, const Json& content) {
    ReadOptions options;
    options.strict = true;
    // An asset that the document names is only noted for the later lookup; returning null means
    // that nothing is loaded here.
    options.loadAsset = [&](const Type& assetClass, const Json& path) {
        CheckMeshName(job, path);
        job.Refer(assetClass.name, path.AsText(), path.source.file ? path.source.file : job.Source().path,
                  path.source.line);
        return nullptr;
    };
    if (content.Has("class")) {
        ReadAsset(content, TypeOf<Asset>(), options);
    } else {
        ObjectTree::BuildTemplate(content, options);
    }
}

std::string Zip(Job& job, const std::string& entryName, const std::string& bytes) {
    constexpr time_t kFixedDate = 946'684'800;  // so that the same scene makes the same bundle
    const std::filesystem::path file = job.ScratchFolder() / "bundle.zip";
    // One source can make several scenes that share this scratch file, and truncating drops the
    // entry of the scene before.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    // The chain stops at the first step that fails. libzip neither copies nor frees the buffer, so
    // `bytes` must live until zip_close, which does the writing.
    const bool written =
        archive &&
        zip_file_add(archive, entryName.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0) == 0 &&
        zip_file_set_mtime(archive, 0, kFixedDate, 0) == 0 && zip_close(archive) == 0;
    if (!written) job.Fail(0, "cannot pack " + entryName);
    return ReadBytes(file).value();
}

void CookData(Job& job) {
    for (auto& [path, content] : ExpandSource(job, Content::ObjectsUnlessClassed)) {
        if (!content.IsObject())
            job.Fail(content.source.line, path + " is neither an asset with a class nor an object");
        Check(job, content);
        const std::string file = path + ".json";
        job.Write(file, content.Dump());
        // "Scenes/Range" gives "Scenes/Range.json" and also "AssetBundles/range", a zip whose one
        // entry is that same JSON.
        if (path.starts_with(kScenesFolder) && !content.Has("class")) {
            job.Write("AssetBundles/" + ToLower(path.substr(kScenesFolder.size())), Zip(job, file, content.Dump()));
        }
    }
}

void CookJsonText(Job& job) {
    for (const auto& [path, content] : ExpandSource(job, Content::Plain)) job.Write(path + ".txt", content.Dump(2));
}

/// Each line names a folder whose texts are strung together: the common ones, then the title's.
void CookJoin(Job& job) {
    std::string joined;
    int line = 0;
    for (const std::string& folder : Split(job.Source().text, '\n')) {
        // Counted before blank and comment lines are skipped, so that an error names the real
        // line.
        ++line;
        if (Trim(folder).empty() || folder.starts_with('#')) continue;
        const std::vector<SourceFile> texts = job.ReadSources(Trim(folder), ".txt");
        if (texts.empty()) job.Fail(line, "there are no texts in " + folder);
        // Adds a missing final newline, so the next text starts on its own line; an empty text
        // adds a blank one.
        for (const SourceFile& text : texts) joined += text.text + (text.text.ends_with('\n') ? "" : "\n");
    }
    job.Write(job.Name() + ".txt", joined);
}

RecipeRegistration Copied(const std::string& suffix) {
    // The suffix is captured by value because the recipe outlives this call.
    return RecipeRegistration(
        {.suffix = suffix, .cook = [suffix](Job& job) { job.Write(job.Name() + suffix, job.Source().text); }});
}

// ".yaml" waits for Phase::Data, so the ".glb" copies made in the Media phase are finished by
// then.
const RecipeRegistration kRecipes[] = {
    RecipeRegistration({.suffix = ".yaml", .phase = Phase::Data, .reuse = Reuse::Build, .cook = CookData}),
    RecipeRegistration({.suffix = ".text.yaml", .reuse = Reuse::Build, .cook = CookJsonText}),
    RecipeRegistration({.suffix = ".join", .cook = CookJoin}),
    Copied(".txt"),
    Copied(".ttf"),
    Copied(".otf"),
    Copied(".png"),
    Copied(".glb"),
};

}  // namespace
}  // namespace palisk::cook
