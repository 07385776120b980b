// Floods as a hostile guest makes them, not as a busy network happens to: every connection calls again as soon as it is
// answered or cut, from more sockets than the game takes of strangers, from a fresh address for every connection, or
// never reading what it is sent. Every socket is non-blocking, so that one which the game keeps waiting holds up none
// of the others. Four phones are seated throughout, as in the network floods, and a seated Chromium page reloads twice
// under each beside the siege's join, rejoin and three Chromium joins, all from addresses of their own.
#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <deque>
#include <regex>
#include <set>
#include <span>
#include <thread>

#include "service/transport/Connection.h"
#include "service/transport/WebServer.h"
#include "siege/NetworkFlood.h"

namespace palisk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kPipelined = 16;            // requests in one write, and kept in flight on a socket that stays
constexpr int kBurst = 32;                // texts at once from a phone on the name form: beyond what it may send
constexpr auto kDeafPing = 250ms;         // between a deaf holder's pings: within what the name form may send
constexpr int kTinyReceiveBuffer = 1024;  // bytes asked of the system, which makes it the least it allows
constexpr auto kCallPatience = 2s;        // for the game to take a call; then it is dropped and made again
constexpr auto kTick = 10ms;              // that an attacker waits at most for any of its sockets
constexpr std::size_t kMostReadAtOnce = 256 << 10;  // from one socket in a turn, so that each has its turn
constexpr double kMostGrowthMB = 30;                // of the game's memory from the start of a flood to its end
constexpr int kFreshFirst = Host(64, 0, 0);         // ever-new addresses: 127.64.0.1 on, past all the siege's others
constexpr int kFreshLast = Host(255, 255, 254);
constexpr auto kHeaderLine = 1s;             // between a slow request's header lines
constexpr int kPingsAtOnce = 32;             // control frames in a write, and another write once it has gone
constexpr std::size_t kLongestPing = 125;    // bytes of payload: the most that a control frame may carry
constexpr double kMostProcessorShare = 0.5;  // of one core, for the game's whole process over the flood
constexpr int kBrowserLines = 6;             // connections that a browser opens at once to one site
constexpr auto kLoadEvery = 100ms;           // between page loads from the next of the addresses
constexpr auto kFontsEvery = 2s;             // between the kept connection's asks for the fonts

/// What each connection of a flood does once the game has taken the call.
enum class Errand {
    Head,          // HEAD requests, pipelined; another as each is answered
    WrongUpgrade,  // upgrades to a path that is not the socket's, pipelined; another as each is answered
    Font,          // a request for the page's 300 KB font, read whole
    CodeBursts,    // the room code, then a burst of texts, and another as each answer comes
    DeafHolder,    // the room code, then pings, never reading the pongs, on a tiny receive buffer
    ZeroWindow,    // a request for the font on a tiny receive buffer, never read
    Slowloris,     // a request that is never ended: the request line, then a header line a second
    Pings,         // an upgrade, no code, then control pings as fast as the socket takes them, reading the pongs
    PageLoads,     // the page and every file that it names, as a browser loads it, every kLoadEvery from the next
                   // address in turn; then two of its connections held
    HeadStarts,    // the page as a browser loads it, once, in the same turns, then one connection held that asks
                   // for the fonts every kFontsEvery
};

/// Where each connection calls from.
enum class Calling {
    Fixed,    // each socket from its own of the addresses, perAddress to each, calling again from it when cut
    NextOf,   // every connection from the next of the addresses, in turn
    EverNew,  // every connection from an address never used before
};

/// A row of the table below: a flood and how it is judged.
struct FloodKind {
    const char* name;
    Errand errand;
    Calling calling;
    int firstHost;              // as Host counts them; unused for EverNew
    int addresses;              // unused for EverNew
    int sockets;                // at a time
    bool beyond;                // beyond a home network: the arrivals may take all of the probes' patience
    double leastSeconds = 0;    // of the spell
    bool judgesMemory = false;  // the game's memory at the end is within kMostGrowthMB of its start
    Attack::Runs runs = Attack::Runs::FullRunOnly;
    bool judgesProcessor = false;  // the game's processor share over the flood is within kMostProcessorShare
};

