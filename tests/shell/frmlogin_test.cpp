/*
 * Tests the start-up login. startup::run reads the login_inicia switch and either opens the main
 * window directly or shows the login window, whose Entrar button checks the typed pair against the
 * stored hashes. The messages in the anonymous namespace are the exact texts expected in
 * dlg::shown(), and requireLogin sets the switch so the login window appears. The cases cover
 * hashing itself, a table of credential pairs, timing, unreadable tables, and keyboard behaviour.
 * Two hashes are made once in initTestCase because hashing is slow.
 */
#include "data/conexao.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "shell/frmlogin.h"
#include "shell/frmprincipal.h"
#include "shell/senhas.h"
#include "shell/startup.h"
#include "shell/usuarios.h"
#include "testenv.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

const QString kInvalid = QString::fromUtf8("Usuário e ou senha inválido, por favor verifique os dados digitados!");
const QString kEmpty = QString::fromUtf8("Digite o nome de usuário e ou a senha!");
const QString kNoUsers = QString::fromUtf8(
    "Não há nenhum usuário cadastrado, o software será iniciado para adicionar um usuário clique no menu principal, "
    "gerenciador de login e depois em configurar usuários.");

void requireLogin()
{
    data::conexao().exec("UPDATE login_inicia SET exigirlogin = '1'");
}

} // namespace

