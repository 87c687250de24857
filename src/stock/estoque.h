#pragma once
// Products and their stock (table produto), and the two stock views of the
// ledgers: the material receipts (payables naming a product) and the sales
// (receivables naming a product), with their queries, list columns and
// totals lines.
//
// A product's name is its key: every statement binds it and matches it whole
// (LIKE with the name's own "%", "_" and "[" taken literally, letter case
// ignored), so a name such as "Parafuso_10%" never reaches another product.
#include "data/db.h"
#include "data/listas.h"
#include "data/modcontas.h"
#include "platform/listview.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace estoque {

// ---- products

// The dialog's four boxes as typed.
struct Produto {
    QString nome;  // trimmed before it is written
    QString qtde;  // a Brazilian number ("12", "2,5", "1.000")
    QString valor; // a money box ("1.234,50")
    QString info;  // written as typed
};

// "Ocorreu o seguinte erro ao tentar cadastrar os dados: "
QString textoErroCadastro();
// "O nome do produto é de preenchimento obrigatório!"
QString textoNomeObrigatorio();

// A quantity typed Brazilian style: digits with "." between thousands and
// "," before the decimals, an optional sign, blanks around. nullopt for any
// other text (an empty one too) and for quantities past fmt::kMaxQuantidade.
std::optional<double> lerQuantidade(const QString &text);

// The columns as written. Throws data::DbError with the reason when the
// quantity or the value is not a number.
data::Fields colunas(const Produto &p);
// Inserts the product in one transaction. Throws data::Repetido when another
// product has the name (any letter case) and data::DbError on any other
// failure, writing nothing.
void adicionar(data::Database &db, const Produto &p);
// The image of a product as a list row shows it (a row of "select * from produto").
data::RowImage imagem(const data::RowStore &rows, int row);
// Rewrites the four columns of the product read, only while it still holds
// what was read (data::StaleRow otherwise, also when it was removed); a new
// name renames it (data::Repetido when another product has it). Ledger rows
// keep the name they were written with.
void editar(data::Database &db, data::RowImage &lido, const Produto &p);
// Deletes the product of exactly this name; returns the rows deleted.
int remover(data::Database &db, const QString &nome);

// Every product, in the order the database returns them.
data::Recordset produtos(data::Database &db);
// The product names for the filter boxes, in the order the database returns them.
QStringList nomes(data::Database &db);

// The product list's five columns: name, quantity, unit cost and cost total
// ("R$ #,##0.00"), information.
std::vector<ListModel::Column> colunasProdutos();

struct TotaisProdutos {
    double quantidade = 0; // the quantities in stock added up
    Money valor;           // the "Custo total" column added up, as shown
};
TotaisProdutos somarProdutos(const data::RowStore &rows);
// "Total de produtos no estoque: 12 - Valor total em estoque: R$ 1.234,50"
QString linhaProdutos(const TotaisProdutos &t);

// ---- the two ledger views

enum class Visao { Recebimentos, Vendas }; // pagar / receber

// The texts of one filter bar, as shown (any case).
struct Filtros {
    QString periodo = QStringLiteral("Todos os dados");
    QString produto = QStringLiteral("Todos os produtos");
    QString estatus = QStringLiteral("Pendentes e Concluídos");
};

QString todosprodutos(); // "Todos os produtos"

// The view's statement on a given day: the main lists' period rule on the
// entry date (`data`), then the status condition, then the product
// condition. Only rows that name a product are chosen: "Todos os produtos"
// (any case) leaves out the rows whose product is "-" or unset, another name
// takes the rows of exactly that product.
modcontas::Sql montarsql(Visao v, const Filtros &f, const QDate &hoje);
// Builds the statement (today from the program's clock), keeps it in
// sqlpagar / sqlreceber, opens the connection and runs it. Throws
// data::DbError when it cannot be read.
data::Recordset consultar(Visao v, const Filtros &f);

// The sales list's eleven columns and the receipts list's eight; cells are
// computed when shown.
std::vector<ListModel::Column> colunasVendas();
std::vector<ListModel::Column> colunasRecebimentos();

// The markup of a sale on its cost, (valor / custo - 1) x 100, in the
// general form with "%" ("50%", "233,333333333333%"); empty for a zero cost.
QString margem(Money valor, Money custo);

struct TotaisVendas {
    int cadastros = 0;
    Money lucro;    // the "Lucro Real" column added up, as shown
    Money recebido; // the cost of every row not exactly "Pendente"
    Money pendente; // the cost of the rows "Pendente"
};
// A row whose value or cost is not a number counts in none of the sums.
TotaisVendas somarVendas(const data::RowStore &rows);
QString linhaVendas(const TotaisVendas &t);
// The receipts line from the main lists' totals of the same rows.
QString linhaRecebimentos(const modcontas::Totais &t);

} // namespace estoque
