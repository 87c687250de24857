#pragma once
// The due lists: the payables or receivables due this month on one tab and
// those due today on the other. The window has no behaviour of its own:
// vencmespagar / vencmesreceber fill it.
#include "platform/form.h"
#include "statistics/vencimento.h"

class ListView;
class QLabel;
class QTabWidget;

class frmvencimento : public Form {
    Q_OBJECT
public:
    // A new window opens on the day tab.
    frmvencimento();

    // Shows the window and refills both lists from empty with the ledger's
    // rows due this month and today (the program's clock). A query the
    // database refuses leaves both lists empty and is told.
    void mostrar(vencimento::Livro livro);

    QTabWidget *XTab1;
    QLabel *lblmes; // "Vencimentos do mês"
    ListView *lstmes;
    QLabel *lbldia; // "Vencimentos do dia"
    ListView *lstdia;
};

// The main window's due-list commands.
void vencmespagar();
void vencmesreceber();
