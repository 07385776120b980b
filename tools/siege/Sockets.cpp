// The one way that the siege's attackers call the game, and what it reads of the game from the system.
#include <fmt/core.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "phones/SteadyPhone.h"
#include "service/transport/Connection.h"
#include "siege/Attack.h"

namespace palisk {

std::unique_ptr<WireClient> Open(const Target& target, int host, std::chrono::milliseconds patience, bool upgrade) {
    std::unique_ptr<WireClient> socket;
    try {
        socket = std::make_unique<WireClient>(target.port, host);
    } catch (const std::runtime_error&) {
        return nullptr;  // a full backlog, or the game has gone
    }
    socket->SetPatience(patience);
    if (upgrade && socket->Upgrade() != 101) return nullptr;
    return socket;
}

std::unique_ptr<WireClient> OpenWithCode(const Target& target, int host, std::chrono::milliseconds patience) {
    auto socket = Open(target, host, patience, false);
    if (!socket || Arrive(*socket, {{"code", target.roomCode}}).refusal != "choose") return nullptr;
    return socket;
}

bool KeepTalking(WireClient& socket, std::chrono::steady_clock::time_point& nextPing,
                 std::chrono::milliseconds interval) {
    if (!socket.KeepAlive()) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now < nextPing) return true;
    nextPing = now + interval;
    return socket.Send(Packet("ping", {{"sent", 0}}));
}

long LogBytes(const std::filesystem::path& folder) {
    long bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("game")) bytes += long(entry.file_size());
    return bytes;
}

double ResidentMegabytesOf(pid_t game) {
    std::ifstream status(fmt::format("/proc/{}/status", game));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

GameUsage GameUsage::Of(pid_t game) {
    GameUsage usage;
    std::ifstream io(fmt::format("/proc/{}/io", game));
    for (std::string line; std::getline(io, line);)
        if (line.starts_with("write_bytes:")) usage.writtenBytes = std::stol(line.substr(12));
    // The fields after the name, which is in brackets and may hold spaces; utime and stime are the 12th and 13th.
    std::ifstream statFile(fmt::format("/proc/{}/stat", game));
    std::string stat((std::istreambuf_iterator<char>(statFile)), {});
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == stat.npos) return usage;
    std::istringstream fields(stat.substr(nameEnd + 2));
    std::string field;
    for (int i = 0; i < 11 && fields >> field; ++i) {
    }
    long user = 0, system = 0;
    fields >> user >> system;
    usage.cpuSeconds = double(user + system) / double(sysconf(_SC_CLK_TCK));
    return usage;
}

}  // namespace palisk
