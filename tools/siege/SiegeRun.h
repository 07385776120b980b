#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "phones/SteadyPhone.h"
#include "siege/Attack.h"
#include "siege/BrowserPage.h"
#include "siege/GameProcess.h"
#include "siege/LoopbackProxy.h"

namespace palisk {

/// Runs the attacks one after the other against a running game, with a steady phone seated throughout, and prints a
/// row for each: the steady phone's round trips, whether it kept its seat, and how long a new phone took to join and a
/// dropped one to rejoin with its token; where the way that a browser asks matters, also how long a real browser took
/// from loading the join page to a seat and, where the attack asks for it, how long a seated page took to be back in
/// its seat after a reload. Each browser page reaches the game from an address of its own, through a LoopbackProxy.
class SiegeRun {
public:
    struct Options {
        Attack::Sizes sizes;               // untimed: judge only what does not depend on the machine's speed
        std::vector<std::string> only;     // names of attacks; all when empty
        std::filesystem::path pageScript;  // that drives the browser
    };

    static constexpr double kFrameMs = 1000.0 / 60;
    static constexpr double kRoundTripBoundMs = kFrameMs + 10;  // for the 99th percentile
    static constexpr double kArrivalBoundSeconds = 2;           // for a join and a rejoin
    static constexpr double kProbePatienceSeconds = 10;         // after which a join or rejoin has failed

    /// Whether this run takes the attack: the one named, or else as the attack says for a full or a short run.
    static bool Takes(const Attack& attack, const Options& options);

    struct Row {
        std::string attack;
        SteadyPhone::Figures steady;
        std::optional<double> joinSeconds, rejoinSeconds;  // nothing when it did not come within the patience
        int rejoinTries = 0;
        std::vector<BrowserPage::Load> pages;  // one for each browser's join, in order
        bool pageJudged = true;
        std::vector<BrowserPage::Load> reloads;  // one for each reload of the page seated before the attack
        bool slowArrivalsAllowed = false;
        double megabytesBefore = 0, megabytesPeak = 0;
        AttackFigures figures;
        std::optional<bool> held;
        std::string error;
        bool passed = false;
    };

    SiegeRun(GameProcess& game, Options options);

    /// Every row passed.
    bool Run();

private:
    Row Besiege(Attack& attack);
    void Judge(Row& row) const;
    void Print(const Row& row) const;
    std::optional<double> ProbeJoin();
    std::optional<double> ProbeRejoin(int& tries);
    BrowserPage::Load ProbePage();
    /// Seats a page that stays, to reload under the attack.
    BrowserPage::Load KeepPage();
    /// A new page's join URL, from the next address of the pages' own.
    using PageJoin = BrowserPage::Load (BrowserPage::*)(const std::string& url, const std::string& nickname,
                                                        std::chrono::milliseconds patience);
    /// A fresh page from an address of its own, joined by the browser's `join`, as `nickname` and a number.
    BrowserPage::Load LoadPage(PageJoin join, std::string_view nickname);
    std::string PageUrl();
    bool SeatPhones();
    void Settle();
    std::vector<JsonMember> CodeHello() const;

    GameProcess& game;
    Options options;
    Target target;
    std::unique_ptr<SteadyPhone> steady;
    std::unique_ptr<SteadyPhone> returning;  // the phone that is dropped and comes back
    std::unique_ptr<SteadyPhone> gone;       // its line from before it dropped, which the game may still hold
    std::unique_ptr<BrowserPage> browser;    // started when an attack first wants it
    std::unique_ptr<LoopbackProxy> proxy;    // with it
    std::string steadyToken, returningToken;
    int newcomers = 0;
    int pages = 0;  // that have been given an address
};

}  // namespace palisk
