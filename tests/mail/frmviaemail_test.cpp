// The e-mail window: its openers and immediate saves, the login window, and
// both senders end to end against a local SMTP server.

#include "data/settings.h"
#include "ledgertest.h"
#include "mail/anexo.h"
#include "mail/frmviaemail.h"
#include "mail/senha.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/savefile.h"
#include "servidorsmtp.h"
#include "testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace sk = settings::key;

namespace {

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

QByteArray dados(const QJsonValue &v)
{
    return QByteArray::fromBase64(v.toString().toLatin1());
}

void linha(const char *tabela, const char *estatus, const char *data, double valor)
{
    ledgertest::db().exec(
        QStringLiteral("insert into %1 (estatus, data, valor) values (?, ?, ?)").arg(QLatin1String(tabela)),
        {u8(estatus), QString::fromLatin1(data), valor});
}

// Fills the statistics panel for a send to `srv`.
frmviaemail *estatisticas(const Servidor &srv)
{
    abrirestatisticasemail();
    frmviaemail *w = forms::form<frmviaemail>();
    w->txtnome2->setText(u8("João <b>&"));
    w->txtemail2->setText(QStringLiteral("joao@example.com"));
    w->txtservidor2->setText(srv.endereco());
    return w;
}

} // namespace

class FrmViaEmailTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        testenv::fresh();
        senha::usarChaveiro(false);
        senha::esquecer();
        dlg::clearShown();
    }
    void cleanup()
    {
        forms::closeAll();
        QApplication::processEvents();
    }

    // No settings: both openers show the defaults; the report opener selects
    // "Todos" and the date boxes are off.
    void abreComPadroes()
    {
        abrirrelatorioemail();
        frmviaemail *w = forms::form<frmviaemail>();
        QCOMPARE(w->windowTitle(), u8("Enviar relatório via e-mail"));
        QVERIFY(w->picret->isVisible());
        QVERIFY(!w->picestatisticas->isVisible());
        for (QCheckBox *c : {w->chkpagar, w->chkreceber, w->chkbancario})
            QVERIFY(c->isChecked());
        QVERIFY(!w->chkpordata->isChecked());
        QVERIFY(!w->cboinicioret->isEnabled() && !w->cbofinalret->isEnabled());
        QVERIFY(w->opttodosret->isChecked());
        QCOMPARE(w->txtnome->text(), QString());
        QCOMPARE(w->txtemail->text(), QStringLiteral("seuemail@exemplo.com.br"));
        QCOMPARE(w->txtservidor->text(), QStringLiteral("smtp.exemplo.com.br"));

        // The statistics opener on the same window: its panel comes to the front.
        abrirestatisticasemail();
        QCOMPARE(w->windowTitle(), u8("Enviar estatísticas via e-mail"));
        QVERIFY(w->picestatisticas->isVisible());
        QVERIFY(!w->picret->isVisible());
        QVERIFY(!w->chkpordatasest->isChecked());
        QVERIFY(!w->cbodata1est->isEnabled() && !w->cbodata2est->isEnabled());
        QCOMPARE(w->txtservidor2->text(), QStringLiteral("smtp.exemplo.com.br"));
    }

    // One panel at a time: an opener hides the other panel with its choices,
    // and nothing of it shows through: the window looks as it does when
    // opened on that panel alone.
    void umPainelDeCadaVez()
    {
        abrirestatisticasemail();
        frmviaemail *w = forms::form<frmviaemail>();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QImage so = w->grab().toImage();

        abrirrelatorioemail();
        QVERIFY(w->picret->isVisible() && !w->picestatisticas->isVisible());
        w->optconcluidosret->setChecked(true);
        w->chkbancario->setChecked(false);
        abrirestatisticasemail();
        QVERIFY(w->picestatisticas->isVisible() && !w->picret->isVisible());
        QCOMPARE(w->grab().toImage(), so);

        abrirrelatorioemail();
        QVERIFY(w->picret->isVisible() && !w->picestatisticas->isVisible());
        QVERIFY(w->optconcluidosret->isChecked());
        QVERIFY(!w->chkbancario->isChecked());
        QVERIFY(w->chkbancarioest->isChecked());
    }

    // Choices are saved when they change; each panel has its own keys; the
    // status is matched exactly; typed fields come back from the settings.
    void salvaNaHora()
    {
        abrirrelatorioemail();
        frmviaemail *w = forms::form<frmviaemail>();
        w->chkpordata->setChecked(true);
        QCOMPARE(settings::get(sk::EmailEntredatas), QStringLiteral("1"));
        QVERIFY(w->cboinicioret->isEnabled() && w->cbofinalret->isEnabled());
        QVERIFY(!settings::has(settings::kConfig, QStringLiteral("email-entredatas2")));
        w->chkreceber->setChecked(false);
        QCOMPARE(settings::get(sk::EmailReceber), QStringLiteral("0"));
        QVERIFY(!settings::has(settings::kConfig, QStringLiteral("email-receber2")));
        w->chkbancarioest->setChecked(false);
        QCOMPARE(settings::get(sk::EmailBancario2), QStringLiteral("0"));
        w->optpendentesret->setChecked(true);
        QCOMPARE(settings::get(sk::EmailTiporet), QStringLiteral("Pendentes"));
        w->chkpordata->setChecked(false);
        QVERIFY(!w->cboinicioret->isEnabled());
        QCOMPARE(settings::get(sk::EmailEntredatas), QStringLiteral("0"));
        w->txtservidor->setText(QStringLiteral("digitado.example.com"));

        // Reopened: the stored choices come back, the typed server does not.
        abrirrelatorioemail();
        QVERIFY(w->optpendentesret->isChecked());
        QVERIFY(!w->chkreceber->isChecked());
        QCOMPARE(w->txtservidor->text(), QStringLiteral("smtp.exemplo.com.br"));

        // Only the exact stored text selects an option; an opener that sets a
        // value saves it again.
        for (const char *t : {"Concluídos", "concluidos", "Todos "}) {
            settings::set(sk::EmailTiporet, u8(t));
            abrirrelatorioemail();
            QVERIFY2(w->optpendentesret->isChecked(), t);
        }
        settings::set(sk::EmailTiporet, QStringLiteral("Concluidos"));
        settings::set(sk::EmailEntredatas, QStringLiteral("1"));
        abrirrelatorioemail();
        QVERIFY(w->optconcluidosret->isChecked());
        QVERIFY(w->chkpordata->isChecked() && w->cboinicioret->isEnabled());

        w->cmdaviso->click();
        QCOMPARE(dlg::shown().last().title, QStringLiteral("Aviso"));
        QCOMPARE(dlg::shown().last().style, int(dlg::Information));
    }

    // The checks refuse before anything is saved: dates first, then missing
    // fields (blanks count as empty), then line breaks and angle brackets.
    void checagens_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<bool>("datas");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << false << "Os campos Servidor Seu Nome Seu E-mail  devem ser preenchidos.";
        QTest::newRow("blanks") << "  "
                                << "a@b"
                                << " " << false << "Os campos Servidor Seu Nome  devem ser preenchidos.";
        QTest::newRow("dates first") << ""
                                     << ""
                                     << "" << true << "A data inicial e a data final devem ser preenchidas!";
        QTest::newRow("CR LF in name") << "Ana\r\nBcc: x@y"
                                       << "a@b"
                                       << "h" << false << u8("O campo Seu Nome contém caracteres inválidos.");
        QTest::newRow("bracket in address") << "Ana"
                                            << "a@b>"
                                            << "h" << false << u8("O campo Seu E-mail contém caracteres inválidos.");
        QTest::newRow("LF in server") << "Ana"
                                      << "a@b"
                                      << "h\nx" << false
                                      << u8("O campo Servidor não é válido: use \"servidor\" ou \"servidor:porta\".");
    }
    void checagens()
    {
        QFETCH(QString, nome);
        QFETCH(QString, email);
        QFETCH(QString, servidor);
        QFETCH(bool, datas);
        QFETCH(QString, mensagem);
        for (bool relatorio : {false, true}) {
            testenv::fresh();
            dlg::clearShown();
            relatorio ? abrirrelatorioemail() : abrirestatisticasemail();
            frmviaemail *w = forms::form<frmviaemail>();
            (relatorio ? w->txtnome : w->txtnome2)->setText(nome);
            (relatorio ? w->txtemail : w->txtemail2)->setText(email);
            (relatorio ? w->txtservidor : w->txtservidor2)->setText(servidor);
            (relatorio ? w->chkpordata : w->chkpordatasest)->setChecked(datas);
            (relatorio ? w->cmdenviarret : w->cmdenviar2)->click();
            QCOMPARE(dlg::shownTexts(), QStringList{mensagem});
            QCOMPARE(dlg::shown().first().title, QStringLiteral("Erro"));
            QVERIFY(w->isVisible());
            QVERIFY(!settings::has(settings::kConfig, QStringLiteral("email-nome")));
            forms::closeAll();
        }
        // One date box alone empty is refused too.
        abrirestatisticasemail();
        frmviaemail *w = forms::form<frmviaemail>();
        w->chkpordatasest->setChecked(true);
        w->cbodata1est->setDate(QDate(2009, 3, 1));
        w->cbodata2est->clear();
        dlg::clearShown();
        w->cmdenviar2->click();
        QCOMPARE(dlg::shownTexts(), QStringList{u8("A data inicial e a data final devem ser preenchidas!")});
    }

    // The statistics mail end to end: saved fields, the body with the chosen
    // ledgers (accents and escaped name intact), the windows closed and the
    // success message; a lower-case "pendente" counts as pending.
    void enviaEstatisticas()
    {
        linha("pagar", "pendente", "2009/03/01", 10.0);
        linha("pagar", u8("Concluído").toUtf8().constData(), "2009/03/02", 5.5);
        linha("receber", "Pendente", "2009/03/03", 7.0);
        Servidor srv;
        QVERIFY(srv.porta > 0);
        frmviaemail *w = estatisticas(srv);
        w->chkreceberest->setChecked(false);
        w->cmdenviar2->click();

        QCOMPARE(dlg::shownTexts(), QStringList{u8("O e-mail foi enviado com sucesso para o endereço especificado!")});
        QCOMPARE(dlg::shown().first().title, QStringLiteral("Via e-mail"));
        QCOMPARE(dlg::shown().first().style, int(dlg::Information));
        QApplication::processEvents();
        QVERIFY(!forms::loaded<frmviaemail>() || !forms::form<frmviaemail>()->isVisible());
        QVERIFY(!forms::loaded<frmenviando>());
        QCOMPARE(settings::get(sk::EmailNome), u8("João <b>&"));
        QCOMPARE(settings::get(sk::EmailServidor), srv.endereco());

        const auto got = srv.recebidas();
        QCOMPARE(got.size(), 1);
        const QJsonObject o = got.first();
        QCOMPARE(o["mail_from"].toString(), QStringLiteral("joao@example.com"));
        QCOMPARE(o["rcpt_tos"].toArray(), QJsonArray{QStringLiteral("joao@example.com")});
        QCOMPARE(o["subject"].toString(), QStringLiteral("Estatisticas do Fenvora"));
        QVERIFY(o["login"].isNull());
        const QString html = QString::fromUtf8(dados(o["parts"].toArray()[0].toObject()["data"]));
        QVERIFY(html.contains(u8("<b>Olá </b>João &lt;b&gt;&amp;,")));
        QVERIFY(html.contains(u8("> Contas a pagar<br><br>")));
        QVERIFY(!html.contains(u8("> Contas a receber<br><br>")));
        QVERIFY(html.contains(u8("<b>Total de contas pendentes cadastradas:</b> 1 cadastros")));
        QVERIFY(html.contains(u8("<b>Valor total de contas concluidas:</b> R$ 5,50")));
        QVERIFY(html.contains(u8("<b>Total geral:</b> R$ 15,50<br><br><hr>")));
        QVERIFY(html.endsWith(u8("</font></p>")));
    }

    // A login whose password is unknown is asked for (masked); Cancel sends
    // nothing; the typed password authenticates and is kept for the run.
    void loginPedeSenha()
    {
        Servidor srv({QStringLiteral("--auth"), QStringLiteral("ana:segredo")});
        QVERIFY(srv.porta > 0);
        settings::set(sk::EmailLogin, QStringLiteral("ana"));
        frmviaemail *w = estatisticas(srv);
        dlg::answer(int(dlg::Cancel));
        w->cmdenviar2->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown().first().kind, QStringLiteral("passwordbox"));
        QVERIFY(w->isVisible());
        QCOMPARE(srv.recebidas().size(), 0);

        dlg::clearShown();
        dlg::answer(QStringLiteral("segredo"));
        w->cmdenviar2->click();
        QCOMPARE(dlg::shownTexts().last(), u8("O e-mail foi enviado com sucesso para o endereço especificado!"));
        QCOMPARE(srv.recebidas().size(), 1);
        QCOMPARE(srv.recebidas().first()["login"].toString(), QStringLiteral("ana"));
        QVERIFY(!dlg::shownTexts().join(QString()).contains(QStringLiteral("segredo")));

        // Known now: the next send asks nothing. The login window shows it
        // masked and saves the login as a setting, the password never.
        QApplication::processEvents();
        estatisticas(srv);
        dlg::clearShown();
        forms::form<frmviaemail>()->cmdenviar2->click();
        QCOMPARE(dlg::shown().first().kind, QStringLiteral("msgbox"));
        QCOMPARE(srv.recebidas().size(), 2);

        auto *l = forms::form<frmconfloginemail>();
        QCOMPARE(l->txtnome->text(), QStringLiteral("ana"));
        QCOMPARE(l->txtsenha->echoMode(), QLineEdit::Password);
        QCOMPARE(l->txtsenha->text(), QStringLiteral("segredo"));
        l->txtnome->setText(QStringLiteral("bia"));
        l->txtsenha->setText(QStringLiteral("outra"));
        l->cmdsalvar->click();
        QCOMPARE(settings::get(sk::EmailLogin), QStringLiteral("bia"));
        QVERIFY(!settings::has(settings::kConfig, QStringLiteral("email-senha")));
        QCOMPARE(senha::ler(QStringLiteral("bia")), std::optional<QString>(QStringLiteral("outra")));
    }

    // A refused recipient or a closed port closes the sending window and
    // shows the failure; a second click during a send is ignored.
    void falhaEClickDuplo()
    {
        Servidor recusa({QStringLiteral("--refuse-rcpt")});
        QVERIFY(recusa.porta > 0);
        frmviaemail *w = estatisticas(recusa);
        w->cmdenviar2->click();
        QCOMPARE(
            dlg::shownTexts(),
            QStringList{u8("Não foi possível enviaro e-mail verifique se os dados foram digitados corretamente!")});
        QCOMPARE(dlg::shown().first().style, int(dlg::Exclamation));
        QApplication::processEvents();
        QVERIFY(!forms::loaded<frmenviando>());

        Servidor srv;
        QVERIFY(srv.porta > 0);
        w = estatisticas(srv);
        dlg::clearShown();
        QTimer::singleShot(0, w, [w] { w->cmdenviar2->click(); }); // fires inside the first send
        w->cmdenviar2->click();
        QApplication::processEvents();
        QCOMPARE(srv.recebidas().size(), 1);
        QCOMPARE(dlg::shown().size(), 1);
    }

    // A server that never answers the end of DATA: once the idle limit
    // passes the window says the send failed, one message, and nothing waits
    // any longer.
    void servidorParadoFalhaNoLimite()
    {
        Servidor parado({QStringLiteral("--stall-data")});
        QVERIFY(parado.porta > 0);
        frmviaemail *w = estatisticas(parado);
        w->limites.ocioso = 2;
        QElapsedTimer t;
        t.start();
        w->cmdenviar2->click();
        QVERIFY2(t.elapsed() < 6000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(
            dlg::shownTexts(),
            QStringList{u8("Não foi possível enviaro e-mail verifique se os dados foram digitados corretamente!")});
        QApplication::processEvents();
        QVERIFY(!forms::loaded<frmenviando>());
    }

    // The report mail: its body and the attachment named and sent byte for
    // byte as written; the status filter and the dates select the rows, and
    // a lower-case "pendente" is concluded in the attachment's totals.
    void enviaRelatorio()
    {
        linha("pagar", "pendente", "2009/03/01", 10.0);
        linha("pagar", "Pendente", "2009/03/31", 3.0);
        linha("pagar", "Pendente", "2009/04/01", 99.0);
        linha("bancario", "Pendente", "2009/03/05", 1.0);
        Servidor srv;
        QVERIFY(srv.porta > 0);
        abrirrelatorioemail();
        frmviaemail *w = forms::form<frmviaemail>();
        w->txtnome->setText(QStringLiteral("Ana"));
        w->txtemail->setText(QStringLiteral("ana@example.com"));
        w->txtservidor->setText(srv.endereco());
        w->chkreceber->setChecked(false);
        w->chkbancario->setChecked(false);
        w->optpendentesret->setChecked(true);
        w->chkpordata->setChecked(true);
        w->cboinicioret->setDate(QDate(2009, 3, 1));
        w->cbofinalret->setDate(QDate(2009, 3, 31));
        w->cmdenviarret->click();
        QCOMPARE(dlg::shownTexts(), QStringList{u8("O e-mail foi enviado com sucesso para o endereço especificado!")});

        const auto got = srv.recebidas();
        QCOMPARE(got.size(), 1);
        const QJsonObject o = got.first();
        QCOMPARE(o["subject"].toString(), QStringLiteral("Relatorio do Fenvora"));
        QCOMPARE(o["content_type"].toString(), QStringLiteral("multipart/mixed"));
        const QJsonArray parts = o["parts"].toArray();
        QCOMPARE(parts.size(), 2);
        const QString html = QString::fromUtf8(dados(parts[0].toObject()["data"]));
        QVERIFY(html.contains(u8("<b>Filtrados entre as datas:</b> 01/03/2009 e 31/03/2009<br>")));
        QVERIFY(html.contains(u8("Somente contas Pendentes")));
        QVERIFY(html.contains(u8("<b>Dados incluídos:</b> Contas a pagar / <hr>")));
        const QJsonObject anexo = parts[1].toObject();
        QCOMPARE(anexo["filename"].toString(), u8("relatório via-email.txt"));
        QCOMPARE(anexo["charset"].toString(), QStringLiteral("windows-1252"));
        QFile f(mail::caminhoAnexo());
        QCOMPARE(f.permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray arquivo = f.readAll();
        QCOMPARE(dados(anexo["data"]), arquivo);
        const QString texto = QString::fromLatin1(arquivo); // the test's texts are Latin-1 too
        QVERIFY(texto.contains(QStringLiteral("CONTAS A PAGAR")));
        QVERIFY(!texto.contains(QStringLiteral("CONTAS A RECEBER")));
        QVERIFY(!texto.contains(QStringLiteral("99,00")));
        // LIKE ignores case: both March rows; "Pendente" alone is pending in the totals.
        QVERIFY(texto.contains(u8("Valor total: R$ 13,00 - Total concluído: R$ 10,00 - Total pendente: R$ 3,00")));
    }

    // An attachment that cannot be written, is cut short (a full disk), or a
    // ledger that cannot be read stops the send with its message: nothing
    // goes, the window stays.
    void anexoFalhaNadaEnvia()
    {
        Servidor srv;
        QVERIFY(srv.porta > 0);
        const auto enviar = [&] {
            abrirrelatorioemail();
            frmviaemail *w = forms::form<frmviaemail>();
            w->txtnome->setText(QStringLiteral("Ana"));
            w->txtemail->setText(QStringLiteral("ana@example.com"));
            w->txtservidor->setText(srv.endereco());
            dlg::clearShown();
            w->cmdenviarret->click();
            QVERIFY(w->isVisible());
        };
        QVERIFY(QDir().mkpath(mail::caminhoAnexo() + QStringLiteral("/x"))); // a folder in the file's place
        enviar();
        QCOMPARE(dlg::shownTexts().size(), 1);
        QVERIFY(dlg::shownTexts().first().startsWith(u8("Ocorreu o seguinte erro ao tentar salvar o arquivo: ")));
        QVERIFY(QDir(mail::caminhoAnexo()).removeRecursively());

        QFile antigo(mail::caminhoAnexo()); // the last send's file
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write(QByteArray(500, 'x'));
        antigo.close();
        savefile::testing::inject({savefile::testing::Step::Write, ENOSPC, 40});
        enviar();
        savefile::testing::clear();
        QCOMPARE(dlg::shownTexts(), QStringList{u8("Ocorreu o seguinte erro ao tentar salvar o arquivo: a gravação "
                                                   "parou após 40 bytes: ") +
                                                qt_error_string(ENOSPC)});
        QVERIFY(!QFile::exists(mail::caminhoAnexo()));
        QCOMPARE(QDir(paths::programFolder()).entryList({u8("relatório via-email.txt*")}), QStringList());

        ledgertest::db().exec(QStringLiteral("drop table receber"));
        enviar();
        QCOMPARE(dlg::shownTexts().size(), 1);
        QVERIFY(dlg::shownTexts().first().startsWith(u8("Ocorreu o seguinte erro: ")));
        QVERIFY(!QFile::exists(mail::caminhoAnexo()));
        QCOMPARE(srv.recebidas().size(), 0);
    }
};

FENVORA_TEST_MAIN(FrmViaEmailTest)
#include "frmviaemail_test.moc"
