#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "phones/SteadyPhone.h"
#include "siege/Attack.h"

namespace palisk {

/// A thousand sockets and more, and the game's own, are beyond the usual soft limit of descriptors.
void RaiseDescriptorLimit();

/// How a flood is spread, and what it is judged by.
struct Spread {
    int firstHost;  // as Host counts them
    int addresses = 250, perAddress = 4;
    bool judgesSpeed = true;  // beyond a network's addresses only the seats are judged
    bool shortFormJudgesPage = true;
};

/// A flood over the network's addresses with two more phones seated beside it, whose round trips it shows and
/// judges; it holds when both kept their seats and, timed, their p99 is within the siege's bound.
class NetworkFlood : public Attack {
public:
    static constexpr int kThreads = 16;

    NetworkFlood(std::string name, Spread spread, bool untimed)
        : name(std::move(name)), spread(spread), untimed(untimed || !spread.judgesSpeed), shortForm(untimed) {}

    std::string Name() const override { return name; }
    int Threads() const override { return kThreads; }
    /// The full run asks what a party meets: several phones arriving and a seated one reloading more than once; the
    /// short form, one phone.
    int BrowserJoins() const override { return shortForm ? 1 : 3; }
    int Reloads() const override { return shortForm ? 0 : 2; }
    bool ShortFormJudgesPage() const override { return spread.shortFormJudgesPage; }

    void Prepare(const Target& target, std::stop_token stop) override;
    AttackFigures Figures(double seconds) override;
    std::optional<bool> Held() const override;

protected:
    static constexpr std::array kSeatedHosts = {3, 4};  // 127.0.0.x, beside the siege's two phones

    virtual AttackFigures FloodFigures(double seconds) = 0;

    /// The hosts of the thread's sockets, as Host counts them: the addresses are dealt out among the threads.
    std::vector<int> HostsOf(int thread) const;

    std::string name;
    Spread spread;
    bool untimed;
    bool shortForm;

private:
    std::array<std::unique_ptr<SteadyPhone>, kSeatedHosts.size()> seated;
    double othersP99 = INFINITY;
    bool othersUnseated = true;
};

}  // namespace palisk
