#pragma once
// "Calculo de juros e descontos": adds a percentage of a value to it
// (interest) or takes it off (discount). A tool window: not on top, no Alt
// shortcuts, nothing stored.
#include "platform/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace campos {
class Campos;
}

class frmjurosdesconto : public Form {
    Q_OBJECT
public:
    frmjurosdesconto();

    QComboBox *cboorigem; // "Juros" or "Desconto", chosen from the list only
    QLineEdit *txttotal;
    QLabel *lbltipo; // "Juros:" or "Desconto:"
    QLineEdit *txtporcentagem;
    QPushButton *cmdcalcular;
    QLabel *lblporcentagem; // "Total de juros:" or "Total de desconto:"
    QLineEdit *txtresultado;
    QLabel *lblnovovalor;
    QLineEdit *txtnovovalor;

    // Computes both results from the boxes; a value beyond the money type's
    // range shows a message and leaves both result boxes as they were.
    void calcular();

private:
    void operacao();
    campos::Campos *campos_;
};
