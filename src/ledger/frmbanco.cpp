/*
 * Builds the account window in its add or edit mode and saves it. The constructor places every
 * widget in twips, pushes the rows below the name down by 120 in edit mode to make room for the
 * rule, and hands the editable boxes to campos::Campos, whose key callback is atalhos. In edit
 * mode, preencher must run before a save, because salvar passes the record and the listed balance
 * it stored to bancos::alterar. salvar validates, writes on the shared connection, then updates
 * the main and entry windows and closes.
 */
#include "ledger/frmbanco.h"

#include "data/conexao.h"
#include "data/funcbasicas.h"
#include "data/settings.h"
#include "ledger/campos.h"
#include "ledger/frmadicionar.h"
#include "ledger/lancamento.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QFrame>

namespace {

// Every label made here is 240 twips high; only the position, width and text vary.
QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    Form::place(l, left, top, width, 240);
    return l;
}

QLineEdit *edit(QWidget *parent, const char *name, const QString &tip)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setToolTip(tip);
    return e;
}

} // namespace

frmcontabanco::frmcontabanco(Modo m) : Form(nullptr, Qt::Window), modo_(m)
{
    const bool edicao = m == Modo::Editar;
    setObjectName(edicao ? "frmeditarbanco" : "frmbanco");
    setWindowTitle(edicao ? QStringLiteral("Editar Banco/Caixa") : QStringLiteral("Cadastrar Banco/Caixa"));
    const int desce = edicao ? 120 : 0; // the edit window's rule between the name and the current value
    // The window comes out 4800 by 2940 twips when adding and 4800 by 3060 when editing.
    // setFixedSize runs after this call, so the window is locked at that size.
    setClientTwips(4800, 2940 + desce);
    setFixedSize(size());

    label(this, "lblnome", QStringLiteral("Nome:"), 120, 120, 2900);
    txtnome = edit(this, "txtnome", QStringLiteral("Digite o nome do banco ou caixa"));
    // In edit mode the name box is narrowed to 2900 so the opening-balance box at 3140 fits beside
    // it; in add mode the name box spans the full 4560.
    place(txtnome, 120, 360, edicao ? 2900 : 4560, 315);
    label(this, "lblvalorini", QStringLiteral("Valor Inicial:"), 3140, 120, 1540)->setVisible(edicao);
    txtvalorini = edit(this, "txtvalorini", QString());
    place(txtvalorini, 3140, 360, 1540, 315);
    txtvalorini->setVisible(edicao);
    if (edicao) {
        txtnome->setEnabled(false);
        txtvalorini->setEnabled(false);
        auto *regua = new QFrame(this);
        regua->setObjectName("linha");
        regua->setFrameShape(QFrame::HLine);
        regua->setFrameShadow(QFrame::Sunken);
        place(regua, 120, 780, 4560, 60);
    }

    label(this, "lblvalor", edicao ? QStringLiteral("Valor atual:") : QStringLiteral("Valor:"), 120, 840 + desce, 2400);
    txtvalor = edit(this, "txtvalor", QStringLiteral("Digite o valor"));
    place(txtvalor, 120, 1080 + desce, 2400, 315);

    label(this, "lblinfo", QStringLiteral("Informações adicionais (ex: agência, conta):"), 120, 1560 + desce, 4560);
    txtinfo = edit(this, "txtinfo", QStringLiteral("informações adicionais"));
    place(txtinfo, 120, 1800 + desce, 4560, 315);

    cmdinserir =
        new QPushButton(edicao ? QStringLiteral("&Editar Banco/caixa") : QStringLiteral("&Inserir Banco/caixa"), this);
    cmdinserir->setObjectName("cmdinserir");
    place(cmdinserir, 1200, 2340 + desce, 1920, 420);
    cmdcancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdcancelar->setObjectName("cmdcancelar");
    place(cmdcancelar, 3240, 2340 + desce, 1440, 420);

    setTabOrder(txtnome, txtvalor);
    setTabOrder(txtvalor, txtinfo);
    setTabOrder(txtinfo, cmdinserir);
    setTabOrder(cmdinserir, cmdcancelar);

    campos_ = new campos::Campos(this, [this](int k) { atalhos(k); });
    using campos::Pintura;
    const Pintura pintura = edicao ? Pintura::Repinta : Pintura::Simples;
    // In edit mode the disabled name box is not given to campos, and janela is not called; only
    // the value and information boxes are registered.
    if (!edicao) {
        campos_->janela();
        campos_->campo(txtnome, {.pintura = pintura});
    }
    campos_->dinheiro(txtvalor, campos::Vazio::Zero, {.pintura = pintura});
    campos_->campo(txtinfo, {.pintura = pintura});

    connect(cmdinserir, &QPushButton::clicked, this, &frmcontabanco::salvar);
    connect(cmdcancelar, &QPushButton::clicked, this, &QWidget::close);

    // The load: on top, connection open.
    janelatopo(QStringLiteral("ativo"), this);
    data::abrirconexao();
}

