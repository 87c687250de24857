/*
 * Runs the register's list window: a tool bar, a pop-up menu and Alt letter keys all lead to the
 * same commands. Every load goes through `carregar`, which queries `contatos::listar` with the
 * sort and direction boxes' current texts and the optional search, then sets the header text.
 * Typing in the search box or picking a sort reloads at once. Column 0 holds the row key, kept at
 * width 0 so commands can read it without showing it. Subclasses supply the dialog (`dialogo`) and
 * the financial window (`financeiro`), and the outputs go through the report helpers with the
 * current header as their top line.
 */
#include "contacts/frmcontatos.h"

#include "contacts/frmcadcontato.h"
#include "contacts/frmhistorico.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "ledger/campos.h"
#include "output/c_relatorios.h"
#include "output/frmconfetiqueta.h"
#include "output/paginalista.h"
#include "output/salvar.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/toolbar.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace contatos {

void pagina(report::File &f, c_relatorios &exporter, const ListView *lista, const Cadastro &cad, const QString &topo)
{
    // The current header becomes the page's top line in both the HTML and the text output.
    report::paginaLista(f, exporter, lista, {.titulo = cad.tituloArquivo, .linhaHtml = topo, .linhaTxt = topo});
}

} // namespace contatos

namespace {

// Window width in twips; the tool bar, the bottom strip and the full-width controls derive from
// it.
const int kLargura = 13200;

QString textoErro()
{
    return QStringLiteral("Ocorreu o seguinte erro: ");
}

// Pick lists: every typed character is discarded.
class SemDigitar : public QObject {
public:
    using QObject::QObject;

protected:
    // Consumes an unmodified key press whose text starts with a printable character. Navigation
    // keys and any key with a modifier still reach the box.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(e)->text().isEmpty() &&
            static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier)
            return static_cast<QKeyEvent *>(e)->text().at(0).isPrint();
        return QObject::eventFilter(o, e);
    }
};

QComboBox *escolha(QWidget *pai, const char *nome, const QStringList &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItems(itens);
    c->setEditable(false);
    // The filter is owned by the box, so it goes away with it.
    c->installEventFilter(new SemDigitar(c));
    return c;
}

} // namespace

