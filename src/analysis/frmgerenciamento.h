#pragma once
// The management window: on its expense panel or its revenue panel, the
// payables or receivables that match one filter, with their total. It only
// reads the database.
#include "analysis/gerenciamento.h"
#include "platform/form.h"

class DateBox;
class ListView;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmgerenciamento : public Form {
    Q_OBJECT
public:
    // One panel's controls; both panels have the same layout.
    struct Painel {
        Form *pic = nullptr; // picdespesas / piclucros
        QLabel *titulo = nullptr;
        QRadioButton *opttodos = nullptr, *optpessoa = nullptr, *optestatus = nullptr, *optorigem = nullptr,
                     *optdata = nullptr;
        QComboBox *cbopessoa = nullptr, *cboorigem = nullptr;
        QRadioButton *optpendente = nullptr, *optconcluido = nullptr;
        DateBox *cbodata1 = nullptr, *cbodata2 = nullptr;
        QRadioButton *optasc = nullptr, *optdesc = nullptr;
        QPushButton *cmdconsultar = nullptr;
        ListView *lista = nullptr;
        QLabel *lbltotal = nullptr;
    };

    // The load: builds both panels (hidden) and fills the pick lists.
    frmgerenciamento();

    // What an opener does after showing the window: brings the ledger's
    // panel to the front and names the window after it.
    void mostrar(gerenciamento::Livro livro);
    // The click of a panel's query button.
    void consultar(gerenciamento::Livro livro);

    Painel &painel(gerenciamento::Livro livro) { return livro == gerenciamento::Livro::Pagar ? despesas : lucros; }

    Painel despesas, lucros;
    // "" until an order option is clicked, then "ASC" or "DESC", for both panels.
    QString direcaoordem;

private:
    void montar(Painel &p, gerenciamento::Livro livro);
    gerenciamento::Consulta lerconsulta(const Painel &p) const;
};

// Shows the window (made on first use) on the ledger's panel.
void abrirgerenciamento(gerenciamento::Livro livro);
