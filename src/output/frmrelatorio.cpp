/*
 * Report window: seven ListViews sit at the same fixed twips position, and mostrarlista keeps one
 * visible and empties it for a report to fill. concluir sets the period and totals texts, and
 * resizeEvent calls AjustarTela to stretch the lists and move the totals, bar and status bar. The
 * saves hand all lists to report::savePage. The print fits the visible list's columns, then drives
 * rlt_ListView with the type, period and totals texts, and any std::exception is reported through
 * rlt_ListView::avisarfalha.
 */
#include "output/frmrelatorio.h"

#include "data/settings.h"
#include "output/rlt_listview.h"
#include "output/salvar.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace {

constexpr ListModel::Kind kData = ListModel::Kind::Date, kValor = ListModel::Kind::Amount;

// Like the period view's column spec, with an optional centred alignment that defaults to left.
struct Col {
    const char *caption;
    int width;
    bool centred = false;
    ListModel::Kind kind = ListModel::Kind::Text;
};

std::vector<ListModel::Column> columns(std::initializer_list<Col> cols)
{
    std::vector<ListModel::Column> out;
    for (const Col &c : cols) {
        ListModel::Column m;
        m.header = QString::fromUtf8(c.caption);
        m.widthTwips = c.width;
        m.kind = c.kind;
        m.align = c.centred ? Qt::AlignHCenter : Qt::AlignLeft;
        out.push_back(std::move(m));
    }
    return out;
}

// The 15 contact columns shared by clients and suppliers; only the name and kind captions differ.
std::vector<ListModel::Column> contacts(const char *name, const char *kind)
{
    return columns({{"ID", 440},
                    {name, 3340},
                    {kind, 2040},
                    {"CPF/CNPJ", 1440},
                    {"Nascimento", 1440, false, kData},
                    {"País", 1040},
                    {"Estado", 1840},
                    {"Cidade", 1840},
                    {"Bairro", 1840},
                    {"Endereço", 2140},
                    {"CEP", 1440},
                    {"Telefone", 1440},
                    {"Celular/Nextel", 1640},
                    {"E-mail", 2040},
                    {"Site", 2140}});
}

// The designed columns of each list, in the order of frmrelatorio::Lista.
std::vector<ListModel::Column> designed(frmrelatorio::Lista l)
{
    switch (l) {
    case frmrelatorio::Pagar:
        return columns({{"Data", 1240, false, kData},
                        {"Descrição", 4990},
                        {"Doc.", 1540},
                        {"Fornecedor", 2040},
                        {"Venc.", 1240, false, kData},
                        {"Valor", 1440, false, kValor},
                        {"Estatus", 1040},
                        {"Origem", 1840},
                        {"Informações adicionais", 5440}});
    case frmrelatorio::Receber:
        return columns({{"Data", 1200, false, kData},
                        {"Descrição", 4990},
                        {"Doc.", 1540},
                        {"Cliente", 2040},
                        {"Vencimento", 1240, false, kData},
                        {"Valor", 1240, false, kValor},
                        {"Estatus", 1340},
                        {"Origem", 1840},
                        {"Informações adicionais", 5440}});
    case frmrelatorio::Movimento:
        return columns({{"Data", 1500, false, kData},
                        {"Tipo de movimento", 1940},
                        {"Origem", 1940},
                        {"Destino", 1940},
                        {"Valor", 1440, false, kValor},
                        {"Estatus", 1440}});
    case frmrelatorio::Clientes:
        return contacts("Nome do cliente", "Tipo de cliente");
    case frmrelatorio::Fornecedores:
        return contacts("Nome do fornecedor", "Tipo de fornecedor");
    case frmrelatorio::Saida:
        // ID has width 0, so the column stays in the model at position 0 without taking visible
        // width.
        return columns({{"ID", 0},
                        {"Data da venda", 1320, true, kData},
                        {"Documento", 1840},
                        {"Cliente", 2340},
                        {"Produto", 2440},
                        {"Venc.", 1320, true, kData},
                        {"Valor de custo", 1440, false, kValor},
                        {"Valor da venda", 1440, false, kValor},
                        {"Margem de lucro", 1440},
                        {"qtde", 940},
                        {"Lucro Real", 1440, false, kValor}});
    case frmrelatorio::Entrada:
        return columns({{"ID", 0},
                        {"Data de entrada", 1320, true, kData},
                        {"Fornecedor", 4190},
                        {"Documento", 1840},
                        {"Produto", 2340},
                        {"Data de pg.", 1320, true, kData},
                        {"Valor", 1240, true, kValor},
                        {"Qtde", 1320}});
    }
    return {};
}

