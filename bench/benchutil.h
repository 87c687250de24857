#pragma once
// What the benchmarks share: the program's own folder, books of a given size,
// runs taken in turns with their medians, the statements the program ran
// handed to the sqlcipher command-line program, and a program's start timed
// until it is idle.
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <utility>
#include <vector>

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

// Makes the program's database anew (closing the one open), fills it as `c`
// says and prints what was made; returns the database file.
QString makeBook(const gen::Counts &c);
// Runs a window's save command with its save box answered with `path` and
// the question that follows (open the file now?) declined; its outcome.
bool saveAs(const QString &path, const std::function<bool()> &save);
// Closes every window and the connection, so the reference reads the file alone.
void release();
// The first and last stored dates ("yyyy/mm/dd") of payables, receivables
// and bank movements together, in the open database.
std::pair<QString, QString> ledgerDates();

// The sizes a benchmark runs at: 100,000 and 300,000 rows, and 1,000,000
// when FENVORA_BENCH_1M is set (those runs take minutes; "only" gives that
// size alone); `smoke` gives one small size that only shows the benchmark
// still works.
std::vector<int> sizes(bool smoke = false);
// True when the benchmark was started with "--smoke".
bool smoke(int argc, char **argv);

// Runs in turns.
constexpr int kRuns = 5;
// The median of `v` (the mean of the middle two for an even count); -1 when empty.
double median(std::vector<double> v);
struct Medians {
    double ours = -1;
    double reference = -1;
};
// Runs `ours` and `reference` in turns (ours, reference, ours, ...) `runs`
// times each and gives each one's median: the machine may be busy with other
// work, and the median is the typical run where the best would be the
// luckiest. A reference that gives a negative value (missing or failed) ends
// the runs with that value as its result.
Medians interleave(const std::function<double()> &ours, const std::function<double()> &reference, int runs = kRuns,
                   const QStringList &names = {QStringLiteral("fenvora"), QStringLiteral("sqlcipher")});
// The same for any number of sides, named for the run lines; the medians in their order.
std::vector<double> interleaveAll(const QStringList &names, const std::vector<std::function<double()>> &sides,
                                  int runs = kRuns);
// Wall seconds that `f` takes.
double seconds(const std::function<void()> &f);

// Every statement that the connections opened while it lives run, with their
// values written in, as the data layer hands them over.
class StatementLog {
public:
    StatementLog();
    ~StatementLog();
    StatementLog(const StatementLog &) = delete;
    StatementLog &operator=(const StatementLog &) = delete;
    // The statements logged since the last take, emptying the log.
    QStringList take();
    void clear() { statements_.clear(); }

private:
    QStringList statements_;
};
// The statements `f` runs on connections it opens: release the connection first.
QStringList statementsOf(const std::function<void()> &f);
// Writes `statements` to `path` (one per block, as `readStatements` reads them); false on a failure.
bool writeStatements(const QString &path, const QStringList &statements);
QStringList readStatements(const QString &path);

// Seconds the sqlcipher program takes to open `file` with the key and run
// `statements`, as the program ran them: with `html` their rows go to that
// file as HTML tables (".mode html", ".output"), as a save writes them;
// otherwise they are printed to nowhere. -1 when the program is missing, -2
// when a statement failed (its error is printed).
double cliSeconds(const QString &file, const QByteArray &key, const QStringList &statements,
                  const QString &html = QString(), const QString &mode = QStringLiteral("html"));
// The same for a script of the benchmark's own (dot commands allowed).
double sqlcipherSeconds(const QString &file, const QByteArray &key, const QString &sql);

// A user operation on the program's database, timed against the sqlcipher
// program running exactly the statements it ran.
struct Operation {
    // Untimed: what the user did before (windows opened, choices made), on an open connection.
    std::function<void()> prepare;
    // Timed: the operation until its end as the user sees it (lists filled
    // and painted, the file saved); false when it failed.
    std::function<bool()> run;
    // Where the reference writes the rows, in `mode` (".mode"), as the
    // operation's save does; empty: printed to nowhere, as a list shows them.
    QString output;
    QString mode = QStringLiteral("html");
};
// One run with the statement log gives the statements; then runs in turns,
// each on a connection of its own opened before it (the windows are closed
// and the connection released after each). The medians; `ours` is -1 when
// the operation failed.
Medians compare(const Operation &op, int runs = kRuns);

// Peak resident memory of this process in megabytes.
double peakMb();
// Prints the peak memory against `limitMb`; true when under it.
bool memoryWithin(double limitMb);

// A program started as a user starts it, until it is idle.
struct Idle {
    double seconds = -1; // wall time from the start to its last use of the processor; -1: it ended first
    double cpu = 0;      // processor seconds used until then
    double peakMb = 0;   // its peak resident memory
};
// Starts `program` and watches it: it is idle once its processor time has
// stayed the same for `flat` seconds; then it is ended (SIGTERM). The time
// is that of its last use of the processor, so waiting for `flat` costs
// nothing. A program busy for longer than `limit` seconds counts as idle then.
Idle untilIdle(const QString &program, const QStringList &args, const QProcessEnvironment &env, double flat = 1.0,
               double limit = 300);

// An X server of the benchmark's own (Xvfb) for programs that need a real
// display; not running when Xvfb is not installed or `start` is false.
class XServer {
public:
    explicit XServer(bool start = true);
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;
    bool running() const { return !display_.isEmpty(); }
    QString display() const { return display_; }
    // `env` drawing on this server (Qt through xcb), or offscreen when it is not running.
    QProcessEnvironment environment(QProcessEnvironment env) const;

private:
    QProcess server_;
    QString display_;
};

// Prints "what: fenvora ..., sqlcipher ..., ratio" and the verdict; returns 0
// when within target.
int report(const QString &what, double ours, double reference, double maxRatio);
// The same against another program than sqlcipher; a `maxRatio` of 0 sets no target.
int report(const QString &what, double ours, const QString &otherName, double other, double maxRatio);

} // namespace benchutil
