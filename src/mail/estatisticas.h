#pragma once
// The statistics mail: counts and sums of the chosen ledgers and the HTML body
// that carries them.

#include "data/formats.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace data {
class Database;
}

namespace mail {

enum class Livro { Pagar, Receber, Bancario };

struct Totais {
    int linhas = 0;
    int pendentes = 0;
    int concluidos = 0;
    Money soma;
    Money somaPendentes;
    Money somaConcluidos;
};

using Periodo = std::optional<std::pair<QDate, QDate>>;

// One ledger's counts and sums over its entry dates (both bounds included, in
// either order). Values are rounded to cents row by row; statuses are compared
// with "pendente" and "concluído" ignoring case, accents included. Throws
// data::DbError when the ledger cannot be read.
Totais totais(data::Database &db, Livro livro, const Periodo &periodo);

// What the statistics panel asks for.
struct PedidoEstatisticas {
    QString nome; // the sender's name, escaped in the body
    bool porDatas = false;
    QString data1, data2;         // the date boxes' texts, as shown
    std::array<bool, 3> livros{}; // payables, receivables, bank movements
};

// The whole statistics body: head, one block per ledger whose figures are
// given (in ledger order), footer dated `hoje`.
QString corpoEstatisticas(const PedidoEstatisticas &p, const std::array<std::optional<Totais>, 3> &blocos,
                          const QDate &hoje);

// The maker's web address the bodies and the attachment end with.
QString siteFabricante();

} // namespace mail
