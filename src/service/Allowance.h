// How the service paces what others may ask of it: uses that come back at a steady rate, up to a most.
#pragma once

#include <algorithm>

namespace palisk {

/// Starts full. Seconds may be on any clock, the same one at every call.
class Allowance {
public:
    Allowance(double most, double perSecond, double now) : most(most), perSecond(perSecond), left(most), at(now) {}

    double Left(double now) const { return std::min(most, left + (now - at) * perSecond); }
    /// As good as a fresh one.
    bool IsFull(double now) const { return Left(now) >= most; }
    /// Takes `amount` when that much is left; else takes nothing and gives false.
    bool Take(double now, double amount = 1) {
        Count(now);
        if (left < amount) return false;
        left -= amount;
        return true;
    }
    /// Takes `amount`, or what is left when that is less.
    void Spend(double now, double amount = 1) {
        Count(now);
        left = std::max(0.0, left - amount);
    }
    /// Takes `amount` even when less is left: what is owed comes back at the rate before anything is left again.
    void Owe(double now, double amount) {
        Count(now);
        left -= amount;
    }
    /// As Owe, but what is owed never goes beyond `most`: the rest is forgiven.
    void Owe(double now, double amount, double most) {
        Owe(now, amount);
        left = std::max(left, -most);
    }
    /// Seconds from `now` until `amount` is left; 0 when it is already.
    double SecondsUntil(double now, double amount) const { return std::max(0.0, (amount - Left(now)) / perSecond); }

private:
    void Count(double now) {
        left = Left(now);
        at = now;
    }

    double most;
    double perSecond;
    double left;
    double at;  // when `left` was counted
};

}  // namespace palisk
