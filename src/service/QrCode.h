#pragma once

#include <string>
#include <vector>

namespace palisk {

/// The square of modules that a phone's camera reads a text from, with the light margin that it needs around it.
class QrCode {
public:
    explicit QrCode(const std::string& text);

    /// Modules along one side.
    int Size() const { return size; }
    /// From the top left corner.
    bool IsDark(int x, int y) const { return dark[y * size + x]; }

private:
    int size;
    std::vector<bool> dark;
};

}  // namespace palisk
