/*
 * A single window class for adding or editing a bank movement. The Modo passed to the constructor
 * sets the title, object names, save-button caption and starting values. The constructor lays out
 * the fields and registers them with campos::Campos, which routes Alt keys to atalhos. It fills
 * both account boxes through contas and hides the destination until tipoEscolhido or preencher
 * shows it. salvar checks the fields through movimentos::recusa, then adds a new row or rewrites
 * the row preencher recorded in lido_. On success it hides the window, notifies the main window if
 * the setting asks for it, and closes. An edit window therefore needs preencher called before its
 * save.
 */
#include "ledger/frmmovimentobanc.h"

#include "data/conexao.h"
#include "data/funcbasicas.h"
#include "data/settings.h"
#include "ledger/campos.h"
#include "ledger/lancamento.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"

namespace {

// Returns the label so callers can keep one; lbldestino is kept because it is shown and hidden
// together with cbodestino.
QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    Form::place(l, left, top, width, 240);
    return l;
}

// A pick list chosen from its items; its text may also be one the list
// lacks (a stored row's), but the user cannot type.
QComboBox *lista(QWidget *parent, const char *name, const QStringList &items = {})
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    // With NoInsert, pressing Enter in the box never adds its text as a new item.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setReadOnly(true);
    // Up to 16 items show before the drop-down list scrolls.
    c->setMaxVisibleItems(16);
    c->addItems(items);
    return c;
}

} // namespace

