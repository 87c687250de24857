// The report mail's attachment: queries, sections, totals and the whole file.

#include "data/db.h"
#include "ledgertest.h"
#include "mail/anexo.h"
#include "testenv.h"

#include <QApplication>
#include <QFile>

namespace {

QString u8(const char *s)
{
    // Test strings hold accented letters, so literals are decoded as UTF-8.
    return QString::fromUtf8(s);
}

// The file's lines (Windows-1252 holds these letters as Latin-1 does).
QStringList linhasArquivo(const QString &caminho)
{
    QFile f(caminho);
    // A missing file or a missing final CR LF becomes a single marker line, so a failed comparison
    // shows the cause.
    if (!f.open(QIODevice::ReadOnly))
        return {u8("(sem arquivo)")};
    const QByteArray b = f.readAll();
    if (!b.endsWith("\r\n"))
        return {u8("(sem CR LF final)")};
    // Dropping the final CR LF before splitting keeps a trailing empty entry out of the list.
    return QString::fromLatin1(b.chopped(2)).split(QStringLiteral("\r\n"));
}

} // namespace

class AnexoTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        testenv::fresh();
        auto &db = ledgertest::db();
        // Payables with a lower-case "pendente", an amount with four decimals and a null currency,
        // and a concluded row with no due date; dates span March and April for the range cases.
        db.exec(u8("insert into pagar (estatus, data, descricao, valor, vencimento, moeda) values "
                   "('Pendente', '2009/03/01', 'Aluguel', 1000.5, '2009/03/10', 'R$'),"
                   "('pendente', '2009/03/31', 'Luz', 100.0001, '2009/04/10', NULL),"
                   "('Concluído', '2009/04/01', 'Água', 20, NULL, 'R$')"));
        // One bank row of each kind, two concluded and one pending; only the transfer names a
        // destination.
        db.exec(u8("insert into bancario (estatus, data, movimento, origem, destino, valor) values "
                   "('Concluído', '2009/03/02', 'Depósito', 'Caixa', '', 50),"
                   "('Concluído', '2009/03/03', 'Retirada', 'Caixa', '', 20),"
                   "('Pendente', '2009/03/04', 'Transferência entre contas', 'Caixa', 'Banco', 7)"));
    }

    void consultas_data()
    {
        QTest::addColumn<int>("situacao");
        QTest::addColumn<bool>("datas");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("linhas");
        QTest::newRow("all") << int(mail::Situacao::Todos) << false << "select * from pagar" << 3;
        QTest::newRow("pending, any case")
            << int(mail::Situacao::Pendentes) << false << "select * from pagar WHERE (estatus like :st)" << 2;
        QTest::newRow("concluded with dates")
            << int(mail::Situacao::Concluidos) << true
            << "select * from pagar WHERE (estatus like :st) AND " + data::between("data") << 0;
        // Dates alone select 2009/03/01 and 2009/03/31, so both bounds are included.
        QTest::newRow("dates only") << int(mail::Situacao::Todos) << true
                                    << "select * from pagar WHERE " + data::between("data") << 2;
    }
    void consultas()
    {
        QFETCH(int, situacao);
        QFETCH(bool, datas);
        QFETCH(QString, sql);
        QFETCH(int, linhas);
        // The period is passed latest first, so the queries must accept reversed bounds.
        const mail::Periodo per = datas ? mail::Periodo{{QDate(2009, 3, 31), QDate(2009, 3, 1)}} : std::nullopt;
        QCOMPARE(mail::consultaRelatorio(mail::Livro::Pagar, mail::Situacao(situacao), per).sql, sql);
        QCOMPARE(int(mail::secao(ledgertest::db(), mail::Livro::Pagar, mail::Situacao(situacao), per).linhas.size()),
                 linhas);
    }

    // A lower-case "pendente" is listed as pending by the filter but totalled as
    // concluded; amounts keep their four decimals; a missing currency leaves one blank.
    void secoes()
    {
        auto &db = ledgertest::db();
        const mail::Secao p = mail::secao(db, mail::Livro::Pagar, mail::Situacao::Todos, std::nullopt);
        QCOMPARE(p.linhas[1][6], u8(" 100,00"));
        QCOMPARE(p.linhas[0][1], u8("01/03/2009"));
        // Row 2 is the payable stored with a null due date; its column 5 comes out as an empty
        // string.
        QCOMPARE(p.linhas[2][5], QString());
        // Concluded 120,00 is Luz's 100 plus Água's 20, as only "Pendente" is totalled as pending;
        // 1000,50 + 100,0001 + 20 shows as 1.120,50.
        QCOMPARE(p.totais, QStringList{u8("Valor total: R$ 1.120,50 - Total concluído: R$ 120,00 - "
                                          "Total pendente: R$ 1.000,50")});
        const mail::Secao b = mail::secao(db, mail::Livro::Bancario, mail::Situacao::Todos, std::nullopt);
        QCOMPARE(b.linhas[0][5], u8("R$ 50,00"));
        // The bank section puts a per-kind totals line before the status line: 50 + 20 + 7 = 77,
        // of which 70 concluded and 7 pending.
        QCOMPARE(b.totais, (QStringList{u8("Total depósito: R$ 50,00 - Total retirada: R$ 20,00 - Total "
                                           "transferência: R$ 7,00"),
                                        u8("Valor total: R$ 77,00 - Total concluído: R$ 70,00 - Total "
                                           "pendente: R$ 7,00")}));
    }

    void arquivo()
    {
        const QString caminho = testenv::root() + u8("/relatório via-email.txt");
        const QDate hoje(2026, 12, 14);
        QString erro;
        // The three flags choose the ledgers to write; with none the file still has its title,
        // blank lines, the generation line and the footer, seven lines in all.
        QVERIFY(mail::escreverAnexo(ledgertest::db(), caminho, {false, false, false}, mail::Situacao::Todos,
                                    std::nullopt, hoje, &erro));
        QStringList l = linhasArquivo(caminho);
        QCOMPARE(l.size(), 7);
        QCOMPARE(l[0], u8("RELATÓRIO ENVIADO POR E-MAIL"));
        QVERIFY(l[1].isEmpty() && l[2].isEmpty() && l[4].isEmpty());
        QVERIFY(l[3].startsWith(u8("Gerado dia: ")));
        QCOMPARE(l[5], u8("Fenvora"));

        // Flags false, true, true leave payables out and write receivables then bank movements.
        QVERIFY(mail::escreverAnexo(ledgertest::db(), caminho, {false, true, true}, mail::Situacao::Todos, std::nullopt,
                                    hoje, &erro));
        l = linhasArquivo(caminho);
        const qsizetype rec = l.indexOf(u8("CONTAS A RECEBER"));
        const qsizetype ban = l.indexOf(u8("MOVIMENTO BANCÁRIO"));
        QVERIFY(rec == 3 && ban > rec);
        QVERIFY(!l.contains(u8("CONTAS A PAGAR")));
        // Receivables has no rows: rule, empty line, totals.
        QCOMPARE(l.mid(rec + 1, 3), (QStringList{QString(48, u'-'), QString(),
                                                 u8("Valor total: R$ 0,00 - Total concluído: R$ "
                                                    "0,00 - Total pendente: R$ 0,00")}));
        // The header row is padded, ending in two spaces, with a line of asterisks under it.
        QVERIFY(l[ban + 2].startsWith(u8("ID  Data        Tipo de movimento")));
        QVERIFY(l[ban + 3].startsWith(u8("**  **********  ")));
        QVERIFY(l[ban + 2].endsWith(u8("  ")));
        // Three bank rows follow the asterisk line, and the deposit totals sit at eight lines
        // below the section title.
        QVERIFY(l[ban + 8].startsWith(u8("Total depósito: ")));

        // A ledger that cannot be read: no file, the read's message.
        QFile::remove(caminho);
        // Dropping receber makes the read fail; the writer returns false, puts the message in erro
        // and leaves no file, which is why the old file was removed first.
        ledgertest::db().exec(u8("drop table receber"));
        QVERIFY(!mail::escreverAnexo(ledgertest::db(), caminho, {true, true, false}, mail::Situacao::Todos,
                                     std::nullopt, hoje, &erro));
        QVERIFY(erro.startsWith(u8("Ocorreu o seguinte erro: ")));
        QVERIFY(!QFile::exists(caminho));
    }
};

FENVORA_TEST_MAIN(AnexoTest)
#include "anexo_test.moc"
