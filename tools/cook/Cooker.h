#pragma once

#include <set>

#include "cook/Recipe.h"
#include "engine/core/Json.h"

namespace palisk::cook {

/// Brings a cooked folder up to date with a folder of sources. A broken source, even one that crashes its recipe, is
/// reported and keeps its last good outputs; all others are still cooked.
class Cooker {
public:
    struct Options {
        std::filesystem::path assets;
        std::filesystem::path cooked;
        std::filesystem::path cache;  // shared between checkouts; empty for none
        int jobs = 1;
        std::string only;  // when set, sources whose paths lack this text are left as they are
    };

    struct Report {
        int cooked = 0;
        int unchanged = 0;
        std::vector<std::string> errors;
    };

    explicit Cooker(Options settings) : options(std::move(settings)) {}

    Report Run();

private:
    struct Source {
        std::string path;  // under the assets folder
        const Recipe* recipe;
    };

    std::vector<Source> FindSources();
    void CookPhase(const std::vector<Source>& sources, Phase phase);
    [[noreturn]] void CookAndExit(const Source& source);
    void Cook(const Source& source);
    void Collect(const Source& source, int status);
    void RemoveOrphans();
    void CheckOutputs();
    void CheckReferences();

    std::string StampOf(const Source& source) const;
    bool IsFresh(const Source& source);
    std::string FingerprintOf(const std::string& input);
    void Mount(const std::string& title) const;
    std::filesystem::path RecordFile(const std::string& source) const;

    std::filesystem::path CacheEntry(const Source& source, const Json& inputs);
    bool Restore(const Source& source, Job& job);
    void Store(const Source& source, const Job& job, const Json& record);

    Options options;
    Report report;
    std::map<std::string, Json> records;  // by source: its stamp, inputs, outputs and references when last cooked
    std::set<std::string> formerOutputs;
    std::map<std::string, std::string> fingerprints;
};

}  // namespace palisk::cook
