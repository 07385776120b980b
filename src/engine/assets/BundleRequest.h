#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace palisk {

class SceneBundle;

/// Obtains a scene bundle in the background. Poll it once a frame; dropping it abandons the transfer.
class BundleRequest {
public:
    /// Done at the second poll however slow the disk, so that runs repeat frame for frame.
    static BundleRequest FromFile(const std::filesystem::path& file);
    /// An "http://" address, or else a local path. A version that was fetched before comes from the cache.
    static BundleRequest FromAddress(const std::string& address, std::uint32_t version);
    static void ClearCache();

    /// True once the transfer has ended, well or badly.
    bool Poll();
    float Progress() const;  ///< 0..1

    /// When done: why the bytes could not be fetched, or empty.
    const std::string& Error() const;
    /// When done: null after an error, or when the bytes are no bundle.
    std::shared_ptr<SceneBundle> Bundle() const;

    struct Transfer;

private:
    BundleRequest(const std::string& address, std::uint32_t version);

    std::shared_ptr<Transfer> transfer;
    std::jthread worker;
    bool local = true;
    bool polled = false;
};

}  // namespace palisk
