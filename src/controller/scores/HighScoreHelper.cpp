/*
 * Groups high-score entries into a table for each rank kind, and picks the best opponents among
 * them. SelectBestGhosts finds the player's own best score, then orders a copy of the entries by
 * SortScore, which negates its sum of weights so that an ascending sort puts the best first.
 */
#include "controller/scores/HighScoreHelper.h"

#include "engine/core/Random.h"

namespace palisk {
namespace {

constexpr int kUidIndices = 65536;
constexpr int kCharacterIndices = 32;

bool IsOwn(const Json& entry) { return entry["relationship"].AsText() == "requested"; }

Json NewTable(const std::string& kind, const Json& entry) {
    if (kind == "friends") return Json::Object({{"title", "Friends"}});
    if (kind == "world") return Json::Object({{"title", "World"}});
    if (kind != "country" && kind != "region" && kind != "city") return Json::Object();
    return Json::Object({{"title", entry["location_" + kind + "_name"]}});
}

float TieBreak(const Json& entry, int uidIndex, int characterIndex) {
    const std::vector<Json>& uids = entry["uids"].Items();
    if (uids.empty()) return 0;
    const std::string& uid = uids[uidIndex % uids.size()].AsText();
    // For printable characters this stays well below 1, so it cannot outdo the whole-number
    // weights: 'a' has code 97 and gives about 0.01. The modulo fits both indices to the uids at
    // hand.
    return uid.empty() ? 0 : 1.0f / static_cast<unsigned char>(uid[characterIndex % uid.size()]);
}

}  // namespace

const HighScoreHelper::Weights& HighScoreHelper::DefaultWeights() {
    // The steps keep the groups apart: at most 5 for a rank kind plus 10 for a similar score is
    // 15, still below the 20 of one's own entry.
    static const Weights weights = {{"world", 1},   {"country", 2},        {"region", 3},    {"city", 4},
                                    {"friends", 5}, {"similar_score", 10}, {"requested", 20}};
    return weights;
}

Json HighScoreHelper::ConvertHighScoresToTables(const Json& entries) {
    Json tables = Json::Object();
    for (const Json& entry : entries.Items()) {
        for (const JsonMember& rank : entry["ranks"].Members()) {
            if (!tables.Has(rank.key)) tables.Set(rank.key, NewTable(rank.key, entry));
            tables.Edit(rank.key).Edit("highscores").Push(entry);
        }
    }
    return tables;
}

Json HighScoreHelper::SelectBestGhosts(const Json& entries, int count, float minScoreFactor, float maxScoreFactor) {
    double ownScore = kNoScore;
    for (const Json& entry : entries.Items()) {
        const double score = entry["score"].AsDouble();
        if (IsOwn(entry) && (ownScore == kNoScore || score > ownScore)) ownScore = score;
    }
    // Drawn once for the whole sort, because an entry must get the same result whenever it is
    // compared.
    const int uidIndex = Random::Range(0, kUidIndices);
    const int characterIndex = Random::Range(0, kCharacterIndices);

    std::vector<Json> best = entries.Items();
    std::ranges::stable_sort(best, {}, [&](const Json& entry) {
        return SortScore(entry, DefaultWeights(), ownScore, minScoreFactor, maxScoreFactor, uidIndex, characterIndex);
    });
    // The clamp keeps resize from adding empty entries: a count of 5 with 3 entries gives 3.
    best.resize(Clamp(count, 0, int(best.size())));
    return Json::Array(std::move(best));
}

float HighScoreHelper::SortScore(const Json& entry, const Weights& weights, double ownScore, float minScoreFactor,
                                 float maxScoreFactor, int uidIndex, int characterIndex) {
    const auto weightOf = [&](std::string_view kind) {
        const auto found = weights.find(kind);
        return found != weights.end() ? float(found->second) : 0;
    };
    float weight = 0;
    // The highest weight counts, not the sum: ranks in world and city give 4, not 5.
    for (const JsonMember& rank : entry["ranks"].Members()) weight = std::max(weight, weightOf(rank.key));
    if (ownScore == kNoScore) return -weight;

    const double score = entry["score"].AsDouble();
    // Both limits are exclusive. With an own score of 1000 and factors 0.5 and 1.5, a score of
    // 1200 with a city rank reaches 4 + 10 = 14.
    if (score > ownScore * minScoreFactor && score < ownScore * maxScoreFactor) weight += weightOf("similar_score");
    if (IsOwn(entry)) weight += weightOf("requested");
    return -(weight + TieBreak(entry, uidIndex, characterIndex));
}

}  // namespace palisk