void frmcontabanco::atalhos(int key)
{
    if (key == 67)
        cmdcancelar->click();
    else if (key == (modo_ == Modo::Editar ? 69 : 73))
        cmdinserir->click();
}

void frmcontabanco::avisar(const QString &texto)
{
    // The on-top state is lifted while the modal message box is open and restored once it returns,
    // in that order.
    janelatopo(QStringLiteral("desativo"), this);
    dlg::msgbox(texto, dlg::Exclamation, QStringLiteral("Erro"));
    janelatopo(QStringLiteral("ativo"), this);
}

// Stores the record and the listed text so that salvar can pass them to bancos::alterar. The value
// box starts with the listed text, and the opening balance is shown as "R$ " followed by
// fmt::money of saldo.
void frmcontabanco::preencher(const bancos::Registro &r, const QString &listado)
{
    lido_ = r;
    listado_ = listado;
    txtnome->setText(r.banco);
    txtvalor->setText(listado);
    txtinfo->setText(r.informacoes);
    txtvalorini->setText(QStringLiteral("R$ ") + fmt::money(r.saldo));
}

void frmcontabanco::salvar()
{
    // concluir runs before any text is read, so the check and the write both see the boxes as
    // concluir leaves them.
    campos_->concluir();
    const bool edicao = modo_ == Modo::Editar;
    // An empty string from bancos::recusa means the input is accepted; any other text is shown to
    // the user and nothing is written.
    const QString recusa = bancos::recusa(txtvalor->text(), txtnome->text());
    if (!recusa.isEmpty()) {
        avisar(recusa);
        return;
    }
    try {
        data::abrirconexao();
        if (edicao)
            bancos::alterar(data::conexao(), lido_, txtinfo->text(), txtvalor->text(), listado_);
        else
            bancos::adicionar(data::conexao(), txtnome->text(), txtvalor->text(), txtinfo->text());
    } catch (const data::DbError &e) {
        // On a DbError the window stays open, showing the error text prefix followed by the
        // message, so the user can correct the input and try again.
        avisar(lancamento::textoErro() + e.message());
        return;
    }
    // The window is hidden before the main window is told of the change, and is closed only at the
    // end.
    hide();
    if (settings::get(settings::key::ExibirPrincipal) == QLatin1String("1"))
        lancamento::avisar(lancamento::principal().bancos);
    // The entry window gets the new account when it is open; it is not made for this.
    if (!edicao && forms::loaded<frmadicionar>()) {
        frmadicionar *a = forms::form<frmadicionar>();
        if (a->isVisible()) {
            a->carregarbanco();
            // The name typed in txtnome is put into the origin box after carregarbanco has
            // refilled the box's items.
            a->cboorigem->setEditText(txtnome->text());
        }
    }
    close();
}
