#pragma once
// The database's tables, in one place, with the schema version kept in the
// file so that older files are brought up to date when they are opened.
#include "data/db.h"

namespace schema {

constexpr int kVersion = 1;

// Brings the file's tables up to the current version. A file without the
// program's tables is only filled when `mayCreate` is true (a new file in the
// program folder); otherwise it is refused with a DbError, as is a file that
// `falta` finds wanting, before anything is written to it.
void ensure(data::Database &db, bool mayCreate);

// Why the file cannot serve as the program's database, as the rest of a
// sentence that starts "O arquivo 'x' " ("não contém a coluna 'vencimento' da
// tabela 'pagar' do Fenvora."); empty when it can: every table of the program
// with every column the program uses, or an older version whose missing
// tables the migration makes.
QString falta(data::Database &db);

// The names of the program's tables.
const QStringList &tables();

} // namespace schema
