// Inserts 100,000 payables through the data layer, then reads them back, and
// compares the read with the sqlcipher program reading the same rows.
#include "benchutil.h"
#include "data/schema.h"
#include "data/settings.h"
#include "generator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.path() + "/dados.vldat";
    const QByteArray key = QByteArray(settings::key::ChaveBanco.def);
    const int n = 100000;
    QElapsedTimer t;
    {
        auto db = data::Database::open(file, key, data::Database::Mode::Create);
        schema::ensure(*db, true);
        t.start();
        gen::Counts c;
        c.pagar = n;
        gen::fill(*db, c);
        std::printf("insert %d payables: %.3f s\n", n, t.nsecsElapsed() / 1e9);
    }
    const QString sql = "SELECT * FROM pagar";
    // Warm the file cache for both sides, then take the best of five runs each.
    benchutil::sqlcipherSeconds(file, key, sql);
    double ours = 1e9, ref = 1e9;
    int rows = 0;
    for (int run = 0; run < 5; ++run) {
        t.restart();
        rows = 0;
        {
            auto db = data::Database::open(file, key, data::Database::Mode::Existing);
            data::Recordset rs = db->query(sql);
            for (rs.movefirst(); !rs.eof(); rs.movenext())
                ++rows;
        }
        ours = std::min(ours, t.nsecsElapsed() / 1e9);
        ref = std::min(ref, benchutil::sqlcipherSeconds(file, key, sql));
    }
    std::printf("rows read: %d, peak memory %.1f MB\n", rows, benchutil::peakMb());
    return benchutil::report("read 100,000 payables", ours, ref, 1.5);
}
