// "Imprimir estes dados" on the main window's payables list holding the
// 100,000 payables of a generated database: the list print to a PDF file,
// every page drawn (preview answered "Imprimir"), beside the HTML save of the
// same payables in the report window (the unfiltered custom payables report),
// taken in turns. Target: the print at most 10 times the save, and the whole
// program under 200 MB: pages are drawn as they are laid out, never all held.
#include "benchutil.h"
#include "generator.h"
#include "output/frmrelatorio.h"
#include "output/impressora.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "reports/custom/frmconfrelatorio.h"
#include "shell/frmmenuspop.h"
#include "shell/frmprincipal.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <cstdio>

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);
    const bool smoke = benchutil::smoke(argc, argv);

    const int n = smoke ? 1000 : 100000;
    gen::Counts c;
    c.pagar = n;
    benchutil::makeBook(c);

    auto *w = forms::form<frmprincipal>();
    if (w->lstpagar->listModel()->rowCount() == 0)
        w->listarpagar();
    const int rows = w->lstpagar->listModel()->rowCount();
    QAction *item = forms::form<frmmenuspop>()->item(QStringLiteral("mnuimrpimirpagar"));
    abrirconfrelatorio(confrelatorio::Tipo::Pagar);
    forms::form<frmconfrelatorio>()
        ->controle<QPushButton>(confrelatorio::painel(confrelatorio::Tipo::Pagar).cmdnatela)
        ->click();
    auto *r = forms::form<frmrelatorio>();
    benchutil::settle();
    std::printf("payables listed: %d; in the report: %d\n", rows, r->lstpagar->listModel()->rowCount());

    const QString pdf = program.dir() + "/lista.pdf";
    const QString html = program.dir() + "/relatorio.html";
    printing::printToPdf(pdf);
    int pages = 0;
    bool ok = true;
    const benchutil::Medians m = benchutil::interleave(
        [&] {
            dlg::clearShown();
            const double s = benchutil::seconds([&] { item->trigger(); });
            for (const dlg::Shown &d : dlg::shown())
                if (d.kind == QStringLiteral("preview"))
                    pages = d.style;
            ok = ok && dlg::shownTexts().filter(QStringLiteral("Erro")).isEmpty() && pages > 0;
            return s;
        },
        [&] {
            return benchutil::seconds([&] { ok = benchutil::saveAs(html, [&] { return r->salvarhtml(); }) && ok; });
        },
        smoke ? 1 : benchutil::kRuns, {"print", "save"});
    std::printf("%d pages, PDF %.1f MB, page %.1f MB\n", pages, QFileInfo(pdf).size() / 1048576.0,
                QFileInfo(html).size() / 1048576.0);
    if (!ok || rows != n || QFileInfo(pdf).size() == 0) {
        std::printf("the print or the save failed: %s\n", qPrintable(dlg::shownTexts().join(" | ")));
        return 2;
    }
    const bool memoryOk = benchutil::memoryWithin(200);
    if (smoke)
        return 0;
    const int rc = benchutil::report(QStringLiteral("list print of %1 payables to PDF").arg(n), m.ours,
                                     QStringLiteral("their HTML save"), m.reference, 10);
    return memoryOk ? rc : 1;
}