FormMovimentoBancario::FormMovimentoBancario(Modo m) : Form(nullptr, Qt::Window), modo_(m)
{
    // The mode decides the object name, title, tooltips, save caption, initial texts and how
    // contas loads the accounts.
    const bool edicao = m == Modo::Editar;
    setObjectName(edicao ? "frmeditarbancario" : "frmmovimentobanc");
    setWindowTitle(edicao ? QStringLiteral("Editar Movimento bancário")
                          : QStringLiteral("Adicionar Movimento Bancário"));
    setClientTwips(6000, 3840);
    setFixedSize(size());

    label(this, "lblmovimento", QStringLiteral("Tipo de movimento:"), 120, 120, 3000);
    cbomovimento = lista(this, "cbomovimento", movimentos::tipos());
    cbomovimento->setToolTip(QStringLiteral("Selecione o tipo de movimento bancário desta transação"));
    place(cbomovimento, 120, 360, 5760, 315);

    label(this, "lblorigem", QStringLiteral("Conta origem:"), 120, 840, 2820);
    cboorigem = lista(this, "cboorigem");
    cboorigem->setToolTip(QStringLiteral("Selecione a conta de origem desta operação(para castrar uma conta "
                                         "utilize a guia movimento de báncario)"));
    place(cboorigem, 120, 1080, 2820, 315);
    lbldestino = label(this, "lbldestino", QStringLiteral("Conta destino:"), 3060, 840, 2820);
    cbodestino = lista(this, "cbodestino");
    cbodestino->setToolTip(QStringLiteral("Seleciona a conta de destino da transação"));
    place(cbodestino, 3060, 1080, 2820, 315);

    label(this, "lbldata", QStringLiteral("Data:"), 120, 1560, 1800);
    txtdata = new DateBox(this);
    txtdata->setObjectName("txtdata");
    place(txtdata, 120, 1800, 1800, 315);
    label(this, "lblvalor", QStringLiteral("Valor:"), 2040, 1560, 2400);
    txtvalor = new QLineEdit(this);
    txtvalor->setObjectName("txtvalor");
    txtvalor->setToolTip(QStringLiteral("Digite o valor"));
    place(txtvalor, 2040, 1800, 2400, 315);

    label(this, "lblinfo", QStringLiteral("Informações adicionais:"), 120, 2280, 5760);
    txtinfo = new QLineEdit(this);
    txtinfo->setObjectName("txtinfo");
    txtinfo->setToolTip(edicao ? QStringLiteral("Informações adicionais")
                               : QStringLiteral("Informações adicionais sobre a transação"));
    place(txtinfo, 120, 2520, 5760, 315);

    label(this, "lblestatus", QStringLiteral("Estatus:"), 120, 3000, 2400);
    cboestatus = lista(this, "cboestatus", movimentos::estatus());
    cboestatus->setToolTip(QStringLiteral("Estatus da operação"));
    place(cboestatus, 120, 3240, 2400, 315);

    // The & marks the Alt mnemonic of each caption (E or A), the same letters atalhos accepts for
    // the save.
    cmdsalvar = new QPushButton(edicao ? QStringLiteral("&Editar dados") : QStringLiteral("&Adicionar"), this);
    cmdsalvar->setObjectName(edicao ? "cmdeditar" : "cmdadicionar");
    place(cmdsalvar, 2640, 3180, 1560, 420);
    cmdcancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdcancelar->setObjectName("cmdcancelar");
    place(cmdcancelar, 4320, 3180, 1560, 420);

    // Chains each widget to the next in this list, from the type box through to cancel.
    const QList<QWidget *> ordem = {cbomovimento, cboorigem,  cbodestino, txtdata,    txtvalor,
                                    txtinfo,      cboestatus, cmdsalvar,  cmdcancelar};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    // The callback routes Alt+key presses from the registered fields to atalhos.
    campos_ = new campos::Campos(this, [this](int k) { atalhos(k); });
    campos_->janela();
    using campos::Digitacao;
    using campos::Pintura;
    // Options for the four pick lists: repainted like the other fields, but with no typing
    // handled.
    const campos::Opcoes escolha{.pintura = Pintura::Repinta, .digitacao = Digitacao::Nenhuma};
    campos_->campo(cbomovimento, escolha);
    campos_->campo(cboorigem, escolha);
    campos_->campo(cbodestino, escolha);
    campos_->data(txtdata, true, {.pintura = Pintura::Repinta});
    campos_->dinheiro(txtvalor, campos::Vazio::Reais, {.pintura = Pintura::Repinta});
    campos_->campo(txtinfo, {.pintura = Pintura::Repinta});
    campos_->campo(cboestatus, escolha);

    // QComboBox::activated fires only when the user chooses an item. The setEditText calls below
    // and in preencher do not trigger it, so preencher sets the destination visibility itself.
    connect(cbomovimento, &QComboBox::activated, this, &FormMovimentoBancario::tipoEscolhido);
    connect(cmdsalvar, &QPushButton::clicked, this, &FormMovimentoBancario::salvar);
    connect(cmdcancelar, &QPushButton::clicked, this, &QWidget::close);

    // The load.
    janelatopo(QStringLiteral("ativo"), this);
    // The add window starts as a deposit, Pendente, dated today. The edit window starts blank and
    // waits for preencher.
    cbomovimento->setEditText(edicao ? QString() : movimentos::deposito());
    cboestatus->setEditText(edicao ? QString() : QStringLiteral("Pendente"));
    if (!edicao)
        txtdata->setDate(appclock::today());
    // The destination starts hidden in both modes, whatever the starting type is.
    mostrarDestino(false);
    // Runs last, so the account boxes are filled after the other starting values are set.
    contas();
}

void FormMovimentoBancario::contas()
{
    // The add window reads the accounts as the table keeps them and leaves
    // both boxes on the last one; the edit window lists them by name and the
    // opener fills the boxes.
    const bool edicao = modo_ == Modo::Editar;
    QStringList nomes;
    try {
        data::abrirconexao();
        data::Recordset rs = data::conexao().query(edicao ? QStringLiteral("select * from banco order by banco")
                                                          : QStringLiteral("select * from banco"));
        // Reads the bank column of every row until end of file.
        for (rs.movefirst(); !rs.eof(); rs.movenext())
            nomes << rs.text("banco");
    } catch (const data::DbError &) {
        // The boxes keep the names read up to the failure.
    }
    for (QComboBox *c : {cboorigem, cbodestino}) {
        c->addItems(nomes);
        // Example: reading accounts A, B and C in the add window leaves both boxes showing C. With
        // no rows read, or in the edit window, both boxes show empty text.
        c->setEditText(edicao || nomes.isEmpty() ? QString() : nomes.last());
    }
}

