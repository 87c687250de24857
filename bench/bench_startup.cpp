// The program's start as a user sees it, on books of 100,000, 300,000 and
// (with FENVORA_BENCH_1M set) 1,000,000 records (a third payables, a third
// receivables, a third bank movements, and 20 accounts):
// - the program (`fenvora`, as built) from its process start until it is
//   idle, with its peak memory, against the sqlcipher program running the
//   statements the start ran (the data layer logs them), and against HomeBank
//   opening a book of the same number of operations (when HomeBank, Xvfb and
//   the book writer are there; both programs then draw on the same Xvfb
//   display);
// - a filter change that lists every payable again, against the sqlcipher
//   program running that change's statements.
// Medians of runs taken in turns. Targets: at 100,000 records at most 1.3
// times the sqlcipher program; at 1,000,000 faster than HomeBank and no more
// memory than the program took before its start was reordered.
//
// Each part runs in a process of its own, started by this one:
// "--make N FILE" makes a book; "--log FILE DIR" is the program as its
// main() runs it, leaving the statements it runs in DIR/start.sql and, when
// ended, the rows of its lists in DIR/rows.txt; "--filter FILE DIR" times the
// filter change and leaves its statements in DIR/filter.sql.
#include "benchutil.h"
#include "data/db.h"
#include "data/schema.h"
#include "data/settings.h"
#include "generator.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "shell/frmprincipal.h"
#include "shell/startup.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// Peak memory of the start at 1,000,000 records before the start was
// reordered (305.4 MB).
constexpr double kPeakMb1M = 306;

QByteArray key()
{
    return QByteArray(settings::key::ChaveBanco.def);
}

int make(int n, const QString &file)
{
    auto db = data::Database::open(file, key(), data::Database::Mode::Create);
    schema::ensure(*db, true);
    gen::Counts c;
    c.pagar = n - 2 * (n / 3);
    c.receber = n / 3;
    c.bancario = n / 3;
    c.bancos = 20;
    gen::fill(*db, c);
    return 0;
}

// Every pending event handled: painting, the activation, deferred deletes.
void idle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void choose(QComboBox *cbo, const QString &text)
{
    const int i = cbo->findText(text);
    cbo->setCurrentIndex(i);
    Q_EMIT cbo->activated(i);
}

// The program's settings: the book to open.
void useBook(const QString &file)
{
    startup::nameApplication();
    settings::set(settings::key::RedeLocal, file);
}

int g_term[2];

void onTerm(int)
{
    const char c = 1;
    (void)!::write(g_term[1], &c, 1);
}

// The program as main() runs it, every statement appended to DIR/start.sql as
// it runs (the watcher ends the process once it is idle); at the end the rows
// of the four lists and the tab on screen go to DIR/rows.txt.
int logStart(int argc, char **argv)
{
    const QString out = QString::fromLocal8Bit(argv[3]);
    QApplication app(argc, argv);
    useBook(QString::fromLocal8Bit(argv[2]));
    QFile log(out + "/start.sql");
    if (!log.open(QIODevice::WriteOnly))
        return 2;
    data::Database::setStatementLog([&log](const QString &sql) {
        log.write((sql + QStringLiteral("\n;\n")).toUtf8());
        log.flush();
    });
    // As main() starts, after the log is in place: the head start's statements are the start's too.
    const startup::Preabertura preabertura;
    if (::pipe(g_term) != 0)
        return 2;
    std::signal(SIGTERM, onTerm);
    QSocketNotifier ended(g_term[0], QSocketNotifier::Read);
    QObject::connect(&ended, &QSocketNotifier::activated, [&out] {
        QFile f(out + "/rows.txt");
        if (f.open(QIODevice::WriteOnly) && forms::loaded<frmprincipal>()) {
            auto *w = forms::form<frmprincipal>();
            f.write(QStringLiteral("%1 %2 %3 %4 %5\n")
                        .arg(w->lstpagar->listModel()->rowCount())
                        .arg(w->lstreceber->listModel()->rowCount())
                        .arg(w->lstmovimento->listModel()->rowCount())
                        .arg(w->lstcaixabanco->listModel()->rowCount())
                        .arg(w->xtab->currentIndex())
                        .toUtf8());
        }
        f.close();
        std::_Exit(0);
    });
    if (!startup::run())
        return 2;
    return app.exec();
}

