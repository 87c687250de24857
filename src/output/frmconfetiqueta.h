#pragma once
// The label set-up window ("Configura Etiqueta"): the label model, the label
// height and pitch, the margins and the columns in millimetres, the first
// free label of the sheet (row and column), the preview, and "IMPRIMIR".
// The customer and supplier registers open it and hand it their SELECT:
//
//   auto *w = forms::form<frmConfEtiqueta>();
//   w->show();
//   w->carregarsql("Select * from cliente");
#include "platform/form.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmConfEtiqueta : public Form {
    Q_OBJECT
public:
    frmConfEtiqueta();

    // Keeps the SELECT whose rows become labels.
    void carregarsql(const QString &sql);
    QString sql() const { return sql_; }
    // Applies the preset of that model text (none for another text) and
    // shows the current preset in the boxes; the start row and column stay.
    void carregarEtiquetas(const QString &modelo);
    // Leaving a number box: its text as the number it holds, or its default.
    void validarnumero(QLineEdit *box);
    // "IMPRIMIR": the labels through the label report; the window closes
    // when they were run.
    void imprimir();

    // A box's text as a number: "," and "." both mark the decimals; nullopt
    // when it holds no number.
    static std::optional<double> lernumero(const QString &text);

    QComboBox *cmbModelo;
    QLineEdit *txtAltura, *txtLargura, *txtMSup, *txtMInf, *txtMEsq, *txtColunas, *txtLinIni, *txtColIni;
    QCheckBox *chkVisualizar;
    QPushButton *cmdImprimir;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool inteiro(const QLineEdit *box) const;
    QString sql_;
};
