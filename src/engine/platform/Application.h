#pragma once

#include <string>

namespace palisk {

enum class PlatformKind { Linux, Windows, Mac, Android, IOS, Web };

/// The running program and what it may ask of the desktop around it.
class Application {
public:
    /// Fixed for a real run; tests change them to reach the branches of other platforms.
    static inline PlatformKind platform = PlatformKind::Linux;
    static inline bool isEditor = false;
    static bool IsMobile() { return platform == PlatformKind::Android || platform == PlatformKind::IOS; }

    static inline int targetFrameRate = 60;  // most pictures drawn a second; -1 sets no limit
    static inline bool verticalSync = false;
    static inline bool runInBackground =
        true;  // only remembered: players look at phones, so the loop never waits for focus

    /// Ends the loop after the current frame. Safe to call from a signal handler.
    static void Quit();
    static bool QuitRequested();

    /// Hands an http, https or mailto address to the desktop, without a shell. False for any other address, when
    /// there is no window, or when nothing could be started.
    static bool OpenUrl(const std::string& url);

    /// Without a window the clipboard is private to this process.
    static std::string Clipboard();
    static void SetClipboard(const std::string& text);
};

}  // namespace palisk
