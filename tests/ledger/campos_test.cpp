/*
 * Tests campos::Campos, which gives a window's input fields shared behaviour for Enter, colour and
 * Alt shortcuts. Janela builds a small window and registers one field of each kind: plain text,
 * money with and without the R$ prefix, a list without typing, a date box, and a field with
 * painting, Enter and shortcuts turned off. Each test sends real key and focus events and checks
 * text, background colour, focus and the window's on-top flag. Alt shortcuts go to the callback
 * passed to Campos, which records them in atalhos, while button clicks are counted separately so
 * the two can be told apart.
 */
#include "data/funcbasicas.h"
#include "ledger/campos.h"
#include "platform/datebox.h"
#include "testenv.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A small window with the kinds of field the entry windows have.
struct Janela {
    // Every widget below is a Qt child of w, so destroying the Janela frees them.
    QWidget w;
    QLineEdit *texto = new QLineEdit(&w);
    QLineEdit *valor = new QLineEdit(&w);
    QLineEdit *reais = new QLineEdit(&w);
    QComboBox *lista = new QComboBox(&w);
    DateBox *data = new DateBox(&w);
    QLineEdit *sem = new QLineEdit(&w); // no shortcuts, keeps its colour
    QPushButton *botao = new QPushButton("&Inserir", &w);
    campos::Campos *c;
    // Each key the Campos callback reports, in the order reported.
    QList<int> atalhos;
    int cliques = 0;

    Janela()
    {
        auto *l = new QVBoxLayout(&w);
        for (QWidget *x : std::initializer_list<QWidget *>{texto, valor, reais, lista, data, sem, botao})
            l->addWidget(x);
        lista->setEditable(true);
        lista->addItems({"Pendente", "Concluído"});
        lista->setEditText("Pendente");
        c = new campos::Campos(&w, [this](int k) { atalhos << k; });
        c->janela();
        // Fields are registered in layout order, and Enter moves along it: text to money, money to
        // reais, list to date box, date box to sem.
        c->campo(texto);
        c->dinheiro(valor);
        // Vazio::Reais makes this box show the R$ prefix when left, including "R$ 0,00" when
        // empty.
        c->dinheiro(reais, campos::Vazio::Reais);
        // Digitacao::Nenhuma stops typing into the editable list, so letters neither change the
        // text nor add items.
        c->campo(lista, {.digitacao = campos::Digitacao::Nenhuma});
        c->data(data);
        // This field opts out of repainting, Enter handling and shortcuts, and serves as the
        // control case in each test.
        c->campo(sem, {.pintura = campos::Pintura::Nenhuma, .enter = false, .atalhos = false});
        QObject::connect(botao, &QPushButton::clicked, [this] { ++cliques; });
        // After janelatopo the window starts with the stay-on-top flag set, as the date-box test
        // checks.
        janelatopo("ativo", &w);
        w.show();
        w.activateWindow();
    }
};

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Changing the on-top flag shows the window again; the offscreen platform
// does not hand it the activation back by itself, so the test does, as the
// window manager would.
bool reativar(QWidget *w)
{
    // A second, temporary window takes activation first, so reactivating w is a real change that
    // can be waited on.
    QWidget other;
    other.show();
    other.activateWindow();
    // Returning false makes the caller's QVERIFY report the failure.
    if (!QTest::qWaitForWindowActive(&other))
        return false;
    w->activateWindow();
    // Also requires w to be the application's active window, not only to have been reported active
    // once.
    return QTest::qWaitForWindowActive(w) && QApplication::activeWindow() == w;
}

} // namespace

class CamposTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    // Typing into a money box and leaving it. Keys: "^" is Home, "*" selects everything.
    void moneyBox_data()
    {
        QTest::addColumn<bool>("reais");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("third decimal refused") << false << ""
                                               << "12,345"
                                               << "12,34"
                                               << "12,34";
        QTest::newRow("digit before the comma") << false << ""
                                                << "12,34^9"
                                                << "912,34"
                                                << "912,34";
        QTest::newRow("second comma refused") << false << ""
                                              << "1,,2"
                                              << "1,2"
                                              << "1,20";
        // Points are accepted while typing and dropped on leaving: "1.2.3" becomes 123,00.
        QTest::newRow("points accepted") << false << ""
                                         << "1.2.3"
                                         << "1.2.3"
                                         << "123,00";
        // A lone point leaves as 0,00.
        QTest::newRow("only a point") << false << ""
                                      << "."
                                      << "."
                                      << "0,00";
        // Only digits, the comma and the point get through, so "a-1 b2" types as 12.
        QTest::newRow("letters, sign, blanks refused") << false << ""
                                                       << "a-1 b2"
                                                       << "12"
                                                       << "12,00";
        QTest::newRow("thousands") << false << ""
                                   << "1234,5"
                                   << "1234,5"
                                   << "1.234,50";
        QTest::newRow("starting with a comma") << false << ""
                                               << ",5"
                                               << ",5"
                                               << "0,50";
        QTest::newRow("entered and left empty") << false << ""
                                                << ""
                                                << ""
                                                << "0,00";
        // Entering a box that holds "1234,5" reformats it to "1.234,50" as soon as it gains focus.
        QTest::newRow("entering formats") << false << "1234,5"
                                          << ""
                                          << "1.234,50"
                                          << "1.234,50";
        QTest::newRow("a selection is replaced") << false << "12,34"
                                                 << "*5"
                                                 << "5"
                                                 << "5,00";
        QTest::newRow("reais: amount") << true << ""
                                       << "1234,5"
                                       << "1234,5"
                                       << "R$ 1.234,50";
        QTest::newRow("reais: empty") << true << ""
                                      << ""
                                      << ""
                                      << "R$ 0,00";
        // On entry the R$ prefix is removed so only the number is edited; leaving puts it back.
        QTest::newRow("reais: entering drops the sign") << true << "R$ 1.234,50"
                                                        << ""
                                                        << "1.234,50"
                                                        << "R$ 1.234,50";
    }
    void moneyBox()
    {
        QFETCH(bool, reais);
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        QLineEdit *box = reais ? j.reais : j.valor;
        box->setText(start);
        box->setFocus(Qt::TabFocusReason);
        // Goes one character at a time so that ^ and * act as commands between the typed
        // characters.
        for (QChar k : keys) {
            if (k == '^')
                QTest::keyClick(box, Qt::Key_Home);
            else if (k == '*')
                box->selectAll();
            else
                QTest::keyClicks(box, QString(k));
        }
        QCOMPARE(box->text(), typed);
        // A focused money box is yellow; moving focus to another field turns it white and applies
        // the format.
        QCOMPARE(campos::fundo(box), campos::amarelo());
        j.texto->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->text(), left);
        QCOMPARE(campos::fundo(box), campos::branco());
    }

    void formatBeforeSave()
    {
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.valor->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(j.valor, "1234,5");
        // concluir applies the leave formatting to the focused box without any focus change.
        j.c->concluir();
        QCOMPARE(j.valor->text(), QString("1.234,50"));
        j.valor->clear();
        j.c->concluir(); // an empty box stays empty for the required-field check
        QCOMPARE(j.valor->text(), QString());
    }

    // A field taken off the window is forgotten: entering a field that paints
    // the others white does not reach it.
    void removedField()
    {
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        // Repinta fields paint the other fields white when entered; this one is added after the
        // Janela's own fields.
        auto *outro = new QLineEdit(&j.w);
        outro->show();
        j.c->campo(outro, {.pintura = campos::Pintura::Repinta});
        j.texto->setFocus(Qt::TabFocusReason);
        j.valor->setFocus(Qt::TabFocusReason);
        // With texto deleted, entering outro still repaints valor white and touches no destroyed
        // widget.
        delete j.texto;
        j.texto = nullptr;
        outro->setFocus(Qt::TabFocusReason);
        QCOMPARE(focused(), outro);
        QCOMPARE(campos::fundo(outro), campos::amarelo());
        QCOMPARE(campos::fundo(j.valor), campos::branco());
    }

    void enterMovesOn()
    {
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.texto->setFocus(Qt::TabFocusReason);
        QTest::keyClick(j.texto, Qt::Key_Return);
        QCOMPARE(focused(), j.valor);
        QCOMPARE(campos::fundo(j.texto), campos::branco());
        QCOMPARE(campos::fundo(j.valor), campos::amarelo());
        QTest::keyClicks(j.valor, "7");
        // Key_Enter is the keypad key, distinct from Key_Return.
        QTest::keyClick(j.valor, Qt::Key_Enter); // the keypad's Enter too; the money box drops it
        QCOMPARE(j.valor->text(), QString("7,00"));
        QCOMPARE(focused(), j.reais);

        // A pick list without typing: Enter moves on, letters change nothing.
        j.lista->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(j.lista, "xyz");
        // Typed letters neither replace the text nor add an item.
        QCOMPARE(j.lista->currentText(), QString("Pendente"));
        QCOMPARE(j.lista->count(), 2);
        QTest::keyClick(j.lista, Qt::Key_Return);
        QCOMPARE(j.lista->currentText(), QString("Pendente"));
        // Enter from the list reaches the date box, which clears the on-top flag; reativar
        // restores activation before focus is checked.
        QVERIFY(reativar(&j.w)); // the date box took the window off the top
        QCOMPARE(focused(), j.data->lineEdit());

        // A field without Enter handling keeps the focus and its colour.
        j.sem->setFocus(Qt::TabFocusReason);
        QVERIFY(reativar(&j.w)); // leaving the date box put the window on top again
        QTest::keyClick(j.sem, Qt::Key_Return);
        QCOMPARE(focused(), j.sem);
        // Without painting, sem keeps the window palette's base colour even while focused.
        QCOMPARE(campos::fundo(j.sem), j.w.palette().color(QPalette::Base));
    }

    void altShortcuts()
    {
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.texto->setFocus(Qt::TabFocusReason);
        // Only plain Alt counts: Alt+Shift+C and Alt+Control+C are not reported.
        QTest::keyClick(j.texto, Qt::Key_C, Qt::AltModifier);
        QTest::keyClick(j.texto, Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(j.texto, Qt::Key_C, Qt::AltModifier | Qt::ControlModifier);
        QCOMPARE(j.atalhos, QList<int>({67}));
        // Alt+I reaches atalhos once and never also the button's own "&I".
        QTest::keyClick(j.data->lineEdit(), Qt::Key_I, Qt::AltModifier);
        QCOMPARE(j.atalhos, QList<int>({67, 73}));
        QCOMPARE(j.cliques, 0);
        // A field without shortcuts: Alt+I does nothing at all.
        j.sem->setFocus(Qt::TabFocusReason);
        QTest::keyClick(j.sem, Qt::Key_I, Qt::AltModifier);
        QCOMPARE(j.atalhos.size(), 2);
        QCOMPARE(j.cliques, 0);
        // The window itself: with the button focused its key goes to atalhos as well.
        j.botao->setFocus(Qt::TabFocusReason);
        QTest::keyClick(j.botao, Qt::Key_I, Qt::AltModifier);
        QCOMPARE(j.atalhos.size() + j.cliques, 3);
    }

    void dateBoxReleasesTheWindowFromTheTop()
    {
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        QVERIFY(j.w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        j.lista->setFocus(Qt::TabFocusReason);
        QTest::keyClick(j.lista, Qt::Key_Return); // into the date box
        // Entering the date box clears the on-top flag and paints the box yellow.
        QVERIFY(!j.w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(campos::fundo(j.data), campos::amarelo());
        // Showing the window again after the flag change does not count as leaving the box.
        QVERIFY(reativar(&j.w));
        QCOMPARE(focused(), j.data->lineEdit());
        QCOMPARE(campos::fundo(j.data), campos::amarelo());
        QVERIFY(!j.w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The calendar drop-down is part of the box.
        j.data->openCalendar();
        QVERIFY(j.data->isCalendarOpen());
        QCOMPARE(campos::fundo(j.data), campos::amarelo());
        // Emitting clicked stands in for picking a day in the drop-down.
        Q_EMIT j.data->calendar()->clicked(QDate(2024, 5, 20));
        QVERIFY(reativar(&j.w));
        QCOMPARE(focused(), j.data->lineEdit());
        QCOMPARE(campos::fundo(j.data), campos::amarelo());
        QVERIFY(!j.w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Return moves on to sem, which puts the flag back and paints the date box white.
        QTest::keyClick(j.data->lineEdit(), Qt::Key_Return);
        QVERIFY(reativar(&j.w));
        QCOMPARE(focused(), j.sem);
        QVERIFY(j.w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(campos::fundo(j.data), campos::branco());
    }
};

FENVORA_TEST_MAIN(CamposTest)
#include "campos_test.moc"
