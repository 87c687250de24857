// "Imprimir estes dados" on the main window's payables list holding the
// 100,000 payables of a generated database: the list print laid out in full
// and drawn on a canvas that keeps nothing (preview answered "Imprimir").
// The reference is the sqlcipher program writing the same rows in its HTML
// mode. Target: at most twice the reference. Then the same print to a PDF
// file, timed and reported, with the whole program under 200 MB: pages are
// drawn as they are laid out, never all held.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "generator.h"
#include "output/impressora.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "shell/frmmenuspop.h"
#include "shell/frmprincipal.h"
#include "shell/startup.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);

    const int n = 100000;
    gen::Counts c;
    c.pagar = n;
    const QString file = benchutil::makeBook(c);
    const QByteArray key = benchutil::databaseKey();

    auto *w = forms::form<frmprincipal>();
    if (w->lstpagar->listModel()->rowCount() == 0)
        w->listarpagar();
    const int rows = w->lstpagar->listModel()->rowCount();
    QAction *item = forms::form<frmmenuspop>()->item(QStringLiteral("mnuimrpimirpagar"));
    std::printf("payables listed: %d\n", rows);

    const QString ref = program.dir() + "/sqlcipher.html";
    const QString refSql = ".mode html\n.output " + ref + "\nSELECT * FROM pagar";
    benchutil::sqlcipherSeconds(file, key, refSql); // warms the file cache

    QElapsedTimer t;
    double ours = 1e9, reference = 1e9;
    int pages = 0;
    for (int run = 0; run < 3; ++run) {
        printing::printToNothing(16838, 11906);
        t.restart();
        item->trigger();
        ours = std::min(ours, t.nsecsElapsed() / 1e9);
        reference = std::min(reference, benchutil::sqlcipherSeconds(file, key, refSql));
        for (const dlg::Shown &s : dlg::shown())
            if (s.kind == QStringLiteral("preview"))
                pages = s.style;
        std::printf("run %d: print %.3f s (%d pages), sqlcipher %.3f s\n", run + 1, ours, pages, reference);
        if (!dlg::shownTexts().filter(QStringLiteral("Erro")).isEmpty() || pages == 0) {
            std::printf("the print failed: %s\n", qPrintable(dlg::shownTexts().join(" | ")));
            return 2;
        }
        dlg::clearShown();
    }

    // "--canvas" stops here, for profiling the layout alone.
    if (argc > 1 && QByteArray(argv[1]) == "--canvas")
        return benchutil::report("list print of 100,000 payables", ours, reference, 2.0);

    const QString pdf = program.dir() + "/lista.pdf";
    printing::printToPdf(pdf);
    t.restart();
    item->trigger();
    const double pdfSeconds = t.nsecsElapsed() / 1e9;
    std::printf("the same print to PDF: %.3f s, %.1f MB file\n", pdfSeconds, QFileInfo(pdf).size() / 1048576.0);
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("list print of 100,000 payables", ours, reference, 2.0);
    return (rows == n && memoryOk && QFileInfo(pdf).size() > 0) ? rc : 1;
}
