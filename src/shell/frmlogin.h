#pragma once
// The start-up window. Its load opens the database and either asks for a user
// name and password or, when no login is required, stays hidden and opens the
// main window. It stays loaded, hidden, for the whole run: closing it closes
// every window and ends the program.
#include "platform/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmlogin : public Form {
    Q_OBJECT
public:
    frmlogin();

    // False when the login settings could not be read: the program must not open.
    bool liberado() const { return liberado_; }

    QLabel *Label1, *Label2, *Image1, *Label3, *Label4;
    QLineEdit *txtusuario, *txtsenha;
    QPushButton *cmdentrar, *cmdcancelar;

    void cmdentrar_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void abrirprincipal();
    bool liberado_ = true;
};
