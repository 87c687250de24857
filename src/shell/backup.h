#pragma once
// Backup and restore of the database file in use (the program folder's or the
// one "RedeLocal" names). Neither ever leaves a half-written file under the
// final name: the copy is made beside its destination under a temporary
// name, checked (it opens with the database key and SQLite's quick check
// answers "ok") and only then renamed into place. Any failure removes the
// temporary file, changes nothing else and throws data::DbError with the
// reason; the connection is left closed for the caller to reopen.
#include <QString>

class frmprincipal;

namespace backup {

// Copies the database in use to `destino`, replacing a file of that name.
void copiar(const QString &destino);
// Puts a copy of `origem` in place of the database in use. `origem` is
// checked read-only (key, quick check, the program's tables) before the
// connection is closed; the database file is untouched until the final rename.
void restaurar(const QString &origem);
// Throws data::DbError unless `arquivo` opens read-only with `chave`, passes
// the quick check and, with `tabelas`, holds every table of the program.
void conferir(const QString &arquivo, const QByteArray &chave, bool tabelas);

// The menu commands "Realizar Backup" and "Restaurar Backup": the file box,
// the copy, the message, the new connection and, for restore, the main lists
// reloaded (also after a failure).
void realizarbackup();
void restaurarbackup(frmprincipal *janela);

} // namespace backup
