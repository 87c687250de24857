#pragma once
// Program start and end: the application's names, the start-up window and
// the closing of every window.

namespace startup {
// Names the application so the settings and the program folder land in their places.
void nameApplication();
// Prepares the program folder and loads the start-up window (frmlogin), which
// opens the database and shows the login or the main window. False when the
// program must not go on (its message was shown).
bool run();
// Ends the program the way the main window's close and "Sair" do: releases
// the start-up window, which closes every window, the newest first.
void encerrar();
// The release's work: closes every open window, the newest first.
void fecharjanelas();
} // namespace startup
