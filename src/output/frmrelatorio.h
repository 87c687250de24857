#pragma once
// The report window: the shared display of the tabular reports. It has no
// query of its own; a report producer fills it:
//
//   auto *w = forms::form<frmrelatorio>();
//   w->iniciar("Relatório de movimento do dia (despesas)", "CONTAS A PAGAR");
//   ListModel *m = w->mostrarlista(frmrelatorio::Pagar)->listModel();
//   m->column(0).text = ...;            // the designed columns, in order
//   m->setRows(recordset.shared());     // or m->setTextRows(...)
//   w->concluir(subtitle, totals);
//   w->ajusteinicial();                 // the custom reports fit the columns
//
// The window saves the visible list as HTML or text (cmdhtml, cmdtxt) in the
// standard page, prints it (cmdimprimir), and keeps the lists sized to the
// window.
#include "platform/form.h"

#include <array>

class ListView;
class ProgressBar;
class QLabel;
class QPushButton;
class QStatusBar;

class frmrelatorio : public Form {
    Q_OBJECT
public:
    // The seven lists, in the fixed order in which save and print look for
    // the visible one.
    enum Lista { Pagar, Receber, Movimento, Clientes, Fornecedores, Saida, Entrada };

    frmrelatorio();

    // ---- the producers' protocol
    // Shows the window (loading it the first time) with the report's title
    // and the kind of report, which the label shows in capitals.
    void iniciar(const QString &titulo, const QString &tipo);
    // Makes one list the visible one, hiding the other six, empties it and
    // returns it with its designed columns.
    ListView *mostrarlista(Lista l);
    // The subtitle (period or filter) and the totals text.
    void concluir(const QString &subtitulo, const QString &geral);

    ListView *lista(Lista l) const { return listas_[size_t(l)]; }
    // The first visible list in the fixed order, or null.
    ListView *listavisivel() const;

    // ---- the window's own calls
    // Fits columns 0 to `ultima` of a list to their captions and texts;
    // indexes the list does not have are ignored.
    static void ajustarlistview(ListView *list, double ultima);
    // Fits the columns of the visible list, when it is one of the first five.
    void ajusteinicial();
    // Lays the lists, the totals label and the bar out for the window's size.
    void AjustarTela();

    // The two save commands (the buttons' actions).
    bool salvarhtml();
    bool salvartxt();
    // The print (cmdimprimir): the visible list, its columns fitted, in
    // landscape through the list print; nothing without a visible list.
    void imprimir();

    ListView *lstpagar, *lstreceber, *lstmovimento, *lstclientes, *lstfornecedores, *lstsaida, *lstentrada;
    QLabel *lbltipo, *lblsubtitulo, *lblgeral;
    ProgressBar *barraprogresso;
    QPushButton *cmdhtml, *cmdtxt, *cmdimprimir;
    QStatusBar *SpitFireXpSB1;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    bool salvar(bool html);
    std::array<ListView *, 7> listas_{};
};
