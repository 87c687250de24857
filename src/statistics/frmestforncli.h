#pragma once
// The summary viewer: totals per customer, supplier, centre or product in
// one of four lists at one place, a totals line under them, and the shown
// list saved as an HTML page or a text file, or printed. The summaries
// (estcliente, estfornecedor...) fill it; a summary shows its own list and
// hides the other three, and a rerun appends a further series of rows.
#include "platform/form.h"
#include "statistics/resumos.h"

#include <array>
#include <vector>

class ListView;
class ProgressBar;
class QLabel;
class QPushButton;

class frmestforncli : public Form {
    Q_OBJECT
public:
    frmestforncli();

    // Shows the window with `r`'s list alone and its caption; a list whose
    // column captions change is emptied first.
    ListView *mostrar(resumos::Resumo r);
    // Appends rows to a list and writes the totals line.
    void acrescentar(resumos::Lista l, const resumos::Tabela &t);

    ListView *lista(resumos::Lista l) const { return listas_[size_t(l)]; }
    // The list the outputs take: the first one shown, or null.
    ListView *visivel() const;

    // The three outputs; false when nothing was written or printed.
    bool salvarhtml();
    bool salvartxt();
    bool imprimir();

    ListView *lstcliente, *lstfornecedor, *lstplanos, *lstestoque;
    QLabel *lblgeral;
    ProgressBar *barraprogresso;
    QPushButton *cmdimprimir, *cmdtxt, *cmdhtml, *cmdsair;

private:
    bool salvar(bool html);

    std::array<ListView *, 4> listas_{};
    std::array<std::vector<QStringList>, 4> linhas_;
};

// Runs a summary into the viewer: the register's names (an empty register
// gives its notice and nothing else), the busy window advanced per name,
// the rows and the totals line. A read that fails is told.
void resumir(resumos::Resumo r);

// The menu commands.
void estcliente();
void estfornecedor();
void estplanopagar();
void estplanoreceber();
void estestoque();
void resumovendas();
