// On a database of 100,000 payables and 100,000 receivables, times the
// general cash-flow forecast over due dates that cover every row, from the
// click on "Visualizar" until both lists, the totals and the summaries are
// written, and then its HTML page. The sqlcipher program running the same
// two statements with the pending and settled sums, and exporting their rows
// with `.mode html`, is the reference. Targets: at most twice each, and the
// whole program under 200 MB.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "forecast/frmfluxo.h"
#include "generator.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// A statement with its values written in, for the sqlcipher program.
QString inline_(const modcontas::Sql &sql)
{
    QString s = sql.text;
    const QStringList names = {":inicio", ":fim", ":estatus", ":parte", ":origem", ":descricao"};
    for (int i = 0; i < names.size(); ++i)
        s.replace(names[i], benchutil::sqlLiteral(sql.params[i].toString()));
    return s;
}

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
    const QString file = benchutil::makeBook(c);
    const QByteArray key = benchutil::databaseKey();

    data::Database &db = data::conexao();
    QString de = "9999/12/31", ate = "0001/01/01";
    for (const char *tabela : {"pagar", "receber"}) {
        const data::Recordset rs = db.query(QStringLiteral("SELECT min(vencimento), max(vencimento) FROM ") + tabela);
        de = std::min(de, rs.text(0));
        ate = std::max(ate, rs.text(1));
    }
    data::liberarconexao();
    fluxo::Escolhas e{fmt::fromStored(de), fmt::fromStored(ate), fluxo::estatus().first(), fluxo::todosBancos()};

    QString ref, rows;
    for (const fluxo::Livro l : {fluxo::Livro::Pagar, fluxo::Livro::Receber}) {
        const QString sql = inline_(fluxo::montarsql(l, e));
        const QString where = sql.mid(sql.indexOf(" WHERE "));
        const QString tabela = fluxo::instancia(l).tabela;
        rows += sql + ";\n";
        ref += sql +
               ";\nselect sum(case when estatus = 'Pendente' then round(valor, 2) end), "
               "sum(case when estatus is not 'Pendente' then round(valor, 2) end) from " +
               tabela + where + ";\n";
    }
    const QString out = program.dir() + "/fluxo.html";
    const QString refHtml = program.dir() + "/sqlcipher.html";
    const QString refSql = ".mode html\n.output " + refHtml + "\n" + rows;
    benchutil::sqlcipherSeconds(file, key, ref); // warms the file cache

    double ours = 1e9, reference = 1e9, oursHtml = 1e9, referenceHtml = 1e9;
    int linhas = 0;
    QString est;
    for (int run = 0; run < 3; ++run) {
        abrirfluxo("geral");
        auto *p = forms::form<frmconfluxo>();
        p->cbodata1->setDate(e.de);
        p->cbodata2->setDate(e.ate);
        benchutil::settle();
        t.restart();
        p->cmdnatela->click();
        auto *w = forms::form<frmfluxo>();
        benchutil::settle();
        const double s = t.nsecsElapsed() / 1e9;
        linhas = w->lstpagar->listModel()->rowCount() + w->lstreceber->listModel()->rowCount();
        est = w->lblest->text();

        dlg::answer(out);
        dlg::answer(dlg::No);
        t.restart();
        const bool saved = w->salvarhtml();
        const double h = t.nsecsElapsed() / 1e9;
        if (!saved) {
            std::printf("the save failed\n");
            return 2;
        }
        benchutil::release();
        ours = std::min(ours, s);
        oursHtml = std::min(oursHtml, h);
        reference = std::min(reference, benchutil::sqlcipherSeconds(file, key, ref));
        referenceHtml = std::min(referenceHtml, benchutil::sqlcipherSeconds(file, key, refSql));
        std::printf("run %d: forecast %.3f s, page %.3f s (%.1f MB); sqlcipher %.3f s, html %.3f s (%.1f MB)\n",
                    run + 1, s, h, QFileInfo(out).size() / 1048576.0, reference, referenceHtml,
                    QFileInfo(refHtml).size() / 1048576.0);
    }
    std::printf("rows: %d (expected %d); %s\n", linhas, 2 * n, qPrintable(est));
    const bool memoryOk = benchutil::memoryWithin(200);
    const int a = benchutil::report("general cash-flow forecast over every due date", ours, reference, 2.0);
    const int b = benchutil::report("its HTML page", oursHtml, referenceHtml, 2.0);
    return (linhas == 2 * n && memoryOk && a == 0 && b == 0) ? 0 : 1;
}
