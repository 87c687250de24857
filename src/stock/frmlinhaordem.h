#pragma once
// The two dialogs that add a line to the service order: a product line
// (frmcadprodorc) and a service line (frmcadservord). They are one window
// driven by a table of boxes: each box fills the list column of its place,
// the name and the value are required, the value box is a money box that
// takes any key and shows "R$ 00,00" when left empty, and Alt+A adds and
// Alt+C cancels from the boxes the table names. A successful add appends the
// row to the order window (created hidden when it is not open) and closes
// the dialog. Neither stays on top, colours a box or gives Enter a meaning.
#include "platform/form.h"
#include "platform/forms.h"
#include "stock/ordemservico.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace campos {
class Campos;
}

class frmlinhaordem : public Form {
    Q_OBJECT
public:
    // What a box is in the line.
    enum class Papel { Texto, Nome, Valor, Quantidade };
    struct Caixa {
        const char *nome;
        const char *rotulo;
        Papel papel = Papel::Texto;
    };
    struct Modelo {
        const char *objeto, *titulo, *cabecalho;
        std::vector<Caixa> caixas;      // top to bottom, in the order of the list's columns
        std::vector<const char *> foco; // the focus order, boxes and the two buttons
        bool teclasJanela;              // the window's own key-down calls atalhos too
        const char *semNome, *semValor;
        ordemservico::Lista lista;
    };

    QLabel *lblcabecalho;
    QLineEdit *txtnome;
    QLineEdit *txtdescricao;
    QLineEdit *txtvalor;
    QPushButton *cmdadicionar;
    QPushButton *cmdcancelar;

    // 65 (A) adds, 67 (C) cancels; any other key does nothing.
    void atalhos(int key);
    // The add: checks the required boxes, appends the row and closes.
    void adicionar();

protected:
    explicit frmlinhaordem(const Modelo &m);
    QLineEdit *caixa(const char *nome) const;

private:
    const Modelo &modelo_;
    std::vector<QLineEdit *> caixas_;
    campos::Campos *campos_;
};

class frmcadprodorc : public frmlinhaordem {
    Q_OBJECT
public:
    frmcadprodorc();
    QLineEdit *txtmarca, *txtmodelo, *txtserie, *txtquantidade;
};

class frmcadservord : public frmlinhaordem {
    Q_OBJECT
public:
    frmcadservord();
};

// Shows a line dialog, creating it empty when it is not open.
template <class W> void mostrarlinha()
{
    W *w = forms::form<W>();
    w->show();
    w->raise();
    w->activateWindow();
}
