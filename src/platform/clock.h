#pragma once
// The program's clock. Everything that asks for today or now goes through it,
// so tests can fix the date.
#include <QDateTime>

namespace appclock {

QDate today();
QTime time();
QDateTime now();
// Fixes the clock at `t` (an invalid value returns to the real clock).
void set(const QDateTime &t);

} // namespace appclock
