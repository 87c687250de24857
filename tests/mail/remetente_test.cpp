// The senders' checks and the report mail's body.

#include "mail/remetente.h"
#include "platform/dialogs.h"

#include <QTest>

// Exercises three pieces of the mail layer with no server: the field checks in mail::checarCampos,
// the scripted password box and the report body built by mail::corpoRelatorio.
class RemetenteTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is one call to checarCampos; the expected message is compared exactly, and an empty
    // one means the input is accepted.
    void checagens_data()
    {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("porDatas");
        QTest::addColumn<QString>("data1");
        QTest::addColumn<QString>("data2");
        QTest::addColumn<QString>("mensagem");
        // When several fields are missing they are named in the fixed order Servidor, Seu Nome,
        // Seu E-mail; the "name only missing" row shows that only the missing ones are listed.
        const QString faltam = QStringLiteral("Os campos Servidor Seu Nome Seu E-mail  devem ser preenchidos.");
        const QString datas = QStringLiteral("A data inicial e a data final devem ser preenchidas!");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << false << ""
                                   << "" << faltam;
        // A no-break space counts as blank, just like ordinary spaces.
        QTest::newRow("blanks only") << " "
                                     << "\u00a0"
                                     << "  " << false << ""
                                     << "" << faltam;
        // With the date filter on and empty dates, the date message comes first even though every
        // other field is empty too.
        QTest::newRow("dates first") << ""
                                     << ""
                                     << "" << true << ""
                                     << "" << datas;
        // One empty date is enough to refuse, even when the first one is filled.
        QTest::newRow("one date empty") << "h"
                                        << "n"
                                        << "a@b" << true << "01/03/2009"
                                        << "" << datas;
        QTest::newRow("name only missing") << "h"
                                           << ""
                                           << "a@b" << false << ""
                                           << ""
                                           << "Os campos Seu Nome  devem ser preenchidos.";
        // The address carries a second SMTP command after a line break, so it is refused as
        // invalid characters rather than sent.
        QTest::newRow("CR LF in address") << "h"
                                          << "n"
                                          << "a@b\r\nRCPT TO:<x@y>" << false << ""
                                          << "" << QString::fromUtf8("O campo Seu E-mail contém caracteres inválidos.");
        QTest::newRow("bracket in address")
            << "h"
            << "n"
            << "<a@b>" << false << ""
            << "" << QString::fromUtf8("O campo Seu E-mail contém caracteres inválidos.");
        QTest::newRow("LF in name") << "h"
                                    << "a\nb"
                                    << "a@b" << false << ""
                                    << "" << QString::fromUtf8("O campo Seu Nome contém caracteres inválidos.");
        // A port that is not a number makes the server field invalid.
        QTest::newRow("bad port") << "h:x"
                                  << "n"
                                  << "a@b" << false << ""
                                  << ""
                                  << QString::fromUtf8(
                                         "O campo Servidor não é válido: use \"servidor\" ou \"servidor:porta\".");
        // Padded server and name pass, so surrounding spaces are not refused; the dates are only
        // checked for being present.
        QTest::newRow("fine") << " smtp.x.com:465 "
                              << " Ana "
                              << "ana@x.com" << true << "01/03/2009"
                              << "31/03/2009"
                              << "";
    }
    void checagens()
    {
        QFETCH(QString, servidor);
        QFETCH(QString, nome);
        QFETCH(QString, email);
        QFETCH(bool, porDatas);
        QFETCH(QString, data1);
        QFETCH(QString, data2);
        QFETCH(QString, mensagem);
        // The six values go into the request in this order: server, name, address, date flag,
        // first date, second date.
        QCOMPARE(mail::checarCampos({servidor, nome, email, porDatas, data1, data2}), mensagem);
    }

    // The password box: typed text (even empty) or nothing on Cancel; the
    // typed text is never recorded.
    void caixaDeSenha()
    {
        // Scripted mode takes answers from a queue in the order they were given: text, empty text,
        // Cancel.
        dlg::setScripted(true);
        dlg::clearShown();
        dlg::answer(QStringLiteral("s3cr3t"));
        dlg::answer(QString());
        dlg::answer(int(dlg::Cancel));
        QCOMPARE(dlg::passwordbox(QStringLiteral("Senha:")), std::optional<QString>(QStringLiteral("s3cr3t")));
        QCOMPARE(dlg::passwordbox(QStringLiteral("Senha:")), std::optional<QString>(QString()));
        QVERIFY(!dlg::passwordbox(QStringLiteral("Senha:")));
        // The queue is empty by now, and an unanswered box gives no value, like Cancel.
        QVERIFY(!dlg::passwordbox(QStringLiteral("Senha:"))); // unanswered
        // All four calls are recorded as password boxes, and none of their texts contains the
        // typed secret.
        const auto shown = dlg::shown();
        QCOMPARE(shown.size(), 4);
        for (const dlg::Shown &s : shown) {
            QCOMPARE(s.kind, QStringLiteral("passwordbox"));
            QVERIFY(!s.text.contains(QStringLiteral("s3cr3t")));
        }
    }

    // The body is built for pending accounts only, from the ledgers to pay and the bank movement,
    // with no date filter.
    void corpo()
    {
        mail::PedidoRelatorio p;
        p.nome = QStringLiteral("Zé <i>");
        p.situacao = mail::Situacao::Pendentes;
        // The flags follow the order pay, receive, bank, as the "Contas a pagar / Movimento
        // bancario" line in the expected text shows.
        p.livros = {true, false, true};
        // The date given is the one printed after "Gerado dia:", so the body does not depend on
        // the clock.
        const QString s = mail::corpoRelatorio(p, QDate(2026, 12, 14));
        // The name is HTML-escaped, so its tag appears as text.
        QVERIFY(s.startsWith(
            QString::fromUtf8("<p><font face='Verdana' style='font-size: 11pt'><b>Olá </b>Zé &lt;i&gt;,<br><br>")));
        QVERIFY(!s.contains(QStringLiteral("Filtrados entre")));
        QVERIFY(s.contains(QString::fromUtf8(
            "preferência, segue abaixo os dados filtrados:<br><br><b>Filtrados por estatus:</b> Somente contas "
            "Pendentes<br><b>Dados incluídos:</b> Contas a pagar / Movimento bancario<hr><br> Gerado dia: ")));
        // corpoRelatorio does not check the dates: an empty second date leaves "e " followed
        // directly by the line break.
        p.porDatas = true;
        p.data1 = QStringLiteral("01/03/2009");
        p.data2 = QString();
        QVERIFY(mail::corpoRelatorio(p, QDate(2026, 12, 14))
                    .contains(QStringLiteral("<b>Filtrados entre as datas:</b> 01/03/2009 e <br>")));
    }
};

QTEST_GUILESS_MAIN(RemetenteTest)
#include "remetente_test.moc"
