#pragma once
// Backup and restore of the database file in use (the program folder's or the
// one "RedeLocal" names), while other instances of the program may be using
// it. Both copy the file under the engine's read lock (data::copiarArquivo),
// so each copy holds one committed state, never half of another program's
// save. Any failure changes nothing, removes what was made and throws
// data::DbError with the reason; the caller reopens the connection.
#include <QString>

class frmprincipal;

namespace backup {

// Copies the database in use (the program's connection, after
// data::abrirconexao) to `destino`, replacing a file of that name. The copy is
// written beside it under a temporary name, opened with the key and checked
// (`conferir`), put on the disk and only then renamed into place.
void copiar(const QString &destino);
// Puts a copy of `origem` in place of the database in use. `origem` is
// checked first (`conferir`); nothing is touched when it fails. The copy is
// made beside the database file, brought up to date when it is an older
// version, checked, put on the disk and renamed into place while the file in
// use is locked, so no other instance is halfway through a save. Other
// instances notice the new file at their next command (data::abrirconexao)
// and a save already under way there is refused, never lost in the old file.
void restaurar(const QString &origem);
// Throws data::DbError unless `arquivo` opens read-only with `chave`, passes
// the quick check and holds every table and column the program uses (or is
// an older version that the migration brings up: schema::falta says what is
// missing). Returns its schema version.
int conferir(const QString &arquivo, const QByteArray &chave);

// The menu commands "Realizar Backup" and "Restaurar Backup": the file box,
// the copy, the message, the new connection and, for restore, the main lists
// reloaded (also after a failure).
void realizarbackup();
void restaurarbackup(frmprincipal *janela);

} // namespace backup
