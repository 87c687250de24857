/*
 * Produces the report attachment. consultaRelatorio builds one ledger's SELECT with optional
 * status and date conditions, and secao runs it, turns each row into listed texts and sums the
 * totals. escreverAnexo writes a heading, then a titled table per chosen ledger through a list
 * model and the text exporter, then a footer, and commits the file only at the end. Ledgers are
 * indexed 0 to 2 in Livro order, which the titles array and the caller's livros array both follow.
 */
#include "mail/anexo.h"

#include "data/db.h"
#include "data/settings.h"
#include "output/c_relatorios.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace mail {

namespace {

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// Any value other than Pagar or Receber gives "bancario".
const char *tabela(Livro l)
{
    return l == Livro::Pagar ? "pagar" : l == Livro::Receber ? "receber" : "bancario";
}

// A stored amount as listed: the money pattern when it reads as a number,
// else the text as stored.
QString valorTexto(const data::RowStore &s, int r, int c)
{
    // Empty text comes back as it is and a null cell gives empty text; anything else is formatted
    // as money. In both empty cases the row shows no amount and secao leaves it out of the totals.
    const QString t = s.text(r, c);
    if (t.isEmpty())
        return t;
    return s.isNull(r, c) ? QString() : fmt::money(s.money(r, c));
}

} // namespace

QStringList cabecalhos(Livro livro)
{
    if (livro == Livro::Bancario)
        return {u8("ID"),    u8("Data"),    u8("Tipo de movimento"), u8("Conta origem"), u8("Conta destino"),
                u8("Valor"), u8("Estatus"), u8("Informações")};
    // The order of these captions must match the order of the texts that secao pushes for each
    // row: 8 columns for bank movements, 9 for the other ledgers.
    return {u8("ID"),
            u8("Data"),
            u8("Descrição / Centro de custo"),
            u8("Documento"),
            livro == Livro::Pagar ? u8("Fornecedor") : u8("Cliente"),
            u8("Venc."),
            u8("Valor"),
            u8("Estatus"),
            u8("Conta Origem")};
}

Consulta consultaRelatorio(Livro livro, Situacao situacao, const Periodo &periodo)
{
    Consulta c;
    // select * is used, so secao finds every column by name rather than by position.
    c.sql = u8("select * from ") + u8(tabela(livro));
    QStringList cond;
    if (situacao != Situacao::Todos) {
        // The status is bound as a parameter; Concluidos binds "Concluído".
        cond << u8("(estatus like :st)");
        c.params << (situacao == Situacao::Pendentes ? u8("Pendente") : u8("Concluído"));
    }
    if (periodo) {
        // Conditions and params are appended in the same order, the status and then the two dates,
        // so the bound values line up with the statement.
        cond << data::between(QStringLiteral("data"));
        c.params << fmt::storedDate(periodo->first) << fmt::storedDate(periodo->second);
    }
    if (!cond.isEmpty())
        c.sql += u8(" WHERE ") + cond.join(u8(" AND "));
    return c;
}

