#pragma once
// The two date pickers of the balance window: "Selecionar data" (a start and
// an end date, then the balances of the period) and "Selecione o dia final"
// (one day, then the balances up to it). Both open with empty dates, refuse
// an empty one with a message, and close after handing over.
#include "platform/form.h"

class DateBox;
class QPushButton;

class SeletorData : public Form {
    Q_OBJECT
public:
    // The click of `cmdvisualizar`: shows the balance window, fills it and
    // closes the picker; with a date missing, the message only.
    void visualizar();

    DateBox *cbodata1;
    DateBox *cbodata2 = nullptr; // the period picker only
    QPushButton *cmdvisualizar;

protected:
    // A picker of a period (two dates) or of a day.
    explicit SeletorData(bool periodo);
};

class frmdatabanco : public SeletorData {
    Q_OBJECT
public:
    frmdatabanco() : SeletorData(true) {}
};

class frmsaldodia : public SeletorData {
    Q_OBJECT
public:
    frmsaldodia() : SeletorData(false) {}
};

// Show a picker, made on first use.
void abrirdatabanco();
void abrirsaldodia();
