#pragma once
// The page of a window's list saved as a text file or an HTML page, and the
// list print through the report writer, for the windows that show one list
// under a header line (registers, histories, appointments). The windows
// differ only in their texts and closing block, given by `PaginaLista` and
// `ImpressaoLista`; the file itself goes through report::save.
//
// Text file:  title, "", line, "", table, "", [totals, ""], "Gerado ...",
//             "", name, "", slogan, web address.
// HTML page:  <title> and bold banner of the title, the line under the
//             rule, the table, then "Gerado ...", the closing block and the
//             link paragraph. Every value is escaped.
#include <QString>
#include <optional>

class ListView;
class ReportMain;
class c_relatorios;

namespace report {

class File;

struct PaginaLista {
    QString titulo{};                   // the title of both files, as written
    QString linhaHtml{};                // the line under the title in the HTML page
    QString linhaTxt{};                 // the line under the title in the text file
    std::optional<QString> totais = {}; // a totals line before "Gerado"; none: no line
    // The bold name of the HTML closing block; none: the setting "nome".
    std::optional<QString> nomeHtml = QStringLiteral("Fenvora");
    // The slogan of the HTML closing block: after the name's empty line and
    // ending with "<br>" (Depois), as "<br>" + slogan (Antes), or left out.
    enum class Slogan { Depois, Antes, Nenhum } slogan = Slogan::Depois;
};

// Writes the page; an empty list gives head and foot only.
void paginaLista(File &f, c_relatorios &exporter, const ListView *lista, const PaginaLista &p);

// The fixed page of the list prints: A4, side margins 2, top and bottom 1,
// in the orientation given (1 portrait, 2 landscape).
void paginaImpressao(ReportMain &r, int orientacao);

struct ImpressaoLista {
    QString titulo{};       // TituloRelatorio
    QString filtro{};       // lblfiltro
    QString estatus{};      // lblestatus
    bool assinatura = true; // the two closing lines show "nome" and "slogan"; else the form's texts
};

// Prints the list as it shows it (portrait, the fixed page); returns after
// the report writer's preview. Failures are reported by the report writer.
void imprimirLista(ListView *lista, const ImpressaoLista &p);

} // namespace report
