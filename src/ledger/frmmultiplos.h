#pragma once
// The window that adds several payables or receivables at once as
// instalments. The caller makes it visible, sets its captions and the
// caption of `cmdinserir` ("&Inserir despesa" adds payables, any other
// caption receivables) and fills its pick lists through the loaders.
#include "ledger/parcelas.h"
#include "platform/form.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class DateBox;
namespace campos {
class Campos;
}

class frmmultiplos : public Form {
    Q_OBJECT
public:
    frmmultiplos();

    QComboBox *cboorigem;
    QLineEdit *txtdocumento;
    DateBox *txtdata;
    QComboBox *txtdescricao;
    QComboBox *cbotipo;
    QComboBox *cbomoeda;
    QLineEdit *txtvalor;
    QLineEdit *txtnparcelas;
    QLineEdit *txtdiasparcelas;
    QComboBox *cboestatus;
    QLineEdit *txtinfo;
    QPushButton *cmdinserir;
    QPushButton *cmdcancelar;
    QRadioButton *optdia;
    QRadioButton *optperiodo;
    QLabel *ldldescricao;
    QLabel *lblttipo;

    void carregarbanco();
    void carregarfornecedor();
    void carregarcliente();
    void planopagar();
    void planoreceber();

    // Alt+key from the fields: 67 (C) closes, 73 (I) saves.
    void atalhos(int key);
    // The save of cmdinserir.
    void inserir();

    parcelas::Entrada entrada() const;
    campos::Campos *campos() const { return campos_; }

private:
    campos::Campos *campos_;
};
