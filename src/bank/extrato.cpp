/*
 * Builds one account's statement over a period and prints it. `ler` reads the concluded rows of
 * one table whose `origem` is the account. `montar` lists the payables, then the receivables, then
 * the bank movements, each in database order, as five text cells with the balance cell empty.
 * `saldos` then fills that cell with a running balance. `imprimir` pages the rows under the
 * statement header and adds the totals at the end.
 */
#include "bank/extrato.h"

#include "bank/contas.h"
#include "output/impressora.h"
#include "output/modimpressao.h"

#include <algorithm>

namespace extrato {
namespace {

// The concluded rows of the account in the period, in database order.
data::Recordset ler(data::Database &db, const QString &colunas, const QString &tabela, const QString &conta,
                    const QString &de, const QString &ate)
{
    const modcontas::Sql faixa = bank::faixa(de, ate);
    const modcontas::Sql origem = bank::conta(QStringLiteral("origem"), conta);
    // The values follow the text's order: the two range bounds, then the account name, then the
    // status.
    data::Params params = faixa.params;
    params += origem.params;
    params << bank::concluido();
    return db.query(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela +
                        QStringLiteral(" WHERE ") + faixa.text + QStringLiteral(" AND ") + origem.text +
                        QStringLiteral(" AND estatus LIKE ?"),
                    params);
}

QStringList linha(const data::RowStore &s, int r, const QString &descricao, QChar sinal, Money valor)
{
    // The cells are the code, the shown date, the description, the signed amount and an empty
    // balance. A null sign leaves the amount empty, and `saldos` skips such rows.
    return {s.text(r, 0), fmt::storedToShown(s.text(r, 1)), descricao,
            sinal.isNull() ? QString() : sinal + fmt::money(valor), QString()};
}

} // namespace

QStringList contas(data::Database &db)
{
    // Every column: a read of the name alone would come in the order of its index.
    const data::Recordset rs = db.query(QStringLiteral("SELECT * FROM banco"));
    const int c = rs.store().column(QStringLiteral("banco"));
    QStringList out;
    out.reserve(rs.store().rows());
    for (int r = 0; r < rs.store().rows(); ++r)
        out << rs.store().text(r, c);
    return out;
}

Extrato montar(data::Database &db, const QString &conta, const QString &de, const QString &ate)
{
    Extrato e;
    const QString cols = QStringLiteral("código, data, valor, descricao");
    const data::Recordset pagar = ler(db, cols, QStringLiteral("pagar"), conta, de, ate);
    const data::Recordset receber = ler(db, cols, QStringLiteral("receber"), conta, de, ate);
    const data::Recordset bancario =
        ler(db, QStringLiteral("código, data, valor, movimento"), QStringLiteral("bancario"), conta, de, ate);
    e.linhas.reserve(size_t(pagar.store().rows() + receber.store().rows() + bancario.store().rows()));

    for (const bool ehpagar : {true, false}) {
        const data::RowStore &s = (ehpagar ? pagar : receber).store();
        Money &total = ehpagar ? e.totais.despesas : e.totais.receitas;
        const QChar sinal = ehpagar ? QLatin1Char('-') : QLatin1Char('+');
        for (int r = 0; r < s.rows(); ++r) {
            const Money v = s.money(r, 2);
            // The totals add the stored value, whatever its sign.
            total += v;
            e.linhas.push_back(linha(s, r, s.text(r, 3), sinal, v));
        }
    }
    const data::RowStore &s = bancario.store();
    for (int r = 0; r < s.rows(); ++r) {
        const Money v = s.money(r, 2);
        const QString m = s.text(r, 3);
        // The movement total takes every bank row, including transfers and other kinds that show
        // no amount.
        e.totais.movimento += v;
        // A default QChar is null, so a kind that is neither withdrawal nor deposit keeps no sign
        // and shows no amount.
        QChar sinal;
        switch (bank::tipo(m)) {
        case bank::Tipo::Retirada:
            sinal = QLatin1Char('-');
            break;
        case bank::Tipo::Deposito:
            sinal = QLatin1Char('+');
            break;
        case bank::Tipo::Outro:
            break;
        }
        e.linhas.push_back(linha(s, r, m, sinal, v));
    }
    return e;
}

void saldos(std::vector<QStringList> &linhas, Money inicio)
{
    // Starting at 100.00, a "-30.00" row shows 70.00 and a following "+50.00" row shows 120.00.
    // Rows with no sign leave the balance unchanged and their balance cell empty.
    Money saldo = inicio;
    for (QStringList &l : linhas) {
        const QString &valor = l[3];
        if (valor.isEmpty() || (valor[0] != QLatin1Char('-') && valor[0] != QLatin1Char('+')))
            continue;
        // Only the sign put before the amount is taken off: an amount stored
        // negative keeps its own minus.
        const Money v = fmt::parseMoney(valor.mid(1)).value_or(Money());
        saldo = valor[0] == QLatin1Char('-') ? saldo - v : saldo + v;
        l[4] = fmt::plainMoney(saldo);
    }
}

QString periodo(const QString &de, const QString &ate)
{
    return QStringLiteral("Entre ") + fmt::storedToShown(de) + QStringLiteral(" e ") + fmt::storedToShown(ate) +
           QStringLiteral(" - Período de ") + QString::number(bank::dias(fmt::fromStored(de), fmt::fromStored(ate))) +
           QStringLiteral(" dias");
}

QString titulo(const QString &conta)
{
    return QStringLiteral("Extrato bancário: ") + conta;
}

std::vector<ListModel::Column> colunas()
{
    return {
        {QStringLiteral("ID"), 855, Qt::AlignLeft, QStringLiteral("1"), {}},
        {QStringLiteral("Data"), 1200, Qt::AlignLeft, QStringLiteral("2"), {}},
        {QStringLiteral("Descrição"), 3900, Qt::AlignLeft, QString(), {}},
        {QStringLiteral("Valor"), 1500, Qt::AlignLeft, QStringLiteral("3"), {}},
        {QStringLiteral("Saldo"), 1500, Qt::AlignLeft, QStringLiteral("3"), {}},
    };
}

Rotulos rotulos(const Totais &t, const QString &de, const QString &ate)
{
    return {periodo(de, ate), fmt::moneyRS(t.despesas), fmt::moneyRS(t.receitas), fmt::moneyRS(t.movimento)};
}

void imprimir(printing::Canvas &p, const QString &titulo, const ListModel &lista, const Rotulos &r)
{
    // The row's fields at the header's caption columns; a description is cut
    // where the amount begins.
    static constexpr int kColunas[] = {0, 9, 22, 70, 91};
    modimpressao::PagedList paginas(p, modimpressao::cabecalhoextrato, titulo,
                                    QStringLiteral("Período filtrado: ") + r.filtro);
    for (int row = 0; row < lista.rowCount(); ++row) {
        paginas.row();
        for (int c = 0; c < 5; ++c) {
            QString texto = lista.text(row, c);
            if (c < 4) {
                // Cut where the next field begins, so the row stays on one line.
                const double espaco =
                    (kColunas[c + 1] - std::max(kColunas[c], 1)) * p.columnWidth() - p.textWidth(QStringLiteral(" "));
                // Characters are removed one at a time from the end until the text fits or is
                // empty.
                while (!texto.isEmpty() && p.textWidth(texto) > espaco)
                    texto.chop(1);
            }
            p.printAt(kColunas[c], texto, c == 4);
        }
    }
    // Printed after the last row: the filter and the three totals between blank lines.
    paginas.finish([&](printing::Canvas &c) {
        c.printAt(0, QString());
        c.printAt(0, QStringLiteral("Período filtrado: ") + r.filtro);
        c.printAt(0, QStringLiteral("Total de despesas: ") + r.despesa);
        c.printAt(0, QStringLiteral("Total de receitas: ") + r.receita);
        c.printAt(0, QStringLiteral("Total de movimento bancário: ") + r.movimento);
        c.printAt(0, QString());
    });
}

} // namespace extrato
