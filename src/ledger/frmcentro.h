#pragma once
// The two centre windows, one class driven by the table of twins
// (centros::gemeo): `frmcentrocusto` keeps the cost centres, `frmcentrolucro`
// the profit centres. Tab 0 "Cadastrar / Alterar" adds, renames and removes
// centres; tab 1 "Resumo" summarises the ledger per centre each time it is
// selected, and saves the summary as HTML or text or prints it.
//
// A new centre goes into the entry window's centre box when that window is
// open on the centre's ledger (cost centres with payables); closing the
// window refills that box, or else reloads the main window's ledger list.
#include "ledger/centros.h"
#include "platform/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

class ListView;
class ProgressBar;
class frmadicionar;

class frmcentro : public Form {
    Q_OBJECT
public:
    centros::Livro livro() const { return livro_; }

    QTabWidget *xtab;
    // ---- tab 0
    QLineEdit *txtnome;
    QPushButton *cmdcad;
    ListView *lstcentro; // `lstcentrocusto` / `lstcentrolucro`
    QPushButton *cmdeditar;
    QPushButton *cmdremover;
    // ---- tab 1
    ListView *lstplanos;
    QLabel *lblgeral;
    ProgressBar *barraprogresso; // shown while a file is written
    QPushButton *cmdimprimir;
    QPushButton *cmdtxt;
    QPushButton *cmdhtml;

    // Rebuilds the register list (`carregarpagar` / `carregarreceber`).
    void carregar();
    // The buttons of tab 0.
    void cadastrar();
    void editar();
    void remover();
    // Tab 1: the summary, and its outputs in the state the list shows.
    void resumir();
    void salvarhtml();
    void salvartxt();
    void imprimir();

protected:
    explicit frmcentro(centros::Livro l);
    void closeEvent(QCloseEvent *e) override;

private:
    // The entry window when it is open on this window's ledger, else null.
    frmadicionar *entrada() const;
    void avisar(const QString &texto, const QString &titulo = QStringLiteral("Erro"));

    centros::Livro livro_;
};

class frmcentrocusto : public frmcentro {
    Q_OBJECT
public:
    frmcentrocusto() : frmcentro(centros::Livro::Pagar) {}
    void carregarpagar() { carregar(); }
};

class frmcentrolucro : public frmcentro {
    Q_OBJECT
public:
    frmcentrolucro() : frmcentro(centros::Livro::Receber) {}
    void carregarreceber() { carregar(); }
};
