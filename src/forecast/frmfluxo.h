#pragma once
// The cash-flow forecast: the settings window "Configuração - Fluxo de caixa"
// (`frmconfluxo`: due dates, status, account) and the result window
// (`frmfluxo`) that its loaders fill with the payables, the receivables or
// both. The result window saves the forecast as an HTML page, prints it and
// shows its summary; its mode is its caption.
#include "forecast/fluxo.h"
#include "platform/form.h"

class DateBox;
class ListView;
class ProgressBar;
class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTabWidget;

class frmconfluxo : public Form {
    Q_OBJECT
public:
    frmconfluxo(); // the load: items, dates, accounts, connection

    // The click of "Visualizar": the loader of the mode in `lbltipo`.
    void visualizar();
    // The three loaders.
    void carregarpagar();
    void carregarreceber();
    void CarregarGeral();

    // The choices as the controls show them.
    fluxo::Escolhas escolhas() const;
    // True while a loader runs: the button is disabled and the mode kept.
    bool carregando() const { return rodando_; }

    QWidget *picprincipal;
    DateBox *cbodata1, *cbodata2;
    QComboBox *cboestatus, *cbobanco;
    QLabel *lbltipo;
    QPushButton *cmdnatela;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void carregar(fluxo::Livro l);
    bool datas();
    void iniciar(bool inicio);
    bool rodando_ = false;
};

class frmfluxo : public Form {
    Q_OBJECT
public:
    frmfluxo();

    ListView *lista(fluxo::Livro l) const;

    // The three saves of the HTML page (the click picks one by mode); true
    // when the file was saved.
    bool HTMLpagar();
    bool HTMLreceber();
    bool HTMLgeral();
    bool salvarhtml();
    // The click of "Informações".
    void informacoes();
    // The click of "Imprimir Relatório": the report-writer print of one
    // ledger or the printout of both, by mode.
    void imprimir();
    void ImprimirP();
    void ImprimirR();
    void ImprimirG();
    void AjustarTela();

    QLabel *lbldata, *lblest, *lblest2;
    QTabWidget *xtab;
    ListView *lstpagar, *lstreceber;
    ProgressBar *barraprogresso;
    QPushButton *cmdimprimir, *cmdhtml, *cmdInfo;
    QStatusBar *SpitFireXpSB1;
    // The two hidden summaries the loaders write: plain text and HTML.
    QString txtinfo, txtinfop2;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    bool salvar(const std::vector<fluxo::Livro> &livros);
    void imprimirLivro(fluxo::Livro l);
};

// The openers of the three menu items: show the settings window (made and
// loaded on first use) and set its mode, "pagar", "receber" or "geral".
void abrirfluxo(const QString &tipo);
