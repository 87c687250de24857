#pragma once
// The cost centres (table pcontapagar, for payables) and the profit centres
// (table pcontareceber, for receivables): names under which ledger rows are
// classified. The two registers are twins; what differs between them is in
// one table (`gemeo`). A centre is matched by its whole name, characters
// taken literally; renaming or removing one never touches the ledger rows,
// which keep the name they were saved under.
#include "data/listas.h"
#include "ledger/totais.h"

#include <QString>
#include <QStringList>

namespace centros {

using modcontas::Livro; // Pagar: cost centres; Receber: profit centres

// What differs between the two registers and their summaries.
struct Gemeo {
    Livro livro;
    const char *janela;         // window object name
    const char *legenda;        // window caption
    const char *tabela;         // centre table
    const char *lista;          // register list object name
    const char *rotuloNome;     // label above the name box
    const char *rotuloLista;    // label above the register list
    const char *colunaLista;    // register list's column
    const char *consulta;       // the register's names, in its order
    const char *vazio;          // empty-name message
    const char *duplicado;      // add refused
    const char *tituloRenomear; // rename input box
    const char *promptRenomear;
    const char *renomeRecusado;  // rename refused
    const char *perguntaRemover; // followed by the name and " do banco de dados?"
    const char *semCentros;      // the summary finds no centre
    const char *totalGeral;      // the totals line's three labels
    const char *totalPago;
    const char *totalPendente;
    const char *titulo;        // title of the summary's files and print
    const char *linhaImpressa; // first printed line of a row
};
const Gemeo &gemeo(Livro l);

// The name refused because the register already holds it (the table's key).
using Duplicado = data::Repetido;

// The centres' names in the register's order: cost centres alphabetically,
// profit centres in the order they were added. Throws data::DbError.
QStringList listar(data::Database &db, Livro l);

// Adds a centre under `nome` trimmed (the caller refuses an empty one) and
// returns the name as stored. Throws Duplicado when the key refuses it and
// data::DbError on any other failure, writing nothing.
QString adicionar(data::Database &db, Livro l, const QString &nome);

// Renames the centre `antigo` to `novo` trimmed. Renaming to its own name
// changes nothing. Throws Duplicado when another centre holds the name, and
// data::DbError when `antigo` is no longer there or on any other failure.
void renomear(data::Database &db, Livro l, const QString &antigo, const QString &novo);

// Removes the centre of exactly this name and returns the rows removed.
int remover(data::Database &db, Livro l, const QString &nome);

// The summary of the register: every centre in the register's order with
// its pending and other rows of the ledger (totais::porNome on `descricao`).
totais::Resultado resumo(data::Database &db, Livro l);

// The columns of the summary list: "ID", "Centro de custo", "Pendentes",
// "Pagas", "Total" (the same captions in both windows).
std::vector<QStringList> linhasResumo(const totais::Resultado &r);
// "Total de despesas: R$ ... - Total pago: R$ ... - Total pendente: R$ ..."
// (receivables: "Total de receitas", "Total recebido").
QString linhaTotais(Livro l, const totais::Resultado &r);

} // namespace centros