frmcontatos::frmcontatos(const contatos::Cadastro &cad) : Form(nullptr, Qt::Window), cad_(cad)
{
    setWindowTitle(cad.titulo);
    setClientTwips(kLargura, 8400);

    // The tool bar takes C strings, so these UTF-8 copies must outlive the `montar` call below.
    const QByteArray novo = cad.novo.toUtf8(), editarBotao = cad.botaoEditar.toUtf8(), dicaMala = cad.dicaMala.toUtf8();
    // Each button's key (the second field) is what `botao` receives when that button is pressed.
    tbrbarra = toolbar::montar(this,
                               {{novo.constData(), "novo", "Cadastrar novo contato", "adicionar", true},
                                {editarBotao.constData(), "editar", "Editar o contato selecionado", "alterar"},
                                {"Remover", "remover", "Remover o contato selecionado", "remover"},
                                {"Mala direta", "mala", dicaMala.constData(), "relatorio", true},
                                {"Imprimir lista", "imprimir", "Imprimir lista de contato", "relatorio"},
                                {"Salvar em HTML", "html", "Salvar lista de contato em html", "web"},
                                {"Salvar em TXT", "txt", "Salvar lista de contato em txt", "backup"},
                                {"Financeiro", "financeiro", "", "relatorio", true}},
                               [this](const QString &chave) { botao(chave); });
    place(tbrbarra, 0, 0, kLargura, 900);

    lbltopo = new QLabel(cad.todos, this);
    lbltopo->setObjectName("lbltopo");
    place(lbltopo, 120, 960, kLargura - 240, 300);

    auto *org = new QLabel(QStringLiteral("Organizar dados por:"), this);
    place(org, 120, 1380, 2100, 300);
    cbofiltro = escolha(this, "cbofiltro", contatos::itensOrdem(cad));
    place(cbofiltro, 2280, 1320, 2400, 330);
    auto *na = new QLabel(QStringLiteral("Na ordem:"), this);
    place(na, 4860, 1380, 1000, 300);
    cboordem = escolha(this, "cboordem", contatos::itensDirecao());
    place(cboordem, 5880, 1320, 1800, 330);

    lstcontato = new ListView(this);
    lstcontato->setObjectName("lstcontato");
    lstcontato->horizontalHeader()->setSectionsMovable(false);
    place(lstcontato, 120, 1740, kLargura - 240, 5520);
    lstcontato->listModel()->setColumns(contatos::colunas(cad));
    lstcontato->applyColumns();
    esconderID();

    barraprogresso = new ProgressBar(this);
    barraprogresso->setObjectName("barraprogresso");
    place(barraprogresso, 120, 7320, kLargura - 240, 200);
    barraprogresso->hide();

    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    place(Picture1, 0, 7620, kLargura, 780);
    auto *filtrar = new QLabel(QStringLiteral("Filtrar dados por:"), Picture1);
    place(filtrar, 120, 240, 1600, 300);
    cbotipo = escolha(Picture1, "cbotipo", contatos::itensBusca(cad));
    place(cbotipo, 1740, 180, 2400, 330);
    txtbusca = new QLineEdit(Picture1);
    txtbusca->setObjectName("txtbusca");
    txtbusca->setToolTip(QStringLiteral("Os dados são filtrados assim quando são digitados"));
    place(txtbusca, 4260, 180, 5400, 330);
    cmdtudo = new QPushButton(QStringLiteral("Mostrar Tudo"), Picture1);
    cmdtudo->setObjectName("cmdtudo");
    place(cmdtudo, 9840, 150, 1800, 390);

    mnupopup = new QMenu(QStringLiteral("popup"), this);
    mnupopup->setObjectName("mnupopup");
    // An empty key combination leaves the item without a shortcut. An item without an action is
    // added disabled.
    auto item = [this](const char *nome, const QString &legenda, QKeyCombination tecla, std::function<void()> acao) {
        auto *a = mnupopup->addAction(legenda);
        a->setObjectName(QLatin1String(nome));
        if (tecla != QKeyCombination())
            a->setShortcut(QKeySequence(tecla)); // shown, and acting only while the menu is open
        if (acao)
            connect(a, &QAction::triggered, this, acao);
        else
            a->setEnabled(false);
        return a;
    };
    mnunovo = item("mnunovo", cad.novo, Qt::CTRL | Qt::Key_A, [this] { adicionar(); });
    mnueditar = item("mnueditar", cad.modoEditar, Qt::CTRL | Qt::Key_E, [this] { editar(); });
    mnuremover = item("mnuremover", cad.itemRemover, Qt::CTRL | Qt::Key_R, [this] { remover(); });
    mnupopup->addSeparator();
    mnumaladireta = item("mnumaladireta", cad.itemMala, {}, [this] { etiquetas(); });
    mnuimprimir = item("mnuimprimir", QStringLiteral("Imprimir lista"), Qt::CTRL | Qt::Key_I, [this] { Imprimir(); });
    mnuhtml = item("mnuhtml", QStringLiteral("Salvar em HTML"), Qt::CTRL | Qt::Key_S, [this] { HTML(); });
    mnutxt = item("mnutxt", QStringLiteral("Salvar em TXT"), Qt::CTRL | Qt::Key_T, [this] { txt(); });
    mnupopup->addSeparator();
    mnufin = item("mnufin", cad.itemFinanceiro, Qt::CTRL | Qt::Key_F, [this] { financeiro(); });
    mnupopup->addSeparator();
    mnuemail = item("mnuemail", QStringLiteral("Enviar e-mail"), {}, [this] { email(); });
    mnusite = item("mnusite", QStringLiteral("Acessar site"),
                   cad.atalhoSite ? QKeyCombination(Qt::CTRL | Qt::Key_W) : QKeyCombination(), [this] { site(); });

    connect(lstcontato, &ListView::contextRequested, this, [this](const QPoint &pos, int) { mnupopup->popup(pos); });
    // Activating a row (double-click or Enter) edits it, like the menu item.
    connect(lstcontato, &ListView::rowActivated, this, [this] { editar(); });
    // A click in the list or on a header closes a key column the user dragged open.
    connect(lstcontato, &QAbstractItemView::clicked, this, [this] { esconderID(); });
    connect(lstcontato, &ListView::headerClicked, this, [this] { esconderID(); });
    // Watches focus leaving the list; see `eventFilter`.
    lstcontato->installEventFilter(this);
    // The list reloads on every keystroke, with no separate search command.
    connect(txtbusca, &QLineEdit::textChanged, this, [this] { recarregar(); });
    // `activated` fires only when the user picks an item, so setting a box from code does not
    // reload.
    connect(cbofiltro, &QComboBox::activated, this, [this] { recarregar(); });
    connect(cboordem, &QComboBox::activated, this, [this] { recarregar(); });
    connect(cmdtudo, &QPushButton::clicked, this, &frmcontatos::Carregartudo);

    // Alt alone with a letter, from the window and its controls; nothing else changes.
    const campos::Opcoes simples{.pintura = campos::Pintura::Nenhuma, .enter = false};
    // Alt letter keys are routed to `atalhos` as key codes.
    campos_ = new campos::Campos(this, [this](int k) { atalhos(k); });
    if (cad.teclasJanela)
        campos_->janela();
    for (QWidget *w : std::initializer_list<QWidget *>{cbotipo, cbofiltro, cboordem, cmdtudo, txtbusca, lstcontato})
        campos_->campo(w, simples);
}

