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

// How a file is written: Safe replaces it only once the new text is wholly on
// disk (reports, anything the user keeps); Quick rewrites it in place without
// waiting for the disk (small settings files rewritten many times in a row).
enum class Write { Safe, Quick };

// Writes the lines, each ended by CR LF, in one pass. Returns false when the
// file cannot be written.
bool writeLines(const QString &path, const QStringList &lines, Write how = Write::Safe);
// Writes the text as it is (the caller puts the CR LF breaks).
bool writeText(const QString &path, const QString &text, Write how = Write::Safe);
// Reads a Windows-1252 text file into lines (CR LF or LF); empty on failure.
QStringList readLines(const QString &path, bool *ok = nullptr);

} // namespace textfile
