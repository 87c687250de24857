/*
 * Builds the instalment-interest window and runs its single calculation. The constructor lays out
 * the schedule list with two result boxes under it on the left and the inputs on the right. It
 * hands the four text inputs and the date box to a campos::Campos helper and connects the button
 * to calcular. calcular passes the raw box texts, the chosen interest mode and the start date to
 * calculos::simular. It then either reports the failure that call returns or replaces the list
 * rows and both totals with the new result.
 */
#include "ledger/frmjurosparcelado.h"

#include "ledger/calculos.h"
#include "ledger/campos.h"
#include "ledger/parcelas.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/listview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Creates a caption of the fixed 240-twip label height, owned by parent. No pointer is returned
// because no caption here is changed after layout.
void rotulo(QWidget *parent, const QString &text, int left, int top, int width = 2400)
{
    auto *l = new QLabel(text, parent);
    Form::place(l, left, top, width, 240);
}

// Creates a text box of the fixed 315-twip height, owned by parent, with its object name converted
// from Latin-1.
QLineEdit *caixa(QWidget *parent, const char *name, int left, int top, int width = 2400)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    Form::place(e, left, top, width, 315);
    return e;
}

} // namespace

frmjurosparcelado::frmjurosparcelado() : Form(nullptr, Qt::Window)
{
    setObjectName("frmjurosparcelado");
    setWindowTitle(QStringLiteral("Calculo de juro em parcelas"));
    setClientTwips(8400, 5520);
    // Locks the window at the size setClientTwips just gave it, because every widget below is
    // placed at absolute twip positions.
    setFixedSize(size());

    // The list with the two results under it at the left; the inputs in one
    // column at the right.
    lstmeses = new ListView(this);
    lstmeses->setObjectName("lstmeses");
    // Builds one column description. The kind defaults to Text and is set only for the due-date
    // column (Date) and the value column (Amount).
    auto col = [](const char *header, int width, ListModel::Kind kind = ListModel::Kind::Text) {
        ListModel::Column c;
        c.header = QString::fromUtf8(header);
        c.widthTwips = width;
        c.kind = kind;
        return c;
    };
    lstmeses->listModel()->setColumns({col("Parcela", 780), col("Vencimento", 2460, ListModel::Kind::Date),
                                       col("Valor", 1700, ListModel::Kind::Amount)});
    // Runs after setColumns so the view picks up the headers, widths and kinds just given to the
    // model.
    lstmeses->applyColumns();
    place(lstmeses, 120, 120, 5280, 4200);
    rotulo(this, QStringLiteral("Valor total(juros):"), 120, 4440, 2520);
    txttotaljuros = caixa(this, "txttotaljuros", 120, 4680, 2520);
    rotulo(this, QStringLiteral("Total de juros:"), 2880, 4440, 2520);
    txtvalorjuros = caixa(this, "txtvalorjuros", 2880, 4680, 2520);
    // The two result boxes are output only. Being disabled as well as read-only, they take neither
    // typing nor focus.
    for (QLineEdit *e : {txttotaljuros, txtvalorjuros}) {
        e->setReadOnly(true);
        e->setEnabled(false);
    }

    // Left edge of the input column. Each caption sits 240 twips above its box, and the
    // caption/box pairs are 660 twips apart: 120/360, 780/1020, 1440/1680, 2100/2340.
    const int x = 5640;
    rotulo(this, QStringLiteral("Valor total"), x, 120);
    txtvalor = caixa(this, "txtvalor", x, 360);
    rotulo(this, QStringLiteral("Numero de parcelas"), x, 780);
    txtparcelas = caixa(this, "txtparcelas", x, 1020);
    rotulo(this, QStringLiteral("Dias entre as parcelas"), x, 1440);
    txtdias = caixa(this, "txtdias", x, 1680);
    rotulo(this, QStringLiteral("Porcentagem de juros"), x, 2100);
    txtjurosmes = caixa(this, "txtjurosmes", x, 2340);
    optmes = new QRadioButton(QStringLiteral("Juros ao mês"), this);
    optmes->setObjectName("optmes");
    place(optmes, x, 2760, 2400, 255);
    optfixo = new QRadioButton(QStringLiteral("Juros fixo"), this);
    optfixo->setObjectName("optfixo");
    place(optfixo, x, 3060, 2400, 255);
    // Fixed interest is the default. Both radio buttons share this parent, so Qt's auto-exclusive
    // behaviour keeps exactly one of them checked.
    optfixo->setChecked(true);
    rotulo(this, QStringLiteral("Data inicial"), x, 3420);
    txtdata = new DateBox(this);
    txtdata->setObjectName("txtdata");
    place(txtdata, x, 3660, 2400, 315);
    txtdata->setDate(appclock::today());
    cmdcalcular = new QPushButton(QStringLiteral("Calcular"), this);
    cmdcalcular->setObjectName("cmdcalcular");
    place(cmdcalcular, x, 4140, 2400, 390);

    // Tab order runs from the mode buttons through the inputs to the button and then the list. The
    // disabled result boxes are not part of the chain.
    setTabOrder(optmes, optfixo);
    setTabOrder(optfixo, txtvalor);
    setTabOrder(txtvalor, txtparcelas);
    setTabOrder(txtparcelas, txtdias);
    setTabOrder(txtdias, txtjurosmes);
    setTabOrder(txtjurosmes, txtdata);
    setTabOrder(txtdata, cmdcalcular);
    setTabOrder(cmdcalcular, lstmeses);

    // Entering a field paints the others white, leaving one paints them all.
    campos_ = new campos::Campos(this);
    // One set of options for all five inputs. Shortcuts are off, which matches the Campos helper
    // being built without a key callback.
    const campos::Opcoes todos{.pintura = campos::Pintura::RepintaTodos, .atalhos = false};
    for (QLineEdit *e : {txtvalor, txtparcelas, txtdias, txtjurosmes})
        campos_->campo(e, todos);
    campos_->data(txtdata, false, todos);

    connect(cmdcalcular, &QPushButton::clicked, this, [this] { calcular(); });
}

// Every input goes to simular as raw text; parsing and range checks happen there, not here.
void frmjurosparcelado::calcular()
{
    const calculos::ResultadoSimulacao r = calculos::simular(txtvalor->text(), txtparcelas->text(), txtdias->text(),
                                                             txtjurosmes->text(), optmes->isChecked(), txtdata->date());
    // Each failure shows its message and returns before anything is written, so the list and both
    // boxes keep the previous schedule. The instalment and date failures also move focus to the
    // box at fault; the value failure leaves focus where it was.
    if (r.falha == calculos::Falha::Parcelas) {
        dlg::msgbox(parcelas::textoMaxParcelas(), dlg::Exclamation, QStringLiteral("Erro"));
        txtparcelas->setFocus();
        return;
    }
    if (r.falha == calculos::Falha::Data) {
        dlg::msgbox(QStringLiteral("A data digitada é invalida!"), dlg::Exclamation, QStringLiteral("Erro"));
        txtdata->setFocus();
        return;
    }
    if (r.falha == calculos::Falha::Valor) {
        dlg::msgbox(QStringLiteral("Valores muito altos para serem calculados!"), dlg::Exclamation,
                    QStringLiteral("Erro"));
        return;
    }
    // Reached only when simular reported no failure: the rows replace the whole list, then both
    // totals are set.
    lstmeses->listModel()->setTextRows(r.simulacao.linhas);
    txttotaljuros->setText(r.simulacao.total);
    txtvalorjuros->setText(r.simulacao.juros);
}
