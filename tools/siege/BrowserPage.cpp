#include "siege/BrowserPage.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace palisk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
constexpr auto kStartPatience = 60s;  // for the browser to start on a busy machine
constexpr auto kAnswerSlack = 10s;    // beyond a load's patience, for the script to close its profile and answer
constexpr auto kStopPatience = 10s;   // for the script to close its browser

}  // namespace

BrowserPage::BrowserPage(const std::filesystem::path& script) {
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    try {
        // On the siege's death node is asked to end, and closes its browser as it goes.
        child.emplace(Subprocess::Options{.arguments = {"node", script.string()},
                                          .descriptors = {{toChild[0], STDIN_FILENO}, {fromChild[1], STDOUT_FILENO}},
                                          .deathSignal = SIGTERM});
    } catch (...) {
        for (const int end : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(end);
        throw;
    }
    close(toChild[0]);
    close(fromChild[1]);
    input = toChild[1];
    output = fromChild[0];
    const auto ready = ReadLine(Clock::now() + kStartPatience);
    if (ready != "ready") {
        Stop();
        throw std::runtime_error(fmt::format("the browser did not start ({})", ready.value_or("it said nothing")));
    }
}

BrowserPage::~BrowserPage() { Stop(); }

void BrowserPage::Stop() {
    if (!child) return;
    close(input);  // the script ends when its input does
    if (!child->Wait(kStopPatience)) child->Kill();
    close(output);
    child.reset();
}

BrowserPage::Load BrowserPage::Join(const std::string& url, const std::string& nickname,
                                    std::chrono::milliseconds patience) {
    return Ask(fmt::format("join {} {} {}\n", url, patience.count(), nickname), patience);
}

BrowserPage::Load BrowserPage::Keep(const std::string& url, const std::string& nickname,
                                    std::chrono::milliseconds patience) {
    return Ask(fmt::format("keep {} {} {}\n", url, patience.count(), nickname), patience);
}

BrowserPage::Load BrowserPage::Reload(std::chrono::milliseconds patience) {
    return Ask(fmt::format("reload {}\n", patience.count()), patience);
}

void BrowserPage::Leave() { Ask("leave\n", {}); }

BrowserPage::Load BrowserPage::Ask(const std::string& line, std::chrono::milliseconds patience) {
    if (write(input, line.data(), line.size()) != ssize_t(line.size())) return {.failure = "the browser has gone"};
    const auto answer = ReadLine(Clock::now() + patience + kAnswerSlack);
    if (!answer) return {.failure = "the browser did not answer"};
    if (answer->starts_with("failed")) return {.failure = answer->substr(answer->find(' ') + 1)};
    if (*answer == "left") return {};
    return {.seconds = std::stod(*answer)};
}

std::optional<std::string> BrowserPage::ReadLine(Clock::time_point giveUp) {
    for (;;) {
        if (const std::size_t end = said.find('\n'); end != said.npos) {
            std::string line = said.substr(0, end);
            said.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now());
        pollfd waiting{output, POLLIN, 0};
        if (left.count() <= 0 || poll(&waiting, 1, int(left.count())) <= 0) return std::nullopt;
        char bytes[4096];
        const ssize_t count = read(output, bytes, sizeof bytes);
        if (count <= 0) return std::nullopt;
        said.append(bytes, std::size_t(count));
    }
}

}  // namespace palisk
