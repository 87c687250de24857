#pragma once
// INI text files as the classic profile functions read and write them:
// section and key names compared without regard to case, values trimmed and
// stripped of one pair of enclosing quotes, Windows-1252 with CR LF.
#include <QString>

#include <vector>

namespace ini {

// Returns the value, or `def` when the file, section or key is missing; a
// value is cut to `bufferSize - 1` characters.
QString read(const QString &section, const QString &key, const QString &def, const QString &file, int bufferSize = 255);
// Writes the value, creating the file, section or key when missing and
// replacing an existing value. Returns false (with *error) when the file cannot
// be written; the file is then as it was.
bool write(const QString &section, const QString &key, const QString &value, const QString &file,
           QString *error = nullptr);

struct Entry {
    QString section, key, value;
};
// Writes several values as one write each would, reading and rewriting the
// file once; a file that already holds them all is left as it is.
bool write(const std::vector<Entry> &entries, const QString &file, QString *error = nullptr);

} // namespace ini
