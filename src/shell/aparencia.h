#pragma once
// The font, text colour and row colours of the main lists, as the settings
// hold them. A value that cannot be used leaves the list as it was.
#include <QColor>
#include <QString>
#include <optional>

class ListView;

namespace aparencia {

// A colour number of the settings: decimal digits, or "&H" and hexadecimal
// digits (a trailing "&" allowed), red in the lowest byte, then green, then
// blue. No value for other texts, negative numbers and numbers above
// &HFFFFFF (the system colours of the classic program).
std::optional<QColor> cor(const QString &texto);
// The colour number of a colour (red in the lowest byte), as decimal text.
QString numerocor(const QColor &c);

// A font size in points ("10", "10,5"); no value outside 1 to 200.
std::optional<double> tamanhofonte(const QString &texto);
// True when the system has a font of that name, or one that stands in for it
// (a metric twin such as Nimbus Sans for Arial); false when only the
// system's fallback for unknown names would show.
bool fonteconhecida(const QString &nome);

// Applies a font size and a font name to a list, each when it can be used;
// the rows take the height of the new font.
void fonte(ListView &lista, const QString &tamanho, const QString &nome);
// The text colour of a list, when the text is a colour.
void cortexto(ListView &lista, const QString &cor);
// Alternating row colours: even rows (the first row is row 0) in `cor1`, odd
// ones in `cor2`. A list without rows keeps the colours it had; a colour that
// cannot be used keeps that band's colour.
void pintarlinhas(ListView &lista, const QString &cor1, const QString &cor2);

} // namespace aparencia
