// Books of 100,000, 300,000 and (with FENVORA_BENCH_1M set) 1,000,000
// payables, all under one cost centre: the cost-centre report of that centre
// over all dates, from the press of the report button until the report window
// shows the rows and the totals, then saved as an HTML page. The reference is
// the sqlcipher program running the statements the report and its save ran,
// writing their rows to a file in its HTML mode. Target: at most 1.5 times
// the reference, and the whole program under 200 MB at 100,000 rows.
#include "benchutil.h"
#include "data/conexao.h"
#include "generator.h"
#include "output/frmrelatorio.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "reports/custom/frmconfrelatorio2.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);
    const bool smoke = benchutil::smoke(argc, argv);
    const QString out = program.dir() + "/centro.html";
    const QString ref = program.dir() + "/sqlcipher.html";

    int rc = 0;
    for (const int n : benchutil::sizes(smoke)) {
        gen::Counts c;
        c.pagar = n;
        c.centros = 1;
        benchutil::makeBook(c);
        const QString nome = data::conexao().scalar("select descricao from pcontapagar").toString();

        int linhas = 0;
        QString geral;
        benchutil::Operation op;
        op.prepare = [&] {
            abrircentro(centros::Centro::Custo);
            frmconfrelatorio2::Painel &p = forms::form<frmconfrelatorio2>()->custo;
            p.cbodata1->setDate(fmt::dataMinima());
            p.cbodata2->setDate(fmt::dataMaxima());
            p.cbocentro->setEditText(nome);
        };
        op.run = [&] {
            forms::form<frmconfrelatorio2>()->custo.cmdrelatorio->click();
            auto *r = forms::form<frmrelatorio>();
            benchutil::settle();
            linhas = r->lstpagar->listModel()->rowCount();
            geral = r->lblgeral->text();
            return benchutil::saveAs(out, [&] { return r->salvarhtml(); });
        };
        op.output = ref;
        const benchutil::Medians m = benchutil::compare(op, smoke ? 1 : benchutil::kRuns);
        std::printf("rows %d (expected %d); %s; page %.1f MB, sqlcipher's %.1f MB\n", linhas, n,
                    qPrintable(geral.replace("\r\n", " / ")), QFileInfo(out).size() / 1048576.0,
                    QFileInfo(ref).size() / 1048576.0);
        if (m.ours < 0 || linhas != n)
            return 2;
        if (n == 100000 && !benchutil::memoryWithin(200))
            rc = 1;
        if (!smoke)
            rc |= benchutil::report(QStringLiteral("cost-centre report of %1 rows with its HTML page").arg(n), m.ours,
                                    m.reference, 1.5);
    }
    return rc;
}
