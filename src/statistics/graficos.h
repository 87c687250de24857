#pragma once
// The custom charts of the window "Configurar gráfico": the payables,
// receivables and bank movements that pass a panel's filters, counted and
// summed by status, and the expenses against the revenues under the same
// filters. Plain functions: the panel's choices give the statements with
// their bound values, the counts and sums, and the window's texts; the dialog
// (frmconfgrafico) only reads its controls into `Filtros` and shows what
// comes back.
#include "data/db.h"
#include "data/modcontas.h"
#include "output/estatisticas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace graficos {

enum class Grafico { Pagar, Receber, Bancario, DespRec };

// What a panel holds when its chart button is pressed. A filter counts only
// when its check box is ticked; an empty date box is an invalid date.
//  - payables: `parte` the supplier, `conta` the account (both picked from a
//    list: they match that whole name only), `descricao` the cost centre
//    (typed or picked);
//  - receivables: the same with the customer and the profit centre;
//  - bank movements: `conta` the origin, `destino` the destination, both
//    typed or picked;
//  - expenses against revenues: `conta` the account, typed or picked.
// A box that takes typing says whether its text is one of its list's names
// (`...escolhido`, as listas::escolhido tells): such a name matches itself
// only; typed text is matched anywhere inside the column ("%" and "_" are
// wildcards).
struct Filtros {
    Grafico grafico = Grafico::Pagar;
    bool filtradata = false;
    QDate de{}, ate{}; // as the boxes hold them; either may come first
    bool filtraestatus = false, pendente = false;
    bool filtraparte = false, filtraconta = false, filtradescricao = false, filtradestino = false;
    QString parte{}, conta{}, descricao{}, destino{};
    bool contaescolhida = false, descricaoescolhida = false, destinoescolhido = false;
};

// A ticked date filter with an empty box: the run ends with semdatas().
bool faltamdatas(const Filtros &f);
QString semdatas();

enum class Livro { Pagar, Receber, Bancario };

// The statement of one ledger under the filters (`valor` and `estatus` read):
// every condition present, an unticked one as LIKE "%%" (matching any text,
// not null). Expenses against revenues read Pagar, then Receber.
modcontas::Sql montarsql(const Filtros &f, Livro livro);

// The ledger charts' counts and sums (status tally of the period
// statistics). Throws data::DbError when the statement is refused.
estatisticas::Totais contar(data::Database &db, const Filtros &f);

struct DespRec {
    Money despesas, receitas;
    Money total() const { return despesas + receitas; }
    Money diferenca() const { return receitas - despesas; }
};
// Each value rounded to cents; throws data::DbError when refused.
DespRec somar(data::Database &db, const Filtros &f);

// ---- texts of the ledger charts (not DespRec)
QString legenda(Grafico g);       // window caption
QString titulo(Grafico g);        // chart title
QString mensagemVazia(Grafico g); // empty result, title "Info"
QStringList linhas(Grafico g);    // the six line captions

// ---- expenses against revenues
QString legendaDespRec();
QString tituloDespRec();
// Lines 1 to 4: caption and value ("R$ 1.300,50"; "-R$ 12,50").
std::array<std::pair<QString, QString>, 4> linhasDespRec(const DespRec &d);
// The data points of rows 1 to 3 (total, expenses, revenues), with cents.
std::array<QString, 3> pontosDespRec(const DespRec &d);
QStringList rotulosDespRec(); // "Total", "Despesas", "Receitas"

// ---- the runs (the buttons "Visualizar gráfico na tela")

// Runs a panel's chart into the chart window. True when the chart was shown
// and the dialog may close; false after a message (the date message "Erro",
// the empty-result message "Info" of a ledger chart, or a refused query with
// "Ocorreu o seguinte erro: "), the dialog staying open. A ledger chart shows
// the window only when rows were found, and all six lines and the design's
// row labels again; expenses against revenues opens the window first.
bool mostrar(const Filtros &f);

} // namespace graficos
