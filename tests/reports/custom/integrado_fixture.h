/*
 * Fills the open connection with fixed ledger and register rows for the integrated-report tests.
 * pagar turns one Conta into a row of the pagar table or, through receber, of the receber table,
 * and picks the party column from the table name. bancario writes one bank movement. preencher and
 * registros each open the connection before inserting, so a test calls one of them after its
 * environment is reset. The rows include an apostrophe, a percent sign, angle brackets, a
 * lower-case twin name and a second currency, so tests can check pattern matching and formatting
 * against them.
 */
#pragma once
// A small set of payables, receivables and bank movements for the tests of
// the integrated report. Each row is told apart by its document (payables,
// receivables) or its information (bank movements).
#include "data/conexao.h"
#include "data/db.h"

#include <QString>
#include <QVariant>

namespace fixture {

// Reads the literal as UTF-8, so accented names such as "Água" keep their letters on the way to
// the database.
inline QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The fields are filled by position in preencher's brace lists. moeda defaults to "R$", and only
// P6 sets "$".
struct Conta {
    // Dates are year/month/day text with slashes, for example "2024/03/01", the same form the
    // report binds as date parameters.
    const char *doc, *pessoa, *origem, *centro, *data, *venc, *estatus;
    QVariant valor;
    const char *moeda = "R$";
};

inline void pagar(const Conta &c, const char *tabela = "pagar")
{
    // Only the table name "pagar" gets a fornecedor column; every other table gets cliente.
    const bool p = QByteArray(tabela) == "pagar";
    // The cost or profit centre goes into the descricao column.
    data::insert(data::conexao(), u(tabela),
                 {{"documento", u(c.doc)},
                  {p ? "fornecedor" : "cliente", u(c.pessoa)},
                  {"origem", u(c.origem)},
                  {"descricao", u(c.centro)},
                  {"data", u(c.data)},
                  {"vencimento", u(c.venc)},
                  {"estatus", u(c.estatus)},
                  {"valor", c.valor},
                  {"moeda", u(c.moeda)}});
}

inline void receber(const Conta &c)
{
    pagar(c, "receber");
}

inline void bancario(const char *info, const char *movimento, const char *origem, const char *destino, const char *dia,
                     const char *estatus, QVariant valor)
{
    // Bank rows have no document, so the info text goes to informacoes and serves as the row's key
    // in the tests.
    data::insert(data::conexao(), "bancario",
                 {{"informacoes", u(info)},
                  {"movimento", u(movimento)},
                  {"origem", u(origem)},
                  {"destino", u(destino)},
                  {"data", u(dia)},
                  {"estatus", u(estatus)},
                  {"valor", valor}});
}

// Payables P1..P6, receivables R1..R3, bank movements B1..B3.
inline void preencher()
{
    data::abrirconexao();
    pagar({"P1", "Alfa", "Caixa", "Luz", "2024/03/05", "2024/04/10", "Pendente", 1234.5});
    pagar({"P2", "Beta", "Banco", "Água", "2024/02/20", "2024/03/15", "Concluído", 10});
    pagar({"P3", "D'Ávila", "Caixa", "Luz", "2024/03/20", "2024/03/25", "Concluído", 5});
    pagar({"P4", "50%", "Caixa", "Luz", "2024/03/21", "2024/03/26", "Pendente", 7});
    pagar({"P5", "500", "Caixa", "Luz", "2024/03/22", "2024/03/27", "Pendente", 8});
    pagar({"P6", "alfa", "Banco", "Aluguel", "2024/01/02", "2024/01/10", "Concluído", 100, "$"});
    receber({"R1", "Ana", "Caixa", "Vendas", "2024/03/01", "2024/03/30", "Concluído", 50});
    receber({"R2", "Bia <e> Cia", "Banco", "Serviços", "2024/03/02", "2024/04/01", "Pendente", 20.25});
    receber({"R3", "Ana", "Banco", "Vendas", "2024/05/01", "2024/05/30", "Pendente", 1});
    // Deposits and withdrawals store " - " as destination; only the transfer B2 names a second
    // account.
    bancario("B1", "Depósito", "Caixa", " - ", "2024/03/03", "Concluído", 1234.5);
    bancario("B2", "Transferência entre contas", "Caixa", "Banco", "2024/03/04", "Concluído", 300);
    bancario("B3", "Retirada", "Banco", " - ", "2024/04/04", "Pendente", 40);
}

} // namespace fixture

namespace fixture {

// The registers the generator's pick lists read.
inline void registros()
{
    data::abrirconexao();
    data::Database &db = data::conexao();
    // Each register gets the names the ledger rows of preencher use, so the pick lists hold them.
    for (const char *n : {"Beta", "Alfa", "D'Ávila"})
        data::insert(db, "fornecedor", {{"nome", u(n)}});
    for (const char *n : {"Ana", "Bia <e> Cia"})
        data::insert(db, "cliente", {{"nome", u(n)}});
    for (const char *n : {"Caixa", "Banco"})
        data::insert(db, "banco", {{"banco", u(n)}, {"saldo", 0}});
    for (const char *n : {"Luz", "Aluguel"})
        data::insert(db, "pcontapagar", {{"descricao", u(n)}});
    for (const char *n : {"Vendas", "Serviços"})
        data::insert(db, "pcontareceber", {{"descricao", u(n)}});
}

} // namespace fixture
