/*
 * Encodes a text with qrcodegen and copies its modules, row by row, into a square with a light
 * margin.
 */
#include "service/QrCode.h"

#include <qrcodegen/qrcodegen.hpp>

namespace palisk {

QrCode::QrCode(const std::string& text) {
    constexpr int kMargin = 3;  // modules
    const auto code = qrcodegen::QrCode::encodeText(text.c_str(), qrcodegen::QrCode::Ecc::LOW);
    size = code.getSize() + 2 * kMargin;
    for (int y = 0; y < size; ++y) {
        // Modules asked for outside the code are light, which makes the margin.
        for (int x = 0; x < size; ++x) dark.push_back(code.getModule(x - kMargin, y - kMargin));
    }
}

}  // namespace palisk
