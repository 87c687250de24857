#include "data/conexao.h"
#include "data/funcbasicas.h"
#include "data/settings.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/registry.h"
#include "platform/savefile.h"
#include "shell/configsoft.h"
#include "shell/frmconfigsoft.h"
#include "shell/frmprincipal.h"
#include "testenv.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace k = settings::key;

namespace {

void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmconfigsoft *abrir()
{
    auto *w = forms::form<frmconfigsoft>();
    w->show();
    return w;
}

// The focus leaves a field, as when the user tabs away from it.
void sair(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

QString autostart()
{
    QFile f(registry::autostartFile(configsoft::kValorRun));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString run()
{
    return lerregistro(configsoft::kChaveRun, configsoft::kValorRun);
}

} // namespace

class FrmconfigsoftTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }
    void cleanup()
    {
        forms::closeAll();
        settle();
    }

    // Opening the window runs the handlers of the controls it changes.
    void loadRewritesTheKeys()
    {
        settings::set(k::RedeLocal, "/rede/dados.vldat"); // "EmRede" never written
        settings::set(k::Iniciar, "1");
        settings::set(k::Corescolhida, "1");
        settings::set(k::Ordem, "DESC");
        frmconfigsoft *w = abrir();
        QCOMPARE(settings::get(k::EmRede), QString("0"));
        QCOMPARE(settings::get(k::RedeLocal), QString("SemRede"));
        QCOMPARE(w->txtbd->text(), configsoft::bancolocal());
        QVERIFY(!w->chkrede->isChecked() && !w->txtbd->isEnabled() && !w->cmdlocal->isEnabled());
        // The colours from the stored positions (defaults where none is stored).
        QCOMPARE(settings::get(k::CorFundo1), QString("12648447"));
        QCOMPARE(settings::get(k::Corescolhida2), QString("0"));
        QCOMPARE(settings::get(k::CorFundo2), QString("16777215"));
        QCOMPARE(settings::get(k::Corescolhidafonte), QString("9"));
        QCOMPARE(settings::get(k::Corfonte), QString("0"));
        QVERIFY(w->optcorfundo1[1]->isChecked() && w->optdesc->isChecked());
        // The switches that are on are stored again; "Ordem" stays "DESC".
        for (const settings::Key *key : {&k::AlertasVencimento, &k::AtualizarSaldo, &k::ExibirDicaDoDia})
            QVERIFY2(settings::has(key->section, key->name), key->name);
        QCOMPARE(settings::get(k::Ordem), QString("DESC"));
        // "Iniciar" on: the autostart entry starts the running executable.
        QVERIFY(w->chkiniciar->isChecked());
        QCOMPARE(run(), QCoreApplication::applicationFilePath());
        QVERIFY(autostart().contains("Exec=\"" + QCoreApplication::applicationFilePath() + "\""));
        QVERIFY(autostart().contains("Categories=Office;Finance;"));
        w->chkiniciar->click();
        QCOMPARE(settings::get(k::Iniciar), QString("0"));
        QCOMPARE(run(), QString());
        QVERIFY(!QFile::exists(registry::autostartFile(configsoft::kValorRun)));
    }

    // Values the window never writes leave their controls as they start.
    void unexpectedValues()
    {
        settings::set(k::Corescolhida, "12");
        settings::set(k::Corescolhidafonte, "x");
        settings::set(k::TamanhoFonte, "20");
        settings::set(k::ExibirDicaDoDia, "2");
        settings::set(k::AtualizarSaldo, "0");
        settings::set(k::EmRede, "1");
        settings::set(k::RedeLocal, "/rede/dados.vldat");
        frmconfigsoft *w = abrir();
        for (QToolButton *b : w->optcorfundo1)
            QVERIFY(!b->isChecked());
        for (QToolButton *b : w->optcorfonte)
            QVERIFY(!b->isChecked());
        QVERIFY(!settings::has(k::CorFundo1.section, k::CorFundo1.name));
        QVERIFY(!settings::has(k::Corfonte.section, k::Corfonte.name));
        QCOMPARE(w->cboftamanho->currentIndex(), -1);
        QCOMPARE(w->cboftamanho->count(), 8);
        QVERIFY(!w->chkdica->isChecked());
        QCOMPARE(settings::get(k::ExibirDicaDoDia), QString("2"));
        QVERIFY(!w->chkatualizar->isChecked());
        // On the network: the path stays and can be changed.
        QVERIFY(w->chkrede->isChecked() && w->txtbd->isEnabled() && w->cmdlocal->isEnabled());
        QCOMPARE(w->txtbd->text(), QString("/rede/dados.vldat"));
        QCOMPARE(settings::get(k::RedeLocal), QString("/rede/dados.vldat"));
    }

