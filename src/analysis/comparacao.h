#pragma once
// Comparing two months or two years of one ledger (payables or receivables):
// per period the counts and sums of all, pending and concluded rows chosen by
// their entry date, and the differences (second period minus first). The
// numbers are read in one pass per period; the texts are built from them in
// the two forms the comparison windows keep (plain text and HTML), and the
// saved pages and the printout are written from what a window shows.
//
// A status counts as pending when, lower-cased, it is exactly "pendente";
// every other status (empty included) counts as concluded. Each value adds
// to its sum as read, without a separate step to cents.
#include "data/db.h"
#include "data/listas.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace printing {
class Canvas;
}
namespace report {
class File;
}

namespace comparacao {

using modcontas::Livro;

// What differs between the expense and the revenue window.
struct Instancia {
    const char *janela;  // "frmcomparadesp"
    const char *legenda; // the window's caption
    const char *tabela;  // the ledger read
    const char *palavra; // "despesas" / "receitas"
    int aba;             // the tab shown when the window opens
};
const Instancia &instancia(Livro l);

enum class Tipo { Ano, Mes };
enum class Forma { Texto, Html };

// One period's numbers.
struct Soma {
    qint64 pendentes = 0, concluidas = 0;
    Money valorPendente, valorConcluido;
    qint64 total() const { return pendentes + concluidas; }
    Money valor() const { return valorPendente + valorConcluido; }
    bool operator==(const Soma &) const = default;
};

// The month of a name ("Março", "julho", "MARÇO"), letter case ignored; none
// for a text that names no month.
std::optional<int> mes(const QString &nome);
// The selectors' lists: the years "2000" to "2150", and the month names
// (the seventh, "julho", in lower case, as the windows have always shown it).
QStringList anos();
QStringList meses();
// The LIKE value that selects a period by its entry date: a year "%2008%",
// a month "%2010/03%". A month or year that does not read as one (only a
// program fault can put such a text in the selectors) selects no row.
QString padraoAno(const QString &ano);
QString padraoMes(const QString &nomeMes, const QString &ano);
// "select estatus, valor from <tabela> where (data like ?)".
QString consulta(Livro l);

// How a reading reports its progress: `inicio` once with the row count, then
// `linha` per row (from 1), which returns false to stop the reading.
struct Progresso {
    std::function<void(int linhas)> inicio;
    std::function<bool(int linha)> linha;
};

// Reads one period in one pass. The database is used only before the first
// progress call. Returns none when `linha` stopped the reading. Throws
// data::DbError when the rows cannot be read.
std::optional<Soma> somar(data::Database &db, Livro l, const QString &padrao, const Progresso &p = {});

// The headings. The period is "2008" or "Março/2010" (the selector texts as
// they stand).
QString periodo(Tipo t, const QString &nomeMes, const QString &ano);
QString tituloResumo(Tipo t, const QString &periodo);                               // "Resumo do ano de: 2008"
QString tituloComparacao(Tipo t, const QString &periodo1, const QString &periodo2); // "Comparação entre o ano de ..."

// The summary of one period.
QString resumo(Livro l, const Soma &s, Forma f);
// The differences between two periods.
QString diferencas(Livro l, Tipo t, const QString &periodo1, const Soma &a, const QString &periodo2, const Soma &b,
                   Forma f);

// What a tab shows, as the saves and the printout take it.
struct Aba {
    Tipo tipo = Tipo::Ano;
    std::array<QString, 3> legendas; // the three headings
    std::array<QString, 3> textos;   // the three texts (plain or HTML, as the page wants)
};

// "Comparação de despesas entre anos" / "... entre meses".
QString tituloPagina(Livro l, Tipo t);
// The save dialog's title.
QString tituloDialogo(Livro l, Tipo t, Forma f);
// The save dialog's filter.
QString filtro(Forma f);
// Writes the page of a tab: the HTML page (HTML texts) or the text file
// (plain texts).
void escrever(report::File &f, Livro l, const Aba &a);

// Prints a tab (plain texts) on the canvas and ends the document; a text
// longer than a page runs on to the next. Throws printing::PrintError.
void imprimir(printing::Canvas &p, Livro l, const Aba &a);

} // namespace comparacao
