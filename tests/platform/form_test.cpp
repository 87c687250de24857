// The windows' background picture: painted from the file as it is now.
#include "platform/form.h"
#include "platform/paths.h"
#include "testenv.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPixmap>

namespace {

// A picture of one colour written over the program's "fundo.gif" (the
// reader knows it by its bytes), renamed into place as a copy or a restore
// puts a file; with `quando` the file keeps that modification time, as a
// copy that preserves times leaves it.
void fundo(const QColor &cor, const QDateTime &quando = {})
{
    const QString alvo = paths::programFile(QStringLiteral("fundo.gif"));
    const QString novo = alvo + QStringLiteral(".novo");
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(cor);
    QVERIFY(img.save(novo, "PNG"));
    if (quando.isValid()) {
        QFile f(novo);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }
    QFile::remove(alvo);
    QVERIFY(QFile::rename(novo, alvo));
}

QColor pintado(Form &w)
{
    return w.grab().toImage().pixelColor(4, 4);
}

} // namespace

class FormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    // Another picture in the file's place shows at the next paint, also when
    // it has the same size and modification time as the one before.
    void backgroundFollowsTheFile()
    {
        fundo(Qt::red);
        Form w;
        w.resize(40, 40);
        QCOMPARE(pintado(w), QColor(Qt::red));

        const QDateTime antes = QFileInfo(paths::programFile(QStringLiteral("fundo.gif"))).lastModified();
        fundo(Qt::blue, antes);
        QCOMPARE(QFileInfo(paths::programFile(QStringLiteral("fundo.gif"))).lastModified(), antes);
        QCOMPARE(pintado(w), QColor(Qt::blue));

        fundo(Qt::green);
        QCOMPARE(pintado(w), QColor(Qt::green));

        QFile::remove(paths::programFile(QStringLiteral("fundo.gif")));
        QVERIFY(pintado(w) != QColor(Qt::green)); // no picture: the window's own colour
    }
};

FENVORA_TEST_MAIN(FormTest)
#include "form_test.moc"
