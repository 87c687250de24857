/*
 * Keeps a window listing appointments, which can be shown whole or filtered by two dates, and from
 * which appointments are added, edited, removed, printed or saved. The constructor builds the tool
 * bar, the list, the date strip and a pop-up menu, then loads every appointment. Both loads go
 * through carregar, which sets hoje_ before querying, so the list's day columns count from the day
 * of the load. The tool-bar keys, the Alt letters that campos passes on and the pop-up items all
 * end in the same few methods. Editing reads the row again by its title before opening
 * frmcadcompromisso; removing builds the row image from the list's store.
 */
#include "stock/frmcompromisso.h"

#include "data/conexao.h"
#include "ledger/campos.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/toolbar.h"
#include "stock/compromissos.h"
#include "stock/frmcadcompromisso.h"
#include "stock/saidascompromisso.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>

namespace {

// The tool bar and the date strip span the full width; the inner controls use kLargura - 240,
// which leaves a 120-twip margin on each side.
const int kLargura = 11520; // client width in twips

// Opens the pop-up menu on the middle button; the right button opens nothing.
class BotaoDoMeio : public QObject {
public:
    // The list is the filter's parent, so the filter is deleted together with the list.
    BotaoDoMeio(ListView *lista, QMenu *menu) : QObject(lista), lista_(lista), menu_(menu) {}

protected:
    // Only middle-button presses are taken; every other event goes on to the default handling.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() == Qt::MiddleButton) {
                // The items act on the row under the pointer.
                const QModelIndex i = lista_->indexAt(m->position().toPoint());
                // A press below the last row leaves the selection as it was, and the menu still
                // opens.
                if (i.isValid())
                    lista_->selectRow(i.row());
                menu_->popup(m->globalPosition().toPoint());
                // Consuming the press keeps the list from also handling it as a click of its own.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    ListView *lista_;
    QMenu *menu_;
};

} // namespace

