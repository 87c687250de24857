/*
 * A valid fixed time, once set, replaces the system clock for now, today and time.
 */
#include "platform/clock.h"

namespace appclock {
namespace {
QDateTime g_fixed;
}

void set(const QDateTime &t) { g_fixed = t; }
QDateTime now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }
QDate today() { return now().date(); }
QTime time() { return now().time(); }

} // namespace appclock
