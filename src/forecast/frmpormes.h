#pragma once
// The two by-month windows, one class driven by pormes::instancia:
// `frmpormes` puts a row in the month of its entry date, `frmvenpormes` of
// its due date. Twelve month tabs of the year `anoselecionado`, the month's
// rows and its totals line. While a month query runs the tab strip and
// `cmdverificar` are disabled, so list and totals describe the selected tab.
#include "forecast/pormes.h"
#include "platform/form.h"

class ListView;
class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;

class frmmeses : public Form {
    Q_OBJECT
public:
    pormes::Base base() const { return base_; }

    // Shows January of `anoselecionado`.
    void carregarinicio();
    // The click of `cmdverificar`.
    void verificar();
    // The month query for month 1 to 12.
    void consultar(int mes);
    // The opener's steps after showing the window: the current year in the
    // caption, the year box and `anoselecionado`, the ledger, the fifth
    // header, then January.
    void abrir(pormes::Livro l);

    QString anoselecionado;
    QLabel *Label1, *lbltipo, *lblest;
    QComboBox *cboano;
    QPushButton *cmdverificar;
    QTabBar *meses;
    ListView *lstlista;

protected:
    explicit frmmeses(pormes::Base b);

private:
    pormes::Base base_;
    bool rodando_ = false;
};

class frmpormes : public frmmeses {
    Q_OBJECT
public:
    frmpormes() : frmmeses(pormes::Base::Data) {}
};

class frmvenpormes : public frmmeses {
    Q_OBJECT
public:
    frmvenpormes() : frmmeses(pormes::Base::Vencimento) {}
};

// The openers of the menus, pop-ups and list buttons.
void contaspormes(pormes::Base b, pormes::Livro l);
