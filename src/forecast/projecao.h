#pragma once
// One month of concluded expenses or revenues measured against a goal: the
// month read from its name and year, the sum of the concluded rows entered
// in it, the per-day figures, the status line, and the result in the two
// forms the projection window keeps (plain text and HTML). The saved pages
// and the printout are written from those texts.
#include "data/db.h"
#include "data/formats.h"
#include "data/listas.h"
#include "data/modcontas.h"

#include <QDate>
#include <QString>
#include <optional>

namespace printing {
class Canvas;
}
namespace report {
class File;
}

namespace projecao {

using modcontas::Livro;

enum class Forma { Texto, Html };

// The first day of the month named by a month text ("Março", "julho",
// "DEZEMBRO": letter case ignored) and a four-digit year; none when either
// names no month.
std::optional<QDate> mesEscolhido(const QString &mes, const QString &ano);
// The number of days of the date's month (28 to 31).
int DaysInMonth(const QDate &d);

// "select valor from <tabela> where (estatus like ?) and (data like ?)".
QString consulta(Livro l);
// The sum of `valor` over the concluded rows entered in the month of
// `primeiroDia`; a value that is no number adds nothing. Throws
// data::DbError when the rows cannot be read.
Money efetivado(data::Database &db, Livro l, const QDate &primeiroDia);

// An amount per day: rounded to four decimals, half away from zero.
Money porDia(Money valor, int dias);

// The figures of one projection.
struct Projecao {
    Money meta, efetivado;
    int dias = 0;
    Money metaDiaria() const { return porDia(meta, dias); }
    Money mediaDiaria() const { return porDia(efetivado, dias); }
};

// "Faltam R$ 50,00 para atingir sua meta!", "A meta foi atingida com sobra
// de R$ 50,00" or "A meta foi atingida!".
QString estatus(const Projecao &p);

// The result text (plain, CR LF) or its HTML form; `mes` and `ano` as the
// selectors hold them (escaped in HTML).
QString resultado(Livro l, const Projecao &p, const QString &mes, const QString &ano, Forma f);

// Runs a projection: none when the month or year names no month. Throws
// data::DbError when the rows cannot be read.
std::optional<Projecao> projetar(data::Database &db, Livro l, const QString &mes, const QString &ano, Money meta);

// "Selecione um mês e um ano válidos!"
QString textoMesInvalido();

// The outputs. "Projeções e Metas de despesas" / "... de receitas".
QString titulo(Livro l);
// "Salvar projeções e metas de despesas em html" / "... em txt".
QString tituloDialogo(Livro l, Forma f);
QString filtro(Forma f);
// Writes the HTML page around the HTML form, or the text file around the
// plain result text; an empty body before any run.
void escrever(report::File &f, Livro l, const QString &corpo);
// Prints the page around the plain result text and ends the document.
// Throws printing::PrintError.
void imprimir(printing::Canvas &p, Livro l, const QString &texto);

} // namespace projecao
