// On a database of 100,000 payables, 100,000 receivables and 300 cost and
// 300 profit centres, times both centre summaries (the "Resumo" tab of the
// two centre windows, list and totals line filled). The reference is the
// sqlcipher program running exactly the statements the windows ran (the data
// layer logs them). It also checks that the figures read in
// one pass per ledger equal those of one statement per centre, as the
// summary was first built.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "generator.h"
#include "ledger/centros.h"
#include "ledger/frmcentro.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "shell/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// One centre's figures through a statement of its own.
totais::Linha porCentro(data::Database &db, centros::Livro l, const QString &nome)
{
    const QString sql = l == centros::Livro::Pagar ? QStringLiteral("select * from pagar where (descricao like ?)")
                                                   : QStringLiteral("select * from receber where (descricao like ?)");
    const data::Recordset rs = db.query(sql, {data::likeLiteral(nome)});
    const data::RowStore &s = rs.store();
    const int e = s.column(QStringLiteral("estatus"));
    const int v = s.column(QStringLiteral("valor"));
    totais::Linha out;
    out.nome = nome;
    for (int r = 0; r < s.rows(); ++r)
        (s.text(r, e) == QLatin1String("Pendente") ? out.pendentes : out.pagas) +=
            totais::Soma{1, s.money(r, v).roundedToCents()};
    return out;
}

bool iguais(const totais::Soma &a, const totais::Soma &b)
{
    return a.quantidade == b.quantidade && a.valor == b.valor;
}

} // namespace

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv, false);

    const int n = 100000;
    const int nCentros = 300;
    QElapsedTimer t;
    t.start();
    gen::Counts c;
    c.pagar = n;
    c.receber = n;
    c.bancario = 0;
    c.centros = nCentros;
    benchutil::makeBook(c);

    // One pass per ledger against one statement per centre, on a sample of centres.
    {
        data::Database &db = data::conexao();
        int comparados = 0, iguaisN = 0;
        for (const centros::Livro l : {centros::Livro::Pagar, centros::Livro::Receber}) {
            const totais::Resultado r = centros::resumo(db, l);
            for (size_t i = 0; i < r.linhas.size(); i += 15) {
                const totais::Linha x = porCentro(db, l, r.linhas[i].nome);
                ++comparados;
                iguaisN += iguais(x.pendentes, r.linhas[i].pendentes) && iguais(x.pagas, r.linhas[i].pagas);
            }
        }
        std::printf("per-centre figures equal to one statement per centre: %d of %d\n", iguaisN, comparados);
        if (iguaisN != comparados)
            return 1;
    }
    data::liberarconexao();

    int linhasCusto = 0, linhasLucro = 0;
    bool totais = false;
    benchutil::Operation op;
    op.run = [&] {
        auto *custo = forms::form<frmcentrocusto>();
        custo->show();
        custo->xtab->setCurrentIndex(1);
        auto *lucro = forms::form<frmcentrolucro>();
        lucro->show();
        lucro->xtab->setCurrentIndex(1);
        QApplication::processEvents();
        linhasCusto = custo->lstplanos->listModel()->rowCount();
        linhasLucro = lucro->lstplanos->listModel()->rowCount();
        totais = custo->lblgeral->text().startsWith(QStringLiteral("Total de despesas: R$ ")) &&
                 lucro->lblgeral->text().startsWith(QStringLiteral("Total de receitas: R$ "));
        return true;
    };
    const benchutil::Medians m = benchutil::compare(op);
    std::printf("rows: %d cost centres, %d profit centres%s\n", linhasCusto, linhasLucro,
                totais ? " with totals" : " WITHOUT totals");
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("both centre summaries", m.ours, m.reference, 2.0);
    const bool filled = linhasCusto == nCentros && linhasLucro == nCentros && totais;
    return (filled && memoryOk && rc == 0) ? 0 : 1;
}
