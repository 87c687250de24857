/*
 * Builds the period statistics and charts of payables, receivables and bank movements. montarsql
 * picks a ledger's rows in a range by the program's date, apurar counts and sums them by status,
 * and the caption functions give each window its texts. estatistica and grafico query on the open
 * connection, write zeros on an empty result or blanks on a failed one, and otherwise fill the
 * window from the tally. The global functions at the end each fix one ledger and one range.
 */
#include "statistics/estperiodo.h"

#include "data/conexao.h"
#include "output/frmestatisticas.h"
#include "output/frmgrafico.h"
#include "platform/barchart.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"

#include <QLabel>
#include <QPointer>

namespace estperiodo {
namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

const QString &maiusculoPendente()
{
    // Upper-cased once, on first use, so each comparison upper-cases only the status.
    static const QString s = u("pendente").toUpper();
    return s;
}

const QString &maiusculoConcluido()
{
    static const QString s = u("concluído").toUpper();
    return s;
}

enum class Estado { Pendente, Concluido, Outro };

// The stored words themselves are told apart without making a string.
Estado estado(const data::RowStore &s, int r, int c)
{
    // A result without an estatus column gives Outro for every row.
    if (c < 0)
        return Estado::Outro;
    // The exact stored words match on their UTF-8 bytes; only another spelling, such as
    // "PENDENTE", builds a QString below.
    const QByteArrayView b = s.utf8(r, c);
    if (b == QByteArrayView("Pendente"))
        return Estado::Pendente;
    if (b == QByteArrayView("Concluído"))
        return Estado::Concluido;
    // A null cell is Outro before any string is made.
    if (s.isNull(r, c))
        return Estado::Outro;
    const QString e = s.text(r, c);
    return pendente(e) ? Estado::Pendente : concluido(e) ? Estado::Concluido : Estado::Outro;
}

// Bancario, and any value the switch does not name, reads "bancario".
const char *tabela(Livro l)
{
    switch (l) {
    case Livro::Pagar:
        return "pagar";
    case Livro::Receber:
        return "receber";
    case Livro::Bancario:
        break;
    }
    return "bancario";
}

// "(despesas)", "(lucros)", "(bancário)".
QString ledger(Livro l)
{
    switch (l) {
    case Livro::Pagar:
        return u("despesas");
    case Livro::Receber:
        return u("lucros");
    case Livro::Bancario:
        break;
    }
    return u("bancário");
}

QString faixaTexto(Faixa f)
{
    switch (f) {
    case Faixa::Dia:
        return u("do dia");
    case Faixa::Mes:
        return u("do mês");
    case Faixa::Ano:
    case Faixa::Todos:
        break;
    }
    return u("anual");
}

// Lines 1 to 6 of a ledger; `qtd` is the word of lines 4 and 6.
QStringList linhas(Livro l, const QString &qtd)
{
    switch (l) {
    case Livro::Pagar:
        return {u("Total de despesas cadastradas:"), u("Total de despesas:"),
                u("Total de despesas pagas:"),       qtd + u(" de despesas pagas cadastradas:"),
                u("Total de despesas pendentes:"),   qtd + u(" de despesas pendentes cadastradas:")};
    case Livro::Receber:
        return {u("Total de receitas cadastradas:"), u("Total de receitas:"),
                u("Total de receitas recebidas:"),   qtd + u(" de receitas recebidas cadastradas:"),
                u("Total de receitas pendentes:"),   qtd + u(" de receitas pendentes cadastradas:")};
    case Livro::Bancario:
        break;
    }
    // The bank lines name no ledger and say "concluidos" where the others say paid or received.
    return {u("Total de cadastradas:"), u("Valor Total:"),
            u("Total de concluidos:"),  qtd + u(" de concluidos cadastradas:"),
            u("Total de pendentes:"),   qtd + u(" de pendentes cadastradas:")};
}

void erro(const data::DbError &e)
{
    dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, QStringLiteral("Erro"));
}

// The six values of a window after an empty range ("0") or a failed query ("").
void escrever(estatisticas::Janela &w, const QString &texto)
{
    // The window's value boxes are numbered 1 to 6, one for each caption line.
    for (int i = 1; i <= 6; ++i)
        w.valor(i)->setText(texto);
}

} // namespace

bool pendente(const QString &estatus)
{
    return estatus.toUpper() == maiusculoPendente();
}

bool concluido(const QString &estatus)
{
    return estatus.toUpper() == maiusculoConcluido();
}

