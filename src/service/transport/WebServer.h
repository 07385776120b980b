#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "service/transport/Connection.h"
#include "service/transport/PageFiles.h"

namespace palisk {

/// Serves the phone page and its WebSocket on one port, on a thread of its own.
///
/// Only requests for this machine's own address and port, or localhost, are answered, and a socket is accepted only
/// from the page's own origin. Connections are budgeted by how far their phone has come (Connection::Standing):
///  - Strangers, which have shown neither the room code nor a token, must move on within seconds, whatever they send,
///    and may send only a handful of texts, the protocol's pings counted as texts. When they are too many from one
///    address, that address's own that has made least progress for longest is turned out; when they are too many in
///    all, the one of the address that holds the most, so that an address's only connection stays while another holds
///    more, and among addresses that hold one each the one that has made least progress for longest: a request still
///    incomplete, a socket that has said nothing, an answer long read, and a connection that has yet to make a step
///    counts from its address's last, so that an address that calls again and again is not new with each call. An
///    address that is ahead at the strangers' budget (below) keeps the connections that a page opens, and the single
///    sockets of a crowd go before them. A real phone's connection always has just made some, so a newcomer, and with
///    it a phone that brings its token, always gets in. Page responses to one address share an allowance of bytes that
///    a few page loads fit in.
///  - Phones that know the code have a deadline of their own, to type a name, and keep their place until it unless
///    their own address brings more than its share, when its oldest goes. When all places are taken, a newcomer is
///    turned away; there are more places than a network's addresses fill with their shares.
///  - Seated phones have no limit on their number, and their texts are read as they come. What everyone else costs
///    this thread, reading and answering, comes out of one budget for them all (StrangerWork), charged as it is really
///    sent and never owed beyond its burst, the protocol's pings and their pongs too, in which an address that has
///    had little lately goes first: a newcomer's page and socket go ahead of a flood from a whole network, and an
///    address that went and was quiet for a second gets the page again at once. A seated phone's address, through its
///    seat's grace too, goes ahead of everyone while its page allowance lasts, so that a player's reload is back at
///    once. A socket found with more unread than its standing may send at once when its turn comes is dropped unread,
///    and so is one whose address's sockets not seated hold more unsent.
/// What is kept for each address is bounded and forgotten once the address is as good as new, so that a flood from
/// ever new addresses does not grow the memory. A request that is answered with an error closes its connection.
/// Every socket is closed when the page has sent no text for a few seconds, whatever the protocol's pings say. One
/// that sends anything but UTF-8 or does not read what it is sent is dropped; so is one that sends too much before it
/// is seated. A seated phone that sends too fast is read more slowly, never dropped, so that a phone held up behind a
/// flood survives its own burst.
class WebServer {
public:
    static constexpr int kUsualPort = 7420;

    struct Limits {
        int strangers = 1024;       // connections of phones not yet known: four for each of a network's 250 addresses
        int strangersFromOne = 16;  // of those from one address: a browser opens six at once for a page, a laptop more
        int knowers = 1024;         // sockets that have shown the code, no seat: 250 addresses' shares and to spare
        int knowersFromOne = 4;     // of those from one address: a phone, or a host's laptop with a few tabs
        std::chrono::milliseconds strangerDeadline{5000};  // from the connection to the code or a token
        std::chrono::milliseconds knowerDeadline{120000};  // from the code to a seat: to type a name, or for a claim
        std::chrono::milliseconds silence{4000};           // without a text; the page pings every second
        int pageBurstBytes = 1 << 20;        // of page responses to one address at once: a page with its fonts
        int pageBytesPerSecond = 256 << 10;  // to one address beyond the burst: a page load every few seconds
        // Of work for everyone not seated, together, bytes read and sent (those of a page file a quarter each), a
        // request, a text or a piece of an answer 1 KiB at least: a dozen loads of the page with its fonts, or 2,048
        // texts, a second.
        double strangerBytesPerSecond = 2 << 20;
        double strangerBurstBytes = 512 << 10;  // at once, after a quiet spell; and owed at most, by all together
        // That an address goes ahead by, from its second connection or after a second's quiet: a page with its fonts,
        // their bytes as they count, and its socket's first texts.
        double strangerHeadStartBytes = 192 << 10;
        std::chrono::milliseconds seatGrace{60000};  // that an address keeps a seat's standing: as the room keeps it
    };

    /// Without a port it takes the usual one or, when that is busy, any. Throws std::runtime_error if it cannot listen.
    WebServer(Inbox& inbox, PageFiles files, const std::string& bindAddress, std::optional<int> port);
    WebServer(Inbox& inbox, PageFiles files, const std::string& bindAddress, std::optional<int> port, Limits limits);
    ~WebServer();

    /// Waits until every socket has sent all that it was given, and each that was told to close has closed, but
    /// `patience` at most, so that a phone that reads nothing cannot hold up the caller: for the last words before the
    /// server goes. What was sent and closed before the call is waited for. Whether it all went.
    bool Drain(std::chrono::milliseconds patience);

    int Port() const;
    /// "192.168.1.20:7420": where a phone on the local network finds this server.
    std::string PublicAddress() const;

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};

}  // namespace palisk
