#include "siege/SiegeRun.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace palisk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kSteadyHost = 1, kReturningHost = 2;  // 127.0.0.x
constexpr int kFirstNewcomerHost = 10;              // each newcomer is a device of its own, from 127.0.0.11 on
constexpr int kFirstPageHost = Host(10, 0, 1);      // and each browser page, from 127.10.0.1 on
constexpr auto kRetry = 100ms;
constexpr auto kLatePongs = 2000ms;
constexpr auto kSettlePatience = 20s;
constexpr double kSettledMs = 50;

std::string SecondsText(const std::optional<double>& value) { return value ? fmt::format("{:.2f}", *value) : "failed"; }

/// Every load seated, each within `bound` seconds.
bool AllSeated(const std::vector<BrowserPage::Load>& loads, double bound = INFINITY) {
    return std::ranges::all_of(loads,
                               [&](const BrowserPage::Load& load) { return load.seconds && *load.seconds <= bound; });
}

/// The slowest of the loads, as a column shows it: "failed" when one got no seat, "-" when none was asked.
std::string SlowestText(const std::vector<BrowserPage::Load>& loads) {
    if (loads.empty()) return "-";
    if (!AllSeated(loads)) return "failed";
    return SecondsText(
        std::ranges::max(loads, {}, [](const BrowserPage::Load& load) { return *load.seconds; }).seconds);
}

/// Each load's seconds in turn, for a row with more than one.
std::string EachText(const std::vector<BrowserPage::Load>& loads) {
    std::string text;
    for (const BrowserPage::Load& load : loads) text += (text.empty() ? "" : " ") + SecondsText(load.seconds);
    return text;
}

}  // namespace

SiegeRun::SiegeRun(GameProcess& game, Options options)
    : game(game), options(std::move(options)), target{game.Port(), game.RoomCode(), game.DataFolder(), game.Id()} {}

bool SiegeRun::Run() {
    fmt::print("The game listens on 127.0.0.1:{}, room code {}{}.\n", target.port, target.roomCode,
               game.Key().empty() ? "" : " and a key");
    fmt::print("{:<24}{:>7}{:>8}{:>6}{:>10}{:>8}{:>8}{:>6}{:>8}{:>8}{:>10}  {}\n", "attack", "p50 ms", "p99 ms", "lost",
               "unseated", "join s", "rejoin", "tries", "page s", "reload", "RSS MB", "result");
    bool allPassed = true;
    for (const auto& attack : Attack::All(options.sizes)) {
        if (!Takes(*attack, options)) continue;
        Row row = Besiege(*attack);
        Judge(row);
        Print(row);
        allPassed &= row.passed;
        if (!game.IsRunning()) {
            fmt::print("The game has ended; the siege stops.\n");
            return false;
        }
        Settle();
    }
    fmt::print("{}\n", allPassed ? "Every attack passed." : "Some attacks failed.");
    return allPassed;
}

bool SiegeRun::Takes(const Attack& attack, const Options& options) {
    if (!options.only.empty()) return std::ranges::find(options.only, attack.Name()) != options.only.end();
    const Attack::Runs runs = attack.WhenRun();
    return runs == Attack::Runs::Always || (runs == Attack::Runs::FullRunOnly && !options.sizes.untimed);
}

