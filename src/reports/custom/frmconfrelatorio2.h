#pragma once
// The centre report window: on its cost-centre panel or its profit-centre
// panel the user picks the date basis, two dates and a centre, and the
// centre's rows go to the report window with the period and the totals.
// The window only reads the database, on the connection that is open.
#include "platform/form.h"
#include "reports/custom/centros.h"

class DateBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmconfrelatorio2 : public Form {
    Q_OBJECT
public:
    struct Painel {
        Form *pic = nullptr; // piccentrocusto / piccentrolucro
        QLabel *titulo = nullptr;
        QRadioButton *optdata = nullptr, *optvenc = nullptr;
        DateBox *cbodata1 = nullptr, *cbodata2 = nullptr;
        QComboBox *cbocentro = nullptr;
        QPushButton *cmdrelatorio = nullptr, *cmdcancela = nullptr;
    };

    frmconfrelatorio2();

    // Fill the centre boxes (each then shows the last centre read).
    void centrocusto();
    void centrolucro();

    // The click of a panel's report button.
    void relatorio(centros::Centro c);
    // True while a report reads its rows.
    bool rodando() const { return rodando_; }

    Painel &painel(centros::Centro c) { return c == centros::Centro::Custo ? custo : lucro; }
    Painel custo, lucro;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void montar(Painel &p, centros::Centro c);
    void preencher(centros::Centro c);
    bool rodando_ = false;
};

// What the menu and pop-up items do: show the window on the centre's panel,
// in front of the other one, and fill its centre box.
void abrircentro(centros::Centro c);
