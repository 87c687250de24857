/*
 * Returns the primary screen's logical DPI, rounded, and 96 when there is no screen or the value
 * is not positive.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace twips {

int dpi()
{
    if (auto *s = QGuiApplication::primaryScreen()) {
        const int d = int(std::lround(s->logicalDotsPerInchX()));
        if (d > 0)
            return d;
    }
    return 96;
}

} // namespace twips
