/*
 * Drives the user-manager window through its list, text boxes and buttons. Each case checks the
 * dialogs recorded by dlg::shown() and also the rows of the login table, read directly through
 * data::conexao(). The helpers in the anonymous namespace insert users with a prepared hash, read
 * a stored password and count rows. This lets every case check what was saved apart from what the
 * window shows. Each case starts from a fresh environment with the connection open, and every
 * seeded user shares the one hash made in initTestCase.
 */
#include "data/conexao.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "shell/frmgerenciarlogin.h"
#include "shell/senhas.h"
#include "shell/usuarios.h"
#include "testenv.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The expected messages are compared character for character, so each must match the window's text
// exactly, spelling included.
const QString kVazio = QString::fromUtf8("O campo nome de usuário e senha não podem estar vazios!");
const QString kRecusados = QString::fromUtf8("Os seguintes caractes não são permitidos: '=%-#;");
const QString kRepetido =
    QString::fromUtf8("O nome de usuário digitado já existe, por favor selecione outro nome de usuário!");
const QString kUltimo =
    QString::fromUtf8("Não é possível remover este usuário, o sistema não pode ficar sem usuários!");

// Collects the entries' texts in display order, so cases can check what the window lists without
// reading the database.
QStringList lista(const frmgerenciarlogin *w)
{
    QStringList out;
    for (int i = 0; i < w->lstusuarios->count(); ++i)
        out << w->lstusuarios->item(i)->text();
    return out;
}

QString senhaGuardada(const QString &nome)
{
    // COLLATE BINARY makes the lookup match the exact letter case given, so a name stored in
    // another case is not found.
    return data::conexao().scalar("SELECT senha FROM login WHERE nome = ? COLLATE BINARY", {nome}).toString();
}

qint64 usuario(const QString &nome, const QString &hash)
{
    // Inserts directly into the table, without the window's checks, and returns the new row's key,
    // which later queries use through codigo.
    return data::insert(data::conexao(), "login", {{"nome", nome}, {"senha", hash}});
}

int contarUsuarios()
{
    return data::conexao().scalar("SELECT count(*) FROM login").toInt();
}

} // namespace

class FrmgerenciarloginTest : public QObject {
    Q_OBJECT
    QString hashPw; // made once: hashing is slow on purpose

