#pragma once
// The projection window: one month of concluded expenses (panel `picdesp`)
// or revenues (panel `picrec`) measured against a typed goal, with its HTML
// page, text file and printout. The two panels lie on the same place; a
// launcher raises its own in front and the other keeps its state behind it.
// Each panel keeps the HTML form of its own last projection.
#include "forecast/projecao.h"
#include "platform/form.h"

#include <QDate>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace campos {
class Campos;
}

class frmprojecao : public Form {
    Q_OBJECT
public:
    frmprojecao();

    struct Painel {
        QWidget *pic = nullptr;
        QComboBox *cbomes = nullptr, *cboano = nullptr;
        QLineEdit *txtvalor = nullptr;
        QPushButton *cmd = nullptr, *cmdhtml = nullptr, *cmdtxt = nullptr, *cmdimprimir = nullptr;
        QPlainTextEdit *txtresultado = nullptr;
        QString html; // the HTML form of this panel's last projection
    };
    Painel &painel(projecao::Livro l) { return l == projecao::Livro::Pagar ? desp : rec; }

    // Fill the year and month lists of a panel (added to what they hold).
    void CarregarDesp();
    void CarregarRec();
    static int DaysInMonth(const QDate &d) { return projecao::DaysInMonth(d); }

    // The launcher's steps after showing the window.
    void preparar(projecao::Livro l);
    // "VERIFICAR", the saves and the print of a panel.
    void verificar(projecao::Livro l);
    void salvar(projecao::Livro l, projecao::Forma f);
    void imprimir(projecao::Livro l);

    Painel desp, rec;

private:
    void montar(Painel &p, projecao::Livro l);
    void carregar(Painel &p);
    campos::Campos *campos_ = nullptr;
};

// The launchers of the menus and list buttons.
void metadesp();
void metarec();
