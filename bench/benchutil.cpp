/*
 * Gives the benchmarks a private program folder and settings, test databases of a chosen size, and
 * timing that sets the program's own work against the sqlcipher command-line program running the
 * same SQL. A StatementLog catches the statements the data layer runs. compare() records them in
 * one untimed run, then interleave() times the program and the reference in turns and keeps the
 * medians. isolate() must run before the QApplication exists and prepareProgram() after it, and
 * Program's member order arranges both. Other helpers watch a child process until its processor
 * time stops growing, and host a private Xvfb display.
 */
#include "benchutil.h"

#include "data/conexao.h"
#include "data/db.h"
#include "data/settings.h"
#include "generator.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace benchutil {

void isolate(const QString &dir)
{
    QDir().mkpath(dir + "/data");
    QDir().mkpath(dir + "/config");
    // On Linux, QStandardPaths reads these variables for the data and config locations, so later
    // lookups land inside dir rather than the user's own folders.
    qputenv("XDG_DATA_HOME", (dir + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir + "/config").toUtf8());
    // An offscreen platform lets the benchmark run without a display; a value the caller already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // IniFormat user-scope settings are pointed at the same config folder through QSettings' own
    // path setting as well.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir + "/config");
}

void prepareProgram(bool scriptedDialogs)
{
    startup::nameApplication();
    paths::prepareProgramFolder();
    if (scriptedDialogs)
        dlg::setScripted(true);
}

Program::Program(int &argc, char **argv, bool scriptedDialogs)
    : isolated_((isolate(dir_.path()), true)), app_(argc, argv)
{
    // Runs once the application exists, as prepareProgram() requires.
    prepareProgram(scriptedDialogs);
}

QByteArray databaseKey()
{
    return settings::get(settings::key::ChaveBanco).toUtf8();
}