frmcompromisso::frmcompromisso() : Form(nullptr, Qt::Window)
{
    setObjectName("frmcompromisso");
    setWindowTitle(QStringLiteral("Lista de compromissos"));
    // The client area is 11520 by 7560 twips; fixing the size keeps every twip placement below
    // valid, since nothing here reflows on a resize.
    setClientTwips(kLargura, 7560);
    setFixedSize(size());

    // Each button's key string reaches botao, which maps it to the same methods as the pop-up
    // items.
    tbrbarra = toolbar::montar(this,
                               {{"&Novo compromisso", "novo", "Cadastrar novo compromisso", "adicionar", true},
                                {"&Editar compromisso", "editar", "Editar o compromisso selecionado", "alterar"},
                                {"&Remover", "remover", "Remove o compromisso selecionado", "remover"},
                                {"&Imprimir lista", "imprimir", "Imprimir a lista de compromisso", "relatorio", true},
                                {"&Salvar em HTML", "html", "Salva a lista de compromisso em html", "web"},
                                {"Salvar em &TXT", "txt", "Salva a lista de compromisso em txt", "backup"}},
                               [this](const QString &chave) { botao(chave); });
    place(tbrbarra, 0, 0, kLargura, 900);

    lbltopo = new QLabel(this);
    lbltopo->setObjectName("lbltopo");
    place(lbltopo, 120, 960, kLargura - 240, 300);

    lstcompromisso = new ListView(this);
    lstcompromisso->setObjectName("lstcompromisso");
    lstcompromisso->setFont(QFont(QStringLiteral("Arial"), 12));
    lstcompromisso->horizontalHeader()->setFont(QFont(QStringLiteral("Arial"), 12));
    // Each row is the Arial 12 line height plus 4 pixels.
    lstcompromisso->verticalHeader()->setDefaultSectionSize(lstcompromisso->fontMetrics().height() + 4);
    lstcompromisso->horizontalHeader()->setSectionsMovable(false);
    place(lstcompromisso, 120, 1320, kLargura - 240, 5220);
    // The columns hold a pointer to hoje_, not a copy, so the day counts use the date that
    // carregar stored at the last load.
    lstcompromisso->listModel()->setColumns(compromissos::colunasLista(&hoje_, 3340));
    lstcompromisso->applyColumns();

    barraprogresso = new ProgressBar(this);
    barraprogresso->setObjectName("barraprogresso");
    place(barraprogresso, 120, 6600, kLargura - 240, 200);
    barraprogresso->hide();

    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    place(Picture1, 0, 6900, kLargura, 660);
    auto *de = new QLabel(QStringLiteral("Mostrar compromissos entre a data de:"), Picture1);
    place(de, 120, 180, 3600, 300);
    cbodata1 = new DateBox(Picture1);
    cbodata1->setObjectName("cbodata1");
    place(cbodata1, 3720, 150, 1560, 330);
    auto *e = new QLabel(QStringLiteral("e"), Picture1);
    e->setAlignment(Qt::AlignCenter);
    place(e, 5280, 180, 360, 300);
    cbodata2 = new DateBox(Picture1);
    cbodata2->setObjectName("cbodata2");
    place(cbodata2, 5640, 150, 1560, 330);
    cmdfiltrar = new QPushButton(QStringLiteral("Verificar"), Picture1);
    cmdfiltrar->setObjectName("cmdfiltrar");
    place(cmdfiltrar, 7440, 120, 1440, 390);
    cmdtudo = new QPushButton(QStringLiteral("Mostrar tudo"), Picture1);
    cmdtudo->setObjectName("cmdtudo");
    place(cmdtudo, 9000, 120, 1680, 390);

    // ---- pop-up menu, hidden from any menu bar; its items' keys act while the window is active
    mnupopup = new QMenu(QStringLiteral("popup"), this);
    mnupopup->setObjectName("mnupopup");
    // Adding each action to the window as well as to the menu lets its Ctrl shortcut fire while
    // the menu is closed, for as long as the window is active.
    auto item = [this](const char *nome, const char *legenda, QKeyCombination tecla, void (frmcompromisso::*acao)()) {
        auto *a = mnupopup->addAction(QString::fromUtf8(legenda));
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(QKeySequence(tecla));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, acao);
        addAction(a);
        return a;
    };
    mnuadicionar = item("mnuadicionar", "Adicionar compromisso", Qt::CTRL | Qt::Key_N, &frmcompromisso::adicionar);
    mnueditar = item("mnueditar", "Editar compromisso", Qt::CTRL | Qt::Key_E, &frmcompromisso::editar);
    mnuremover = item("mnuremover", "Remover compromisso", Qt::CTRL | Qt::Key_R, &frmcompromisso::remover);
    mnupopup->addSeparator();
    mnuimprimir = item("mnuimprimir", "Imprimir lista", Qt::CTRL | Qt::Key_I, &frmcompromisso::Imprimir);
    mnuhtml = item("mnuhtml", "Salvar em HTML", Qt::CTRL | Qt::Key_S, &frmcompromisso::HTML);
    mnutxt = item("mnutxt", "Salvar em TXT", Qt::CTRL | Qt::Key_T, &frmcompromisso::txt);
    // The tool bar's output buttons follow their items.
    for (QAction *a : {mnuimprimir, mnuhtml, mnutxt}) {
        static const QHash<QString, QString> chaves = {
            {"mnuimprimir", "imprimir"}, {"mnuhtml", "html"}, {"mnutxt", "txt"}};
        // The hash turns the item's object name into the tool-bar key of the same command, for
        // example "mnuhtml" into "html".
        QAction *b = tbrbarra->findChild<QAction *>(chaves.value(a->objectName()));
        b->setEnabled(a->isEnabled());
        // The button takes the item's enabled state now and again on every change of the item, so
        // disabling an item also disables its button.
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
    }

    // Presses over the rows arrive at the viewport, not at the view, so the filter is installed
    // there.
    lstcompromisso->viewport()->installEventFilter(new BotaoDoMeio(lstcompromisso, mnupopup));
    connect(lstcompromisso, &ListView::rowActivated, this, [this] { editar(); });
    connect(cmdfiltrar, &QPushButton::clicked, this, &frmcompromisso::Carregarfiltro);
    connect(cmdtudo, &QPushButton::clicked, this, &frmcompromisso::Carregartudo);

    // Alt shortcuts from the list, the date boxes and the two buttons; nothing else changes.
    const campos::Opcoes simples{.pintura = campos::Pintura::Nenhuma, .enter = false};
    // The callback receives the Alt keys that campos catches on the controls registered below;
    // there is no painting, and Enter does not move the focus.
    campos_ = new campos::Campos(this, [this](int k) { atalhos(k); });
    campos_->campo(lstcompromisso, simples);
    campos_->data(cbodata1, false, simples);
    campos_->data(cbodata2, false, simples);
    campos_->campo(cmdfiltrar, simples);
    campos_->campo(cmdtudo, simples);

    // The first load shows every appointment.
    Carregartudo();
}

void frmcompromisso::carregar(const QString &cabecalho,
                              const std::function<data::Recordset(data::Database &)> &consulta)
{
    ListModel *m = lstcompromisso->listModel();
    // The list is cleared before the query, so a failed query leaves it empty.
    m->clear();
    // The date is taken before the query, so the day counts and the rows belong to the same load.
    hoje_ = appclock::today();
    try {
        data::abrirconexao();
        const data::Recordset rs = consulta(data::conexao());
        m->setRows(rs.shared());
    } catch (const data::DbError &err) {
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro: ") + err.message(), dlg::Exclamation,
                    QStringLiteral("Erro"));
    }
    // The heading is set even after a failure, so it names the query that was asked for.
    lbltopo->setText(cabecalho);
}

void frmcompromisso::Carregartudo()
{
    carregar(compromissos::cabecalhoTodos(), [](data::Database &db) { return compromissos::todos(db); });
}

