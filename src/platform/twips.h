#pragma once
// Positions and sizes kept in twips (1/1440 inch), converted at the screen's
// resolution: 15 twips a pixel at 96 DPI.
#include <cmath>

namespace twips {

// Logical dots per inch of the primary screen (96 when there is none).
int dpi();
inline int toPx(double tw) { return int(std::lround(tw * dpi() / 1440.0)); }
inline double fromPx(int px) { return px * 1440.0 / dpi(); }

} // namespace twips