void settle()
{
    // After pending events are processed, DeferredDelete events are sent explicitly, so objects
    // scheduled with deleteLater() are destroyed before timing or release goes on.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString sqlLiteral(const QString &s)
{
    // Doubles each quote and wraps the result in quotes: O'Neil becomes 'O''Neil'.
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

bool saveAs(const QString &path, const std::function<bool()> &save)
{
    // The answers are queued before save() runs, in the order its boxes ask: first the file name,
    // then No to the question that follows the save.
    dlg::answer(path);
    dlg::answer(dlg::No);
    return save();
}

std::pair<QString, QString> ledgerDates()
{
    data::Database &db = data::conexao();
    // Stored dates are yyyy/mm/dd text, so string order is date order. The start values lie beyond
    // any real date in each direction, so the first table's bounds replace them.
    QString de = QStringLiteral("9999/12/31"), ate = QStringLiteral("0001/01/01");
    for (const char *tabela : {"pagar", "receber", "bancario"}) {
        const data::Recordset rs = db.query(QStringLiteral("SELECT min(data), max(data) FROM ") + tabela);
        de = std::min(de, rs.text(0));
        ate = std::max(ate, rs.text(1));
    }
    return {de, ate};
}

QString makeBook(const gen::Counts &c)
{
    QElapsedTimer t;
    t.start();
    // Windows and the connection are closed first, so the stored file can be removed before the
    // connection is opened again and filled.
    release();
    QFile::remove(paths::programFile(QStringLiteral("dados.vldat")));
    data::abrirconexao();
    gen::fill(data::conexao(), c);
    // The elapsed time covers the release, the removal, the reopening and the fill, printed in
    // seconds from nanoseconds.
    std::printf("made %d payables, %d receivables, %d movements, %d accounts: %.3f s\n", c.pagar, c.receber, c.bancario,
                c.bancos, t.nsecsElapsed() / 1e9);
    return data::conexao().path();
}

void release()
{
    forms::closeAll();
    settle();
    data::liberarconexao();
}

std::vector<int> sizes(bool smoke)
{
    // Precedence is --smoke, then FENVORA_BENCH_N, then FENVORA_BENCH_1M. For example,
    // FENVORA_BENCH_1M=1 gives 100000, 300000 and 1000000, while 0 or unset gives only the first
    // two.
    if (smoke)
        return {1000};
    // One size alone, for a quick look at one number.
    if (const int n = qEnvironmentVariableIntValue("FENVORA_BENCH_N"); n > 0)
        return {n};
    const QByteArray big = qgetenv("FENVORA_BENCH_1M");
    if (big == "only")
        return {1000000};
    std::vector<int> v{100000, 300000};
    if (!big.isEmpty() && big != "0")
        v.push_back(1000000);
    return v;
}

bool smoke(int argc, char **argv)
{
    return argc > 1 && QByteArray(argv[1]) == "--smoke";
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    // For [3,1,2], sorted to [1,2,3], m=1 gives 2; for [4,1,3,2], sorted to [1,2,3,4], m=2 gives
    // (2+3)/2 = 2.5.
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::vector<double> interleaveAll(const QStringList &names, const std::vector<std::function<double()>> &sides, int runs)
{
    // One list of timings per side, filled across the runs, so each median covers runs taken in
    // turns with the other sides.
    std::vector<std::vector<double>> v(sides.size());
    for (int i = 0; i < runs; ++i) {
        std::printf("  run %d:", i + 1);
        for (size_t k = 0; k < sides.size(); ++k) {
            const double s = sides[k]();
            std::printf("%s %s %.3f s", k ? "," : "", qPrintable(names.value(int(k))), s);
            // Flushed so each timing shows while the next side is still running.
            std::fflush(stdout);
            // A negative timing from any side but the first stops all runs. That side gets its own
            // value and the others the median of what they have so far, which is -1 for a side
            // with no runs yet. With two sides failing on run 2 at k=1, side 0 gets the median of
            // its runs 1 and 2. A negative from side 0 is stored like any timing.
            if (s < 0 && k > 0) {
                std::printf("\n");
                std::vector<double> out;
                for (size_t j = 0; j < sides.size(); ++j)
                    out.push_back(j == k ? s : median(v[j]));
                return out;
            }
            v[k].push_back(s);
        }
        std::printf("\n");
    }
    std::vector<double> out;
    for (const std::vector<double> &x : v)
        out.push_back(median(x));
    return out;
}

Medians interleave(const std::function<double()> &ours, const std::function<double()> &reference, int runs,
                   const QStringList &names)
{
    const std::vector<double> m = interleaveAll(names, {ours, reference}, runs);
    return {m[0], m[1]};
}

double seconds(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

namespace {
StatementLog *g_log = nullptr;
} // namespace

StatementLog::StatementLog()
{
    // The data layer takes a plain callback, so it reaches the log through this pointer. Only the
    // newest log receives statements, and destroying any log turns logging off for all of them.
    g_log = this;
    data::Database::setStatementLog([](const QString &sql) {
        if (g_log)
            g_log->statements_ << sql;
    });
}

StatementLog::~StatementLog()
{
    // The callback is removed before the pointer is cleared.
    data::Database::setStatementLog({});
    g_log = nullptr;
}

QStringList StatementLog::take()
{
    // Hands over the list and leaves an empty one, so a later take() returns only newer
    // statements.
    return std::exchange(statements_, {});
}

QStringList statementsOf(const std::function<void()> &f)
{
    StatementLog log;
    f();
    return log.take();
}

namespace {
// Ends every statement of a script: a statement's own text never holds it.
const QString kEnd = QStringLiteral("\n;\n");
} // namespace

bool writeStatements(const QString &path, const QStringList &statements)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Every statement, the last included, is followed by kEnd.
    for (const QString &s : statements)
        f.write((s + kEnd).toUtf8());
    return f.flush();
}

QStringList readStatements(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Splitting the text written for A and B, "A\n;\nB\n;\n", gives A, B and an empty tail, which
    // is dropped below. A file that cannot be opened yields an empty list.
    QStringList out = QString::fromUtf8(f.readAll()).split(kEnd);
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

double cliSeconds(const QString &file, const QByteArray &key, const QStringList &statements, const QString &html,
                  const QString &mode)
{
    QString script;
    // %1 takes mode and %2 the output file, so the rows go to that file in that form, for example
    // .mode html.
    if (!html.isEmpty())
        script = QStringLiteral(".mode %1\n.output \"%2\"\n").arg(mode, html);
    for (const QString &s : statements) {
        // The cipher's parameters, which the program states on each connection
        // it opens (the start reads a big list on two), are set once at the
        // top of the reference's script: on a keyed connection that has read
        // pages the engine refuses them.
        const QString t = s.trimmed();
        if (t.startsWith(QLatin1String("PRAGMA cipher_"), Qt::CaseInsensitive) ||
            t.startsWith(QLatin1String("PRAGMA kdf_iter"), Qt::CaseInsensitive))
            continue;
        script += s + kEnd;
    }
    return sqlcipherSeconds(file, key, script);
}

Medians compare(const Operation &op, int runs)
{
    // Starts with no windows or connection open, so the recorded run opens its own.
    release();
    QStringList statements;
    {
        StatementLog log;
        data::abrirconexao();
        if (op.prepare)
            op.prepare();
        settle();
        // Statements from opening the connection and from prepare are dropped, so only those of
        // run are replayed by the reference.
        log.clear();
        if (!op.run()) {
            std::printf("the operation failed\n");
            release();
            // A failed recording returns Medians with both values at their default of -1.
            return {};
        }
        statements = log.take();
        release();
    }
    // The recorded statements are replayed against this same file with the program's key.
    const QString file = data::caminhoBanco();
    const QByteArray key = databaseKey();
    std::printf("  the reference runs the %lld statements of the operation\n", qlonglong(statements.size()));
    cliSeconds(file, key, statements, op.output, op.mode); // warms the file cache
    bool failed = false;
    // Each timed run reopens the connection and repeats the untimed prepare, so only run falls
    // inside the clock. Once any run fails, failed stays true.
    const auto ours = [&op, &failed] {
        data::abrirconexao();
        if (op.prepare)
            op.prepare();
        settle();
        QElapsedTimer t;
        t.start();
        failed = failed || !op.run();
        const double s = t.nsecsElapsed() / 1e9;
        release();
        return s;
    };
    Medians m = interleave(
        ours, [&] { return cliSeconds(file, key, statements, op.output, op.mode); }, runs);
    if (failed) {
        std::printf("the operation failed\n");
        m.ours = -1;
    }
    return m;
}

double peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // ru_maxrss counts kilobytes on Linux, so 512000 gives 500.0 MB.
    return u.ru_maxrss / 1024.0;
}

bool memoryWithin(double limitMb)
{
    const double mb = peakMb();
    std::printf("peak memory %.1f MB (target < %.0f MB): %s\n", mb, limitMb, mb < limitMb ? "ok" : "OVER");
    return mb < limitMb;
}

double sqlcipherSeconds(const QString &file, const QByteArray &key, const QString &sql)
{
    // -1 when no sqlcipher is found on the search path.
    const QString cli = QStandardPaths::findExecutable("sqlcipher");
    if (cli.isEmpty())
        return -1;
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    // The clock starts before the process, so the time includes its start and the opening of the
    // keyed file.
    t.start();
    p.start(cli, {file});
    // The script loads the extension named by FENVORA_PTBR_COLLATION, sets the key with its quotes
    // doubled, then sets the cipher settings once, then runs sql. The final ";" ends a last
    // statement that lacks one.
    QByteArray script = ".load '" FENVORA_PTBR_COLLATION "' sqlite3_extension_init\nPRAGMA key = '" +
                        QByteArray(key).replace("'", "''") +
                        "';\nPRAGMA cipher_page_size = 1024;\nPRAGMA kdf_iter = 64000;\n" + sql.toUtf8() + ";\n";
    p.write(script);
    p.closeWriteChannel();
    // Waits with no timeout for the whole script.
    p.waitForFinished(-1);
    const double s = t.nsecsElapsed() / 1e9;
    // A reference whose statements fail measures nothing: say so.
    const QByteArray err = p.readAllStandardError().trimmed();
    // Any text on standard error counts as a failure, and the message is cut to 300 bytes.
    if (!err.isEmpty()) {
        std::fprintf(stderr, "sqlcipher: %s\n", err.left(300).constData());
        return -2;
    }
    return s;
}

namespace {

// The processor time (in clock ticks) and the peak memory of a process; false once it has ended.
bool sample(qint64 pid, long long *ticks, double *peakMb)
{
    // Each call rereads the files, giving the counters at that moment.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = stat.readAll();
    // The fields after the command name, which may hold spaces and brackets.
    const QList<QByteArray> f = s.mid(s.lastIndexOf(')') + 2).split(' ');
    // f[0] is the state field; Z and X count as ended. f[11] and f[12] are user and system time in
    // clock ticks.
    if (f.size() < 13 || f[0] == "Z" || f[0] == "X")
        return false;
    *ticks = f[11].toLongLong() + f[12].toLongLong();
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                *peakMb = line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return true;
}

} // namespace

Idle untilIdle(const QString &program, const QStringList &args, const QProcessEnvironment &env, double flat,
               double limit)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    // Unless FENVORA_BENCH_VERBOSE is set, the child's error output is discarded as well as its
    // standard output.
    if (qEnvironmentVariableIsEmpty("FENVORA_BENCH_VERBOSE"))
        p.setStandardErrorFile(QProcess::nullDevice());
    else
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    // A program that cannot start gives a default Idle, with seconds at -1.
    if (!p.waitForStarted(-1))
        return {};
    const qint64 pid = p.processId();
    // Clock ticks per second, used to turn the tick count into seconds.
    const double tick = double(sysconf(_SC_CLK_TCK));
    Idle r;
    long long last = -1;
    double changed = 0;
    for (;;) {
        // Samples every 20 ms, so the idle time is known to about that step.
        QThread::msleep(20);
        const double now = t.nsecsElapsed() / 1e9;
        long long ticks = 0;
        if (!sample(pid, &ticks, &r.peakMb)) {
            std::printf("%s ended after %.2f s\n", qPrintable(program), now);
            r.seconds = -1;
            break;
        }
        if (ticks != last) {
            last = ticks;
            changed = now;
        } else if (now - changed >= flat && now > 0.3) {
            r.seconds = changed;
            break;
        }
        // Past limit, the time of the last tick change is reported, as for an idle program.
        if (now > limit) {
            std::printf("%s not idle within %.0f s\n", qPrintable(program), limit);
            r.seconds = changed;
            break;
        }
    }
    // For example, 250 ticks at 100 per second give 2.5 processor seconds.
    r.cpu = last / tick;
    // Asks the child to stop, and kills it if it has not ended within 5 s.
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(-1);
    }
    return r;
}

XServer::XServer(bool start)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    // With start false or no Xvfb found, display_ stays empty and running() is false.
    if (!start || xvfb.isEmpty())
        return;
    // The server picks a free display and writes its number on its output.
    server_.setStandardErrorFile(QProcess::nullDevice());
    // -displayfd 1 makes the server print its chosen display number on standard output; listening
    // on TCP is turned off.
    server_.start(xvfb, {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
    if (!server_.waitForStarted(5000))
        return;
    QByteArray out;
    // Reads until a whole line arrives, or until 10 s pass with nothing new.
    while (!out.contains('\n') && server_.waitForReadyRead(10000))
        out += server_.readAllStandardOutput();
    bool ok = false;
    // A number such as 99 becomes ":99". Output that is not a number leaves display_ empty, even
    // while the server process runs.
    const int n = out.trimmed().toInt(&ok);
    if (ok)
        display_ = QStringLiteral(":%1").arg(n);
}

XServer::~XServer()
{
    // Stops the server whether or not a display number was read.
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
        server_.waitForFinished(-1);
    }
}

QProcessEnvironment XServer::environment(QProcessEnvironment env) const
{
    // The choice rests on display_, so a server that never reported its display gives offscreen.
    if (running()) {
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    } else {
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    return env;
}

int report(const QString &what, double ours, double reference, double maxRatio)
{
    return report(what, ours, QStringLiteral("sqlcipher"), reference, maxRatio);
}

int report(const QString &what, double ours, const QString &otherName, double other, double maxRatio)
{
    std::printf("%s: fenvora %.3f s, %s %.3f s", qPrintable(what), ours, qPrintable(otherName), other);
    // -2 marks a reference whose statements failed and counts as a failure. Any other value at or
    // below 0, such as -1 for no reference, passes with nothing compared.
    if (other == -2) {
        std::printf(" (the reference failed: nothing to compare)\n");
        return 1;
    }
    if (other <= 0) {
        std::printf(" (no reference)\n");
        return 0;
    }
    // For example, 1.2 s against 0.8 s gives 1.50, which passes a maxRatio of 2 and fails one of
    // 1.25.
    const double ratio = ours / other;
    // A maxRatio of 0 or less prints the ratio and always passes.
    if (maxRatio <= 0) {
        std::printf(", ratio %.2f\n", ratio);
        return 0;
    }
    std::printf(", ratio %.2f (target <= %.2f): %s\n", ratio, maxRatio, ratio <= maxRatio ? "ok" : "OVER");
    std::fflush(stdout);
    return ratio <= maxRatio ? 0 : 1;
}

} // namespace benchutil
