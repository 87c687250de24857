#pragma once
// The lock of the running program ("Bloquear software"): every window of the
// program is hidden and this window asks for a user name and password, with
// the login's own check. A correct pair brings the windows back; "Cancelar"
// or the close box ends the program.
#include "shell/janelalogin.h"

#include <QPointer>

class frmloginsoft : public JanelaLogin {
    Q_OBJECT
public:
    frmloginsoft();

    // Hides the main window and every other visible window of the program,
    // then shows the unlock window.
    static void bloquear();
    // True while the program is locked.
    static bool bloqueado();

    void cmdentrar_Click();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void desbloquear();
    QList<QPointer<QWidget>> ocultas_; // hidden by the lock, shown again at unlock
};
