// Inserts 100,000 payables through the data layer, then reads them back, and
// compares the read with the sqlcipher program reading the same rows.
//
// The read is timed in a fresh process of this program (started with
// "--read FILE"), as a user's program reads a file it did not just write, so
// the heap left by the insert phase does not weigh on the reading side.
#include "benchutil.h"
#include "data/schema.h"
#include "data/settings.h"
#include "generator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
const QString kSql = QStringLiteral("SELECT * FROM pagar");
QByteArray key()
{
    return QByteArray(settings::key::ChaveBanco.def);
}

// One timed read through the data layer: open, query, walk the rows.
int readOnce(const QString &file, double *seconds)
{
    QElapsedTimer t;
    t.start();
    int rows = 0;
    {
        auto db = data::Database::open(file, key(), data::Database::Mode::Existing);
        data::Recordset rs = db->query(kSql);
        for (rs.movefirst(); !rs.eof(); rs.movenext())
            ++rows;
    }
    *seconds = t.nsecsElapsed() / 1e9;
    return rows;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--read") {
        double s = 0;
        const int rows = readOnce(QString::fromLocal8Bit(argv[2]), &s);
        std::printf("%d %.6f %.1f\n", rows, s, benchutil::peakMb());
        return 0;
    }

    QTemporaryDir dir;
    const QString file = dir.path() + "/dados.vldat";
    const int n = 100000;
    {
        QElapsedTimer t;
        t.start();
        auto db = data::Database::open(file, key(), data::Database::Mode::Create);
        schema::ensure(*db, true);
        gen::Counts c;
        c.pagar = n;
        gen::fill(*db, c);
        std::printf("insert %d payables: %.3f s\n", n, t.nsecsElapsed() / 1e9);
    }
    // Warm the file cache for both sides, then runs in turns.
    benchutil::sqlcipherSeconds(file, key(), kSql);
    double peak = 0;
    int rows = 0;
    const benchutil::Medians m = benchutil::interleave(
        [&] {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(), {"--read", file});
            p.waitForFinished(-1);
            const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
            if (out.size() != 3)
                return -1.0;
            rows = out[0].toInt();
            peak = std::max(peak, out[2].toDouble());
            return out[1].toDouble();
        },
        [&] { return benchutil::sqlcipherSeconds(file, key(), kSql); });
    std::printf("rows read: %d, peak memory of the reading process %.1f MB\n", rows, peak);
    return benchutil::report("read 100,000 payables", m.ours, m.reference, 1.5) | (rows == n ? 0 : 1);
}
