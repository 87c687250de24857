// On a database of 100,000 payables, 100,000 receivables, 1,000 customers,
// 1,000 suppliers, 300 centres of each kind and 200 products, times the
// customer, supplier, cost-centre and stock summaries of the summary viewer
// (list and totals line filled). Two references run in the same process on
// the same file: the sqlcipher program running exactly the statements the
// summaries ran (the data layer logs them), and the sqlcipher program
// computing the same counts and sums grouped by name and status. It also
// checks, on a sample of names, that the figures read in one pass equal
// those of one statement per name.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/listas.h"
#include "generator.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "statistics/frmestforncli.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using resumos::Resumo;

namespace {

// One name's cells through a statement of its own per ledger, as the
// summaries were first described.
QStringList porNome(data::Database &db, Resumo r, int pos, const QString &nome)
{
    const auto ler = [&db, &nome](const char *tabela, const char *coluna) {
        return db.query(
            QStringLiteral("select * from %1 where (%2 like ?)").arg(QLatin1String(tabela), QLatin1String(coluna)),
            {data::likeLiteral(nome)});
    };
    const QString id = QString::number(pos);
    if (r == Resumo::Estoque) {
        double q[2] = {0, 0};
        Money v[2];
        const char *tabelas[2] = {"pagar", "receber"};
        for (int k = 0; k < 2; ++k) {
            const data::Recordset rs = ler(tabelas[k], "produto");
            const data::RowStore &s = rs.store();
            for (int row = 0; row < s.rows(); ++row) {
                q[k] += modcontas::leadingQuantity(s, row, s.column(QStringLiteral("qtde")));
                v[k] += s.money(row, s.column(QStringLiteral("valor"))).roundedToCents();
            }
        }
        const auto cel = [](double x, Money m) { return fmt::number(x) + " itens (R$ " + fmt::money(m) + ')'; };
        return {id, nome, cel(q[0], v[0]), cel(q[1], v[1]), "R$ " + fmt::money(v[1] - v[0])};
    }
    const bool receber = r == Resumo::Clientes;
    const char *coluna = r == Resumo::Clientes ? "cliente" : r == Resumo::Fornecedores ? "fornecedor" : "descricao";
    const data::Recordset rs = ler(receber ? "receber" : "pagar", coluna);
    const data::RowStore &s = rs.store();
    qint64 n[2] = {0, 0};
    Money v[2];
    for (int row = 0; row < s.rows(); ++row) {
        const int k = s.text(row, s.column(QStringLiteral("estatus"))) == QLatin1String("Pendente") ? 0 : 1;
        ++n[k];
        v[k] += s.money(row, s.column(QStringLiteral("valor"))).roundedToCents();
    }
    const auto cel = [](qint64 c, Money m) { return QString::number(c) + " (R$ " + fmt::money(m) + ')'; };
    return {id, nome, cel(n[0], v[0]), cel(n[1], v[1]), cel(n[0] + n[1], v[0] + v[1])};
}

const Resumo kResumos[] = {Resumo::Clientes, Resumo::Fornecedores, Resumo::CentroCusto, Resumo::Estoque};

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
    c.bancario = 0;
    c.clientes = 1000;
    c.fornecedores = 1000;
    c.produtos = 200;
    c.centros = 300;
    const QString file = benchutil::makeBook(c);

    // One pass against one statement per name, on a sample of names.
    {
        data::Database &db = data::conexao();
        int comparados = 0, iguais = 0;
        for (const Resumo r : kResumos) {
            const QStringList nomes = resumos::nomes(db, r);
            const resumos::Tabela tab = resumos::calcular(db, r, nomes);
            for (int i = 0; i < nomes.size(); i += 17) {
                ++comparados;
                iguais += tab.linhas[size_t(i)] == porNome(db, r, i + 1, nomes[i]);
            }
        }
        std::printf("per-name figures equal to one statement per name: %d of %d\n", iguais, comparados);
        if (iguais != comparados)
            return 1;
    }
    data::liberarconexao();

    const QByteArray key = benchutil::databaseKey();
    // The statements the four summaries run, taken from the data layer's log.
    QStringList statements;
    data::Database::setStatementLog([&statements](const QString &sql) { statements << sql; });
    {
        data::abrirconexao();
        for (const Resumo r : kResumos)
            resumir(r);
        benchutil::release();
    }
    data::Database::setStatementLog({});
    const QString ref = statements.join(QStringLiteral(";\n"));
    std::printf("statements of the four summaries: %d\n", int(statements.size()));
    // The same counts and sums grouped by name and status in the database.
    const QString grouped = QStringLiteral(
        "select nome from cliente;\n"
        "select cliente, estatus = 'Pendente', count(*), sum(round(valor, 2)) from receber group by 1, 2;\n"
        "select nome from fornecedor;\n"
        "select fornecedor, estatus = 'Pendente', count(*), sum(round(valor, 2)) from pagar group by 1, 2;\n"
        "select descricao from pcontapagar;\n"
        "select descricao, estatus = 'Pendente', count(*), sum(round(valor, 2)) from pagar group by 1, 2;\n"
        "select produto from produto;\n"
        "select produto, sum(qtde), sum(round(valor, 2)) from receber group by 1;\n"
        "select produto, sum(qtde), sum(round(valor, 2)) from pagar group by 1");
    benchutil::sqlcipherSeconds(file, key, ref); // warms the file cache

    double ours = 1e9, reference = 1e9, referenceGrouped = 1e9;
    int linhas[4] = {0, 0, 0, 0};
    bool totais = true;
    for (int run = 0; run < 3; ++run) {
        data::abrirconexao();
        t.restart();
        for (size_t i = 0; i < 4; ++i) {
            resumir(kResumos[i]);
            auto *w = forms::form<frmestforncli>();
            linhas[i] = w->lista(resumos::definicao(kResumos[i]).lista)->listModel()->rowCount();
            totais = totais && w->lblgeral->text().contains(QStringLiteral("R$ "));
            forms::closeAll(); // each summary on a new viewer
        }
        QApplication::processEvents();
        const double s = t.nsecsElapsed() / 1e9;
        std::printf("run %d: four summaries %.3f s\n", run + 1, s);
        ours = std::min(ours, s);
        benchutil::settle();
        data::liberarconexao();
        reference = std::min(reference, benchutil::sqlcipherSeconds(file, key, ref));
        referenceGrouped = std::min(referenceGrouped, benchutil::sqlcipherSeconds(file, key, grouped));
    }
    std::printf("rows: %d customers, %d suppliers, %d cost centres, %d products%s\n", linhas[0], linhas[1], linhas[2],
                linhas[3], totais ? " with totals" : " WITHOUT totals");
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc1 = benchutil::report("four summaries (same statements)", ours, reference, 2.0);
    const int rc2 = benchutil::report("four summaries (grouped by name and status)", ours, referenceGrouped, 2.0);
    const bool filled = linhas[0] == c.clientes && linhas[1] == c.fornecedores && linhas[2] == c.centros &&
                        linhas[3] == c.produtos && totais;
    return (filled && memoryOk && rc1 == 0 && rc2 == 0) ? 0 : 1;
}
