#pragma once
// What a cache of column positions (found by name in a result, kept for the
// next cell) is kept for: the result's column names, which are all that
// `RowStore::column` reads. The names are held as a copy of the store's list,
// sharing it, so the same list is known at once; a store made later, even at
// the place of one freed meanwhile, has a list of its own and is compared by
// its names. Never the store's address: a new result may take it.
#include "data/db.h"

#include <QStringList>
#include <utility>

namespace data {

class ColunasVistas {
public:
    // True when `s` has the column names met last; else they become the ones
    // met, and the positions are to be found again.
    bool mesmas(const RowStore &s)
    {
        const QStringList &n = s.names();
        if (visto_ && n.isSharedWith(nomes_))
            return true;
        const bool iguais = visto_ && n == nomes_;
        nomes_ = n;
        visto_ = true;
        return iguais;
    }

private:
    QStringList nomes_;
    bool visto_ = false;
};

// A store column found by name, remembered for the next cell of a store of
// the same column names.
class ColunaPorNome {
public:
    explicit ColunaPorNome(QString nome) : nome_(std::move(nome)) {}
    int operator()(const RowStore &s) const
    {
        if (!vistas_.mesmas(s))
            indice_ = s.column(nome_);
        return indice_;
    }

private:
    QString nome_;
    mutable ColunasVistas vistas_;
    mutable int indice_ = -1;
};

} // namespace data
