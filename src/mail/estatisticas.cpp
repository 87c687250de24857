/*
 * Counts and sums ledgers for the statistics mail and builds its HTML body. totais reads the
 * status and value of each row of one ledger, within an entry-date range when one is given, and
 * sorts each row as pending, concluded or neither. corpoEstatisticas writes the heading with the
 * filter and the chosen ledgers, then one bloco per Totais given, in ledger order, then a dated
 * footer.
 */
#include "mail/estatisticas.h"

#include "data/db.h"

namespace mail {

namespace {

const char *tabela(Livro l)
{
    switch (l) {
    case Livro::Pagar:
        return "pagar";
    case Livro::Receber:
        return "receber";
    case Livro::Bancario:
        return "bancario";
    }
    // This return is reached only by a value outside the three enumerators.
    return "pagar";
}

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

QString bloco(Livro l, const Totais &t)
{
    // The titles are indexed by int(l), so they follow the order of Livro.
    static const char *titulos[] = {"> Contas a pagar<br><br>", "> Contas a receber<br><br>",
                                    "> Movimento bancario<br><br>"};
    const auto reais = [](Money m) { return u8("R$ ") + fmt::money(m); };
    QString s = u8(titulos[int(l)]);
    s += u8("<b>Total de contas cadastradas:</b> ") + QString::number(t.linhas) + u8(" cadastros<br><br>");
    s += u8("<b>Total de contas pendentes cadastradas:</b> ") + QString::number(t.pendentes) + u8(" cadastros<br><br>");
    s += u8("<b>Valor total de contas pendentes:</b> ") + reais(t.somaPendentes) + u8("<br><br>");
    s += u8("<b>Total de contas concluídas cadastradas:</b> ") + QString::number(t.concluidos) +
         u8(" cadastros<br><br>");
    s += u8("<b>Valor total de contas concluidas:</b> ") + reais(t.somaConcluidos) + u8("<br><br>");
    // The bank block ends without a rule because the footer opens with one. When the bank block is
    // absent, the receivables block's rule is followed by the footer's.
    s += u8("<b>Total geral:</b> ") + reais(t.soma) + u8(l == Livro::Bancario ? "<br><br>" : "<br><br><hr>");
    return s;
}

} // namespace

QString siteFabricante()
{
    return QStringLiteral("www.fenvora.com.br");
}

Totais totais(data::Database &db, Livro livro, const Periodo &periodo)
{
    QString sql = u8("select estatus, valor from ") + u8(tabela(livro));
    data::Params params;
    if (periodo) {
        sql += u8(" WHERE ") + data::between(QStringLiteral("data"));
        params << fmt::storedDate(periodo->first) << fmt::storedDate(periodo->second);
    }
    const data::Recordset rs = db.query(sql, params);
    const data::RowStore &s = rs.store();
    const QString pendente = QStringLiteral("pendente");
    const QString concluido = u8("concluído");
    Totais t;
    // linhas counts every row read, so it can exceed pendentes plus concluidos: a row with another
    // status adds only to linhas and soma.
    t.linhas = s.rows();
    for (int r = 0; r < s.rows(); ++r) {
        // Each value is rounded before it is added: two rows of 0.004 add 0, where their unrounded
        // sum would round to 0.01.
        const Money v = s.money(r, 1).roundedToCents();
        t.soma += v;
        const QString st = s.text(r, 0);
        if (st.compare(pendente, Qt::CaseInsensitive) == 0) {
            ++t.pendentes;
            t.somaPendentes += v;
        } else if (st.compare(concluido, Qt::CaseInsensitive) == 0) {
            ++t.concluidos;
            t.somaConcluidos += v;
        }
    }
    return t;
}

QString corpoEstatisticas(const PedidoEstatisticas &p, const std::array<std::optional<Totais>, 3> &blocos,
                          const QDate &hoje)
{
    QString s = u8("<p><font face='Verdana' style='font-size: 11pt'><b>Estatística enviada por "
                   "e-mail</b><br><br>");
    // The date texts go in exactly as typed in the boxes, HTML-escaped.
    if (p.porDatas)
        s += u8("Filtrados entre as datas: ") + p.data1.toHtmlEscaped() + u8(" e ") + p.data2.toHtmlEscaped() +
             u8("<br><br>");
    s += u8("> Dados incluídos:<br><br>");
    static const char *nomes[] = {"Contas a pagar<br>", "Contas a receber<br>", "Movimento bancario<br>"};
    // The included list follows the check boxes, and the blocks follow the figures given; the
    // senders fill both from the same choices.
    for (int i = 0; i < 3; ++i)
        if (p.livros[size_t(i)])
            s += u8(nomes[i]);
    s += u8("<br><br><hr>");
    s += u8("<b>Olá </b>") + p.nome.toHtmlEscaped() +
         u8(",<br><br>Segue abaixo as estatísticas enviadas por você:<br><br>");
    for (int i = 0; i < 3; ++i)
        if (blocos[size_t(i)])
            s += bloco(Livro(i), *blocos[size_t(i)]);
    s += u8("<hr><br> Gerado dia: ") + fmt::longDate(hoje) + u8("<br><br> Fenvora<br> ") + siteFabricante() +
         u8("</font></p>");
    return s;
}

} // namespace mail
