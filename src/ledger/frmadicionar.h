#pragma once
// The window that adds or edits one payable or receivable. The caller makes
// it visible, sets its captions and the caption of `cmdinserir`, which tells
// the mode ("&Inserir despesa", "&Editar despesa", "&Inserir receita",
// "&Editar receita"), fills its pick lists through the loaders and, for an
// edit, puts the row's key in `lblcodigo` and fills the fields (see
// shell/comandos_lancamento.h).
//
// After a save without "continue" the window closes; whenever it is released
// after at least one save it reloads the ledger's list and filter boxes
// through the main-window hooks of ledger/lancamento.h.
#include "ledger/lancamento.h"
#include "platform/form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class DateBox;
namespace campos {
class Campos;
}

class frmadicionar : public Form {
    Q_OBJECT
public:
    frmadicionar();

    QComboBox *cboorigem;
    QLineEdit *txtdocumento;
    DateBox *txtdata;
    QComboBox *txtdescricao;
    QComboBox *cbotipo;
    QComboBox *cboproduto;
    QLineEdit *txtqtde;
    QComboBox *cbomoeda;
    QLineEdit *txtvalor;
    DateBox *txtvencimento;
    QPlainTextEdit *txtinfo;
    QComboBox *cboestatus;
    QPushButton *cmdinserir;
    QPushButton *cmdcancelar;
    QPushButton *cmdbancoinc;
    QPushButton *cmddescinc;
    QPushButton *cmdforncliinc;
    QCheckBox *chkcontinuar;
    QLineEdit *txtcusto;
    QLabel *lblcusto;
    QLabel *ldldescricao;
    QLabel *lblttipo;
    QLabel *lblcodigo; // hidden: the key of the row being edited

    // Pick-list loaders: each empties its box and refills it from the
    // database; the box shows the first name read (the product box "-").
    // A failure leaves the box as far as it got, without a message.
    void carregarbanco();
    void carregarfornecedor();
    void carregarcliente();
    void planopagar();
    void planoreceber();
    void produtos();

    // Alt+key from the fields: 67 (C) closes, 73 (I) saves.
    void atalhos(int key);
    // The save of cmdinserir.
    void inserir();
    // Fills the fields from a stored row (a column without a value leaves its
    // box as it is) and keeps the row as read: an edit saves only while the
    // row still holds it, otherwise it tells the user and writes nothing.
    void preencher(const lancamento::Registro &r);

    lancamento::Entrada entrada() const;
    bool salvo() const { return salvo_; }
    campos::Campos *campos() const { return campos_; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void produtoEscolhido();
    void quantidadeDeixada();

    campos::Campos *campos_;
    bool salvo_ = false;
    data::RowImage lido_; // the row being edited, as read
};
