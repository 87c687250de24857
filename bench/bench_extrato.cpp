// On a database of 100,000 payables, 100,000 receivables, 100,000 bank
// movements and 20 accounts, times the statement of the account with most
// rows over the whole span of dates, from the click on "Visualizar Extrato"
// until the statement window is filled, and its HTML page. The sqlcipher
// program running the same three statements, and exporting their rows with
// `.mode html`, is the reference.
#include "bank/frmextrato.h"
#include "benchutil.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "generator.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "shell/startup.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// The three statements of the statement, with the values written in.
QString referencia(const QString &conta, const QString &de, const QString &ate)
{
    const QString onde = QStringLiteral(" WHERE data BETWEEN %1 AND %2 AND origem LIKE %3 AND estatus LIKE "
                                        "'Concluído'")
                             .arg(benchutil::sqlLiteral(de), benchutil::sqlLiteral(ate), benchutil::sqlLiteral(conta));
    return QStringLiteral("SELECT código, data, valor, descricao FROM pagar") + onde + ";\n" +
           "SELECT código, data, valor, descricao FROM receber" + onde + ";\n" +
           "SELECT código, data, valor, movimento FROM bancario" + onde;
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
    c.bancario = n;
    c.bancos = 20;
    const QString file = benchutil::makeBook(c);
    const QByteArray key = benchutil::databaseKey();

    // The whole span of dates and the account with most concluded rows.
    data::Database &db = data::conexao();
    QString de = QStringLiteral("9999/12/31"), ate = QStringLiteral("0001/01/01");
    for (const char *tabela : {"pagar", "receber", "bancario"}) {
        const data::Recordset rs = db.query(QStringLiteral("SELECT min(data), max(data) FROM ") + tabela);
        de = std::min(de, rs.text(0));
        ate = std::max(ate, rs.text(1));
    }
    const data::Recordset mais = db.query(QStringLiteral(
        "SELECT origem, count(*) FROM (SELECT origem FROM pagar WHERE estatus = 'Concluído' UNION ALL "
        "SELECT origem FROM receber WHERE estatus = 'Concluído' UNION ALL SELECT origem FROM bancario WHERE "
        "estatus = 'Concluído') WHERE origem IN (SELECT banco FROM banco) GROUP BY origem ORDER BY 2 DESC LIMIT 1"));
    const QString conta = mais.text(0);
    std::printf("account %s, dates from %s to %s\n", qPrintable(conta), qPrintable(de), qPrintable(ate));
    data::liberarconexao();

    const QString ref = referencia(conta, de, ate);
    const QString out = program.dir() + "/extrato.html";
    const QString refHtml = program.dir() + "/sqlcipher.html";
    const QString refSql = ".mode html\n.output " + refHtml + "\n" + ref;
    benchutil::sqlcipherSeconds(file, key, ref); // warms the file cache

    double ours = 1e9, reference = 1e9, oursHtml = 1e9, referenceHtml = 1e9;
    int linhas = 0;
    for (int run = 0; run < 3; ++run) {
        data::abrirconexao();
        auto *p = forms::form<frmconfextrato>();
        p->show();
        p->cboorigem->setCurrentIndex(p->cboorigem->findText(conta));
        p->cbodata1->setDate(QDate::fromString(de, QStringLiteral("yyyy/MM/dd")));
        p->cbodata2->setDate(QDate::fromString(ate, QStringLiteral("yyyy/MM/dd")));
        t.restart();
        p->cmdvisualizar->click();
        auto *w = forms::form<frmextrato>();
        benchutil::settle();
        const double s = t.nsecsElapsed() / 1e9;
        linhas = w->lstdados->listModel()->rowCount();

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
        std::printf("run %d: statement %.3f s, page %.3f s (%.1f MB); sqlcipher %.3f s, html %.3f s (%.1f MB)\n",
                    run + 1, s, h, QFileInfo(out).size() / 1048576.0, reference, referenceHtml,
                    QFileInfo(refHtml).size() / 1048576.0);
    }
    std::printf("rows: %d\n", linhas);
    const bool memoryOk = benchutil::memoryWithin(200);
    const int a = benchutil::report("statement of the busiest account over the whole span", ours, reference, 2.0);
    const int b = benchutil::report("its HTML page", oursHtml, referenceHtml, 2.0);
    return (linhas > 0 && memoryOk && a == 0 && b == 0) ? 0 : 1;
}
