#pragma once
// One bank or cash movement (table bancario): a deposit into an account, a
// withdrawal from one, or a transfer, which is one row naming both accounts.
// The row as the movement windows write it, the checks before a save,
// reading a row back for an edit and removing one. Every write is one
// transaction.
#include "data/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace movimentos {

QString deposito();      // "Depósito"
QString retirada();      // "Retirada"
QString transferencia(); // "Transferência entre contas"
// The kinds in the order of the kind box, and the two statuses.
QStringList tipos();
QStringList estatus();

// A movement as the window's fields hold it.
struct Movimento {
    QString estatus = QStringLiteral("Pendente");
    QString origem;
    QString destino; // the destination box, written only for a transfer
    QDate data;
    QString movimento = deposito();
    QString informacoes;
    QString valor; // the value box's text ("R$ 1.234,50", "1234,5")
};

// Whether a kind shows the destination box: a transfer, in any letter case.
bool mostraDestino(const QString &movimento);
// The destination written: the box's text for a transfer (the kind exactly
// as listed), " - " for every other kind, whatever the box holds.
QString destino(const Movimento &m);

// Why the window refuses to save, or an empty text: an empty value, an empty
// date, then a transfer without a destination (an empty box or " - "). The
// add window's first two messages read "deve preenchido", the edit
// window's "deve ser preenchido".
QString recusa(const Movimento &m, bool edicao);

// The columns in the order they are written. An amount that cannot be read
// or is beyond what the column stores exactly, or a date outside 0001-9999,
// throws DbError.
data::Fields linha(const Movimento &m);

// Adds the row and returns its key. Throws DbError, writing nothing.
qint64 adicionar(data::Database &db, const Movimento &m);
// Rewrites the row that `lido` holds, only while it still holds what was
// read (data::updateRow); a row changed or removed meanwhile throws
// data::StaleRow and nothing is written. `lido` then holds the row as written.
void alterar(data::Database &db, data::RowImage &lido, const Movimento &m);

// A stored row as the edit window shows it: the value as "R$ 1.234,50",
// nulls as empty texts; `imagem` is the row as read, for the save.
struct Registro {
    Movimento movimento;
    data::RowImage imagem;
};
std::optional<Registro> ler(data::Database &db, qint64 codigo);

// Deletes the row in one transaction; false, with nothing changed, when no
// row has the key.
bool remover(data::Database &db, qint64 codigo);

} // namespace movimentos