SiegeRun::Row SiegeRun::Besiege(Attack& attack) {
    Row row{.attack = attack.Name(),
            .pageJudged = !options.sizes.untimed || attack.ShortFormJudgesPage(),
            .slowArrivalsAllowed = attack.ArrivalsMayBeSlow()};
    if (!SeatPhones()) {
        row.error = "the steady phones could not be seated";
        return row;
    }
    try {
        std::stop_source preparing;
        attack.Prepare(target, preparing.get_token());
    } catch (const std::exception& error) {
        row.error = error.what();
        return row;
    }
    if (attack.Reloads() > 0) {
        if (const BrowserPage::Load kept = KeepPage(); !kept.seconds) {
            row.error = "the page to reload was not seated before the attack: " + kept.failure;
            return row;
        }
    }

    row.megabytesBefore = game.ResidentMegabytes();
    std::atomic<double> peak = row.megabytesBefore;
    steady->Begin();
    const Clock::time_point start = Clock::now();
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < attack.Threads(); ++i)
            threads.emplace_back([&, i](std::stop_token stop) { attack.Run(target, i, stop); });
        std::jthread sampler([&](std::stop_token stop) {
            for (; !stop.stop_requested(); std::this_thread::sleep_for(100ms))
                peak = std::max(peak.load(), game.ResidentMegabytes());
        });

        const auto spell =
            std::chrono::duration_cast<Clock::duration>(Seconds(attack.SpellSeconds(options.sizes.seconds)));
        std::this_thread::sleep_until(start + spell / 4);  // the attack is in full swing
        row.joinSeconds = ProbeJoin();
        row.rejoinSeconds = ProbeRejoin(row.rejoinTries);
        for (int i = 0; i < attack.BrowserJoins(); ++i) row.pages.push_back(ProbePage());
        for (int i = 0; i < attack.Reloads(); ++i)
            row.reloads.push_back(
                browser->Reload(std::chrono::duration_cast<std::chrono::milliseconds>(Seconds(kProbePatienceSeconds))));
        attack.Probe(target);
        std::this_thread::sleep_until(start + spell);
    }
    row.figures = attack.Figures(Seconds(Clock::now() - start).count());
    row.held = attack.Held();
    row.steady = steady->End(kLatePongs);
    row.megabytesPeak = peak;
    gone.reset();
    if (attack.Reloads() > 0) browser->Leave();
    return row;
}

void SiegeRun::Judge(Row& row) const {
    const bool paged = AllSeated(row.pages) || !row.pageJudged;
    const bool arrived = row.joinSeconds && row.rejoinSeconds && paged && AllSeated(row.reloads);
    row.passed = row.error.empty() && !row.steady.unseated && arrived && row.held.value_or(true);
    if (options.sizes.untimed) return;
    const double p99 = row.steady.Quantile(0.99);
    const double bound = row.slowArrivalsAllowed ? kProbePatienceSeconds : kArrivalBoundSeconds;
    row.passed &= p99 <= kRoundTripBoundMs && *row.joinSeconds <= bound && *row.rejoinSeconds <= bound &&
                  (row.slowArrivalsAllowed || row.rejoinTries == 1) && AllSeated(row.pages, bound) &&
                  AllSeated(row.reloads, bound);
}

void SiegeRun::Print(const Row& row) const {
    const auto& steadyFigures = row.steady;
    fmt::print("{:<24}{:>7}{:>8}{:>6}{:>10}{:>8}{:>8}{:>6}{:>8}{:>8}{:>10}  {}\n", row.attack,
               Milliseconds(steadyFigures.Quantile(0.5)), Milliseconds(steadyFigures.Quantile(0.99)),
               steadyFigures.lost, steadyFigures.unseated ? "yes" : "no", SecondsText(row.joinSeconds),
               SecondsText(row.rejoinSeconds), row.rejoinTries, SlowestText(row.pages), SlowestText(row.reloads),
               fmt::format("{:.0f}-{:.0f}", row.megabytesBefore, row.megabytesPeak), row.passed ? "pass" : "FAIL");
    if (!row.error.empty()) fmt::print("    could not run: {}\n", row.error);
    if (row.pages.size() > 1 || row.reloads.size() > 1)
        fmt::print("    pages s: {}; reloads s: {}\n", EachText(row.pages), EachText(row.reloads));
    for (std::size_t i = 0; i < row.pages.size(); ++i) {
        if (row.pages[i].seconds) continue;
        fmt::print("    the browser{} got no seat{}: {}\n", row.pages.size() > 1 ? fmt::format(" {}", i + 1) : "",
                   row.pageJudged ? "" : " (shown, not judged)", row.pages[i].failure);
    }
    for (std::size_t i = 0; i < row.reloads.size(); ++i) {
        if (row.reloads[i].seconds) continue;
        fmt::print("    the reloaded page got no seat{}: {}\n",
                   row.reloads.size() > 1 ? fmt::format(" after reload {}", i + 1) : "", row.reloads[i].failure);
    }
    std::string figures;
    for (const auto& [name, value] : row.figures)
        figures += fmt::format("{}{}: {}", figures.empty() ? "" : ", ", name, value);
    if (row.held) figures += fmt::format("{}the game held: {}", figures.empty() ? "" : "; ", *row.held ? "yes" : "no");
    if (!figures.empty()) fmt::print("    {}\n", figures);
}