estatisticas::Totais apurar(const data::RowStore &s, const std::function<void(int)> &porLinha)
{
    estatisticas::Totais t;
    // Every row counts here, whatever its status, so pendentes plus concluidos can be fewer than
    // cadastros.
    t.cadastros = s.rows();
    // Each column is looked up once by name; a negative index means the result lacks it.
    const int valor = s.column(QStringLiteral("valor"));
    const int estatus = s.column(QStringLiteral("estatus"));
    for (int r = 0; r < s.rows(); ++r) {
        if (porLinha)
            porLinha(r + 1);
        // An unreadable value reads as 0: counted, adding nothing.
        const Money m = valor >= 0 ? s.money(r, valor).roundedToCents() : Money();
        t.total += m;
        switch (estado(s, r, estatus)) {
        case Estado::Pendente:
            ++t.pendentes;
            t.totalPendente += m;
            break;
        case Estado::Concluido:
            ++t.concluidos;
            t.totalConcluido += m;
            break;
        case Estado::Outro:
            break;
        }
    }
    return t;
}

modcontas::Sql montarsql(Livro livro, Faixa faixa, const QDate &hoje)
{
    const QString head = QStringLiteral("SELECT valor, estatus FROM ") + QString::fromLatin1(tabela(livro));
    // Padded to four digits, so a year below 1000 still gives four characters, e.g. 987 gives
    // "0987".
    const QString ano = QString::number(hoje.year()).rightJustified(4, u'0');
    // instr() is LIKE '%...%' for these texts of digits and "/" (no letter
    // case, no wildcard), and needs no pattern reader per row.
    switch (faixa) {
    case Faixa::Dia:
        return {head + QStringLiteral(" WHERE data = ?"), {fmt::storedDate(hoje)}};
    case Faixa::Mes:
        // left(8) keeps the "yyyy/mm/" part of the stored day, so every day of that month matches.
        return {head + QStringLiteral(" WHERE instr(data, ?) > 0"), {fmt::storedDate(hoje).left(8)}};
    case Faixa::Ano:
        return {head + QStringLiteral(" WHERE instr(data, ?) > 0"), {ano}};
    case Faixa::Todos:
        break;
    }
    // All rows: no WHERE and no parameters.
    return {head, {}};
}

QString legendaEstatistica(Livro livro, Faixa faixa)
{
    if (faixa == Faixa::Todos) {
        switch (livro) {
        case Livro::Pagar:
            return u("Estatistica de contas a pagar");
        case Livro::Receber:
            return u("Estatistica de contas a receber");
        case Livro::Bancario:
            return u("Estatistica de movimento bancário");
        }
    }
    // No space before "(": Mes with Receber gives "Estatistica de movimento do mês(lucros)".
    return u("Estatistica de movimento ") + faixaTexto(faixa) + u("(") + ledger(livro) + u(")");
}

QStringList linhasEstatistica(Livro livro, Faixa faixa)
{
    // The payables and every all-rows member spell the word out.
    const bool longo = livro == Livro::Pagar || faixa == Faixa::Todos;
    return linhas(livro, longo ? u("Quantidade") : u("Qtd"));
}

QString tituloGrafico(Livro livro, Faixa faixa)
{
    // The receivables' year chart says "do ano".
    const QString f = livro == Livro::Receber && faixa == Faixa::Ano ? u("do ano") : faixaTexto(faixa);
    return u("Movimento ") + f + u(" (") + ledger(livro) + u(")");
}

QString legendaGrafico(Livro livro, Faixa faixa)
{
    // mid(9) drops the nine letters of "Movimento", keeping the rest, so Dia with Pagar gives
    // "Gráfico de movimento do dia (despesas)".
    return u("Gráfico de movimento") + tituloGrafico(livro, faixa).mid(9);
}

QStringList linhasGrafico(Livro livro)
{
    return linhas(livro, u("Qtd"));
}

QString mensagemVazia(Faixa faixa)
{
    switch (faixa) {
    case Faixa::Dia:
        return u("Não há dados cadastrados com a data de hoje!");
    case Faixa::Mes:
        return u("Não há dados cadastrados este mês!");
    case Faixa::Ano:
        return u("Não há dados cadastrados este ano!");
    case Faixa::Todos:
        break;
    }
    return {};
}

bool mostraocupado(Faixa faixa)
{
    return faixa == Faixa::Ano || faixa == Faixa::Todos;
}

