#pragma once
// The financial history window of a customer ("Financeiro do cliente") or a
// supplier ("Financeiro com o fornecedor"): one class with the two parameter
// sets of historico::Parte, a subclass per classic name so each keeps its one
// instance. Choose a name, then search all, pending or concluded rows.
#include "contacts/historico.h"
#include "platform/form.h"

#include <QImage>
#include <optional>

class ListView;
class ProgressBar;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace campos {
class Campos;
}

class frmhistorico : public Form {
    Q_OBJECT
public:
    explicit frmhistorico(const historico::Parte &p);

    QComboBox *cbonome, *cboid;
    QLabel *img1, *lblsemimagem, *lblcliente, *lbltotais;
    QRadioButton *opttudo, *optpendente, *optconcluido;
    QPushButton *cmdverificar, *cmdhtml, *cmdtxt, *cmdimprimir, *cmdsair;
    ListView *lista;
    ProgressBar *barraprogresso;

    // The name loader: the register's names and codes, the first one shown
    // (its code selected too) with its picture.
    void carregar();
    // A name chosen: its picture and its code.
    void escolher();
    // The search of the shown name with the chosen option.
    void verificar();
    historico::Estatus estatus() const;
    // "Salvar em HTML", "Salvar em TXT" and "Imprimir Financeiro".
    void cmdhtml_Click() { salvar(true); }
    void cmdtxt_Click() { salvar(false); }
    void cmdimprimir_Click();

    // The party whose rows the list shows: name, code and picture of the
    // last search; before any search, the name shown.
    struct Pesquisa {
        QString nome, codigo;
        QImage imagem;
    };
    Pesquisa pesquisada() const;

private:
    void salvar(bool html);

    const historico::Parte &parte_;
    QImage imagem_; // the picture of the name shown, as read
    std::optional<Pesquisa> pesquisa_;
    campos::Campos *campos_;
};

class frmfincli : public frmhistorico {
    Q_OBJECT
public:
    frmfincli();
    void carregarcli() { carregar(); }
};

class frmfinforn : public frmhistorico {
    Q_OBJECT
public:
    frmfinforn();
    void carregarforn() { carregar(); }
};

// The openers: show the window, then load the names.
void abrirfincli();
void abrirfinforn();
