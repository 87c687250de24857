#pragma once
// INI text files as the classic profile functions read and write them:
// section and key names compared without regard to case, values trimmed and
// stripped of one pair of enclosing quotes, Windows-1252 with CR LF.
#include <QString>

namespace ini {

// Returns the value, or `def` when the file, section or key is missing; a
// value is cut to `bufferSize - 1` characters.
QString read(const QString &section, const QString &key, const QString &def, const QString &file,
             int bufferSize = 255);
// Writes the value, creating the file, section or key when missing and
// replacing an existing value. Returns false when the file cannot be written.
bool write(const QString &section, const QString &key, const QString &value, const QString &file);

} // namespace ini
