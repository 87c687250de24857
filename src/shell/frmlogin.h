#pragma once
// The start-up window. Its load opens the database and either asks for a user
// name and password or, when no login is required, stays hidden and opens the
// main window. It stays loaded, hidden, for the whole run: closing it closes
// every window and ends the program.
#include "shell/janelalogin.h"

class frmlogin : public JanelaLogin {
    Q_OBJECT
public:
    frmlogin();

    // False when the login settings could not be read: the program must not open.
    bool liberado() const { return liberado_; }

    void cmdentrar_Click();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void abrirprincipal();
    bool liberado_ = true;
};
