/*
 * A window that enters one payable or receivable as a series of instalments. The constructor lays
 * out the fields and sets the defaults: R$, one instalment, 30 days (disabled), a fixed day each
 * month, Pendente, and today. It registers the fields with campos::Campos, which routes Alt keys
 * to atalhos. The caller fills the pick lists through the five loaders, each a listas::carregar
 * call with a query and the column to list. inserir collects the fields into a parcelas::Entrada,
 * refuses blank or invalid input, and stores the instalments in the ledger chosen by the button
 * caption while a progress window runs. It then notifies the main window and closes.
 */
#include "ledger/frmmultiplos.h"

#include "data/conexao.h"
#include "data/formats.h"
#include "data/funcbasicas.h"
#include "data/settings.h"
#include "ledger/campos.h"
#include "ledger/listas.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/frmcarregando.h"

#include <QPointer>

using lancamento::Livro;

namespace {

// The optional out pointer returns the label to the caller. It is used for ldldescricao and
// lblttipo, the two captions the class exposes.
void label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
           QLabel **out = nullptr)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    Form::place(l, left, top, width, 240);
    if (out)
        *out = l;
}

// All combos are editable with NoInsert. When digitavel is false the line edit is read-only, so
// only list items or text set by code can appear.
QComboBox *combo(QWidget *parent, const QString &name, bool digitavel, const QString &tip)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setToolTip(tip);
    if (!digitavel)
        c->lineEdit()->setReadOnly(true);
    return c;
}

// Creates a line edit with an object name and tooltip; each caller places it.
QLineEdit *edit(QWidget *parent, const QString &name, const QString &tip)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setToolTip(tip);
    return e;
}

} // namespace

