/*
 * Builds and runs the window that adds or edits one payable or receivable. Widgets are placed in
 * twips and registered with campos::Campos, which handles Enter, Alt shortcuts and money and date
 * fields. The caption of cmdinserir decides the mode, the book and whether this is an insert.
 * inserir collects the fields through entrada() and checks them; for an edit it checks that
 * lblcodigo's key matches the row preencher stored in lido_, then saves through
 * lancamento::salvar. salvo_ records that at least one save succeeded, so closeEvent can notify
 * the main window's hooks. Choosing a product or leaving the quantity fills the cost from the
 * product table.
 */
#include "ledger/frmadicionar.h"
#include "contacts/frmcadcontato.h"

#include "data/conexao.h"
#include "data/formats.h"
#include "data/funcbasicas.h"
#include "data/settings.h"
#include "ledger/campos.h"
#include "ledger/frmbanco.h"
#include "ledger/frmcentro.h"
#include "ledger/listas.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QCloseEvent>

using lancamento::Livro;

namespace {

// Every label is 240 twips tall; only its position and width vary.
QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    Form::place(l, left, top, width, 240);
    return l;
}

// A pick list whose text may be any name (also one missing from its list, as
// a stored row may hold); `digitavel` tells whether the user may type it.
QComboBox *combo(QWidget *parent, const QString &name, bool digitavel)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    // The box is editable even when the user may not type in it, so setEditText can show a stored
    // name that is absent from the list. NoInsert stops typed text from being added as a new item.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(16);
    if (!digitavel)
        c->lineEdit()->setReadOnly(true);
    return c;
}

QLineEdit *edit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// The window comes from forms::form<W>() and is brought to the front and given focus, so a
// repeated click raises the same register.
template <class W> void mostrar()
{
    W *w = forms::form<W>();
    w->show();
    w->raise();
    w->activateWindow();
}

// "R$" comes first, and the constructor also makes it the currency shown by default.
QStringList moedas()
{
    return {QStringLiteral("R$"), QStringLiteral("$"), QString::fromUtf8("€"), QString::fromUtf8("¥"),
            QString::fromUtf8("£")};
}

} // namespace