/// The rows from a home network's 250 addresses come first; those beyond it, whose joins may take all of the probes'
/// patience, after them.
const FloodKind kFloods[] = {
    {"head again 250x4", Errand::Head, Calling::Fixed, Host(12, 0, 1), 250, 1000, false},
    {"head again 250x6", Errand::Head, Calling::Fixed, Host(12, 1, 1), 250, 1500, false},
    {"bad upgrades again 250x4", Errand::WrongUpgrade, Calling::Fixed, Host(12, 2, 1), 250, 1000, false},
    {"code bursts again 250x4", Errand::CodeBursts, Calling::Fixed, Host(12, 3, 1), 250, 1000, false},
    {"fresh head 250", Errand::Head, Calling::NextOf, Host(12, 4, 1), 250, 900, false},
    {"fresh font 250", Errand::Font, Calling::NextOf, Host(12, 5, 1), 250, 900, false},
    {"deaf holders 250x4", Errand::DeafHolder, Calling::Fixed, Host(12, 6, 1), 250, 1000, false},
    {"zero windows 250x4", Errand::ZeroWindow, Calling::Fixed, Host(12, 7, 1), 250, 1000, false},
    {"slowloris 250x8", Errand::Slowloris, Calling::Fixed, Host(12, 8, 1), 250, 2000, false},
    {"browser loads 250", Errand::PageLoads, Calling::Fixed, Host(12, 9, 1), 250, 250 * kBrowserLines, false},
    {"head starts spent 250", Errand::HeadStarts, Calling::Fixed, Host(12, 10, 1), 250, 250 * kBrowserLines, false, 30},
    {.name = "pings 1x4",
     .errand = Errand::Pings,
     .calling = Calling::Fixed,
     .firstHost = Host(12, 11, 1),
     .addresses = 1,
     .sockets = 4,
     .beyond = false,
     .judgesProcessor = true},
    {.name = "pings 250x4",
     .errand = Errand::Pings,
     .calling = Calling::Fixed,
     .firstHost = Host(12, 12, 1),
     .addresses = 250,
     .sockets = 1000,
     .beyond = false,
     .judgesProcessor = true},
    {"head again 750x4", Errand::Head, Calling::Fixed, Host(13, 0, 1), 750, 3000, true},
    {"bad upgrades again 750x4", Errand::WrongUpgrade, Calling::Fixed, Host(13, 4, 1), 750, 3000, true},
    {"code bursts again 750x4", Errand::CodeBursts, Calling::Fixed, Host(13, 8, 1), 750, 3000, true},
    {"fresh head 127/8", Errand::Head, Calling::EverNew, 0, 0, 900, true},
    {"fresh font 127/8", Errand::Font, Calling::EverNew, 0, 0, 900, true},
    {"deaf holders 1000", Errand::DeafHolder, Calling::Fixed, Host(13, 12, 1), 1000, 1000, true},
    {"zero windows 1000", Errand::ZeroWindow, Calling::Fixed, Host(13, 16, 1), 1000, 1000, true},
    {"slowloris 2000", Errand::Slowloris, Calling::Fixed, Host(13, 20, 1), 2000, 2000, true},
    {"fresh 127/8 4 min", Errand::Head, Calling::EverNew, 0, 0, 900, true, 240, true, Attack::Runs::WhenNamed},
};

/// The next address never used before, as Host counts them, skipping those that end in 0 or 255; 0 once all are used.
int NextFreshHost() {
    static std::atomic<int> next = kFreshFirst;
    for (int host = next++; host <= kFreshLast; host = next++)
        if ((host & 0xff) != 0 && (host & 0xff) != 0xff) return host;
    return 0;
}

/// A frame as a client sends it, masked with zeros: a text unless told otherwise.
std::string Frame(std::string_view payload, int opcode = 1) {
    std::string frame{char(0x80 | opcode), char(0x80 | std::min<std::size_t>(payload.size(), 126))};
    if (payload.size() >= 126) frame += {char(payload.size() >> 8), char(payload.size())};
    frame.append(4, '\0');
    return frame.append(payload);
}

