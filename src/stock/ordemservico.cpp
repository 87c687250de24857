/*
 * Lays out and prints a service order on a printing::Canvas: the header, each product and service
 * line with its labels, then the totals. Values are read with numero, and a product's amount is
 * its value times its quantity, worked out in 128-bit integers. An unreadable number or an
 * overflow throws a PrintError. imprimir then kills the document and rethrows the error, and
 * mensagemErro turns it into the text the window shows. quantidade and the two texts after it
 * serve the product dialog's quantity check.
 */
#include "stock/ordemservico.h"

#include "output/modimpressao.h"
#include "platform/clock.h"

#include <cstdint>
#include <limits>

namespace ordemservico {

namespace {

// The failures of the printout, numbered as the classic runtime numbered them.
printing::PrintError tiposIncompativeis()
{
    return printing::PrintError(QStringLiteral("Tipos incompatíveis"), 13);
}
printing::PrintError estouro()
{
    return printing::PrintError(QStringLiteral("Estouro"), 6);
}

// A value times a quantity, both in whole cents as numero() reads them, so
// the product is exact in four decimals; beyond the type: the overflow marker.
Money vezes(Money valor, Money qtde)
{
    // With values held in ten-thousandths, as the division takes them: 12,50 × 3 is 125000 × 30000
    // = 3750000000, and dividing by 10000 gives 375000, that is 37,50.
    const __int128 p = static_cast<__int128>(valor.units()) * qtde.units() / 10000;
    // The lowest int64_t value also counts as overflow.
    if (p > std::numeric_limits<int64_t>::max() || p <= std::numeric_limits<int64_t>::min())
        return Money::overflow();
    return Money::fromUnits(static_cast<int64_t>(p));
}

Money somar(Money total, Money parcela)
{
    const Money r = total + parcela;
    if (r.overflowed())
        throw estouro();
    return r;
}

QString reais(Money m)
{
    return QStringLiteral("R$ ") + fmt::money(m);
}

// A heading in bold at size 13; the text after it at size 11, not bold.
void titulo(printing::Canvas &p, const QString &texto)
{
    p.setBold(true);
    p.setFontSize(13);
    p.print(texto);
    p.setBold(false);
    p.setFontSize(11);
}

// A line whose value or quantity text numero can't read stops the whole printout with error 13. A
// total that overflows stops it with error 6.
void desenhar(printing::Canvas &p, const Ordem &o, const std::function<void(Lista, int)> &vez)
{
    Money produtos, servicos;
    p.setAutoPage(true);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(13);
    p.setBold(false);

    p.print(o.empresa);
    p.print(o.endereco);
    p.print(QStringLiteral("Telefone de contato: ") + o.telefone);
    regua(p);

    p.setBold(true);
    // Column 40 of the line after the rule.
    p.printAt(40, QStringLiteral("ORDEM DE SERVIÇO")); // the rule filled its line: on the next one
    p.setBold(false);
    p.setFontSize(11);
    p.print(QStringLiteral("Nome do cliente: ") + o.cliente);
    p.print(QStringLiteral("Data de emissão: ") + fmt::longDate(appclock::today()));
    p.print();

    const QString hifens(125, u'-');
    titulo(p, QStringLiteral("PRODUTOS ") + hifens);
    static const char *const kProduto[] = {
        "Nome do produto: ", "Marca: ", "Modelo: ", "Nº de serie: ", "Descrição: ", "Valor: ", "Quantidade: "};
    for (int i = 0; i < int(o.produtos.size()); ++i) {
        const QStringList &linha = o.produtos[size_t(i)];
        // The callback runs before the line is printed, so the window selects the row being
        // printed.
        if (vez)
            vez(Lista::Produtos, i);
        for (int c = 0; c < 7; ++c)
            linhaRotulada(p, QString::fromUtf8(kProduto[c]), 30, linha.value(c).trimmed());
        p.print();
        const Money valor = numero(linha.value(5));
        const Money qtde = numero(linha.value(6));
        const Money item = vezes(valor, qtde);
        if (item.overflowed())
            throw estouro();
        produtos = somar(produtos, item);
    }

    titulo(p, QStringLiteral("SERVIÇOS ") + hifens);
    static const char *const kServico[] = {"Tipo de serviço: ", "Descrição: ", "Valor: "};
    for (int i = 0; i < int(o.servicos.size()); ++i) {
        const QStringList &linha = o.servicos[size_t(i)];
        if (vez)
            vez(Lista::Servicos, i);
        for (int c = 0; c < 3; ++c)
            linhaRotulada(p, QString::fromUtf8(kServico[c]), 25, linha.value(c).trimmed());
        p.print();
        servicos = somar(servicos, numero(linha.value(2)));
    }

    regua(p);
    // Ends the rule's line so that "RESUMO" starts on a new one.
    p.print(); // ends the rule's line
    p.setBold(true);
    p.setFontSize(13);
    p.print(QStringLiteral("RESUMO"));
    p.setFontSize(11);
    p.setBold(false);
    linhaRotulada(p, QStringLiteral("Total de produtos:"), 25, reais(produtos));
    linhaRotulada(p, QStringLiteral("Total de serviços:"), 25, reais(servicos));
    linhaRotulada(p, QStringLiteral("Total a pagar:"), 25, reais(somar(produtos, servicos)));
    regua(p);
    p.print();
    const QDateTime agora = appclock::now();
    p.print(QStringLiteral("Gerado ") + fmt::longDate(agora.date()) + QStringLiteral(" às ") +
            fmt::longTime(agora.time()));
}

} // namespace

void regua(printing::Canvas &p)
{
    modimpressao::regua(p, QStringLiteral("-"));
}

// Prints the label without ending the line, then prints the value at the given column on the same
// line.
void linhaRotulada(printing::Canvas &p, const QString &rotulo, int coluna, const QString &valor)
{
    p.print(rotulo, false);
    p.printAt(coluna, valor);
}

// Text that can't be read throws error 13. An amount that overflows throws error 6. Anything else
// is rounded to cents.
Money numero(const QString &texto)
{
    const auto m = fmt::parseMoney(texto);
    if (!m)
        throw tiposIncompativeis();
    if (m->overflowed())
        throw estouro();
    return m->roundedToCents();
}

// Whatever the drawing throws, the document is killed before the exception goes on to the caller,
// so a failed order never gets endDoc.
void imprimir(printing::Canvas &p, const Ordem &o, const std::function<void(Lista, int)> &vez)
{
    try {
        desenhar(p, o, vez);
        p.endDoc();
    } catch (...) {
        p.killDoc();
        throw;
    }
}

// An overflow, for example, reads "Estouro - 6 Ocorreu um erro ao tentar imprimir…".
QString mensagemErro(const printing::PrintError &e)
{
    return e.message() + QStringLiteral(" - ") + QString::number(e.number()) +
           QStringLiteral(" Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada e conectada ao "
                          "computador");
}

// Examples: "2,99999" gives 2, "-2,5" gives -3, "(3)" gives -3, and ",5" gives 0. Text that
// parseMoney rejects, or with no digits and no comma, gives no value.
std::optional<double> quantidade(const QString &texto)
{
    // Read as a money box's text is read; the whole part is taken from the
    // digits themselves, so no decimal rounds it up ("2,99999" gives 2).
    if (!fmt::parseMoney(texto))
        return std::nullopt;
    QString inteiros;
    bool fracao = false, virgula = false;
    for (QChar c : texto) {
        if (c == u',')
            virgula = true;
        else if (c >= u'0' && c <= u'9') {
            if (virgula)
                fracao = fracao || c != u'0';
            else
                inteiros += c;
        }
    }
    if (inteiros.isEmpty() && !virgula)
        return std::nullopt;
    // A minus sign or a leading parenthesis makes the value negative; both together cancel out.
    const bool negativo = texto.contains(u'-') != texto.trimmed().startsWith(u'(');
    double q = inteiros.isEmpty() ? 0.0 : inteiros.toDouble();
    // A negative number with nonzero decimals goes one further down, so -2,5 becomes -3.
    if (negativo)
        q = -(q + (fracao ? 1 : 0));
    // Turns -0, as from "-0", into 0.
    return q == 0 ? 0.0 : q;
}

QString textoSemQuantidade()
{
    return QStringLiteral("A quantidade do produto deve ser digitada!");
}

QString textoQuantidadeLimite(const QString &texto)
{
    // The limit is written as a money amount of whole units. Its last three characters are cut off
    // so it shows without decimals.
    return QStringLiteral("A quantidade \"%1\" passa do limite de %2.")
        .arg(texto, fmt::money(Money::fromUnits(qint64(fmt::kMaxQuantidade) * 10000)).chopped(3));
}

} // namespace ordemservico