class FrmloginTest : public QObject {
    Q_OBJECT
    QString hashMaria, hashAbc; // made once: hashing is slow on purpose

private Q_SLOTS:
    void initTestCase()
    {
        hashMaria = hashSenha("s3nha");
        hashAbc = hashSenha("x1");
    }
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
    }

    void hashes()
    {
        QVERIFY(!hashMaria.contains("s3nha"));
        QVERIFY(hashSenha("s3nha") != hashMaria); // salted
        QVERIFY(conferirSenha("s3nha", hashMaria));
        QVERIFY(!conferirSenha("S3NHA", hashMaria));
        QVERIFY(!conferirSenha("s3nha", "s3nha")); // a plain text is no hash
        // An empty password is refused even against an empty stored value.
        QVERIFY(!conferirSenha("", ""));
    }

    void noLoginRequired()
    {
        // In a fresh environment the switch does not require login. run then returns true, and the
        // login window is loaded but stays hidden while the main window shows.
        QVERIFY(startup::run());
        QVERIFY(forms::loaded<frmlogin>());
        QVERIFY(!forms::form<frmlogin>()->isVisible());
        QVERIFY(forms::loaded<frmprincipal>());
        QVERIFY(forms::form<frmprincipal>()->isVisible());
        QVERIFY(dlg::shown().isEmpty());
    }

    void noUsersOpensWithNotice()
    {
        requireLogin();
        QVERIFY(startup::run());
        auto *login = forms::form<frmlogin>();
        QVERIFY(login->isVisible());
        QVERIFY(!forms::loaded<frmprincipal>());
        QCOMPARE(login->windowTitle(), QString::fromUtf8("Login do usuário"));
        // With no users stored, Entrar on empty boxes gives kNoUsers rather than kEmpty. It then
        // hides the login window and opens the main window anyway.
        login->cmdentrar->click(); // both boxes empty
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, kNoUsers);
        QCOMPARE(dlg::shown()[0].style, int(dlg::Exclamation));
        QCOMPARE(dlg::shown()[0].title, QString("Login"));
        QVERIFY(!login->isVisible());
        QVERIFY(forms::form<frmprincipal>()->isVisible());
    }

    void credentials_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message"); // empty: the main window opens
        // Names match regardless of letter case ("mARIA"), but passwords match exactly.
        QTest::newRow("right") << "Maria"
                               << "s3nha"
                               << "";
        QTest::newRow("name in other case") << "mARIA"
                                            << "s3nha"
                                            << "";
        QTest::newRow("name with underscore") << "ab_c"
                                              << "x1"
                                              << "";
        QTest::newRow("no password") << "Maria"
                                     << "" << kEmpty;
        QTest::newRow("no name") << ""
                                 << "s3nha" << kEmpty;
        QTest::newRow("wrong password") << "Maria"
                                        << "senha" << kInvalid;
        QTest::newRow("password in other case") << "Maria"
                                                << "S3NHA" << kInvalid;
        // The underscore is compared as a literal character: "Ma_ia" does not reach Maria, and
        // "abxc" does not reach "ab_c".
        QTest::newRow("underscore is no wildcard") << "Ma_ia"
                                                   << "s3nha" << kInvalid;
        QTest::newRow("underscore for another user") << "abxc"
                                                     << "x1" << kInvalid;
        // "%" or "-" in the name, or ";" in the password, is refused with kInvalid, the same text
        // a wrong pair gets.
        QTest::newRow("percent refused") << "M%"
                                         << "s3nha" << kInvalid;
        QTest::newRow("hyphen refused") << "Ana-Maria"
                                        << "s3nha" << kInvalid;
        QTest::newRow("semicolon in password") << "Maria"
                                               << "s3nha;" << kInvalid;
        QTest::newRow("unknown user") << "Jo"
                                      << "s3nha" << kInvalid;
    }
    void credentials()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        requireLogin();
        data::insert(data::conexao(), "login", {{"nome", "Maria"}, {"senha", hashMaria}});
        // The second user's name holds an underscore, so the table can test that it is not treated
        // as a wildcard.
        data::insert(data::conexao(), "login", {{"nome", "ab_c"}, {"senha", hashAbc}});
        QVERIFY(startup::run());
        auto *login = forms::form<frmlogin>();
        login->txtusuario->setText(user);
        login->txtsenha->setText(password);
        login->cmdentrar->click();
        if (message.isEmpty()) {
            QVERIFY(dlg::shown().isEmpty());
            QVERIFY(!login->isVisible());
            QVERIFY(forms::form<frmprincipal>()->isVisible());
        } else {
            QCOMPARE(dlg::shown().size(), 1);
            QCOMPARE(dlg::shown()[0].text, message);
            // Empty boxes get the Exclamation style; every refused pair gets Critical.
            QCOMPARE(dlg::shown()[0].style, int(message == kEmpty ? dlg::Exclamation : dlg::Critical));
            QCOMPARE(dlg::shown()[0].title, QString("Login"));
            QVERIFY(!forms::loaded<frmprincipal>());
            QCOMPARE(login->txtusuario->text(), user); // the boxes keep their text
            QCOMPARE(login->txtsenha->text(), password);
        }
    }

    // A wrong password, an unknown name and a stored value that is no hash
    // cost about the same: the time taken does not tell which names exist.
    void timingTellsNoNames()
    {
        requireLogin();
        data::insert(data::conexao(), "login", {{"nome", "Maria"}, {"senha", hashMaria}});
        // A plain-text stored value is not a hash, and conferirSenha rejects it as hashes() shows.
        data::insert(data::conexao(), "login", {{"nome", "Velho"}, {"senha", "errada"}}); // plain text
        bool recusados = true;
        // Times one entrar call with the wrong password "errada" for the given name. It also ANDs
        // the refusal into recusados, so any accepted login fails the case.
        const auto tempo = [&recusados](const char *nome) {
            QElapsedTimer t;
            t.start();
            recusados = usuarios::entrar(nome, "errada") == usuarios::Acesso::Invalido && recusados;
            return t.nsecsElapsed();
        };
        // This first call is left out of the measurements, since it does one-time work that later
        // calls skip.
        tempo("Jo"); // the first check makes the stand-in hash
        const char *const nomes[] = {"Maria", "Jo", "Velho"};
        std::vector<qint64> medidas[3];
        // Three rounds interleave the names, so any change in machine load affects all three
        // alike.
        for (int vez = 0; vez < 3; ++vez)
            for (int i = 0; i < 3; ++i)
                medidas[i].push_back(tempo(nomes[i]));
        // The vector is taken by value, so sorting does not reorder the stored measurements. With
        // three samples, index 1 is the median.
        const auto mediana = [](std::vector<qint64> v) {
            std::sort(v.begin(), v.end());
            return double(v[v.size() / 2]);
        };
        QVERIFY(recusados);
        for (int i = 1; i < 3; ++i) {
            // Each name's median over Maria's must lie strictly between 0.5 and 2. For example, 40
            // ms against 50 ms gives 0.8 and passes, while 10 ms against 50 ms gives 0.2 and
            // fails.
            const double razao = mediana(medidas[i]) / mediana(medidas[0]);
            QVERIFY2(razao > 0.5 && razao < 2.0, qPrintable(QStringLiteral("%1: %2").arg(nomes[i]).arg(razao)));
        }
    }

    void unreadableSettingsRefuseEntry()
    {
        // With no settings row, run returns false, shows one Critical dialog, and loads neither
        // window.
        data::conexao().exec("DELETE FROM login_inicia");
        QVERIFY(!startup::run());
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].style, int(dlg::Critical));
        QVERIFY(!forms::loaded<frmprincipal>());
        QVERIFY(!forms::loaded<frmlogin>());
    }

    void unreadableUsersRefuseEntry()
    {
        requireLogin();
        // Dropping the table makes the user lookup fail. The error is Critical, the login window
        // stays up, and the main window is not loaded.
        data::conexao().exec("DROP TABLE login");
        QVERIFY(startup::run());
        auto *login = forms::form<frmlogin>();
        login->txtusuario->setText("Maria");
        login->txtsenha->setText("s3nha");
        login->cmdentrar->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].style, int(dlg::Critical));
        QVERIFY(!forms::loaded<frmprincipal>());
        QVERIFY(login->isVisible());
    }

    void keyboardAndPasswordEcho()
    {
        requireLogin();
        QVERIFY(startup::run());
        auto *login = forms::form<frmlogin>();
        login->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(login));
        login->txtusuario->setFocus();
        // The focused box has a light yellow background (255,255,192). After Return moves focus to
        // the password box, the name box goes back to white.
        QCOMPARE(login->txtusuario->palette().color(QPalette::Base), QColor(255, 255, 192));
        QTest::keyClick(login->txtusuario, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), login->txtsenha);
        QCOMPARE(login->txtusuario->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(login->txtsenha->palette().color(QPalette::Base), QColor(255, 255, 192));
        // The password box echoes '#' for each character, read here from the style hint the widget
        // uses.
        QCOMPARE(login->txtsenha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, login->txtsenha),
                 int('#'));
        // Cancelar closes the program's windows.
        login->cmdcancelar->click();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Once deferred deletes have run, no form remains open.
        QVERIFY(forms::open().isEmpty());
    }
};

FENVORA_TEST_MAIN(FrmloginTest)
#include "frmlogin_test.moc"