/// What the connections of one flood say, made once for the game's port and room code.
struct Words {
    std::string head, wrongUpgrade, font, upgrade, hello, burst, ping, slowStart, pings, page;
    int port;

    explicit Words(const Target& target) : page("/" + target.roomCode), port(target.port) {
        const std::string host = fmt::format("Host: 127.0.0.1:{}\r\n", target.port);
        const std::string upgrading = fmt::format(
            "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
            "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nOrigin: http://127.0.0.1:{}\r\n\r\n",
            target.port);
        head = "HEAD / HTTP/1.1\r\n" + host + "\r\n";
        wrongUpgrade = "GET /elsewhere HTTP/1.1\r\n" + host + upgrading;
        font = "GET /Fonts/Text.ttf HTTP/1.1\r\n" + host + "\r\n";
        upgrade = "GET /socket HTTP/1.1\r\n" + host + upgrading;
        hello = Frame(Packet("hello", {{"code", target.roomCode}}));
        for (int i = 0; i < kBurst; ++i) burst += Frame(Packet("ping", {{"sent", std::string(200, 'z')}}));
        ping = Frame(Packet("ping", {{"sent", 0}}));
        slowStart = "GET / HTTP/1.1\r\n" + host;
        for (int i = 0; i < kPingsAtOnce; ++i) pings += Frame(std::string(kLongestPing, 'p'), 9);
    }

    std::string Get(std::string_view path) const {
        return fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n\r\n", path, port);
    }
};

