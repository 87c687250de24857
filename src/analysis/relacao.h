#pragma once
// Expenses against revenues per account: for every account of table `banco`,
// the sum of its concluded payables and of its concluded receivables over one
// period, and their difference. Each value counts rounded to cents, whatever
// its currency symbol; a row counts under the account whose name its
// `origem` holds (whole name, without regard to case).
#include "data/listas.h"
#include "platform/listview.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace relacao {

enum class Periodo { Geral, Datas, Dia, Mes, Ano };

struct Filtro {
    Periodo periodo = Periodo::Geral;
    QString ano;   // Mes, Ano: the year as the year list shows it
    int mes = 1;   // Mes: 1 to 12
    QDate dia;     // Dia
    QDate de, ate; // Datas: both ends included, in either order
};

// The condition on the entry date ("" for all rows) and its values.
modcontas::Sql condicao(const Filtro &f);

struct Linha {
    QString banco;
    Money despesas, lucros;
    Money saldo() const { return lucros - despesas; }
};

// The account names, in the table's order. Throws data::DbError.
QStringList contas(data::Database &db);
// The sums of each account, reading each ledger once. Throws data::DbError.
std::vector<Linha> somar(data::Database &db, const QStringList &contas, const Filtro &f);
// One account's sum of one ledger through a statement of its own: the same
// amount `somar` gives that account.
Money somarconta(data::Database &db, modcontas::Livro livro, const Filtro &f, const QString &banco);

// "Banco", "Despesas", "Lucros", "Saldo".
std::vector<ListModel::Column> colunas();
// The list row: the name and "R$ " before each amount.
QStringList celulas(const Linha &l);

struct Totais {
    Money despesas, lucros;
};
Totais totalizar(const std::vector<Linha> &linhas);
// "Total de despesas R$ ... - Total de lucros R$ ... - Saldo total R$ ..."
QString linhatotais(const Totais &t);

} // namespace relacao
