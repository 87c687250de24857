#pragma once
// The register list window ("LISTA DE CLIENTES"): every row of the
// register sorted by the chosen column, narrowed while the user types a
// search text, and the starting point of the register's commands (add,
// edit, remove, e-mail, site, the list's files, print and labels).
// One class for both registers, told apart by a contatos::Cadastro.
#include "contacts/contatos.h"
#include "platform/form.h"

class ListView;
class ProgressBar;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class frmcadcontato;
namespace campos {
class Campos;
}
namespace report {
class File;
}
class c_relatorios;

namespace contatos {
// The page of the list's text file or HTML page: title, the header line,
// the list's table, the "Gerado" line, the signature and the web address.
void pagina(report::File &f, c_relatorios &exporter, const ListView *lista, const Cadastro &cad, const QString &topo);
} // namespace contatos

class frmcontatos : public Form {
    Q_OBJECT
public:
    explicit frmcontatos(const contatos::Cadastro &cad);

    QToolBar *tbrbarra;
    QLabel *lbltopo;
    QComboBox *cbofiltro, *cboordem, *cbotipo;
    ListView *lstcontato;
    ProgressBar *barraprogresso;
    QWidget *Picture1;
    QLineEdit *txtbusca;
    QPushButton *cmdtudo;
    QMenu *mnupopup;
    QAction *mnunovo, *mnueditar, *mnuremover, *mnumaladireta, *mnuimprimir, *mnuhtml, *mnutxt, *mnufin, *mnuemail,
        *mnusite;

    void txt();
    void HTML();
    void Imprimir();
    void Carregartudo();
    void Carregarfiltro();
    void remover();
    void editar();
    void adicionar();
    void atalhos(int key);
    void botao(const QString &chave);
    void etiquetas();
    void email();
    void site();
    // The reload of a typed search or a sort choice.
    void recarregar();

protected:
    virtual frmcadcontato *dialogo() = 0;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carregar(const QString &topo, const QString &campo, const QString &busca);
    void salvar(bool html);
    void esconderID();

    const contatos::Cadastro &cad_;
    campos::Campos *campos_;
};

class frmcliente : public frmcontatos {
    Q_OBJECT
public:
    frmcliente();

protected:
    frmcadcontato *dialogo() override;
};

// "Cadastro de Clientes", the tool-bar button and the receivables' pop-up
// item: shows the window, lists every customer, puts the focus on cbotipo.
void mostrarclientes();
