// Books of about 100,000 and 300,000 records (a third payables, a third
// receivables, a third bank movements, and 20 accounts). For each book: the
// program's start until its event loop is idle, and a filter change that lists
// every payable again, each against the sqlcipher program running exactly the
// statements the program ran (the data layer logs them), in the same run; and
// the peak memory of the started program.
//
// Every start runs in a fresh process of this program ("--start FILE DIR"),
// as a user starts it; the books are made by another ("--make N FILE").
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
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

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

bool save(const QString &path, const QStringList &statements)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(statements.join(";\n").toUtf8());
    return true;
}

// One start on the book, then one filter change; prints the two times, the
// rows listed and the peak memory, and leaves the statements of each part in
// DIR/start.sql and DIR/filter.sql.
int start(int argc, char **argv)
{
    const QString file = QString::fromLocal8Bit(argv[2]);
    const QString out = QString::fromLocal8Bit(argv[3]);
    QTemporaryDir dir;
    benchutil::isolate(dir.path());
    QApplication app(argc, argv);
    startup::nameApplication();
    settings::set(settings::key::RedeLocal, file);
    QStringList statements;
    data::Database::setStatementLog([&statements](const QString &sql) { statements << sql; });

    QElapsedTimer t;
    t.start();
    if (!startup::run())
        return 2;
    idle();
    const double started = t.nsecsElapsed() / 1e9;
    auto *w = forms::form<frmprincipal>();
    if (!save(out + "/start.sql", statements))
        return 2;
    // The other tabs' lists are filled when the user first reaches them, after the start.
    w->prepararlista(1);
    w->prepararlista(2);
    const int rows = w->lstpagar->listModel()->rowCount() + w->lstreceber->listModel()->rowCount() +
                     w->lstmovimento->listModel()->rowCount();

    choose(w->cbofiltrop, QString::fromUtf8("Apenas deste mês"));
    idle();
    statements.clear();
    t.restart();
    choose(w->cbofiltrop, QStringLiteral("Todos os dados"));
    idle();
    const double filtered = t.nsecsElapsed() / 1e9;
    if (!save(out + "/filter.sql", statements))
        return 2;
    std::printf("%.6f %.6f %d %d %.1f\n", started, filtered, rows, w->lstpagar->listModel()->rowCount(),
                benchutil::peakMb());
    std::fflush(stdout);
    std::_Exit(0); // the measure is taken; the windows need no orderly close
}

QString read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--make")
        return make(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && QByteArray(argv[1]) == "--start")
        return start(argc, argv);

    // "--smoke": one small book and one start, to show in the test run that
    // the benchmark still works; its times mean nothing there.
    const bool smoke = argc == 2 && QByteArray(argv[1]) == "--smoke";
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    int rc = 0;
    const std::vector<int> sizes = smoke ? std::vector<int>{1000} : std::vector<int>{100000, 300000};
    // Best of five, taking turns with the reference: the machine may be busy
    // with other work, and the least disturbed run of each tells its speed.
    const int runs = smoke ? 1 : 5;
    for (const int n : sizes) {
        const QString file = dir.path() + QStringLiteral("/livro%1.vldat").arg(n);
        QElapsedTimer t;
        t.start();
        if (QProcess::execute(QCoreApplication::applicationFilePath(), {"--make", QString::number(n), file}) != 0) {
            std::printf("could not make the book of %d records\n", n);
            return 2;
        }
        std::printf("== book of %d records (made in %.1f s)\n", n, t.nsecsElapsed() / 1e9);
        benchutil::sqlcipherSeconds(file, key(), "SELECT count(*) FROM pagar"); // warms the file cache

        double ours = 1e9, ref = 1e9, oursFilter = 1e9, refFilter = 1e9, peak = 0;
        int rows = 0, payables = 0;
        for (int run = 0; run < runs; ++run) {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(), {"--start", file, dir.path()});
            p.waitForFinished(-1);
            const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split(' ');
            if (v.size() != 5) {
                std::printf("the program did not start: %s\n", p.readAllStandardError().constData());
                return 2;
            }
            ours = std::min(ours, v[0].toDouble());
            oursFilter = std::min(oursFilter, v[1].toDouble());
            rows = v[2].toInt();
            payables = v[3].toInt();
            peak = std::max(peak, v[4].toDouble());
            ref = std::min(ref, benchutil::sqlcipherSeconds(file, key(), read(dir.path() + "/start.sql")));
            refFilter = std::min(refFilter, benchutil::sqlcipherSeconds(file, key(), read(dir.path() + "/filter.sql")));
        }
        const QStringList startSql = read(dir.path() + "/start.sql").split(";\n");
        std::printf("statements of the start: %d; rows listed: %d; peak memory %.1f MB", int(startSql.size()), rows,
                    peak);
        if (n == 300000)
            std::printf(" (target <= 150 MB): %s", peak <= 150 ? "ok" : "OVER");
        std::printf("\n");
        if (smoke) {
            std::printf("start %.3f s, filter change %.3f s\n", ours, oursFilter);
            if (rows != n || payables != n - 2 * (n / 3))
                rc = 1;
            continue;
        }
        rc |= benchutil::report(QStringLiteral("start to idle, %1 records").arg(n), ours, ref, 1.5);
        rc |= benchutil::report(QStringLiteral("filter change listing %1 payables").arg(payables), oursFilter,
                                refFilter, 1.5);
        if (rows != n || (n == 300000 && peak > 150))
            rc = 1;
    }
    return rc;
}
