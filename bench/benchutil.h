#pragma once
// Timing, memory and the sqlcipher command-line program, for the benchmarks.
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

namespace benchutil {

// Points the program folder and the settings at a folder of the benchmark's
// own (and the platform at offscreen); call before the application exists.
void isolate(const QString &dir);

// Peak resident memory of this process in megabytes.
double peakMb();
// Seconds the sqlcipher program takes to run `sql` on the file (output
// discarded), the key and cipher parameters given first; -1 when missing.
double sqlcipherSeconds(const QString &file, const QByteArray &key, const QString &sql);
// Prints "name: value" lines and the verdict; returns 0 when within target.
int report(const QString &what, double ours, double reference, double maxRatio);

} // namespace benchutil
