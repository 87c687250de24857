#pragma once
// The page furniture of every printout drawn line by line: the page headers
// (title, subtitle, column captions between two rules, and the page-number
// line at the foot), the page-break check that leaves room for a closing
// block, and the closing block itself (generated line, name and slogan).
//
// A paged list follows one calling order (PagedList below does it for you):
//   1. font "Arial"; row limit = printable height - 1000 twips;
//   2. numeropagina = 0, then subtituloimpressao and tituloimpressao;
//   3. the header that fits the list;
//   4. each row: at or past the row limit a new page and the header again;
//      font size 11; the row's fields at the window's own columns;
//   5. verificarquebra, the window's totals, imprimirrodape;
//   6. endDoc.
// Printouts without a header print their own lines, then imprimirrodape.
#include "output/impressora.h"

#include <QString>
#include <functional>

namespace modimpressao {

// The page state of the printout under way; the printing window sets all
// three before its first header, and the module never resets them.
extern double numeropagina;
extern QString tituloimpressao;
extern QString subtituloimpressao;

// The page headers; they differ only in their column captions.
void cabecalhocontas(printing::Canvas &p);
void cabecalhofluxo(printing::Canvas &p);
void cabecalhodespesas(printing::Canvas &p);
void cabecalhoreceitas(printing::Canvas &p);
void cabecalhomovimento(printing::Canvas &p);
// The bank statement's: "ID", "Data", "Descrição", "Valor", "Saldo".
void cabecalhoextrato(printing::Canvas &p);

// The page-number line 400 twips above the foot of the printable area; the
// position comes back to where it was.
void imprimirpagina(printing::Canvas &p);
// A new page (no header, not counted) when less than 2500 twips remain.
void verificarquebra(printing::Canvas &p);
// The closing block at the current position.
void imprimirrodape(printing::Canvas &p);
// A rule from the left edge: the mark printed again and again, in the
// current font, while it fits the printable width; the position stays after
// the last mark.
void regua(printing::Canvas &p, const QString &mark);

// The row limit of a paged list: the printable height minus 1000 twips.
int limitelinhas(const printing::Canvas &p);

// "Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada
// e conectada ao computador": what a failed print tells the user.
QString textoErroImpressao();

using Cabecalho = void (*)(printing::Canvas &);

// A paged list in the calling order above.
class PagedList {
public:
    // Steps 1 to 3: font, limit, page state and the first header.
    PagedList(printing::Canvas &p, Cabecalho header, const QString &titulo, const QString &subtitulo);
    // Step 4, before each row: a new page with its header when the row limit
    // is reached, then font size 11. Given the number of lines the row takes
    // in that size, a row that would reach the page-number line starts a new
    // page too, unless it is the first row of its page.
    void row(int lines = 0);
    // Steps 5 and 6: verificarquebra, the totals the window prints, the
    // closing block and the end of the document.
    void finish(const std::function<void(printing::Canvas &)> &totals = {});

private:
    printing::Canvas &p_;
    Cabecalho header_;
    int limit_;
    bool rowOnPage_ = false;
};

} // namespace modimpressao
