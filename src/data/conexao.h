#pragma once
// The program's database connection. `abrirconexao` is called before the
// first statement of nearly every operation: it reads the database location
// again each time, keeps the open connection while the location names the
// same file and reopens when it changes. A failed open tells the user, resets
// the location to the program folder and leaves a closed connection, on which
// statements fail with a DbError.
#include "data/db.h"

namespace data {

void abrirconexao();
// The current connection (closed after a failed open).
Database &conexao();
// The file that the setting "RedeLocal" names now.
QString caminhoBanco();
// Closing after a statement, as some commands do, is harmless: results are
// read whole and the connection stays usable for the next caller.
void fecharconexao();
// The database file in use: the open connection's file or, with none open,
// the one "RedeLocal" names; its size in bytes, -1 when it cannot be read.
struct ArquivoBanco {
    QString caminho;
    qint64 tamanho = -1;
};
ArquivoBanco arquivobanco();
// Really closes the file (backup and restore copy it afterwards).
void liberarconexao();

} // namespace data
