#pragma once
// Program start and end: the application's names, the start-up window and
// the closing of every window.

#include <QString>

namespace startup {
// Names the application so the settings and the program folder land in their places.
void nameApplication();
// The statement of the start's first read: whether a login is required.
QString sqlAcesso();
// Opens the database on a thread of its own and reads there what the start
// reads first (the access setting; the payables list with its remembered
// filters when the main window shows its lists), while the application and
// its windows are built (data::preabrir). Made first in main(), before the
// application, which it names; waits for that thread when it ends.
class Preabertura {
public:
    Preabertura();
    ~Preabertura();
    Preabertura(const Preabertura &) = delete;
    Preabertura &operator=(const Preabertura &) = delete;
};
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