// A started program (untimed), then the filter change that lists every
// payable: prints its seconds and the payables listed, and leaves its
// statements in DIR/filter.sql.
int filter(int argc, char **argv)
{
    const QString out = QString::fromLocal8Bit(argv[3]);
    QTemporaryDir dir;
    benchutil::isolate(dir.path());
    QApplication app(argc, argv);
    useBook(QString::fromLocal8Bit(argv[2]));
    benchutil::StatementLog log; // a connection logs when it was opened with a log
    if (!startup::run())
        return 2;
    idle();
    auto *w = forms::form<frmprincipal>();
    choose(w->cbofiltrop, QString::fromUtf8("Apenas deste mês"));
    idle();
    log.clear();
    const double s = benchutil::seconds([w] {
        choose(w->cbofiltrop, QStringLiteral("Todos os dados"));
        idle();
    });
    if (!benchutil::writeStatements(out + "/filter.sql", log.take()))
        return 2;
    std::printf("%.6f %d\n", s, w->lstpagar->listModel()->rowCount());
    std::fflush(stdout);
    std::_Exit(0); // the measure is taken; the windows need no orderly close
}

// The HomeBank book writer: HOMEBANK_BOOK, or the shared tools beside the sources.
QString homebankBook()
{
    const QString env = qEnvironmentVariable("HOMEBANK_BOOK");
    if (!env.isEmpty())
        return env;
    for (const char *up : {"/../shared/tools/homebank-book.py", "/../../shared/tools/homebank-book.py"}) {
        const QString p = QDir::cleanPath(QStringLiteral(FENVORA_SOURCE_DIR) + QLatin1String(up));
        if (QFileInfo::exists(p))
            return p;
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--make")
        return make(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && QByteArray(argv[1]) == "--log")
        return logStart(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--filter")
        return filter(argc, argv);

    // "--smoke": one small book and one run of each part, to show in the test
    // run that the benchmark still works; its times mean nothing there.
    const bool smoke = benchutil::smoke(argc, argv);
    QTemporaryDir dir;
    // The started programs' settings and program folder.
    benchutil::isolate(dir.path() + "/program");
    QCoreApplication app(argc, argv);
    startup::nameApplication();
    const QString self = QCoreApplication::applicationFilePath();
    const QString fenvora = QStringLiteral(FENVORA_PROGRAM);

    const benchutil::XServer x(!smoke); // the smoke run stays offscreen
    const QProcessEnvironment env = x.environment(QProcessEnvironment::systemEnvironment());
    const QString homebank = QStandardPaths::findExecutable(QStringLiteral("homebank"));
    const QString book = homebankBook();
    const bool withHomebank = !smoke && x.running() && !homebank.isEmpty() && !book.isEmpty();
    QProcessEnvironment hbEnv = env;
    hbEnv.insert(QStringLiteral("HOME"), dir.path() + "/homebank");
    hbEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path() + "/homebank/config");
    hbEnv.insert(QStringLiteral("XDG_DATA_HOME"), dir.path() + "/homebank/data");
    std::printf("display: %s; HomeBank: %s\n", x.running() ? qPrintable("Xvfb " + x.display()) : "offscreen",
                withHomebank ? qPrintable(homebank)
                : smoke      ? "not in a smoke run"
                             : "not compared (needs homebank, Xvfb and its book writer)");

    int rc = 0;
    for (const int n : benchutil::sizes(smoke)) {
        const QString file = dir.path() + QStringLiteral("/livro%1.vldat").arg(n);
        const QString xhb = dir.path() + QStringLiteral("/livro%1.xhb").arg(n);
        QElapsedTimer t;
        t.start();
        if (QProcess::execute(self, {"--make", QString::number(n), file}) != 0) {
            std::printf("could not make the book of %d records\n", n);
            return 2;
        }
        if (withHomebank) {
            QProcess w;
            w.setStandardErrorFile(QProcess::nullDevice());
            w.start(book, {"-n", QString::number(n), xhb});
            if (!w.waitForFinished(-1) || w.exitCode() != 0) {
                std::printf("could not write the HomeBank book of %d operations\n", n);
                return 2;
            }
        }
        std::printf("== book of %d records (made in %.1f s)\n", n, t.nsecsElapsed() / 1e9);
        std::fflush(stdout);
        settings::set(settings::key::RedeLocal, file);

        // One start with the statement log, to the idle state, gives the
        // statements the reference runs and the rows the lists show.
        const benchutil::Idle logged = benchutil::untilIdle(self, {"--log", file, dir.path()}, env);
        const QStringList start = benchutil::readStatements(dir.path() + "/start.sql");
        QFile rowsFile(dir.path() + "/rows.txt");
        const QList<QByteArray> rows =
            rowsFile.open(QIODevice::ReadOnly) ? rowsFile.readAll().trimmed().split(' ') : QList<QByteArray>();
        if (logged.seconds < 0 || rows.size() != 5) {
            std::printf("the program did not start\n");
            return 2;
        }
        const int expected[] = {n - 2 * (n / 3), n / 3, n / 3, 20};
        const int tab = rows[4].toInt();
        std::printf("statements of the start: %d; rows listed: %s payables, %s receivables, %s movements, "
                    "%s accounts; tab on screen %d\n",
                    int(start.size()), rows[0].constData(), rows[1].constData(), rows[2].constData(),
                    rows[3].constData(), tab);
        // The list on screen holds its whole ledger.
        const bool filled = tab >= 0 && tab < 4 && rows[tab].toInt() == expected[tab];
        if (!filled) {
            std::printf("the list on screen is not filled\n");
            rc = 1;
        }

        double peak = 0, hbPeak = 0;
        const auto ours = [&] {
            const benchutil::Idle i = benchutil::untilIdle(fenvora, {}, env);
            peak = std::max(peak, i.peakMb);
            return i.seconds;
        };
        const auto cli = [&] { return benchutil::cliSeconds(file, key(), start); };
        const auto hb = [&] {
            const benchutil::Idle i = benchutil::untilIdle(homebank, {xhb}, hbEnv);
            hbPeak = std::max(hbPeak, i.peakMb);
            return i.seconds;
        };
        cli(); // warms the file cache
        // A start is over in a second or two: more runs than the other
        // benchmarks, for a median that a poll's 20 ms moves less.
        const int runs = smoke ? 1 : 11;
        std::vector<double> m;
        if (withHomebank)
            m = benchutil::interleaveAll({"fenvora", "sqlcipher", "homebank"}, {ours, cli, hb}, runs);
        else
            m = benchutil::interleaveAll({"fenvora", "sqlcipher"}, {ours, cli}, runs);
        std::printf("peak memory of the started program %.1f MB", peak);
        if (withHomebank)
            std::printf(" (HomeBank %.1f MB)", hbPeak);
        if (n == 300000)
            std::printf(" (target <= 150 MB): %s", peak <= 150 ? "ok" : "OVER");
        if (n == 1000000)
            std::printf(" (target <= %.0f MB): %s", kPeakMb1M, peak <= kPeakMb1M ? "ok" : "OVER");
        std::printf("\n");

        // The filter change in a started program.
        int payables = 0;
        const auto change = [&] {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(self, {"--filter", file, dir.path()});
            p.waitForFinished(-1);
            const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split(' ');
            if (v.size() != 2) {
                std::printf("the program did not start: %s\n", p.readAllStandardError().constData());
                return -1.0;
            }
            payables = v[1].toInt();
            return v[0].toDouble();
        };
        const auto changeCli = [&] {
            return benchutil::cliSeconds(file, key(), benchutil::readStatements(dir.path() + "/filter.sql"));
        };
        const benchutil::Medians f = benchutil::interleave(change, changeCli, runs);
        if (f.ours < 0)
            return 2;
        if (payables != expected[0])
            rc = 1;
        if (smoke) {
            std::printf("start %.3f s, filter change %.3f s\n", m[0], f.ours);
            continue;
        }
        rc |=
            benchutil::report(QStringLiteral("start to idle, %1 records").arg(n), m[0], m[1], n == 100000 ? 1.3 : 1.5);
        if (withHomebank)
            rc |= benchutil::report(QStringLiteral("start to idle, %1 records against HomeBank").arg(n), m[0],
                                    QStringLiteral("homebank"), m[2], n == 1000000 ? 1.0 : 0);
        rc |= benchutil::report(QStringLiteral("filter change listing %1 payables").arg(payables), f.ours, f.reference,
                                1.5);
        if ((n == 300000 && peak > 150) || (n == 1000000 && peak > kPeakMb1M))
            rc = 1;
        QFile::remove(file);
        QFile::remove(xhb);
    }
    return rc;
}
