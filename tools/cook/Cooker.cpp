/*
 * Cooks each source that is out of date in a process of its own and then checks the whole result.
 * A child hands nothing back in memory: it leaves its outputs and a record, or an error file, and
 * the parent reads these once the child has ended. The records held by the parent decide what is
 * fresh, which old files may go and what the final checks look at. The phases run in order, so a
 * later one can use what an earlier one has cooked. Shared recipes may fill their job from the
 * cache instead of running.
 */
#include "cook/Cooker.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "cook/Files.h"
#include "engine/assets/Resources.h"
#include "engine/core/Text.h"

namespace palisk::cook {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRecordsFolder = ".cook";

Json ReadRecord(const fs::path& file) { return Json::Parse(ReadBytes(file).value_or("")).value_or(Json()); }

std::string TitleOf(const std::string& source) { return source.substr(0, source.find('/')); }

fs::path ErrorFile(const fs::path& recordFile) { return recordFile.string() + ".error"; }

}  // namespace

Cooker::Report Cooker::Run() {
    fs::create_directories(options.cooked / kRecordsFolder);
    const std::vector<Source> sources = FindSources();
    for (const std::string& file : ListFiles(options.cooked / kRecordsFolder)) {
        const Json record = ReadRecord(options.cooked / kRecordsFolder / file);
        // Taken from every record, even one whose source is gone and is removed below: this is how
        // RemoveOrphans later learns of its files.
        for (const Json& output : record["outputs"].Items()) formerOutputs.insert(output.AsText());
        if (std::ranges::count(sources, record["source"].AsText(), &Source::path) > 0) {
            records[record["source"].AsText()] = record;
        } else {
            fs::remove(options.cooked / kRecordsFolder / file);
        }
    }
    for (const Phase phase : {Phase::Media, Phase::Data, Phase::Pictures}) {
        CookPhase(sources, phase);
        RemoveOrphans();
    }
    CheckOutputs();
    CheckReferences();
    // Children end in no fixed order, so sorting makes the report repeatable. It must also come
    // before unique, which drops only neighbours.
    std::ranges::sort(report.errors);
    report.errors.erase(std::unique(report.errors.begin(), report.errors.end()), report.errors.end());
    return report;
}

std::vector<Cooker::Source> Cooker::FindSources() {
    std::vector<Source> sources;
    for (const auto& entry : fs::recursive_directory_iterator(options.assets)) {
        const std::string path = entry.path().lexically_relative(options.assets);
        const bool isPrivate = Contains(path, "/_") || Contains(path, "/.") || !Contains(path, "/");
        if (!entry.is_regular_file() || isPrivate || path.ends_with(".md")) continue;
        if (const Recipe* recipe = FindRecipe(path)) {
            sources.push_back({path, recipe});
        } else {
            report.errors.push_back(CookError(entry.path(), 0, "no recipe cooks this kind of file").what());
        }
    }
    std::ranges::sort(sources, {}, &Source::path);
    return sources;
}

void Cooker::CookPhase(const std::vector<Source>& sources, Phase phase) {
    // Earlier phases may have rewritten cooked files that serve as inputs now, so no fingerprint
    // is carried over.
    fingerprints.clear();
    std::map<pid_t, const Source*> running;
    const auto collectOne = [&] {
        int status = 0;
        if (const auto done = running.extract(wait(&status))) Collect(*done.mapped(), status);
    };
    for (const Source& source : sources) {
        if (source.recipe->phase != phase || !Contains(source.path, options.only)) continue;
        if (IsFresh(source)) {
            ++report.unchanged;
            continue;
        }
        while (std::ssize(running) >= options.jobs) collectOne();
        // A process each: the engine, which checks and draws what is cooked, has one world and one thread.
        std::fflush(nullptr);
        // The flush just before keeps text still buffered in the parent from being printed again
        // by the child.
        const pid_t child = fork();
        if (child == 0) CookAndExit(source);
        if (child < 0) throw std::runtime_error("cannot start a process");
        running[child] = &source;
    }
    while (!running.empty()) collectOne();
}

