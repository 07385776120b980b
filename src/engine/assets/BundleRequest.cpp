/*
 * Fetches a bundle on a worker thread and hands it over through a Transfer that the request and
 * the worker share. The worker stores a bundle or an error and sets done last; the owner should
 * read either only after Poll has returned true. Web addresses go through a cache guarded by a
 * mutex, other addresses are read as files. Destroying the request asks the worker to stop and
 * waits for it to finish.
 */
#include "engine/assets/BundleRequest.h"

#include <fmt/format.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <map>
#include <mutex>

#include "engine/assets/Files.h"
#include "engine/assets/SceneBundle.h"

namespace palisk {

struct BundleRequest::Transfer {
    std::atomic<float> progress = 0;
    std::atomic<bool> done = false;  // publishes the two results below
    std::string error;
    std::shared_ptr<SceneBundle> bundle;
};

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using boost::asio::ip::tcp;

constexpr std::string_view kScheme = "http://";
constexpr std::uint64_t kMaxBundleBytes = 512u << 20;
// Applies to each awaited step anew, so a long download may go on as long as bytes keep arriving.
constexpr auto kSilenceLimit = std::chrono::seconds(15);
constexpr auto kStopCheckInterval = std::chrono::milliseconds(50);

std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<SceneBundle>> cache;  // by versioned address

/// One GET. The steps are asynchronous only so that each can time out or be abandoned.
class HttpDownload {
public:
    HttpDownload(std::stop_token stop, std::atomic<float>& progress) : stop(std::move(stop)), progress(progress) {}

    std::string Get(const std::string& address) {
        const std::string rest = address.substr(kScheme.size());
        const std::size_t slash = rest.find('/');
        // After the scheme, "host:8080/a.zip" gives the authority "host:8080", the port "8080" and
        // the target "/a.zip". Without a colon the port is 80, without a slash the target is "/".
        const std::string authority = rest.substr(0, slash);
        const std::size_t colon = authority.rfind(':');
        const auto endpoints = tcp::resolver(io).resolve(
            authority.substr(0, colon), colon == std::string::npos ? "80" : authority.substr(colon + 1));
        Await([&](auto done) { stream.async_connect(endpoints, done); });

        http::request<http::empty_body> request(http::verb::get, slash == std::string::npos ? "/" : rest.substr(slash),
                                                11);
        request.set(http::field::host, authority);
        Await([&](auto done) { http::async_write(stream, request, done); });

        beast::flat_buffer buffer;
        http::response_parser<http::string_body> parser;
        parser.body_limit(kMaxBundleBytes);
        while (!parser.is_done()) {
            Await([&](auto done) { http::async_read_some(stream, buffer, parser, done); });
            // A response without a content length leaves progress at 0 until the worker ends.
            // Otherwise 256 of 1024 body bytes give 0.25.
            if (const auto total = parser.content_length().value_or(0)) {
                progress = static_cast<float>(parser.get().body().size()) / static_cast<float>(total);
            }
        }
        if (parser.get().result() != http::status::ok) {
            throw std::runtime_error(
                fmt::format("HTTP {} {}", parser.get().result_int(), std::string(parser.get().reason())));
        }
        return std::move(parser.get().body());
    }

private:
    void Await(auto start) {
        beast::error_code result;
        bool finished = false;
        stream.expires_after(kSilenceLimit);
        // The handler writes to locals of this call, so Await must not return before it has run.
        // That is why a stop request closes the stream and the loop goes on until the step reports
        // its error.
        start([&](beast::error_code error, auto&&) {
            result = error;
            finished = true;
        });
        // An io_context that ran out of work stays stopped and would run no further handlers
        // without this.
        io.restart();
        while (!finished) {
            io.run_one_for(kStopCheckInterval);
            if (stop.stop_requested()) stream.close();
        }
        if (result) throw std::runtime_error(result.message());
    }

    std::stop_token stop;
    std::atomic<float>& progress;
    boost::asio::io_context io;
    beast::tcp_stream stream{io};
};

std::shared_ptr<SceneBundle> Download(const std::string& address, std::uint32_t version, HttpDownload download) {
    const std::string versioned = fmt::format("{}?version={}", address, version);
    {
        // The lock is not held during the transfer. Two requests for the same version may
        // therefore both download it, and the later one replaces the entry.
        const std::scoped_lock lock(cacheMutex);
        if (const auto found = cache.find(versioned); found != cache.end()) return found->second;
    }
    auto bundle = SceneBundle::FromZip(std::filesystem::path(address).filename(), download.Get(versioned));
    const std::scoped_lock lock(cacheMutex);
    // Bytes that are no bundle are not cached, so the next request fetches them again.
    if (bundle) cache[versioned] = bundle;
    return bundle;
}

std::shared_ptr<SceneBundle> ReadLocal(const std::filesystem::path& file) {
    const auto bytes = Files::Read(file);
    if (!bytes) throw std::runtime_error("Cannot read " + file.string());
    return SceneBundle::FromZip(file.filename(), *bytes);
}

}  // namespace

BundleRequest::BundleRequest(const std::string& address, std::uint32_t version)
    : transfer(std::make_shared<Transfer>()), local(!address.starts_with(kScheme)) {
    // The worker gets copies and its own share of the transfer, not this, since a request may be
    // moved while the thread runs.
    worker = std::jthread([transfer = transfer, local = local, address, version](std::stop_token stop) {
        try {
            transfer->bundle = local ? ReadLocal(address) : Download(address, version, {stop, transfer->progress});
        } catch (const std::exception& failure) {
            transfer->error = failure.what();
        }
        transfer->progress = 1;
        transfer->done = true;
    });
}

BundleRequest BundleRequest::FromFile(const std::filesystem::path& file) { return {file, 0}; }

BundleRequest BundleRequest::FromAddress(const std::string& address, std::uint32_t version) {
    return {address, version};
}

void BundleRequest::ClearCache() {
    const std::scoped_lock lock(cacheMutex);
    cache.clear();
}

bool BundleRequest::Poll() {
    // The first call returns false whatever the state. From the second on, a local request joins
    // its worker, blocking until the file is read, while a download is only asked whether it is
    // done.
    if (!std::exchange(polled, true)) return false;
    if (local && worker.joinable()) worker.join();
    return transfer->done;
}

// A local request shows 0 until Poll has joined the worker, so the value does not depend on the
// speed of the disk.
float BundleRequest::Progress() const { return local && worker.joinable() ? 0 : transfer->progress.load(); }

const std::string& BundleRequest::Error() const { return transfer->error; }

std::shared_ptr<SceneBundle> BundleRequest::Bundle() const { return transfer->bundle; }

}  // namespace palisk
