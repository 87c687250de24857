/*
 * Builds and runs the financial history window for the one party kind described by the
 * historico::Parte given to the constructor. carregar fills cbonome and the hidden cboid in
 * parallel with names and codes. escolher keeps cboid at the same index and loads that name's
 * picture. verificar queries the ledger rows for the shown name and the chosen status, sums them
 * into lbltotais, and records a Pesquisa snapshot. The save and print paths read that snapshot
 * through pesquisada, so their output names the party whose rows are listed even if the combo box
 * has changed since. frmfincli and frmfinforn only bind a Parte and an object name; abrirfincli
 * and abrirfinforn show the window before loading its names.
 */
#include "contacts/frmhistorico.h"

#include "data/conexao.h"
#include "data/settings.h"
#include "ledger/campos.h"
#include "output/paginalista.h"
#include "output/rlt_listview.h"
#include "output/salvar.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/ui.h"

#include <QComboBox>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using ui::named;
using ui::u;

namespace {
// The client area size passed to setClientTwips; full-width widgets derive from it with a 120
// margin on each side, e.g. the list is 12600 - 240 = 12360 wide at x 120.
const int kLargura = 12600;
const int kAltura = 8280;
} // namespace

// parte_ is held by reference, so the Parte must outlive the window; clientes() and fornecedores()
// return function statics, which do.
frmhistorico::frmhistorico(const historico::Parte &p) : Form(nullptr, Qt::Window), parte_(p)
{
    setWindowTitle(p.janela);
    setClientTwips(kLargura, kAltura);

    auto *moldura = new QFrame(this);
    moldura->setFrameShape(QFrame::Box);
    place(moldura, 120, 120, 1800, 1800);
    // The placeholder and img1 share one rectangle inside the frame; img1 is created later, so it
    // stacks above, and escolher hides the placeholder only when a picture is read.
    lblsemimagem = new QLabel(u("NÃO HÁ IMAGEM"), moldura);
    lblsemimagem->setAlignment(Qt::AlignCenter);
    lblsemimagem->setWordWrap(true);
    place(lblsemimagem, 60, 60, 1680, 1680);
    img1 = named(new QLabel(moldura), "img1");
    img1->setAlignment(Qt::AlignCenter);
    place(img1, 60, 60, 1680, 1680);

    auto *rotulo = new QLabel(p.rotuloNome, this);
    place(rotulo, 2100, 180, 3000, 255);
    cbonome = named(new QComboBox(this), "cbonome");
    cbonome->setEditable(false);
    place(cbonome, 2100, 450, 5400, 330);
    // Kept index-aligned with cbonome, so item i holds the code of name i; the print and the
    // snapshot read the code from here.
    cboid = named(new QComboBox(this), "cboid");
    cboid->hide();
    cmdverificar = named(new QPushButton(p.botao, this), "cmdverificar");
    place(cmdverificar, 7680, 420, 3600, 390);

    opttudo = named(new QRadioButton(u("Exibir todos os dados"), this), "opttudo");
    optpendente = named(new QRadioButton(u("Exibir apenas pendentes"), this), "optpendente");
    optconcluido = named(new QRadioButton(u("Exbir apenas concluídas"), this), "optconcluido");
    place(opttudo, 2100, 960, 2600, 300);
    place(optpendente, 4800, 960, 2700, 300);
    place(optconcluido, 7600, 960, 2700, 300);
    opttudo->setChecked(true);

    lblcliente = named(new QLabel(p.explicacao, this), "lblcliente");
    lblcliente->setWordWrap(true);
    place(lblcliente, 2100, 1380, kLargura - 2220, 540);

    // The list's and the totals label's object names come from the Parte (lstreceber/lblreceberest
    // or lstpagar/lblpagarest).
    lista = named(new ListView(this), p.lista.toLatin1().constData());
    place(lista, 120, 2040, kLargura - 240, 4920);
    lista->listModel()->setColumns(historico::colunas(p));
    lista->applyColumns();

    // rotuloInicial shows zero totals until the first successful verificar replaces the text.
    lbltotais = named(new QLabel(historico::rotuloInicial(), this), p.rotuloTotais.toLatin1().constData());
    place(lbltotais, 120, 7020, kLargura - 240, 300);

    barraprogresso = named(new ProgressBar(this), "barraprogresso");
    place(barraprogresso, 120, 7380, kLargura - 240, 200);
    barraprogresso->hide();

    cmdhtml = named(new QPushButton(u("Salvar em HTML"), this), "cmdhtml");
    cmdtxt = named(new QPushButton(u("Salvar em TXT"), this), "cmdtxt");
    cmdimprimir = named(new QPushButton(u("Imprimir Financeiro"), this), "cmdimprimir");
    cmdsair = named(new QPushButton(u("Sair"), this), "cmdsair");
    place(cmdhtml, 120, 7680, 2200, 420);
    place(cmdtxt, 2440, 7680, 2200, 420);
    place(cmdimprimir, 4760, 7680, 2200, 420);
    place(cmdsair, kLargura - 1920, 7680, 1800, 420);

    // The name is chosen from the list: typing is discarded.
    campos_ = new campos::Campos(this);
    campos_->campo(cbonome, {.pintura = campos::Pintura::Nenhuma,
                             .enter = false,
                             .atalhos = false,
                             .digitacao = campos::Digitacao::NenhumaNemEnter});

    // activated fires only on a user choice, so carregar calls escolher itself after setting the
    // index in code.
    connect(cbonome, &QComboBox::activated, this, [this] { escolher(); });
    connect(cmdverificar, &QPushButton::clicked, this, [this] { verificar(); });
    // Clicking a status option reruns the search at once; with no name shown, this brings up the
    // nomeVazio message.
    for (QRadioButton *o : {opttudo, optpendente, optconcluido})
        connect(o, &QRadioButton::clicked, this, [this] { verificar(); });
    connect(cmdhtml, &QPushButton::clicked, this, [this] { cmdhtml_Click(); });
    connect(cmdtxt, &QPushButton::clicked, this, [this] { cmdtxt_Click(); });
    connect(cmdimprimir, &QPushButton::clicked, this, [this] { cmdimprimir_Click(); });
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
}

