#pragma once
// The period-view window: the day, month and year views of payables,
// receivables and bank movements show their rows here, and the window saves
// what it shows as HTML or text and prints it as a paged list. It has no
// query of its own; a view fills it:
//
//   auto *w = forms::form<frmmovimento>();
//   w->iniciar("Movimento do ano de contas a pagar");
//   ListModel *m = w->mostrarlista(frmmovimento::Pagar)->listModel();
//   m->column(0).text = ...;             // the designed columns, in order
//   m->setRows(recordset.shared());      // or m->setTextRows(...)
//   w->concluir(contagem + "\n" + totais, periodo);   // with rows
//   w->concluir(contagem + totais);                   // without: the period line stays
//
// Columns of each list, by position:
//   Pagar / Receber: 0 entry date "dd/mm/yyyy", 1 cost or profit centre,
//     2 document, 3 supplier or customer, 4 due date, 5 currency symbol, a
//     blank and the value "##,##0.00", 6 status, 7 account, 8 information.
//   Movimento: 0 date, 1 movement type, 2 source account, 3 destination
//     account, 4 "R$ " and the value, 5 status, 6 information.
#include "platform/form.h"

#include <QString>
#include <array>
#include <optional>

class ListModel;
class ListView;
class ProgressBar;
class QLabel;
class QPushButton;

namespace printing {
class Canvas;
}

class frmmovimento : public Form {
    Q_OBJECT
public:
    // The three lists, in the fixed order in which the saves and the print
    // look for the shown one.
    enum Lista { Pagar, Receber, Movimento };

    frmmovimento();

    // ---- the views' protocol
    // Shows the window (loading it the first time) with the view's caption.
    void iniciar(const QString &legenda);
    // Makes one list the shown one, hiding the other two, empties it and
    // returns it with its designed columns.
    ListView *mostrarlista(Lista l);
    // The count-and-totals text (it may hold a line break) and the period
    // line; without a period the line keeps what it showed.
    void concluir(const QString &estatisticas, const std::optional<QString> &subtitulo = std::nullopt);

    ListView *lista(Lista l) const { return listas_[size_t(l)]; }
    // The first shown list in the fixed order, or null.
    ListView *listavisivel() const;

    // ---- the commands
    bool salvarhtml();
    bool salvartxt();
    // Prints on the default printer; a failure is told and nothing of the
    // document is printed. True when the document was sent.
    bool imprimir();
    // The same on a given canvas (a test's or a benchmark's).
    bool imprimir(printing::Canvas &p);

    ListView *lstpagar, *lstreceber, *lstmovimento;
    QLabel *lblsubtitulo;
    QLabel *lblpagarest;
    ProgressBar *barraprogresso;
    QPushButton *cmdhtml, *cmdtxt, *cmdimprimir, *cmdsair;

private:
    bool salvar(bool html);
    std::array<ListView *, 3> listas_{};
};

namespace movimento {

// What the print of the period view takes from the window.
struct Impressao {
    frmmovimento::Lista lista = frmmovimento::Pagar;
    const ListModel *linhas = nullptr; // the shown list; null when none is shown
    QString titulo;                    // the window's caption
    QString subtitulo;                 // the period line
    QString estatisticas;              // the count-and-totals text
    ProgressBar *barra = nullptr;      // advanced once per row
};

// The paged list: page header by list kind, each row at its own columns
// (a row that would reach the page-number line starts a new page), the
// statistics block, the closing block and the end of the document. Without
// a list: no header, only the statistics and closing blocks. `ultima` is the
// row being printed (-1 before the first). Throws printing::PrintError; the
// document is then left begun for the caller to abandon.
void imprimir(printing::Canvas &p, const Impressao &i, int &ultima);

} // namespace movimento
