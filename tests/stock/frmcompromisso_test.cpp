/*
 * Qt Test suite that drives the appointment list window and its add/edit dialog against a fresh
 * database and a clock fixed by the test. Rows are seeded straight into the compromisso table, the
 * forms are worked through buttons, keys and mouse clicks, and the results are read back from the
 * list model, the recorded message boxes and single table cells. Each test starts from init's
 * fresh environment at 09:00 on kHoje, and cleanup closes every form and flushes deferred deletes,
 * so no window or dialog carries over between tests. Dates are stored as yyyy/MM/dd and shown as
 * dd/MM/yyyy, with a day count measured from the clock.
 */
#include "data/conexao.h"
#include "ledgertest.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "stock/compromissos.h"
#include "stock/frmcadcompromisso.h"
#include "stock/frmcompromisso.h"
#include "testenv.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

using ledgertest::db;

namespace {

// The day every test's clock starts on; each "dias" count below is measured from it, so 05/03/2026
// shows -10 and 20/03/2026 shows 5.
const QDate kHoje(2026, 3, 15);

// Seeds a row directly, bypassing the dialog, with hora fixed at 10:00 and descricao "d". The date
// goes in the stored yyyy/MM/dd form, or empty for an undated row.
void novo(const QString &data, const QString &titulo, const QString &local = "Sala")
{
    data::insert(db(), "compromisso",
                 {{"data", data}, {"hora", "10:00"}, {"titulo", titulo}, {"local", local}, {"descricao", "d"}});
}

// Posted DeferredDelete events are not delivered by processEvents alone, so the explicit send lets
// forms scheduled for deletion be destroyed before a forms::loaded check.
void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Goes through forms::form rather than a stored pointer, so each call sees the instance current at
// that moment, including one loaded anew after the window was closed.
frmcompromisso *lista()
{
    return forms::form<frmcompromisso>();
}

// The list's rows, one "date|time|title|place|days" text each.
QStringList linhas(ListView *l)
{
    QStringList out;
    const ListModel *m = l->listModel();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->text(r, c);
        out << cells.join('|');
    }
    return out;
}

// Column 2 holds the title; returns -1 when no row has that title.
int linhaDe(const QString &titulo)
{
    const ListModel *m = lista()->lstcompromisso->listModel();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->text(r, 2) == titulo)
            return r;
    return -1;
}

void selecionar(const QString &titulo)
{
    lista()->lstcompromisso->selectRow(linhaDe(titulo));
}

// Only the title is a bound parameter; the column name is spliced into the SQL text. COLLATE
// BINARY makes the match exact, so "Dentista" does not also find "DENTISTA".
QString coluna(const QString &titulo, const QString &col)
{
    return db().scalar("SELECT [" + col + "] FROM compromisso WHERE titulo = ? COLLATE BINARY", {titulo}).toString();
}

// Returns false if the window does not become active within QTest's wait. Focus and shortcut
// checks depend on an active window, so callers assert the result.
bool ativa(QWidget *w)
{
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

} // namespace

