#pragma once
// The two movement windows, one class in two modes: `frmmovimentobanc`
// ("Adicionar Movimento Bancário") adds a deposit, withdrawal or transfer;
// `frmeditarbancario` ("Editar Movimento bancário") rewrites the movement the
// main window filled it with (`preencher`), and only that one, only while it
// still holds what was read. After a save the window closes and, when the
// lists are shown, the main window selects the movements tab and reloads it
// (the `movimentos` hook of lancamento::principal()).
#include "ledger/movimentos.h"
#include "platform/form.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class DateBox;
namespace campos {
class Campos;
}

class FormMovimentoBancario : public Form {
    Q_OBJECT
public:
    enum class Modo { Adicionar, Editar };
    Modo modo() const { return modo_; }

    QComboBox *cbomovimento;
    QComboBox *cboorigem;
    QComboBox *cbodestino; // shown only for a transfer
    QLabel *lbldestino;
    DateBox *txtdata;
    QLineEdit *txtvalor;
    QLineEdit *txtinfo;
    QComboBox *cboestatus;
    QPushButton *cmdsalvar; // `cmdadicionar` "&Adicionar" or `cmdeditar` "&Editar dados"
    QPushButton *cmdcancelar;

    // Alt+key from the fields: A (65) saves in the add window, E (69) in the
    // edit window, C (67) closes.
    void atalhos(int key);
    // The save of the save button.
    void salvar();
    // The edit window: fills the fields from a stored row and keeps it as
    // read; the save rewrites that row.
    void preencher(const movimentos::Registro &r);
    movimentos::Movimento movimento() const;
    campos::Campos *campos() const { return campos_; }

protected:
    explicit FormMovimentoBancario(Modo m);

private:
    void contas();
    void tipoEscolhido();
    void mostrarDestino(bool on);
    void avisar(const QString &texto);

    Modo modo_;
    campos::Campos *campos_;
    data::RowImage lido_;
};

class frmmovimentobanc : public FormMovimentoBancario {
    Q_OBJECT
public:
    frmmovimentobanc() : FormMovimentoBancario(Modo::Adicionar) {}
};

class frmeditarbancario : public FormMovimentoBancario {
    Q_OBJECT
public:
    frmeditarbancario() : FormMovimentoBancario(Modo::Editar) {}
};
