#pragma once
// The stock window "Controle de estoque": on three tabs the material receipts
// (payables naming a product), the sales (receivables naming a product) and
// the products with their stock. The receipts and sales tabs each have a
// filter bar of three pick lists (period, product, status); choosing an item
// reloads that tab. The products tab adds, edits (in frmcadproduto), removes
// and prints products. Its load fills the three tabs and shows the products.
#include "platform/form.h"
#include "stock/estoque.h"

class ListView;
class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTabWidget;
namespace campos {
class Campos;
}

class frmestoque : public Form {
    Q_OBJECT
public:
    frmestoque();

    QTabWidget *xtab;
    QStatusBar *StatusBar1;
    // receipts (tab 0)
    QWidget *pictoppagar;
    QComboBox *cbofiltrop, *cbofornecedor, *cbotipop;
    ListView *lstpagar;
    QLabel *lblpagarest;
    // sales (tab 1)
    QWidget *pictopreceber;
    QComboBox *cbofiltror, *cbocliente, *cbotipor;
    ListView *lstreceber;
    QLabel *lblreceberest;
    // products (tab 2)
    ListView *lstprodutos;
    QLabel *lblprodutos;
    QPushButton *cmdnovoproduto, *cmdalterarproduto, *cmdremoverproduto, *cmdimprimir;

    // The product list and its totals line.
    void CarregarProdutos();
    // The sales and receipts tabs from their filter bars. A call made while
    // the same tab loads runs once more after that load, so the list always
    // matches the boxes.
    void carregarVendas();
    void CarregarRecebimentos();
    // Fills both product boxes ("Todos os produtos", then every product).
    void listaprodutos();
    // Lays the controls out for the window's size; a size that comes out
    // negative leaves that control as it was.
    void AjustarTela();

    // The product commands. "Alterar", "Remover" and "Imprimir" need a
    // selected row (printing, a list with rows).
    void novoproduto();
    void alterarproduto();
    void removerproduto();
    void imprimir();

    // A filter bar's texts as the boxes show them.
    estoque::Filtros filtros(estoque::Visao v) const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void recarregar(estoque::Visao v);
    void carregar(estoque::Visao v);

    campos::Campos *campos_;
    bool carregando_[2] = {false, false};
    bool pendente_[2] = {false, false};
};

// "Controle de Estoque" of the main menu and the tool bar's "Estoque": shows the
// window, loading it on first use.
void mostrarestoque();
