/*
 * Writes a list window's page to a text or HTML file and prints the list through the report
 * writer. paginaLista wraps section::table in a head and a closing block taken from PaginaLista.
 * The text branch ends with the shared generated, signature and closing sections. The HTML branch
 * builds its closing block from the settings' name and slogan before section::closing.
 */
#include "output/paginalista.h"

#include "data/settings.h"
#include "output/rlt_listview.h"
#include "output/salvar.h"
#include "platform/listview.h"

namespace report {

void paginaLista(File &f, c_relatorios &exporter, const ListView *lista, const PaginaLista &p)
{
    if (f.html()) {
        f.line(QStringLiteral("<html>"));
        f.line(QStringLiteral("<head>"));
        f.line(QStringLiteral("<title>") + f.value(p.titulo) + QStringLiteral("</title>"));
        f.line(QStringLiteral("<p><font face='Arial'>"));
        f.line(QStringLiteral("<center><b>") + f.value(p.titulo) + QStringLiteral("</b>"));
        f.line(QStringLiteral("<hr>"));
        f.line(f.value(p.linhaHtml));
        f.line(QStringLiteral("<br>"));
        f.line(QStringLiteral("</center></font></p>"));
    } else {
        f.line(p.titulo);
        f.line();
        f.line(p.linhaTxt);
        f.line();
    }
    section::table(f, exporter, lista);

    // The text branch returns here, so the HTML closing block below is never written to a text
    // file.
    if (!f.html()) {
        f.line();
        if (p.totais) {
            f.line(*p.totais);
            f.line();
        }
        section::generated(f);
        section::signature(f, Page{});
        section::closing(f);
        return;
    }
    const QString nome = settings::get(settings::key::Nome);
    const QString slogan = settings::get(settings::key::Slogan);
    f.line(QStringLiteral("<p><font face='Arial'><center>"));
    if (p.totais) {
        f.line(f.value(*p.totais));
        // With totals, two line breaks part them from the generated line.
        f.line(QStringLiteral("<br><Br>") + f.value(generatedLine()) + QStringLiteral("<br>"));
    } else {
        f.line(f.value(generatedLine()) + QStringLiteral("<br>"));
    }
    f.line(QStringLiteral("<br>"));
    // The default "Fenvora" wins over the setting unless nomeHtml is set to none.
    f.line(QStringLiteral("<b>") + f.value(p.nomeHtml ? *p.nomeHtml : nome) + QStringLiteral("</b><br>"));
    f.line(QStringLiteral("<br>"));
    // Nenhum writes no slogan line at all.
    if (p.slogan == PaginaLista::Slogan::Depois)
        f.line(f.value(slogan) + QStringLiteral("<br>"));
    else if (p.slogan == PaginaLista::Slogan::Antes)
        f.line(QStringLiteral("<br>") + f.value(slogan));
    section::closing(f); // the link paragraph and "</center></font></p>"
}

void paginaImpressao(ReportMain &r, int orientacao)
{
    r.margemesquerda = 2.0;
    r.margemdireita = 2.0;
    r.margemsuperior = 1.0;
    r.margeminferior = 1.0;
    r.orientacao = orientacao;
    r.pagina = 9;
}

void imprimirLista(ListView *lista, const ImpressaoLista &p)
{
    rlt_ListView r;
    r.setGrid(lista);
    // 1: portrait.
    paginaImpressao(r.Relatorio, 1);
    r.lblfiltro->caption = p.filtro;
    r.lblestatus->caption = p.estatus;
    r.TituloRelatorio = p.titulo;
    // With assinatura false the form's own summary captions stay.
    if (p.assinatura) {
        r.lblsumario1->caption = settings::get(settings::key::Nome);
        r.lblsumario2->caption = settings::get(settings::key::Slogan);
    }
    r.Executar();
}

} // namespace report