std::vector<JsonMember> SiegeRun::CodeHello() const {
    std::vector<JsonMember> hello{{"code", target.roomCode}};
    if (!game.Key().empty()) hello.push_back({"key", game.Key()});
    return hello;
}

std::optional<double> SiegeRun::ProbeJoin() {
    const std::string nickname = fmt::format("Newcomer {}", ++newcomers);
    const Clock::time_point start = Clock::now();
    const auto patience = std::chrono::duration_cast<std::chrono::milliseconds>(Seconds(kProbePatienceSeconds));
    if (!ArriveWithin(target.port, kFirstNewcomerHost + newcomers, CodeHello(), nickname, patience))
        return std::nullopt;
    return Seconds(Clock::now() - start).count();
}

std::optional<double> SiegeRun::ProbeRejoin(int& tries) {
    gone = std::move(returning);
    gone->LoseWifi();
    const Clock::time_point start = Clock::now();
    const auto giveUp = start + std::chrono::duration_cast<Clock::duration>(Seconds(kProbePatienceSeconds));
    for (tries = 1; Clock::now() < giveUp; std::this_thread::sleep_for(kRetry), ++tries) {
        try {
            returning = std::make_unique<SteadyPhone>(target.port, std::vector<JsonMember>{{"token", returningToken}},
                                                      "", kReturningHost);
            return Seconds(Clock::now() - start).count();
        } catch (const std::runtime_error&) {
        }
    }
    return std::nullopt;
}

BrowserPage::Load SiegeRun::ProbePage() { return LoadPage(&BrowserPage::Join, "Page"); }

BrowserPage::Load SiegeRun::KeepPage() { return LoadPage(&BrowserPage::Keep, "Reloader"); }

BrowserPage::Load SiegeRun::LoadPage(PageJoin join, std::string_view nickname) {
    std::string url;
    try {
        url = PageUrl();
    } catch (const std::runtime_error& error) {
        return {.failure = error.what()};
    }
    const auto patience = std::chrono::duration_cast<std::chrono::milliseconds>(Seconds(kProbePatienceSeconds));
    return (browser.get()->*join)(url, fmt::format("{} {}", nickname, ++newcomers), patience);
}

std::string SiegeRun::PageUrl() {
    if (!browser) browser = std::make_unique<BrowserPage>(options.pageScript);
    if (!proxy) proxy = std::make_unique<LoopbackProxy>(target.port);
    return fmt::format("{}/{}", proxy->Origin(kFirstPageHost + pages++), target.roomCode);
}

bool SiegeRun::SeatPhones() {
    const auto seat = [&](std::unique_ptr<SteadyPhone>& phone, std::string& token, std::string_view nickname,
                          int host) {
        const Clock::time_point giveUp = Clock::now() + kSettlePatience;
        for (; !(phone && phone->IsSeated()) && Clock::now() < giveUp; std::this_thread::sleep_for(kRetry)) {
            try {
                phone.reset();
                const std::vector<JsonMember> hello =
                    token.empty() ? CodeHello() : std::vector<JsonMember>{{"token", token}};
                phone = std::make_unique<SteadyPhone>(target.port, hello, token.empty() ? nickname : "", host);
                token = phone->Token();
            } catch (const std::runtime_error&) {
                phone.reset();
            }
        }
        return phone && phone->IsSeated();
    };
    return seat(steady, steadyToken, "Steady", kSteadyHost) &&
           seat(returning, returningToken, "Returning", kReturningHost);
}

void SiegeRun::Settle() {
    const Clock::time_point giveUp = Clock::now() + kSettlePatience;
    while (Clock::now() < giveUp && steady && steady->IsSeated()) {
        steady->Begin();
        std::this_thread::sleep_for(500ms);
        const SteadyPhone::Figures figures = steady->End(200ms);
        if (figures.lost == 0 && !figures.roundTrips.empty() && std::ranges::max(figures.roundTrips) < kSettledMs)
            return;
    }
}

}  // namespace palisk