    // A choice the store could not keep is told, and the old value stays.
    void failedSaveIsTold()
    {
        frmconfigsoft *w = abrir();
        QVERIFY(w->chkalertavenc->isChecked());
        dlg::clearShown();
        savefile::testing::inject({savefile::testing::Step::Rename, EACCES});
        w->chkalertavenc->click();
        savefile::testing::clear();
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown()[0].text.startsWith("Ocorreu o seguinte erro ao tentar salvar o arquivo: "));
        QCOMPARE(settings::get(k::AlertasVencimento), QString("1"));
    }

    void swatchesStorePositionAndColour()
    {
        frmconfigsoft *w = abrir();
        QVERIFY(w->optcorfonte[9]->isChecked());
        w->optcorfundo1[1]->click();
        QCOMPARE(settings::get(k::Corescolhida), QString("1"));
        QCOMPARE(settings::get(k::CorFundo1), QString("12648447"));
        w->optcorfonte[10]->click();
        QCOMPARE(settings::get(k::Corescolhidafonte), QString("10"));
        QCOMPARE(settings::get(k::Corfonte), QString("33023"));
        QVERIFY(!w->optcorfonte[9]->isChecked());
        w->optcorfundo2[11]->click();
        QCOMPARE(settings::get(k::CorFundo2), QString("8388608"));
        w->optasc->click();
        QCOMPARE(settings::get(k::Ordem), QString("ASC"));
        w->optdesc->click();
        QCOMPARE(settings::get(k::Ordem), QString("DESC"));
    }

    // The font lists take choices only, stored when the list is left; the
    // name lines are stored when left, an empty line as empty.
    void fieldsStoredWhenLeft()
    {
        frmconfigsoft *w = abrir();
        QCOMPARE(w->cboftamanho->currentText(), QString("10"));
        QVERIFY(w->cboffonte->count() > 0);
        w->cboftamanho->setFocus();
        QTest::keyClicks(w->cboftamanho, "16");
        QCOMPARE(w->cboftamanho->currentText(), QString("10"));
        const QString fonte = w->cboffonte->itemText(w->cboffonte->count() - 1);
        const int antes = w->cboffonte->currentIndex();
        QTest::keyClicks(w->cboffonte, fonte.left(3));
        QCOMPARE(w->cboffonte->currentIndex(), antes);
        w->cboftamanho->setCurrentIndex(3);
        sair(w->cboftamanho);
        QCOMPARE(settings::get(k::TamanhoFonte), QString("12"));
        w->txtnome->clear();
        sair(w->txtnome);
        QVERIFY(settings::has(k::Nome.section, k::Nome.name));
        QCOMPARE(settings::get(k::Nome), QString());
        // Closing with the focus still in a list stores its choice.
        w->cboffonte->setFocus();
        w->cboffonte->setCurrentIndex(w->cboffonte->count() - 1);
        w->cmdsair->click();
        settle();
        QVERIFY(!forms::loaded<frmconfigsoft>());
        QCOMPARE(settings::get(k::Fontenome), fonte);
    }

    void networkDatabase()
    {
        data::abrirconexao(); // makes the local file
        frmconfigsoft *w = abrir();
        // Ticked with no file chosen: the local file through its full path.
        w->chkrede->click();
        QCOMPARE(settings::get(k::EmRede), QString("1"));
        QCOMPARE(settings::get(k::RedeLocal), configsoft::bancolocal());
        data::abrirconexao();
        QVERIFY(data::conexao().isOpen());
        QCOMPARE(data::arquivobanco().caminho, configsoft::bancolocal());
        // Cancelling before any choice changes nothing.
        w->cmdlocal->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].kind, QString("open"));
        QCOMPARE(dlg::shown()[0].title, QString("Abrir Banco de dados em rede"));
        QCOMPARE(dlg::shown()[0].text, QString("Arquivos de Banco de dados do software|*.vldat"));
        QCOMPARE(settings::get(k::RedeLocal), configsoft::bancolocal());
        // A name that does not exist is stored as it is.
        dlg::answer(QString("/servidor/novo.vldat"));
        w->cmdlocal->click();
        QCOMPARE(w->txtbd->text(), QString("/servidor/novo.vldat"));
        QCOMPARE(settings::get(k::RedeLocal), QString("/servidor/novo.vldat"));
        // Cancelling after a choice in the same visit applies that choice again.
        settings::set(k::RedeLocal, "/outro.vldat");
        w->cmdlocal->click();
        QCOMPARE(settings::get(k::RedeLocal), QString("/servidor/novo.vldat"));
        w->chkrede->click();
        QCOMPARE(settings::get(k::RedeLocal), QString("SemRede"));
        QCOMPARE(w->txtbd->text(), configsoft::bancolocal());
    }

    // The switches mark the main window's menu items and store their keys.
    void switchesMarkTheMenu()
    {
        data::abrirconexao();
        auto *p = forms::form<frmprincipal>();
        frmconfigsoft *w = abrir();
        QVERIFY(p->mnualertavenc->isChecked());
        w->chkalertavenc->click();
        QVERIFY(!p->mnualertavenc->isChecked());
        QCOMPARE(settings::get(k::AlertasVencimento), QString("0"));
        w->chkatualizar->click();
        QVERIFY(!p->mnuatualizarsaldo->isChecked());
        QCOMPARE(settings::get(k::AtualizarSaldo), QString("0"));
        w->chkdica->click();
        QVERIFY(!p->mnudicadia->isChecked());
        QCOMPARE(settings::get(k::ExibirDicaDoDia), QString("0"));
        w->chkiniciar->click();
        QVERIFY(p->mnuiniciar->isChecked());
        QCOMPARE(run(), QCoreApplication::applicationFilePath());
        // The menu item makes the same writes.
        p->mnuiniciar->trigger();
        QVERIFY(!p->mnuiniciar->isChecked());
        QCOMPARE(settings::get(k::Iniciar), QString("0"));
        QCOMPARE(run(), QString());
        QVERIFY(autostart().isEmpty());
        p->mnuiniciar->trigger();
        QCOMPARE(settings::get(k::Iniciar), QString("1"));
        QVERIFY(!autostart().isEmpty());
        // A store that cannot be written: said so, and nothing changes.
        dlg::clearShown();
        savefile::testing::inject({savefile::testing::Step::Write, ENOSPC, 0});
        p->mnuiniciar->trigger();
        savefile::testing::clear();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, "Ocorreu o seguinte erro ao tentar salvar o arquivo: a gravação parou após 0 "
                                       "bytes: " +
                                           qt_error_string(ENOSPC));
        QVERIFY(p->mnuiniciar->isChecked());
        QCOMPARE(settings::get(k::Iniciar), QString("1"));
        QCOMPARE(run(), QCoreApplication::applicationFilePath());
        QVERIFY(!autostart().isEmpty());
        // Opened from the movements' button and the pop-up menus as well.
        w->close();
        settle();
        p->cmdconfbanc->click();
        QVERIFY(forms::loaded<frmconfigsoft>() && forms::form<frmconfigsoft>()->isVisible());
    }
};

FENVORA_TEST_MAIN(FrmconfigsoftTest)
#include "frmconfigsoft_test.moc"
