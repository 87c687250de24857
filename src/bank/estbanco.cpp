/*
 * Computes each account's balance over a range, together with the window's totals, and builds its
 * texts and printout. `calcular` reads the payables, the receivables and the bank movements once
 * each and routes every row to the accounts named in it. `calcularporconta` reaches the same
 * result with separate statements for each account. Both start from `iniciar`, which overwrites
 * `atual` with the opening balance, so repeated calls do not accumulate. `cabecalho`, `resumo` and
 * `estatisticas` give the plain and HTML texts, and `imprimir` lays them out on the canvas,
 * starting new pages as needed.
 */
#include "bank/estbanco.h"

#include "bank/contas.h"
#include "output/c_relatorios.h"
#include "output/impressora.h"
#include "output/modimpressao.h"

namespace estbanco {
namespace {

// Plain-text and HTML fragments break lines with CR LF.
const QString kCrLf = QStringLiteral("\r\n");

// One term of a balance: as stored over a period, in whole cents up to a day.
Money termo(const Faixa &f, Money v)
{
    // Up to a day, a stored 10.004 counts as 10.00 in the balance; over a period it counts as
    // stored.
    return f.dia ? v.roundedToCents() : v;
}

// The concluded rows of a table in the range, with further conditions.
data::Recordset concluidas(data::Database &db, const QString &colunas, const QString &tabela, const Faixa &f,
                           const std::vector<modcontas::Sql> &mais = {})
{
    // Conditions are appended as status, then `mais`, then the range, and the values follow the
    // same order, because the "?" marks bind by position.
    QString sql = QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela +
                  QStringLiteral(" WHERE estatus LIKE ?");
    data::Params params{bank::concluido()};
    for (const modcontas::Sql &c : mais) {
        sql += QStringLiteral(" AND ") + c.text;
        params += c.params;
    }
    const modcontas::Sql r = bank::faixa(f.de, f.ate);
    sql += QStringLiteral(" AND ") + r.text;
    params += r.params;
    return db.query(sql, params);
}

// Overwrites `atual` rather than adding to it, so a second calculation starts again from the
// opening balance. The opening balance is rounded too when the range is up to a day.
void iniciar(const Faixa &f, std::vector<modcontas::Conta> &contas)
{
    for (modcontas::Conta &c : contas)
        c.atual = termo(f, c.saldo);
}

} // namespace

Faixa Faixa::periodo(const QString &d1, const QString &d2)
{
    return {false, d1, d2};
}

Faixa Faixa::atedia(const QString &d)
{
    return {true, QStringLiteral("2000/01/01"), d};
}

Totais calcular(data::Database &db, const Faixa &f, std::vector<modcontas::Conta> &contas)
{
    iniciar(f, contas);
    Totais t;
    // With no accounts no statement runs and every total stays zero.
    if (contas.empty())
        return t;
    QStringList nomes;
    nomes.reserve(qsizetype(contas.size()));
    for (const modcontas::Conta &c : contas)
        nomes << c.banco;
    // Maps a row's name column to the indices of the accounts whose name it matches, so each row
    // is routed without a query per account.
    data::LikeNames porNome(nomes);
    const auto aplicar = [&](const std::vector<int> &quais, Money v) {
        for (int i : quais)
            contas[size_t(i)].atual += v;
    };

    // Payables first, then receivables; `total` refers to the matching field of the totals.
    for (const bool pagar : {true, false}) {
        const data::Recordset rs = concluidas(db, QStringLiteral("origem, valor"),
                                              pagar ? QStringLiteral("pagar") : QStringLiteral("receber"), f);
        const data::RowStore &s = rs.store();
        Money &total = pagar ? t.despesas : t.receitas;
        for (int r = 0; r < s.rows(); ++r) {
            const std::vector<int> &quais = porNome.of(s, r, 0);
            // Rows naming no known account change no balance and stay out of the totals.
            if (quais.empty())
                continue;
            const Money v = s.money(r, 1);
            // The balance takes the term, which may be rounded; the totals take the stored value.
            // Each is applied once per matched account, so a row that matches two accounts counts
            // twice in the totals.
            const Money b = termo(f, v);
            aplicar(quais, pagar ? -b : b);
            for (size_t k = 0; k < quais.size(); ++k)
                total += v;
        }
    }

    const data::Recordset rs = concluidas(db, QStringLiteral("origem, destino, movimento, valor"), "bancario", f);
    const data::RowStore &s = rs.store();
    struct Tipo {
        bank::Tipo tipo;
        bool transferencia;
    };
    // Keyed by the raw bytes of the kind, so each distinct kind is lower-cased and tested against
    // the transfer text only once per calculation.
    QHash<QByteArray, Tipo> tipos; // each kind's bytes judged once
    for (int r = 0; r < s.rows(); ++r) {
        // No kind, or a number: neither the text of a kind nor selected by LIKE.
        if (s.type(r, 2) != data::RowStore::Text)
            continue;
        const QByteArrayView m = s.utf8(r, 2);
        // `fromRawData` looks the key up without copying, because the bytes belong to the row
        // store. The stored key is copied with `toByteArray` so that it outlives the row.
        auto it = tipos.constFind(QByteArray::fromRawData(m.data(), m.size()));
        if (it == tipos.cend())
            it = tipos.insert(m.toByteArray(), {bank::tipo(QString::fromUtf8(m)), bank::ehtransferencia(m)});
        // Kinds that are neither deposit, withdrawal nor transfer affect nothing.
        if (it->tipo == bank::Tipo::Outro && !it->transferencia)
            continue;
        const Money v = s.money(r, 3);
        const Money b = termo(f, v);
        const std::vector<int> &origem = porNome.of(s, r, 0);
        if (it->tipo == bank::Tipo::Deposito) {
            aplicar(origem, b);
            for (size_t k = 0; k < origem.size(); ++k)
                t.depositos += v;
        } else if (it->tipo == bank::Tipo::Retirada) {
            aplicar(origem, -b);
            for (size_t k = 0; k < origem.size(); ++k)
                t.retiradas += v;
        }
        // A transfer leaves the account in `origem` (column 0) and enters the one in `destino`
        // (column 1). It adds to no total.
        if (it->transferencia) {
            aplicar(origem, -b);
            aplicar(porNome.of(s, r, 1), b);
        }
    }
    return t;
}

// Runs five statements per account: payables, receivables and movements with the account as
// `origem`, then transfers out of it and transfers into it. A row that names several accounts
// therefore counts for each, as in `calcular`.
Totais calcularporconta(data::Database &db, const Faixa &f, std::vector<modcontas::Conta> &contas)
{
    iniciar(f, contas);
    Totais t;
    const QString v = QStringLiteral("valor");
    for (modcontas::Conta &c : contas) {
        const modcontas::Sql origem = bank::conta(QStringLiteral("origem"), c.banco);
        // The transfer text is bound as the pattern itself, so LIKE applies its own matching to
        // it.
        const modcontas::Sql tr{QStringLiteral("movimento LIKE ?"), {bank::transferencia()}};
        {
            const data::Recordset rs = concluidas(db, v, QStringLiteral("pagar"), f, {origem});
            for (int r = 0; r < rs.store().rows(); ++r) {
                t.despesas += rs.store().money(r, 0);
                c.atual -= termo(f, rs.store().money(r, 0));
            }
        }
        {
            const data::Recordset rs = concluidas(db, v, QStringLiteral("receber"), f, {origem});
            for (int r = 0; r < rs.store().rows(); ++r) {
                t.receitas += rs.store().money(r, 0);
                c.atual += termo(f, rs.store().money(r, 0));
            }
        }
        {
            const data::Recordset rs = concluidas(db, QStringLiteral("movimento, valor"), "bancario", f, {origem});
            for (int r = 0; r < rs.store().rows(); ++r) {
                const Money x = rs.store().money(r, 1);
                // A transfer's kind is Outro here and is skipped; transfers are counted only by
                // the two statements that follow.
                switch (bank::tipo(rs.store().text(r, 0))) {
                case bank::Tipo::Deposito:
                    t.depositos += x;
                    c.atual += termo(f, x);
                    break;
                case bank::Tipo::Retirada:
                    t.retiradas += x;
                    c.atual -= termo(f, x);
                    break;
                case bank::Tipo::Outro:
                    break;
                }
            }
        }
        {
            const data::Recordset rs = concluidas(db, v, "bancario", f, {origem, tr});
            for (int r = 0; r < rs.store().rows(); ++r)
                c.atual -= termo(f, rs.store().money(r, 0));
        }
        {
            const data::Recordset rs =
                concluidas(db, v, "bancario", f, {bank::conta(QStringLiteral("destino"), c.banco), tr});
            for (int r = 0; r < rs.store().rows(); ++r)
                c.atual += termo(f, rs.store().money(r, 0));
        }
    }
    return t;
}

std::vector<ListModel::Column> colunas()
{
    using C = ListModel::Column;
    using K = ListModel::Kind;
    return {C{QStringLiteral("Banco/Caixa"), 1840, Qt::AlignLeft, QString(), {}},
            C{QStringLiteral("Saldo(no período)"), 1640, Qt::AlignLeft, QString(), {}, K::Amount},
            C{QStringLiteral("Informações"), 1940, Qt::AlignLeft, QString(), {}},
            C{QStringLiteral("Saldo(Inicial)"), 1540, Qt::AlignLeft, QString(), {}, K::Amount}};
}

QStringList celulas(const modcontas::Conta &c)
{
    // Column 1 shows the balance of the range and column 3 the opening balance; `resumo` reads
    // both back from these texts.
    return {c.banco, QStringLiteral("R$ ") + fmt::money(c.atual), c.informacoes,
            QStringLiteral("R$ ") + fmt::money(c.saldo)};
}

Textos cabecalho(const Faixa &f)
{
    if (f.dia) {
        // Up to a day, only the end of the range is shown.
        const QString d = fmt::storedToShown(f.ate);
        return {QStringLiteral("Saldo em caixa até o dia: ") + d + kCrLf + kCrLf,
                QStringLiteral("<b>Saldo em caixa até o dia:</b> ") + d + QStringLiteral("<br>")};
    }
    const QString d1 = fmt::storedToShown(f.de), d2 = fmt::storedToShown(f.ate);
    // The day count is the end minus the start, with no day added.
    const QString n = QString::number(bank::dias(fmt::fromStored(f.de), fmt::fromStored(f.ate)));
    return {QStringLiteral("Filtrado entre as datas:") + kCrLf + d1 + QStringLiteral(" e ") + d2 + kCrLf +
                QStringLiteral("Período de ") + n + QStringLiteral(" dia(s)") + kCrLf + kCrLf,
            QStringLiteral("<b>Filtrado entre as datas:</b> ") + kCrLf + d1 + QStringLiteral(" e ") + d2 +
                QStringLiteral("<br>") + kCrLf + QStringLiteral("Período de ") + n + QStringLiteral(" dia(s)<br>") +
                kCrLf + kCrLf};
}

Textos resumo(const ListModel &lista)
{
    Textos out;
    if (lista.rowCount() == 0)
        return out;
    Money atual, inicio, movimento;
    for (int r = 0; r < lista.rowCount(); ++r) {
        const QString nome = lista.text(r, 0), info = lista.text(r, 2);
        // The amounts come back from the list's texts, so they are the shown, formatted values,
        // not the computed ones.
        const Money c = fmt::toMoney(lista.text(r, 1));
        const Money o = fmt::toMoney(lista.text(r, 3));
        // An account shown as 150.00 that opened with 100.00 moved 50.00.
        const Money m = c - o;
        atual += c;
        inicio += o;
        movimento += m;
        out.texto += QStringLiteral("Caixa/Banco: ") + nome + QStringLiteral("(") + info + QStringLiteral(")") + kCrLf +
                     QStringLiteral("O saldo neste banco inicio com R$ ") + fmt::plainMoney(o) + kCrLf +
                     QStringLiteral("O saldo atual é R$ ") + fmt::money(c) + kCrLf +
                     QStringLiteral("Movimentação de R$ ") + fmt::money(m) + kCrLf + QStringLiteral(".") + kCrLf;
        out.html += QStringLiteral("<b>Caixa/Banco:</b> ") + escapeHtml(nome) + QStringLiteral("(") + escapeHtml(info) +
                    QStringLiteral(")<br>") + kCrLf + QStringLiteral("<b>O saldo neste banco inicio com:</b> R$ ") +
                    fmt::plainMoney(o) + QStringLiteral("<br>") + kCrLf +
                    QStringLiteral("<b>O saldo atual é:</b> R$ ") + fmt::money(c) + QStringLiteral("<br>") + kCrLf +
                    QStringLiteral("<b>Movimentação de:</b> R$ ") + fmt::money(m) + QStringLiteral("<br><br>");
    }
    out.texto += QStringLiteral(" > REFERÊNCIAS RÁPIDAS") + kCrLf + QStringLiteral(".") + kCrLf +
                 QStringLiteral("Valor total em caixa/banco") + kCrLf + QStringLiteral("R$ ") + fmt::money(atual) +
                 kCrLf + kCrLf + QStringLiteral("Valor total de inicio em caixa/banco") + kCrLf +
                 QStringLiteral("R$ ") + fmt::money(inicio) + kCrLf + kCrLf +
                 QStringLiteral("Saldo total de movimentação ") + kCrLf + QStringLiteral("R$ ") + fmt::money(movimento);
    out.html += QStringLiteral("<b>REFERÊNCIAS RÁPIDAS</b><br><b>Valor total em caixa/banco:</b> R$ ") +
                fmt::money(atual) + QStringLiteral("<br><b>Valor total de inicio em caixa/banco:</b> R$ ") +
                fmt::money(inicio) + QStringLiteral("<br>") + kCrLf + kCrLf +
                QStringLiteral("<b>Saldo total de movimentação:</b> R$ ") + fmt::money(movimento) +
                QStringLiteral("<br><br>");
    return out;
}

Textos estatisticas(const Totais &t)
{
    // The balance is deposits and receivables less payables and withdrawals, from `Totais::saldo`.
    return {QStringLiteral("Total de despesas: ") + fmt::moneyRS(t.despesas) + kCrLf +
                QStringLiteral("Total de receitas: ") + fmt::moneyRS(t.receitas) + kCrLf + kCrLf +
                QStringLiteral("Retiradas: ") + fmt::moneyRS(t.retiradas) + kCrLf + QStringLiteral("Depósitos: ") +
                fmt::moneyRS(t.depositos) + kCrLf + QStringLiteral("Saldo: ") + fmt::moneyRS(t.saldo()),
            QStringLiteral("<b>Total de despesas:</b> ") + fmt::moneyRS(t.despesas) + QStringLiteral("<br>") + kCrLf +
                QStringLiteral("<b>Total de receitas:</b> ") + fmt::moneyRS(t.receitas) + QStringLiteral("<br>") +
                kCrLf + kCrLf + QStringLiteral("<b>Retiradas:</b> ") + fmt::moneyRS(t.retiradas) +
                QStringLiteral("<br>") + kCrLf + QStringLiteral("<b>Depósitos:</b> ") + fmt::moneyRS(t.depositos) +
                QStringLiteral("<br>") + kCrLf + QStringLiteral("<b>Saldo:</b> ") + fmt::moneyRS(t.saldo())};
}

namespace {

// Prints line by line, starting a new page for a line that would cross the
// foot of the printable area.
class Folha {
public:
    explicit Folha(printing::Canvas &p) : p_(p) {}
    // Each line of the text (CR LF or LF breaks) on a line of its own.
    void linhas(const QString &texto)
    {
        // Splits on LF and drops a trailing CR, so both CR LF and LF end a line, and an empty text
        // prints one empty line.
        for (QStringView l : QStringView(texto).split(u'\n')) {
            if (l.endsWith(u'\r'))
                l.chop(1);
            caber();
            p_.print(l.toString());
        }
    }
    void regua()
    {
        caber();
        modimpressao::regua(p_, QStringLiteral("_"));
        // The rule leaves the cursor on its own line; this empty print moves the next text below
        // it.
        p_.print(); // the next print starts on a new line
    }

private:
    void caber()
    {
        // Never breaks at the top of a page (`currentY` 0). A line taller than the page is printed
        // there instead of starting one new page after another.
        if (p_.currentY() > 0 && p_.currentY() + p_.textHeight() > p_.scaleHeight())
            p_.newPage();
    }
    printing::Canvas &p_;
};

} // namespace

void imprimir(printing::Canvas &p, const QString &titulo, const ListModel &lista, const QString &resumo,
              const QString &estatisticas)
{
    Folha f(p);
    p.setFontSize(12);
    p.setBold(true);
    f.linhas(titulo);
    // Returns to the left margin so the rule spans from the start of the line.
    p.setCurrentX(0);
    f.regua();
    p.setFontSize(10);
    p.setBold(false);
    f.linhas(QStringLiteral("Caixa/Banco"));
    for (int r = 0; r < lista.rowCount(); ++r) {
        f.linhas(QStringLiteral("Caixa/Banco: ") + lista.text(r, 0));
        f.linhas(QStringLiteral("Saldo(no período): ") + lista.text(r, 1));
        f.linhas(QStringLiteral("Informações: ") + lista.text(r, 2));
        f.linhas(QStringLiteral("Saldo(inicial): ") + lista.text(r, 3));
    }
    f.linhas(QString());
    f.linhas(QStringLiteral("RESUMO DE CAIXA"));
    f.linhas(resumo);
    f.linhas(QString());
    f.linhas(QStringLiteral("ESTATÍSTICAS"));
    f.linhas(estatisticas);
    p.setCurrentX(0);
    f.regua();
    // Ends the document; the canvas takes no more output from this call.
    p.endDoc();
}

} // namespace estbanco
