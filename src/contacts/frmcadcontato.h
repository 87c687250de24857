#pragma once
// The customer (and supplier) dialog: adds a row when the OK button's
// caption is the register's add caption (letter case ignored), edits the
// row it was loaded with otherwise. A save writes only while the row still
// holds what was loaded, refreshes the windows that list names and closes.
#include "contacts/contatos.h"
#include "platform/form.h"

#include <functional>
#include <optional>

class DateBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace campos {
class Campos;
}

class frmcadcontato : public Form {
    Q_OBJECT
public:
    explicit frmcadcontato(const contatos::Cadastro &cad);

    QLabel *img1;
    QTabWidget *XTab1;
    QLineEdit *txtnome, *txtcpf, *txtinsc, *txtendereco, *txttel, *txttel2, *txtcel, *txtsite, *txtemail;
    DateBox *cbonascimento;
    QComboBox *txtpais, *txtestado, *txtcidade, *txtbairro;
    QPlainTextEdit *txtadicionais;
    QRadioButton *optcpf, *optcnpj;
    QPushButton *cmdok, *cmdsair;
    QLabel *lblcodigo, *lbllocal;

    bool modoAdicionar() const;
    // The OK button: refuses a blank name, then adds or edits.
    void ok();
    void adicionar();
    void editar();
    // Appends the stored states, cities, districts and countries to the suggestions.
    void carregar();
    // Clears every field, then shows the row read (edit mode).
    void mostrar(const contatos::Registro &r);
    // What the dialog holds as a row.
    contatos::Contato contato() const;
    void escolherImagem();

protected:
    // The windows that list names, after a save: `nome` is the name stored.
    virtual void atualizar(const QString &nome) = 0;

private:
    void gravar(const std::function<void(data::Database &)> &fn);
    void mostrarImagem(const QString &arquivo);

    const contatos::Cadastro &cad_;
    std::optional<contatos::Registro> lido_;
    campos::Campos *campos_;
};

class frmcadcli : public frmcadcontato {
    Q_OBJECT
public:
    frmcadcli();

protected:
    void atualizar(const QString &nome) override;
};
