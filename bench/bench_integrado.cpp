// Books of 100,000, 300,000 and (with FENVORA_BENCH_1M set) 1,000,000 rows,
// a third payables, a third receivables, a third bank movements: the
// integrated report generator with the three ledgers included and every
// filter off, from "Visualizar na tela" until the result list is filled,
// then saved as an HTML page. The reference is the sqlcipher program running
// the statements the report and its save ran, writing their rows to a file
// in its HTML mode. Target: at most 1.5 times the reference, and the whole
// program under 200 MB at 100,000 rows.
#include "benchutil.h"
#include "generator.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "reports/custom/frmgeradorret.h"
#include "reports/custom/frmrelatorioint.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <cstdio>

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);
    const bool smoke = benchutil::smoke(argc, argv);
    const QString out = program.dir() + "/integrado.html";
    const QString ref = program.dir() + "/sqlcipher.html";

    int rc = 0;
    for (const int n : benchutil::sizes(smoke)) {
        gen::Counts c;
        c.pagar = n - 2 * (n / 3);
        c.receber = n / 3;
        c.bancario = n / 3;
        benchutil::makeBook(c);

        int rows = 0;
        benchutil::Operation op;
        op.prepare = [] {
            auto *g = forms::form<frmgeradorret>();
            g->show();
            g->pagar.incluir->click();
            g->receber.incluir->click();
            g->bancario.incluir->click();
        };
        op.run = [&] {
            forms::form<frmgeradorret>()->cmdnatela->click();
            auto *r = forms::form<frmrelatorioint>();
            benchutil::settle();
            rows = r->lstrelatorio->listModel()->rowCount();
            return benchutil::saveAs(out, [&] { return r->salvarhtml(); });
        };
        op.output = ref;
        const benchutil::Medians m = benchutil::compare(op, smoke ? 1 : benchutil::kRuns);
        std::printf("rows listed %d; page %.1f MB, sqlcipher's %.1f MB\n", rows, QFileInfo(out).size() / 1048576.0,
                    QFileInfo(ref).size() / 1048576.0);
        if (m.ours < 0 || rows != n)
            return 2;
        if (n == 100000 && !benchutil::memoryWithin(200))
            rc = 1;
        if (!smoke)
            rc |= benchutil::report(QStringLiteral("integrated report of %1 rows with its HTML page").arg(n), m.ours,
                                    m.reference, 1.5);
    }
    return rc;
}
