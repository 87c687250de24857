/*
 * Writes the appointment list of either window to a text file or an HTML page through the shared
 * save routine, or prints it through the list report writer. A small per-window row picks what
 * differs: the name and slogan of the HTML closing block, and whether the print's closing lines
 * carry the name and slogan. Both functions read the window, its header label and its list from
 * the same Saida.
 */
#include "stock/saidascompromisso.h"

#include "output/paginalista.h"
#include "output/salvar.h"
#include "platform/listview.h"

#include <QLabel>
#include <QWidget>

namespace compromissos {

namespace {

struct Diferencas {
    std::optional<QString> nomeHtml;    // the bold name of the HTML closing block; none: "nome"
    report::PaginaLista::Slogan slogan; // the slogan line of that block
    bool assinatura;                    // the print's closing lines show "nome" and "slogan"
};

// Both rows are statics built on the first call; Janela::Lista gets the first, and any other value
// gets the report window's row.
const Diferencas &diferencas(Janela j)
{
    static const Diferencas lista{QStringLiteral("Fenvora"), report::PaginaLista::Slogan::Nenhum, true};
    static const Diferencas relatorio{std::nullopt, report::PaginaLista::Slogan::Antes, false};
    return j == Janela::Lista ? lista : relatorio;
}

} // namespace

void salvar(Janela j, const Saida &s, bool html)
{
    const Diferencas &d = diferencas(j);
    // The header label's current text is used for both the HTML line and the text-file line of the
    // page.
    const QString topo = s.topo->text();
    const report::PaginaLista pagina{.titulo = QStringLiteral("LISTA DE COMPROMISSO"),
                                     .linhaHtml = topo,
                                     .linhaTxt = topo,
                                     .nomeHtml = d.nomeHtml,
                                     .slogan = d.slogan};
    const report::Format formato = html ? report::Format::Html : report::Format::Text;
    // The writer lambda captures pagina and s by reference, so it relies on report::save calling
    // it before this function returns.
    report::save(s.janela, s.barra, formato,
                 html ? QStringLiteral("Salvar lista de compromissos em html")
                      : QStringLiteral("Salvar lista de compromissos em txt"),
                 report::dialogFilter(formato),
                 [&](report::File &f, c_relatorios &e) { report::paginaLista(f, e, s.lista, pagina); });
}

void imprimir(Janela j, const Saida &s)
{
    // The status line counts the model's rows at the moment of printing, so an empty list prints
    // "Total de compromissos: 0".
    report::imprimirLista(s.lista, {.titulo = s.janela->windowTitle().toUpper(),
                                    .filtro = QStringLiteral("Filtrado por: ") + s.topo->text(),
                                    .estatus = QStringLiteral("Total de compromissos: ") +
                                               QString::number(s.lista->listModel()->rowCount()),
                                    .assinatura = diferencas(j).assinatura});
}

} // namespace compromissos