bool frmcontatos::eventFilter(QObject *o, QEvent *e)
{
    // Focus leaving the list hides the key column again, in case the user dragged it open.
    if (o == lstcontato && e->type() == QEvent::FocusOut)
        esconderID();
    return Form::eventFilter(o, e);
}

void frmcontatos::esconderID()
{
    // Width 0 hides the column without removing it, so `selectedText(0)` and `text(row, 0)` still
    // return the key.
    lstcontato->setColumnWidth(0, 0);
}

void frmcontatos::carregar(const QString &topo, const QString &campo, const QString &busca)
{
    ListModel *m = lstcontato->listModel();
    // The list is emptied before the query, so a failed load leaves it empty and keeps the old
    // header.
    m->clear();
    try {
        data::abrirconexao();
        const data::Recordset rs =
            contatos::listar(data::conexao(), cad_, cbofiltro->currentText(), cboordem->currentText(), campo, busca);
        m->setRows(rs.shared());
    } catch (const data::DbError &err) {
        dlg::msgbox(textoErro() + err.message(), dlg::Critical, QStringLiteral("Erro"));
        return;
    }
    lbltopo->setText(topo);
    esconderID();
}

void frmcontatos::Carregartudo()
{
    carregar(cad_.todos, {}, {});
}

void frmcontatos::Carregarfiltro()
{
    // The header shows the search box's field name and the search text as typed.
    carregar(contatos::topoFiltro(cbotipo->currentText(), txtbusca->text()), cbotipo->currentText(), txtbusca->text());
}

void frmcontatos::recarregar()
{
    // A search that is blank after trimming loads every row rather than filtering.
    if (contatos::filtra(txtbusca->text()))
        Carregarfiltro();
    else
        Carregartudo();
}

void frmcontatos::remover()
{
    // Needs both a row and a selection; with either missing, nothing is asked or deleted.
    if (lstcontato->listModel()->rowCount() == 0 || lstcontato->selectedRow() < 0)
        return;
    if (dlg::msgbox(QStringLiteral("Tem certeza que deseja remover o item selecionado do banco de dados?"),
                    int(dlg::YesNo) | int(dlg::Question), QStringLiteral("Remover")) != dlg::Yes)
        return;
    const QString chave = lstcontato->selectedText(0);
    if (!chave.isEmpty()) {
        try {
            data::abrirconexao();
            // The count removed is not checked; a key no row holds simply removes nothing.
            contatos::remover(data::conexao(), cad_, chave.toLongLong());
        } catch (const data::DbError &err) {
            dlg::msgbox(textoErro() + err.message(), dlg::Critical, QStringLiteral("Erro"));
        }
    }
    // The list is reloaded in full even after an error or an empty key, which also clears any
    // filter shown.
    Carregartudo();
}

void frmcontatos::editar()
{
    const int row = lstcontato->selectedRow();
    if (row < 0)
        return;
    std::optional<contatos::Registro> r;
    try {
        data::abrirconexao();
        // The row is read fresh by its key rather than from the list's cells, so the dialog starts
        // from the stored values.
        r = contatos::ler(data::conexao(), cad_, lstcontato->listModel()->text(row, 0).toLongLong());
        // A key that no longer has a row is reported like any stale row.
        if (!r)
            throw data::StaleRow();
    } catch (const data::DbError &err) {
        dlg::msgbox(textoErro() + err.message(), dlg::Critical, QStringLiteral("Erro"));
        return;
    }
    // The dialog is the form registry's single instance for this register, provided by the
    // subclass.
    frmcadcontato *d = dialogo();
    d->show();
    d->setWindowTitle(cad_.modoEditar);
    // Setting the edit caption here is what makes the dialog's `ok()` edit instead of add.
    d->cmdok->setText(cad_.modoEditar);
    d->mostrar(*r);
    // Called after `mostrar`, because `carregar` keeps each box's current text while appending the
    // suggestions.
    d->carregar();
    d->raise();
    d->activateWindow();
}

void frmcontatos::adicionar()
{
    frmcadcontato *d = dialogo();
    d->show();
    d->setWindowTitle(cad_.tituloNovo);
    // The add caption is what makes the dialog's `ok()` add a row.
    d->cmdok->setText(cad_.modoAdicionar);
    d->carregar();
    d->raise();
    d->activateWindow();
}

void frmcontatos::atalhos(int key)
{
    switch (key) {
    // These are Qt key codes for the letters A, E, F, I, R, S and T, matching the Ctrl letters of
    // the same menu items. Other keys do nothing.
    case 65:
        mnunovo->trigger();
        break;
    case 69:
        mnueditar->trigger();
        break;
    case 70:
        mnufin->trigger();
        break;
    case 73:
        mnuimprimir->trigger();
        break;
    case 82:
        mnuremover->trigger();
        break;
    case 83:
        mnuhtml->trigger();
        break;
    case 84:
        mnutxt->trigger();
        break;
    default:
        break;
    }
}

