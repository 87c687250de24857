#pragma once
// The product dialog: adds a product or edits one. The stock window opens it,
// sets its caption and the caption of `cmdadicionar`, which tells the mode
// ("&Adicionar" in any letter case adds, any other caption edits), and for
// an edit hands it the row the list shows (`editarLido`). Only the value box
// is coloured while it has the focus, takes only the characters of an amount
// and moves on with Enter; the dialog has no Alt keys of its own and does not
// stay on top. After a save it reloads the stock window's products when that
// window is visible, and closes.
#include "data/db.h"
#include "platform/form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace campos {
class Campos;
}

class frmcadproduto : public Form {
    Q_OBJECT
public:
    frmcadproduto();

    QLineEdit *txtproduto;
    QLineEdit *txtvalor;
    QLineEdit *txtqtde;
    QPlainTextEdit *txtinfo;
    QLabel *lblnome; // hidden: the name the product had when the edit began
    QPushButton *cmdadicionar;
    QPushButton *cmdcancelar;

    // The saves of cmdadicionar; each reports its failure and leaves the
    // dialog open with its contents, having written nothing.
    void adicionar();
    void editar();

    // The edit opener's part: keeps the row read (the list's row) and fills
    // the boxes with the texts the list shows (the value without "R$ ").
    void editarLido(const data::RowImage &lido, const QString &nome, const QString &qtde, const QString &valor,
                    const QString &info);
    const data::RowImage &lido() const { return lido_; }

private:
    void ok();
    void concluido();

    campos::Campos *campos_;
    data::RowImage lido_;
};
