#pragma once
// The program's database connection. `abrirconexao` is called before the
// first statement of nearly every operation: it reads the database location
// again each time, keeps the open connection while the location names the
// same file (the same file on disk, not only the same name) and reopens when
// it changes or another file was put in its place. A failed open tells the
// user, resets the location to the program folder and leaves a closed
// connection, on which statements fail with a DbError.
//
// The program folder's file is made, without a word, only when no database
// was ever opened here; after that a missing file is made anew and the user
// told, and an empty or unreadable one is never replaced: the user is told
// what was found and that a backup can be restored.
#include "data/db.h"

#include <functional>

namespace data {

void abrirconexao();
// The start's head start: opens, on a thread of its own, the file that
// abrirconexao will open (the location, key, mode and schema check it uses),
// then runs there the reads that `leituras` gives (called on that thread),
// while the caller builds its windows. The next abrirconexao waits for the
// open and takes its outcome, connection or error, when it is for the same
// location, key and file on disk; otherwise it opens as usual. A file that
// is missing or empty is left to abrirconexao, which makes or reports it.
// The reads are taken by the queries that ask for them (Database::adiantar).
void preabrir(std::function<std::vector<Database::Leitura>()> leituras);
// Waits for the thread of preabrir (before the program ends).
void encerrarpreabertura();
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
// Really closes the file.
void liberarconexao();

// A file's identity on disk, its device and inode: a file put in another's
// place under the same name has another one.
struct Identidade {
    quint64 dispositivo = 0;
    quint64 inode = 0;
    bool existe = false;
    bool operator==(const Identidade &) const = default;
};
Identidade identidade(const QString &path);
// The identity of the file that `db` holds open: that of the file its
// location names, once the engine has confirmed that this is the file it
// opened; none (existe false) when another file took its place.
Identidade identidade(const Database &db);

// How many times `abrirconexao` found another file put in place of the one
// open (a restore by another instance), or none: it reopened, and the main
// window, which compares this on each activation, reloads its lists.
quint64 trocas();

namespace testing {
// Runs `f` once, in the next open of abrirconexao or preabrir, after the
// engine opened the file and before its identity is taken.
void aposAbrir(std::function<void()> f);
} // namespace testing

} // namespace data