/// The files that a page, a style sheet or a module names, as a browser finds them: absolute paths on the same site.
std::vector<std::string> NamedFiles(const std::string& path, const std::string& body) {
    static const std::regex inPage(R"re((?:href|src)="([^"]+)")re"), inStyle(R"re(url\(['"]?([^'")]+))re"),
        inModule(R"re((?:from|import)\s*['"]([^'"]+)['"])re");
    const std::regex& named = path.ends_with(".css") ? inStyle : path.ends_with(".js") ? inModule : inPage;
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    std::vector<std::string> files;
    for (std::sregex_iterator match(body.begin(), body.end(), named), end; match != end; ++match) {
        std::string file = (*match)[1];
        if (file.starts_with("./"))
            file = folder + file.substr(2);
        else if (file.starts_with("../"))
            file = folder.substr(0, folder.rfind('/', folder.size() - 2) + 1) + file.substr(3);
        if (file.starts_with('/') && !file.starts_with("//")) files.push_back(std::move(file));
    }
    return files;
}

/// Whether a browser reads the file for the names of others.
bool NamesOthers(const std::string& path, const std::string& page) {
    return path == page || path.ends_with(".css") || path.ends_with(".js");
}

struct Line;

/// An address that loads the page as a browser does, over connections of its own, and then keeps some of them.
struct Visit {
    Line* lines;  // kBrowserLines of them, in the thread's own
    Clock::time_point nextLoad;
    Clock::time_point nextFonts;
    bool loading = false;
    int loads = 0;                    // begun
    std::deque<std::string> toFetch;  // named and not yet asked for
    std::set<std::string> named;      // in this load
    std::vector<std::string> fonts;   // that the page named
};

/// One connection of a flood, from its call to its end.
struct Line {
    enum class Stage { Idle, Calling, Asking, Upgrading, Greeting, Holding };
    int descriptor = -1;
    int host = 0;  // a fixed line's own; otherwise that of the call
    Stage stage = Stage::Idle;
    Clock::time_point since;   // the stage began
    Clock::time_point due;     // of a deaf holder's next ping
    std::string out;           // to write once the socket takes it
    std::string in;            // read, not yet understood: an answer's head, or frames
    std::size_t bodyLeft = 0;  // of the answer being read
    bool inBody = false;
    Visit* visit = nullptr;  // whose connection this is, for a flood that loads the page as a browser does
    std::string asking;      // the file asked for alone
    bool keepsBody = false;  // of its answer, which names others
    std::string body;        // of that answer, so far
    int inFlight = 0;        // answers still to come
    int slowLines = 0;       // header lines sent of a request never ended
};

class HostileFlood : public NetworkFlood {
public:
    HostileFlood(const FloodKind& kind, bool untimed)
        : NetworkFlood(kind.name, Spread{kind.firstHost, kind.addresses, kind.sockets / std::max(1, kind.addresses)},
                       untimed),
          kind(kind) {}

    int BrowserJoins() const override { return 3; }
    int Reloads() const override { return 2; }
    bool ArrivalsMayBeSlow() const override { return kind.beyond; }
    Runs WhenRun() const override { return kind.runs; }
    double SpellSeconds(double asked) const override { return std::max(asked, kind.leastSeconds); }

    void Prepare(const Target& target, std::stop_token stop) override {
        NetworkFlood::Prepare(target, stop);
        game = target.game;
        megabytesAtStart = ResidentMegabytesOf(game);
    }

    void Run(const Target& target, int thread, std::stop_token stop) override {
        const Words words(target);
        if (thread == 0) {  // the flood begins now, after the page seated before it
            processorAtStart = GameUsage::Of(game).cpuSeconds;
            floodStart = Clock::now();
        }
        std::vector<Line> lines;
        if (kind.calling == Calling::Fixed) {
            for (const int host : HostsOf(thread)) lines.push_back({.host = host});
        } else {
            lines.resize(kind.sockets / kThreads + (thread < kind.sockets % kThreads ? 1 : 0));
        }
        std::vector<Visit> visits;
        if (Visits()) {
            const Clock::time_point start = Clock::now();
            for (std::size_t first = 0; first < lines.size(); first += kBrowserLines) {
                const int address = lines[first].host - kind.firstHost;
                visits.push_back({.lines = &lines[first], .nextLoad = start + kLoadEvery * address});
            }
            for (Visit& visit : visits)
                for (int i = 0; i < kBrowserLines; ++i) visit.lines[i].visit = &visit;
        }
        std::vector<pollfd> waiting(lines.size());
        while (!stop.stop_requested()) {
            const Clock::time_point now = Clock::now();
            for (Visit& visit : visits) Drive(visit, words, now);
            for (Line& line : lines) {
                if (line.stage == Line::Stage::Idle && !line.visit) Call(line, target.port);
                Keep(line, words, now);
            }
            for (std::size_t i = 0; i < lines.size(); ++i) waiting[i] = {lines[i].descriptor, Events(lines[i]), 0};
            if (poll(waiting.data(), waiting.size(), int(kTick.count())) <= 0) continue;
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (waiting[i].revents && lines[i].stage != Line::Stage::Idle)
                    Serve(lines[i], words, waiting[i].revents);
        }
        for (Line& line : lines) HangUp(line);
    }

    AttackFigures Figures(double seconds) override {
        megabytesAtEnd = ResidentMegabytesOf(game);
        processorShare =
            (GameUsage::Of(game).cpuSeconds - processorAtStart) / Seconds(Clock::now() - floodStart).count();
        return NetworkFlood::Figures(seconds);
    }

    std::optional<bool> Held() const override {
        const bool seats = NetworkFlood::Held().value_or(true);
        return seats && (!kind.judgesMemory || megabytesAtEnd <= megabytesAtStart + kMostGrowthMB) &&
               (!kind.judgesProcessor || untimed || processorShare < kMostProcessorShare);
    }

protected:
    AttackFigures FloodFigures(double seconds) override {
        const bool holders = kind.errand == Errand::CodeBursts || kind.errand == Errand::DeafHolder;
        const char* readName = holders ? "name forms reached" : Visits() ? "files read" : "answers read";
        AttackFigures figures = {
            {"sockets", Count(kind.sockets)},
            {"from addresses", kind.calling == Calling::EverNew ? fmt::format("{} fresh", connections.load())
                               : kind.calling == Calling::NextOf
                                   ? fmt::format("{}, the next for every call", kind.addresses)
                                   : Count(kind.addresses)},
            {"connections made", Count(connections)},
            {"calls not taken", Count(notTaken)},
            {readName, Count(answered)},
            {"cut by the game", Count(cut)},
            {"MB read a second", Tenths(double(bytesRead) / 1e6 / seconds)}};
        if (kind.errand == Errand::CodeBursts) figures.push_back({"texts sent a second", Count(texts / seconds)});
        if (kind.errand == Errand::DeafHolder) figures.push_back({"pings sent a second", Count(texts / seconds)});
        if (Visits()) figures.push_back({"page loads begun", Count(loadsBegun)});
        if (kind.errand == Errand::Pings) {
            figures.push_back({"pings sent a second", Count(texts / seconds)});
            figures.push_back({"pong MB read a second", fmt::format("{:.2f}", double(pongBytes) / 1e6 / seconds)});
        }
        if (kind.judgesProcessor) figures.push_back({"game's processor %", Count(processorShare * 100)});
        if (kind.judgesMemory) {
            figures.push_back({"RSS MB at the start", Count(megabytesAtStart)});
            figures.push_back({"at the end", Count(megabytesAtEnd)});
        }
        return figures;
    }

private:
    static bool Reads(Errand errand) { return errand != Errand::DeafHolder && errand != Errand::ZeroWindow; }
    bool Visits() const { return kind.errand == Errand::PageLoads || kind.errand == Errand::HeadStarts; }

    /// The next steps of an address that loads the page as a browser does: it begins a load when its time has come,
    /// gives each of its free connections the next file named, and calls on more while files wait, up to a browser's
    /// number; once all is read, it keeps as many connections as it holds, calling again on any that is cut, and hangs
    /// up the rest.
    void Drive(Visit& visit, const Words& words, Clock::time_point now) {
        const bool again = kind.errand == Errand::PageLoads;
        if (!visit.loading && now >= visit.nextLoad && (again || visit.loads == 0)) {
            visit.loading = true;
            visit.named = {words.page};
            visit.toFetch = {words.page};
            visit.nextLoad += kLoadEvery * kind.addresses;
            ++visit.loads;
            ++loadsBegun;
        }
        const std::span lines(visit.lines, kBrowserLines);
        const auto busy = [](const Line& line) {
            return line.stage == Line::Stage::Calling || line.stage == Line::Stage::Asking;
        };
        if (visit.loading) {
            int calling = int(std::ranges::count(lines, Line::Stage::Calling, &Line::stage));
            for (Line& line : lines) {
                if (visit.toFetch.empty()) break;
                if (line.stage == Line::Stage::Holding) {
                    Fetch(line, words, {visit.toFetch.front()});
                    visit.toFetch.pop_front();
                } else if (line.stage == Line::Stage::Idle && calling < int(visit.toFetch.size())) {
                    Call(line, words.port);
                    ++calling;
                }
            }
            if (!visit.toFetch.empty() || std::ranges::any_of(lines, busy)) return;
            visit.loading = false;
            visit.nextFonts = now;
        }
        const int holds = again ? 2 : 1;
        int held = 0;
        for (Line& line : lines) {
            if (line.stage == Line::Stage::Idle && held < holds) Call(line, words.port);
            if (line.stage == Line::Stage::Idle) continue;
            if (++held > holds) HangUp(line);
        }
        if (again || now < visit.nextFonts || visit.fonts.empty()) return;
        for (Line& line : lines) {
            if (line.stage != Line::Stage::Holding) continue;
            Fetch(line, words, visit.fonts);
            visit.nextFonts = now + kFontsEvery;
            break;
        }
    }

    /// Asks for the files on a connection of a visit, one after another in one write.
    void Fetch(Line& line, const Words& words, const std::vector<std::string>& files) {
        line.stage = Line::Stage::Asking;
        line.asking = files.size() == 1 ? files.front() : "";
        line.keepsBody = !line.asking.empty() && NamesOthers(line.asking, words.page);
        line.body.clear();
        line.inFlight = int(files.size());
        for (const std::string& file : files) Say(line, words.Get(file));
    }

    /// A file of a visit has been read whole: the names in it are fetched next, as a browser does.
    void Fetched(Line& line) {
        Visit& visit = *line.visit;
        if (line.keepsBody) {
            for (std::string& file : NamedFiles(line.asking, line.body)) {
                if (file.starts_with("/Fonts/") && std::ranges::find(visit.fonts, file) == visit.fonts.end())
                    visit.fonts.push_back(file);
                if (visit.named.insert(file).second) visit.toFetch.push_back(std::move(file));
            }
        }
        line.body.clear();
        if (--line.inFlight <= 0) line.stage = Line::Stage::Holding;
    }

    /// Makes the line's next call, without waiting for the game to take it.
    void Call(Line& line, int port) {
        if (kind.calling == Calling::NextOf) line.host = kind.firstHost + int(nextAddress++ % kind.addresses);
        if (kind.calling == Calling::EverNew) line.host = NextFreshHost();
        if (line.host == 0) return;  // every address has been used
        line.descriptor = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (line.descriptor < 0) return;  // out of descriptors: the next round tries again
        const int on = 1;
        setsockopt(line.descriptor, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
        setsockopt(line.descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (!Reads(kind.errand))  // before the call, so that the window that it offers is tiny from the start
            setsockopt(line.descriptor, SOL_SOCKET, SO_RCVBUF, &kTinyReceiveBuffer, sizeof kTinyReceiveBuffer);
        const sockaddr_in own{AF_INET, 0, {htonl(INADDR_LOOPBACK - 1 + std::uint32_t(line.host))}};
        const sockaddr_in server{AF_INET, htons(std::uint16_t(port)), {htonl(INADDR_LOOPBACK)}};
        if (bind(line.descriptor, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0 ||
            (connect(line.descriptor, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0 &&
             errno != EINPROGRESS)) {
            ++notTaken;
            return HangUp(line);
        }
        line.stage = Line::Stage::Calling;
        line.since = Clock::now();
        line.out.clear();
        line.in.clear();
        line.inBody = false;
    }

    void HangUp(Line& line) {
        if (line.descriptor >= 0) close(line.descriptor);
        line.descriptor = -1;
        line.stage = Line::Stage::Idle;
    }

    void Cut(Line& line) {
        ++cut;
        // A browser asks again for a file whose connection was cut before it was read.
        if (line.visit && line.visit->loading && line.stage == Line::Stage::Asking && !line.asking.empty())
            line.visit->toFetch.push_front(line.asking);
        HangUp(line);
    }

    short Events(const Line& line) const {
        if (line.stage == Line::Stage::Idle) return 0;
        if (line.stage == Line::Stage::Calling) return POLLOUT;
        // A deaf holder reads until it is on the name form; after that, only the end of the line is heard.
        const bool reads =
            Reads(kind.errand) || (line.stage < Line::Stage::Holding && kind.errand == Errand::DeafHolder);
        return short((reads ? POLLIN : 0) | POLLRDHUP | (line.out.empty() ? 0 : POLLOUT));
    }

    /// What a line does by the clock: a call that the game does not take is made again, a deaf holder pings, and a
    /// reader that never reads is replaced once the game may have let it go.
    void Keep(Line& line, const Words& words, Clock::time_point now) {
        if (line.stage == Line::Stage::Calling && now - line.since > kCallPatience) {
            ++notTaken;
            return HangUp(line);
        }
        if (line.stage == Line::Stage::Holding && kind.errand == Errand::DeafHolder && now >= line.due) {
            line.due = now + kDeafPing;
            if (line.out.empty()) {
                Say(line, words.ping);
                ++texts;
            }
        }
        if (line.stage == Line::Stage::Asking && kind.errand == Errand::ZeroWindow &&
            now - line.since > WebServer::Limits{}.strangerDeadline + kTick)
            HangUp(line);
        if (line.stage == Line::Stage::Asking && kind.errand == Errand::Slowloris && now >= line.due) {
            line.due = now + kHeaderLine;
            Say(line, fmt::format("X-{}: 1\r\n", ++line.slowLines));
        }
        if (line.stage == Line::Stage::Holding && kind.errand == Errand::Pings && line.out.empty()) {
            Say(line, words.pings);
            texts += kPingsAtOnce;
        }
    }

    void Serve(Line& line, const Words& words, short events) {
        if (line.stage == Line::Stage::Calling) {
            int error = 0;
            socklen_t size = sizeof error;
            getsockopt(line.descriptor, SOL_SOCKET, SO_ERROR, &error, &size);
            if (error != 0) {
                ++notTaken;
                return HangUp(line);
            }
            ++connections;
            Begin(line, words);
            return;
        }
        if (events & POLLIN) {
            char bytes[kMostReadAtOnce];
            const ssize_t count = recv(line.descriptor, bytes, sizeof bytes, MSG_DONTWAIT);
            if (count == 0 || (count < 0 && errno != EAGAIN)) return Cut(line);
            if (count > 0) {
                bytesRead += count;
                if (!Understand(line, words, {bytes, std::size_t(count)})) return;
            }
        } else if (events & (POLLRDHUP | POLLHUP | POLLERR)) {
            return Cut(line);
        }
        if (line.stage != Line::Stage::Idle) Flush(line);
    }

    /// Starts the errand on a call that the game has taken.
    void Begin(Line& line, const Words& words) {
        line.since = Clock::now();
        switch (kind.errand) {
            case Errand::Head:
            case Errand::WrongUpgrade: {
                const std::string& request = kind.errand == Errand::Head ? words.head : words.wrongUpgrade;
                line.stage = Line::Stage::Asking;
                for (int i = 0; i < (kind.calling == Calling::Fixed ? kPipelined : 1); ++i) Say(line, request);
                break;
            }
            case Errand::Font:
            case Errand::ZeroWindow:
                line.stage = Line::Stage::Asking;
                Say(line, words.font);
                break;
            case Errand::Slowloris:
                line.stage = Line::Stage::Asking;
                line.due = line.since + kHeaderLine;
                line.slowLines = 0;
                Say(line, words.slowStart);
                break;
            case Errand::PageLoads:
            case Errand::HeadStarts:
                line.stage = Line::Stage::Holding;  // its visit asks for what it needs
                break;
            default:
                line.stage = Line::Stage::Upgrading;
                Say(line, words.upgrade);
                break;
        }
    }

    /// Takes in what the game sent; false when the line has ended.
    bool Understand(Line& line, const Words& words, std::string_view bytes) {
        if (line.visit && line.stage != Line::Stage::Asking) return true;  // nothing was asked on it
        if (line.stage == Line::Stage::Asking) {
            for (int answers = TakeAnswers(line, bytes); answers > 0; --answers) {
                ++answered;
                if (line.visit) {
                    Fetched(line);
                } else if (kind.calling != Calling::Fixed) {  // the connection has done its one errand
                    HangUp(line);
                    return false;
                } else if (kind.errand == Errand::Head || kind.errand == Errand::WrongUpgrade) {
                    Say(line, kind.errand == Errand::Head ? words.head : words.wrongUpgrade);
                }
            }
            return true;
        }
        line.in.append(bytes);
        if (line.stage == Line::Stage::Upgrading) {
            const std::size_t end = line.in.find("\r\n\r\n");
            if (end == std::string::npos) return true;
            if (!line.in.starts_with("HTTP/1.1 101")) {
                Cut(line);
                return false;
            }
            line.in.erase(0, end + 4);
            if (kind.errand == Errand::Pings) {  // it never gives the code
                line.stage = Line::Stage::Holding;
            } else {
                line.stage = Line::Stage::Greeting;
                Say(line, words.hello);
            }
        }
        std::size_t taken = 0;  // of what was read, in whole frames
        for (std::optional<std::string> text; (text = TakeText(line, taken));) {
            if (line.stage == Line::Stage::Greeting && text->find("\"choose\"") != std::string::npos) {
                ++answered;
                line.stage = Line::Stage::Holding;
                line.due = Clock::now();
                line.in.clear();
                taken = 0;
                if (kind.errand == Errand::DeafHolder) return true;  // it reads no more
            } else if (text->find("\"refused\"") != std::string::npos) {
                Cut(line);
                return false;
            }
            if (line.stage == Line::Stage::Holding && kind.errand == Errand::CodeBursts && line.out.empty()) {
                Say(line, words.burst);
                texts += kBurst;
            }
        }
        line.in.erase(0, taken);
        return true;
    }

    /// Counts the whole answers in what came, keeping of a body only how much of it is still to come.
    int TakeAnswers(Line& line, std::string_view bytes) const {
        int answers = 0;
        while (!bytes.empty()) {
            if (line.inBody) {
                const std::size_t taken = std::min(bytes.size(), line.bodyLeft);
                if (line.keepsBody) line.body.append(bytes.substr(0, taken));
                line.bodyLeft -= taken;
                bytes.remove_prefix(taken);
                if (line.bodyLeft > 0) break;
                line.inBody = false;
                ++answers;
                continue;
            }
            const std::size_t before = line.in.size();
            line.in.append(bytes);
            const std::size_t end = line.in.find("\r\n\r\n");
            if (end == std::string::npos) break;
            bytes.remove_prefix(end + 4 - before);
            std::string head = line.in.substr(0, end + 2);
            line.in.clear();
            for (char& each : head) each = char(std::tolower(static_cast<unsigned char>(each)));
            const std::size_t length = head.find("\r\ncontent-length:");
            line.bodyLeft =
                length == std::string::npos || kind.errand == Errand::Head ? 0 : std::stoul(head.substr(length + 17));
            line.inBody = true;
            if (line.bodyLeft == 0) {
                line.inBody = false;
                ++answers;
            }
        }
        return answers;
    }

    /// The next whole text frame that the game sent from `taken` on, which it moves past the frames that it takes;
    /// nothing until one has come whole. A close frame ends the line; pongs are counted.
    std::optional<std::string> TakeText(Line& line, std::size_t& taken) {
        for (;;) {
            const std::string_view in = std::string_view(line.in).substr(taken);
            if (in.size() < 2) return std::nullopt;
            std::size_t length = std::uint8_t(in[1]) & 0x7f, start = 2;
            if (length >= 126) {
                start = length == 126 ? 4 : 10;
                if (in.size() < start) return std::nullopt;
                length = 0;
                for (std::size_t i = 2; i < start; ++i) length = length << 8 | std::uint8_t(in[i]);
            }
            if (in.size() < start + length) return std::nullopt;
            const int opcode = in[0] & 0x0f;
            std::string payload(in.substr(start, length));
            taken += start + length;
            if (opcode == 1) return payload;
            if (opcode == 8) return R"({"type":"refused","reason":"closed"})";
            if (opcode == 10) pongBytes += long(start + length);
        }
    }

    /// Writes what the socket takes now, and keeps the rest for when it takes more.
    void Say(Line& line, std::string_view bytes) {
        line.out.append(bytes);
        Flush(line);
    }

    void Flush(Line& line) {
        if (line.out.empty() || line.descriptor < 0 || line.stage == Line::Stage::Calling) return;
        const ssize_t count = send(line.descriptor, line.out.data(), line.out.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (count > 0) line.out.erase(0, std::size_t(count));
        if (count < 0 && errno != EAGAIN) Cut(line);
    }

    const FloodKind& kind;
    pid_t game = -1;
    double megabytesAtStart = 0, megabytesAtEnd = 0;
    double processorAtStart = 0, processorShare = 0;  // seconds of the game's processor time; of one core
    Clock::time_point floodStart;
    std::atomic<long> nextAddress = 0;
    std::atomic<long> connections = 0, notTaken = 0, answered = 0, cut = 0, bytesRead = 0, texts = 0, pongBytes = 0,
                      loadsBegun = 0;
};

}  // namespace

void AddHostileFloods(std::vector<std::unique_ptr<Attack>>& attacks, const Attack::Sizes& sizes) {
    for (const FloodKind& kind : kFloods) attacks.push_back(std::make_unique<HostileFlood>(kind, sizes.untimed));
}

}  // namespace palisk