frmadicionar::frmadicionar() : Form(nullptr, Qt::Window)
{
    setObjectName("frmadicionar");
    setWindowTitle(QStringLiteral("Adicionar"));
    setClientTwips(8040, 6120);
    // The size is fixed at whatever setClientTwips produced, so the window cannot be resized.
    setFixedSize(size());

    const QString tipCadastrar = QStringLiteral("Cadastrar novo");
    // Tab-only focus keeps a click on a "+" button from taking focus away from the field being
    // filled. Each button starts disabled.
    auto plus = [&](const QString &name) {
        auto *b = new QPushButton(QStringLiteral("+"), this);
        b->setObjectName(name);
        b->setToolTip(tipCadastrar);
        b->setFocusPolicy(Qt::TabFocus);
        b->setEnabled(false);
        return b;
    };

    // Left column at 120 twips, right column at 3960; a label above each field.
    label(this, "lblorigem", QStringLiteral("Conta origem:"), 120, 120, 3000);
    cboorigem = combo(this, "cboorigem", false);
    cboorigem->setToolTip(QString::fromUtf8("Selecione a conta de origem desta operação(para castrar uma conta "
                                            "utilize a guia movimento de báncario)"));
    place(cboorigem, 120, 360, 3240, 315);
    cmdbancoinc = plus("cmdbancoinc");
    place(cmdbancoinc, 3405, 360, 375, 315);

    label(this, "lbldocumento", QStringLiteral("Documento:"), 3960, 120, 3000);
    txtdocumento = edit(this, "txtdocumento");
    txtdocumento->setToolTip(QStringLiteral("Coloque o numero do documento, nota fiscal, ordem de serviço, numero "
                                            "da nota, etc (campo opcional)"));
    place(txtdocumento, 3960, 360, 3960, 315);

    label(this, "lbldata", QStringLiteral("Data:"), 120, 840, 1800);
    txtdata = new DateBox(this);
    txtdata->setObjectName("txtdata");
    place(txtdata, 120, 1080, 1800, 315);

    ldldescricao = label(this, "ldldescricao", QString::fromUtf8("Descrição ou Plano de conta:"), 3960, 840, 3960);
    // This box accepts typing because it holds either an account-plan name or a free description.
    txtdescricao = combo(this, "txtdescricao", true);
    txtdescricao->setToolTip(
        QString::fromUtf8("Selecione o plano de conta ou digite uma descrição para a despesa/receita"));
    place(txtdescricao, 3960, 1080, 3540, 315);
    cmddescinc = plus("cmddescinc");
    place(cmddescinc, 7545, 1080, 375, 315);

    lblttipo = label(this, "lblttipo", QStringLiteral("Nome do Fornecedor(credor):"), 120, 1560, 3600);
    cbotipo = combo(this, "cbotipo", true);
    cbotipo->setToolTip(QStringLiteral("Selecione o fornecedor/cliente"));
    place(cbotipo, 120, 1800, 3240, 315);
    cmdforncliinc = plus("cmdforncliinc");
    place(cmdforncliinc, 3405, 1800, 375, 315);

    label(this, "lblproduto", QStringLiteral("Produto (se tiver relacionado ao estoque):"), 3960, 1560, 3960);
    cboproduto = combo(this, "cboproduto", false);
    place(cboproduto, 3960, 1800, 3960, 315);

    label(this, "lblqtde", QStringLiteral("Quantidade:"), 120, 2280, 1500);
    txtqtde = edit(this, "txtqtde");
    // The quantity starts at 1, so a product's cost is taken once unless the user changes it.
    txtqtde->setText(QStringLiteral("1"));
    place(txtqtde, 120, 2520, 1500, 315);

    label(this, "lblmoeda", QStringLiteral("Moeda:"), 1860, 2280, 1500);
    cbomoeda = combo(this, "cbomoeda", false);
    cbomoeda->setToolTip(QStringLiteral("Selecione o tipo de moeda"));
    cbomoeda->addItems(moedas());
    cbomoeda->setEditText(QStringLiteral("R$"));
    place(cbomoeda, 1860, 2520, 1500, 315);

    label(this, "lblvalor", QStringLiteral("Valor final:"), 3960, 2280, 1860);
    txtvalor = edit(this, "txtvalor");
    txtvalor->setToolTip(QStringLiteral("Digite o valor"));
    place(txtvalor, 3960, 2520, 1860, 315);

    lblcusto = label(this, "lblcusto", QStringLiteral("Valor de custo:"), 6060, 2280, 1860);
    txtcusto = edit(this, "txtcusto");
    txtcusto->setToolTip(QStringLiteral("Digite o valor"));
    place(txtcusto, 6060, 2520, 1860, 315);

    label(this, "lblvencimento", QStringLiteral("Vencimento / Pgto:"), 120, 3000, 1800);
    txtvencimento = new DateBox(this);
    txtvencimento->setObjectName("txtvencimento");
    place(txtvencimento, 120, 3240, 1800, 315);

    label(this, "lblestatus", QStringLiteral("Estatus:"), 3960, 3000, 3960);
    cboestatus = combo(this, "cboestatus", false);
    cboestatus->setToolTip(QString::fromUtf8("Estatus da operação"));
    cboestatus->addItems({QStringLiteral("Pendente"), QString::fromUtf8("Concluído")});
    cboestatus->setEditText(QStringLiteral("Pendente"));
    place(cboestatus, 3960, 3240, 3960, 315);

    label(this, "lblinfo", QString::fromUtf8("Informações adicionais:"), 120, 3720, 3600);
    txtinfo = new QPlainTextEdit(this);
    txtinfo->setObjectName("txtinfo");
    txtinfo->setToolTip(QString::fromUtf8("informações adicionais"));
    txtinfo->setTabChangesFocus(true);
    txtinfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(txtinfo, 120, 3960, 7800, 900);

    chkcontinuar =
        new QCheckBox(QString::fromUtf8("Não atualizar o banco de dados agora para continuar inserindo contas"), this);
    chkcontinuar->setObjectName("chkcontinuar");
    chkcontinuar->setToolTip(QString::fromUtf8("Marque está opção para que o software não carregue o banco de dados "
                                               "e você possa continuar inserindo dados."));
    place(chkcontinuar, 120, 4980, 7800, 300);

    cmdinserir = new QPushButton(QStringLiteral("&Inserir despesa"), this);
    cmdinserir->setObjectName("cmdinserir");
    place(cmdinserir, 4200, 5460, 1800, 420);
    cmdcancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdcancelar->setObjectName("cmdcancelar");
    place(cmdcancelar, 6120, 5460, 1800, 420);

    // The key stays in an invisible label; inserir parses it with lancamento::chave when the mode
    // is an edit.
    lblcodigo = new QLabel(this);
    lblcodigo->setObjectName("lblcodigo");
    lblcodigo->hide();

    // Enter and Tab follow the order of the fields as the user fills them in.
    const QList<QWidget *> order = {cboorigem,  txtdocumento,  txtdata,      txtdescricao, cbotipo,
                                    cboproduto, txtqtde,       cbomoeda,     txtvalor,     txtvencimento,
                                    txtinfo,    cboestatus,    cmdinserir,   cmdcancelar,  cmdbancoinc,
                                    cmddescinc, cmdforncliinc, chkcontinuar, txtcusto};
    // Each widget is chained to the next. The order puts the "+" buttons, the continue box and
    // txtcost after Cancel, not in their screen positions.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Campos reports Alt+key presses back through atalhos.
    campos_ = new campos::Campos(this, [this](int k) { atalhos(k); });
    campos_->janela();
    using campos::Digitacao;
    using campos::Pintura;
    campos_->campo(cboorigem, {.digitacao = Digitacao::Nenhuma});
    campos_->campo(txtdocumento);
    campos_->data(txtdata);
    campos_->campo(txtdescricao);
    campos_->campo(cbotipo);
    // The product box and the quantity take no painting, Enter handling or shortcuts from Campos;
    // they react to being chosen and being left instead.
    campos_->campo(
        cboproduto,
        {.pintura = Pintura::Nenhuma, .enter = false, .atalhos = false, .digitacao = Digitacao::NenhumaNemEnter});
    campos_->campo(txtqtde, {.pintura = Pintura::Nenhuma, .enter = false, .atalhos = false});
    campos_->campo(cbomoeda, {.digitacao = Digitacao::Nenhuma});
    campos_->dinheiro(txtvalor);
    campos_->data(txtvencimento);
    campos_->campo(txtinfo);
    campos_->campo(cboestatus, {.digitacao = Digitacao::Nenhuma});
    campos_->campo(chkcontinuar, {.pintura = Pintura::Nenhuma, .enter = false, .atalhos = true});
    campos_->dinheiro(txtcusto, campos::Vazio::Zero, {.enter = false}, false);

    connect(cmdinserir, &QPushButton::clicked, this, &frmadicionar::inserir);
    connect(cmdcancelar, &QPushButton::clicked, this, &QWidget::close);
    // The new-account and new-centre buttons: the window leaves the top so the register shows above it.
    cmdbancoinc->setEnabled(true);
    cmddescinc->setEnabled(true);
    connect(cmdbancoinc, &QPushButton::clicked, this, [this] {
        janelatopo(QStringLiteral("desativo"), this);
        mostrar<frmbanco>();
    });
    connect(cmddescinc, &QPushButton::clicked, this, [this] {
        janelatopo(QStringLiteral("desativo"), this);
        // The register is chosen from lblttipo's text. The payables caption, compared ignoring
        // case and surrounding spaces, opens cost centres; any other caption opens profit centres.
        if (lblttipo->text().trimmed().toUpper() == QStringLiteral("Nome do fornecedor(credor):").toUpper())
            mostrar<frmcentrocusto>();
        else
            mostrar<frmcentrolucro>();
    });
    connect(cmdforncliinc, &QPushButton::clicked, this, [this] {
        // In payables mode this button does nothing. Otherwise the client register opens with add
        // captions, and carregar runs after show.
        if (lblttipo->text().trimmed().toUpper() == QStringLiteral("Nome do fornecedor(credor):").toUpper())
            return;
        janelatopo(QStringLiteral("desativo"), this);
        frmcadcli *d = forms::form<frmcadcli>();
        d->show();
        d->setWindowTitle(QStringLiteral("Adicionar cliente"));
        d->cmdok->setText(QStringLiteral("Adicionar cliente"));
        d->carregar();
        d->raise();
        d->activateWindow();
    });
    connect(cboproduto, &QComboBox::activated, this, &frmadicionar::produtoEscolhido);
    // Only leaving txtqtde recomputes the cost; leaving any other field is ignored here.
    connect(campos_, &campos::Campos::saiu, this, [this](QWidget *w) {
        if (w == txtqtde)
            quantidadeDeixada();
    });

    // The window asks to stay on top; each dialog or register opened from it first calls
    // janelatopo with "desativo" so that window shows above.
    janelatopo(QStringLiteral("ativo"), this);
    txtdata->setDate(appclock::today());
}

