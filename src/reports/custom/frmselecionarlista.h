#pragma once
// The pick-list dialog of the report generator: a modeless list of the
// values that a query gives, from which the user adds the chosen value to
// one of the generator's name lists. One dialog serves every add button;
// each sets it up anew (caption, title, query, receiving list).
#include "platform/form.h"

#include <QPointer>

class frmgeradorret;
class QLabel;
class QListWidget;
class QPushButton;

class frmselecionarlista : public Form {
    Q_OBJECT
public:
    frmselecionarlista();

    // Offers the value of `coluna` in every row that `sql` returns (once
    // each, in alphabetical order). A query that fails is told and leaves
    // the list empty.
    void carregar(const QString &sql, const QString &coluna);
    // The generator's list that receives the choices ("fornecedor",
    // "origemp", "custo", "cliente", "origemr", "lucro", "destino", "origemb").
    void modificar(const QString &chave);
    // Adds the selected value to the receiving list; a choice made after
    // the generator was closed is dropped.
    void escolher();

    QLabel *lbltitulo;
    QListWidget *lstopcoes;
    QPushButton *cmdadicionar, *cmdfechar;

private:
    QString chave_;
    QPointer<frmgeradorret> gerador_;
};
