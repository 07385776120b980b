#pragma once

#include <map>

#include "engine/core/Json.h"

namespace palisk {

/// Works on high-score entries: {ranks: {kind: rank}, location_<kind>_name, score, relationship, uids}.
class HighScoreHelper {
public:
    using Weights = std::map<std::string, int, std::less<>>;
    static constexpr double kNoScore = -1;

    /// By rank kind, and for "similar_score" and "requested".
    static const Weights& DefaultWeights();

    /// {kind: {title, highscores}}
    static Json ConvertHighScoresToTables(const Json& entries);
    /// The entries that suit best as opponents: one's own first, then those of a similar score, then the nearest.
    static Json SelectBestGhosts(const Json& entries, int count, float minScoreFactor, float maxScoreFactor);
    /// Lower is better. The two indices pick a character of the entry's uids, which breaks ties.
    static float SortScore(const Json& entry, const Weights& weights, double ownScore, float minScoreFactor,
                           float maxScoreFactor, int uidIndex, int characterIndex);
};

}  // namespace palisk
