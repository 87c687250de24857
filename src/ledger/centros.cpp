/*
 * Implements the two centre registers by taking every table name, query and caption from the Gemeo
 * that gemeo(l) picks for the book. listar reads the names with the register's own query, while
 * adicionar, renomear and remover write the centre table inside a data::Transaction. Before any of
 * them rethrows a data::DbError, it asks duplicado whether the key refused the name and, if so,
 * turns the error into Duplicado. resumo hands listar's names to totais::porNome, and linhasResumo
 * and linhaTotais turn that result into the summary list's rows and its totals line.
 */
#include "ledger/centros.h"
#include "platform/ui.h"

namespace centros {
namespace {

// Whether a refusal was the key's: the name is already registered.
bool duplicado(data::Database &db, const Gemeo &g, const data::DbError &e, const QString &nome)
{
    // Only the caught error and the name the statement tried to store decide the answer, so
    // callers pass the trimmed name, the same text that was written.
    return data::chaveRepetida(db, e, QString::fromUtf8(g.tabela), QStringLiteral("descricao"), nome);
}

using ui::u;

} // namespace

// Both tables are function statics, built once on the first call and shared by every later call.
// Any book other than Livro::Pagar gets the profit-centre table.
const Gemeo &gemeo(Livro l)
{
    // clang-format off
    static const Gemeo custo{
        Livro::Pagar, "frmcentrocusto", "Centro de custo", "pcontapagar", "lstcentrocusto",
        "Nome do centro de custo:", "Centro de custos cadastrados:", "Nome do centro de custo",
        "Select * from pcontapagar order by descricao",
        "O nome do centro de custo não pode estar vazio!",
        "Já existe um centro de custo com o nome cadastrado, por favor selecione outro nome!",
        "Editar centro de custo", "Digite o novo nome para este centro de custo",
        "Já existe um centro de custo com o nome cadastrado, por favor digite outro nome!",
        "Tem certeza que deseja remover o centro de custo ",
        "Não há nenhum centro de custo, cadastrado no banco de dados! para cadastrar um centro de custo clique no "
        "menu principal e depois em centro de custo.",
        "Total de despesas: R$ ", " - Total pago: R$ ", " - Total pendente: R$ ",
        "Resumo de centro de custo", "Centro de custo: "};
    // The profit centres come in the order they were added (the table's own order).
    static const Gemeo lucro{
        Livro::Receber, "frmcentrolucro", "Centro de lucro", "pcontareceber", "lstcentrolucro",
        "Nome do centro de lucro:", "Centro de lucros cadastrados:", "Nome do centro de custo",
        "Select * from pcontareceber order by rowid",
        "O nome do centro de lucro não pode estar vazio!",
        "Já existe um centro de lucro com o nome cadastrado, por favor digite outro nome!",
        "Editar centro de lucro", "Digite o novo nome para este centro de lucro",
        "Já existe um centro de lucro com o nome cadastrado, por favor digite outro nome!",
        "Tem certeza que deseja remover o centro de lucro ",
        "Não há nenhum centro de lucro, cadastrado no banco de dados! para cadastrar um centro de lucro clique no "
        "menu principal e depois em centro de lucro.",
        "Total de receitas: R$ ", " - Total recebido: R$ ", " - Total pendente: R$ ",
        "Resumo de centro de lucro", "Centro de lucro: "};
    // clang-format on
    return l == Livro::Pagar ? custo : lucro;
}

QStringList listar(data::Database &db, Livro l)
{
    // The names come through the register's own query, so their order is that query's: cost
    // centres by descricao, profit centres by rowid.
    const data::Recordset rs = db.query(u(gemeo(l).consulta));
    const data::RowStore &s = rs.store();
    // If the column is missing (c < 0), every row yields an empty string instead of failing, so
    // the list still holds one entry per row read.
    const int c = s.column(QStringLiteral("descricao"));
    QStringList out;
    out.reserve(s.rows());
    for (int r = 0; r < s.rows(); ++r)
        out << (c < 0 ? QString() : s.text(r, c));
    return out;
}

QString adicionar(data::Database &db, Livro l, const QString &nome)
{
    const Gemeo &g = gemeo(l);
    // The name is trimmed before the insert and before the duplicate check, and the trimmed form
    // is returned: " Aluguel " is stored and returned as "Aluguel".
    const QString n = nome.trimmed();
    try {
        // commit is reached only when the insert returns, so any throw leaves the transaction
        // before it is committed.
        data::Transaction t(db);
        data::insert(db, u(g.tabela), {{"descricao", n}});
        t.commit();
    } catch (const data::DbError &e) {
        if (duplicado(db, g, e, n))
            throw Duplicado(u(g.duplicado));
        // Any refusal other than the key's goes up unchanged as the original DbError.
        throw;
    }
    return n;
}

void renomear(data::Database &db, Livro l, const QString &antigo, const QString &novo)
{
    const Gemeo &g = gemeo(l);
    try {
        data::Transaction t(db);
        // The old name is matched through likeLiteral, so a '%' or '_' in it counts as a plain
        // character. The old name is used as given, while the new one is trimmed.
        const int n = db.exec(QStringLiteral("UPDATE %1 SET descricao = ? WHERE descricao LIKE ?").arg(u(g.tabela)),
                              {novo.trimmed(), data::likeLiteral(antigo)});
        // Zero rows means the old name is gone. This throw happens inside the try, so it passes
        // through the duplicate check, then is rethrown, and the commit is never reached.
        if (n == 0)
            throw data::DbError(QStringLiteral("O centro \"%1\" não está mais cadastrado.").arg(antigo));
        t.commit();
    } catch (const data::DbError &e) {
        if (duplicado(db, g, e, novo.trimmed()))
            throw Duplicado(u(g.renomeRecusado));
        throw;
    }
}

int remover(data::Database &db, Livro l, const QString &nome)
{
    data::Transaction t(db);
    // There is no catch here, so any DbError reaches the caller. The count returned is 0 when no
    // centre has this name.
    const int n = db.exec(QStringLiteral("Delete FROM %1 where(descricao like ?)").arg(u(gemeo(l).tabela)),
                          {data::likeLiteral(nome)});
    t.commit();
    return n;
}

totais::Resultado resumo(data::Database &db, Livro l)
{
    // Every centre from listar is summed against the ledger's descricao column, so a centre with
    // no ledger rows still gets a line.
    return totais::porNome(db, listar(db, l), l, QStringLiteral("descricao"));
}

std::vector<QStringList> linhasResumo(const totais::Resultado &r)
{
    std::vector<QStringList> out;
    out.reserve(r.linhas.size());
    // Numbering starts at 1 and follows r.linhas: three lines get IDs "1", "2" and "3". The cells
    // follow in the order name, pending, paid, total.
    int id = 0;
    for (const totais::Linha &l : r.linhas)
        out.push_back({QString::number(++id), l.nome, totais::celula(l.pendentes), totais::celula(l.pagas),
                       totais::celula(l.total())});
    return out;
}

QString linhaTotais(Livro l, const totais::Resultado &r)
{
    const Gemeo &g = gemeo(l);
    // Each label is followed directly by its amount, in the order grand total, paid, pending, as
    // laid out in the header's sample line.
    return u(g.totalGeral) + fmt::money(r.total().valor) + u(g.totalPago) + fmt::money(r.pagas.valor) +
           u(g.totalPendente) + fmt::money(r.pendentes.valor);
}

} // namespace centros
