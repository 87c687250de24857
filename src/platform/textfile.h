#pragma once
// Text files in the classic desktop format: Windows-1252 with CR LF line ends.
// Report files, INI files and the tip file use it.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace textfile {

// Encodes to Windows-1252; characters outside the code page become '?'.
QByteArray toAnsi(const QString &text);
QString fromAnsi(const QByteArray &bytes);

// Writes the lines, each ended by CR LF, in one pass. Returns false when the
// file cannot be written.
bool writeLines(const QString &path, const QStringList &lines);
// Writes the text as it is (the caller puts the CR LF breaks).
bool writeText(const QString &path, const QString &text);
// Reads a Windows-1252 text file into lines (CR LF or LF); empty on failure.
QStringList readLines(const QString &path, bool *ok = nullptr);

} // namespace textfile