void frmadicionar::carregarbanco()
{
    listas::carregar(cboorigem, QStringLiteral("select * from banco order by [banco]"), QStringLiteral("banco"), false);
}

void frmadicionar::carregarfornecedor()
{
    listas::carregar(cbotipo, QStringLiteral("select * from fornecedor order by nome"), QStringLiteral("nome"), true);
}

void frmadicionar::carregarcliente()
{
    listas::carregar(cbotipo, QStringLiteral("select * from cliente order by nome"), QStringLiteral("nome"), true);
}

void frmadicionar::planopagar()
{
    // Both account-plan loaders sort by descricao, so here profit centres are alphabetical even
    // though the profit register lists them by rowid.
    listas::carregar(txtdescricao, QStringLiteral("Select * from pcontapagar order by descricao"),
                     QStringLiteral("descricao"), true);
}

void frmadicionar::planoreceber()
{
    listas::carregar(txtdescricao, QStringLiteral("Select * from pcontareceber order by descricao"),
                     QStringLiteral("descricao"), true);
}

void frmadicionar::produtos()
{
    // The product box falls back to "-", and inserir reads "-" as no product and skips the stock
    // warning.
    listas::carregar(cboproduto, QStringLiteral("Select [produto] from produto"), QStringLiteral("produto"), true,
                     QStringLiteral("-"));
}

