/*
 * Checks that every picture named by icons::names draws something at 16 and 32 pixels without
 * filling its whole square, and that an unknown name gives a null icon.
 */
#include "platform/icons.h"
#include "testenv.h"

#include <QImage>

namespace {
// The share of pixels that are drawn (not transparent).
double cobertura(const QIcon &icon, int size)
{
    // Converted to ARGB32 so qAlpha reads each pixel's transparency; a null image counts as
    // nothing drawn, which fails the check.
    const QImage img = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    if (img.isNull())
        return 0;
    int drawn = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            drawn += qAlpha(img.pixel(x, y)) > 0;
    // For example, 128 drawn pixels of the 256 in a 16-pixel icon give 0.5.
    return double(drawn) / (img.width() * img.height());
}
} // namespace

class IconsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPictureIsDrawnAtMenuAndToolBarSizes()
    {
        const QStringList names = icons::names();
        // Guards against an empty or truncated list passing the loop trivially.
        QVERIFY(names.size() >= 25);
        for (const QString &n : names) {
            const QIcon icon = icons::get(n);
            QVERIFY2(!icon.isNull(), qPrintable(n));
            for (int size : {16, 32}) {
                const double c = cobertura(icon, size);
                // Something is drawn, and the glyph does not flood its square.
                QVERIFY2(c > 0.1 && c < 0.95, qPrintable(QString("%1 at %2: %3").arg(n).arg(size).arg(c)));
            }
        }
    }

    void unknownNamesGiveNoPicture() { QVERIFY(icons::get("nao-existe").isNull()); }
};

FENVORA_TEST_MAIN(IconsTest)
#include "icons_test.moc"
