/*
 * Tests the lock window that "Bloquear software" opens. While it is up, the main window and the
 * user manager are hidden, and a right name and password bring them back. bloquear opens both
 * windows and triggers the menu action; desbloquear types a pair and clicks the button. bloqueado
 * requires the class-wide lock flag together with both windows being hidden. Each case starts with
 * one user, Ana, stored with a hash made once.
 */
#include "data/conexao.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "shell/frmgerenciarlogin.h"
#include "shell/frmloginsoft.h"
#include "shell/frmprincipal.h"
#include "shell/senhas.h"
#include "testenv.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kInvalid = QString::fromUtf8("Usuário e ou senha inválido, por favor verifique os dados digitados!");
const QString kEmpty = QString::fromUtf8("Digite o nome de usuário e ou a senha!");

void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class FrmloginsoftTest : public QObject {
    Q_OBJECT
    QString hashPw; // made once: hashing is slow on purpose

    // The main window and the user manager open, then "Bloquear software".
    frmloginsoft *bloquear()
    {
        auto *w = forms::form<frmprincipal>();
        w->show();
        forms::form<frmgerenciarlogin>()->show();
        w->findChild<QAction *>("mnubloquearsoft")->trigger();
        return forms::form<frmloginsoft>();
    }
    void desbloquear(frmloginsoft *s, const QString &usuario, const QString &senha)
    {
        s->txtusuario->setText(usuario);
        s->txtsenha->setText(senha);
        s->cmdentrar->click();
    }
    // A case counts as locked only when the flag is set and both windows are hidden, not from the
    // flag alone.
    static bool bloqueado()
    {
        return frmloginsoft::bloqueado() && !forms::form<frmprincipal>()->isVisible() &&
               !forms::form<frmgerenciarlogin>()->isVisible();
    }

private Q_SLOTS:
    void initTestCase() { hashPw = hashSenha("pw"); }
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
        data::insert(data::conexao(), "login", {{"nome", "Ana"}, {"senha", hashPw}});
    }

    // Every window hides while locked and comes back at unlock; the password
    // is asked again at the next lock.
    void lockUnlockLockAgain()
    {
        frmloginsoft *s = bloquear();
        QVERIFY(bloqueado());
        QCOMPARE(s->windowTitle(), QString::fromUtf8("Login do usuário"));
        QCOMPARE(s->cmdentrar->text(), QString("Desbloquear"));
        // The lower-case "ana" unlocks Ana, so names are compared regardless of letter case. After
        // unlocking, the name box keeps its text and the password box is cleared.
        desbloquear(s, "ana", "pw");
        QVERIFY(dlg::shown().isEmpty());
        QVERIFY(!frmloginsoft::bloqueado());
        QVERIFY(forms::form<frmprincipal>()->isVisible());
        QVERIFY(forms::form<frmgerenciarlogin>()->isVisible());
        QCOMPARE(s->txtusuario->text(), QString("ana"));
        QVERIFY(s->txtsenha->text().isEmpty());

        QCOMPARE(bloquear(), s); // the same window, loaded once
        QVERIFY(bloqueado());
        // At the second lock the name is still filled but the password is empty, which draws
        // kEmpty, so the password must be typed again.
        s->cmdentrar->click();
        QCOMPARE(dlg::shownTexts(), QStringList{kEmpty});
        QVERIFY(bloqueado());
    }

    void refusedPairs_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << "Ana"
                                        << "pW" << kInvalid;
        // "Ana-Maria" is stored with a valid hash, yet the hyphen still gets the pair refused.
        QTest::newRow("hyphen in a stored name") << "Ana-Maria"
                                                 << "pw" << kInvalid;
        QTest::newRow("hash in password") << "Ana"
                                          << "pw#" << kInvalid;
        QTest::newRow("wildcard name") << "A%"
                                       << "pw" << kInvalid;
        QTest::newRow("empty password") << "Ana"
                                        << "" << kEmpty;
    }
    // A refused character never unlocks, even for a user stored with it.
    void refusedPairs()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QString, message);
        // Seeds the hyphenated user for the row that types its name.
        data::insert(data::conexao(), "login", {{"nome", "Ana-Maria"}, {"senha", hashPw}});
        frmloginsoft *s = bloquear();
        desbloquear(s, usuario, senha);
        QCOMPARE(dlg::shownTexts(), QStringList{message});
        QCOMPARE(dlg::shown()[0].title, QString("Login"));
        QVERIFY(bloqueado());
    }

    void unreadableUsersKeepTheLock()
    {
        frmloginsoft *s = bloquear();
        // The table is dropped after locking, so the lookup fails during the unlock: one Critical
        // dialog appears and the lock holds.
        data::conexao().exec("DROP TABLE login");
        desbloquear(s, "Ana", "pw");
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].style, int(dlg::Critical));
        QVERIFY(bloqueado());
    }

    // With no user at all the lock lets the user in with a notice.
    void noUsersUnlocksWithNotice()
    {
        frmloginsoft *s = bloquear();
        // With no users left, even an empty pair unlocks. An Exclamation notice is shown, then the
        // lock window is unloaded once deferred deletes run.
        data::conexao().exec("DELETE FROM login");
        desbloquear(s, "", "");
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].style, int(dlg::Exclamation));
        settle();
        QVERIFY(!forms::loaded<frmloginsoft>());
        QVERIFY(forms::form<frmprincipal>()->isVisible());
        QVERIFY(forms::form<frmgerenciarlogin>()->isVisible());
    }

    // The close box and "Cancelar" end the program, saving the column layouts.
    void closingEndsTheProgram_data()
    {
        QTest::addColumn<bool>("cancelar");
        QTest::newRow("close box") << false;
        QTest::newRow("Cancelar") << true;
    }
    void closingEndsTheProgram()
    {
        QFETCH(bool, cancelar);
        frmloginsoft *s = bloquear();
        // pagar.ini is removed first, so finding it afterwards shows that closing wrote the column
        // layout.
        QFile::remove(paths::programFile("pagar.ini"));
        if (cancelar)
            s->cmdcancelar->click();
        else
            s->close();
        settle();
        QVERIFY(forms::open().isEmpty());
        QVERIFY(QFile::exists(paths::programFile("pagar.ini")));
    }
};

FENVORA_TEST_MAIN(FrmloginsoftTest)
#include "frmloginsoft_test.moc"
