/*
 * Chart window: a three-row BarChart above Janela's six statistics lines, and a printout of both.
 * preencher fills the base lines and then the bars; restaurar undoes what a custom chart changed
 * in line visibility and row labels. The parameterless imprimir opens the default printer and
 * delegates to the canvas overload. When that overload throws printing::PrintError, it abandons
 * the document and shows the error.
 */
#include "output/frmgrafico.h"

#include "output/impressora.h"
#include "output/modimpressao.h"
#include "output/salvar.h"
#include "platform/barchart.h"
#include "platform/dialogs.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// Blank lines printed under the chart before the statistics block.
constexpr int kLinhasGrafico = 39;

// Row labels in row order, 1 to 3; the constructor and restaurar both use them, so the design and
// a restored chart match.
QStringList rotulosDesenho()
{
    return {QStringLiteral("Total"), QStringLiteral("Pendente"), QString::fromUtf8("Concluído")};
}

// The 77-dash rule that frames the printed statistics block above and below.
QString traco()
{
    return QString(77, u'-');
}

} // namespace

frmgrafico::frmgrafico() : estatisticas::Janela(estatisticas::legendasGrafico())
{
    setObjectName(QStringLiteral("frmgrafico"));
    setWindowTitle(QString::fromUtf8("Gráfico"));

    mgrafico = new BarChart(rotulosDesenho(), this);
    mgrafico->setObjectName(QStringLiteral("mgrafico"));
    place(mgrafico, 120, 120, 8775, 4215);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setFrameShadow(QFrame::Sunken);
    place(Shape1, 120, 4455, 8775, 2235);
    Label1 = new QLabel(QString::fromUtf8("Estatísticas"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    place(Label1, 240, 4545, 3000, 255);
    placeLinhas(240, 4875, 300, 4200, 4560, 4215);
    // The box is created before the labels it frames; lowering it keeps it behind them.
    Shape1->lower();

    cmdimprimir = new QPushButton(QString::fromUtf8("Imprimir Gráfico"), this);
    cmdimprimir->setObjectName(QStringLiteral("cmdimprimir"));
    place(cmdimprimir, 5280, 6825, 1815, 420);
    cmdsair = new QPushButton(QStringLiteral("Sair"), this);
    cmdsair->setObjectName(QStringLiteral("cmdsair"));
    place(cmdsair, 7200, 6825, 1695, 420);
    connect(cmdimprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);

    setClientTwips(9015, 7365);
    setFixedSize(size());
}

void frmgrafico::iniciar(const QString &legenda, const QString &titulo)
{
    show();
    raise();
    setWindowTitle(legenda);
    mgrafico->setTitleText(titulo);
}

void frmgrafico::preencher(const estatisticas::Totais &t)
{
    estatisticas::Janela::preencher(t);
    preencherbarras(t.cadastros, t.pendentes, t.concluidos);
}

void frmgrafico::preencherbarras(qint64 total, qint64 pendentes, qint64 concluidos)
{
    // The chart's rows are 1-based, so array index i maps to row i + 1.
    const qint64 rows[3] = {total, pendentes, concluidos};
    for (int i = 0; i < 3; ++i) {
        mgrafico->setRow(i + 1);
        mgrafico->setData(QString::number(rows[i]));
    }
}

void frmgrafico::restaurar()
{
    for (int i = 1; i <= 6; ++i)
        mostrarLinha(i, true);
    const QStringList rotulos = rotulosDesenho();
    for (int i = 0; i < 3; ++i) {
        mgrafico->setRow(i + 1);
        mgrafico->setRowLabel(rotulos[i]);
    }
}

bool frmgrafico::imprimir()
{
    std::unique_ptr<printing::Canvas> p = printing::defaultPrinter();
    try {
        imprimir(*p);
        return true;
    } catch (const printing::PrintError &) {
        // Abandons the partly built document before the message, so nothing reaches the printer.
        p->killDoc();
        dlg::msgbox(modimpressao::textoErroImpressao(), dlg::Critical, QStringLiteral("Erro"));
        return false;
    }
}

void frmgrafico::imprimir(printing::Canvas &p)
{
    // The chart keeps its shape and ends above the blank lines, so the text
    // never covers it; it is painted for the page, never through the clipboard.
    const double topo = 1;
    // Worked numbers: with a text height of 240, the height is 39 * 240 - 1 = 9359. A 600 by 300
    // chart (ratio 2) would be 18718 wide. If the page allows only 11000, the width becomes 11000
    // and the height 5500.
    const double altura = kLinhasGrafico * p.textHeight() - topo;
    const double largura = p.scaleWidth() - 1;
    // An unsized widget falls back to 600 by 300, so the ratio never divides by zero.
    const QSize tela = mgrafico->size().isEmpty() ? QSize(600, 300) : mgrafico->size();
    const double proporcao = double(tela.width()) / tela.height();
    double w = altura * proporcao, h = altura;
    if (w > largura) {
        w = largura;
        h = w / proporcao;
    }
    // A page too small for any positive size prints the text without the chart.
    if (w > 0 && h > 0)
        p.drawImage(1, topo, mgrafico->picture(tela * 2), w, h);

    for (int i = 0; i < kLinhasGrafico; ++i)
        p.print();
    p.print(traco());
    p.print(QString::fromUtf8(" Estatísticas"));
    p.print(traco());
    p.print();
    for (int i = 1; i <= 6; ++i) {
        // Hidden lines are printed too, with their last texts.
        p.print(QStringLiteral(" ") + legenda(i)->text() + QStringLiteral(" ") + valor(i)->text());
        p.print();
    }
    p.print(traco());
    p.print();
    p.print(QStringLiteral(" ") + report::generatedLine());
    p.print();
    p.endDoc();
}