void FormMovimentoBancario::mostrarDestino(bool on)
{
    cbodestino->setVisible(on);
    lbldestino->setVisible(on);
}

void FormMovimentoBancario::tipoEscolhido()
{
    // Shows or hides the destination by asking movimentos::mostraDestino about the chosen type
    // text.
    mostrarDestino(movimentos::mostraDestino(cbomovimento->currentText()));
}

void FormMovimentoBancario::atalhos(int key)
{
    if (key == 67)
        cmdcancelar->click();
    else if (key == (modo_ == Modo::Editar ? 69 : 65))
        cmdsalvar->click();
}

// Copies the current text of every field as it stands, including the destination box even while it
// is hidden.
movimentos::Movimento FormMovimentoBancario::movimento() const
{
    movimentos::Movimento m;
    m.estatus = cboestatus->currentText();
    m.origem = cboorigem->currentText();
    m.destino = cbodestino->currentText();
    m.data = txtdata->date();
    m.movimento = cbomovimento->currentText();
    m.informacoes = txtinfo->text();
    m.valor = txtvalor->text();
    return m;
}

// Sets janelatopo to "desativo" while the message box is open, then back to "ativo", the state the
// constructor set.
void FormMovimentoBancario::avisar(const QString &texto)
{
    janelatopo(QStringLiteral("desativo"), this);
    dlg::msgbox(texto, dlg::Exclamation, QStringLiteral("Erro"));
    janelatopo(QStringLiteral("ativo"), this);
}

void FormMovimentoBancario::salvar()
{
    // Called before movimento() reads the fields.
    campos_->concluir();
    const bool edicao = modo_ == Modo::Editar;
    // An empty string means the movement was accepted; any other text is the message to show.
    const QString recusa = movimentos::recusa(movimento(), edicao);
    if (!recusa.isEmpty()) {
        avisar(recusa);
        return;
    }
    // Done after recusa accepted an empty origin and before movimento() is read a second time. The
    // stored row therefore gets "-" as its origin.
    if (cboorigem->currentText().isEmpty())
        cboorigem->setEditText(QStringLiteral("-"));
    try {
        data::abrirconexao();
        if (edicao)
            movimentos::alterar(data::conexao(), lido_, movimento());
        else
            movimentos::adicionar(data::conexao(), movimento());
    } catch (const data::DbError &e) {
        // A row changed or removed since it was read is told here too (StaleRow).
        avisar(lancamento::textoErro() + e.message());
        // On a failed save the window stays open with everything the user entered.
        return;
    }
    // The window is hidden before the main window is notified and closed only after that.
    hide();
    // The main window is notified only when the ExibirPrincipal setting is exactly "1".
    if (settings::get(settings::key::ExibirPrincipal) == QLatin1String("1"))
        lancamento::avisar(lancamento::principal().movimentos);
    close();
}

void FormMovimentoBancario::preencher(const movimentos::Registro &r)
{
    // Kept for salvar, which passes it to movimentos::alterar as the row to rewrite.
    lido_ = r.imagem;
    const movimentos::Movimento &m = r.movimento;
    txtdata->setDate(m.data);
    cbomovimento->setEditText(m.movimento);
    cboorigem->setEditText(m.origem);
    cbodestino->setEditText(m.destino);
    txtvalor->setText(m.valor);
    cboestatus->setEditText(m.estatus);
    txtinfo->setText(m.informacoes);
    // Compares the stored type with the transfer type directly, because setEditText does not emit
    // activated and tipoEscolhido never runs here.
    mostrarDestino(m.movimento == movimentos::transferencia());
}
