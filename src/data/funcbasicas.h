#pragma once
// Small shared helpers: open a file with its program, keep a window on top,
// read and write one INI value, write one registry value.
#include <QString>

class QWidget;

// Opens a file or web address with the desktop's default program. `owner`
// is the window asking (unused by the desktop, kept for the callers' sake).
void abrirarquivo(const QString &path, QWidget *owner = nullptr);
// "ativo" keeps the window above all others, "desativo" releases it; any
// other text (also in other letter case) does nothing.
void janelatopo(const QString &state, QWidget *window);
// One INI value: the default when the file, section or key is missing; a
// value is cut at 254 characters.
QString lerini(const QString &section, const QString &key, const QString &def, const QString &file);
// False (with *error) when the file could not be written; it is then as it was.
bool gravarini(const QString &section, const QString &key, const QString &value, const QString &file,
               QString *error = nullptr);

// Writes a string value at a full registry key path ("HKEY_...\sub\key").
// A path that does not begin with "HKEY_" or ends with a backslash is
// refused with a message; an unknown root writes nothing. False when nothing
// was written; *error then holds the reason of a failed write.
bool gravarregistro(const QString &keyPath, const QString &valueName, const QString &data, QString *error = nullptr);
// Reads back a value written by gravarregistro ("" when absent).
QString lerregistro(const QString &keyPath, const QString &valueName);
