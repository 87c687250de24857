// Starts the program on a database of 100,000 payables and 100,000
// receivables, as a user does, and times it until the main window shows both
// lists filled; the sqlcipher program reading the same rows is the reference.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "generator.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "shell/frmprincipal.h"
#include "shell/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    // A program folder and settings of its own, set before the application exists.
    QTemporaryDir dir;
    benchutil::isolate(dir.path());

    QApplication app(argc, argv);
    startup::nameApplication();
    paths::prepareProgramFolder();

    const int n = 100000;
    QElapsedTimer t;
    t.start();
    data::abrirconexao();
    gen::Counts c;
    c.pagar = n;
    c.receber = n;
    gen::fill(data::conexao(), c);
    const QString file = data::conexao().path();
    data::liberarconexao();
    std::printf("made %d payables and %d receivables: %.3f s\n", n, n, t.nsecsElapsed() / 1e9);

    const QByteArray key = settings::get(settings::key::ChaveBanco).toUtf8();
    const QString sql = "SELECT * FROM pagar order by data;\nSELECT * FROM receber order by data";
    benchutil::sqlcipherSeconds(file, key, sql); // warms the file cache

    // Best of three starts; each closes every window and the connection after.
    // The start ends when the loaders have filled both lists; the first pass
    // of the event loop (painting, the window's activation) is shown apart.
    double ours = 1e9, ref = 1e9, shown = 1e9;
    int pagar = 0, receber = 0;
    for (int run = 0; run < 3; ++run) {
        t.restart();
        if (!startup::run()) {
            std::printf("the program did not start\n");
            return 2;
        }
        ours = std::min(ours, t.nsecsElapsed() / 1e9);
        auto *w = forms::form<frmprincipal>();
        QApplication::processEvents();
        shown = std::min(shown, t.nsecsElapsed() / 1e9);
        pagar = w->lstpagar->listModel()->rowCount();
        receber = w->lstreceber->listModel()->rowCount();
        startup::encerrar();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        data::liberarconexao();
        ref = std::min(ref, benchutil::sqlcipherSeconds(file, key, sql));
    }
    const double mb = benchutil::peakMb();
    std::printf("until the first pass of the event loop ends: %.3f s\n", shown);
    std::printf("rows listed: %d payables, %d receivables; peak memory %.1f MB (target < 150 MB): %s\n", pagar, receber,
                mb, mb < 150 ? "ok" : "OVER");
    const int rc = benchutil::report("start-up with both lists filled", ours, ref, 2.0);
    return (pagar == n && receber == n && mb < 150) ? rc : 1;
}
