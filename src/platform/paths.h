#pragma once
// Where the program keeps its files. The program folder holds the database
// "dados.vldat", the column-layout INI files, the tips, the background picture
// and backups; on this desktop it is the program's own data folder.
#include <QString>

namespace paths {

// The program folder, without a trailing separator. Created when missing.
QString programFolder();
// A file of the program folder.
QString programFile(const QString &name);
// The per-user configuration folder (settings store, registry stand-in).
QString configFolder();
// Creates the program folder and copies the shipped tip file and background
// picture into it when they are missing.
void prepareProgramFolder();

} // namespace paths