Secao secao(data::Database &db, Livro livro, Situacao situacao, const Periodo &periodo)
{
    const Consulta q = consultaRelatorio(livro, situacao, periodo);
    const data::Recordset rs = db.query(q.sql, q.params);
    const data::RowStore &s = rs.store();
    const bool banco = livro == Livro::Bancario;
    // Columns are looked up by name; the ones present in only one layout are looked up inside the
    // row loop.
    const auto col = [&](const char *n) { return s.column(n); };
    const int cCod = col("código"), cData = col("data"), cEst = col("estatus"), cValor = col("valor"),
              cOrig = col("origem");
    Money total, pendente, concluido, deposito, retirada, transferencia;
    Secao out;
    out.linhas.reserve(size_t(s.rows()));
    for (int r = 0; r < s.rows(); ++r) {
        // The same text serves both the listing and the test that decides whether the row is
        // summed.
        const QString valor = valorTexto(s, r, cValor);
        if (banco) {
            const QString mov = s.text(r, col("movimento"));
            // Bank rows are always prefixed "R$ ", whatever the row holds.
            out.linhas.push_back({s.text(r, cCod), fmt::storedToShown(s.text(r, cData)), mov, s.text(r, cOrig),
                                  s.text(r, col("destino")), u8("R$ ") + valor, s.text(r, cEst),
                                  s.text(r, col("informacoes"))});
            // Any movement other than Depósito or Retirada, an empty one included, adds to the
            // transfer total.
            if (!valor.isEmpty() && !s.isNull(r, cValor)) {
                const Money v = s.money(r, cValor);
                if (mov == u8("Depósito"))
                    deposito += v;
                else if (mov == u8("Retirada"))
                    retirada += v;
                else
                    transferencia += v;
            }
        } else {
            // The other ledgers prefix the value with the row's own currency text.
            out.linhas.push_back({s.text(r, cCod), fmt::storedToShown(s.text(r, cData)), s.text(r, col("descricao")),
                                  s.text(r, col("documento")),
                                  s.text(r, col(livro == Livro::Pagar ? "fornecedor" : "cliente")),
                                  fmt::storedToShown(s.text(r, col("vencimento"))),
                                  s.text(r, col("moeda")) + u8(" ") + valor, s.text(r, cEst), s.text(r, cOrig)});
        }
        // Rows without a readable value stay listed but add to no total.
        if (valor.isEmpty() || s.isNull(r, cValor))
            continue;
        const Money v = s.money(r, cValor);
        total += v;
        if (s.text(r, cEst) == u8("Pendente"))
            pendente += v;
        else
            concluido += v;
    }
    // The totals lines always show "R$ ", whatever currency the rows carry.
    const auto rs_ = [](Money m) { return u8("R$ ") + fmt::money(m); };
    if (banco)
        out.totais << u8("Total depósito: ") + rs_(deposito) + u8(" - Total retirada: ") + rs_(retirada) +
                          u8(" - Total transferência: ") + rs_(transferencia);
    out.totais << u8("Valor total: ") + rs_(total) + u8(" - Total concluído: ") + rs_(concluido) +
                      u8(" - Total pendente: ") + rs_(pendente);
    return out;
}

QString caminhoAnexo()
{
    return paths::programFolder() + u8("/relatório via-email.txt");
}

bool escreverAnexo(data::Database &db, const QString &caminho, const std::array<bool, 3> &livros, Situacao situacao,
                   const Periodo &periodo, const QDate &hoje, QString *erro)
{
    // These titles are indexed by the Livro value.
    static const char *titulos[] = {"CONTAS A PAGAR", "CONTAS A RECEBER", "MOVIMENTO BANCÁRIO"};
    // One ledger at a time, so that only one is held in memory; the file is
    // put in place only when every ledger was read and written. It sits in
    // the program folder in plain text: its owner alone may read it.
    textfile::LineWriter out(caminho, textfile::Unmapped::Question, savefile::Access::OwnerOnly);
    // On a failure to open, nothing is written and the writer's reason is passed back.
    if (!out.open()) {
        if (erro)
            *erro = out.error();
        return false;
    }
    out.line(u8("RELATÓRIO ENVIADO POR E-MAIL"));
    out.line();
    c_relatorios exportador; // this file's own: no other window writes through it
    exportador.setmLetraTXT(QStringLiteral("*"));
    for (int i = 0; i < 3; ++i) {
        if (!livros[size_t(i)])
            continue;
        Secao s;
        try {
            // The ledger is read before its title is written, so a failed read returns with this
            // ledger's part not yet started.
            s = secao(db, Livro(i), situacao, periodo);
        } catch (const data::DbError &e) {
            if (erro)
                *erro = data::textoErroLeitura() + e.message();
            return false; // the writer discards what it wrote
        }
        out.line();
        out.line(u8(titulos[i]));
        // A 48-dash rule goes under each title.
        out.line(QString(48, u'-'));
        {
            // The model lives only in this block. With s.linhas swapped empty, only one ledger's
            // rows are held when the next one is read.
            ListModel lista;
            std::vector<ListModel::Column> cols;
            for (const QString &h : cabecalhos(Livro(i))) {
                ListModel::Column c;
                c.header = h;
                cols.push_back(std::move(c));
            }
            lista.setColumns(std::move(cols));
            lista.setTextRows(s.linhas);
            std::vector<QStringList>().swap(s.linhas);
            exportador.Exportar_listaparaTXT(out, lista, true);
        }
        out.line();
        for (const QString &t : s.totais)
            out.line(t);
    }
    out.line();
    out.line(u8("Gerado dia: ") + fmt::longDate(hoje));
    out.line();
    out.line(settings::get(settings::key::Nome));
    out.line(siteFabricante());
    // Only a successful commit replaces the file at caminho; its failure reason goes to erro.
    if (!out.commit()) {
        if (erro)
            *erro = out.error();
        return false;
    }
    return true;
}

} // namespace mail