void frmadicionar::atalhos(int key)
{
    // Any other key is ignored.
    if (key == 67)
        cmdcancelar->click();
    else if (key == 73)
        cmdinserir->click();
}

// Each value is read as the box currently shows it, with no trimming or checking; dates come from
// the DateBox widgets.
lancamento::Entrada frmadicionar::entrada() const
{
    lancamento::Entrada e;
    e.estatus = cboestatus->currentText();
    e.origem = cboorigem->currentText();
    e.nome = cbotipo->currentText();
    e.data = txtdata->date();
    e.descricao = txtdescricao->currentText();
    e.documento = txtdocumento->text();
    e.informacoes = txtinfo->toPlainText();
    e.valor = txtvalor->text();
    e.vencimento = txtvencimento->date();
    e.custo = txtcusto->text();
    e.produto = cboproduto->currentText();
    e.qtde = txtqtde->text();
    e.moeda = cbomoeda->currentText();
    return e;
}

void frmadicionar::inserir()
{
    // Campos finishes its fields before anything is read, so entrada() sees the text Campos leaves
    // in the boxes.
    campos_->concluir();
    // Everything below, including the book, the success message and whether this is an edit, is
    // derived from the button's caption alone.
    const lancamento::Modo modo = lancamento::modo(cmdinserir->text());
    const Livro livro = lancamento::livro(modo);
    const bool insercao = lancamento::insercao(modo);

    // Around each message box the window gives up its top position and then takes it back, so the
    // box shows above it.
    const QStringList faltando = lancamento::emBranco(entrada());
    if (!faltando.isEmpty()) {
        janelatopo(QStringLiteral("desativo"), this);
        dlg::msgbox(lancamento::mensagemEmBranco(faltando), dlg::Exclamation, QStringLiteral("Erro"));
        janelatopo(QStringLiteral("ativo"), this);
        return;
    }
    // The "-" is written into the box before entrada() is called again, so the row saved carries
    // "-" instead of an empty origin.
    if (cboorigem->currentText().isEmpty())
        cboorigem->setEditText(QStringLiteral("-"));
    const lancamento::Entrada e = entrada();

    try {
        lancamento::linha(livro, e); // an unreadable amount stops here, before any warning
        if (!insercao) {
            // An unreadable or empty key in lblcodigo stops the edit with a message before the
            // database is opened.
            const auto k = lancamento::chave(lblcodigo->text());
            if (!k)
                throw data::DbError(QStringLiteral("Nenhum lançamento foi escolhido para editar."));
            // An edit can only save the row that preencher read; a different key in lblcodigo is
            // reported the same way as a row changed by someone else.
            if (lido_.key != QVariant(*k))
                throw data::StaleRow(); // the key was changed without reading its row
        }
        // The connection is opened only after all local checks have passed.
        data::abrirconexao();
        data::Database &db = data::conexao();
        // The stock check applies only when adding a receivable that names a product. It only
        // warns; the save goes on after the message.
        if (modo == lancamento::Modo::InserirReceber && e.produto != QLatin1String("-") &&
            lancamento::estoqueInsuficiente(db, e.produto, lancamento::quantidade(e.qtde)))
            dlg::msgbox(lancamento::textoAvisoEstoque(), dlg::Exclamation, QStringLiteral("Aviso de estoque"));
        // For an edit, salvar gets the row as read so it can refuse with StaleRow when the stored
        // row no longer matches.
        lancamento::salvar(db, modo, e, insercao ? nullptr : &lido_);
    } catch (const data::StaleRow &) {
        // Someone else changed or removed the row since this window read it.
        janelatopo(QStringLiteral("desativo"), this);
        dlg::msgbox(data::textoRegistroAlterado(), dlg::Exclamation, QStringLiteral("Erro"));
        janelatopo(QStringLiteral("ativo"), this);
        return;
    } catch (const data::DbError &err) {
        janelatopo(QStringLiteral("desativo"), this);
        dlg::msgbox(lancamento::textoErro() + err.message(), dlg::Exclamation, QStringLiteral("Erro"));
        janelatopo(QStringLiteral("ativo"), this);
        return;
    }
    // Set only after salvar returns, so a failed save never makes closeEvent notify the main
    // window.
    salvo_ = true;

    // Continuing makes sense only while adding: an edit always ends here.
    if (insercao && chkcontinuar->isChecked()) {
        dlg::msgbox(livro == Livro::Pagar ? QStringLiteral("Despesa cadastrada com sucesso!")
                                          : QStringLiteral("Receita cadastrada com sucesso!"),
                    dlg::Information, QStringLiteral("Cadastrada"));
        // Only the due date, notes, amount and document are cleared; origin, date, description,
        // party, product, quantity, currency and status stay for the next entry. The cost is
        // cleared only for receivables.
        txtvencimento->clear();
        txtinfo->clear();
        txtvalor->clear();
        if (livro == Livro::Receber)
            txtcusto->clear();
        txtdocumento->clear();
        return;
    }

    hide();
    // With ExibirPrincipal set to "1" the main window selects the book's tab and relists it. The
    // close that follows runs closeEvent, which notifies again now that salvo_ is set.
    if (settings::get(settings::key::ExibirPrincipal) == QLatin1String("1")) {
        lancamento::avisar(lancamento::principal().selecionarAba, livro);
        lancamento::avisar(lancamento::principal().listar, livro);
    }
    close();
}

