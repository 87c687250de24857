#pragma once
// The bank statement: "Extrato bancário" asks for an account and a period
// (`frmconfextrato`), and the statement window (`frmextrato`) lists the
// account's rows with a running balance, shows the period and the totals on
// its second tab, and saves the statement as an HTML page or prints it.
#include "bank/extrato.h"
#include "platform/form.h"

class DateBox;
class ListView;
class ProgressBar;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

class frmconfextrato : public Form {
    Q_OBJECT
public:
    frmconfextrato();

    // The click of `cmdvisualizar`: with the account and both dates given,
    // fills the statement window and closes; otherwise, or when the database
    // cannot be read, a message and the window stays.
    void visualizar();

    QComboBox *cboorigem;
    DateBox *cbodata1, *cbodata2;
    QPushButton *cmdvisualizar;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

class frmextrato : public Form {
    Q_OBJECT
public:
    frmextrato();

    // Shows a statement of `conta` between the stored dates `de` and `ate`,
    // replacing whatever the window showed.
    void mostrar(const QString &conta, const QString &de, const QString &ate, extrato::Extrato e);
    // Fills the "Saldo" column as a running balance from `inicio`.
    void carregardados(Money inicio);

    bool salvarhtml();
    void imprimir();

    QTabWidget *XTab1;
    ListView *lstdados;
    QLabel *Label4, *lblfiltro, *Label1, *lbldespesa, *Label2, *lblreceita, *Label3, *lblmovimento;
    QPushButton *cmdhtml, *cmdimprimir, *cmdsair;
    ProgressBar *barraprogresso;

private:
    std::vector<QStringList> linhas_; // the list's rows
};

// Show the parameters window, made on first use.
void abrirextrato();
