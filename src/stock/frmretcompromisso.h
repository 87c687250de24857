#pragma once
// The appointment report window "Relatórios de compromissos": the
// appointments of one report of the menu "Relatórios" > "Compromissos", a
// header line above them and the total below. It only shows; the report
// handler `relatoriocompromissos` fills it.
#include "platform/form.h"
#include "stock/compromissos.h"

#include <QDate>

class ListView;
class ProgressBar;
class QLabel;
class QToolBar;

class frmretcompromisso : public Form {
    Q_OBJECT
public:
    frmretcompromisso();

    QToolBar *tbrbarra;
    QLabel *lbltopo;
    ListView *lstcompromisso;
    QLabel *lblbaixo;
    ProgressBar *barraprogresso; // shown only while a list is saved

    // A tool-bar click, by the key compared exactly: "fechar" closes,
    // "imprimir", "html" and "txt" print and save the list.
    void botao(const QString &chave);
    void txt();
    void HTML();
    void Imprimir();

    // The day the shown counts are against.
    QDate hoje() const { return hoje_; }

private:
    friend void relatoriocompromissos(compromissos::Relatorio r);
    QDate hoje_;
};

// "Geral", "Do mês" and "Do dia": shows the window (created on first use),
// replaces its rows with the report's and sets the header and total lines.
// A query that fails is reported, and no total is shown.
void relatoriocompromissos(compromissos::Relatorio r);
