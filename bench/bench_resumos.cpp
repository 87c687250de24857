// On a database of 100,000 payables, 100,000 receivables, 1,000 customers,
// 1,000 suppliers, 300 centres of each kind and 200 products, times the
// customer, supplier, cost-centre and stock summaries of the summary viewer
// (list and totals line filled), against the sqlcipher program running
// exactly the statements the summaries ran (the data layer logs them), in the
// same run. It also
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
    benchutil::makeBook(c);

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

    int linhas[4] = {0, 0, 0, 0};
    bool totais = true;
    benchutil::Operation op;
    op.run = [&] {
        for (size_t i = 0; i < 4; ++i) {
            resumir(kResumos[i]);
            auto *w = forms::form<frmestforncli>();
            linhas[i] = w->lista(resumos::definicao(kResumos[i]).lista)->listModel()->rowCount();
            totais = totais && w->lblgeral->text().contains(QStringLiteral("R$ "));
            forms::closeAll(); // each summary on a new viewer
        }
        QApplication::processEvents();
        return true;
    };
    const benchutil::Medians m = benchutil::compare(op);
    std::printf("rows: %d customers, %d suppliers, %d cost centres, %d products%s\n", linhas[0], linhas[1], linhas[2],
                linhas[3], totais ? " with totals" : " WITHOUT totals");
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("four summaries", m.ours, m.reference, 2.0);
    const bool filled = linhas[0] == c.clientes && linhas[1] == c.fornecedores && linhas[2] == c.centros &&
                        linhas[3] == c.produtos && totais;
    return (filled && memoryOk && rc == 0) ? 0 : 1;
}
