// Books of 100,000, 300,000 and (with FENVORA_BENCH_1M set) 1,000,000 rows,
// half payables, half receivables: the general cash-flow forecast over due
// dates that cover every row, from the click on "Visualizar" until both lists,
// the totals and the summaries are written, then its HTML page. The reference
// is the sqlcipher program running the statements the forecast and its save
// ran, writing their rows to a file in its HTML mode. Target: at most 1.5
// times the reference, and the whole program under 200 MB at 100,000 rows.
#include "benchutil.h"
#include "data/conexao.h"
#include "forecast/frmfluxo.h"
#include "generator.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);
    const bool smoke = benchutil::smoke(argc, argv);
    const QString out = program.dir() + "/fluxo.html";
    const QString ref = program.dir() + "/sqlcipher.html";

    int rc = 0;
    for (const int n : benchutil::sizes(smoke)) {
        gen::Counts c;
        c.pagar = n / 2;
        c.receber = n - n / 2;
        benchutil::makeBook(c);

        // Due dates that cover every row.
        QString de = "9999/12/31", ate = "0001/01/01";
        for (const char *tabela : {"pagar", "receber"}) {
            const data::Recordset rs =
                data::conexao().query(QStringLiteral("SELECT min(vencimento), max(vencimento) FROM ") + tabela);
            de = std::min(de, rs.text(0));
            ate = std::max(ate, rs.text(1));
        }

        int rows = 0;
        QString est;
        benchutil::Operation op;
        op.prepare = [&] {
            abrirfluxo("geral");
            auto *p = forms::form<frmconfluxo>();
            p->cbodata1->setDate(fmt::fromStored(de));
            p->cbodata2->setDate(fmt::fromStored(ate));
        };
        op.run = [&] {
            forms::form<frmconfluxo>()->cmdnatela->click();
            auto *w = forms::form<frmfluxo>();
            benchutil::settle();
            rows = w->lstpagar->listModel()->rowCount() + w->lstreceber->listModel()->rowCount();
            est = w->lblest->text();
            return benchutil::saveAs(out, [&] { return w->salvarhtml(); });
        };
        op.output = ref;
        const benchutil::Medians m = benchutil::compare(op, smoke ? 1 : benchutil::kRuns);
        std::printf("rows %d (expected %d); %s; page %.1f MB, sqlcipher's %.1f MB\n", rows, n, qPrintable(est),
                    QFileInfo(out).size() / 1048576.0, QFileInfo(ref).size() / 1048576.0);
        if (m.ours < 0 || rows != n)
            return 2;
        if (n == 100000 && !benchutil::memoryWithin(200))
            rc = 1;
        if (!smoke)
            rc |= benchutil::report(QStringLiteral("general cash-flow forecast of %1 rows with its HTML page").arg(n),
                                    m.ours, m.reference, 1.5);
    }
    return rc;
}