void estatistica(Livro livro, Faixa faixa)
{
    auto *w = forms::form<frmestatisticas>();
    // Held so the fill at the end can tell whether the window still exists; the raw pointer is
    // used only before the busy window runs.
    const QPointer<frmestatisticas> janela(w);
    w->iniciar(legendaEstatistica(livro, faixa));
    w->setLegendas(linhasEstatistica(livro, faixa));

    const modcontas::Sql sql = montarsql(livro, faixa, appclock::today());
    data::Recordset rs;
    try {
        rs = data::conexao().query(sql.text, sql.params);
    } catch (const data::DbError &e) {
        // A failed query leaves the six values blank before the error message.
        escrever(*w, QString());
        erro(e);
        return;
    }
    const data::RowStore &s = rs.store();
    if (s.rows() == 0) {
        escrever(*w, QStringLiteral("0"));
        const QString m = mensagemVazia(faixa);
        if (!m.isEmpty())
            dlg::msgbox(m, dlg::Exclamation, QStringLiteral("Info"));
        return;
    }
    estatisticas::Totais t;
    if (mostraocupado(faixa)) {
        // The row count goes to busy::start with the bar; apurar then moves the bar to each row's
        // number, from 1 up to that count.
        ProgressBar *bar = busy::start(QString(), s.rows(), 0)->progressobarra;
        t = apurar(s, [bar](int linha) { bar->setCurrent(linha); });
        busy::finish();
    } else {
        t = apurar(s);
    }
    // The busy window let the event loop run: the window may be gone.
    if (janela)
        janela->preencher(t);
}

void grafico(Livro livro, Faixa faixa)
{
    if (faixa == Faixa::Todos)
        return;
    auto *w = forms::form<frmgrafico>();
    w->iniciar(legendaGrafico(livro, faixa), tituloGrafico(livro, faixa));
    w->restaurar();
    w->setLegendas(linhasGrafico(livro));

    const modcontas::Sql sql = montarsql(livro, faixa, appclock::today());
    data::Recordset rs;
    try {
        rs = data::conexao().query(sql.text, sql.params);
    } catch (const data::DbError &e) {
        escrever(*w, QString());
        // The bars go to zero both on failure and on an empty range.
        w->preencherbarras(0, 0, 0);
        erro(e);
        return;
    }
    if (rs.recordCount() == 0) {
        escrever(*w, QStringLiteral("0"));
        w->preencherbarras(0, 0, 0);
        dlg::msgbox(mensagemVazia(faixa), dlg::Exclamation, QStringLiteral("Info"));
        return;
    }
    // No busy window here, whatever the range.
    w->preencher(apurar(rs.store()));
}

} // namespace estperiodo

using estperiodo::Faixa;
using estperiodo::Livro;

// Statistics members: payables and receivables by day, month and year, then the three all-rows
// members.
void estdiadesp()
{
    estperiodo::estatistica(Livro::Pagar, Faixa::Dia);
}
void estmesdesp()
{
    estperiodo::estatistica(Livro::Pagar, Faixa::Mes);
}
void estanualdesp()
{
    estperiodo::estatistica(Livro::Pagar, Faixa::Ano);
}
void estdialucros()
{
    estperiodo::estatistica(Livro::Receber, Faixa::Dia);
}
void estmeslucros()
{
    estperiodo::estatistica(Livro::Receber, Faixa::Mes);
}
void estanuallucros()
{
    estperiodo::estatistica(Livro::Receber, Faixa::Ano);
}
void estpagar()
{
    estperiodo::estatistica(Livro::Pagar, Faixa::Todos);
}
void estreceber()
{
    estperiodo::estatistica(Livro::Receber, Faixa::Todos);
}
void estmovimento()
{
    estperiodo::estatistica(Livro::Bancario, Faixa::Todos);
}
// Chart members: payables and receivables by day, month and year; none for all rows, which grafico
// skips.
void gradiadesp()
{
    estperiodo::grafico(Livro::Pagar, Faixa::Dia);
}
void gramesdesp()
{
    estperiodo::grafico(Livro::Pagar, Faixa::Mes);
}
void graanualdesp()
{
    estperiodo::grafico(Livro::Pagar, Faixa::Ano);
}
void gradialucros()
{
    estperiodo::grafico(Livro::Receber, Faixa::Dia);
}
void grameslucros()
{
    estperiodo::grafico(Livro::Receber, Faixa::Mes);
}
void graanuallucros()
{
    estperiodo::grafico(Livro::Receber, Faixa::Ano);
}
