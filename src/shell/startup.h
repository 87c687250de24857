#pragma once
// Program start: the application's names, the program folder and the first window.
class QApplication;

namespace startup {
// Names the application so the settings and the program folder land in their places.
void nameApplication();
// Prepares the program folder, opens the database and shows the first window.
void run();
} // namespace startup