constexpr const char *kNames[7] = {"lstpagar",        "lstreceber", "lstmovimento", "lstclientes",
                                   "lstfornecedores", "lstsaida",   "lstentrada"};

// Pixels to twips, rounded to the nearest whole for positive values; for example, 10.4 becomes 10
// and 10.6 becomes 11.
int tw(int px)
{
    return int(twips::fromPx(px) + 0.5);
}

QLabel *label(QWidget *parent, const char *name, const char *text)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const char *text)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

frmrelatorio::frmrelatorio() : Form(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmrelatorio"));
    setWindowTitle(QStringLiteral("Relatório"));

    for (int i = 0; i < 7; ++i) {
        auto *l = new ListView(this);
        l->setObjectName(QString::fromLatin1(kNames[i]));
        // The three movement lists use Tahoma, and the others Arial, at the window's point size.
        l->setFont(QFont(i < 3 ? QStringLiteral("Tahoma") : QStringLiteral("Arial"), font().pointSize()));
        l->listModel()->setColumns(designed(Lista(i)));
        l->applyColumns();
        // Saida and Entrada are 11895 twips wide and the rest 11775; Entrada is 60 twips shorter
        // (6555 against 6615).
        const int width = i >= Saida ? 11895 : 11775;
        Form::place(l, 120, 600, width, i == Entrada ? 6555 : 6615);
        l->hide();
        listas_[size_t(i)] = l;
    }
    lstpagar = listas_[Pagar];
    lstreceber = listas_[Receber];
    lstmovimento = listas_[Movimento];
    lstclientes = listas_[Clientes];
    lstfornecedores = listas_[Fornecedores];
    lstsaida = listas_[Saida];
    lstentrada = listas_[Entrada];

    lbltipo = label(this, "lbltipo", "CONTAS A RECEBER");
    QFont bold = lbltipo->font();
    bold.setBold(true);
    lbltipo->setFont(bold);
    Form::place(lbltipo, 120, 100, 6300, 255);
    // Placeholder period text; concluir replaces it.
    lblsubtitulo = label(this, "lblsubtitulo", "Relatório gerado entre as datas 25/03/2004 à 25/08/2005 - 180 dias");
    Form::place(lblsubtitulo, 120, 360, 6300, 225);
    lblgeral = label(this, "lblgeral",
                     "Total de contas apagar: 0 cadastros   -   Total de despesas: R$ 00,00  -  Total pago: R$ 00,00 "
                     "  -  Total pendente: R$ 00,00 ");
    lblgeral->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Form::place(lblgeral, 120, 7225, 11775, 600);

    barraprogresso = new ProgressBar(this);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    c_relatorios::prepareBar(barraprogresso);
    // Same top and width as lblgeral, so while the bar shows it covers the totals.
    Form::place(barraprogresso, 120, 7225, 11775, 255);
    barraprogresso->hide();

    cmdhtml = button(this, "cmdhtml", "Salvar em HTML");
    cmdtxt = button(this, "cmdtxt", "Salvar em TXT");
    cmdimprimir = button(this, "cmdimprimir", "Imprimir Relatório");
    Form::place(cmdhtml, 6540, 100, 1755, 420);
    Form::place(cmdtxt, 8340, 100, 1755, 420);
    Form::place(cmdimprimir, 10140, 100, 1755, 420);
    connect(cmdhtml, &QPushButton::clicked, this, [this] { salvarhtml(); });
    connect(cmdimprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdtxt, &QPushButton::clicked, this, [this] { salvartxt(); });

    SpitFireXpSB1 = new QStatusBar(this);
    SpitFireXpSB1->setObjectName(QStringLiteral("SpitFireXpSB1"));
    SpitFireXpSB1->setSizeGripEnabled(false);
    // Stretch factor 1 lets the label take the bar's width.
    SpitFireXpSB1->addWidget(new QLabel(QStringLiteral("  Relatório"), SpitFireXpSB1), 1);

    // The classic window measured 12075 by 8720 twips with its frame.
    setClientTwips(11955, 8235);
}

void frmrelatorio::iniciar(const QString &titulo, const QString &tipo)
{
    show();
    setWindowTitle(titulo);
    // The type shows in upper case; salvar and imprimir reuse it from the label.
    lbltipo->setText(tipo.toUpper());
}

ListView *frmrelatorio::mostrarlista(Lista l)
{
    // Only the list just filled stays visible, so save and print take it.
    for (ListView *other : listas_)
        if (other != listas_[size_t(l)])
            other->hide();
    ListView *list = listas_[size_t(l)];
    // Unlike the period view, the columns are left as they are; only the rows are cleared.
    list->show();
    list->listModel()->clear();
    return list;
}

void frmrelatorio::concluir(const QString &subtitulo, const QString &geral)
{
    lblsubtitulo->setText(subtitulo);
    lblgeral->setText(geral);
}

