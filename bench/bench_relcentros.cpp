// On a database of 100,000 payables, times the cost-centre report of the
// largest centre over all dates, from the press of the report button until
// the report window shows the rows and the totals. The reference is the
// sqlcipher program running the same statement and computing the same paid
// and pending sums. Target: at most twice the reference, and the whole
// program under 200 MB.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "generator.h"
#include "output/frmrelatorio.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "reports/custom/frmconfrelatorio2.h"
#include "shell/startup.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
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

    const data::Recordset maior =
        data::conexao().query("select descricao, count(*) from pagar group by descricao order by 2 desc limit 1");
    const QString nome = maior.text(0);
    const int esperado = int(maior.store().integer(0, 1));
    std::printf("largest centre: %s, %d of %d payables\n", qPrintable(nome), esperado, n);

    centros::Pedido pedido;
    pedido.de = fmt::dataMinima();
    pedido.ate = fmt::dataMaxima();
    pedido.nome = nome;
    const modcontas::Sql sql = centros::montarsql(pedido);
    QString rows = sql.text;
    rows.replace(":b1", benchutil::sqlLiteral(fmt::storedDate(pedido.de)))
        .replace(":b2", benchutil::sqlLiteral(fmt::storedDate(pedido.ate)))
        .replace(":centro", benchutil::sqlLiteral(nome));
    const QString where = rows.mid(rows.indexOf(" WHERE "));
    const QString reference = rows +
                              ";\nselect sum(case when estatus = 'Pendente' then round(valor, 2) end), "
                              "sum(case when estatus is not 'Pendente' then round(valor, 2) end) from pagar" +
                              where;
    data::liberarconexao();
    benchutil::sqlcipherSeconds(file, key, reference); // warms the file cache

    double ours = 1e9, ref = 1e9;
    int linhas = 0;
    QString geral;
    for (int run = 0; run < 3; ++run) {
        data::abrirconexao();
        abrircentro(centros::Centro::Custo);
        auto *w = forms::form<frmconfrelatorio2>();
        frmconfrelatorio2::Painel &p = w->custo;
        p.cbodata1->setDate(pedido.de);
        p.cbodata2->setDate(pedido.ate);
        p.cbocentro->setEditText(nome);
        benchutil::settle();
        QElapsedTimer t;
        t.start();
        p.cmdrelatorio->click();
        QApplication::processEvents();
        const double s = t.nsecsElapsed() / 1e9;
        auto *r = forms::form<frmrelatorio>();
        linhas = r->lstpagar->listModel()->rowCount();
        geral = r->lblgeral->text();
        std::printf("run %d: %.3f s\n", run + 1, s);
        ours = std::min(ours, s);
        benchutil::release();
        ref = std::min(ref, benchutil::sqlcipherSeconds(file, key, reference));
    }
    std::printf("rows %d (expected %d); %s\n", linhas, esperado, qPrintable(geral.replace("\r\n", " / ")));
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("cost-centre report of the largest centre", ours, ref, 2.0);
    return (linhas == esperado && memoryOk && rc == 0) ? 0 : 1;
}
