#pragma once
// The two windows that ask for a user name and password: the login at start
// (frmlogin) and the unlock window of a locked program (frmloginsoft). They
// share their controls, layout and field behaviour; each says what its
// "Entrar" does with the result of the common check (usuarios::entrar).
#include "platform/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace campos {
class Campos;
}

// Shows each character typed in a password box as "#".
void mascararSenha(QLineEdit *box);

class JanelaLogin : public Form {
    Q_OBJECT
public:
    QLabel *Label1, *Label2, *Image1, *Label3, *Label4;
    QLineEdit *txtusuario, *txtsenha;
    QPushButton *cmdentrar, *cmdcancelar;

protected:
    struct Textos {
        const char *nome;    // object name
        const char *titulo;  // Label1
        const char *texto;   // Label2
        const char *entrar;  // cmdentrar
        int largura, altura; // client area in twips
    };
    explicit JanelaLogin(const Textos &t);

private:
    campos::Campos *campos_;
};
