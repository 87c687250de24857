#pragma once
// The service order window "ORDEM DE SERVIÇO": the issuing company, the
// customer, a list of product lines and a list of service lines, printed as
// one order (stock/ordemservico.h). The lines come from the two line dialogs
// (frmlinhaordem.h). Nothing is read or stored: closing the window discards
// the order.
#include "platform/form.h"
#include "stock/ordemservico.h"

class ListView;
class QFrame;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmordemserv : public Form {
    Q_OBJECT
public:
    frmordemserv();

    QLineEdit *txtempresa;
    QLineEdit *txtendereco;
    QLineEdit *txttel;
    QFrame *Line1;
    QLineEdit *txtcliente;
    QTabWidget *XTab1;
    ListView *lstprodutos;
    QPushButton *cmdadpro, *cmdrempro, *cmdprodtudo;
    ListView *lstservicos;
    QPushButton *cmdadserv, *cmdremserv, *cmd;
    QPushButton *cmdimprimir;
    QPushButton *cmdsair;

    // Appends a row at the end of a list, as the line dialog wrote it.
    void acrescentar(ordemservico::Lista lista, const QStringList &linha);
    // The order as the window holds it.
    ordemservico::Ordem ordem() const;
    // Prints the order on the default printer; a failure is shown.
    void imprimir();

private:
    ListView *lista(ordemservico::Lista l) const;
    void remover(ordemservico::Lista l);
    void esvaziar(ordemservico::Lista l);

    std::vector<QStringList> produtos_, servicos_;
};

// "ORDEM DE SERVIÇO" of the main menu and "Gerar Ordem de Serviço" of the
// list pop-up menus: shows the window (empty when it was closed before).
void mostrarordemservico();