void frmcompromisso::Carregarfiltro()
{
    // If either box is empty, a message is shown and the list keeps the rows it had.
    if (cbodata1->isEmpty() || cbodata2->isEmpty()) {
        dlg::msgbox(compromissos::textoDatasVazias(), dlg::Exclamation, QStringLiteral("Erro"));
        return;
    }
    const QDate de = cbodata1->date(), ate = cbodata2->date();
    carregar(compromissos::cabecalhoFiltro(de, ate),
             [de, ate](data::Database &db) { return compromissos::entre(db, de, ate); });
}

void frmcompromisso::adicionar()
{
    frmcadcompromisso *d = forms::form<frmcadcompromisso>();
    // The dialog is shown before its title and button caption are set. The caption tells the
    // dialog which mode it is in.
    d->show();
    d->setWindowTitle(QStringLiteral("Cadastrar novo compromisso"));
    d->cmdok->setText(QStringLiteral("&Adicionar compromisso"));
    // After an edit the title box is locked; a new appointment needs its own title.
    d->txttitulo->setEnabled(true);
    d->raise();
    d->activateWindow();
}

void frmcompromisso::editar()
{
    const int row = lstcompromisso->selectedRow();
    if (row < 0)
        return;
    // Column 2 holds the title, which is the key used to read the appointment again.
    const QString titulo = lstcompromisso->listModel()->text(row, 2);
    data::RowImage lido;
    try {
        lido = compromissos::ler(data::conexao(), titulo);
        // A title that no longer finds a row is raised as StaleRow, so it is reported the same way
        // as a read error.
        if (!lido.found())
            throw data::StaleRow();
    } catch (const data::DbError &err) {
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro: ") + err.message(), dlg::Exclamation,
                    QStringLiteral("Erro"));
        return;
    }
    frmcadcompromisso *d = forms::form<frmcadcompromisso>();
    d->show();
    d->setWindowTitle(QStringLiteral("Editar compromisso"));
    d->cmdok->setText(QStringLiteral("&Editar compromisso"));
    d->editarLido(lido);
    d->raise();
    d->activateWindow();
}

void frmcompromisso::remover()
{
    const int row = lstcompromisso->selectedRow();
    if (row < 0)
        return;
    const ListModel *m = lstcompromisso->listModel();
    // The row image comes from the list's store, through the store row of the shown row, and is
    // taken before the question is asked.
    const data::RowImage lido = compromissos::imagem(m->store(), m->storeRow(row));
    if (dlg::msgbox(QStringLiteral("Tem certeza que deseja remover o item selecionado do banco de dados?"),
                    int(dlg::YesNo) | int(dlg::Question), QStringLiteral("Remover")) != dlg::Yes)
        return;
    try {
        compromissos::remover(data::conexao(), lido);
    } catch (const data::DbError &err) {
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro: ") + err.message(), dlg::Exclamation,
                    QStringLiteral("Erro"));
    }
    // The full list is reloaded even when the delete failed, and even when a date filter was on.
    Carregartudo();
}

void frmcompromisso::atalhos(int key)
{
    QAction *a = nullptr;
    switch (key) {
    // The codes are the letter keys' values (Qt::Key_A is 65); a code not listed here does
    // nothing.
    case 65:
        a = mnuadicionar;
        break;
    case 69:
        a = mnueditar;
        break;
    case 73:
        a = mnuimprimir;
        break;
    case 82:
        a = mnuremover;
        break;
    case 83:
        a = mnuhtml;
        break;
    case 84:
        a = mnutxt;
        break;
    default:
        return;
    }
    a->trigger(); // a disabled item does nothing
}

void frmcompromisso::botao(const QString &chave)
{
    // A key must match exactly; an unknown key does nothing.
    if (chave == QLatin1String("novo"))
        adicionar();
    else if (chave == QLatin1String("editar"))
        editar();
    else if (chave == QLatin1String("remover"))
        remover();
    else if (chave == QLatin1String("imprimir"))
        Imprimir();
    else if (chave == QLatin1String("html"))
        HTML();
    else if (chave == QLatin1String("txt"))
        txt();
}

void frmcompromisso::txt()
{
    // The window, the heading, the list and the progress bar are passed as one group; the last
    // argument selects HTML (true) or text (false).
    compromissos::salvar(compromissos::Janela::Lista, {this, lbltopo, lstcompromisso, barraprogresso}, false);
}

void frmcompromisso::HTML()
{
    compromissos::salvar(compromissos::Janela::Lista, {this, lbltopo, lstcompromisso, barraprogresso}, true);
}

void frmcompromisso::Imprimir()
{
    compromissos::imprimir(compromissos::Janela::Lista, {this, lbltopo, lstcompromisso, barraprogresso});
}

void mostrarcompromissos()
{
    frmcompromisso *w = forms::form<frmcompromisso>();
    w->show();
    w->raise();
    w->activateWindow();
    // The focus starts in the first date box, ready for a filter.
    w->cbodata1->setFocus();
}
