// The period view's year of 100,000 payables (a book of one year, the clock
// in it): the view printed as its paged list to a PDF file, every page
// drawn, beside the view's HTML save of the same list, taken in turns.
// Target: the print at most 10 times the save, and the whole program under
// 200 MB.
#include "benchutil.h"
#include "generator.h"
#include "output/frmmovimento.h"
#include "output/impressora.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "reports/period/comandos.h"

#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);
    appclock::set(QDateTime(QDate(2025, 12, 31), QTime(18, 0)));
    const bool smoke = benchutil::smoke(argc, argv);

    const int n = smoke ? 1000 : 100000;
    gen::Counts c;
    c.pagar = n;
    c.inicio = QDate(2025, 1, 1);
    c.dias = 364;
    benchutil::makeBook(c);

    porperiodo::visao(porperiodo::Livro::Pagar, porperiodo::Periodo::Ano);
    auto *w = forms::form<frmmovimento>();
    benchutil::settle();
    const int rows = w->listavisivel()->listModel()->rowCount();
    std::printf("year view of %d payables\n", rows);

    const QString pdf = program.dir() + "/movimento.pdf";
    const QString html = program.dir() + "/movimento.html";
    printing::printToPdf(pdf);
    bool ok = true;
    const benchutil::Medians m = benchutil::interleave(
        [&] { return benchutil::seconds([&] { ok = w->imprimir() && ok; }); },
        [&] {
            return benchutil::seconds([&] { ok = benchutil::saveAs(html, [&] { return w->salvarhtml(); }) && ok; });
        },
        smoke ? 1 : benchutil::kRuns, {"print", "save"});
    std::printf("PDF %.1f MB, page %.1f MB\n", QFileInfo(pdf).size() / 1048576.0, QFileInfo(html).size() / 1048576.0);
    if (!ok || rows != n || QFileInfo(pdf).size() == 0) {
        std::printf("the print or the save failed\n");
        return 2;
    }
    const bool memoryOk = benchutil::memoryWithin(200);
    if (smoke)
        return 0;
    const int rc = benchutil::report(QStringLiteral("year view of %1 payables printed to PDF").arg(n), m.ours,
                                     QStringLiteral("its HTML save"), m.reference, 10);
    return memoryOk ? rc : 1;
}
