// The statistics mail's counts, sums and body.

#include "data/db.h"
#include "ledgertest.h"
#include "mail/estatisticas.h"
#include "testenv.h"

#include <QApplication>

namespace {

void linha(const char *tabela, const char *estatus, const char *data, double valor)
{
    // The table name is pasted into the statement; status, date and value are bound.
    ledgertest::db().exec(
        QStringLiteral("insert into %1 (estatus, data, valor) values (?, ?, ?)").arg(QLatin1String(tabela)),
        {QString::fromUtf8(estatus), QString::fromLatin1(data), valor});
}

} // namespace

class EstatisticasTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        testenv::fresh();
        linha("pagar", "Pendente", "2009/03/01", 1234.56);
        // Pending is spelled in three cases, concluded in upper case with an accent, and one
        // status is empty and counts as neither.
        linha("pagar", "PENDENTE", "2009/03/31", 100.0);
        linha("pagar", "pendente", "2009/04/01", 0.005); // rounds to 0,01
        linha("pagar", "CONCLUÍDO", "2009/02/28", 50.0);
        linha("pagar", "", "2009/03/15", 7.0);
        linha("receber", "Concluído", "2009/03/10", 10.0);
    }

    // Statuses ignore case (accents included); each ledger its own figures;
    // the date range includes both bounds.
    void totais()
    {
        auto &db = ledgertest::db();
        const mail::Totais p = mail::totais(db, mail::Livro::Pagar, std::nullopt);
        // Pending 1234,56 + 100 + 0,005 = 1.334,565 shows as 1.334,57; adding the concluded 50 and
        // the blank-status 7 gives 1.391,565, shown 1.391,57.
        QCOMPARE(p.linhas, 5);
        QCOMPARE(p.pendentes, 3);
        QCOMPARE(p.concluidos, 1);
        QCOMPARE(fmt::money(p.somaPendentes), QStringLiteral("1.334,57"));
        QCOMPARE(fmt::money(p.somaConcluidos), QStringLiteral("50,00"));
        QCOMPARE(fmt::money(p.soma), QStringLiteral("1.391,57"));

        // Receivables counts only its own row.
        const mail::Totais r = mail::totais(db, mail::Livro::Receber, std::nullopt);
        QCOMPARE(r.linhas, 1);
        QCOMPARE(fmt::money(r.soma), QStringLiteral("10,00"));

        // An empty ledger gives zero rows and 0,00.
        const mail::Totais b = mail::totais(db, mail::Livro::Bancario, std::nullopt);
        QCOMPARE(b.linhas, 0);
        QCOMPARE(fmt::money(b.soma), QStringLiteral("0,00"));

        // Bounds in either order select March with both ends.
        for (const auto &per :
             {std::pair{QDate(2009, 3, 1), QDate(2009, 3, 31)}, std::pair{QDate(2009, 3, 31), QDate(2009, 3, 1)}}) {
            // March with both ends holds 01/03, 15/03 and 31/03, two of them pending: 1234,56 + 7
            // + 100 = 1.341,56.
            const mail::Totais m = mail::totais(db, mail::Livro::Pagar, per);
            QCOMPARE(m.linhas, 3);
            QCOMPARE(m.pendentes, 2);
            QCOMPARE(fmt::money(m.soma), QStringLiteral("1.341,56"));
        }
    }

    void leituraFalha()
    {
        ledgertest::db().exec(QStringLiteral("drop table bancario"));
        // A missing table comes out as a thrown data::DbError, not as zero figures.
        QVERIFY_THROWS_EXCEPTION(data::DbError, mail::totais(ledgertest::db(), mail::Livro::Bancario, std::nullopt));
    }

    void corpo()
    {
        auto &db = ledgertest::db();
        mail::PedidoEstatisticas p;
        // The name carries HTML so the greeting's escaping can be checked.
        p.nome = QStringLiteral("Ana <b>& Cia</b>");
        const QDate hoje(2026, 12, 14);

        // No ledger: head, greeting and footer only.
        const QString vazio = mail::corpoEstatisticas(p, {}, hoje);
        QVERIFY(vazio.startsWith(
            QString::fromUtf8("<p><font face='Verdana' style='font-size: 11pt'><b>Estatística enviada por "
                              "e-mail</b><br><br>> Dados incluídos:<br><br><br><br><hr><b>Olá </b>Ana &lt;b&gt;&amp; "
                              "Cia&lt;/b&gt;,<br><br>Segue abaixo as estatísticas enviadas por você:<br><br><hr><br> "
                              "Gerado dia: ")));
        QVERIFY(vazio.endsWith(QStringLiteral("<br><br> Fenvora<br> ") + mail::siteFabricante() +
                               QStringLiteral("</font></p>")));
        QVERIFY(!vazio.contains(QStringLiteral("> Contas")));

        // All three, with dates: each block in order, the bank block without a rule.
        p.porDatas = true;
        p.data1 = QStringLiteral("01/03/2009");
        p.data2 = QStringLiteral("31/03/2009");
        p.livros = {true, true, true};
        // Totals are read without dates while the request says March, so the figures match the
        // whole-ledger ones and only the heading names the dates.
        const QString todos = mail::corpoEstatisticas(p,
                                                      {mail::totais(db, mail::Livro::Pagar, std::nullopt),
                                                       mail::totais(db, mail::Livro::Receber, std::nullopt),
                                                       mail::totais(db, mail::Livro::Bancario, std::nullopt)},
                                                      hoje);
        QVERIFY(todos.contains(QStringLiteral("Filtrados entre as datas: 01/03/2009 e 31/03/2009<br><br>"
                                              "> Dados incluídos:<br><br>Contas a pagar<br>Contas a "
                                              "receber<br>Movimento bancario<br><br><br><hr>")));
        const qsizetype a = todos.indexOf(QStringLiteral("> Contas a pagar<br><br>"));
        const qsizetype b = todos.indexOf(QStringLiteral("> Contas a receber<br><br>"));
        const qsizetype c = todos.indexOf(QStringLiteral("> Movimento bancario<br><br>"));
        // Blocks follow the order pagar, receber, bancario; each later check searches only its own
        // block's slice.
        QVERIFY(a > 0 && a < b && b < c);
        QVERIFY(todos.mid(a, b - a).contains(
            QString::fromUtf8("<b>Total de contas cadastradas:</b> 5 cadastros<br><br>"
                              "<b>Total de contas pendentes cadastradas:</b> 3 cadastros<br><br>"
                              "<b>Valor total de contas pendentes:</b> R$ 1.334,57<br><br>"
                              "<b>Total de contas concluídas cadastradas:</b> 1 cadastros<br><br>"
                              "<b>Valor total de contas concluidas:</b> R$ 50,00<br><br>"
                              "<b>Total geral:</b> R$ 1.391,57<br><br><hr>")));
        QVERIFY(todos.mid(b, c - b).contains(QStringLiteral("<b>Total geral:</b> R$ 10,00<br><br><hr>")));
        QVERIFY(todos.mid(c).startsWith(
            QString::fromUtf8("> Movimento bancario<br><br><b>Total de contas cadastradas:</b> 0 cadastros")));
        // The bank block's zero totals run straight into the footer's Gerado line.
        QVERIFY(todos.mid(c).contains(QStringLiteral("<b>Total geral:</b> R$ 0,00<br><br><hr><br> Gerado")));
    }
};

FENVORA_TEST_MAIN(EstatisticasTest)
#include "estatisticas_test.moc"
