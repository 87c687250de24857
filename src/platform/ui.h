#pragma once
// Small helpers the windows and their report modules share.
#include <QString>

class QComboBox;

namespace ui {

// A UTF-8 literal (captions with accents).
inline QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The control, named as the window's code refers to it.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Makes the box show a text that the user picks from its list but never
// types: every typed character is refused; the program still sets the text.
void semDigitacao(QComboBox *box);

} // namespace ui
