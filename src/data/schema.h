#pragma once
// The database's tables, in one place, with the schema version kept in the
// file so that older files are brought up to date when they are opened.
#include "data/db.h"

namespace schema {

constexpr int kVersion = 1;

// Brings the file's tables up to the current version. A file without the
// program's tables is only filled when `mayCreate` is true (a new file in the
// program folder); otherwise it is refused with a DbError.
void ensure(data::Database &db, bool mayCreate);

// The names of the program's tables.
const QStringList &tables();

} // namespace schema