void frmadicionar::preencher(const lancamento::Registro &r)
{
    // The whole row is kept for the stale check in inserir, including columns that have no box.
    lido_ = r.imagem;
    // Each value is optional; a missing one leaves the box as the caller set it.
    if (r.estatus)
        cboestatus->setEditText(*r.estatus);
    if (r.origem)
        cboorigem->setEditText(*r.origem);
    if (r.nome)
        cbotipo->setEditText(*r.nome);
    // An invalid date leaves the DateBox as it was, for example the today set by the constructor.
    if (r.data.isValid())
        txtdata->setDate(r.data);
    if (r.descricao)
        txtdescricao->setEditText(*r.descricao);
    if (r.documento)
        txtdocumento->setText(*r.documento);
    if (r.informacoes)
        txtinfo->setPlainText(*r.informacoes);
    if (r.valor)
        txtvalor->setText(*r.valor);
    if (r.custo)
        txtcusto->setText(*r.custo);
    if (r.produto)
        cboproduto->setEditText(*r.produto);
    if (r.qtde)
        txtqtde->setText(*r.qtde);
    if (r.moeda)
        cbomoeda->setEditText(*r.moeda);
    if (r.vencimento.isValid())
        txtvencimento->setDate(r.vencimento);
}

void frmadicionar::produtoEscolhido()
{
    try {
        data::abrirconexao();
        data::Recordset rs =
            data::conexao().query(QStringLiteral("SELECT [custo] from [produto] where [produto] like ?"),
                                  {data::likeLiteral(cboproduto->currentText())});
        for (rs.movefirst(); !rs.eof(); rs.movenext())
            if (!rs.isNull("custo"))
                txtcusto->setText(fmt::money(rs.money("custo")));
    } catch (const data::DbError &) {
        // The price is a convenience: without it the user types the cost.
    }
}

void frmadicionar::quantidadeDeixada()
{
    try {
        data::abrirconexao();
        data::Recordset rs =
            data::conexao().query(QStringLiteral("SELECT [custo] from [produto] where [produto] like ?"),
                                  {data::likeLiteral(cboproduto->currentText())});
        // The unit cost is multiplied by the quantity: with a cost of 2.50 and a quantity that
        // lancamento::quantidade reads as 4, the box shows the money form of 10.00.
        const double q = lancamento::quantidade(txtqtde->text());
        for (rs.movefirst(); !rs.eof(); rs.movenext())
            if (!rs.isNull("custo"))
                txtcusto->setText(fmt::money(rs.money("custo").times(q)));
    } catch (const data::DbError &) {
    }
}

void frmadicionar::closeEvent(QCloseEvent *e)
{
    // The book is derived again from the caption. The hooks run only after at least one save,
    // which also covers a window that saved several times with "continue" and is then closed by
    // hand.
    if (salvo_) {
        const Livro livro = lancamento::livro(lancamento::modo(cmdinserir->text()));
        lancamento::avisar(lancamento::principal().listar, livro);
        lancamento::avisar(lancamento::principal().dados, livro);
    }
    Form::closeEvent(e);
}