ListView *frmrelatorio::listavisivel() const
{
    for (ListView *l : listas_)
        if (!l->isHidden())
            return l;
    return nullptr;
}

// Unhides and fits every column from 0 up to ultima, capped at the model's column count. With
// ultima 8 and 9 columns, all of 0 to 8 are fitted. Updates are off during the loop so the list
// repaints once, not per column, and a null list does nothing.
void frmrelatorio::ajustarlistview(ListView *list, double ultima)
{
    if (!list)
        return;
    list->setUpdatesEnabled(false);
    const int n = list->listModel()->columnCount();
    for (int c = 0; c <= ultima && c < n; ++c) {
        list->setColumnHidden(c, false);
        list->resizeColumnToContents(c);
    }
    list->setUpdatesEnabled(true);
}

void frmrelatorio::ajusteinicial()
{
    // Only the first five lists are fitted here, and only the first one shown; Saida and Entrada
    // keep their widths.
    static constexpr double kLast[5] = {8, 8, 7, 15, 15};
    for (int i = 0; i < 5; ++i) {
        if (!listas_[size_t(i)]->isHidden()) {
            ajustarlistview(listas_[size_t(i)], kLast[i]);
            return;
        }
    }
}

void frmrelatorio::AjustarTela()
{
    // The inside of the window, whatever frame the desktop draws.
    const int h = tw(height()) - 2105;
    const int w = tw(width()) - 300;
    // A size that cannot be applied leaves the lists as they were.
    if (h > 0)
        for (ListView *l : listas_)
            l->resize(l->width(), twips::toPx(h));
    // Height and width pass separately, so a window too small in one direction still applies the
    // other.
    if (w > 0)
        for (ListView *l : listas_)
            l->resize(twips::toPx(w), l->height());
    // lstpagar serves as the reference size for placing the bar and the totals.
    const int listH = tw(lstpagar->height());
    const int listW = tw(lstpagar->width());
    // The lists start at 600, so the foot begins 10 twips below their bottom edge. With listH
    // 6130, top is 6740.
    const int top = listH + 610;
    Form::place(barraprogresso, 120, top, listW, tw(barraprogresso->height()));
    Form::place(lblgeral, tw(lstpagar->x()), top, listW, tw(lblgeral->height()));
    // The status bar is docked at the foot.
    const int sh = SpitFireXpSB1->sizeHint().height();
    // No layout manages the status bar, so it is set to the window's bottom edge at its preferred
    // height on each adjustment.
    SpitFireXpSB1->setGeometry(0, height() - sh, width(), sh);
}

void frmrelatorio::resizeEvent(QResizeEvent *e)
{
    // The base handler runs first, then the children follow the new size.
    Form::resizeEvent(e);
    AjustarTela();
}

bool frmrelatorio::salvarhtml()
{
    return salvar(true);
}
bool frmrelatorio::salvartxt()
{
    return salvar(false);
}

bool frmrelatorio::salvar(bool html)
{
    report::Page page;
    // Title: the caption and the type, both in upper case, joined by " - ".
    page.title = windowTitle().toUpper() + QStringLiteral(" - ") + lbltipo->text().toUpper();
    page.subtitle = lblsubtitulo->text();
    page.totals = lblgeral->text();
    // All seven lists are handed over; which one is written is savePage's choice.
    page.lists.assign(listas_.begin(), listas_.end());
    return report::savePage(this, barraprogresso, html ? report::Format::Html : report::Format::Text, page);
}

void frmrelatorio::imprimir()
{
    // The last column fitted before printing, per list.
    static constexpr double kUltima[7] = {10, 10, 7, 15, 15, 9, 8};
    ListView *lista = listavisivel();
    // Only the visible list is fitted, with the limit at its own index.
    for (size_t i = 0; i < listas_.size(); ++i)
        if (listas_[i] == lista)
            ajustarlistview(lista, kUltima[i]);
    try {
        rlt_ListView r(rlt_ListView::Impressao);
        r.setGrid(lista);
        r.Relatorio.orientacao = 2;
        r.TituloRelatorio = lbltipo->text().toUpper();
        r.lblfiltro->caption = lblsubtitulo->text();
        r.lblestatus->caption = lblgeral->text();
        r.Relatorio.margemesquerda = 4.0;
        r.Relatorio.margemdireita = 2.0;
        r.Relatorio.margemsuperior = 1.0;
        r.Relatorio.margeminferior = 1.0;
        // The summary line shows the name read from settings.
        r.lblsumario1->caption = settings::get(settings::key::Nome);
        r.Executar();
    } catch (const std::exception &e) {
        rlt_ListView::avisarfalha(e);
    }
}
