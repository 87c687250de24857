/*
 * Prints the rows of a list view as a report, in one of three templates chosen at construction:
 * list, history or landscape print. `montar` builds the bands and the fixed fields from the
 * template table and adds one model caption and one model cell. `Executar` copies the grid's
 * columns into caption and cell fields, cloned from those models, and then runs the report. On
 * each start, `inicio` places the columns left to right until the usable width runs out and
 * stretches the full-width fields. `valor` reads the grid's text for the current line. `Executar`
 * clears `grid_` after the run, so `setGrid` must come before each call.
 */
#include "output/rlt_listview.h"

#include "data/formats.h"
#include "output/impressora.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/listview.h"

#include <cmath>
#include <exception>

namespace {

// The three templates, in the order of rlt_ListView::Modelo.
struct Molde {
    // Width in twips that every band of the template gets.
    double larguraBanda;
    double alturas[4]; // Cab, Det, ReportSection1, ReportSection2
    double titulo[3];  // width, height, points
    bool tituloAuto;
    // Border sides of the title, on the writer's 1/2/4/8 side code.
    int tituloBorda;
    // Top of the column caption row inside the page head.
    double topoCab;
    bool fundoCab;
    double filtro[4]; // left, top, width, points
    double topoRod;
    // Width of the issue-date line in the page foot.
    double larguraCab1;
};

// Indexed by `modelo_`, so the row order must match the order of `Modelo`.
constexpr Molde kMoldes[3] = {
    {15120, {1215, 435, 1092, 852}, {11760, 225, 8.4}, true, 0, 960, true, {120, 480, 11655, 8.4}, 60, 5475},
    {15240, {2775, 435, 1008, 855}, {11280, 432, 14.4}, false, 8, 2520, true, {0, 2190, 11415, 9.6}, 60, 5475},
    {17304, {1812, 480, 840, 876}, {16560, 396, 14.4}, true, 0, 1560, false, {0, 480, 16575, 9.6}, 120, 5955},
};

QFont fonte(const char *family, double points, bool bold = false)
{
    QFont f(QString::fromUtf8(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Adds a text field to band `s`, with its place and size in twips, a font and a fixed caption.
// Every other setting keeps the ReportField default.
ReportField *texto(ReportMain &r, ReportSection *s, const char *nome, double left, double top, double width,
                   double height, const QFont &font, const QString &caption = QString())
{
    ReportField *f = r.addField(s, QString::fromUtf8(nome));
    f->left = left;
    f->top = top;
    f->width = width;
    f->height = height;
    f->font = font;
    f->caption = caption;
    return f;
}

// A column's alignment as the report writer numbers it; -1 for another.
int alinhamento(Qt::Alignment a)
{
    // The vertical bits are masked off, so left plus vertical centre still gives 0. A justified
    // column gives -1, which leaves the field's own alignment untouched.
    switch (a & Qt::AlignHorizontal_Mask) {
    case Qt::AlignLeft:
        return 0;
    case Qt::AlignRight:
        return 1;
    case Qt::AlignHCenter:
        return 2;
    default:
        return -1;
    }
}

// The writer replaces [Pagina] and [Paginas] in this formula. `valor` recognises the same text by
// comparing it in full.
const QString kPaginas = QStringLiteral("=Página atual: [Pagina] de [Paginas]");

} // namespace

rlt_ListView::rlt_ListView(Modelo modelo) : modelo_(modelo)
{
    montar();
    Relatorio.onStart = [this](int n) { inicio(n); };
    Relatorio.onValue = [this](const QString &key) { return valor(key); };
    Relatorio.onNext = [this] { proximo(); };
    Relatorio.onError = [](int code, const QString &why) { ReportMain::mostrarerro(code, why); };
}

rlt_ListView::~rlt_ListView() = default;

void rlt_ListView::montar()
{
    const Molde &m = kMoldes[modelo_];
    ReportMain &r = Relatorio;
    // Every template starts on A4 with the printer dialog. Only the two other templates widen the
    // left margin, and only the landscape print turns the page.
    r.pagina = 9;
    r.margemdireita = 2.0;
    r.margemsuperior = 2.0;
    r.selecionarimpressora = true;
    if (modelo_ != Lista)
        r.margemesquerda = 2.35;
    if (modelo_ == Impressao)
        r.orientacao = 2;

    Cab = r.addSection("Cab", ReportSection::CabecalhoPagina, m.alturas[0], m.larguraBanda);
    Det = r.addSection("Det", ReportSection::Detalhe, m.alturas[1], m.larguraBanda);
    // The detail band shrinks and grows to its fields, so the row height follows the cells.
    Det->autoencolher = Det->autoexpandir = true;
    ReportSection1 = r.addSection("ReportSection1", ReportSection::RodapeRelatorio, m.alturas[2], m.larguraBanda);
    ReportSection2 = r.addSection("ReportSection2", ReportSection::RodapePagina, m.alturas[3], m.larguraBanda);

    // ---- page head: title, filter line, the first column caption
    QFont black = fonte("Arial Black", m.titulo[2]);
    black.setWeight(QFont::Black);
    black.setItalic(true);
    rpf_Titulo = texto(r, Cab, "rpf_Titulo", 0, 0, m.titulo[0], m.titulo[1], black, QStringLiteral("Titulo"));
    rpf_Titulo->alignment = 2;
    rpf_Titulo->tamanhoauto = m.tituloAuto;
    rpf_Titulo->borda = m.tituloBorda;
    rpf_Titulo->bordacor = QColor(0, 0, 192);
    rpf_Titulo->bordalargura = 3;
    const QString estatus = QStringLiteral(" Estatus: Exibindo todos os dados");
    lblfiltro =
        texto(r, Cab, "lblfiltro", m.filtro[0], m.filtro[1], m.filtro[2], 300, fonte("Arial", m.filtro[3]), estatus);
    // The first column's caption, with a bottom border, is the model that `elemento` copies for
    // every further column.
    ReportField *cab = texto(r, Cab, "rpf_Cab(0)", 0, m.topoCab, 1032, 204, fonte("Arial", 8.4, true));
    cab->borda = 8;
    if (m.fundoCab)
        cab->backcolor = QColor(224, 224, 224);
    rpf_Cab.push_back(cab);

    // ---- detail: the first column's field
    ReportField *det = texto(r, Det, "rpf_Det(0)", 0, 0, 1032, 204, fonte("Arial", 8.4));
    // Thin bottom rule under each cell; the landscape print draws it in blue.
    det->borda = 8;
    det->bordaestilo = 1;
    if (modelo_ == Impressao)
        det->bordacor = QColor(0, 0, 255);
    rpf_Det.push_back(det);

    // ---- report end: status line and the name lines
    const QString direitos = QStringLiteral("Fenvora - Todos os direitos reservados");
    const QString site = QStringLiteral("https://www.fenvora.com.br");
    // Only the list and history templates create `lblsumario2`, and `inicio` touches it only for
    // those two.
    switch (modelo_) {
    case Lista:
        lblestatus = texto(r, ReportSection1, "lblestatus", 0, 0, 11775, 420, fonte("Arial", 8.4), estatus);
        lblsumario1 = texto(r, ReportSection1, "lblsumario1", 0, 480, 11775, 255, fonte("Arial", 8.4, true), direitos);
        lblsumario2 = texto(r, ReportSection1, "lblsumario2", 0, 720, 11295, 255, fonte("Arial", 8.4, true), site);
        break;
    case Historico:
        lblestatus = texto(r, ReportSection1, "lblestatus", 0, 120, 11415, 300, fonte("Arial", 9.6),
                           QStringLiteral("Total recebido: $ 00,00 - Total a receber: $ 00,00 - Valor total: $ 00,00"));
        lblsumario1 = texto(r, ReportSection1, "lblsumario1", 0, 480, 11775, 255, fonte("Arial", 9.6, true), direitos);
        lblsumario2 = texto(r, ReportSection1, "lblsumario2", 0, 720, 11295, 255, fonte("Arial", 9.6, true), site);
        break;
    case Impressao:
        lblestatus = texto(r, ReportSection1, "lblestatus", 0, 0, 16575, 450, fonte("Arial", 9.6), estatus);
        lblsumario1 = texto(r, ReportSection1, "lblsumario1", 0, 600, 16455, 255, fonte("Arial", 8.4, true), direitos);
        break;
    }

    // ---- page foot: rule, issue line, page number
    lneRod = r.addField(ReportSection2, QStringLiteral("lneRod"));
    lneRod->tipo = ReportField::Linha;
    lneRod->width = 11760;
    // A zero height makes a horizontal rule along the top of the foot band; `inicio` widens it to
    // the usable width.
    lneRod->height = 0;
    rpfCab1 = texto(r, ReportSection2, "rpfCab1", 120, m.topoRod, m.larguraCab1, 210, fonte("Arial", 8.4));
    rpfRod2 = texto(r, ReportSection2, "rpfRod2", 8760, m.topoRod, 2595, 210, fonte("Arial", 8.4));
    // The page-number field takes its text from the formula, right aligned.
    rpfRod2->campo = kPaginas;
    rpfRod2->dados = true;
    rpfRod2->alignment = 1;

    if (modelo_ != Historico)
        return;
    // ---- the person's block, between the title and the filter line
    img = r.addField(Cab, QStringLiteral("img"));
    img->tipo = ReportField::Imagem;
    img->left = 0;
    img->top = 480;
    img->width = 2175;
    img->height = 1695;
    // A caption at (left, top) with its value field 240 twips below it; `campo` says which member
    // keeps the value field.
    struct Par {
        const char *rotulo, *texto, *valor;
        double left, top, width;
        ReportField **campo;
    };
    const Par pares[] = {
        {"Label1", "Nome do cliente:", "lblnome", 2280, 480, 6495, &lblnome},
        {"Label2", "Tipo de cliente:", "lbltipo", 2280, 1080, 1800, &lbltipo},
        {"Label5", "CPF/CNPJ:", "lblcpf", 4200, 1080, 2160, &lblcpf},
        {"Label6", "Inscrição estadual:", "lblinsc", 6480, 1080, 2295, &lblinsc},
        {"Label7", "Telefone:", "lbltel", 2280, 1680, 1800, &lbltel},
        {"Label3", "Celular/Nextel:", "lblcel", 4200, 1680, 2160, &lblcel},
        {"Label8", "Data de nascimento:", "lblnascimento", 6480, 1680, 2295, &lblnascimento},
    };
    for (const Par &p : pares) {
        texto(r, Cab, p.rotulo, p.left, p.top, 1800, 195, fonte("MS Sans Serif", 7.8, true),
              QString::fromUtf8(p.texto));
        *p.campo =
            texto(r, Cab, p.valor, p.left, p.top + 240, p.width, 255, fonte("MS Sans Serif", 9.6), QStringLiteral("-"));
        (*p.campo)->multilinha = false;
    }
    lbltipo->caption = QStringLiteral("Pessoa física");
}

void rlt_ListView::setLargura(double mm)
{
    Cab->setLargura(mm);
    Det->setLargura(mm);
}

void rlt_ListView::setAltura(double mm)
{
    Cab->setAltura(mm);
    Det->setAltura(mm);
}

void rlt_ListView::setGrid(ListView *list)
{
    grid_ = list;
}

// Grows `set` by copying its first field until index `i` exists, naming each copy after its
// position. With one field and i = 3 it makes "(1)", "(2)" and "(3)". The set must already hold
// its model, which `montar` adds.
ReportField *rlt_ListView::elemento(std::vector<ReportField *> &set, int i, const QString &nome)
{
    while (int(set.size()) <= i)
        set.push_back(Relatorio.copyField(*set.front(), nome.arg(set.size())));
    return set[size_t(i)];
}

void rlt_ListView::Executar()
{
    if (!grid_)
        return;
    // A spacing of 0 means the 60-twip default between columns.
    if (Espacamento == 0)
        Espacamento = 60;
    grid_->viewport()->update();
    const ListModel *m = grid_->listModel();
    Relatorio.registros = m->rowCount();
    Det->autoencolher = Det->autoexpandir = true;
    Cab->autoencolher = Cab->autoexpandir = true;

    const QFont lista = grid_->font();
    for (int i = 0; i < m->columnCount(); ++i) {
        const ListModel::Column &col = m->columns()[size_t(i)];
        const double largura = grid_->columnWidthTwips(i);
        const int alin = alinhamento(col.align);
        // A column of zero width gets the tag "0". `inicio` then leaves it out without giving it
        // room.
        auto coluna = [&](ReportField *f) {
            if (alin >= 0)
                f->alignment = alin;
            if (largura > 0) {
                f->tag.clear();
                f->width = largura;
            } else {
                f->tag = QStringLiteral("0");
            }
        };

        ReportField *cab = elemento(rpf_Cab, i, QStringLiteral("rpf_Cab(%1)"));
        cab->secao = Cab;
        cab->visible = true;
        // The print switches stay off here; `inicio` turns on only the columns that fit.
        cab->imprimir = false;
        cab->font = lista;
        cab->font.setBold(true);
        cab->tamanhoauto = cab->multilinha = false;
        coluna(cab);
        cab->caption = col.header;

        ReportField *det = elemento(rpf_Det, i, QStringLiteral("rpf_Det(%1)"));
        det->secao = Det;
        det->visible = true;
        // The column index as the key; `valor` turns it back into a number.
        det->campo = QString::number(i);
        det->dados = true;
        det->imprimir = false;
        det->font = lista;
        det->tamanhoauto = det->multilinha = false;
        coluna(det);
    }
    Relatorio.titulo = TituloRelatorio;
    rpf_Titulo->caption = Relatorio.titulo;
    Relatorio.run();
    // The grid is used for this run only; the next call needs `setGrid` again.
    grid_ = nullptr;
}

void rlt_ListView::inicio(int n)
{
    try {
        if (n == 0) {
            // Start 0 comes once per run, and each preview page is its own run, so the column
            // layout is redone every time. Example: usable width 11000 twips, widths 5000, 5000
            // and 1500, spacing 60. The columns land at 0 and 5060; the third needs 10120 + 1500,
            // which is not below 11000, so it and every later column are dropped.
            const double topo = rpf_Cab.front()->top;
            linha_ = 1;
            // Half to the even neighbour, as every rounding here.
            const double util = std::nearbyint(Relatorio.larguraUtil());
            double x = 0;
            bool passou = false;
            const int colunas = grid_ ? grid_->listModel()->columnCount() : 0;
            for (int j = 0; j < colunas && j < int(rpf_Det.size()); ++j) {
                ReportField *cab = rpf_Cab[size_t(j)];
                ReportField *det = rpf_Det[size_t(j)];
                cab->imprimir = det->imprimir = false;
                if (x + det->width < util && !passou) {
                    det->left = x;
                    if (det->tag.isEmpty()) {
                        x = std::nearbyint(x + det->width + Espacamento);
                        det->imprimir = true;
                    }
                } else {
                    passou = true;
                }
                // A caption takes its cell's left edge and print switch and sits on the first
                // caption's row.
                cab->top = topo;
                cab->left = det->left;
                cab->imprimir = det->imprimir;
            }
            rpf_Titulo->left = 0;
            rpf_Titulo->top = 0;
        }
        // The full-width fields are resized on every start, not only on start 0.
        const double w = Relatorio.larguraUtil();
        rpf_Titulo->width = w;
        lneRod->left = 0;
        lneRod->width = w;
        lblestatus->width = w;
        lblsumario1->width = w;
        if (modelo_ != Impressao) {
            lblfiltro->width = w;
            lblsumario2->width = w;
        }
        // The 2595-twip page-number box ends 55 twips inside the usable width.
        rpfRod2->left = w - 2650;
        rpfCab1->left = 60;
        // The issue time is read at each start, so every run stamps its own time.
        rpfCab1->caption = QStringLiteral("Emitido em ") + fmt::longDate(appclock::today()) + QStringLiteral(" às ") +
                           fmt::longTime(appclock::time());
    } catch (const std::exception &e) {
        // The landscape print tells a failure of its start and goes on.
        if (modelo_ != Impressao)
            throw;
        avisarfalha(e);
    }
}

QVariant rlt_ListView::valor(const QString &key) const
{
    // Returns the formula text unchanged, so the writer fills in the page numbers itself.
    if (key == kPaginas)
        return key;
    if (!grid_)
        return QVariant();
    // `linha_` counts from 1, and start 0 sets it back to 1. A key that is not a number reads
    // column 0.
    const int row = linha_ - 1;
    if (key == QStringLiteral("0"))
        return grid_->listModel()->text(row, 0);
    return grid_->listModel()->text(row, key.toInt());
}

void rlt_ListView::avisarfalha(const std::exception &e)
{
    // A printer error gives its own number; any other failure reports 5.
    const auto *p = dynamic_cast<const printing::PrintError *>(&e);
    dlg::msgbox(QStringLiteral("Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada e "
                               "conectada ao computador. Erro número: ") +
                    QString::number(p ? p->number() : 5),
                dlg::Critical, QStringLiteral("Erro"));
}
