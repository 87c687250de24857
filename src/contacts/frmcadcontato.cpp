/*
 * Runs the register's add and edit dialog. The list window opens it, sets the OK caption that
 * decides between adding and editing, fills it with `mostrar` when editing and then calls
 * `carregar` for the place suggestions. `ok` checks the name, and `gravar` runs the write: a
 * `DbError` keeps the dialog open with its entries, while success refreshes the windows that list
 * names and closes the dialog. The picture is not stored in the row; only its file path is, held
 * in the hidden `lbllocal` and read back by `contato()`.
 */
#include "contacts/frmcadcontato.h"

#include "contacts/frmcontatos.h"
#include "data/conexao.h"
#include "data/formats.h"
#include "ledger/campos.h"
#include "ledger/frmadicionar.h"
#include "ledger/frmmultiplos.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QComboBox>
#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// A click on the picture chooses another.
class Clique : public QObject {
public:
    // The filter is a child of the watched widget, so both are destroyed together; the constructor
    // installs it at once.
    Clique(QWidget *w, std::function<void()> fn) : QObject(w), fn_(std::move(fn)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The release, not the press, runs the action. The event still goes on to the widget,
        // because the base filter does not consume it.
        if (e->type() == QEvent::MouseButtonRelease)
            fn_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> fn_;
};

// A 64 by 64 grey square, shown whenever no readable picture is set.
QPixmap marcador()
{
    QPixmap p(64, 64);
    p.fill(Qt::lightGray);
    return p;
}

} // namespace

frmcadcontato::frmcadcontato(const contatos::Cadastro &cad) : Form(nullptr, Qt::Window), cad_(cad)
{
    setWindowTitle(cad.tituloDialogo);
    // `setFixedSize(size())` must follow this call, because it freezes the size the twips layout
    // just produced.
    setClientTwips(9600, 6120);
    setFixedSize(size());

    img1 = new QLabel(this);
    img1->setObjectName("img1");
    img1->setFrameShape(QFrame::Box);
    img1->setAlignment(Qt::AlignCenter);
    img1->setScaledContents(false);
    place(img1, 120, 240, 2160, 2400);
    img1->setPixmap(marcador());
    new Clique(img1, [this] { escolherImagem(); });
    auto *dica = new QLabel(QStringLiteral("Clique na imagem acima para altera-la"), this);
    dica->setWordWrap(true);
    dica->setAlignment(Qt::AlignCenter);
    place(dica, 120, 2700, 2160, 480);

    XTab1 = new QTabWidget(this);
    XTab1->setObjectName("XTab1");
    place(XTab1, 2400, 120, 7080, 5280);
    auto *t0 = new QWidget;
    auto *t1 = new QWidget;
    XTab1->addTab(t0, QStringLiteral("DADOS PESSOAIS"));
    XTab1->addTab(t1, QStringLiteral("DADOS DE CONTATO"));

    // Each caption is a 255-twip row, and the text box or combo box from the helpers below sits
    // directly under it at `y + 255`.
    auto rotulo = [](QWidget *p, const QString &texto, int x, int y, int w) {
        auto *l = new QLabel(texto, p);
        place(l, x, y, w, 255);
    };
    auto texto = [&](QWidget *p, const char *nome, const QString &legenda, int max, int x, int y, int w) {
        rotulo(p, legenda, x, y, w);
        auto *e = new QLineEdit(p);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(max);
        place(e, x, y + 255, w, 315);
        return e;
    };
    auto combo = [&](QWidget *p, const char *nome, const QString &legenda, int x, int y, int w) {
        rotulo(p, legenda, x, y, w);
        auto *c = new QComboBox(p);
        c->setObjectName(QLatin1String(nome));
        // The boxes are editable so any place can be typed, and `NoInsert` keeps typed text out of
        // the suggestion list.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        place(c, x, y + 255, w, 315);
        return c;
    };

    // Tab 0
    txtnome = texto(t0, "txtnome", cad.rotuloNome, 200, 120, 120, 6720);
    rotulo(t0, "Data de nascimento:", 120, 780, 2400);
    cbonascimento = new DateBox(t0);
    cbonascimento->setObjectName("cbonascimento");
    place(cbonascimento, 120, 1035, 1800, 315);
    rotulo(t0, cad.rotuloTipo, 120, 1440, 2400);
    optcpf = new QRadioButton(QStringLiteral("Pessoal Física - CPF"), t0);
    optcpf->setObjectName("optcpf");
    place(optcpf, 120, 1695, 3000, 315);
    optcnpj = new QRadioButton(QStringLiteral("Pessoal Juridica - CNPJ"), t0);
    optcnpj->setObjectName("optcnpj");
    place(optcnpj, 3240, 1695, 3000, 315);
    // A new dialog starts as a natural person (`fisica`); `mostrar` overrides this when editing.
    optcpf->setChecked(true);
    txtcpf = texto(t0, "txtcpf", "CPF/CNPJ:", 20, 120, 2100, 3240);
    txtinsc = texto(t0, "txtinsc", "Inscrição Estadual:", 20, 3600, 2100, 3240);
    rotulo(t0, "Informações adicionais:", 120, 2760, 3000);
    txtadicionais = new QPlainTextEdit(t0);
    txtadicionais->setObjectName("txtadicionais");
    txtadicionais->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(txtadicionais, 120, 3015, 6720, 1680);

    // Tab 1
    txtpais = combo(t1, "txtpais", "País:", 120, 120, 3240);
    txtestado = combo(t1, "txtestado", "Estado:", 3600, 120, 3240);
    txtcidade = combo(t1, "txtcidade", "Cidade:", 120, 780, 3240);
    txtbairro = combo(t1, "txtbairro", "Bairro:", 3600, 780, 3240);
    txtendereco = texto(t1, "txtendereco", "Endereço:", 255, 120, 1440, 6720);
    txttel = texto(t1, "txttel", "CEP:", 20, 120, 2100, 2100);
    txttel2 = texto(t1, "txttel2", "Telefone:", 20, 2400, 2100, 2100);
    txtcel = texto(t1, "txtcel", "Celular/Nextel:", 20, 4680, 2100, 2160);
    txtemail = texto(t1, "txtemail", "E-mail:", 200, 120, 2760, 6720);
    txtsite = texto(t1, "txtsite", "Site:", 200, 120, 3420, 6720);

    cmdok = new QPushButton(QStringLiteral("Salvar/editar dados"), this);
    cmdok->setObjectName("cmdok");
    place(cmdok, 5400, 5520, 2280, 420);
    cmdsair = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdsair->setObjectName("cmdsair");
    place(cmdsair, 7800, 5520, 1680, 420);
    // These two labels are never shown; they hold the row's key and the picture's path for the
    // dialog's own use.
    lblcodigo = new QLabel(this);
    lblcodigo->setObjectName("lblcodigo");
    lblcodigo->hide();
    lbllocal = new QLabel(this);
    lbllocal->setObjectName("lbllocal");
    lbllocal->hide();

    // Focus colours only: no Enter, no Alt keys.
    const campos::Opcoes o{.enter = false, .atalhos = false};
    // Registered for focus colours only; Enter and the Alt shortcuts stay off for these fields
    // (see `o`).
    campos_ = new campos::Campos(this);
    for (QWidget *w :
         std::initializer_list<QWidget *>{txtnome, txtcpf, txtinsc, txtadicionais, txtpais, txtestado, txtcidade,
                                          txtbairro, txtendereco, txttel, txttel2, txtcel, txtemail, txtsite})
        campos_->campo(w, o);
    campos_->data(cbonascimento, false, o);

    connect(cmdok, &QPushButton::clicked, this, &frmcadcontato::ok);
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
}

