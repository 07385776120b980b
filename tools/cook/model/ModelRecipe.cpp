/*
 * Cooks a model script into .glb files: the interpreter runs the source and hands each finished
 * model to a callback that names, lights, splits and writes it.
 */
#include "cook/model/GltfWriter.h"
#include "cook/model/IndexedMesh.h"
#include "cook/model/Interpreter.h"
#include "cook/model/Occlusion.h"

namespace palisk::cook {
namespace {

void CookModels(Job& job) {
    const auto read = [&](const std::string& file) { return job.ReadSource(file); };
    const auto write = [&](const std::string& name, Model model) {
        const std::string path = name.empty() ? job.Name() : job.Beside(name);
        // Without a slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
        model.nodes[0].name = path.substr(path.rfind('/') + 1);
        // Baked before the split, while corners of one piece can still share a measurement.
        BakeOcclusion(model);
        SplitIntoCells(model);
        job.Write(path + ".glb", WriteGlb(model));
    };
    Interpreter(read, write).Run(job.Source());
}

const RecipeRegistration kModels({.suffix = ".model", .version = 5, .reuse = Reuse::Shared, .cook = CookModels});

}  // namespace
}  // namespace palisk::cook
