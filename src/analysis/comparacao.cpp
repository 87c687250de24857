/*
 * Turns one ledger's rows into the comparison's numbers and texts. The selectors' texts become
 * LIKE patterns, and somar reads each matching row's status and value once into a Soma. resumo and
 * diferencas then lay Somas out through the shared kMedidas table, in plain text or HTML. The
 * table's order is the index that valor and diferenca switch on, so the three must stay in step.
 * escrever and imprimir take an Aba, the headings and texts a window shows, and write it as a
 * saved page or a printout.
 */
#include "analysis/comparacao.h"
#include "platform/ui.h"

#include "data/settings.h"
#include "output/c_relatorios.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "output/salvar.h"

#include <QDate>

namespace comparacao {
namespace {

using ui::u;

const QString kCrLf = QStringLiteral("\r\n");

QString contagem(qint64 n)
{
    return QString::number(n);
}

// The six measures of a summary and of a comparison, in order: the leading
// text after "Total de " / "Valor total de ", and how the value reads.
struct Medida {
    const char *inicio; // "Total de " or "Valor total de "
    const char *fim;    // "cadastradas", "" (total value), "pendentes", "concluídas"
    bool dinheiro;
};
// Index i here is case i of valor and diferenca: 0 and 1 cover all rows, 2 and 3 the pending ones,
// 4 and 5 the concluded ones. Even indices are counts and odd ones money. Reordering one of the
// three without the others pairs a heading with the wrong number.
constexpr Medida kMedidas[6] = {{"Total de ", " cadastradas", false}, {"Valor total de ", "", true},
                                {"Total de ", " pendentes", false},   {"Valor total de ", " pendentes", true},
                                {"Total de ", " concluídas", false},  {"Valor total de ", " concluídas", true}};

// Builds a block's heading. For example, the expense ledger with measure 2 gives "Total de
// despesas pendentes: ", and the money measure 1, whose end is empty, gives "Valor total de
// despesas: ".
QString leading(Livro l, const Medida &m)
{
    return u(m.inicio) + u(instancia(l).palavra) + u(m.fim) + QStringLiteral(": ");
}

// Index 5 and any index past it fall to the default, the concluded value.
QString valor(const Soma &s, int i)
{
    switch (i) {
    case 0:
        return contagem(s.total());
    case 1:
        return fmt::moneyRS(s.valor());
    case 2:
        return contagem(s.pendentes);
    case 3:
        return fmt::moneyRS(s.valorPendente);
    case 4:
        return contagem(s.concluidas);
    default:
        return fmt::moneyRS(s.valorConcluido);
    }
}

// Takes the second period minus the first, so a drop reads negative: 5 pending rows in the first
// period and 3 in the second give "-2".
QString diferenca(const Soma &a, const Soma &b, int i)
{
    switch (i) {
    case 0:
        return contagem(b.total() - a.total());
    case 1:
        return fmt::moneyRS(b.valor() - a.valor());
    case 2:
        return contagem(b.pendentes - a.pendentes);
    case 3:
        return fmt::moneyRS(b.valorPendente - a.valorPendente);
    case 4:
        return contagem(b.concluidas - a.concluidas);
    default:
        return fmt::moneyRS(b.valorConcluido - a.valorConcluido);
    }
}

QString palavraTitulo(Livro l)
{
    return u(instancia(l).palavra);
}

} // namespace

// Both instances are function statics, built on first use and shared by every caller. Any Livro
// other than Pagar gets the revenue instance. The last field opens the expense window on its year
// tab (0) and the revenue window on its month tab (1).
const Instancia &instancia(Livro l)
{
    static const Instancia despesas{"frmcomparadesp", "Comparação entre meses e anos - Despesas", "pagar", "despesas",
                                    0};
    static const Instancia receitas{"frmcompararec", "Comparação entre meses e anos - Receitas", "receber", "receitas",
                                    1};
    return l == Livro::Pagar ? despesas : receitas;
}

// Lower-cases the name and checks it against fmt::monthName for 1 to 12 in turn, returning the
// first month that is equal. A name matches only if monthName gives that month in the same
// lower-cased form.
std::optional<int> mes(const QString &nome)
{
    const QString n = nome.toLower();
    for (int m = 1; m <= 12; ++m)
        if (n == fmt::monthName(m))
            return m;
    return std::nullopt;
}

// Holds 151 entries, "2000" through "2150".
QStringList anos()
{
    QStringList out;
    for (int i = 0; i <= 150; ++i)
        out << QString::number(2000 + i);
    return out;
}

QStringList meses()
{
    return {u("Janeiro"), u("Fevereiro"), u("Março"),    u("Abril"),   u("Maio"),     u("Junho"),
            u("julho"),   u("Agosto"),    u("Setembro"), u("Outubro"), u("Novembro"), u("Dezembro")};
}

namespace {
// A year as the selectors hold it: four digits (the list runs 2000 to 2150;
// the launcher's preset is the clock's year).
std::optional<int> ano(const QString &texto)
{
    // Accepts exactly four characters, each an ASCII digit. "208" or "20a8" gives none, which
    // leads both patterns to kNenhuma.
    if (texto.size() != 4)
        return std::nullopt;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return texto.toInt();
}

// Matches no stored date.
const QString kNenhuma = QStringLiteral("%\x01%");
} // namespace

QString padraoAno(const QString &a)
{
    const std::optional<int> y = ano(a);
    // "2008" gives "%2008%", which matches any date text holding those four digits anywhere.
    return y ? QStringLiteral("%") + a + QStringLiteral("%") : kNenhuma;
}

QString padraoMes(const QString &nomeMes, const QString &a)
{
    const std::optional<int> m = mes(nomeMes);
    const std::optional<int> y = ano(a);
    if (!m || !y)
        return kNenhuma;
    // The %1 and %2 take the year and the zero-padded month, and the other percent signs stay as
    // LIKE wildcards: "Março" and "2010" give "%2010/03%". Both parts are checked first, so a bad
    // month or year never yields a partial pattern.
    return QStringLiteral("%%1/%2%").arg(a, QString::number(*m).rightJustified(2, u'0'));
}

QString consulta(Livro l)
{
    return QStringLiteral("select estatus, valor from ") + QString::fromLatin1(instancia(l).tabela) +
           QStringLiteral(" where (data like ?)");
}

std::optional<Soma> somar(data::Database &db, Livro l, const QString &padrao, const Progresso &p)
{
    // Runs the query once with the pattern bound. After this the rows come from the returned
    // store, so the progress callbacks below never touch the database.
    const data::Recordset rs = db.query(consulta(l), {padrao});
    const data::RowStore &s = rs.store();
    const int n = s.rows();
    if (p.inicio)
        p.inicio(n);
    Soma soma;
    for (int r = 0; r < n; ++r) {
        // The progress call comes before each row is read. A false return for row 5 leaves rows 5
        // onward uncounted and discards the partial sums.
        if (p.linha && !p.linha(r + 1))
            return std::nullopt;
        // "pendente" in any letter case: only ASCII letters lower-case to it.
        const QByteArrayView e = s.utf8(r, 0);
        // Needs length 8 plus a case-insensitive byte compare: "PENDENTE" is pending, while
        // "pendentes" or " pendente" counts as concluded.
        const bool pendente = e.size() == 8 && qstrnicmp(e.data(), 8, "pendente", 8) == 0;
        const Money v = s.money(r, 1);
        if (pendente) {
            ++soma.pendentes;
            soma.valorPendente += v;
        } else {
            ++soma.concluidas;
            soma.valorConcluido += v;
        }
    }
    return soma;
}

QString periodo(Tipo t, const QString &nomeMes, const QString &a)
{
    // Gives "2008" for a year; for a month, "Março" and "2010" give "Março/2010".
    return t == Tipo::Ano ? a : nomeMes + QStringLiteral("/") + a;
}

QString tituloResumo(Tipo t, const QString &p)
{
    return (t == Tipo::Ano ? u("Resumo do ano de: ") : u("Resumo do mês de: ")) + p;
}

QString tituloComparacao(Tipo t, const QString &p1, const QString &p2)
{
    const QString de = t == Tipo::Ano ? u(" o ano de ") : u(" o mês de ");
    return u("Comparação entre") + de + p1 + u(" e") + de + p2;
}

QString resumo(Livro l, const Soma &s, Forma f)
{
    QString out;
    for (int i = 0; i < 6; ++i) {
        // Blocks are separated by two CRLFs in text and by <br><br> in HTML, with nothing before
        // the first block or after the last.
        if (i > 0)
            out += f == Forma::Texto ? kCrLf + kCrLf : QStringLiteral("<br><br>");
        out += leading(l, kMedidas[i]) + valor(s, i);
    }
    return out;
}

QString diferencas(Livro l, Tipo t, const QString &periodo1, const Soma &a, const QString &periodo2, const Soma &b,
                   Forma f)
{
    // Only the period texts are HTML-escaped; the measure headings and the numbers go in as they
    // are.
    const bool html = f == Forma::Html;
    const QString p1 = html ? escapeHtml(periodo1) : periodo1;
    const QString p2 = html ? escapeHtml(periodo2) : periodo2;
    const QString de = t == Tipo::Ano ? u("ano de ") : u("mês de ");
    const QString segundo = t == Tipo::Ano ? u(") - ano de: ") : u(") - mês de: ");
    QString out;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            // The year's HTML holds its one pair of line ends between blocks 3
            // and 4; the month's between every two blocks.
            if (!html || t == Tipo::Mes || i == 3)
                out += kCrLf + kCrLf;
            if (html)
                out += QStringLiteral("<br><br>");
        }
        // For a year and the first measure a block reads "Total de despesas cadastradas: ano de
        // 2008 (12) - ano de: 2009 (15)". "Diferença de 3 cadastros" follows on its own line,
        // after <br> in HTML or CRLF in text. Money measures drop " cadastros".
        out +=
            leading(l, kMedidas[i]) + de + p1 + u(" (") + valor(a, i) + segundo + p2 + u(" (") + valor(b, i) + u(")");
        out += html ? QStringLiteral("<br>Diferença de ") : kCrLf + u("Diferença de ");
        out += diferenca(a, b, i);
        if (!kMedidas[i].dinheiro)
            out += QStringLiteral(" cadastros");
    }
    return out;
}

