/*
 * Turns the chart window's filters into SQL and draws the result in frmgrafico. mostrar sends the
 * expenses-against-revenues chart to despRec, which sums the valor column of a payables query and
 * a receivables query. Every other chart goes to ledger, which runs one query on its own ledger
 * and tallies it with estperiodo::apurar. montarsql is the one query builder: a date range when
 * asked for, a status pattern, and LIKE patterns that depend on the ledger, where an unticked
 * filter passes kTodos. The captions, titles, legends and messages for each chart are kept here
 * too.
 */
#include "statistics/graficos.h"

#include "data/conexao.h"
#include "output/frmgrafico.h"
#include "platform/barchart.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/ui.h"
#include "statistics/estperiodo.h"

namespace graficos {
namespace {

using ui::u;

// An unticked filter: LIKE "%%" takes every value that is not null.
const QString kTodos = QStringLiteral("%%");

// A typed text is matched anywhere inside the column, as typed; a name picked
// from the box's list matches that whole name only.
QString contem(bool filtra, const QString &texto, bool escolhido)
{
    if (!filtra)
        return kTodos;
    // For example, contem(true, "luz", false) gives "%luz%", while a picked name goes through
    // data::likeLiteral.
    return escolhido ? data::likeLiteral(texto) : u("%") + texto + u("%");
}

// A name picked from a list matches that whole name only.
QString nome(bool filtra, const QString &texto)
{
    return filtra ? data::likeLiteral(texto) : kTodos;
}

QString estatus(const Filtros &f)
{
    if (!f.filtraestatus)
        return kTodos;
    // No option chosen counts as "Apenas Concluído".
    return f.pendente ? u("%Pendente%") : u("%Concluído%");
}

estperiodo::Livro periodo(Grafico g)
{
    // Only Receber and Bancario get their own period ledger; Pagar and DespRec both fall through
    // to Pagar.
    switch (g) {
    case Grafico::Receber:
        return estperiodo::Livro::Receber;
    case Grafico::Bancario:
        return estperiodo::Livro::Bancario;
    case Grafico::Pagar:
    case Grafico::DespRec:
        break;
    }
    return estperiodo::Livro::Pagar;
}

Money soma(data::Database &db, const modcontas::Sql &sql)
{
    const data::Recordset rs = db.query(sql.text, sql.params);
    const data::RowStore &s = rs.store();
    const int valor = s.column(QStringLiteral("valor"));
    Money total;
    // A result without a valor column sums to zero. Each row is rounded to cents before it is
    // added.
    if (valor < 0)
        return total;
    for (int r = 0; r < s.rows(); ++r)
        total += s.money(r, valor).roundedToCents();
    return total;
}

Livro livro(Grafico g)
{
    // DespRec maps to Pagar here; despRec does not use this and names both ledgers itself in
    // somar.
    return g == Grafico::Receber ? Livro::Receber : g == Grafico::Bancario ? Livro::Bancario : Livro::Pagar;
}

void erro(const data::DbError &e)
{
    dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, u("Erro"));
}

void semdatasMsg()
{
    dlg::msgbox(semdatas(), dlg::Exclamation, u("Erro"));
}

bool ledger(const Filtros &f)
{
    // Dates, query and empty result are all checked before the chart window is touched, so any
    // message appears without changing the chart.
    if (faltamdatas(f)) {
        semdatasMsg();
        return false;
    }
    const modcontas::Sql sql = montarsql(f, livro(f.grafico));
    data::Recordset rs;
    try {
        rs = data::conexao().query(sql.text, sql.params);
    } catch (const data::DbError &e) {
        erro(e);
        return false;
    }
    if (rs.store().rows() == 0) {
        dlg::msgbox(mensagemVazia(f.grafico), dlg::Information, u("Info"));
        return false;
    }
    auto *w = forms::form<frmgrafico>();
    w->iniciar(legenda(f.grafico), titulo(f.grafico));
    w->restaurar();
    // Shown while the rows are tallied, its bar untouched.
    busy::window()->show();
    w->setLegendas(linhas(f.grafico));
    w->preencher(estperiodo::apurar(rs.store()));
    busy::finish();
    return true;
}

bool despRec(const Filtros &f)
{
    auto *w = forms::form<frmgrafico>();
    // The caption first: a message then shows over the window, which keeps
    // the title and figures it showed.
    w->iniciar(legendaDespRec(), w->mgrafico->titleText());
    if (faltamdatas(f)) {
        semdatasMsg();
        return false;
    }
    DespRec d;
    try {
        d = somar(data::conexao(), f);
    } catch (const data::DbError &e) {
        erro(e);
        return false;
    }
    const auto l = linhasDespRec(d);
    // Summary rows 1 to 4 get the label and value pairs from linhasDespRec, and rows 5 and 6 are
    // hidden.
    for (int i = 0; i < 4; ++i)
        w->setLinha(i + 1, l[size_t(i)].first, l[size_t(i)].second);
    w->mostrarLinha(5, false);
    w->mostrarLinha(6, false);
    w->mgrafico->setTitleText(tituloDespRec());
    const auto pontos = pontosDespRec(d);
    const QStringList rotulos = rotulosDespRec();
    // Series rows 1 to 3 take values from pontosDespRec and labels from rotulosDespRec by the same
    // index, so both must keep the order total, expenses, revenues.
    for (int i = 0; i < 3; ++i) {
        w->mgrafico->setRow(i + 1);
        w->mgrafico->setData(pontos[size_t(i)]);
        w->mgrafico->setRowLabel(rotulos[i]);
    }
    return true;
}

} // namespace

