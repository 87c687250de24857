#pragma once
// The desktop's own programs: open a file or address with its default
// program, start a helper program. Tests install a recorder instead.
#include <QString>
#include <functional>

namespace desktop {

// Opens a local path or a web address with the desktop's default program.
void open(const QString &pathOrUrl);
// Starts a desktop program by role: "calculator" or "editor".
void startProgram(const QString &role);

// Test hook: when set, receives ("open", target) or ("start", role) instead
// of the desktop doing it.
using Recorder = std::function<void(const QString &what, const QString &target)>;
void setRecorder(Recorder r);

} // namespace desktop