void frmhistorico::carregar()
{
    // Both boxes are cleared together so their indexes stay paired after the refill.
    cbonome->clear();
    cboid->clear();
    std::vector<historico::Nome> nomes;
    try {
        data::abrirconexao();
        nomes = historico::nomes(data::conexao(), parte_);
    } catch (const data::DbError &) {
        // An unreachable database or an empty register leaves the boxes empty.
    }
    for (const historico::Nome &n : nomes) {
        cbonome->addItem(n.nome);
        cboid->addItem(n.codigo);
    }
    // Index -1 on an empty list leaves currentText empty, so escolher only clears the picture and
    // returns.
    cbonome->setCurrentIndex(nomes.empty() ? -1 : 0);
    escolher();
}

void frmhistorico::escolher()
{
    // The code at the name's position: the print reads it.
    cboid->setCurrentIndex(cbonome->currentIndex());
    // The picture state is reset before any early return, so a name without a readable picture
    // never shows the previous name's image.
    img1->clear();
    imagem_ = QImage();
    lblsemimagem->show();
    if (cbonome->currentText().isEmpty())
        return;
    QString arquivo;
    try {
        // A null result from the query yields an empty path, which ends here with the placeholder
        // shown.
        arquivo = historico::imagem(data::conexao(), parte_, cbonome->currentText());
    } catch (const data::DbError &) {
        return; // no picture
    }
    if (arquivo.isEmpty())
        return;
    QImageReader leitor(arquivo);
    const QImage imagem = leitor.read();
    // A missing or unreadable file gives a null image and leaves the placeholder visible.
    if (imagem.isNull())
        return;
    imagem_ = imagem;
    // The displayed pixmap is scaled to img1's current size with its aspect ratio kept, while
    // imagem_ keeps the unscaled image for the printed report.
    img1->setPixmap(QPixmap::fromImage(imagem.scaled(img1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    lblsemimagem->hide();
}

historico::Estatus frmhistorico::estatus() const
{
    // If neither of the first two options is checked, the result falls through to Concluidos.
    if (opttudo->isChecked())
        return historico::Estatus::Todos;
    return optpendente->isChecked() ? historico::Estatus::Pendentes : historico::Estatus::Concluidos;
}

void frmhistorico::verificar()
{
    // The list is emptied and the snapshot dropped before the name is checked, so a refused or
    // failed search leaves the outputs describing the name currently shown.
    lista->listModel()->clear();
    pesquisa_.reset(); // no rows shown: the outputs take the name shown
    const QString nome = cbonome->currentText();
    if (nome.isEmpty()) {
        dlg::msgbox(parte_.nomeVazio, dlg::Exclamation, QStringLiteral("Erro"));
        return;
    }
    data::Recordset rs;
    try {
        data::abrirconexao();
        rs = historico::consultar(data::conexao(), parte_, nome, estatus());
    } catch (const data::DbError &e) {
        dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, QStringLiteral("Erro"));
        return;
    }
    // The snapshot is taken only after the query succeeds, pairing the name with the code at the
    // same cboid index and with the picture read by escolher.
    pesquisa_ = Pesquisa{nome, cboid->currentText(), imagem_};
    const data::RowStore &linhas = rs.store();
    // The bar runs from 1 to the count plus one, a step per row.
    frmcarregando *w = busy::start(parte_.tituloBusy, linhas.rows() + 1, 1);
    const historico::Totais t = historico::somar(linhas, [w] { w->progressobarra->step(); });
    // The rows reach the list only after summing; the busy window is closed before the totals
    // label is updated.
    lista->listModel()->setRows(rs.shared());
    busy::finish();
    lbltotais->setText(historico::rotulo(parte_, t));
}

frmhistorico::Pesquisa frmhistorico::pesquisada() const
{
    // After a search, the stored snapshot is returned; before one, the current selection is
    // returned.
    return pesquisa_ ? *pesquisa_ : Pesquisa{cbonome->currentText(), cboid->currentText(), imagem_};
}

void frmhistorico::salvar(bool html)
{
    const Pesquisa quem = pesquisada();
    // The page title is the window title; the party line joins the Parte's prefix to the snapshot
    // name; the totals line is copied from lbltotais as shown.
    const report::PaginaLista pagina{.titulo = windowTitle(),
                                     .linhaHtml = parte_.parteHtml + quem.nome,
                                     .linhaTxt = parte_.parteTxt + quem.nome,
                                     .totais = lbltotais->text(),
                                     .nomeHtml = std::nullopt};
    // The format decides both the dialog title (salvarHtml or salvarTxt) and the file filter.
    report::save(this, barraprogresso, html ? report::Format::Html : report::Format::Text,
                 html ? parte_.salvarHtml : parte_.salvarTxt,
                 report::dialogFilter(html ? report::Format::Html : report::Format::Text),
                 [this, &pagina](report::File &f, c_relatorios &e) { report::paginaLista(f, e, lista, pagina); });
}

void frmhistorico::cmdimprimir_Click()
{
    // An empty list prints nothing and shows no message.
    if (lista->listModel()->rowCount() == 0)
        return;
    const Pesquisa quem = pesquisada();
    rlt_ListView r(rlt_ListView::Historico);
    r.setGrid(lista);
    report::paginaImpressao(r.Relatorio, 2);
    r.TituloRelatorio = parte_.tituloImpressao;
    r.lblnome->caption = quem.nome;
    r.lblestatus->caption = lbltotais->text();
    r.img->imagem = quem.imagem;
    r.lblsumario1->caption = settings::get(settings::key::Nome);
    r.lblsumario2->caption = settings::get(settings::key::Slogan);
    // The filter line is read from the radio buttons at print time.
    if (opttudo->isChecked())
        r.lblfiltro->caption = QStringLiteral(" Estatus: Exibindo todos os dados");
    else if (optpendente->isChecked())
        r.lblfiltro->caption = QStringLiteral(" Estatus: Exibindo apenas dados pendentes");
    else
        r.lblfiltro->caption = u(" Estatus: Exibindo apenas dados concluídos");
    // These fields are cleared before the lookup, so a code with no contact row prints them blank.
    for (ReportField *f : {r.lblcpf, r.lbltel, r.lblcel, r.lblnascimento, r.lblinsc})
        f->caption.clear();
    try {
        data::abrirconexao();
        // The contact is found by the snapshot's code, matched with LIKE through likeLiteral.
        if (const auto c = historico::contato(data::conexao(), parte_, quem.codigo)) {
            r.lblcpf->caption = c->cpf;
            r.lbltel->caption = c->tel;
            r.lblcel->caption = c->cel;
            r.lblnascimento->caption = c->nascimento;
            r.lblinsc->caption = c->insc;
            r.lbltipo->caption = historico::tipoPessoa(c->tipo);
        }
    } catch (const data::DbError &) {
        // The details stay empty; the rows and totals still print.
    }
    r.Executar();
}

// Each subclass binds only its Parte and object name; all behaviour comes from frmhistorico.
frmfincli::frmfincli() : frmhistorico(historico::clientes())
{
    setObjectName("frmfincli");
}

frmfinforn::frmfinforn() : frmhistorico(historico::fornecedores())
{
    setObjectName("frmfinforn");
}

namespace {

template <class W> W *abrir()
{
    // The window is obtained through forms::form, then shown, raised and activated before its
    // caller loads the names.
    W *w = forms::form<W>();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace

void abrirfincli()
{
    abrir<frmfincli>()->carregarcli();
}

void abrirfinforn()
{
    abrir<frmfinforn>()->carregarforn();
}
