#pragma once
// The two account windows, one class in two modes: `frmbanco` ("Cadastrar
// Banco/Caixa") adds an account with its name, opening balance and
// information; `frmeditarbanco` ("Editar Banco/Caixa") changes the
// information and the balance of the account the main window filled it with
// (`preencher`). The name is the key and cannot be changed. After a save the
// window closes and, when the lists are shown, the main window reloads its
// accounts list (the `bancos` hook of lancamento::principal()); an account
// added while the entry window is open is chosen there.
#include "ledger/bancos.h"
#include "platform/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace campos {
class Campos;
}

class frmcontabanco : public Form {
    Q_OBJECT
public:
    enum class Modo { Adicionar, Editar };
    Modo modo() const { return modo_; }

    QLineEdit *txtnome;     // disabled in the edit window
    QLineEdit *txtvalorini; // edit window only: the opening balance, disabled
    QLineEdit *txtvalor;    // add: the opening balance; edit: the current balance
    QLineEdit *txtinfo;
    QPushButton *cmdinserir; // "&Inserir Banco/caixa" or "&Editar Banco/caixa"
    QPushButton *cmdcancelar;

    // Alt+key from the fields: I (73) saves in the add window, E (69) in the
    // edit window, C (67) closes.
    void atalhos(int key);
    void salvar();
    // The edit window: the account as read and the balance the accounts list
    // shows for it ("R$ 1.234,50"), which the value box starts with.
    void preencher(const bancos::Registro &r, const QString &listado);
    campos::Campos *campos() const { return campos_; }

protected:
    explicit frmcontabanco(Modo m);

private:
    void avisar(const QString &texto);

    Modo modo_;
    campos::Campos *campos_;
    bancos::Registro lido_;
    QString listado_;
};

class frmbanco : public frmcontabanco {
    Q_OBJECT
public:
    frmbanco() : frmcontabanco(Modo::Adicionar) {}
};

class frmeditarbanco : public frmcontabanco {
    Q_OBJECT
public:
    frmeditarbanco() : frmcontabanco(Modo::Editar) {}
};
