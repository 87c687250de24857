#pragma once
// Timing, memory and the sqlcipher command-line program, for the benchmarks.
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

namespace gen {
struct Counts;
}

namespace benchutil {

// A benchmark's own program: a temporary program folder and settings, the
// application and, when asked, the dialogs layer answering every box. Made
// first in main(), it lives until the benchmark ends.
class Program {
public:
    Program(int &argc, char **argv, bool scriptedDialogs = true);
    QString dir() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool isolated_;
    QApplication app_;
};

// Points the program folder and the settings at a folder of the benchmark's
// own (and the platform at offscreen); call before the application exists.
void isolate(const QString &dir);

// Names the application, prepares the program folder and, when asked,
// lets the dialogs layer answer every box; call after the application exists.
void prepareProgram(bool scriptedDialogs = true);
// The database key the program uses.
QByteArray databaseKey();
// Lets queued events and deferred deletions run.
void settle();
// `s` as an SQL text literal, for the reference scripts.
QString sqlLiteral(const QString &s);

// Opens the program's database, fills it as `c` says and prints what was
// made; returns the database file.
QString makeBook(const gen::Counts &c);
// Closes every window and the connection, so the reference reads the file alone.
void release();

// Peak resident memory of this process in megabytes.
double peakMb();
// Prints the peak memory against `limitMb`; true when under it.
bool memoryWithin(double limitMb);
// Seconds the sqlcipher program takes to run `sql` on the file (output
// discarded), the key and cipher parameters given first; -1 when missing,
// -2 when a statement failed (its error is printed).
double sqlcipherSeconds(const QString &file, const QByteArray &key, const QString &sql);
// Prints "name: value" lines and the verdict; returns 0 when within target.
int report(const QString &what, double ours, double reference, double maxRatio);

} // namespace benchutil
