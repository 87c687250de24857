#pragma once
// What the settings window and the main menu's switches store: the colour
// table of the list swatches, the start with the desktop and the local
// database location.
#include <QColor>
#include <QString>
#include <array>
#include <optional>

namespace configsoft {

// The twelve swatches of the colour choices, as colour numbers (red in the
// lowest byte, then green, then blue); position 0 is white, 9 black.
const std::array<quint32, 12> &cores();
// The colour of a swatch.
QColor cor(int posicao);

// The Run key that starts programs when the user logs in, and the value the
// program keeps there.
extern const char *const kChaveRun;
extern const char *const kValorRun;
// The full path of the running executable: what the desktop starts.
QString executavel();
// Start with the desktop on or off: marks "Iniciar com o windows" in the main
// menu (when the main window is open), writes the Run value (the
// executable's path, or empty) and the setting "Iniciar". A write that fails
// is shown as a failed save, and the mark and the setting stay as they were.
void iniciar(bool ligar);

// The program folder's own database file, as the settings window shows it.
QString bancolocal();

// A setting read as a number ("1", " 0 ", "1,0"); nothing for other texts.
std::optional<double> numero(const QString &texto);

} // namespace configsoft
