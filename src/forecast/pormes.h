#pragma once
// One year of payables or receivables month by month, by entry date or by
// due date: the month query, the ten columns of the list and the totals line
// of the two by-month windows.
#include "data/db.h"
#include "data/formats.h"
#include "data/listas.h"
#include "data/modcontas.h"
#include "platform/listview.h"

#include <QString>
#include <vector>

namespace pormes {

using modcontas::Livro;

// Which date puts a row in its month.
enum class Base { Data, Vencimento };

// What differs between the two windows.
struct Instancia {
    const char *janela;  // "frmpormes" / "frmvenpormes"
    const char *legenda; // the caption at creation
    const char *coluna;  // "data" / "vencimento"
};
const Instancia &instancia(Base b);

// The ledger named by the window's hidden label: "pagar" exactly is
// payables, any other text receivables.
Livro livro(const QString &lbltipo);
// "Visualizando contas a pagar separadas por mês - ano de " and its kin.
QString legenda(Base b, Livro l);

// The month query and its one bound value, "%<ano>/<mm>/%" with the year
// text taken literally (an empty year selects the month in every year).
modcontas::Sql montarsql(Base b, Livro l, const QString &ano, int mes);
// Runs it; throws data::DbError when the statement fails.
data::Recordset consultar(data::Database &db, Base b, Livro l, const QString &ano, int mes);

// "ID" (hidden), "Data", "Plano de conta / Descrição", "Documento",
// "Fornecedor" / "Cliente", "Venc.", "Valor" ("R$ " and "##,##0.00"; a text
// that is no amount as it stands), "Estatus", "Conta Origem", "Informações".
std::vector<ListModel::Column> colunas(Livro l);

// The totals of one month: every value rounded to cents before it adds; a
// value that is no amount is counted but adds nothing; "Pendente" exactly is
// pending, any other status settled.
struct Totais {
    qint64 contagem = 0;
    Money total, pago, pendente;
    bool operator==(const Totais &) const = default;
};
Totais somar(const data::RowStore &rows);
// "3 cadastros  -  Total de despesas: R$ 1.200,50  -  Total pago: R$ ..."
QString linhaTotais(Livro l, const Totais &t);

// The twelve tab captions, "Janeiro" to "Dezembro".
QStringList meses();

} // namespace pormes
