/*
 * Builds the summary viewer's tables from a fixed table of per-summary texts, which gives the
 * names statement, the column captions and the totals line's words. For customer, supplier and
 * centre summaries, calcular hands the names to totais::porNome for one ledger. For the stock and
 * sales summaries, it matches each ledger row's product against all names at once through
 * data::LikeNames and sums into one Produto per name. There, row IDs are positions in the given
 * names list.
 */
#include "statistics/resumos.h"

#include "data/formats.h"
#include "data/listas.h"
#include "ledger/totais.h"
#include "platform/ui.h"

namespace resumos {

using ui::u;

namespace {

// Per-name accumulator whose slots depend on the summary: stock uses [0] for payables entries and
// [1] for receivables sales, sales uses [0] for pending and [1] for concluded.
struct Produto {
    double qtde[2] = {0, 0}; // entries / pending, sales / concluded
    Money valor[2];
};

// One pass over a ledger's rows that name a product: `lado(row)` says which
// of the two totals the row goes to.
void somarProdutos(data::Database &db, const char *tabela, bool comEstatus, data::LikeNames &chaves,
                   std::vector<Produto> &out, Money grandes[2], const std::function<int(bool pendente)> &lado)
{
    const QString sql = QStringLiteral("SELECT produto, qtde, valor") +
                        (comEstatus ? QStringLiteral(", estatus") : QString()) + QStringLiteral(" FROM ") +
                        QString::fromLatin1(tabela);
    const data::Recordset rs = db.query(sql);
    const data::RowStore &s = rs.store();
    const QString pendente = QStringLiteral("Pendente");
    for (int row = 0; row < s.rows(); ++row) {
        // Indices of every name that the product matches; a row matching no name is skipped, and a
        // row matching several adds to each of them.
        const std::vector<int> &idx = chaves.of(s, row, 0);
        if (idx.empty())
            continue;
        // Without a status column the side function always gets false, and column 3 is never read;
        // with it, only the exact text "Pendente" counts as pending, and any other text or letter
        // case goes to the other side.
        const int k = lado(comEstatus && s.text(row, 3) == pendente);
        const double q = modcontas::leadingQuantity(s, row, 1);
        // A null value counts as zero, and the others are rounded to cents before summing, so
        // totals are sums of rounded amounts.
        const Money v = s.isNull(row, 2) ? Money() : s.money(row, 2).roundedToCents();
        for (int i : idx) {
            out[size_t(i)].qtde[k] += q;
            out[size_t(i)].valor[k] += v;
            // The grand total takes the value once per matched name, so it equals the sum of that
            // side's per-name cells.
            grandes[k] += v;
        }
    }
}

// One product cell, quantity then value: a quantity of 3 gives "3 itens (R$ ", then the formatted
// value and ")".
QString celulaProduto(double q, Money v)
{
    return quantidade(q) + QStringLiteral(" itens (R$ ") + fmt::money(v) + ')';
}

// Interleaves the definition's three words with three amounts, which callers pass in the order the
// words name them.
QString linha(const Definicao &d, Money a, Money b, Money c)
{
    return u(d.palavras[0]) + fmt::money(a) + u(d.palavras[1]) + fmt::money(b) + u(d.palavras[2]) + fmt::money(c);
}

} // namespace

// Indexed by the Resumo value, so the entries must stay in the enum's order; the stock and sales
// entries share the product statement and list.
const Definicao &definicao(Resumo r)
{
    static const Definicao t[] = {
        {"Select nome from cliente",
         Lista::Cliente,
         "Estatística de cliente",
         {"Total de receitas: R$ ", " - Total recebido: R$ ", " - Total pendente: R$ "},
         "Não há nenhum cliente cadastrado no banco de dados! para cadastrar um cliente clique no menu principal e "
         "depois em cadastro de cliente.",
         "Cliente"},
        {"Select nome from fornecedor",
         Lista::Fornecedor,
         "Estatística de fornecedor",
         {"Total de despesas: R$ ", " - Total pago: R$ ", " - Total pendente: R$ "},
         "Não há nenhum fornecedor cadastrado no banco de dados! para cadastrar um fornecedor clique no menu "
         "principal e depois em cadastro de fornecedor.",
         "Fornecedor"},
        {"Select descricao from pcontapagar",
         Lista::Planos,
         "Estatística de plano de contas (contas a pagar)",
         {"Total de despesas: R$ ", " - Total pago: R$ ", " - Total pendente: R$ "},
         "Não há nenhum centro de custo cadastrado no banco de dados! para cadastrar um centro de custo clique no "
         "menu principal e depois em centro de custo.",
         "Plano de conta"},
        {"Select descricao from pcontareceber",
         Lista::Planos,
         "Estatística de plano de contas (contas a receber)",
         {"Total de receita: R$ ", " - Total recebido: R$ ", " - Total pendente: R$ "},
         "Não há nenhum centro de lucro, cadastrado no banco de dados! para cadastrar um centro de lucro clique no "
         "menu principal e depois em centro de lucro.",
         "Plano de conta"},
        {"Select produto from produto",
         Lista::Estoque,
         "Estatística de estoque (entrada e saida)",
         {"Saldo: R$ ", " - Total entrada: R$ ", " - Total saída (vendas): R$ "},
         "Não há nenhum produto cadastrado no banco de dados!",
         "Produto"},
        {"Select produto from produto",
         Lista::Estoque,
         "RESUMO DE VENDAS",
         {"Total: R$ ", " - Total pendente: R$ ", " - Total Concluído (recebido): R$ "},
         "Não há nenhum produto cadastrado no banco de dados!",
         "Produto"},
    };
    return t[int(r)];
}

QStringList nomes(data::Database &db, Resumo r)
{
    const data::Recordset rs = db.query(QString::fromLatin1(definicao(r).nomes));
    const data::RowStore &s = rs.store();
    QStringList out;
    out.reserve(s.rows());
    for (int row = 0; row < s.rows(); ++row)
        out << s.text(row, 0);
    return out;
}

// Stock captions are the fallback after the switch, so Lista::Estoque and any value outside the
// enum both get them.
QStringList colunas(Lista l)
{
    switch (l) {
    case Lista::Cliente:
        return {u("ID"), u("Nome do cliente"), u("Receitas pendentes"), u("Receitas pagas"), u("Total de receitas")};
    case Lista::Fornecedor:
        return {u("ID"), u("Nome do Fornecedor"), u("Despesas pendentes"), u("Despesas pagas"), u("Total de despesas")};
    case Lista::Planos:
        return {u("ID"), u("Plano de conta"), u("Pendentes"), u("Pagas"), u("Total")};
    case Lista::Estoque:
        break;
    }
    return {u("ID"), u("Produto"), u("Entrada - despesas"), u("Saídas - Vendas"), u("Saldo")};
}

// The sales definition points at the stock list, so sales needs its own captions here; every other
// summary takes its list's captions.
QStringList colunas(Resumo r)
{
    if (r == Resumo::Vendas)
        return {u("ID"), u("Produto"), u("Pendente"), u("Concluído"), u("Total")};
    return colunas(definicao(r).lista);
}

QString quantidade(double q)
{
    return fmt::number(q);
}

Tabela calcular(data::Database &db, Resumo r, const QStringList &nomes, const std::function<void(int)> &passo)
{
    const Definicao &d = definicao(r);
    Tabela t;
    const auto avancar = [&passo](int i) {
        if (passo)
            passo(i);
    };

    if (r != Resumo::Estoque && r != Resumo::Vendas) {
        const bool pagar = r == Resumo::Fornecedores || r == Resumo::CentroCusto;
        const QString coluna = r == Resumo::Clientes       ? QStringLiteral("cliente")
                               : r == Resumo::Fornecedores ? QStringLiteral("fornecedor")
                                                           : QStringLiteral("descricao");
        const totais::Resultado res =
            totais::porNome(db, nomes, pagar ? modcontas::Livro::Pagar : modcontas::Livro::Receber, coluna);
        t.linhas.reserve(res.linhas.size());
        int i = 0;
        for (const totais::Linha &l : res.linhas) {
            avancar(++i);
            t.linhas.push_back({QString::number(i), l.nome, totais::celula(l.pendentes), totais::celula(l.pagas),
                                totais::celula(l.total())});
        }
        // The totals line takes the grand total, then paid, then pending, matching these
        // definitions' three words.
        t.totais = linha(d, res.total().valor, res.pagas.valor, res.pendentes.valor);
        return t;
    }

    data::LikeNames chaves(nomes);
    std::vector<Produto> p(size_t(nomes.size()));
    Money grandes[2];
    if (r == Resumo::Estoque) {
        // [0] entries (payables), [1] sales (receivables), whatever the status.
        somarProdutos(db, "receber", false, chaves, p, grandes, [](bool) { return 1; });
        // Example: a product bought for 100 and sold for 150 gets cells of 100 and 150 and a
        // balance of 50; a product with no rows shows zeros.
        somarProdutos(db, "pagar", false, chaves, p, grandes, [](bool) { return 0; });
        for (int i = 0; i < nomes.size(); ++i) {
            avancar(i + 1);
            const Produto &x = p[size_t(i)];
            t.linhas.push_back({QString::number(i + 1), nomes[i], celulaProduto(x.qtde[0], x.valor[0]),
                                celulaProduto(x.qtde[1], x.valor[1]),
                                QStringLiteral("R$ ") + fmt::money(x.valor[1] - x.valor[0])});
        }
        t.totais = linha(d, grandes[1] - grandes[0], grandes[0], grandes[1]);
        return t;
    }

    // Sales by status: [0] pending, [1] concluded; a product without sold
    // quantity gets no row, and rows keep the product's position.
    somarProdutos(db, "receber", true, chaves, p, grandes, [](bool pendente) { return pendente ? 0 : 1; });
    for (int i = 0; i < nomes.size(); ++i) {
        avancar(i + 1);
        const Produto &x = p[size_t(i)];
        // The test uses only quantities: a product with sold value but zero quantity on both sides
        // gets no row, while its value still counts in the grand totals.
        if (x.qtde[0] == 0 && x.qtde[1] == 0)
            continue;
        t.linhas.push_back({QString::number(i + 1), nomes[i], celulaProduto(x.qtde[0], x.valor[0]),
                            celulaProduto(x.qtde[1], x.valor[1]),
                            QStringLiteral("R$ ") + fmt::money(x.valor[0] + x.valor[1])});
    }
    t.totais = linha(d, grandes[0] + grandes[1], grandes[0], grandes[1]);
    return t;
}

} // namespace resumos
