/*
 * Builds everything the cash-flow forecast needs from the user's choices or from the filled lists,
 * without touching a window. The two ledgers differ only in an Instancia record picked by Livro:
 * its table and party column feed the query, its captions feed the window, and its total words
 * feed the labels and the plain and HTML texts. The choices become a bound SELECT that consultar
 * runs, somar totals the rows it returns, and the totals with the choices become the summary
 * texts. imprimir lays both lists out in one printer document, payables first and receivables from
 * a new page.
 */
#include "forecast/fluxo.h"

#include "output/c_relatorios.h"
#include "output/impressora.h"
#include "output/modimpressao.h"

namespace fluxo {
namespace {

// Literals here carry accented letters in UTF-8, so they are decoded before they join QString
// text.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// "Previsão entre os vencimentos de 01/05/2024 até 01/06/2024"
QString entre(const Escolhas &e)
{
    return u("Previsão entre os vencimentos de ") + fmt::shownDate(e.de) + u(" até ") + fmt::shownDate(e.ate);
}

// Puts the record count on its own line under the totals block; the general page passes both
// ledgers' counts added together.
QString rodapeHtml(const QString &totais, int n)
{
    return totais + u("<br>") + u("<b>Total de cadastros no período:</b> ") + QString::number(n) + u(" cadastros");
}

// The account and status come from combo texts and are escaped because they land in HTML; the
// dates and the day count are formatted here.
QString cabecaHtml(const Escolhas &e)
{
    return entre(e) + u("<br>") + u("<b>Período de:</b> ") + QString::number(dias(e)) + u(" dias ") + u("<br>") +
           u("<b>Exibindo do Banco:</b> ") + escapeHtml(e.banco) + u("<br>") + u("<b>Exibindo com o estatus:</b> ") +
           escapeHtml(e.estatus) + u("<br>");
}

// Receivables less payables: 1500.00 against 900.00 gives 600.00, and more going out than coming
// in gives a negative balance.
Money saldo(const Totais &pagar, const Totais &receber)
{
    return receber.total() - pagar.total();
}

} // namespace

// Both records are built on the first call and live for the rest of the run, so callers may keep
// the reference. The aba values 0 and 1 are the result window's tab indices, where payables are
// added first. Any value other than Pagar gives the receivables record.
const Instancia &instancia(Livro l)
{
    static const Instancia pagar{"pagar",
                                 "fornecedor",
                                 "FLUXO DE CAIXA - CONTAS A PAGAR",
                                 0,
                                 "CONTAS A PAGAR",
                                 "Total de despesas: R$ ",
                                 " - Total pago: R$ ",
                                 "<b>Total de despesas:</b> R$ ",
                                 "<b>Total pago:</b> R$ ",
                                 "A pesquisa não retornou resultados",
                                 "A pesquisa não retornou resultados em contas a pagar, verifique se os dados "
                                 "informados estão corretos e se existem cadastros entre as datas informadas!",
                                 "Fornecedor",
                                 centros::Centro::Custo};
    static const Instancia receber{"receber",
                                   "cliente",
                                   "FLUXO DE CAIXA - CONTAS A RECEBER",
                                   1,
                                   "CONTAS A RECEBER",
                                   "Total de receitas: R$ ",
                                   " - Total recebido: R$ ",
                                   "<b>Total de receitas:</b> R$ ",
                                   "<b>Total recebido:</b> R$ ",
                                   "A pesquisa não retornou resultados, verifique se os dados informados estão "
                                   "corretos e se existem cadastros entre as datas informadas!",
                                   "A pesquisa não retornou resultados em contas a receber, verifique se os dados "
                                   "informados estão corretos e se existem cadastros entre as datas informadas!",
                                   "Cliente",
                                   centros::Centro::Lucro};
    return l == Livro::Pagar ? pagar : receber;
}

QString legendaGeral()
{
    return u("FLUXO DE CAIXA - GERAL");
}

QString legendaInicial()
{
    return u("Fluxo de caixa");
}

// The first item sets no status filter: filtroEstatus turns it into an empty string, which the
// query widens to "%%".
QStringList estatus()
{
    return {u("Pendentes e Concluidas"), u("Concluidas"), u("Pendentes")};
}

QString todosBancos()
{
    return u("Todos os bancos");
}

QString filtroEstatus(const QString &combo)
{
    // The lower-cased comparison makes "PENDENTES" pick "Pendente" too. Any other text, "Pendentes
    // e Concluidas" included, gives "".
    const QString c = combo.toLower();
    if (c == u("pendentes"))
        return u("Pendente");
    if (c == u("concluidas"))
        return u("Concluído");
    return QString();
}

QString filtroBanco(const QString &combo)
{
    return combo.toUpper() == todosBancos().toUpper() ? QString() : combo;
}

qint64 dias(const Escolhas &e)
{
    // 01/05/2024 to 01/06/2024 gives 31; a last date before the first gives a negative count,
    // which the texts show as it is.
    return e.de.daysTo(e.ate);
}

modcontas::Sql montarsql(Livro l, const Escolhas &e)
{
    const Instancia &in = instancia(l);
    // The due dates in the order chosen: a last date before the first
    // selects nothing. The status matches as contained text, the fixed pieces
    // take any text but no null, the account matches that account alone.
    const QString banco = filtroBanco(e.banco);
    return {u("Select * from ") + u(in.tabela) + u(" WHERE vencimento BETWEEN :inicio AND :fim") +
                u(" AND estatus like :estatus AND ") + u(in.parte) +
                u(" like :parte AND origem like :origem AND descricao like :descricao"),
            {fmt::storedDate(e.de), fmt::storedDate(e.ate), u("%") + filtroEstatus(e.estatus) + u("%"), u("%%"),
             banco.isEmpty() ? u("%%") : data::likeLiteral(banco), u("%%")}};
}

data::Recordset consultar(data::Database &db, Livro l, const Escolhas &e)
{
    const modcontas::Sql sql = montarsql(l, e);
    // The columns the result lists show and the totals add; no other is kept.
    return db.query(sql.text, sql.params, centros::usadas());
}

std::vector<ListModel::Column> colunas(Livro l)
{
    // cel[i] is the i-th column's cell text. imprimir reads cells by these same indices, so moving
    // a column changes the printout too.
    const std::vector<ListModel::CellText> cel = centros::celulas(instancia(l).centro);
    return {
        {u("Data"), 1440, Qt::AlignLeft, u("2"), cel[0]},
        {u("Plano de conta / Descrição"), 3990, Qt::AlignLeft, QString(), cel[1]},
        {u("Documento"), 1840, Qt::AlignLeft, QString(), cel[2]},
        {u(instancia(l).coluna3), 2340, Qt::AlignLeft, QString(), cel[3]},
        {u("Venc."), 1440, Qt::AlignLeft, u("2"), cel[4]},
        {u("Valor"), 1140, Qt::AlignLeft, u("3"), cel[5]},
        {u("Estatus"), 1440, Qt::AlignLeft, QString(), cel[6]},
        {u("Conta Origem"), 2140, Qt::AlignLeft, QString(), cel[7]},
        {u("Informações"), 2540, Qt::AlignLeft, QString(), cel[8]},
    };
}

Totais somar(const data::RowStore &rows, const std::function<void(int)> &avancar)
{
    return centros::somar(rows, avancar);
}

QString linhaData(const Escolhas &e)
{
    return entre(e) + u(" - Período de: ") + QString::number(dias(e)) + u(" dias");
}

QString totais(Livro l, const Totais &t)
{
    const Instancia &in = instancia(l);
    // The ledger's own words lead the line, "Total de despesas" and "Total pago" for payables and
    // "Total de receitas" and "Total recebido" for receivables, before the shared pending part.
    return u(in.cabecalhototal) + fmt::money(t.total()) + u(in.palavrapago) + fmt::money(t.pago) +
           u(" - Total pendente: R$ ") + fmt::money(t.pendente);
}

QString totaisGeral(const Totais &pagar, const Totais &receber)
{
    return u("Total de receitas: R$ ") + fmt::money(receber.total()) + u(" - Total de despesas: R$ ") +
           fmt::money(pagar.total()) + u(" - Saldo: R$ ") + fmt::money(saldo(pagar, receber));
}

QString cadastros(int n)
{
    return u("Total de cadastros: ") + QString::number(n);
}

QString info(const Escolhas &e)
{
    // This is plain text for a message box, so the account and status go in unescaped, separated
    // by \r\n.
    return entre(e) + u(" - Período de: ") + QString::number(dias(e)) + u(" dias ") + u("\r\n") +
           u("Exibindo do Banco: ") + e.banco + u("\r\n") + u("Exibindo com o estatus: ") + e.estatus;
}

QString infoHtml(Livro l, const Escolhas &e, const Totais &t)
{
    const Instancia &in = instancia(l);
    return cabecaHtml(e) +
           rodapeHtml(u(in.htmltotal) + fmt::money(t.total()) + u("<br>") + u(in.htmlpago) + fmt::money(t.pago) +
                          u("<br>") + u("<b>Total pendente:</b> R$ ") + fmt::money(t.pendente),
                      t.linhas);
}

QString infoHtmlGeral(const Escolhas &e, const Totais &pagar, const Totais &receber)
{
    return cabecaHtml(e) + rodapeHtml(u("<b>Total receitas:</b> R$ ") + fmt::money(receber.total()) + u("<br>") +
                                          u("<b>Total de despesas:</b> R$ ") + fmt::money(pagar.total()) + u("<br>") +
                                          u("<b>Saldo:</b> R$ ") + fmt::money(saldo(pagar, receber)),
                                      pagar.linhas + receber.linhas);
}

std::optional<Livro> modo(const QString &caption)
{
    // Compared upper-cased against the two ledger captions that carregar sets from
    // Instancia::legenda. The general caption and the initial "Fluxo de caixa" both give none, so
    // the callers handle both ledgers.
    const QString c = caption.toUpper();
    if (c == u("fluxo de caixa - contas a pagar").toUpper())
        return Livro::Pagar;
    if (c == u("fluxo de caixa - contas a receber").toUpper())
        return Livro::Receber;
    return std::nullopt;
}

void imprimir(printing::Canvas &p, const Impressao &i)
{
    modimpressao::PagedList paginas(p, modimpressao::cabecalhofluxo, i.legenda + u(" (contas a pagar)"), i.subtitulo);
    // A null list counts as empty: inicio gets 0 and no row is printed.
    const auto lista = [&](const ListModel *m) {
        const int n = m ? m->rowCount() : 0;
        if (i.inicio)
            i.inicio(n);
        for (int row = 0; row < n; ++row) {
            if (i.avancar)
                i.avancar(row + 1);
            // The break is tested before a row only: a row is printed whole.
            paginas.row();
            // Trimmed cell text by the column indices colunas sets, from 0 (date) to 8
            // (information).
            const auto t = [&](int c) { return m->text(row, c).trimmed(); };
            // Calls given false stay on the same line at the given column and the call without it
            // ends the line, so a row takes four lines, the last one blank.
            p.printAt(0, t(0), false);
            p.printAt(13, t(1), false);
            p.printAt(68, t(2), false);
            p.printAt(83, t(3));
            p.printAt(0, u("Vencimento: ") + t(4), false);
            p.printAt(30, u("Valor: ") + t(5), false);
            p.printAt(68, u("Conta origem: ") + t(7));
            p.printAt(0, u("Estatus: ") + t(6), false);
            p.printAt(30, u("Informações Adicionais: ") + t(8));
            p.printAt(0, QString());
        }
    };
    lista(i.pagar);
    // The title changes before the new page and its header, so the receivables pages carry "
    // (contas a receber)" while the page count runs on.
    modimpressao::tituloimpressao = i.legenda + u(" (contas a receber)");
    p.newPage();
    modimpressao::cabecalhofluxo(p);
    lista(i.receber);
    // After the last row, closes the document with the statistics block: a heading, then the
    // totals line between rules of 87 underscores.
    paginas.finish([&](printing::Canvas &c) {
        const QString regua(87, QLatin1Char('_'));
        c.printAt(0, u("Estatísticas"));
        c.printAt(0, regua);
        c.printAt(0, QString());
        c.printAt(0, i.totais);
        c.printAt(0, regua);
    });
}

} // namespace fluxo
