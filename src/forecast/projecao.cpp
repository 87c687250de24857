/*
 * Computes and renders a monthly projection: the sum of one ledger's concluded entries in a chosen
 * month, set against a typed goal, with daily figures based on the month's day count. `projetar`
 * checks the month and year texts through `mesEscolhido`, then sums the entries with `efetivado`.
 * `resultado` turns the Projecao into the text or HTML body the window shows. `escrever` and
 * `imprimir` wrap that body in a file or a printed page, and they query no database.
 */
#include "forecast/projecao.h"
#include "analysis/comparacao.h"
#include "platform/ui.h"

#include "data/settings.h"
#include "output/c_relatorios.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "output/salvar.h"

namespace projecao {
namespace {

using ui::u;

const QString kCrLf = QStringLiteral("\r\n");

bool pagar(Livro l)
{
    return l == Livro::Pagar;
}

QString palavra(Livro l)
{
    return pagar(l) ? u("despesas") : u("receitas");
}

} // namespace

std::optional<QDate> mesEscolhido(const QString &mes, const QString &ano)
{
    const std::optional<int> m = comparacao::mes(mes);
    // The year must be exactly four ASCII digits, so signs, spaces and other lengths are refused
    // before toInt runs.
    if (!m || ano.size() != 4)
        return std::nullopt;
    for (const QChar c : ano)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const QDate d(ano.toInt(), *m, 1);
    // QDate has no year 0, so the text "0000" also yields nullopt.
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

int DaysInMonth(const QDate &d)
{
    return d.daysInMonth();
}

QString consulta(Livro l)
{
    // Both filters are bound parameters: the status text and the date pattern.
    return QStringLiteral("select valor from ") + (pagar(l) ? u("pagar") : u("receber")) +
           QStringLiteral(" where (estatus like ?) and (data like ?)");
}

Money efetivado(data::Database &db, Livro l, const QDate &primeiroDia)
{
    // "%yyyy/mm/%": the stored entry date lies in the month.
    const QString padrao = QStringLiteral("%") + fmt::storedDate(primeiroDia).left(8) + QStringLiteral("%");
    // The status is matched by LIKE against "Concluído" with no wildcards, so only that text
    // counts, as the database compares it.
    const data::Recordset rs = db.query(consulta(l), {u("Concluído"), padrao});
    const data::RowStore &s = rs.store();
    Money soma;
    for (int r = 0; r < s.rows(); ++r) {
        // Column 0 is the only selected column, `valor`.
        if (s.type(r, 0) == data::RowStore::Text) {
            // A text that is no amount adds nothing.
            const std::optional<Money> v = fmt::parseMoney(s.text(r, 0));
            if (v)
                soma += *v;
        } else {
            soma += s.money(r, 0);
        }
    }
    return soma;
}

// Divides the amount's units by the day count, rounding half away from zero. For example, 1001
// units over 2 days gives q 500 and remainder 1; since 2*1 >= 2 the result is 501. For -1001 units
// the remainder is -1 and the result is -501.
Money porDia(Money valor, int dias)
{
    // An overflowed value passes through unchanged, and zero or negative days give zero.
    if (valor.overflowed() || dias <= 0)
        return valor.overflowed() ? valor : Money();
    const int64_t v = valor.units();
    const int64_t q = v / dias, resto = v % dias;
    // Half away from zero: a remainder of at least half the divisor rounds outwards.
    const int64_t a = resto < 0 ? -resto : resto;
    const int64_t passo = 2 * a >= dias ? (v < 0 ? -1 : 1) : 0;
    return Money::fromUnits(q + passo);
}

QString estatus(const Projecao &p)
{
    // The amounts are compared exactly, so only an exact match reports the goal met with nothing
    // left over.
    if (p.efetivado < p.meta)
        return u("Faltam ") + fmt::moneyRS(p.meta - p.efetivado) + u(" para atingir sua meta!");
    if (p.efetivado > p.meta)
        return u("A meta foi atingida com sobra de ") + fmt::moneyRS(p.efetivado - p.meta);
    return u("A meta foi atingida!");
}

// Both forms carry the same lines, and both start with CRLF. The HTML form escapes the money,
// status, month and year texts, while the text form separates lines with CRLF.
QString resultado(Livro l, const Projecao &p, const QString &mes, const QString &ano, Forma f)
{
    const QString dias = QString::number(p.dias);
    const QString nota = u("* Está projeção é baseada apenas em ") + palavra(l) + u(" concluídas.");
    if (f == Forma::Texto)
        return kCrLf + u("Valor da projeção: ") + fmt::moneyRS(p.meta) + kCrLf + u("Meta diária: ") +
               fmt::moneyRS(p.metaDiaria()) + kCrLf + u("Valor Efetivado: ") + fmt::moneyRS(p.efetivado) + kCrLf +
               u("Média diária efetivada: ") + fmt::moneyRS(p.mediaDiaria()) + kCrLf + u("Estatus: ") + estatus(p) +
               kCrLf + kCrLf + u("Informações Adicionais ") + kCrLf + u("Data escolhida: Mês de ") + mes + u(" de ") +
               ano + kCrLf + u("Dias no mês: ") + dias + u(" dias ") + kCrLf + nota;
    return kCrLf + u("<b>Valor da projeção:</b> ") + escapeHtml(fmt::moneyRS(p.meta)) + u("<br><b>Meta diária:</b> ") +
           escapeHtml(fmt::moneyRS(p.metaDiaria())) + u("<br><b>Valor Efetivado:</b> ") +
           escapeHtml(fmt::moneyRS(p.efetivado)) + u("<br><b>Média diária efetivada:</b> ") +
           escapeHtml(fmt::moneyRS(p.mediaDiaria())) + u("<br><b>Estatus:</b> ") + escapeHtml(estatus(p)) +
           u("<br><br><b>Informações Adicionais</b> <br><b>Data escolhida:</b> Mês de ") + escapeHtml(mes) + u(" de ") +
           escapeHtml(ano) + u("<br><b>Dias no mês:</b> ") + dias + u(" dias <br><br><b>") + nota + u("</b>");
}

std::optional<Projecao> projetar(data::Database &db, Livro l, const QString &mes, const QString &ano, Money meta)
{
    const std::optional<QDate> d = mesEscolhido(mes, ano);
    if (!d)
        return std::nullopt;
    // The fields are in aggregate order: goal, concluded sum, days in the month.
    return Projecao{meta, efetivado(db, l, *d), DaysInMonth(*d)};
}

QString textoMesInvalido()
{
    return u("Selecione um mês e um ano válidos!");
}

QString titulo(Livro l)
{
    return u("Projeções e Metas de ") + palavra(l);
}

QString tituloDialogo(Livro l, Forma f)
{
    return u("Salvar projeções e metas de ") + palavra(l) + (f == Forma::Html ? u(" em html") : u(" em txt"));
}

QString filtro(Forma f)
{
    return f == Forma::Html ? QStringLiteral("Arquivos HTML (*.html)|*.html")
                            : QStringLiteral("Arquivos de Texto(*.txt)|*.txt");
}

void escrever(report::File &f, Livro l, const QString &corpo)
{
    // An HTML file gets a page with an upper-cased, escaped title, the product line, the stored
    // HTML body and the report footer sections.
    if (f.html()) {
        const QString t = escapeHtml(titulo(l).toUpper());
        f.line(QStringLiteral("<html>"));
        f.line(QStringLiteral("<head>"));
        f.line(QStringLiteral("<title>") + t + QStringLiteral("</title>"));
        f.line(QStringLiteral("<b><p><font face='Arial'><center>") + t + QStringLiteral("</b><hr>"));
        f.line(report::productLine() + QStringLiteral("<br>"));
        f.line(QStringLiteral("</center><br>"));
        f.line(QStringLiteral("<hr>"));
        f.line(u("<b><center>Projeção e Meta</b></center>"));
        f.line(QStringLiteral("<br><br>"));
        f.line(corpo); // the HTML form, its values already escaped
        f.line(QStringLiteral("<hr>"));
        f.line(QStringLiteral("</font><p><font face='Arial'><center>"));
        report::Page assinatura;
        assinatura.name = QStringLiteral("Fenvora");
        report::section::generated(f);
        report::section::signature(f, assinatura);
        // The HTML footer ends with the site taken from the settings; the text form uses the plain
        // closing.
        report::section::closingTo(f, settings::get(settings::key::Site));
        return;
    }
    // A rule of 128 dashes separates the sections of the text file.
    const QString regua(128, u'-');
    f.line(titulo(l));
    f.line();
    f.line(report::productLine());
    f.line(regua);
    f.line();
    f.line(u("Projeção e Meta"));
    f.line(corpo);
    f.line();
    f.line(regua);
    f.line();
    report::section::generated(f);
    report::section::signature(f, report::Page{});
    report::section::closing(f);
}

void imprimir(printing::Canvas &p, Livro l, const QString &texto)
{
    // Automatic paging is turned on so that a long result continues onto new pages; `endDoc`
    // finishes the document at the end.
    p.setAutoPage(true);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(11);
    p.setBold(false);
    // Each rule is followed by an empty line.
    const auto regua = [&p] {
        modimpressao::regua(p, QStringLiteral("-"));
        p.print(QString());
    };
    p.print(titulo(l));
    p.print(report::productLine());
    regua();
    p.setBold(true);
    p.print(u("Projeção e Meta"));
    p.setBold(false);
    p.print(texto);
    p.print(QString());
    regua();
    p.print(QString());
    p.print(QString());
    modimpressao::imprimirrodape(p);
    p.endDoc();
}

} // namespace projecao
