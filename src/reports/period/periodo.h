#pragma once
// Today's, this month's and this year's payables, receivables and bank
// movements, as views (period-view window) and as reports (report window).
// One engine for the eighteen commands: `definicao` holds every text and
// choice that tells them apart; the plain functions below build the
// statement, the cells of a row, the sums and the label texts, so a test
// calls them without a window.
#include "data/db.h"
#include "data/formats.h"
#include "data/modcontas.h"
#include "platform/listview.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace porperiodo {

enum class Livro { Pagar, Receber, Bancario };
enum class Periodo { Dia, Mes, Ano };
enum class Forma { Visao, Relatorio };

struct Definicao {
    Livro livro;
    Periodo periodo;
    Forma forma;
    // The statement: `abertura`, the bound period pattern, `fechamento`, then
    // the sort clause and the direction.
    const char *abertura, *fechamento;
    const char *legenda;  // the window's caption
    const char *tipo;     // the report window's heading (reports only)
    bool espaco;          // every cell ends with one blank
    bool ocupado;         // the busy window is shown while the rows are filled
    const char *titulo;   // the busy window's title (empty: it keeps its own texts)
    int minimo;           // the busy bar's minimum
    const char *semdados; // reports: the message of a period without rows
};
const Definicao &definicao(Livro l, Periodo p, Forma f);

// "ASC" or "DESC" from the setting's text (any letter case); anything else
// sorts ascending, so no other word reaches the statement.
QString direcao(const QString &ordem);
// The ledger's sort-clause variable, set to " order by Data" when it is empty
// or holds a clause that is not one of the fixed ones, and returned.
QString &clausula(Livro l);
// The bank list's fixed sort clauses (" Order by Data", " Order by movimento"...).
const QStringList &clausulasBancario();

// The LIKE pattern of the period at `agora`: "2024/03/05", "%2024/03/%", "%2024%".
QString padrao(Periodo p, const QDate &agora);
// The statement with the period bound, after reading "Ordem" into
// modcontas::ordem and the sort-clause variable.
modcontas::Sql montarsql(const Definicao &d, const QDateTime &agora);
// Runs it; throws data::DbError when the statement cannot be read.
data::Recordset consultar(data::Database &db, const Definicao &d, const QDateTime &agora);

// The texts of the list's columns (9 for payables and receivables; bank
// movements 7 in a view, 6 in a report).
std::vector<ListModel::CellText> celulas(const Definicao &d);

struct Totais {
    int linhas = 0;
    Money total, concluido, pendente;
};
// Each row's value as shown ("##,##0.00", so rounded to cents) into the sums;
// status exactly "Pendente" is pending, anything else concluded; a value that
// is no amount is listed and counted but summed nowhere. `avancar` gets the
// row number after each row.
Totais somar(const data::RowStore &rows, const std::function<void(int)> &avancar = {});

// A view's totals text: with rows the count line, CR LF and the sums;
// without rows the one-line zero form.
QString estatisticas(const Definicao &d, const Totais &t, const QDateTime &agora);
// The period line of a view or a report.
QString subtitulo(const Definicao &d, const QDateTime &agora);
// A report's totals text (count line, CR LF, total, concluded and pending).
QString geral(const Definicao &d, const Totais &t, const QDateTime &agora);

} // namespace porperiodo