QString tituloPagina(Livro l, Tipo t)
{
    // Gives "Comparação de despesas entre anos" or "Comparação de receitas entre meses".
    return u("Comparação de ") + palavraTitulo(l) + (t == Tipo::Ano ? u(" entre anos") : u(" entre meses"));
}

QString tituloDialogo(Livro l, Tipo t, Forma f)
{
    // The HTML title says "por ano" or "por mês", as in "Salvar comparação de despesas por ano em
    // html", while the text title says "entre anos" or "entre meses".
    if (f == Forma::Html)
        return u("Salvar comparação de ") + palavraTitulo(l) + (t == Tipo::Ano ? u(" por ano") : u(" por mês")) +
               u(" em html");
    return u("Salvar comparação de ") + palavraTitulo(l) + (t == Tipo::Ano ? u(" entre anos") : u(" entre meses")) +
           u(" em txt");
}

QString filtro(Forma f)
{
    // The description and the file pattern are joined by '|'.
    return f == Forma::Html ? QStringLiteral("Arquivos HTML (*.html)|*.html")
                            : QStringLiteral("Arquivos de Texto(*.txt)|*.txt");
}

void escrever(report::File &f, Livro l, const Aba &a)
{
    const QString titulo = tituloPagina(l, a.tipo);
    // The HTML page upper-cases and escapes the title and escapes each heading. Each text is
    // written as it stands, because in this form the Aba's texts are already HTML.
    if (f.html()) {
        const QString t = escapeHtml(titulo.toUpper());
        f.line(QStringLiteral("<html>"));
        f.line(QStringLiteral("<head>"));
        f.line(QStringLiteral("<title>") + t + QStringLiteral("</title>"));
        f.line(QStringLiteral("<b><p><font face='Arial'><center>") + t + QStringLiteral("</b><hr>"));
        f.line(report::productLine() + QStringLiteral("<br>"));
        f.line(QStringLiteral("</center><br>"));
        for (int i = 0; i < 3; ++i) {
            f.line(QStringLiteral("<hr>"));
            f.line(QStringLiteral("<b><center>") + escapeHtml(a.legendas[size_t(i)]) + QStringLiteral("</b></center>"));
            f.line(QStringLiteral("<br><br>"));
            f.line(a.textos[size_t(i)]);
        }
        f.line(QStringLiteral("<hr>"));
        f.line(QStringLiteral("</font><p><font face='Arial'><center>"));
        report::Page assinatura;
        // Only the HTML signature gets a named page; the text file signs with an empty
        // report::Page.
        assinatura.name = QStringLiteral("Fenvora");
        report::section::generated(f);
        report::section::signature(f, assinatura);
        report::section::closingTo(f, settings::get(settings::key::Site));
        return;
    }
    // The text file's rule is 128 dashes. The month layout adds a blank line after the first text
    // and another after the rule below it, which the year layout does not.
    const QString regua(128, u'-');
    const bool mes = a.tipo == Tipo::Mes;
    f.line(titulo);
    f.line();
    f.line(report::productLine());
    f.line(regua);
    f.line();
    f.line(a.legendas[0]);
    f.line();
    f.line(a.textos[0]);
    if (mes)
        f.line();
    f.line(regua);
    if (mes)
        f.line();
    f.line(a.legendas[1]);
    f.line();
    f.line(a.textos[1]);
    f.line();
    f.line(regua);
    f.line();
    f.line(a.legendas[2]);
    f.line();
    f.line(a.textos[2]);
    f.line();
    f.line(regua);
    f.line();
    report::section::generated(f);
    report::section::signature(f, report::Page{});
    report::section::closing(f);
}

void imprimir(printing::Canvas &p, Livro l, const Aba &a)
{
    // No page furniture: a text longer than the page goes on at the top of
    // the next one.
    p.setAutoPage(true);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(11);
    p.setBold(false);
    // Draws a dash line across the page and then an empty line, so the next heading starts one
    // line below the rule.
    const auto regua = [&p] {
        modimpressao::regua(p, QStringLiteral("-"));
        p.print(QString());
    };
    p.print(tituloPagina(l, a.tipo));
    p.print(report::productLine());
    regua();
    for (int i = 0; i < 3; ++i) {
        p.setBold(true);
        p.print(a.legendas[size_t(i)]);
        p.setBold(false);
        p.print(QString());
        p.print(a.textos[size_t(i)]);
        p.print(QString());
        regua();
    }
    // The footer follows the last rule, and endDoc ends the document. Nothing here catches
    // printing::PrintError; the caller handles it.
    modimpressao::imprimirrodape(p);
    p.endDoc();
}

} // namespace comparacao
