/*
 * Applies text sizes, font names and colour texts to a list and ignores any text that does not
 * parse. Colours use the number red + 256·green + 65536·blue, written in decimal or as "&H" hex.
 * The text colour and the two row-background colours are kept as properties on the list and handed
 * to its model together, so changing one re-sends all three.
 */
#include "shell/aparencia.h"

#include "platform/listview.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>

namespace aparencia {
namespace {

// The colours a list shows now, kept on the list: the model takes all three at once.
const char *const kTexto = "fenvoraCorTexto";
const char *const kFundo1 = "fenvoraCorFundo1";
const char *const kFundo2 = "fenvoraCorFundo2";

// A colour never set reads back from its empty property as an invalid QColor.
void aplicarcores(ListView &lista)
{
    lista.listModel()->setColors(lista.property(kTexto).value<QColor>(), lista.property(kFundo1).value<QColor>(),
                                 lista.property(kFundo2).value<QColor>());
}

} // namespace

std::optional<QColor> cor(const QString &texto)
{
    QString t = texto.trimmed();
    bool ok = false;
    qulonglong v = 0;
    // Hex form: "&HFF&" and "&hff" both give 255, pure red; at most 8 hex digits are accepted.
    if (t.startsWith(QLatin1String("&h"), Qt::CaseInsensitive)) {
        t = t.mid(2);
        if (t.endsWith('&'))
            t.chop(1);
        if (t.isEmpty() || t.size() > 8)
            return std::nullopt;
        for (QChar c : t)
            if (!isxdigit(c.toLatin1()))
                return std::nullopt;
        v = t.toULongLong(&ok, 16);
    } else {
        if (t.isEmpty() || t.size() > 10)
            return std::nullopt;
        for (QChar c : t)
            if (c < '0' || c > '9')
                return std::nullopt;
        v = t.toULongLong(&ok, 10);
    }
    // Values above 0xFFFFFF are rejected; 65280 gives green 255 and 16711680 gives blue 255.
    if (!ok || v > 0xFFFFFF)
        return std::nullopt;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QString numerocor(const QColor &c)
{
    // The inverse of cor: pure blue becomes "16711680".
    return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16));
}

std::optional<double> tamanhofonte(const QString &texto)
{
    QString t = texto.trimmed();
    // A decimal comma is accepted, so "10,5" gives 10.5; the negated range test also fails for
    // NaN.
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !(v >= 1 && v <= 200))
        return std::nullopt;
    return v;
}

bool fonteconhecida(const QString &nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return false;
    if (QFontDatabase::hasFamily(n))
        return true;
    // The system may stand a twin in for a missing font; a name it does not
    // know gets only its general fallback.
    static const QString fallback = QFontInfo(QFont(QStringLiteral("Fenvora-fonte-inexistente"))).family();
    return QFontInfo(QFont(n)).family() != fallback;
}

void fonte(ListView &lista, const QString &tamanho, const QString &nome)
{
    QFont f = lista.font();
    if (const auto s = tamanhofonte(tamanho))
        f.setPointSizeF(*s);
    if (fonteconhecida(nome))
        f.setFamily(nome.trimmed());
    // Nothing is set when neither the size nor the name changes the font, so the row height is
    // left alone too.
    if (f == lista.font())
        return;
    lista.setFont(f);
    // Rows are made 4 pixels taller than the font's line height.
    lista.verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 4);
}

void cortexto(ListView &lista, const QString &texto)
{
    if (const auto c = cor(texto)) {
        lista.setProperty(kTexto, *c);
        aplicarcores(lista);
    }
}

void pintarlinhas(ListView &lista, const QString &cor1, const QString &cor2)
{
    // With no rows nothing is stored, so colours passed for an empty list are not kept for later.
    if (lista.listModel()->rowCount() == 0)
        return;
    if (const auto c = cor(cor1))
        lista.setProperty(kFundo1, *c);
    if (const auto c = cor(cor2))
        lista.setProperty(kFundo2, *c);
    aplicarcores(lista);
}

} // namespace aparencia