void frmcontatos::botao(const QString &chave)
{
    if (chave == QLatin1String("novo"))
        adicionar();
    else if (chave == QLatin1String("editar"))
        editar();
    else if (chave == QLatin1String("remover"))
        remover();
    else if (chave == QLatin1String("mala"))
        etiquetas();
    else if (chave == QLatin1String("imprimir"))
        Imprimir();
    else if (chave == QLatin1String("html") || chave == QLatin1String("txt")) {
        // The supplier list shows its key column while the tool bar's save runs.
        if (cad_.idNaBarra)
            lstcontato->setColumnWidthTwips(0, 439);
        // The key column is widened to 439 twips only around saves started from the tool bar; the
        // pop-up menu's saves call `HTML()` and `txt()` without it.
        if (chave == QLatin1String("html"))
            HTML();
        else
            txt();
        if (cad_.idNaBarra)
            esconderID();
    } else if (chave == QLatin1String("financeiro"))
        financeiro();
}

void frmcontatos::etiquetas()
{
    auto *w = forms::form<frmConfEtiqueta>();
    w->show();
    // The labels window gets a query over the whole table, ignoring the list's filter and sort.
    w->carregarsql("Select * from " + cad_.tabela);
}

void frmcontatos::email()
{
    if (lstcontato->selectedRow() < 0)
        return;
    // Cell 13 of the selected row is the e-mail. An empty cell or any other text that yields no
    // valid URL opens nothing.
    const QUrl u = contatos::email(lstcontato->selectedText(13));
    if (u.isValid())
        desktop::open(u.toString());
}

void frmcontatos::site()
{
    if (lstcontato->selectedRow() < 0)
        return;
    const QUrl u = contatos::site(lstcontato->selectedText(14));
    if (u.isValid())
        desktop::open(u.toString());
}

void frmcontatos::salvar(bool html)
{
    // The header is captured now, so the saved page names the list as shown when the save began.
    const QString topo = lbltopo->text();
    report::save(this, barraprogresso, html ? report::Format::Html : report::Format::Text,
                 html ? cad_.tituloHtml : cad_.tituloTxt,
                 html ? QStringLiteral("Arquivos HTML(*.html)|*.html")
                      : QStringLiteral("Arquivos de Texto(*.txt)|*.txt"),
                 [this, topo](report::File &f, c_relatorios &e) { contatos::pagina(f, e, lstcontato, cad_, topo); });
}

void frmcontatos::txt()
{
    salvar(false);
}
void frmcontatos::HTML()
{
    salvar(true);
}

void frmcontatos::Imprimir()
{
    QFont fonte = lstcontato->font();
    // The original size is kept as a whole number of points, which is what is restored afterwards.
    const int guardado = qRound(fonte.pointSizeF());
    fonte.setPointSize(9);
    lstcontato->setFont(fonte);
    const int linhas = lstcontato->listModel()->rowCount();
    // An empty list prints nothing, but the font is still restored.
    if (linhas > 0)
        report::imprimirLista(lstcontato, {.titulo = cad_.titulo,
                                           .filtro = QStringLiteral("Filtrados por: ") + lbltopo->text(),
                                           .estatus = QStringLiteral("Total de cadastros: ") + QString::number(linhas),
                                           .assinatura = cad_.assinatura});
    fonte.setPointSize(guardado);
    lstcontato->setFont(fonte);
}

frmcliente::frmcliente() : frmcontatos(contatos::clientes())
{
    setObjectName("frmcliente");
}

frmcadcontato *frmcliente::dialogo()
{
    return forms::form<frmcadcli>();
}

void frmcliente::financeiro()
{
    // Opens the customer financial window.
    abrirfincli();
}

frmfornecedor::frmfornecedor() : frmcontatos(contatos::fornecedores())
{
    setObjectName("frmfornecedor");
}

frmcadcontato *frmfornecedor::dialogo()
{
    return forms::form<frmcadforn>();
}

void frmfornecedor::financeiro()
{
    // Opens the supplier financial window.
    abrirfinforn();
}

void mostrarfornecedores()
{
    frmfornecedor *w = forms::form<frmfornecedor>();
    w->show();
    w->raise();
    w->activateWindow();
    // The window is loaded again with the full list each time it is shown.
    w->Carregartudo();
}

void mostrarclientes()
{
    frmcliente *w = forms::form<frmcliente>();
    w->show();
    w->raise();
    w->activateWindow();
    w->Carregartudo();
    // Only the customer list starts with focus in the search-field box.
    w->cbotipo->setFocus();
}
