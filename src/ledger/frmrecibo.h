#pragma once
// The receipt: who pays whom, what for, the amount and the date, printed as a
// one-page receipt with a signature line and the closing block. The main
// window's receipt commands open it filled from the selected payable or
// receivable (recibo::abrir); the user may correct every field before
// printing. Nothing is stored.
#include "ledger/lancamento.h"
#include "platform/form.h"

#include <QStringList>

class DateBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace campos {
class Campos;
}

namespace printing {
class Canvas;
}

class frmrecibo : public Form {
    Q_OBJECT
public:
    frmrecibo();

    // "Imprimir Recibo" on the default printer; a failure is told and
    // nothing of the document is printed. True when the document was sent.
    bool imprimir();
    // The receipt's lines, the closing block and the end of the document on
    // a canvas. Throws printing::PrintError.
    void imprimir(printing::Canvas &p);

    QLineEdit *txtpagamento; // "Pagamento para:"
    QLineEdit *txtrecibo;    // "Recibo de:"
    QLineEdit *txtreferente; // "Referênte a:"
    QLineEdit *txtvalor;     // money box; left empty it reads "R$ 0,00"
    DateBox *txtdata;
    QPushButton *cmdimprimir;

private:
    campos::Campos *campos_;
};

namespace recibo {

// The fields of a receipt as the window holds them.
struct Dados {
    QString legenda; // the window's caption
    QString pagamento, recibo, referente, valor, data;
};

// The 21 printed lines before the closing block. The value is read as an
// amount (through its "R$") and written "##,##0.00"; a text that is no
// amount is printed as it is.
QStringList linhas(const Dados &d);

// The placeholder that stands for the program's user.
QString seuNome(); // "Seu nome e ou empresa"

// The main window's receipt commands: shows the receipt with its caption,
// the placeholder and today's date, and fills the party, the centre and the
// value from the stored row with this key (the text of the selected row's
// "ID" column), read through the open connection. With no row read (an empty
// key, a row since removed, a failed read, which is told) those three boxes
// are emptied, so a receipt never carries another row's data.
void abrir(lancamento::Livro l, const QString &chave);

} // namespace recibo
