#pragma once
// Lengths in twips (1,440 per inch): the unit hosts of the control have always written column
// widths in, and the unit of the component's window layouts and drag thresholds; widgets work in
// pixels. The conversion uses the widget's logical DPI, so at
// 96 dpi one pixel is exactly 15 twips and a width survives the round trip unchanged.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <QWidget>

namespace esd::twips {

inline constexpr double PerInch = 1440.0;

inline float fromPixels(std::int32_t pixels, const QWidget& widget) {
    return static_cast<float>(pixels * PerInch / widget.logicalDpiX());
}

// A width from the host may be anything a float holds: NaN gives 0 and huge values stop at the
// largest size a widget may have, so the conversion never overflows.
inline std::int32_t toPixels(float twips, const QWidget& widget) {
    const double pixels = static_cast<double>(twips) * widget.logicalDpiX() / PerInch;
    if (std::isnan(pixels)) {
        return 0;
    }
    return static_cast<std::int32_t>(
        std::lround(std::clamp(pixels, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX))));
}

}  // namespace esd::twips
