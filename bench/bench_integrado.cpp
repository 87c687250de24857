// On a database of 100,000 payables, 100,000 receivables and 100,000 bank
// movements, runs the integrated report generator with the three ledgers
// included and every filter off, then saves the result window as an HTML
// page. The reference is the sqlcipher program writing the rows of the same
// three statements to a file in its HTML mode. Target: at most twice the
// reference, and the whole program under 200 MB.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "generator.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "reports/custom/frmgeradorret.h"
#include "reports/custom/frmrelatorioint.h"
#include "shell/startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// The statements of the three sections with every filter off, their values written in.
const QString kSql = QString::fromUtf8(
    "SELECT * FROM [pagar] WHERE [data] like ('%%') AND ([fornecedor] like ('%%')) AND ([origem] like ('%%')) AND "
    "([descricao] like ('%%')) AND [estatus] like ('%%');\n"
    "SELECT * FROM [receber] WHERE [data] like ('%%') AND ([cliente] like ('%%')) AND ([origem] like ('%%')) AND "
    "([descricao] like ('%%')) AND [estatus] like ('%%');\n"
    "SELECT * FROM [bancario] WHERE [data] like '%%'  AND ([origem] like '%%') AND ([destino] like '%%') AND "
    "[estatus] like '%%'");

} // namespace

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);

    const int n = 100000;
    QElapsedTimer t;
    t.start();
    gen::Counts c;
    c.pagar = n;
    c.receber = n;
    c.bancario = n;
    const QString file = benchutil::makeBook(c);
    const QByteArray key = benchutil::databaseKey();

    const QString out = program.dir() + "/integrado.html";
    const QString ref = program.dir() + "/sqlcipher.html";
    const QString refSql = ".mode html\n.output " + ref + "\n" + kSql;
    benchutil::sqlcipherSeconds(file, key, refSql); // warms the file cache

    double ours = 1e9, reference = 1e9;
    int rows = 0;
    for (int run = 0; run < 3; ++run) {
        t.restart();
        auto *g = forms::form<frmgeradorret>();
        g->show();
        g->pagar.incluir->click();
        g->receber.incluir->click();
        g->bancario.incluir->click();
        g->cmdnatela->click();
        auto *r = forms::form<frmrelatorioint>();
        const double gerar = t.nsecsElapsed() / 1e9;
        rows = r->lstrelatorio->listModel()->rowCount();
        dlg::answer(out);
        dlg::answer(dlg::No);
        const bool saved = r->salvarhtml();
        const double s = t.nsecsElapsed() / 1e9;
        if (!saved) {
            std::printf("the save failed\n");
            return 2;
        }
        forms::closeAll();
        benchutil::settle();
        ours = std::min(ours, s);
        reference = std::min(reference, benchutil::sqlcipherSeconds(file, key, refSql));
        std::printf("run %d: generator %.3f s, with the save %.3f s (%.1f MB); sqlcipher %.3f s (%.1f MB)\n", run + 1,
                    gerar, s, QFileInfo(out).size() / 1048576.0, reference, QFileInfo(ref).size() / 1048576.0);
    }
    std::printf("rows listed %d\n", rows);
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("integrated report of 300,000 rows saved as HTML", ours, reference, 2.0);
    return (rows == 3 * n && memoryOk) ? rc : 1;
}
