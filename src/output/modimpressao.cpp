/*
 * Draws the page furniture of the line-by-line printouts and runs it in order through PagedList.
 * The three globals carry the page count, title and subtitle from PagedList's constructor into
 * every header. Each header counts the page and prints the bold page-number line at the foot.
 * Then, near the top, it prints the title, the subtitle, the captions between two rules and an
 * empty line.
 */
#include "output/modimpressao.h"

#include "data/formats.h"
#include "data/settings.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "shell/frmprincipal.h"

#include <cmath>

namespace modimpressao {

double numeropagina = 0;
QString tituloimpressao;
QString subtituloimpressao;

namespace {

struct Caption {
    const char *text;
    int column;
};

void rule(printing::Canvas &p, const QString &mark)
{
    p.setCurrentX(0);
    const double w = p.textWidth(mark);
    // A mark that measures no width would never reach the edge.
    if (w <= 0)
        return;
    // As many marks as fit, counted as printing them one by one would, and
    // printed as one text: the marks stand where they would, and a printer
    // gets one text where it got a hundred.
    const double edge = p.scaleWidth();
    QString marks;
    // A mark is added only while its end stays within the edge: a 100-twip mark on an 11186-twip
    // width gives 111 marks, the last ending at 11100.
    for (double x = 0; x + w <= edge; x += w)
        marks += mark;
    if (!marks.isEmpty())
        p.print(marks, false);
}

void header(printing::Canvas &p, std::initializer_list<Caption> captions)
{
    // Counted before the page-number line, so after the constructor's reset the first page prints
    // 1.
    numeropagina += 1;
    p.setCurrentY(20);
    p.setBold(true);
    imprimirpagina(p);
    p.setFontSize(14);
    p.printAt(20, tituloimpressao);
    p.setBold(false);
    p.setFontSize(13);
    p.printAt(10, subtituloimpressao);
    p.setFontSize(10);
    rule(p, QStringLiteral("_"));
    size_t i = 0;
    for (const Caption &c : captions)
        p.printAt(c.column, QString::fromUtf8(c.text), ++i == captions.size());
    rule(p, QStringLiteral("-"));
    // Ends the line the second rule left open.
    p.print();
}

// The main window's caption ("Fenvora" until the window exists).
QString mainCaption()
{
    return forms::loaded<frmprincipal>() ? forms::form<frmprincipal>()->windowTitle() : QStringLiteral("Fenvora");
}

} // namespace

void cabecalhocontas(printing::Canvas &p)
{
    // Its one report prints the entry date first.
    header(p, {{"DATA", 0}, {"DESCRIÇÃO", 14}, {"DOC.", 74}, {"FORNECEDOR/CLIENTE", 90}});
}

void cabecalhofluxo(printing::Canvas &p)
{
    header(p, {{"DATA", 0}, {"DESCRIÇÃO", 14}, {"DOC.", 74}, {"CLI/FORN", 90}});
}

void cabecalhodespesas(printing::Canvas &p)
{
    header(p, {{"DATA", 0}, {"DESCRIÇÃO DA DESPESA", 14}, {"DOC.", 74}, {"FORNECEDOR", 90}});
}

void cabecalhoreceitas(printing::Canvas &p)
{
    header(p, {{"DATA", 0}, {"DESCRIÇÃO DA RECEITA", 14}, {"DOC.", 74}, {"CLIENTE", 90}});
}

void cabecalhomovimento(printing::Canvas &p)
{
    header(p, {{"DATA", 0}, {"TIPO DE MOVIMENTO", 14}, {"ORIGEM", 46}, {"DESTINO", 76}, {"VALOR", 111}});
}

void cabecalhoextrato(printing::Canvas &p)
{
    header(p, {{"ID", 0}, {"Data", 9}, {"Descrição", 22}, {"Valor", 70}, {"Saldo", 91}});
}

void imprimirpagina(printing::Canvas &p)
{
    // Only y is restored, rounded to a whole twip.
    const double y = std::round(p.currentY());
    p.setCurrentY(p.scaleHeight() - 400);
    p.printAt(0,
              (mainCaption() + QStringLiteral("     -    Página: ")).toUpper() + QString::number(qint64(numeropagina)));
    p.setCurrentY(y);
}

void verificarquebra(printing::Canvas &p)
{
    // With a height of 16118, a y of 13618 or more starts a page, with no header and no page
    // count.
    if (p.currentY() >= p.scaleHeight() - 2500)
        p.newPage();
}

void imprimirrodape(printing::Canvas &p)
{
    p.printAt(0, QStringLiteral("Gerado ") + fmt::longDate(appclock::today()) + QStringLiteral(" às ") +
                     fmt::longTime(appclock::time()));
    p.printAt(0, QString());
    p.printAt(0, settings::get(settings::key::Nome));
    p.printAt(0, settings::get(settings::key::Slogan));
}

void regua(printing::Canvas &p, const QString &mark)
{
    rule(p, mark);
}

int limitelinhas(const printing::Canvas &p)
{
    return int(std::lround(p.scaleHeight() - 1000));
}

QString textoErroImpressao()
{
    return QStringLiteral("Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada e conectada ao "
                          "computador");
}

// The globals are set before the first header because header reads them; the page count restarts
// at 0.
PagedList::PagedList(printing::Canvas &p, Cabecalho header, const QString &titulo, const QString &subtitulo)
    : p_(p), header_(header), limit_(0)
{
    p_.setFontName(QStringLiteral("Arial"));
    limit_ = limitelinhas(p_);
    numeropagina = 0;
    subtituloimpressao = subtitulo;
    tituloimpressao = titulo;
    header_(p_);
}

void PagedList::row(int lines)
{
    // With height 16118 the limit is 15118, where any row breaks. Below it, a row of given lines
    // breaks when its end would pass 15718. rowOnPage_ is false only before the list's first row,
    // which skips that test.
    bool breakPage = p_.currentY() >= limit_;
    if (!breakPage && lines > 0 && rowOnPage_) {
        // Size 11 before measuring, since textHeight follows the current font.
        p_.setFontSize(11);
        breakPage = p_.currentY() + lines * p_.textHeight() > p_.scaleHeight() - 400;
    }
    if (breakPage) {
        p_.newPage();
        header_(p_);
    }
    p_.setFontSize(11);
    rowOnPage_ = true;
}

void PagedList::finish(const std::function<void(printing::Canvas &)> &totals)
{
    // The break check first, so the totals and closing block get at least 2500 twips or a fresh
    // page.
    verificarquebra(p_);
    if (totals)
        totals(p_);
    imprimirrodape(p_);
    p_.endDoc();
}

} // namespace modimpressao
