#pragma once
// Totals per customer, supplier, cost or profit centre and product, as the
// summary viewer lists them: one table of summaries, one engine. Names are
// taken in the order the database gives them; each ledger is read once for
// all names (a name's rows are those whose column holds the whole name,
// characters literal, letter case ignored). Pending is exactly "Pendente";
// every value counts rounded to cents.
#include "data/db.h"
#include "data/modcontas.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace resumos {

enum class Resumo { Clientes, Fornecedores, CentroCusto, CentroLucro, Estoque, Vendas };

// The viewer's lists, in the order its outputs look at them.
enum class Lista { Cliente, Fornecedor, Planos, Estoque };

// What a summary differs in.
struct Definicao {
    const char *nomes;       // the register's names statement
    Lista lista;             // the list it fills
    const char *legenda;     // the viewer's caption
    const char *palavras[3]; // the totals line's three words
    const char *aviso;       // the notice of an empty register
    const char *tituloAviso;
};
const Definicao &definicao(Resumo r);

// The names of the summary's register in database order.
QStringList nomes(data::Database &db, Resumo r);

// The column captions of a list; the sales summary renames columns 3 to 5 of
// the stock list.
QStringList colunas(Lista l);
QStringList colunas(Resumo r);

struct Tabela {
    std::vector<QStringList> linhas; // "ID", name, three cells
    QString totais;                  // the totals line
};

// Computes a summary over `nomes`. `passo(i)` is called with 1..N, once per
// name, as its row is made. Throws data::DbError when a ledger cannot be read.
Tabela calcular(data::Database &db, Resumo r, const QStringList &nomes, const std::function<void(int)> &passo = {});

// A quantity as the summaries show it: plain, no thousands separators.
QString quantidade(double q);

} // namespace resumos