bool mostrar(const Filtros &f)
{
    return f.grafico == Grafico::DespRec ? despRec(f) : ledger(f);
}

bool faltamdatas(const Filtros &f)
{
    // Only a ticked date filter needs dates, and then both must be valid.
    return f.filtradata && (!f.de.isValid() || !f.ate.isValid());
}

QString semdatas()
{
    return u("Selecione as que deseja filtrar(data de inicio e data final).");
}

modcontas::Sql montarsql(const Filtros &f, Livro livro)
{
    QString sql = u("SELECT valor, estatus FROM ");
    sql += livro == Livro::Pagar ? u("pagar") : livro == Livro::Receber ? u("receber") : u("bancario");
    sql += u(" WHERE ");
    data::Params p;
    // Values are added to p in the same order as their placeholders appear in the text.
    if (f.filtradata) {
        // Both ends included, either date may come first.
        sql += data::between(u("data")) + u(" AND ");
        p << fmt::storedDate(f.de) << fmt::storedDate(f.ate);
    }
    sql += u("estatus LIKE :estatus");
    p << estatus(f);
    // This tests the chart, not the ledger, so both queries built by somar take this branch and
    // filter by origem alone.
    if (f.grafico == Grafico::DespRec) {
        sql += u(" AND origem LIKE :conta");
        p << contem(f.filtraconta, f.conta, f.contaescolhida);
    } else if (livro == Livro::Bancario) {
        sql += u(" AND origem LIKE :conta AND destino LIKE :destino");
        p << contem(f.filtraconta, f.conta, f.contaescolhida) << contem(f.filtradestino, f.destino, f.destinoescolhido);
    } else {
        // Party and account match whole picked names through nome; only the description can match
        // part of its text.
        sql += livro == Livro::Pagar ? u(" AND fornecedor LIKE :parte") : u(" AND cliente LIKE :parte");
        sql += u(" AND origem LIKE :conta AND descricao LIKE :descricao");
        p << nome(f.filtraparte, f.parte) << nome(f.filtraconta, f.conta)
          << contem(f.filtradescricao, f.descricao, f.descricaoescolhida);
    }
    return {sql, p};
}

estatisticas::Totais contar(data::Database &db, const Filtros &f)
{
    // Same query as ledger, but it returns the tally without opening a window. Database errors
    // reach the caller.
    const modcontas::Sql sql = montarsql(f, livro(f.grafico));
    const data::Recordset rs = db.query(sql.text, sql.params);
    return estperiodo::apurar(rs.store());
}

DespRec somar(data::Database &db, const Filtros &f)
{
    // Both sums use the same filters. A DbError from either one propagates, and despRec reports
    // it.
    DespRec d;
    d.despesas = soma(db, montarsql(f, Livro::Pagar));
    d.receitas = soma(db, montarsql(f, Livro::Receber));
    return d;
}

QString legenda(Grafico g)
{
    switch (g) {
    case Grafico::Receber:
        return u("Gráfico de contas a receber(personalizado)");
    case Grafico::Bancario:
        return u("Gráfico de movimento bancário(personalizado)");
    case Grafico::DespRec:
        return legendaDespRec();
    case Grafico::Pagar:
        break;
    }
    return u("Gráfico de contas a pagar(personalizado)");
}

QString titulo(Grafico g)
{
    switch (g) {
    case Grafico::Receber:
        return u("Gráfico de contas a receber - receitas");
    case Grafico::Bancario:
        return u("Gráfico de movimento bancário");
    case Grafico::DespRec:
        return tituloDespRec();
    case Grafico::Pagar:
        break;
    }
    return u("Gráfico de contas a pagar - despesas");
}

QString mensagemVazia(Grafico g)
{
    // The two ledgers' spelling is their own.
    return g == Grafico::Bancario ? u("A pesquisa não retornou resultados") : u("A pesquisa não retonou resultados");
}

QStringList linhas(Grafico g)
{
    return estperiodo::linhasGrafico(periodo(g));
}

QString legendaDespRec()
{
    return u("Gráfico de despesas x receitas(personalizado)");
}

QString tituloDespRec()
{
    return u("Gráfico de despesas x receitas");
}

std::array<std::pair<QString, QString>, 4> linhasDespRec(const DespRec &d)
{
    return {{{u("Total Geral"), fmt::moneyRS(d.total())},
             {u("Total de receitas"), fmt::moneyRS(d.receitas)},
             {u("Total de despesas"), fmt::moneyRS(d.despesas)},
             {u("Diferença entre despesas x receitas"), fmt::moneyRS(d.diferenca())}}};
}

std::array<QString, 3> pontosDespRec(const DespRec &d)
{
    // The chart reads the decimal comma: the cents stay.
    return {fmt::plainMoney(d.total()), fmt::plainMoney(d.despesas), fmt::plainMoney(d.receitas)};
}

QStringList rotulosDespRec()
{
    return {u("Total"), u("Despesas"), u("Receitas")};
}

} // namespace graficos
