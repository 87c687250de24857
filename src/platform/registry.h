#pragma once
// A stand-in for the system registry. Values live in an INI file of the
// configuration folder, one section per key path. The machine-wide Run key
// is the desktop's autostart: a value there writes an autostart entry that
// starts the program, an empty value removes it.
#include <QString>

namespace registry {

// The predefined roots, compared exactly.
bool isRoot(const QString &root);
// False (with *error) when the store or the autostart entry could not be
// written; a file that could not be written is as it was.
bool setValue(const QString &root, const QString &subkey, const QString &name, const QString &data,
              QString *error = nullptr);
QString value(const QString &root, const QString &subkey, const QString &name);
// The autostart entry written for a value of the Run key.
QString autostartFile(const QString &name);

} // namespace registry