frmmultiplos::frmmultiplos() : Form(nullptr, Qt::Window)
{
    setObjectName("frmmultiplos");
    setWindowTitle(QString::fromUtf8("Inserir multiplos lançamentos"));
    setClientTwips(7680, 5160);
    setFixedSize(size());

    label(this, "lblorigem", QStringLiteral("Conta origem:"), 120, 120, 3600);
    cboorigem = combo(this, "cboorigem", false,
                      QString::fromUtf8("Selecione a conta de origem desta operação(para castrar uma conta utilize a "
                                        "guia movimento de báncario)"));
    place(cboorigem, 120, 360, 3600, 315);

    label(this, "lbldocumento", QStringLiteral("Documento:"), 3960, 120, 3600);
    txtdocumento = edit(this, "txtdocumento",
                        QStringLiteral("Coloque o numero do documento, nota fiscal, ordem de serviço, numero da nota, "
                                       "etc (campo opcional)"));
    place(txtdocumento, 3960, 360, 3600, 315);

    label(this, "lbldata", QStringLiteral("Data / Inicial:"), 120, 840, 1800);
    txtdata = new DateBox(this);
    txtdata->setObjectName("txtdata");
    place(txtdata, 120, 1080, 1800, 315);

    label(this, "ldldescricao", QString::fromUtf8("Descrição ou Plano de conta:"), 3960, 840, 3600, &ldldescricao);
    txtdescricao =
        combo(this, "txtdescricao", true,
              QString::fromUtf8("Selecione o plano de conta ou digite uma descrição para a despesa/receita"));
    place(txtdescricao, 3960, 1080, 3600, 315);

    label(this, "lblttipo", QStringLiteral("Fornecedor(credor):"), 120, 1560, 3600, &lblttipo);
    cbotipo = combo(this, "cbotipo", true, QStringLiteral("Selecione o fornecedor/cliente"));
    place(cbotipo, 120, 1800, 3600, 315);

    label(this, "lblmoeda", QStringLiteral("Moeda:"), 3960, 1560, 1200);
    cbomoeda = combo(this, "cbomoeda", false, QStringLiteral("Selecione o tipo de moeda"));
    // Five currency symbols, with R$ set as the starting text.
    cbomoeda->addItems({QStringLiteral("R$"), QStringLiteral("$"), QString::fromUtf8("€"), QString::fromUtf8("¥"),
                        QString::fromUtf8("£")});
    cbomoeda->setEditText(QStringLiteral("R$"));
    place(cbomoeda, 3960, 1800, 1200, 315);

    label(this, "lblvalor", QStringLiteral("Valor das parcelas:"), 5400, 1560, 2160);
    txtvalor = edit(this, "txtvalor", QStringLiteral("Digite o valor"));
    place(txtvalor, 5400, 1800, 2160, 315);

    label(this, "lblnparcelas", QStringLiteral("Quantidade de parcelas:"), 120, 2280, 3600);
    txtnparcelas = edit(this, "txtnparcelas", QString::fromUtf8("Digite o número de parcelas"));
    // The default is a single instalment.
    txtnparcelas->setText(QStringLiteral("1"));
    place(txtnparcelas, 120, 2520, 1680, 315);

    label(this, "lbldiasparcelas", QStringLiteral("Dias entre as parcelas:"), 120, 3000, 3600);
    txtdiasparcelas = edit(this, "txtdiasparcelas", QString::fromUtf8("Digite o número de dias entre as parcelas"));
    // Starts disabled because optdia starts checked. The toggled connection below keeps the box's
    // enabled state the opposite of optdia from then on.
    txtdiasparcelas->setText(QStringLiteral("30"));
    txtdiasparcelas->setEnabled(false);
    place(txtdiasparcelas, 120, 3240, 1680, 315);

    label(this, "lbltipoparcela", QStringLiteral("Tipo de parcela:"), 3960, 3000, 3600);
    optdia = new QRadioButton(QString::fromUtf8("Dia fixo por mês"), this);
    optdia->setObjectName("optdia");
    optdia->setChecked(true);
    place(optdia, 3960, 3240, 3600, 270);
    optperiodo = new QRadioButton(QStringLiteral("Por periodo de dias"), this);
    optperiodo->setObjectName("optperiodo");
    place(optperiodo, 3960, 3510, 3600, 270);

    label(this, "lblestatus", QStringLiteral("Estatus:"), 3960, 2280, 3600);
    cboestatus = combo(this, "cboestatus", false,
                       QString::fromUtf8("Estatus da operação que será aplicado a todas as parcelas"));
    cboestatus->addItems({QStringLiteral("Pendente"), QString::fromUtf8("Concluído")});
    cboestatus->setEditText(QStringLiteral("Pendente"));
    place(cboestatus, 3960, 2520, 3600, 315);

    label(this, "lblinfo", QString::fromUtf8("Informações adicionais:"), 120, 3840, 7440);
    txtinfo = edit(this, "txtinfo", QString::fromUtf8("informações adicionais"));
    place(txtinfo, 120, 4080, 7440, 315);

    cmdinserir = new QPushButton(QStringLiteral("&Inserir despesa"), this);
    cmdinserir->setObjectName("cmdinserir");
    place(cmdinserir, 3960, 4560, 1740, 420);
    cmdcancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdcancelar->setObjectName("cmdcancelar");
    place(cmdcancelar, 5820, 4560, 1740, 420);

    // Chains each widget to the next. The two radio buttons come last, after cancel.
    const QList<QWidget *> order = {cboorigem, txtdocumento, txtdata,      txtdescricao,    cbotipo,
                                    cbomoeda,  txtvalor,     txtnparcelas, txtdiasparcelas, cboestatus,
                                    txtinfo,   cmdinserir,   cmdcancelar,  optdia,          optperiodo};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The callback routes Alt+key presses from the registered fields to atalhos.
    campos_ = new campos::Campos(this, [this](int k) { atalhos(k); });
    using campos::Digitacao;
    using campos::Pintura;
    // The pick-only combos (origin, currency and status) are registered with no typing handled.
    campos_->campo(cboorigem, {.digitacao = Digitacao::Nenhuma});
    campos_->campo(txtdocumento);
    campos_->data(txtdata);
    campos_->campo(txtdescricao);
    campos_->campo(cbotipo);
    campos_->campo(cbomoeda, {.digitacao = Digitacao::Nenhuma});
    campos_->dinheiro(txtvalor);
    campos_->campo(txtnparcelas);
    campos_->campo(txtdiasparcelas);
    campos_->campo(cboestatus, {.digitacao = Digitacao::Nenhuma});
    campos_->campo(txtinfo);
    // The radio buttons are neither painted nor given Enter handling, but they still pass Alt
    // shortcuts to atalhos.
    campos_->campo(optdia, {.pintura = Pintura::Nenhuma, .enter = false, .atalhos = true});
    campos_->campo(optperiodo, {.pintura = Pintura::Nenhuma, .enter = false, .atalhos = true});

    // toggled fires on both check and uncheck. Choosing optperiodo unchecks optdia and enables the
    // days box; choosing optdia disables it again.
    connect(optdia, &QRadioButton::toggled, this, [this](bool on) { txtdiasparcelas->setEnabled(!on); });
    connect(cmdinserir, &QPushButton::clicked, this, &frmmultiplos::inserir);
    connect(cmdcancelar, &QPushButton::clicked, this, &QWidget::close);

    janelatopo(QStringLiteral("ativo"), this);
    // The start date defaults to today from appclock.
    txtdata->setDate(appclock::today());
}

void frmmultiplos::carregarbanco()
{
    // The final false argument is passed unchanged to listas::carregar by all five loaders.
    listas::carregar(cboorigem, QStringLiteral("select * from banco order by banco"), QStringLiteral("banco"), false);
}

void frmmultiplos::carregarfornecedor()
{
    // cbotipo is the target of both the supplier loader and the client loader; the caller decides
    // which one fills it.
    listas::carregar(cbotipo, QStringLiteral("select * from fornecedor order by nome"), QStringLiteral("nome"), false);
}

