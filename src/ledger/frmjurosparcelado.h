#pragma once
// "Calculo de juro em parcelas": splits a value into instalments due every so
// many days, with a one-off interest ("Juros fixo") or an interest for every
// instalment ("Juros ao mês"), and shows the schedule. A tool window: not on
// top, no Alt shortcuts, nothing stored.
#include "platform/form.h"

class DateBox;
class ListView;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace campos {
class Campos;
}

class frmjurosparcelado : public Form {
    Q_OBJECT
public:
    frmjurosparcelado();

    QLineEdit *txtvalor;
    QLineEdit *txtparcelas;
    QLineEdit *txtdias;
    QLineEdit *txtjurosmes;
    QRadioButton *optmes;  // "Juros ao mês"
    QRadioButton *optfixo; // "Juros fixo"
    DateBox *txtdata;      // starts at today
    QPushButton *cmdcalcular;
    ListView *lstmeses; // "Parcela", "Vencimento", "Valor"
    QLineEdit *txttotaljuros;
    QLineEdit *txtvalorjuros;

    // Computes the schedule and both results before showing any of them; a
    // missing start date, a due date beyond the calendar or an amount beyond
    // the money type's range shows its message and keeps the last schedule.
    void calcular();

private:
    campos::Campos *campos_;
};
