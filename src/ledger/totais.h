#pragma once
// Counts and sums of a ledger's rows per name: per cost or profit centre in
// the centre summaries, and per supplier or customer wherever rows are
// summed by the name they carry.
#include "data/listas.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace totais {

struct Soma {
    qint64 quantidade = 0;
    Money valor;
    Soma &operator+=(const Soma &o)
    {
        quantidade += o.quantidade;
        valor += o.valor;
        return *this;
    }
};

struct Linha {
    QString nome;
    Soma pendentes; // status exactly "Pendente"
    Soma pagas;     // every other status, an empty or missing one included
    Soma total() const
    {
        Soma s = pendentes;
        return s += pagas;
    }
};

struct Resultado {
    std::vector<Linha> linhas; // one per name, in the order given
    Soma pendentes, pagas;     // over the listed names only
    Soma total() const
    {
        Soma s = pendentes;
        return s += pagas;
    }
};

// For each name, the rows of the ledger (`pagar` or `receber`) whose column
// `coluna` holds that name: the whole name, its characters taken literally,
// letter case ignored (as LIKE compares a name). Each row's value counts
// rounded to cents; a value that cannot be read counts in its bucket and
// adds nothing. Rows under a name that is not listed count nowhere. Two
// names equal but for letter case both get the same rows. `filtro` adds a
// condition on the rows (none: every row). Reads the ledger once. Throws
// data::DbError when the rows cannot be read.
Resultado porNome(data::Database &db, const QStringList &nomes, modcontas::Livro livro, const QString &coluna,
                  const modcontas::Sql &filtro = {});

// "3 (R$ 1.234,50)": the count and the sum as the summary lists show them.
QString celula(const Soma &s);

} // namespace totais
