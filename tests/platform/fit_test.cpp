// The fit pass on small windows placed in twips: the interface face, captions
// widened into free room or moving on their row, overlaps separated, controls
// kept inside their frames and windows, captions changed at run time, and
// the user's size kept.
#include "platform/fit.h"
#include "platform/form.h"
#include "platform/twips.h"
#include "testenv.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

const QString kLonga = QStringLiteral("Mostrar apenas os dados cadastrados entre:");

// A window of the given client size in twips, fixed as most dialogs are.
Form *janela(int w, int h, bool fixa = true)
{
    auto *f = new Form(nullptr, Qt::Window);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setClientTwips(w, h);
    if (fixa)
        f->setFixedSize(f->size());
    return f;
}

template <class W> W *controle(QWidget *parent, W *w, int left, int top, int width, int height)
{
    w->setParent(parent);
    Form::place(w, left, top, width, height);
    return w;
}

bool mostra(QLabel *l)
{
    return l->width() >= l->sizeHint().width();
}

} // namespace

class FitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::fresh(); }

    void interfaceFace()
    {
        QCOMPARE(QFontInfo(QApplication::font()).family(), QString("Liberation Sans"));
        QCOMPARE(QApplication::font().pointSize(), 8);
        // The classic faces the windows name get the faces of their widths.
        QCOMPARE(QFontInfo(QFont("Tahoma")).family(), QString("Liberation Sans"));
        QCOMPARE(QFontInfo(QFont("Arial")).family(), QString("Liberation Sans"));
        QCOMPARE(QFontInfo(QFont("Courier New")).family(), QString("Liberation Mono"));
    }

    // Free room beside a caption is used first; without it what follows on
    // its row moves on, in order, and the window grows to hold it.
    void captionsWidenThenMoveTheirRow()
    {
        Form *f = janela(6000, 1500);
        auto *livre = controle(f, new QLabel(kLonga), 120, 120, 1200, 255);
        auto *caixa = controle(f, new QLineEdit, 4800, 120, 1080, 315);
        auto *aperto = controle(f, new QLabel(kLonga), 120, 600, 1200, 255);
        auto *b1 = controle(f, new QPushButton("Salvar"), 1440, 540, 1200, 375);
        auto *b2 = controle(f, new QPushButton("Imprimir"), 2760, 540, 1200, 375);
        const QRect caixaAntes = caixa->geometry();
        const int largura = f->width();
        f->show();
        QVERIFY(mostra(livre));
        QVERIFY(livre->geometry().right() < caixa->x());
        QCOMPARE(caixa->geometry(), caixaAntes);

        QVERIFY(mostra(aperto));
        QVERIFY(aperto->geometry().right() < b1->x());
        QVERIFY(b1->geometry().right() < b2->x());
        QCOMPARE(b2->x() - b1->x(), twips::toPx(2760 - 1440)); // the row moved as one
        QVERIFY(f->width() > largura);
        QVERIFY(f->rect().contains(b2->geometry()));
        QCOMPARE(f->width() - b2->geometry().right() - 1, twips::toPx(120)); // the design's margin
        QCOMPARE(f->minimumSize(), f->maximumSize());                        // still fixed
        f->close();
    }

    // Overlapping captions: the one whose caption still fits gives up the
    // shared part, side by side or one above the other.
    void overlapsSeparated()
    {
        Form *f = janela(6000, 1500);
        auto *data = controle(f, new QLabel("Data:"), 120, 120, 2400, 240);
        auto *hora = controle(f, new QLabel("Hora:"), 2160, 120, 2400, 240);
        auto *o1 = controle(f, new QRadioButton("Janeiro"), 120, 480, 1500, 255);
        auto *o2 = controle(f, new QRadioButton("Fevereiro"), 120, 720, 1500, 255);
        f->show();
        QVERIFY(!data->geometry().intersects(hora->geometry()));
        QCOMPARE(data->geometry().right() + 1, hora->x());
        QCOMPARE(hora->x(), twips::toPx(2160));
        QVERIFY(!o1->geometry().intersects(o2->geometry()));
        QCOMPARE(o2->y(), twips::toPx(720));
        QVERIFY(o1->height() >= o1->fontMetrics().height());
        f->close();
    }

    // A control past its frame's edge keeps inside when its caption fits;
    // a box past the window's edge makes the window grow.
    void controlsKeptInside()
    {
        Form *f = janela(4000, 1500);
        auto *moldura = controle(f, new QGroupBox("Mostrar dados"), 120, 120, 3000, 615);
        auto *opcao = controle(moldura, new QRadioButton("Apenas Pendente"), 1500, 270, 2700, 255);
        auto *margem = controle(f, new QLineEdit, 3600, 960, 900, 315);
        f->show();
        QVERIFY(moldura->rect().contains(opcao->geometry()));
        QVERIFY(opcao->width() >= opcao->sizeHint().width());
        QVERIFY(f->rect().contains(margem->geometry()));
        QCOMPARE(margem->width(), twips::toPx(900));
        f->close();
    }

    // A caption the program lengthens after the window showed, and a window
    // that the user made smaller than it opened.
    void runTimeCaptionsAndTheUsersSize()
    {
        Form *f = janela(6000, 1500, false);
        auto *titulo = controle(f, new QLabel("Curto"), 120, 120, 1200, 255);
        auto *botao = controle(f, new QPushButton("Salvar"), 1440, 60, 1200, 375);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        titulo->setText(kLonga);
        settle();
        QVERIFY(mostra(titulo));
        QVERIFY(titulo->geometry().right() < botao->x());

        const QSize aberta = f->size();
        f->resize(aberta.width() / 3, aberta.height());
        settle();
        titulo->setText(kLonga + kLonga);
        settle();
        QCOMPARE(f->width(), aberta.width() / 3);
        f->close();
    }
};

FENVORA_TEST_MAIN(FitTest)
#include "fit_test.moc"