    frmgerenciarlogin *abrir()
    {
        auto *w = forms::form<frmgerenciarlogin>();
        w->show();
        return w;
    }

private Q_SLOTS:
    // Hashing is slow, so one hash of "pw" is made here and reused as the stored password of every
    // seeded user.
    void initTestCase() { hashPw = hashSenha("pw"); }
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
    }

    // An added user is listed and stored with a hash of the password; the
    // same name in other letter case is refused by the unique key.
    void addStoresHashAndRefusesDuplicate()
    {
        auto *w = abrir();
        QCOMPARE(w->windowTitle(), QString("Gerenciador de Login"));
        // The update button stays disabled until a user is picked from the list.
        QVERIFY(!w->cdmatualizar->isEnabled());
        w->txtusuario->setText("ana");
        w->txtsenha->setText("s3gredo");
        w->cmdadicionar->click();
        QVERIFY(dlg::shown().isEmpty());
        QCOMPARE(lista(w), QStringList{"ana"});
        // After a successful add, both boxes are emptied, ready for the next entry.
        QVERIFY(w->txtusuario->text().isEmpty() && w->txtsenha->text().isEmpty());
        const QString hash = senhaGuardada("ana");
        // The stored value must not contain the typed password, yet conferirSenha must accept that
        // password against it.
        QVERIFY(!hash.contains("s3gredo"));
        QVERIFY(conferirSenha("s3gredo", hash));

        // "ANA" differs from the stored "ana" only in letter case. The clash is caught when
        // saving, and the single dialog carries kRepetido under the title "Erro".
        w->txtusuario->setText("ANA");
        w->txtsenha->setText("outra");
        w->cmdadicionar->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, kRepetido);
        QCOMPARE(dlg::shown()[0].style, int(dlg::Exclamation));
        QCOMPARE(dlg::shown()[0].title, QString("Erro"));
        QCOMPARE(w->txtusuario->text(), QString("ANA")); // the boxes keep their text
        QCOMPARE(contarUsuarios(), 1);
    }

    // Any other failure of the save tells its reason, not the duplicate.
    void otherFailureIsNotADuplicate()
    {
        auto *w = abrir();
        // A trigger that aborts every insert makes the save fail for a reason other than the
        // unique key. The dialog must then show the fixed prefix followed by the database's own
        // text, "sem espaço".
        data::conexao().exec(
            "CREATE TRIGGER recusa BEFORE INSERT ON login BEGIN SELECT RAISE(ABORT, 'sem espaço'); END");
        w->txtusuario->setText("ana");
        w->txtsenha->setText("pw");
        w->cmdadicionar->click();
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY2(dlg::shown()[0].text.startsWith("Ocorreu o seguinte erro ao tentar cadastrar os dados: "),
                 qPrintable(dlg::shown()[0].text));
        QVERIFY(dlg::shown()[0].text.contains(QString::fromUtf8("sem espaço")));
        QCOMPARE(contarUsuarios(), 0);
    }

    void addRefusals_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << ""
                                    << "pw" << kVazio;
        QTest::newRow("empty password") << "ana"
                                        << "" << kVazio;
        QTest::newRow("asterisk in name") << "an*a"
                                          << "pw" << kRecusados;
        QTest::newRow("hyphen in password") << "ana"
                                            << "p-w" << kRecusados;
        // The quote is one of the characters listed in kRecusados, so it is refused like the
        // others.
        QTest::newRow("quote in name") << "d'ana"
                                       << "pw" << kRecusados;
        QTest::newRow("semicolon in password") << "ana"
                                               << "pw;" << kRecusados;
    }
    void addRefusals()
    {
        QFETCH(QString, nome);
        QFETCH(QString, senha);
        QFETCH(QString, message);
        auto *w = abrir();
        w->txtusuario->setText(nome);
        w->txtsenha->setText(senha);
        w->cmdadicionar->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, message);
        QCOMPARE(dlg::shown()[0].style, int(message == kVazio ? dlg::Exclamation : dlg::Critical));
        QCOMPARE(dlg::shown()[0].title, QString("Login"));
        QCOMPARE(contarUsuarios(), 0);
    }

    // Each entry keeps its user's key: picking "ana" after "mariana" shows and
    // updates ana only. The password is never shown; an empty password box
    // keeps the stored one.
    void pickAndUpdateByKey()
    {
        // Insert order sets the list order: mariana is row 0 and ana is row 1. Picking row 1 must
        // load ana's key, not the first row's.
        const qint64 mariana = usuario("mariana", hashPw);
        const qint64 ana = usuario("ana", hashPw);
        auto *w = abrir();
        QCOMPARE(lista(w), (QStringList{"mariana", "ana"}));
        w->lstusuarios->setCurrentRow(1);
        QCOMPARE(w->txtcodigo->text(), QString::number(ana));
        QCOMPARE(w->txtusuario->text(), QString("ana"));
        // Picking a user leaves the password box empty, so a stored hash is never put into it.
        QVERIFY(w->txtsenha->text().isEmpty());
        QVERIFY(w->cdmatualizar->isEnabled());

        // A name without the password: the stored hash stays and still logs in.
        w->txtusuario->setText("anabela");
        w->cdmatualizar->click();
        QCOMPARE(dlg::shownTexts(), QStringList{"Dados atualizados com sucesso!"});
        QCOMPARE(dlg::shown()[0].style, int(dlg::Information));
        // Both users still hold hashPw: only the picked row changed, and only its name.
        QCOMPARE(senhaGuardada("anabela"), hashPw);
        QCOMPARE(senhaGuardada("mariana"), hashPw);
        QCOMPARE(data::conexao().scalar("SELECT nome FROM login WHERE codigo = ?", {mariana}).toString(),
                 QString("mariana"));
        dlg::clearShown();
        // Logging in with the old password under the new name proves the stored hash was kept
        // unchanged.
        QCOMPARE(usuarios::entrar("anabela", "pw"), usuarios::Acesso::Liberado);

        // A new password is stored as its hash; a second save works on the row as saved.
        w->txtsenha->setText("nova");
        w->cdmatualizar->click();
        QCOMPARE(dlg::shownTexts(), QStringList{"Dados atualizados com sucesso!"});
        // A save with a new password clears the password box afterwards.
        QVERIFY(w->txtsenha->text().isEmpty());
        QVERIFY(conferirSenha("nova", senhaGuardada("anabela")));
        QCOMPARE(senhaGuardada("mariana"), hashPw);
        // The list shows the old name until it is refilled.
        QCOMPARE(lista(w), (QStringList{"mariana", "ana"}));
    }

    void updateRefusals_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        // Update refusals mirror the add path, except for the name clash. "MARIANA" matches
        // mariana when case is ignored, and here it is refused with the Critical style, whereas
        // adding a duplicate used Exclamation.
        QTest::newRow("empty name") << ""
                                    << "" << kVazio << int(dlg::Exclamation);
        QTest::newRow("refused character") << "ana#"
                                           << "" << kRecusados << int(dlg::Critical);
        QTest::newRow("other user's name") << "MARIANA"
                                           << "" << kRepetido << int(dlg::Critical);
    }
    void updateRefusals()
    {
        QFETCH(QString, nome);
        QFETCH(QString, senha);
        QFETCH(QString, message);
        QFETCH(int, style);
        usuario("mariana", hashPw);
        usuario("ana", hashPw);
        auto *w = abrir();
        // Row 1 is ana, so every refusal must leave ana's row untouched.
        w->lstusuarios->setCurrentRow(1);
        w->txtusuario->setText(nome);
        w->txtsenha->setText(senha);
        w->cdmatualizar->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, message);
        QCOMPARE(dlg::shown()[0].style, style);
        QCOMPARE(senhaGuardada("ana"), hashPw); // nothing saved
    }

    // A row changed since the pick is not overwritten.
    void updateOfAChangedRow()
    {
        const qint64 ana = usuario("ana", hashPw);
        usuario("bia", hashPw);
        auto *w = abrir();
        w->lstusuarios->setCurrentRow(0);
        // The name is changed directly in the table after the pick, so the row no longer matches
        // what the window loaded. The save then shows data::textoRegistroAlterado() and leaves
        // "ana2" in place.
        data::conexao().exec("UPDATE login SET nome = 'ana2' WHERE codigo = ?", {ana});
        w->txtusuario->setText("ana3");
        w->cdmatualizar->click();
        QCOMPARE(dlg::shownTexts(), QStringList{data::textoRegistroAlterado()});
        QCOMPARE(data::conexao().scalar("SELECT nome FROM login WHERE codigo = ?", {ana}).toString(), QString("ana2"));
    }

    void removal()
    {
        usuario("ana", hashPw);
        auto *w = abrir();
        // The last user stays, without a question.
        w->lstusuarios->setCurrentRow(0);
        // With only one user, removal is refused with kUltimo before any Yes/No question, so only
        // one dialog is recorded.
        w->cdmremover->click();
        QCOMPARE(dlg::shownTexts(), QStringList{kUltimo});
        QCOMPARE(contarUsuarios(), 1);

        dlg::clearShown();
        const qint64 bia = usuario("bia", hashPw);
        // listar refills the list so that bia appears. After the refill no row is selected, so the
        // next click finds nothing to remove.
        w->listar();
        // Nothing selected: nothing happens.
        w->cdmremover->click();
        QVERIFY(dlg::shown().isEmpty());

        // "No" removes nothing but refills the list and clears its selection.
        w->lstusuarios->setCurrentRow(1);
        // dlg::answer sets the reply that the next question will return, here No.
        dlg::answer(dlg::No);
        w->cdmremover->click();
        QCOMPARE(dlg::shownTexts(),
                 QStringList{"tem certeza que deseja remover bia e todos os seus produtos do banco de dados?"});
        // The question combines the YesNo and Question flags in its style.
        QCOMPARE(dlg::shown()[0].style, int(dlg::YesNo) | int(dlg::Question));
        QCOMPARE(contarUsuarios(), 2);
        QCOMPARE(lista(w), (QStringList{"ana", "bia"}));
        QVERIFY(w->lstusuarios->selectedItems().isEmpty());

        // Yes removes the selected user, whatever the name box holds.
        dlg::clearShown();
        w->lstusuarios->setCurrentRow(1);
        QVERIFY(w->cdmatualizar->isEnabled());
        // The name box is set to the other user's name to show that removal follows the selected
        // entry's key, not the box's text.
        w->txtusuario->setText("ana");
        dlg::answer(dlg::Yes);
        w->cdmremover->click();
        // Only the question is recorded: a successful removal shows no further dialog.
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(data::conexao().scalar("SELECT count(*) FROM login WHERE codigo = ?", {bia}).toInt(), 0);
        QCOMPARE(lista(w), QStringList{"ana"});
        // Once the removed user is gone, nothing is picked, so the update button is disabled
        // again.
        QVERIFY(!w->cdmatualizar->isEnabled());
    }

    // The start-up switch is the table's value; a failed write puts the box back.
    void startupSwitch()
    {
        // exigirlogin holds '1' or '0' as text, and the check box starts from that value.
        data::conexao().exec("UPDATE login_inicia SET exigirlogin = '1'");
        auto *w = abrir();
        QVERIFY(w->chkusuario->isChecked());
        w->chkusuario->click();
        QCOMPARE(data::conexao().scalar("SELECT exigirlogin FROM login_inicia").toString(), QString("0"));
        w->chkusuario->click();
        QCOMPARE(data::conexao().scalar("SELECT exigirlogin FROM login_inicia").toString(), QString("1"));
        // With the row deleted, the write changes nothing. The box flips back to checked and no
        // dialog is shown.
        data::conexao().exec("DELETE FROM login_inicia");
        w->chkusuario->click();
        QVERIFY(w->chkusuario->isChecked());
        QVERIFY(dlg::shown().isEmpty());
    }
};

FENVORA_TEST_MAIN(FrmgerenciarloginTest)
#include "frmgerenciarlogin_test.moc"
