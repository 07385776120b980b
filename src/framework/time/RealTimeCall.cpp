/*
 * Waits, then calls; the function, taken by value, lives in the coroutine's frame through the
 * wait.
 */
#include "framework/time/RealTimeCall.h"

namespace palisk {

Routine CallAfterRealSeconds(float seconds, std::function<void()> call) {
    co_await RealSeconds(seconds);
    call();
}

}  // namespace palisk