void frmmultiplos::carregarcliente()
{
    listas::carregar(cbotipo, QStringLiteral("select * from cliente order by nome"), QStringLiteral("nome"), false);
}

void frmmultiplos::planopagar()
{
    // txtdescricao is filled by either the payables plan or the receivables plan; it stays
    // typeable for a free description.
    listas::carregar(txtdescricao, QStringLiteral("Select * from pcontapagar order by descricao"),
                     QStringLiteral("descricao"), false);
}

void frmmultiplos::planoreceber()
{
    listas::carregar(txtdescricao, QStringLiteral("Select * from pcontareceber order by descricao"),
                     QStringLiteral("descricao"), false);
}

void frmmultiplos::atalhos(int key)
{
    // Any key other than 67 or 73 is ignored.
    if (key == 67)
        cmdcancelar->click();
    else if (key == 73)
        cmdinserir->click();
}

// Copies the raw texts and the monthly flag. The days text is read even while its box is disabled.
parcelas::Entrada frmmultiplos::entrada() const
{
    parcelas::Entrada e;
    e.estatus = cboestatus->currentText();
    e.origem = cboorigem->currentText();
    e.nome = cbotipo->currentText();
    e.data = txtdata->date();
    e.descricao = txtdescricao->currentText();
    e.documento = txtdocumento->text();
    e.informacoes = txtinfo->text();
    e.valor = txtvalor->text();
    e.moeda = cbomoeda->currentText();
    e.nparcelas = txtnparcelas->text();
    e.dias = txtdiasparcelas->text();
    e.mensal = optdia->isChecked();
    return e;
}

void frmmultiplos::inserir()
{
    // Called before entrada() reads the fields.
    campos_->concluir();
    // The caption is compared in lowercase. "&Inserir Despesa" therefore means payables too, while
    // any other caption, such as "&Inserir receita", means receivables.
    const Livro livro =
        cmdinserir->text().toLower() == QLatin1String("&inserir despesa") ? Livro::Pagar : Livro::Receber;
    const parcelas::Entrada e = entrada();

    // The names of blank fields come back as a list; the window keeps its content when the list is
    // not empty.
    const QStringList faltando = parcelas::emBranco(e);
    if (!faltando.isEmpty()) {
        janelatopo(QStringLiteral("desativo"), this);
        dlg::msgbox(lancamento::mensagemEmBranco(faltando), dlg::Exclamation, QStringLiteral("Erro"));
        janelatopo(QStringLiteral("ativo"), this);
        return;
    }
    // Both the instalment and day counts are taken as the number at the start of their text before
    // validation.
    const double n = fmt::leadingNumber(e.nparcelas);
    const QString recusa = parcelas::validar(n, fmt::leadingNumber(e.dias));
    if (!recusa.isEmpty()) {
        dlg::msgbox(recusa, dlg::Exclamation, QStringLiteral("Erro"));
        return;
    }

    hide();
    const qint64 count = parcelas::quantas(n);
    // The progress range is the instalment count plus one. If quantas gives 12, the bar runs from
    // 0 to 13. The QPointer lets the save callback stop updating if the loading window is
    // destroyed mid-save.
    QPointer<frmcarregando> busy = busy::start(QStringLiteral("Adicionando parcelas ..."), int(count + 1), 0);
    busy->lbltexto->setText(QStringLiteral("Aguarde enquanto o software adicionar os dados ao banco de dados, este "
                                           "processo pode demorar dependendo da quantidade de parcelas que forem "
                                           "adicionadas."));
    try {
        data::abrirconexao();
        // The callback receives the index of each step and moves the progress bar to it.
        parcelas::salvar(data::conexao(), livro, e, [&busy](qint64 i) {
            if (busy)
                busy->progressobarra->setCurrent(int(i));
        });
    } catch (const data::DbError &err) {
        // Nothing was stored: the user gets the window back as it was.
        busy::finish();
        show();
        janelatopo(QStringLiteral("desativo"), this);
        dlg::msgbox(lancamento::textoErro() + err.message(), dlg::Exclamation, QStringLiteral("Erro"));
        janelatopo(QStringLiteral("ativo"), this);
        return;
    }

    // The main window is notified only when ExibirPrincipal is exactly "1".
    const bool exibir = settings::get(settings::key::ExibirPrincipal) == QLatin1String("1");
    const auto &principal = lancamento::principal();
    // For payables the tab is selected whatever the setting. With the setting on, it is selected
    // again and the list is reloaded, for either ledger.
    if (livro == Livro::Pagar)
        lancamento::avisar(principal.selecionarAba, livro);
    if (exibir) {
        lancamento::avisar(principal.selecionarAba, livro);
        lancamento::avisar(principal.listar, livro);
    }
    // The loading window is closed only after the main window has been notified, then this window
    // closes.
    busy::finish();
    close();
}
