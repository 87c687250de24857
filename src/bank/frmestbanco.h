#pragma once
// "Estatisticas de Caixa/Banco por périodo": every cash and bank account with
// its balance over a period (`geral`) or up to a day (`nodia`) and its
// opening balance, the summary of each account with the quick references,
// and the statistics; saved as an HTML page or a text file, or printed.
#include "bank/estbanco.h"
#include "platform/form.h"

class ListView;
class ProgressBar;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmestbanco : public Form {
    Q_OBJECT
public:
    frmestbanco();

    // Fill the list and the four texts; d1, d2 and d are stored dates
    // ("yyyy/mm/dd"). A run that cannot read the database leaves the window
    // empty and says why. Ignored while another run is under way.
    void geral(const QString &d1, const QString &d2);
    void nodia(const QString &d);

    // The three output commands.
    bool salvarhtml();
    bool salvartxt();
    void imprimir();

    // The four texts exactly as computed (CR LF breaks): the boxes show them.
    const estbanco::Textos &resumo() const { return resumo_; }
    const estbanco::Textos &estatisticas() const { return est_; }

    QLabel *lblresumocaixa, *Label2, *Label1;
    ListView *lstcaixabanco;
    QPlainTextEdit *txtresucaixa, *txtest, *txtresumohtml, *txtesthtml;
    QPushButton *cmdimprimir, *cmdtxt, *cmdhtml, *cmdsair;
    ProgressBar *barraprogresso;

private:
    void executar(const estbanco::Faixa &f);
    void mostrar();
    bool salvar(bool html);

    estbanco::Textos resumo_, est_;
    bool rodando_ = false;
};
