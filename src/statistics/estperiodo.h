#pragma once
// The period statistics and charts of the three ledgers: how many payables,
// receivables or bank movements there are today, this month, this year or in
// all, and what they add up to, all of them, the pending ones and the
// concluded ones.
//
// Every member is one row of a table (ledger, range, captions, message);
// the queries, the tally and the texts are plain functions, and
// `estatistica` / `grafico` run a member into the statistics window or the
// chart window.
#include "data/db.h"
#include "data/modcontas.h"
#include "output/estatisticas.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace estperiodo {

enum class Livro { Pagar, Receber, Bancario };
enum class Faixa { Dia, Mes, Ano, Todos };

// ---- the status tally

// A status counts as pending or concluded when, upper-cased, it is exactly
// "PENDENTE" or "CONCLUÍDO": any letter case, but with its accent and no
// blank around it. Any other status counts only in the two totals.
bool pendente(const QString &estatus);
bool concluido(const QString &estatus);

// Counts and sums the rows of a result by status (columns `valor` and
// `estatus`). Each value counts rounded to cents, as the window shows it; a
// missing or unreadable value is counted and adds nothing. `porLinha`, when
// given, runs before each row with its number (1 for the first).
estatisticas::Totais apurar(const data::RowStore &rows, const std::function<void(int)> &porLinha = {});

// ---- the members' texts

// The rows of one ledger in one range, by the program's clock `hoje`: a day
// is the exact `data` text, a month the rows whose `data` holds
// "yyyy/mm/", a year the rows whose `data` holds the four digits of the year.
// Only `valor` and `estatus` are read.
modcontas::Sql montarsql(Livro livro, Faixa faixa, const QDate &hoje);

// The statistics window's caption ("Estatistica de movimento do dia(despesas)")
// and its six line captions.
QString legendaEstatistica(Livro livro, Faixa faixa);
QStringList linhasEstatistica(Livro livro, Faixa faixa);
// The chart window's caption and the chart's title (day, month and year).
QString legendaGrafico(Livro livro, Faixa faixa);
QString tituloGrafico(Livro livro, Faixa faixa);
// The chart window's six line captions ("Qtd" in lines 4 and 6).
QStringList linhasGrafico(Livro livro);
// The message of an empty range ("Não há dados cadastrados este mês!"); none
// for all rows.
QString mensagemVazia(Faixa faixa);
// The year and all-rows statistics show the busy window.
bool mostraocupado(Faixa faixa);

// ---- the runs

// Shows the statistics window with the member's caption and line captions,
// then its figures: zeros with the empty-range message when there is no row,
// blanks with "Ocorreu o seguinte erro: " when the query fails.
void estatistica(Livro livro, Faixa faixa);
// The same into the chart window, with the three counts as its bars; the
// six lines and the bars' labels are shown as designed again first. Ranges
// Dia, Mes and Ano.
void grafico(Livro livro, Faixa faixa);

} // namespace estperiodo

// The members by their names: statistics...
void estdiadesp();
void estmesdesp();
void estanualdesp();
void estdialucros();
void estmeslucros();
void estanuallucros();
void estpagar();
void estreceber();
void estmovimento();
// ...and charts. The bank members are the menu items' own handlers
// (estperiodo::estatistica / grafico with Livro::Bancario).
void gradiadesp();
void gramesdesp();
void graanualdesp();
void gradialucros();
void grameslucros();
void graanuallucros();
