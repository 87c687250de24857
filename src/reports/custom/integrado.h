#pragma once
// The integrated report: chosen payables, receivables and bank movements in
// one list, with a plain-text account of the filters of each ledger and one
// total per ledger. The generator window reads its controls into `Filtros`;
// everything from there on (statement, summary, rows, total) is here, so the
// report can be checked without a window.
//
// The user shapes the statements only through lists, dates and options:
// every name, date and status value is a bound parameter, and each name is
// matched as itself (without regard to case, as LIKE does).
#include "data/modcontas.h"
#include "platform/listview.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace integrado {

enum class Livro { Pagar, Receber, Bancario };
enum class Estatus { Todos, Pendentes, Concluidos };

// A name list of the generator: on while its switch is ticked; it filters
// only when it is on and holds names.
struct Nomes {
    bool ligada = false;
    QStringList nomes; // in list order
    bool ativa() const { return ligada && !nomes.isEmpty(); }
};

// The filters of one ledger as the generator shows them.
struct Filtros {
    bool datas = false;        // the date switch
    QDate de, ate;             // the two date boxes
    QString textoDe, textoAte; // the same as the boxes show them, for the summary
    bool vencimento = false;   // payables and receivables: by due date instead of entry date
    Nomes pessoa;              // suppliers or customers; the bank has none
    Nomes conta;               // origin accounts
    Nomes terceira;            // cost or profit centres (always on), or destination accounts
    Estatus estatus = Estatus::Todos;
};

// The summary of the filters, lines separated by CR LF, the last (the status)
// without a line break.
QString resumo(Livro livro, const Filtros &f);
// The statement and its values.
modcontas::Sql montarsql(Livro livro, const Filtros &f);
// Runs the statement on `db`; throws data::DbError when it cannot be read.
data::Recordset consultar(data::Database &db, Livro livro, const Filtros &f);
// The section total: every value added as stored (no rounding per row); a
// missing value adds nothing. `avanco`, when given, is told each row counted.
Money somar(const data::RowStore &rows, const std::function<void(int)> &avanco = {});
// "Total de despesa: R$ ..." with its line break, "Total de receitas: R$ ..."
// with its line break, or "Total bancário: R$ ..." without one.
QString linhatotal(Livro livro, Money total);
// The text that replaces the summary of a ledger left out of the report.
QString naoincluido(Livro livro);

// The rows of the result list, the ledgers' results appended one after the
// other. The list's nine columns compute their texts from the stored rows
// when they are shown or written, so a big report is read only once.
class Linhas {
public:
    Linhas();
    // Appends a section's rows after the earlier ones.
    void acrescentar(Livro livro, std::shared_ptr<const data::RowStore> rows);
    int total() const;
    // The nine columns (headers and widths of the result window).
    std::vector<ListModel::Column> colunas() const;
    // The store to hand the list model: one row per row of the list.
    std::shared_ptr<const data::RowStore> indice() const;
    // The text of a cell, as the list shows it.
    QString texto(int row, int column) const;

private:
    struct Estado;
    std::shared_ptr<Estado> d_;
};

} // namespace integrado
