// Books of 100,000, 300,000 and (with FENVORA_BENCH_1M set) 1,000,000 rows, a
// third in each ledger, and 20 accounts: the statement of the account with
// most rows over the whole span of dates, from the click on "Visualizar
// Extrato" until the statement window is filled, then its HTML page. The
// reference is the sqlcipher program running the statements the statement
// and its save ran, writing their rows to a file in its HTML mode. Target: at
// most 1.5 times the reference.
#include "bank/frmextrato.h"
#include "benchutil.h"
#include "data/conexao.h"
#include "generator.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);
    const bool smoke = benchutil::smoke(argc, argv);
    const QString out = program.dir() + "/extrato.html";
    const QString ref = program.dir() + "/sqlcipher.html";

    int rc = 0;
    for (const int n : benchutil::sizes(smoke)) {
        gen::Counts c;
        c.pagar = n - 2 * (n / 3);
        c.receber = n / 3;
        c.bancario = n / 3;
        c.bancos = 20;
        benchutil::makeBook(c);

        // The whole span of dates and the account with most concluded rows.
        data::Database &db = data::conexao();
        const std::pair<QString, QString> datas = benchutil::ledgerDates();
        const QString &de = datas.first, &ate = datas.second;
        const QString conta =
            db.scalar(QStringLiteral("SELECT origem FROM (SELECT origem FROM pagar WHERE estatus = 'Concluído' "
                                     "UNION ALL SELECT origem FROM receber WHERE estatus = 'Concluído' UNION ALL "
                                     "SELECT origem FROM bancario WHERE estatus = 'Concluído') WHERE origem IN "
                                     "(SELECT banco FROM banco) GROUP BY origem ORDER BY count(*) DESC LIMIT 1"))
                .toString();

        int linhas = 0;
        benchutil::Operation op;
        op.prepare = [&] {
            auto *p = forms::form<frmconfextrato>();
            p->show();
            p->cboorigem->setCurrentIndex(p->cboorigem->findText(conta));
            p->cbodata1->setDate(fmt::fromStored(de));
            p->cbodata2->setDate(fmt::fromStored(ate));
        };
        op.run = [&] {
            forms::form<frmconfextrato>()->cmdvisualizar->click();
            auto *w = forms::form<frmextrato>();
            benchutil::settle();
            linhas = w->lstdados->listModel()->rowCount();
            return benchutil::saveAs(out, [&] { return w->salvarhtml(); });
        };
        op.output = ref;
        const benchutil::Medians m = benchutil::compare(op, smoke ? 1 : benchutil::kRuns);
        std::printf("account %s: %d rows; page %.1f MB, sqlcipher's %.1f MB\n", qPrintable(conta), linhas,
                    QFileInfo(out).size() / 1048576.0, QFileInfo(ref).size() / 1048576.0);
        if (m.ours < 0 || linhas == 0)
            return 2;
        if (!smoke)
            rc |= benchutil::report(
                QStringLiteral("statement of the busiest account of %1 rows with its HTML page").arg(n), m.ours,
                m.reference, 1.5);
    }
    return rc;
}
