/*
 * Builds the interest-and-discount calculator. The operation box chooses Juros or Desconto, and
 * operacao relabels the two fields to match. calcular passes the total text, the percentage text
 * and the chosen mode to calculos::jurosdesconto, then writes its resultado and novovalor into the
 * two read-only boxes. Nothing is kept between clicks: each calculation reads the boxes again.
 */
#include "ledger/frmjurosdesconto.h"

#include "ledger/calculos.h"
#include "ledger/campos.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel *rotulo(QWidget *parent, const char *name, const QString &text, int top)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    Form::place(l, 240, top, 3360, 240);
    return l;
}

// Output boxes pass leitura=true so they can be read and copied but not typed into. Every box has
// the same left edge and width as the labels.
QLineEdit *caixa(QWidget *parent, const char *name, int top, bool leitura = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(leitura);
    Form::place(e, 240, top, 3360, 315);
    return e;
}

} // namespace

frmjurosdesconto::frmjurosdesconto() : Form(nullptr, Qt::Window)
{
    setObjectName("frmjurosdesconto");
    setWindowTitle(QStringLiteral("Calculo de juros e descontos"));
    setClientTwips(3840, 4560);
    setFixedSize(size());

    rotulo(this, "lblorigem", QStringLiteral("Tipo de operação:"), 180);
    cboorigem = new QComboBox(this);
    cboorigem->setObjectName("cboorigem");
    cboorigem->addItems({QStringLiteral("Juros"), QStringLiteral("Desconto")});
    cboorigem->setToolTip(QStringLiteral("Selecione a tipo de operação juros/desconto"));
    place(cboorigem, 240, 420, 3360, 315);
    rotulo(this, "lbltotal", QStringLiteral("Valor total:"), 840);
    txttotal = caixa(this, "txttotal", 1080);
    // The starting labels match index 0, Juros, because operacao runs only when the index changes.
    lbltipo = rotulo(this, "lbltipo", QStringLiteral("Juros:"), 1500);
    txtporcentagem = caixa(this, "txtporcentagem", 1740);
    lblporcentagem = rotulo(this, "lblporcentagem", QStringLiteral("Total de juros:"), 2160);
    txtresultado = caixa(this, "txtresultado", 2400, true);
    lblnovovalor = rotulo(this, "lblnovovalor", QStringLiteral("Novo valor:"), 2820);
    txtnovovalor = caixa(this, "txtnovovalor", 3060, true);
    cmdcalcular = new QPushButton(QStringLiteral("Calcular"), this);
    cmdcalcular->setObjectName("cmdcalcular");
    place(cmdcalcular, 2160, 3660, 1440, 390);

    setTabOrder(cboorigem, txttotal);
    setTabOrder(txttotal, txtporcentagem);
    setTabOrder(txtporcentagem, txtresultado);
    setTabOrder(txtresultado, txtnovovalor);
    setTabOrder(txtnovovalor, cmdcalcular);

    // The three input fields repaint one another; the list takes no typing.
    campos_ = new campos::Campos(this);
    // Shortcuts are off for all three fields. The combo box gets a copy of the same options with
    // only the typing mode changed.
    const campos::Opcoes repinta{.pintura = campos::Pintura::Repinta, .atalhos = false};
    campos::Opcoes lista = repinta;
    lista.digitacao = campos::Digitacao::Nenhuma;
    campos_->campo(cboorigem, lista);
    campos_->campo(txttotal, repinta);
    campos_->campo(txtporcentagem, repinta);

    connect(cboorigem, &QComboBox::currentIndexChanged, this, [this] { operacao(); });
    connect(cmdcalcular, &QPushButton::clicked, this, [this] { calcular(); });
}

void frmjurosdesconto::operacao()
{
    // The choice is made by comparing the caption, so the check depends on the item text staying
    // exactly "Juros".
    const bool juros = cboorigem->currentText() == QLatin1String("Juros");
    lbltipo->setText(juros ? QStringLiteral("Juros:") : QStringLiteral("Desconto:"));
    lblporcentagem->setText(juros ? QStringLiteral("Total de juros:") : QStringLiteral("Total de desconto:"));
}

void frmjurosdesconto::calcular()
{
    const auto r = calculos::jurosdesconto(txttotal->text(), txtporcentagem->text(),
                                           cboorigem->currentText() == QLatin1String("Juros"));
    // An empty result from jurosdesconto is reported as values too large to calculate. In that
    // case the previous results stay in their boxes.
    if (!r) {
        dlg::msgbox(QStringLiteral("Valores muito altos para serem calculados!"), dlg::Exclamation,
                    QStringLiteral("Erro"));
        return;
    }
    txtresultado->setText(r->resultado);
    txtnovovalor->setText(r->novovalor);
}