bool frmcadcontato::modoAdicionar() const
{
    // Strips '&' mnemonic markers and ignores case on both sides, so "&Adicionar Cliente" still
    // counts as adding when the register's caption is "Adicionar cliente". The list window sets
    // this caption before showing the dialog.
    return cmdok->text().remove('&').toLower() == cad_.modoAdicionar.toLower();
}

contatos::Contato frmcadcontato::contato() const
{
    contatos::Contato c;
    c.nome = txtnome->text();
    c.cpf = txtcpf->text();
    // An empty date box stores an empty text; any other date is stored as "yyyy/mm/dd".
    c.nascimento = cbonascimento->isEmpty() ? QString() : fmt::storedDate(cbonascimento->date());
    c.pais = txtpais->currentText();
    c.estado = txtestado->currentText();
    c.cidade = txtcidade->currentText();
    c.bairro = txtbairro->currentText();
    c.endereco = txtendereco->text();
    c.tel = txttel->text();
    c.tel2 = txttel2->text();
    c.cel = txtcel->text();
    c.site = txtsite->text();
    c.email = txtemail->text();
    c.insc = txtinsc->text();
    // `local` is the picture's file path, taken from the hidden label that `escolherImagem` or
    // `mostrar` filled.
    c.local = lbllocal->text();
    c.adicionais = txtadicionais->toPlainText();
    c.fisica = optcpf->isChecked();
    return c;
}

void frmcadcontato::ok()
{
    // A name of only spaces counts as blank, matching the trimming that `campos` applies when
    // writing.
    if (txtnome->text().trimmed().isEmpty()) {
        dlg::msgbox(cad_.nomeVazio, dlg::Critical, QStringLiteral("Erro"));
        return;
    }
    // The connection is opened before either write, because `gravar` uses `data::conexao()`
    // directly.
    data::abrirconexao();
    if (modoAdicionar())
        adicionar();
    else
        editar();
}

