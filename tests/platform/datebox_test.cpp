/*
 * Tests of DateBox, a date field built on a line edit. They cover the value and its text with the
 * change signal, typing and then leaving the box, arrow keys that step one day within 01/01/0001
 * to 31/12/9999, the calendar popup, and deleting a window while the box has the focus. The focus
 * tests build a Janela, a shown and active window with a second line edit to move the focus to.
 * init resets the environment, and tests that depend on today's date set it first through
 * appclock::set.
 */
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/form.h"
#include "testenv.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// A window holding a DateBox and a second QLineEdit, so the focus can leave the box; both children
// are owned by w and deleted with it.
struct Janela {
    QWidget w;
    // Created in the member initializer with &w as parent, which works only because w is declared
    // before box and outro.
    DateBox *box = new DateBox(&w);
    QLineEdit *outro = new QLineEdit(&w);
    Janela()
    {
        auto *l = new QVBoxLayout(&w);
        l->addWidget(box);
        l->addWidget(outro);
        // Shown and activated so the tests can wait for an active window and send keys to the
        // focused box.
        w.show();
        w.activateWindow();
    }
};

} // namespace

class DateBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    void valueAndText()
    {
        DateBox box;
        QVERIFY(box.isEmpty());
        QCOMPARE(box.text(), QString());
        // Counts every dateChanged so the test can check which setters really change the value.
        QSignalSpy changed(&box, &DateBox::dateChanged);
        // Read as day/month/year with one digit allowed, so this is 5 March 2024, and the text
        // comes back padded to "05/03/2024".
        box.setText("5/3/2024");
        QCOMPARE(box.date(), QDate(2024, 3, 5));
        QCOMPARE(box.text(), QString("05/03/2024"));
        QCOMPARE(box.lineEdit()->text(), QString("05/03/2024"));
        box.setText("05/03/2024"); // the same value: no change signalled
        QCOMPARE(changed.size(), 1);
        // 31 February does not exist, so the box goes empty; that is the second change, setDate
        // the third and clear the fourth.
        box.setText("31/02/2024");
        QVERIFY(box.isEmpty());
        box.setDate(QDate(2024, 12, 1));
        box.clear();
        QCOMPARE(box.lineEdit()->text(), QString());
        QCOMPARE(changed.size(), 4);
    }

    void typing_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whileTyping"); // the value before the box is left
        QTest::addColumn<QString>("left");
        QTest::newRow("a whole date") << "" << "05/03/2024" << "05/03/2024" << "05/03/2024";
        QTest::newRow("digits only") << "" << "05032024" << "05/03/2024" << "05/03/2024";
        QTest::newRow("erased") << "01/01/2024" << "" << "" << "";
        // "05/0" is not a whole date: the old value stays while typing and again after leaving.
        QTest::newRow("half typed goes back") << "01/01/2024" << "05/0" << "01/01/2024" << "01/01/2024";
        QTest::newRow("letters refused") << "" << "ab05/03/2024" << "05/03/2024" << "05/03/2024";
    }
    void typing()
    {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(QString, whileTyping);
        QFETCH(QString, left);
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.box->setText(start);
        j.box->setFocus(Qt::TabFocusReason);
        // With all selected, the typed text replaces the start value; for an empty "typed" the
        // Delete key erases the selection instead.
        j.box->lineEdit()->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(j.box->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(j.box->lineEdit(), typed);
        QCOMPARE(j.box->text(), whileTyping);
        // Moving the focus to the other edit is what settles the text to its "left" value.
        j.outro->setFocus(Qt::TabFocusReason);
        QCOMPARE(j.box->text(), left);
        QCOMPARE(j.box->lineEdit()->text(), left);
    }

    void arrowsMoveByDays()
    {
        // 2024 is a leap year, so two Up presses from 28 February pass through 29 February to 1
        // March.
        appclock::set(QDateTime(QDate(2024, 2, 28), QTime(10, 0)));
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.box->setFocus(Qt::TabFocusReason);
        // An empty box takes today's date from appclock on the first arrow press.
        QTest::keyClick(j.box->lineEdit(), Qt::Key_Up); // empty: today
        QCOMPARE(j.box->date(), QDate(2024, 2, 28));
        QTest::keyClick(j.box->lineEdit(), Qt::Key_Up);
        QTest::keyClick(j.box->lineEdit(), Qt::Key_Up);
        QCOMPARE(j.box->text(), QString("01/03/2024"));
        QTest::keyClick(j.box->lineEdit(), Qt::Key_Down);
        QCOMPARE(j.box->text(), QString("29/02/2024"));

        // The arrows stop at the dates the ledgers hold.
        j.box->setDate(QDate(9999, 12, 31));
        QTest::keyClick(j.box->lineEdit(), Qt::Key_Up);
        QCOMPARE(j.box->text(), QString("31/12/9999"));
        j.box->setDate(QDate(1, 1, 1));
        QTest::keyClick(j.box->lineEdit(), Qt::Key_Down);
        QCOMPARE(j.box->text(), QString("01/01/0001"));
        // A year past 9999 gives no date at all, so the box is empty.
        j.box->setDate(QDate(10000, 1, 1)); // beyond: no date
        QVERIFY(j.box->isEmpty());
        QCOMPARE(j.box->calendar()->maximumDate(), QDate(9999, 12, 31));
    }

    void calendar()
    {
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(j.box->lineEdit(), Qt::Key_F4);
        QVERIFY(j.box->isCalendarOpen());
        QCOMPARE(j.box->calendar()->selectedDate(), QDate(2024, 5, 10)); // empty box: opens on today
        // Emitting clicked stands for a click on a day: the popup closes and the box takes that
        // date.
        Q_EMIT j.box->calendar()->clicked(QDate(2024, 5, 20));
        QVERIFY(!j.box->isCalendarOpen());
        QCOMPARE(j.box->text(), QString("20/05/2024"));
        j.box->openCalendar();
        QCOMPARE(j.box->calendar()->selectedDate(), QDate(2024, 5, 20));
        // Escape closes the popup and leaves the date as it was.
        QTest::keyClick(j.box->calendar(), Qt::Key_Escape);
        QVERIFY(!j.box->isCalendarOpen());
        QCOMPARE(j.box->text(), QString("20/05/2024"));
    }

    // A window deleted while its date box is being typed in: the text box
    // loses the focus as it goes, and nothing of the box may run by then.
    void windowDeletedWithTheFocus_data()
    {
        QTest::addColumn<bool>("inside"); // a window inside another, as the main window's
        QTest::newRow("a window of its own") << false;
        QTest::newRow("a window inside another") << true;
    }
    void windowDeletedWithTheFocus()
    {
        QFETCH(bool, inside);
        QWidget principal;
        // The Form is a plain child widget of principal in the nested case, or a top-level window
        // otherwise.
        auto *janela = new Form(inside ? &principal : nullptr, inside ? Qt::Widget : Qt::Window);
        auto *box = new DateBox(janela);
        auto *l = new QVBoxLayout(janela);
        l->addWidget(box);
        l->addWidget(new QLineEdit(janela));
        QWidget *top = inside ? &principal : janela;
        top->show();
        top->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(top));
        box->setFocus(Qt::TabFocusReason);
        // A half-typed date, so the box still has an edit to settle when it loses the focus.
        QTest::keyClicks(box->lineEdit(), "05/0");
        QCOMPARE(QApplication::focusWidget(), box->lineEdit());
        // The focus-out comes during the window's destruction.
        delete janela; // under the sanitizers, a call into the box after its destructor fails here
    }
};

FENVORA_TEST_MAIN(DateBoxTest)
#include "datebox_test.moc"