// Each private slot is a test case; QtTest runs init before and cleanup after every one.
class FrmCompromissoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A fixed clock makes the day counts in the list repeatable.
    void init()
    {
        testenv::fresh();
        appclock::set(QDateTime(kHoje, QTime(9, 0)));
    }
    void cleanup()
    {
        // Closes any form a test left open, then settles so its deletion has happened before the
        // next init.
        forms::closeAll();
        settle();
    }

    void listShowsEveryAppointmentByDate()
    {
        novo("2026/03/16", "Amanhã");
        novo("2026/03/05", "Passado", "Centro");
        novo("2026/03/15", "Hoje");
        novo("", "Sem data");
        // mostrarcompromissos shows the window, while lista() alone only loads it, as later tests
        // rely on.
        mostrarcompromissos();
        frmcompromisso *w = lista();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Lista de compromissos"));
        QCOMPARE(w->lbltopo->text(), QString("Exibindo todos os compromissos"));
        // Rows come sorted by date with the undated row first and a blank day count; "-10 dias" is
        // 05/03 against the 15/03 clock.
        QCOMPARE(linhas(w->lstcompromisso),
                 (QStringList{"|10:00|Sem data|Sala|", "05/03/2026|10:00|Passado|Centro|-10 dias",
                              "15/03/2026|10:00|Hoje|Sala|0 dias", "16/03/2026|10:00|Amanhã|Sala|1 dias"}));
        QCOMPARE(w->lstcompromisso->font().family(), QString("Arial"));
        QCOMPARE(w->lstcompromisso->font().pointSize(), 12);
        // Both filter boxes start empty, and the first one takes the focus once the window is
        // active.
        QVERIFY(w->cbodata1->isEmpty() && w->cbodata2->isEmpty());
        QVERIFY(ativa(w));
        QCOMPARE(w->focusWidget(), w->cbodata1->lineEdit());
        QVERIFY(w->minimumSize() == w->maximumSize()); // fixed size

        // The counts follow the clock of the fill.
        appclock::set(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
        // Refilling with the clock moved to 16/03 turns Amanhã's count from 1 to 0, so counts are
        // computed at fill time, not stored.
        w->cmdtudo->click();
        QCOMPARE(w->lstcompromisso->listModel()->text(3, 4), QString("0 dias"));

        // The print and save actions are checked both on the toolbar, by object name, and in the
        // menu.
        for (const char *k : {"imprimir", "html", "txt"})
            QVERIFY(w->tbrbarra->findChild<QAction *>(k)->isEnabled());
        for (QAction *a : {w->mnuimprimir, w->mnuhtml, w->mnutxt})
            QVERIFY(a->isEnabled());
    }

    void filterBetweenTwoDates()
    {
        novo("2026/12/31", "fim");
        novo("2026/12/01", "inicio");
        novo("2026/11/30", "antes");
        frmcompromisso *w = lista();
        w->show();

        // An empty date box stops the filter; the list stays as it was.
        w->cbodata1->setText("01/12/2026");
        w->cmdfiltrar->click();
        QCOMPARE(dlg::shownTexts(), QStringList{"As datas devem ser preenchidas!"});
        QCOMPARE(dlg::shown().first().title, QString("Erro"));
        QCOMPARE(dlg::shown().first().style, int(dlg::Exclamation));
        QCOMPARE(w->lstcompromisso->listModel()->rowCount(), 3);
        QCOMPARE(w->lbltopo->text(), QString("Exibindo todos os compromissos"));

        // Each case gives the two boxes, the header suffix and the expected row count; the suffix
        // is the span from the first date to the second.
        struct Case {
            const char *de, *ate, *cabecalho;
            int linhas;
        };
        // 01/12 to 31/12 is 30 days and keeps two rows; a single day gives 0 and one row; reversed
        // bounds give -30 but still match both rows, so the filter accepts dates in either order.
        // Row 0 is always "inicio", being the earliest match.
        for (const Case &c :
             {Case{"01/12/2026", "31/12/2026", " - 30 dias", 2}, Case{"01/12/2026", "01/12/2026", " - 0 dias", 1},
              Case{"31/12/2026", "01/12/2026", " - -30 dias", 2}}) {
            w->cbodata1->setText(c.de);
            w->cbodata2->setText(c.ate);
            w->cmdfiltrar->click();
            QCOMPARE(w->lbltopo->text(),
                     QString("Filtrando dados entre as datas de ") + c.de + " e " + c.ate + c.cabecalho);
            QCOMPARE(w->lstcompromisso->listModel()->rowCount(), c.linhas);
            QCOMPARE(w->lstcompromisso->listModel()->text(0, 2), QString("inicio"));
        }
        // "Show all" drops the filter and restores the header.
        w->cmdtudo->click();
        QCOMPARE(w->lstcompromisso->listModel()->rowCount(), 3);
        QCOMPARE(w->lbltopo->text(), QString("Exibindo todos os compromissos"));
    }

    // Adding through the dialog: trims, the untouched description, the
    // dialog closes and the full list comes back even after a filter.
    void addThroughTheDialog()
    {
        novo("2026/01/01", "Antigo");
        frmcompromisso *w = lista();
        w->show();
        w->cbodata1->setText("01/03/2026");
        w->cbodata2->setText("31/03/2026");
        w->cmdfiltrar->click();
        // The filter is set so no row shows, to prove the save restores the full list rather than
        // refilling under the filter.
        QCOMPARE(w->lstcompromisso->listModel()->rowCount(), 0);

        // botao triggers a toolbar action by its object name.
        w->botao("novo");
        frmcadcompromisso *d = forms::form<frmcadcompromisso>();
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowTitle(), QString("Cadastrar novo compromisso"));
        QCOMPARE(d->cmdok->text(), QString("&Adicionar compromisso"));
        QVERIFY(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(d->txthora->maxLength(), 20);
        QCOMPARE(d->txttitulo->maxLength(), 150);
        QCOMPARE(d->txtlocal->maxLength(), 150);
        d->cbodata->setText("20/03/2026");
        d->txthora->setText("  14:30 ");
        d->txttitulo->setText("  Dentista  ");
        d->txtlocal->setText(" Centro ");
        d->txtdescricao->setPlainText("  levar exames\nem jejum  ");
        // Date, hour, title and place are trimmed on save while the description is stored exactly
        // as typed.
        d->cmdok->click();
        settle();
        // A successful save shows no message and closes the dialog.
        QVERIFY(dlg::shown().isEmpty());
        QVERIFY(!forms::loaded<frmcadcompromisso>());
        QCOMPARE(coluna("Dentista", "data"), QString("2026/03/20"));
        QCOMPARE(coluna("Dentista", "hora"), QString("14:30"));
        QCOMPARE(coluna("Dentista", "local"), QString("Centro"));
        QCOMPARE(coluna("Dentista", "descricao"), QString("  levar exames\nem jejum  "));
        QCOMPARE(w->lbltopo->text(), QString("Exibindo todos os compromissos"));
        // 01/01/2026 is 73 days before 15/03 (31 + 28 + 14), hence "-73 dias"; the new row is five
        // days ahead.
        QCOMPARE(linhas(w->lstcompromisso),
                 (QStringList{"01/01/2026|10:00|Antigo|Sala|-73 dias", "20/03/2026|14:30|Dentista|Centro|5 dias"}));
    }

    // The list window closed meanwhile is loaded, not shown, for the refresh.
    void saveLoadsAClosedListHidden()
    {
        lista()->botao("novo");
        frmcadcompromisso *d = forms::form<frmcadcompromisso>();
        // The list window is closed while the dialog stays open, so the save must load it again to
        // refresh it.
        lista()->close();
        settle();
        QVERIFY(!forms::loaded<frmcompromisso>());
        d->txttitulo->setText("Novo");
        d->cmdok->click();
        settle();
        QVERIFY(forms::loaded<frmcompromisso>());
        QVERIFY(!lista()->isVisible());
        // Only a title was typed; the date saved is the clock's day, and hour and place stay
        // empty.
        QCOMPARE(linhas(lista()->lstcompromisso), QStringList{"15/03/2026||Novo||0 dias"});
    }

    // Editing: the opener fills the fields from the selected row and locks
    // the title; a title holding "%" reaches only itself.
    void editThroughTheDialog()
    {
        // "50%" and "500" differ only where "%" stands, so the later checks show that the update
        // reaches only the row whose title is exactly "50%".
        novo("2026/03/20", "50%", "Sala 1");
        novo("2026/03/21", "500", "Sala 2");
        // The apostrophe in the title and the newline in the description must survive the round
        // trip into the dialog's fields.
        data::insert(
            db(), "compromisso",
            {{"data", "2026/03/22"}, {"hora", "8h"}, {"titulo", "O'Brien"}, {"local", "L"}, {"descricao", "a\nb"}});
        frmcompromisso *w = lista();
        w->show();

        // With nothing selected, the edit opener does nothing at all: no dialog, no message.
        w->editar(); // no row selected: nothing
        QVERIFY(!forms::loaded<frmcadcompromisso>());

        selecionar("O'Brien");
        w->editar();
        frmcadcompromisso *d = forms::form<frmcadcompromisso>();
        QCOMPARE(d->windowTitle(), QString("Editar compromisso"));
        QCOMPARE(d->cmdok->text(), QString("&Editar compromisso"));
        QCOMPARE(d->cbodata->text(), QString("22/03/2026"));
        QCOMPARE(d->txthora->text(), QString("8h"));
        QCOMPARE(d->txttitulo->text(), QString("O'Brien"));
        QCOMPARE(d->txtlocal->text(), QString("L"));
        QCOMPARE(d->txtdescricao->toPlainText(), QString("a\nb"));
        // The title is the key of the edit and cannot be changed in edit mode.
        QVERIFY(!d->txttitulo->isEnabled());

        ListView *l = w->lstcompromisso;
        const QPoint p = l->visualRect(l->model()->index(linhaDe("50%"), 2)).center();
        // A double click on another row while the dialog is open refills it with that row, here
        // the "50%" title.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p); // a double click: a click, then the second
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(d->txttitulo->text(), QString("50%"));
        d->txtlocal->setText(" Sala nova ");
        d->cbodata->setText("25/03/2026");
        d->cmdok->click();
        settle();
        QVERIFY(dlg::shown().isEmpty());
        QVERIFY(!forms::loaded<frmcadcompromisso>());
        QCOMPARE(coluna("50%", "local"), QString("Sala nova"));
        QCOMPARE(coluna("50%", "data"), QString("2026/03/25"));
        QCOMPARE(coluna("500", "local"), QString("Sala 2"));
        QCOMPARE(coluna("500", "data"), QString("2026/03/21"));
        // The edit updated in place; the row count is unchanged.
        QCOMPARE(ledgertest::linhas("compromisso"), 3);

        // The add opener after an edit unlocks the title; the fields stay.
        selecionar("500");
        w->editar();
        d = forms::form<frmcadcompromisso>();
        // The add opener reuses the same dialog instance, switches it to add mode and unlocks the
        // title, but keeps the fields already filled, which is why the new row inherits "Sala 2".
        w->adicionar();
        QCOMPARE(forms::form<frmcadcompromisso>(), d);
        QCOMPARE(d->cmdok->text(), QString("&Adicionar compromisso"));
        QVERIFY(d->txttitulo->isEnabled());
        QCOMPARE(d->txtlocal->text(), QString("Sala 2"));
        d->txttitulo->setText("501");
        d->cmdok->click();
        settle();
        QCOMPARE(coluna("501", "local"), QString("Sala 2"));
        QCOMPARE(ledgertest::linhas("compromisso"), 4);
    }

    // A failed save tells why, writes nothing and leaves the dialog on top with what was typed.
    void failedSavesKeepTheDialog()
    {
        novo("2026/03/20", "Dentista");
        frmcompromisso *w = lista();
        w->show();
        w->adicionar();
        frmcadcompromisso *d = forms::form<frmcadcompromisso>();
        d->cbodata->setText("21/03/2026");
        d->txthora->setText("9h");
        // After trimming, this title differs from the existing "Dentista" only in case, and the
        // save rejects it as a duplicate.
        d->txttitulo->setText(" DENTISTA ");
        d->txtlocal->setText("Outro");
        d->txtdescricao->setPlainText("retorno");
        QVERIFY(ativa(d));
        // The date box removes the on-top flag while it has the focus, so moving the focus to the
        // button first is what lets the on-top check below hold.
        d->cmdok->setFocus(); // the user presses OK: the date box, which holds the focus first, is left
        d->cmdok->click();
        settle();
        // The title the key takes for the same, in the program's words.
        QCOMPARE(dlg::shownTexts(),
                 QStringList{QString::fromUtf8(
                     "Já existe um compromisso com o título cadastrado, por favor digite outro título!")});
        QCOMPARE(dlg::shown().first().style, int(dlg::Critical));
        QCOMPARE(dlg::shown().first().title, QString("Erro"));
        // On failure, the dialog stays open and on top, and every field keeps exactly what was
        // typed, untrimmed.
        QVERIFY(d->isVisible() && d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(d->cbodata->text(), QString("21/03/2026"));
        QCOMPARE(d->txthora->text(), QString("9h"));
        QCOMPARE(d->txttitulo->text(), QString(" DENTISTA "));
        QCOMPARE(d->txtlocal->text(), QString("Outro"));
        QCOMPARE(d->txtdescricao->toPlainText(), QString("retorno"));
        QCOMPARE(ledgertest::linhas("compromisso"), 1);
        QCOMPARE(coluna("Dentista", "local"), QString("Sala"));

        // An edit whose row was changed after it was read.
        dlg::clearShown();
        selecionar("Dentista");
        w->editar();
        // The row is changed behind the dialog after the opener read it, so the save finds a
        // different row and reports data::textoRegistroAlterado.
        db().exec("UPDATE compromisso SET hora = '11:00'");
        d->txtlocal->setText("Consultório");
        d->cmdok->click();
        settle();
        QCOMPARE(dlg::shownTexts(),
                 QStringList{"Ocorreu o seguinte erro ao tentar editar os dados: " + data::textoRegistroAlterado()});
        QVERIFY(d->isVisible() && d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(d->txtlocal->text(), QString("Consultório"));
        // The failed edit wrote nothing: the place in the table is still the original.
        QCOMPARE(coluna("Dentista", "local"), QString("Sala"));

        // A row removed before the edit opener reads it is reported; the dialog is not filled.
        d->close();
        settle();
        dlg::clearShown();
        // The row is deleted while the list still shows it selected, so the opener's read fails
        // and no dialog is loaded.
        db().exec("DELETE FROM compromisso");
        w->editar();
        QCOMPARE(dlg::shownTexts(), QStringList{"Ocorreu o seguinte erro: " + data::textoRegistroAlterado()});
        QVERIFY(!forms::loaded<frmcadcompromisso>());
    }

    void removeAsksAndRemovesOnlyTheSelectedRow()
    {
        // "5_0", "500" and "550" are close titles, so the remaining rows show that a removal
        // touches only the selected one.
        novo("2026/03/20", "5_0");
        novo("2026/03/21", "500");
        novo("2026/03/22", "550");
        frmcompromisso *w = lista();
        w->show();

        w->remover(); // nothing selected: nothing asked
        QVERIFY(dlg::shown().isEmpty());

        selecionar("5_0");
        // dlg::answer sets the reply the next question box returns; a No leaves all three rows in
        // place.
        dlg::answer(dlg::No);
        w->remover();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown().first().text,
                 QString("Tem certeza que deseja remover o item selecionado do banco de dados?"));
        QCOMPARE(dlg::shown().first().title, QString("Remover"));
        QCOMPARE(dlg::shown().first().style, int(dlg::YesNo) | int(dlg::Question));
        QCOMPARE(ledgertest::linhas("compromisso"), 3);

        dlg::clearShown();
        w->cbodata1->setText("21/03/2026");
        w->cbodata2->setText("22/03/2026");
        w->cmdfiltrar->click();
        // Under the 21/03 to 22/03 filter, row 0 is "500".
        w->lstcompromisso->selectRow(0);
        dlg::answer(dlg::Yes);
        w->botao("remover");
        QCOMPARE(dlg::shown().size(), 1);
        // After a removal, the list refills unfiltered, so "5_0" reappears along with "550".
        QCOMPARE(linhas(w->lstcompromisso),
                 (QStringList{"20/03/2026|10:00|5_0|Sala|5 dias", "22/03/2026|10:00|550|Sala|7 dias"}));
        QCOMPARE(w->lbltopo->text(), QString("Exibindo todos os compromissos"));

        // A row changed since the list showed it is not removed, and the failure is told.
        dlg::clearShown();
        selecionar("550");
        // The row is changed after the list showed it, so the removal is refused, the error is
        // shown, and the list reloads with the new place.
        db().exec("UPDATE compromisso SET local = 'Outra' WHERE titulo = '550'");
        dlg::answer(dlg::Yes);
        w->remover();
        QCOMPARE(dlg::shownTexts().last(), "Ocorreu o seguinte erro: " + data::textoRegistroAlterado());
        QCOMPARE(ledgertest::linhas("compromisso"), 2);
        QCOMPARE(w->lstcompromisso->listModel()->text(linhaDe("550"), 3), QString("Outra")); // reloaded
    }

    // Alt plus exactly the letter: nothing with Shift or Ctrl besides.
    void altShortcuts()
    {
        novo("2026/03/20", "Dentista");
        frmcompromisso *w = lista();
        mostrarcompromissos();
        QVERIFY(ativa(w));
        selecionar("Dentista");
        // The same shortcuts are tried from the list, both date boxes and both buttons, to show
        // they work wherever the focus sits.
        for (QWidget *from : QList<QWidget *>{w->lstcompromisso, w->cbodata1->lineEdit(), w->cbodata2->lineEdit(),
                                              w->cmdfiltrar, w->cmdtudo}) {
            // Alt with Shift or Ctrl added must not fire the Alt+A or Alt+E shortcuts.
            QTest::keyClick(from, Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier);
            QTest::keyClick(from, Qt::Key_E, Qt::AltModifier | Qt::ControlModifier);
            QTest::keyClick(from, Qt::Key_N, Qt::AltModifier); // no shortcut of its own
            QVERIFY2(!forms::loaded<frmcadcompromisso>(), qPrintable(from->objectName()));
            // Plain Alt+E opens the dialog in edit mode for the selected row; it is closed and
            // settled before the next widget is tried.
            QTest::keyClick(from, Qt::Key_E, Qt::AltModifier);
            QVERIFY2(forms::loaded<frmcadcompromisso>(), qPrintable(from->objectName()));
            QCOMPARE(forms::form<frmcadcompromisso>()->cmdok->text(), QString("&Editar compromisso"));
            forms::form<frmcadcompromisso>()->close();
            settle();
        }
        dlg::answer(dlg::No);
        // Alt+R reaches the removal question; the No answer keeps the row.
        QTest::keyClick(w->lstcompromisso, Qt::Key_R, Qt::AltModifier);
        QCOMPARE(dlg::shownTexts(),
                 QStringList{"Tem certeza que deseja remover o item selecionado do banco de dados?"});
        QTest::keyClick(w->cmdtudo, Qt::Key_A, Qt::AltModifier);
        frmcadcompromisso *d = forms::form<frmcadcompromisso>();
        QCOMPARE(d->cmdok->text(), QString("&Adicionar compromisso"));

        // The dialog: Alt+I saves, Alt+C cancels, from any field or the window itself.
        QVERIFY(ativa(d));
        d->txttitulo->setText("Pelo teclado");
        for (QWidget *from : QList<QWidget *>{d->txthora, d->txtdescricao, d->cbodata->lineEdit(), d}) {
            QTest::keyClick(from, Qt::Key_I, Qt::AltModifier | Qt::ShiftModifier);
            QTest::keyClick(from, Qt::Key_C, Qt::AltModifier | Qt::ControlModifier);
        }
        QVERIFY(forms::loaded<frmcadcompromisso>());
        QCOMPARE(ledgertest::linhas("compromisso"), 1);
        QTest::keyClick(d->txtlocal, Qt::Key_I, Qt::AltModifier);
        settle();
        QVERIFY(!forms::loaded<frmcadcompromisso>());
        QCOMPARE(ledgertest::linhas("compromisso"), 2);

        w->adicionar();
        d = forms::form<frmcadcompromisso>();
        // Alt+C closes the dialog without writing anything.
        QTest::keyClick(d->txtdescricao, Qt::Key_C, Qt::AltModifier);
        settle();
        QVERIFY(!forms::loaded<frmcadcompromisso>());
        QCOMPARE(ledgertest::linhas("compromisso"), 2);
    }

    // Enter has no meaning of its own in the dialog; the description takes line breaks.
    void enterIsOrdinary()
    {
        lista()->adicionar();
        frmcadcompromisso *d = forms::form<frmcadcompromisso>();
        QVERIFY(ativa(d));
        d->txthora->setFocus();
        // Return neither saves nor moves the focus out of the hour field.
        QTest::keyClick(d->txthora, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d->txthora);
        d->txtdescricao->setFocus();
        QTest::keyClicks(d->txtdescricao, "a");
        QTest::keyClick(d->txtdescricao, Qt::Key_Return);
        QTest::keyClicks(d->txtdescricao, "b");
        // In the description, Return inserts a line break, and nothing is saved along the way.
        QCOMPARE(d->txtdescricao->toPlainText(), QString("a\nb"));
        QCOMPARE(ledgertest::linhas("compromisso"), 0);
        // The date box takes the dialog off the top while it has the focus.
        d->cbodata->setFocus();
        QVERIFY(!d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        d->txtlocal->setFocus();
        QVERIFY(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // The pop-up opens on the middle button, not the right one; its Ctrl keys act while the window is active.
    void popupMenu()
    {
        novo("2026/03/20", "Dentista");
        novo("2026/03/21", "Reunião");
        frmcompromisso *w = lista();
        mostrarcompromissos();
        QVERIFY(ativa(w));
        ListView *l = w->lstcompromisso;
        // Rows are sorted by date, so row 1 is "Reunião".
        const QPoint p = l->visualRect(l->model()->index(1, 2)).center();
        QTest::mouseClick(l->viewport(), Qt::RightButton, {}, p);
        QVERIFY(!w->mnupopup->isVisible());
        // The menu may open after the press returns, hence the waiting QTRY_VERIFY; the press also
        // selects the row under the cursor.
        QTest::mousePress(l->viewport(), Qt::MiddleButton, {}, p);
        QTRY_VERIFY(w->mnupopup->isVisible());
        QCOMPARE(l->selectedRow(), 1);
        w->mnupopup->close();
        QCOMPARE(w->mnupopup->title(), QString("popup"));
        QStringList itens;
        for (QAction *a : w->mnupopup->actions())
            itens << (a->isSeparator() ? QString("-") : a->text() + " " + a->shortcut().toString());
        QCOMPARE(itens,
                 (QStringList{"Adicionar compromisso Ctrl+N", "Editar compromisso Ctrl+E", "Remover compromisso Ctrl+R",
                              "-", "Imprimir lista Ctrl+I", "Salvar em HTML Ctrl+S", "Salvar em TXT Ctrl+T"}));

        QVERIFY(ativa(w));
        w->cbodata1->setFocus();
        // Ctrl+E works even from the date box's line edit and edits the row the middle press
        // selected.
        QTest::keyClick(w->cbodata1->lineEdit(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(forms::loaded<frmcadcompromisso>());
        QCOMPARE(forms::form<frmcadcompromisso>()->txttitulo->text(), QString("Reunião"));
    }

    void toolBarKeysMatchExactly()
    {
        frmcompromisso *w = lista();
        QStringList barra;
        for (QAction *a : w->tbrbarra->actions())
            barra << (a->isSeparator() ? QString("-") : a->objectName() + ":" + a->text() + ":" + a->toolTip());
        QCOMPARE(barra, (QStringList{"-", "novo:&Novo compromisso:Cadastrar novo compromisso",
                                     "editar:&Editar compromisso:Editar o compromisso selecionado",
                                     "remover:&Remover:Remove o compromisso selecionado", "-",
                                     "imprimir:&Imprimir lista:Imprimir a lista de compromisso",
                                     "html:&Salvar em HTML:Salva a lista de compromisso em html",
                                     "txt:Salvar em &TXT:Salva a lista de compromisso em txt"}));
        // botao matches the object name exactly: a different case or a trailing space finds no
        // action and opens nothing.
        w->botao("Novo");
        w->botao("novo ");
        QVERIFY(!forms::loaded<frmcadcompromisso>());
        w->tbrbarra->findChild<QAction *>("novo")->trigger();
        QVERIFY(forms::loaded<frmcadcompromisso>());
    }
};

FENVORA_TEST_MAIN(FrmCompromissoTest)
#include "frmcompromisso_test.moc"