// Only `DbError` is caught. It shows the message and returns before `atualizar` and `close`, so
// the user can correct the entries and retry.
void frmcadcontato::gravar(const std::function<void(data::Database &)> &fn)
{
    try {
        fn(data::conexao());
    } catch (const data::DbError &e) {
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: ") + e.message(),
                    dlg::Critical, QStringLiteral("Erro"));
        return;
    }
    // The trimmed name equals what `campos` stored, so the refreshed windows can select it by
    // text.
    atualizar(txtnome->text().trimmed());
    close();
}

void frmcadcontato::adicionar()
{
    gravar([this](data::Database &db) { contatos::adicionar(db, cad_, contato()); });
}

void frmcadcontato::editar()
{
    // `alterar` throws `StaleRow` when the row changed or vanished since it was read, and `gravar`
    // shows that as an ordinary error.
    gravar([this](data::Database &db) {
        // Never saves over a row whose values the dialog did not load.
        if (!lido_)
            throw data::StaleRow();
        contatos::alterar(db, *lido_, contato());
    });
}

void frmcadcontato::carregar()
{
    try {
        data::abrirconexao();
        data::Database &db = data::conexao();
        const std::pair<QComboBox *, const char *> pares[] = {
            {txtestado, "estado"}, {txtcidade, "cidade"}, {txtbairro, "bairro"}, {txtpais, "pais"}};
        // Each box keeps its typed text, because adding items to an empty combo box selects the
        // first item. Items are appended on every call.
        for (const auto &[box, coluna] : pares) {
            const QString texto = box->currentText();
            box->addItems(contatos::sugestoes(db, cad_, QLatin1String(coluna)));
            box->setCurrentText(texto);
        }
    } catch (const data::DbError &) {
        // Suggestions only: the dialog works without them.
    }
}

void frmcadcontato::mostrar(const contatos::Registro &r)
{
    const contatos::Contato &c = r.contato;
    txtnome->setText(c.nome);
    txtcpf->setText(c.cpf);
    cbonascimento->setText(fmt::storedToShown(c.nascimento));
    txtpais->setCurrentText(c.pais);
    txtcidade->setCurrentText(c.cidade);
    txtestado->setCurrentText(c.estado);
    txtbairro->setCurrentText(c.bairro);
    txtendereco->setText(c.endereco);
    txttel->setText(c.tel);
    txttel2->setText(c.tel2);
    txtcel->setText(c.cel);
    txtsite->setText(c.site);
    txtemail->setText(c.email);
    txtadicionais->setPlainText(c.adicionais);
    txtinsc->setText(c.insc);
    lbllocal->setText(c.local);
    mostrarImagem(c.local);
    // The key comes from the row image, not from the `Contato` fields.
    lblcodigo->setText(r.imagem.key.toString());
    (c.fisica ? optcpf : optcnpj)->setChecked(true);
    // A copy of the read row is kept; `editar` needs it to write and to check that the row is
    // unchanged.
    lido_ = r;
}

void frmcadcontato::mostrarImagem(const QString &arquivo)
{
    // An empty path, or a file that cannot be decoded, gives a null image, and the placeholder is
    // shown instead.
    QImageReader leitor(arquivo);
    const QImage imagem = arquivo.isEmpty() ? QImage() : leitor.read();
    // The picture is scaled down or up to the label's size with its aspect ratio kept, so it is
    // never stretched.
    img1->setPixmap(imagem.isNull() ? marcador()
                                    : QPixmap::fromImage(
                                          imagem.scaled(img1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void frmcadcontato::escolherImagem()
{
    // An empty result means the user cancelled the file dialog.
    const QString arquivo = dlg::openFile(QStringLiteral("Carregar imagem do contato"),
                                          QStringLiteral("Arquivos de imagens|*.bmp;*.jpg;*.gif"));
    if (arquivo.isEmpty())
        return;
    // A file that is no picture changes nothing.
    QImageReader leitor(arquivo);
    if (leitor.read().isNull())
        return;
    // The path is saved only after a successful read, so `lbllocal` and the stored `local` never
    // point at an unreadable file picked here.
    lbllocal->setText(arquivo);
    mostrarImagem(arquivo);
}

frmcadcli::frmcadcli() : frmcadcontato(contatos::clientes())
{
    setObjectName("frmcadcli");
}

void frmcadcli::atualizar(const QString &nome)
{
    // Only windows that are already loaded and visible are refreshed; the `loaded` checks keep
    // `form<>` from creating a hidden one.
    if (forms::loaded<frmcliente>() && forms::form<frmcliente>()->isVisible())
        forms::form<frmcliente>()->Carregartudo();
    if (forms::loaded<frmadicionar>() && forms::form<frmadicionar>()->isVisible()) {
        frmadicionar *a = forms::form<frmadicionar>();
        a->carregarcliente();
        // After reloading its customer list, the entry window selects the name just saved.
        a->cbotipo->setCurrentText(nome);
    }
    if (forms::loaded<frmmultiplos>() && forms::form<frmmultiplos>()->isVisible())
        forms::form<frmmultiplos>()->carregarcliente();
}
