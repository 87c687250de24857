#pragma once
// The cash-flow forecast: the payables, the receivables, or both, that fall
// due between two dates, narrowed by status and account, with the paid (or
// received) and pending totals, the balance of the two ledgers, the page's
// summary texts, the HTML page and the printout of both ledgers.
//
// Everything here is a plain function of the choices or of the filled lists,
// so the windows (`frmconfluxo`, `frmfluxo`) only read controls and write
// labels. Dates, status and account are bound values; the account matches
// that account alone, without regard to case.
#include "data/modcontas.h"
#include "platform/listview.h"
#include "reports/custom/centros.h"

#include <QString>
#include <functional>

namespace printing {
class Canvas;
}

namespace fluxo {

enum class Livro { Pagar, Receber };

// What differs between the two ledgers.
struct Instancia {
    const char *tabela, *parte;
    const char *legenda;        // the result window's caption
    int aba;                    // the ledger's tab
    const char *titulo;         // its tab caption
    const char *cabecalhototal; // "Total de despesas: R$ "
    const char *palavrapago;    // " - Total pago: R$ "
    const char *htmltotal;      // "<b>Total de despesas:</b> R$ "
    const char *htmlpago;       // "<b>Total pago:</b> R$ "
    const char *vazio;          // the one-ledger load's empty-result message
    const char *vaziogeral;     // the general load's
    const char *coluna3;        // the list's fourth column
    centros::Centro centro;     // the report list's cells of the same ledger
};
const Instancia &instancia(Livro l);

// The caption of the general forecast and the design caption.
QString legendaGeral();   // "FLUXO DE CAIXA - GERAL"
QString legendaInicial(); // "Fluxo de caixa"

// The status items, in the combo's order, and the first account item.
QStringList estatus(); // "Pendentes e Concluidas", "Concluidas", "Pendentes"
QString todosBancos(); // "Todos os bancos"

// The choices of the settings window as its controls show them.
struct Escolhas {
    QDate de, ate;   // the two due dates; a last before the first selects nothing
    QString estatus; // the status combo's text
    QString banco;   // the account combo's text
};

// "Pendente", "Concluído" or "" (every status).
QString filtroEstatus(const QString &combo);
// The account, or "" for "Todos os bancos" (letter case ignored).
QString filtroBanco(const QString &combo);
// Last date minus first, in days.
qint64 dias(const Escolhas &e);

// "Select * from pagar WHERE vencimento BETWEEN ... AND estatus like ...
// AND fornecedor like ... AND origem like ... AND descricao like ...", every
// value bound.
modcontas::Sql montarsql(Livro l, const Escolhas &e);
// Runs it; throws data::DbError when the statement fails.
data::Recordset consultar(data::Database &db, Livro l, const Escolhas &e);

// The nine columns of the result lists, captions and widths, with the cells'
// texts read from the rows of `consultar`.
std::vector<ListModel::Column> colunas(Livro l);

// Pending (status exactly "Pendente") and settled sums, each row rounded to
// cents first; `avancar` gets the row number after each row.
using Totais = centros::Totais;
Totais somar(const data::RowStore &rows, const std::function<void(int)> &avancar = {});

// The texts the loaders write.
QString linhaData(const Escolhas &e);                            // lbldata
QString totais(Livro l, const Totais &t);                        // lblest of one ledger
QString totaisGeral(const Totais &pagar, const Totais &receber); // lblest of both
QString cadastros(int n);                                        // lblest2
QString info(const Escolhas &e);                                 // txtinfo, plain
// txtinfop2: HTML whose values are escaped.
QString infoHtml(Livro l, const Escolhas &e, const Totais &t);
QString infoHtmlGeral(const Escolhas &e, const Totais &pagar, const Totais &receber);

// The window's mode by its caption: a ledger's caption, or none for both.
std::optional<Livro> modo(const QString &caption);

// The printout of both ledgers: payables, then from a new page receivables
// (page numbers continued), each row in four lines under `cabecalhofluxo`,
// then the statistics block with the totals line and the closing block; ends
// the document. `inicio(rows)` is told as each list starts, `avancar(row)`
// each row's number within its list. Printer failures throw
// printing::PrintError.
struct Impressao {
    QString legenda;   // the window's caption
    QString subtitulo; // the date line
    QString totais;    // the totals line
    const ListModel *pagar = nullptr, *receber = nullptr;
    std::function<void(int rows)> inicio;
    std::function<void(int row)> avancar;
};
void imprimir(printing::Canvas &p, const Impressao &i);

} // namespace fluxo
