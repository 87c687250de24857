#pragma once
// The user manager ("Gerenciador de Login"): lists the users who may open the
// program, adds one, renames one or gives it a new password, removes one
// (never the last), and sets whether the program asks for a login at start.
// Each list entry keeps its user's `codigo`; passwords are never shown.
#include "data/db.h"
#include "platform/form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
namespace campos {
class Campos;
}

class frmgerenciarlogin : public Form {
    Q_OBJECT
public:
    frmgerenciarlogin();

    QLabel *lblusuarios, *lbldados, *lblcodigo, *lblusuario, *lblsenha;
    QListWidget *lstusuarios;
    QLineEdit *txtcodigo, *txtusuario, *txtsenha;
    QPushButton *cmdadicionar, *cdmatualizar, *cdmremover, *cmdcancelar;
    QCheckBox *chkusuario;

    // Empties the list and refills it from table `login`.
    void listar();
    void lstusuarios_Click(QListWidgetItem *item);
    void cmdadicionar_Click();
    void cdmatualizar_Click();
    void cdmremover_Click();
    void chkusuario_Click(bool marcado);

private:
    data::RowImage lido_; // the picked user's row as read
    campos::Campos *campos_;
};
