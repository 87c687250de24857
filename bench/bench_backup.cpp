// Backup and restore of a database of 100,000 rows per ledger, made by
// fenvora-gen in a process of its own so that only the copies count in this
// one's memory. The reference does the same copies and checks in the same
// run: `cp`, and the sqlcipher program's quick check (and, before a restore,
// the table list) on the chosen file and on the copy.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "platform/paths.h"
#include "shell/backup.h"
#include "shell/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

double cp(const QString &from, const QString &to)
{
    QElapsedTimer t;
    t.start();
    QProcess::execute("cp", {from, to});
    return t.nsecsElapsed() / 1e9;
}

double mv(const QString &from, const QString &to)
{
    QElapsedTimer t;
    t.start();
    QProcess::execute("mv", {"-f", from, to});
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv, false);

    const int n = 100000;
    const QString live = paths::programFile("dados.vldat");
    QElapsedTimer t;
    t.start();
    const QString gen = QCoreApplication::applicationDirPath() + "/fenvora-gen";
    const QString count = QString::number(n);
    if (QProcess::execute(gen, {live, count, count, count}) != 0) {
        std::printf("fenvora-gen failed\n");
        return 2;
    }
    std::printf("made %d rows per ledger (%.1f MB): %.3f s\n", n, QFileInfo(live).size() / 1048576.0,
                t.nsecsElapsed() / 1e9);

    const QByteArray key = benchutil::databaseKey();
    const QString check = "PRAGMA quick_check";
    const QString tables = "SELECT name FROM sqlite_master WHERE type = 'table'";
    const QString copy = program.dir() + "/copia.vldat";
    const QString tmp = program.dir() + "/copia.tmp";
    benchutil::sqlcipherSeconds(live, key, check); // warms the file cache

    // Runs in turns; the connection is open before each command, as in use.
    std::printf("-- backup\n");
    const benchutil::Medians b = benchutil::interleave(
        [&] {
            data::abrirconexao();
            return benchutil::seconds([&] { backup::copiar(copy); });
        },
        [&] { return cp(live, tmp) + benchutil::sqlcipherSeconds(tmp, key, check) + mv(tmp, copy); });
    std::printf("-- restore\n");
    const QString liveTmp = live + ".tmp";
    const benchutil::Medians r = benchutil::interleave(
        [&] {
            data::abrirconexao();
            return benchutil::seconds([&] { backup::restaurar(copy); });
        },
        [&] {
            return benchutil::sqlcipherSeconds(copy, key, check + ";\n" + tables) + cp(copy, liveTmp) +
                   benchutil::sqlcipherSeconds(liveTmp, key, check) + mv(liveTmp, live);
        });
    data::abrirconexao();
    const bool ok = data::conexao().isOpen() && data::conexao().scalar("SELECT count(*) FROM pagar").toInt() == n;
    const bool memoryOk = benchutil::memoryWithin(200);
    int rc = benchutil::report("backup", b.ours, b.reference, 2.0);
    rc |= benchutil::report("restore", r.ours, r.reference, 2.0);
    return (ok && memoryOk) ? rc : 1;
}