void Cooker::CookAndExit(const Source& source) {
    std::string error;
    try {
        Cook(source);
    } catch (const CookError& fault) {
        error = fault.what();
    } catch (const std::exception& fault) {
        // A message that begins with the assets folder already says where the fault is; any other
        // gets the source's path, with 0 for the line.
        const bool namesItsPlace = std::string_view(fault.what()).starts_with(options.assets.native());
        error = namesItsPlace ? fault.what() : CookError(options.assets / source.path, 0, fault.what()).what();
    }
    try {
        if (!error.empty()) WriteBytes(ErrorFile(RecordFile(source.path)), error);
    } catch (const std::exception&) {
        fmt::print(stderr, "{}\n", error);
    }
    std::fflush(nullptr);
    // _exit skips the exit handlers and static destructors inherited from the parent, and with
    // them the flushing of streams, hence the call before it.
    _exit(error.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
}

void Cooker::Cook(const Source& source) {
    Mount(TitleOf(source.path));
    Job job(options.assets, options.cooked, source.path, source.recipe->suffix);
    const bool shared = source.recipe->reuse == Reuse::Shared && !options.cache.empty();
    const bool restored = shared && Restore(source, job);
    if (!restored) source.recipe->cook(job);

    Json record = Json::Object({{"source", source.path}, {"stamp", StampOf(source)}});
    for (const auto& [input, fingerprint] : job.inputs) record.Edit("inputs").Set(input, fingerprint);
    for (const auto& [output, bytes] : job.outputs) {
        WriteBytes(options.cooked / output, bytes);
        record.Edit("outputs").Push(output);
    }
    for (const auto& [assetClass, path, file, line] : job.references) {
        record.Edit("references").Push(Json::Array({assetClass, path, file, line}));
    }
    // Written after the outputs: if one of them fails, the former record stays, already found
    // stale, and the source is cooked again next time.
    WriteBytes(RecordFile(source.path), record.Dump());
    if (shared && !restored) Store(source, job, record);
}

// Takes over a child's new record or its error. After a failure the former record stays in
// records, so RemoveOrphans spares its outputs and, as it is still stale, the next run tries
// again.
void Cooker::Collect(const Source& source, int status) {
    const fs::path recordFile = RecordFile(source.path);
    if (status == 0) {
        records[source.path] = ReadRecord(recordFile);
        ++report.cooked;
        return;
    }
    const std::string reason = WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "failed";
    const CookError crash(options.assets / source.path, 0, "its recipe ended early: " + reason);
    // A recipe killed by a signal leaves no error file, so the text made from the signal is
    // reported instead.
    report.errors.push_back(ReadBytes(ErrorFile(recordFile)).value_or(crash.what()));
    fs::remove(ErrorFile(recordFile));
}

void Cooker::RemoveOrphans() {
    // If a source made a.png and a.json before and now only a.json, a.png is left here and
    // deleted. A copy is used because formerOutputs is needed again after the next phase.
    std::set<std::string> orphans = formerOutputs;
    for (const auto& [source, record] : records) {
        for (const Json& output : record["outputs"].Items()) orphans.erase(output.AsText());
    }
    for (const std::string& orphan : orphans) fs::remove(options.cooked / orphan);
}

void Cooker::CheckOutputs() {
    std::map<std::string, std::string> makers;
    for (const auto& [source, record] : records) {
        for (const Json& output : record["outputs"].Items()) {
            const auto [first, isFirst] = makers.emplace(output.AsText(), source);
            if (isFirst) continue;
            const std::string reason = fmt::format("makes {}, and so does {}", output.AsText(), first->second);
            report.errors.push_back(CookError(options.assets / source, 0, reason).what());
            // Either may have written last, so both are cooked again.
            fs::remove(RecordFile(source));
            fs::remove(RecordFile(first->second));
        }
    }
}

// Goes through all records within options.only, not just those cooked now: an unchanged source may
// name something that has since gone.
void Cooker::CheckReferences() {
    std::set<std::string> titles;
    for (const auto& [source, record] : records) titles.insert(TitleOf(source));
    for (const auto& [source, record] : records) {
        if (!Contains(source, options.only)) continue;
        for (const Json& reference : record["references"].Items()) {
            const std::vector<Json>& parts = reference.Items();
            const Type* assetClass = FindClass(parts[0].AsText());
            // Common data may name what each title supplies for itself.
            const bool found = assetClass && std::ranges::any_of(titles, [&](const std::string& title) {
                                   // With titles a, b and common, a reference from a is tried only
                                   // with a mounted; one from common is tried with each until it
                                   // is found.
                                   if (title != TitleOf(source) && TitleOf(source) != "common") return false;
                                   Mount(title);
                                   return Resources::Locate(*assetClass, parts[1].AsText()).has_value();
                               });
            const std::string reason = fmt::format("there is no {} \"{}\"", parts[0].AsText(), parts[1].AsText());
            if (!found) report.errors.push_back(CookError(parts[2].AsText(), int(parts[3].AsInt()), reason).what());
        }
    }
}

std::string Cooker::StampOf(const Source& source) const {
    // For recipes with Reuse::Build, the time of the running program's file is part of the stamp,
    // so a rebuilt cooker runs them again. Others have 0 there and depend on their version: suffix
    // .x and version 2 give ".x 2 0".
    static const auto built = fs::last_write_time("/proc/self/exe").time_since_epoch().count();
    const Recipe& recipe = *source.recipe;
    return fmt::format("{} {} {}", recipe.suffix, recipe.version, recipe.reuse == Reuse::Build ? built : 0);
}

bool Cooker::IsFresh(const Source& source) {
    const auto found = records.find(source.path);
    if (found == records.end() || found->second["stamp"].AsText() != StampOf(source)) return false;
    // An input that has vanished has an empty fingerprint, which differs from the recorded hash.
    // Of outputs only the presence is checked.
    const auto same = [&](const JsonMember& input) { return FingerprintOf(input.key) == input.value.AsText(); };
    const auto exists = [&](const Json& output) { return fs::exists(options.cooked / output.AsText()); };
    return std::ranges::all_of(found->second["inputs"].Members(), same) &&
           std::ranges::all_of(found->second["outputs"].Items(), exists);
}

std::string Cooker::FingerprintOf(const std::string& input) {
    const auto [entry, isNew] = fingerprints.try_emplace(input);
    if (isNew) entry->second = Fingerprint(Job::InputPath(options.assets, options.cooked, input));
    return entry->second;
}

void Cooker::Mount(const std::string& title) const {
    Resources::Mount({options.cooked / title, options.cooked / "common"});
}

fs::path Cooker::RecordFile(const std::string& source) const {
    // Without slashes the records lie in one flat folder, which ListFiles can list whole:
    // "a/b.font" becomes "a%b.font".
    return options.cooked / kRecordsFolder / ReplaceAll(source, "/", "%");
}

// Which files a recipe reads is known only once it has run. So the cache has two steps: the entry for the source alone
// names the inputs, and the entry for those inputs as they are now holds the outputs.
fs::path Cooker::CacheEntry(const Source& source, const Json& inputs) {
    std::string key = source.path + StampOf(source) + FingerprintOf("assets/" + source.path);
    for (const JsonMember& input : inputs.Members()) key += input.key + FingerprintOf(input.key);
    return options.cache / HashBytes(key);
}

bool Cooker::Restore(const Source& source, Job& job) {
    // The inner entry lists the inputs of an earlier cook; hashed as they are now, they lead to
    // the outer one. A changed input gives another key and so a miss.
    const Json record = ReadRecord(CacheEntry(source, ReadRecord(CacheEntry(source, {}))));
    std::map<std::string, std::string> outputs;
    for (const auto& [output, hash] : record["contents"].Members()) {
        auto bytes = ReadBytes(options.cache / hash.AsText());
        if (!bytes || HashBytes(*bytes) != hash.AsText()) return false;
        outputs[output] = std::move(*bytes);
    }
    // A miss ends here with no contents. The job has been left untouched until now, so the recipe
    // can start on it afresh.
    if (outputs.empty()) return false;
    job.outputs = std::move(outputs);
    for (const auto& [input, fingerprint] : record["inputs"].Members()) job.inputs[input] = fingerprint.AsText();
    return true;
}

void Cooker::Store(const Source& source, const Job& job, const Json& record) try {
    // An input that was edited meanwhile would file these outputs under the wrong key.
    for (const auto& [input, fingerprint] : job.inputs) {
        if (FingerprintOf(input) != fingerprint) return;
    }
    Json entry = record;
    for (const auto& [output, bytes] : job.outputs) {
        WriteBytes(options.cache / entry.Edit("contents").Set(output, HashBytes(bytes)).AsText(), bytes);
    }
    // Contents first, then the entry that names them, then the list that leads to that entry, so
    // another cooker is not led to something still unwritten.
    WriteBytes(CacheEntry(source, record["inputs"]), entry.Dump());
    WriteBytes(CacheEntry(source, {}), record["inputs"].Dump());
} catch (const std::runtime_error&) {
    // A cache that cannot be written only costs time.
}

}  // namespace palisk::cook
