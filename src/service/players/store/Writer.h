#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "service/players/store/KeptFile.h"
#include "service/players/store/Notices.h"
#include "service/players/store/Patience.h"
#include "service/players/store/PlayersTable.h"
#include "service/players/store/Write.h"

namespace palisk::store {

/// Writes to the players' file in the order asked, on a thread of its own, so that the frame never waits for the disk
/// but where it asks to. Each write is told by its outcome, in order, but for drops, which the game does not ask for.
/// Once the writes in hand are done the write-ahead log is folded into the file. A write that goes through is followed
/// by the players whose latest write failed; they are tried every second meanwhile too, and once more as it stops. A
/// player so written at last is told by an outcome of its own, with no ticket.
/// While nothing is written it looks every kLookInterval whether its file is still at its name, and once more as it
/// stops, so that a file deleted, moved or replaced under the game costs nobody, even when the game is closed or
/// crashes next.
class Writer {
public:
    static constexpr std::chrono::seconds kLookInterval{2};  // between looks at the file's name

    explicit Writer(std::filesystem::path file);
    /// Stops.
    ~Writer();

    /// Opens the file on the caller's thread, as KeptFile::Open does, and throws as that does; then the thread starts.
    PlayersTable::Read Start();
    /// Gives the write's ticket, which its outcome will carry.
    std::uint64_t Enqueue(Write write);
    /// Enqueues it and is back once it is done, while every write waits for another program's lock
    /// Patience::kLongestHold at most; gives its error, empty once it is on the disk.
    std::string WriteWhileTheFrameWaits(Write write);
    /// An outcome for a change that never came to the file, told in turn with the others.
    void Report(WriteOutcome outcome);
    std::vector<WriteOutcome> TakeOutcomes();
    std::vector<Notices::Notice> TakeNotices() { return notices.Take(); }
    void WaitForWrites();
    /// Finishes the writes in hand and tries the players that wait once more, as Stop does, but the thread goes on;
    /// gives who is not on the disk, and why, as a sentence; empty once everyone is.
    std::string Finish();
    /// Finishes the writes in hand, and the thread ends; the notices are still there to take.
    void Stop();
    /// After Stop: who is not on the disk, as Finish gives it.
    std::string Unsaved();

private:
    /// What the frame and the writer's thread share.
    struct Shared {
        std::deque<Write> writes;  // the first stays queued, and in place, until it is done
        std::vector<WriteOutcome> outcomes;
        std::uint64_t lastTicket = 0;
        std::uint64_t doneTicket = 0;
        bool stopping = false;
        bool finishing = false;  // until the round that Finish asked for is done
        std::string unsaved;     // as of the latest round
    };

    void WriteUntilStopped();
    /// Under the lock, on the writer's thread.
    void TellWrittenAtLast();

    Notices notices;
    Patience patience;
    KeptFile file;  // the writer's thread's own once it runs
    std::mutex mutex;
    std::condition_variable changed;
    Shared shared;  // behind `mutex`
    std::thread thread;
};

}  // namespace palisk::store
