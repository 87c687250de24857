#pragma once
// The report generator "Gerador de relatórios - Integrados": the user
// includes any of the three ledgers, narrows each by a date range, a status
// and lists of names picked from the registers, and runs the integrated
// report into its result window. The window keeps no state but its
// controls; a run closes it, so the next opening starts afresh.
#include "platform/form.h"
#include "reports/custom/integrado.h"

#include <map>

class DateBox;
class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmgeradorret : public Form {
    Q_OBJECT
public:
    // The controls of one ledger's tab.
    struct Aba {
        QCheckBox *incluir = nullptr; // chkpagar / chkreceber / chkbancario
        QCheckBox *chkdata = nullptr;
        QRadioButton *optdata = nullptr, *optvenc = nullptr; // none for bank movements
        DateBox *cbodata1 = nullptr, *cbodata2 = nullptr;
        QRadioButton *opttudo = nullptr, *optpendente = nullptr, *optconcluido = nullptr;
    };
    // A name list with its switch and its two buttons.
    struct Lista {
        QCheckBox *chk = nullptr;
        QListWidget *lst = nullptr;
        QPushButton *cmdadicionar = nullptr, *cmdlimpar = nullptr;
    };

    frmgeradorret();

    Aba &aba(integrado::Livro livro);
    const Aba &aba(integrado::Livro livro) const;
    // A name list by the key the pick-list dialog is given: "fornecedor",
    // "origemp", "custo", "cliente", "origemr", "lucro", "destino", "origemb".
    // Null for another key.
    Lista *lista(const QString &chave);
    // Adds a name chosen in the pick-list dialog to the list of `chave`
    // (a name already there is not added twice).
    void adicionar(const QString &chave, const QString &nome);

    // What the ledger's controls select.
    integrado::Filtros filtros(integrado::Livro livro) const;

    // The three sections: each writes its summary, lists its rows and adds
    // its total to the result window, which must be open.
    void despesas();
    void receitas();
    void bancarios();
    // The click of "Visualizar na tela".
    void visualizar();

    QTabWidget *XTab1;
    Aba pagar, receber, bancario;
    QPushButton *cmdnatela;

private:
    void secao(integrado::Livro livro);
    void montaraba(QWidget *page, integrado::Livro livro);
    std::map<QString, Lista> listas_;
};
