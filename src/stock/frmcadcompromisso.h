#pragma once
// The dialog that adds or edits one appointment. The list window opens it,
// sets its caption and the caption of `cmdok`, which tells the mode
// ("&Adicionar compromisso" adds, any other caption edits), and for an edit
// hands it the row it read (`editarLido`), which fills the fields and locks
// the title. The dialog stays on top, except while its date box has the
// focus and around its messages; it colours nothing and gives Enter no
// meaning. After a save it reloads the list window and closes.
#include "data/db.h"
#include "platform/form.h"

class DateBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace campos {
class Campos;
}

class frmcadcompromisso : public Form {
    Q_OBJECT
public:
    frmcadcompromisso();

    DateBox *cbodata;
    QLineEdit *txthora;
    QLineEdit *txttitulo;
    QLineEdit *txtlocal;
    QPlainTextEdit *txtdescricao;
    QPushButton *cmdok;
    QPushButton *cmdsair;

    // The saves of cmdok; each reports its failure and leaves the dialog open.
    void adicionar();
    void editar();
    // Alt+key from the fields and the window: 67 (C) cancels, 73 (I) saves.
    void atalhos(int key);

    // The edit opener's part: keeps the row read, fills the five fields from
    // it and disables the title box.
    void editarLido(const data::RowImage &lido);
    const data::RowImage &lido() const { return lido_; }

private:
    void ok();
    void erro(const QString &texto);
    void concluido();

    campos::Campos *campos_;
    data::RowImage lido_;
};
