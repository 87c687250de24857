#pragma once
// The two comparison windows, one class driven by comparacao::instancia:
// `frmcomparadesp` compares months or years of the payables,
// `frmcompararec` of the receivables. The year tab and the month tab each
// compare two periods ("COMPARAR"), and save ("Salvar em TXT", "Salvar em
// HTML") or print ("Imprimir Comparação") what they show.
//
// A comparison lets the event loop run while it reads: another "COMPARAR"
// meanwhile (in any comparison window) is ignored, and closing the window
// stops the run without writing anything. A run writes its nine controls
// only once both periods are read; a period that cannot be read leaves the
// tab as it was and tells why.
#include "analysis/comparacao.h"
#include "platform/form.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmcomparacao : public Form {
    Q_OBJECT
public:
    comparacao::Livro livro() const { return livro_; }

    // The launcher's presets: both periods set to the clock's month and year,
    // and the six headings naming them. The result boxes are left as they are.
    void preparar();

    // The tabs' buttons.
    void comparar(comparacao::Tipo t); // cmdok, cmdmes
    void salvar(comparacao::Tipo t, comparacao::Forma f);
    void imprimir(comparacao::Tipo t);
    // What a tab shows, with the plain or the HTML texts.
    comparacao::Aba aba(comparacao::Tipo t, comparacao::Forma f) const;
    // True while a comparison of any comparison window is reading.
    static bool rodando();

    QTabWidget *XTab1;
    // ---- tab 0, "Comparativo entre anos"
    QComboBox *cboano1, *cboano2;
    QPushButton *cmdok;
    QLabel *lblano1, *lblano2, *lblresultado;
    QPlainTextEdit *txtano1, *txtano2, *txtresultado;
    QPlainTextEdit *txtano1o, *txtano2o, *txtresultadoo; // hidden: the HTML texts
    QPushButton *cmdimprimirano, *cmdtxtano, *cmdhtmlano, *cmdsairano;
    // ---- tab 1, "Comparativo entre meses"
    QComboBox *cbomes1, *cboanomes1, *cbomes2, *cboanomes2;
    QPushButton *cmdmes;
    QLabel *lblmes1, *lblmes2, *lblresultado2;
    QPlainTextEdit *txtmes1, *txtmes2, *txtresultado2;
    QPlainTextEdit *txtmes1o, *txtmes2o, *txtresultado2o; // hidden: the HTML texts
    QPushButton *cmdimprimirmes, *cmdtxtmes, *cmdhtmlmes, *cmdsairmes;

protected:
    explicit frmcomparacao(comparacao::Livro l);
    void closeEvent(QCloseEvent *e) override;

private:
    comparacao::Livro livro_;
    bool cancelado_ = false;
};

class frmcomparadesp : public frmcomparacao {
    Q_OBJECT
public:
    frmcomparadesp() : frmcomparacao(comparacao::Livro::Pagar) {}
};

class frmcompararec : public frmcomparacao {
    Q_OBJECT
public:
    frmcompararec() : frmcomparacao(comparacao::Livro::Receber) {}
};

// The launchers of the menus: show the window (made on first use) and preset it.
void compdesp();
void comprec();
