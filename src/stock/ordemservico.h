#pragma once
// The service order: what its window holds and the printed order. An order is
// composed on screen and printed; it is never stored.
//
// The printout is one document on the default printer, Arial throughout:
// the company's three lines, a rule of hyphens, the title, the customer and
// the date, one block of labelled lines per product and per service, the
// summary of the totals and the line of the printing time. A line that does
// not fit at the foot of a page goes on the next one and nothing is repeated.
#include "data/formats.h"
#include "output/impressora.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace ordemservico {

// The order as the window holds it, each row with its list's columns as text:
// products "Nome do produto", "Marca", "Modelo", "Nº de serie", "Descrição",
// "Valor", "Quantidade"; services "Tipo de serviço", "Descrição", "Valor".
struct Ordem {
    QString empresa, endereco, telefone, cliente;
    std::vector<QStringList> produtos;
    std::vector<QStringList> servicos;
};

enum class Lista { Produtos, Servicos };

// Prints the order on `p` and ends the document. `vez(lista, linha)` is told
// when each row's turn comes (the window selects it). Each product adds its
// value times its quantity to the products total, each service its value to
// the services total, exactly. At the first failure (the printer's, a value
// or quantity that is not a number, a total beyond the money type) the
// document is abandoned, so nothing of it is printed, and the failure is
// thrown as printing::PrintError with its description and number.
void imprimir(printing::Canvas &p, const Ordem &o, const std::function<void(Lista, int)> &vez = {});

// The message of a failed print: the description, " - ", the number and
// " Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada
// e conectada ao computador".
QString mensagemErro(const printing::PrintError &e);

// A cell as the printout reads it: formatted as "#,##0.00" and read back, so
// an amount in any of the money box's forms counts to the cent. Not a number:
// PrintError "Tipos incompatíveis" (13); beyond the money type: "Estouro" (6).
Money numero(const QString &texto);

// Pieces of the printout.
// Hyphens from the left edge for as long as a whole one fits in the width;
// the position stays at the end of the line.
void regua(printing::Canvas &p);
// The label at the current position, the value at `coluna` (on the next line
// when the label reaches past it), then the line ends.
void linhaRotulada(printing::Canvas &p, const QString &rotulo, int coluna, const QString &valor);

// The product line's quantity: the text read as a number (Brazilian form, as
// a money box's text) and taken down to the greatest whole number not above
// it ("2,7" gives 2, "-1,5" gives -2). nullopt when the text is empty or not a
// number.
std::optional<double> quantidade(const QString &texto);
// "A quantidade do produto deve ser digitada!"
QString textoSemQuantidade();
// A whole quantity beyond fmt::kMaxQuantidade is refused with this text.
QString textoQuantidadeLimite(const QString &texto);

} // namespace ordemservico
