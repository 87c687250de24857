#pragma once
// "Relação de lucros x despesas": per account, the concluded expenses, the
// concluded revenues and their balance over all time or a date range, a day,
// a month of a year or a year, one tab each, with the totals line.
#include "analysis/relacao.h"
#include "platform/form.h"

#include <array>

class DateBox;
class ListView;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmrelacaodesluc : public Form {
    Q_OBJECT
public:
    enum Aba { Geral, Dia, Mes, Ano };

    // The load: presets both year lists to the current year.
    frmrelacaodesluc();

    // The click of a tab's "Ver": the relation of its period into its list and
    // totals line. Ignored while another run is under way.
    void ver(Aba aba);
    // The period a tab's controls choose now.
    relacao::Filtro filtro(Aba aba) const;

    QTabWidget *XTab1;
    // Tab "Relação Geral"
    QRadioButton *optgeral, *optentredatas;
    DateBox *cbodata1, *cbodata2;
    QPushButton *cmdvergeral;
    ListView *lstgeral;
    QLabel *lblgeral;
    // Tab "Por dia"
    QCalendarWidget *caldia;
    QPushButton *cmdverdiario;
    ListView *lstdia;
    QLabel *lbldia;
    // Tab "Por mês"
    std::array<QRadioButton *, 12> optmes;
    QComboBox *cboano3;
    QPushButton *cmdvermensal;
    ListView *lstmes;
    QLabel *lblmes;
    // Tab "Por ano"
    QComboBox *cboano4;
    QPushButton *cmdveranual;
    ListView *lstano;
    QLabel *lblano;

private:
    ListView *lista(Aba aba) const;
    QLabel *rotulo(Aba aba) const;
    bool rodando_ = false;
};

// Shows the window, made on first use; an open window keeps what it shows.
void abrirrelacao();
