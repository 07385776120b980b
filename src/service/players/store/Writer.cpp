/*
 * Carries changes to the players' file through a queue that one thread empties, and hands their
 * outcomes back. Start opens the file before that thread runs; Enqueue numbers each write, and
 * WriteUntilStopped takes them from the front. The mutex is let go around the file's writes and
 * checkpoints, so that the frame can enqueue meanwhile. One condition variable serves both ways:
 * it tells the thread of work, and waiting callers of progress.
 */
#include "service/players/store/Writer.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace palisk::store {

Writer::Writer(std::filesystem::path path) : file(std::move(path), notices, patience) {}

Writer::~Writer() { Stop(); }

void Writer::Stop() {
    {
        const std::lock_guard lock(mutex);
        shared.stopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
}

PlayersTable::Read Writer::Start() {
    PlayersTable::Read read = file.Open();
    thread = std::thread(&Writer::WriteUntilStopped, this);
    return read;
}

std::uint64_t Writer::Enqueue(Write write) {
    const std::lock_guard lock(mutex);
    write.ticket = ++shared.lastTicket;
    shared.writes.push_back(std::move(write));
    // All are woken, as callers wait on the same variable and a single wake could go to one of
    // them instead of the thread.
    changed.notify_all();
    return shared.lastTicket;
}

std::string Writer::WriteWhileTheFrameWaits(Write write) {
    patience.FrameWaits(true);
    const std::uint64_t ticket = Enqueue(std::move(write));
    std::unique_lock lock(mutex);
    // Tickets rise in the order of the queue, so a later one done means that this one is done too.
    changed.wait(lock, [&] { return shared.doneTicket >= ticket; });
    patience.FrameWaits(false);
    // Only the frame takes outcomes, so it is still there.
    return std::ranges::find(shared.outcomes | std::views::reverse, ticket, &WriteOutcome::ticket)->error;
}

void Writer::Report(WriteOutcome outcome) {
    const std::lock_guard lock(mutex);
    shared.outcomes.push_back(std::move(outcome));
}

std::vector<WriteOutcome> Writer::TakeOutcomes() {
    const std::lock_guard lock(mutex);
    return std::exchange(shared.outcomes, {});
}

void Writer::WaitForWrites() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return shared.writes.empty(); });
}

std::string Writer::Finish() {
    std::unique_lock lock(mutex);
    // Without a running thread nobody would lower `finishing`, and the wait would never end.
    if (thread.joinable()) {
        shared.finishing = true;
        changed.notify_all();
        changed.wait(lock, [this] { return !shared.finishing; });
    }
    return shared.unsaved;
}

std::string Writer::Unsaved() {
    const std::lock_guard lock(mutex);
    return shared.unsaved;
}

void Writer::TellWrittenAtLast() {
    for (std::string& uid : file.TakeWrittenAtLast()) shared.outcomes.push_back({.uid = std::move(uid)});
}

void Writer::WriteUntilStopped() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(mutex);
    Clock::time_point lookAt = Clock::now() + kLookInterval;
    for (;;) {
        const auto work = [this] { return shared.stopping || shared.finishing || !shared.writes.empty(); };
        changed.wait_until(lock, file.Behind() ? std::min(lookAt, file.RetryAt()) : lookAt, work);
        while (!shared.writes.empty()) {
            Write& write = shared.writes.front();
            // `write` stays valid without the lock: adding at the back of a deque moves no
            // element, and only this thread removes the front.
            lock.unlock();
            WriteOutcome outcome{.uid = write.player.uid, .ofData = write.ofData, .ticket = write.ticket};
            std::optional<Failure> failure = file.Take(write);
            if (failure) {
                outcome.error = InPlainWords(failure->code);
                outcome.detail = std::move(failure->detail);
                outcome.undone = write.undoable;
            }
            lock.lock();
            // The game asked for no drop, and a row that stays only comes back at the next start.
            if (!write.drop) shared.outcomes.push_back(std::move(outcome));
            TellWrittenAtLast();
            shared.doneTicket = write.ticket;
            changed.notify_all();  // a caller that waits for this write goes on before the log is folded in
            // Only the last write in hand is followed by a checkpoint: of three queued, the sizes
            // here are 3, 2 and 1, and the third folds the log in. It is still queued meanwhile,
            // so WaitForWrites waits for the checkpoint too.
            if (shared.writes.size() == 1) {
                lock.unlock();
                if (!failure) file.WriteTheMissing();  // a write went through, and so may theirs
                file.Checkpoint();
                lock.lock();
                TellWrittenAtLast();
            }
            shared.writes.pop_front();
            changed.notify_all();
        }
        const bool stopping = shared.stopping || shared.finishing;
        lock.unlock();
        const Clock::time_point now = Clock::now();
        if (stopping || now >= lookAt) {
            file.StayWithTheFile();
            lookAt = now + kLookInterval;
        }
        if (file.Behind() && (stopping || now >= file.RetryAt())) {
            file.StayWithTheFile();
            file.WriteTheMissing(stopping);
        }
        lock.lock();
        TellWrittenAtLast();
        if (stopping) shared.unsaved = file.Unsaved();
        // Writes that came while the lock was open keep `finishing` up, so Finish is answered only
        // after a further round has taken them.
        if (stopping && shared.finishing && shared.writes.empty()) {
            shared.finishing = false;
            changed.notify_all();
        }
        if (shared.stopping && shared.writes.empty()) return;
    }
}

}  // namespace palisk::store
