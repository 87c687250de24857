#pragma once
// The result window of the integrated report: the chosen payables,
// receivables and bank movements in one list (tab "RELATÓRIO") and the
// account of each ledger's filters with the ledgers' totals (tab
// "ESTATÍSTICA"). The generator fills it; every later run adds to what it
// holds. It saves what it shows as an HTML page or a text file and prints it.
#include "platform/form.h"
#include "reports/custom/integrado.h"

class ListView;
class ProgressBar;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

class frmrelatorioint : public Form {
    Q_OBJECT
public:
    frmrelatorioint();

    // ---- filled by the generator
    // Appends a section's rows to the list.
    void acrescentar(integrado::Livro livro, const data::Recordset &rows);
    // The summary box of a ledger (txtpagar, txtreceber, txtbancario).
    QPlainTextEdit *resumo(integrado::Livro livro) const;
    // A box's text, lines separated by CR LF, and its replacement.
    static QString texto(const QPlainTextEdit *box);
    static void definir(QPlainTextEdit *box, const QString &text);
    // Adds a total line to txtfinanceiro.
    void acrescentarfinanceiro(const QString &linha);

    // Lays the tab strip, the list and the summary boxes out for the window's size.
    void AjustarTela();

    // The three outputs (the buttons' actions).
    bool salvarhtml();
    bool salvartxt();
    bool imprimir();

    QPushButton *cmdimprimir, *cmdtxt, *cmdhtml;
    QLabel *LBLTIPO;
    QTabWidget *XTab1;
    ListView *lstrelatorio;
    QLabel *Label2, *Label3, *Label4, *Label5;
    QPlainTextEdit *txtpagar, *txtreceber, *txtbancario, *txtfinanceiro;
    ProgressBar *barraprogresso;
    QStatusBar *SpitFireXpSB1;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    bool salvar(bool html);
    integrado::Linhas linhas_;
};
