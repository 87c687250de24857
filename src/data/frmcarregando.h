#pragma once
// The shared busy window shown while a long loop runs over database rows.
// Callers follow one protocol: show it, optionally set the two texts, set the
// bar's maximum (the row count) and minimum, let the event loop run once,
// advance the bar once per row and release the window at the end:
//
//   auto *w = forms::form<frmcarregando>();
//   w->show();
//   w->lbltitulo->setText(...);
//   w->progressobarra->setMax(n); w->progressobarra->setMin(0);
//   qApp->processEvents();
//   for (...) w->progressobarra->step();
//   forms::unload<frmcarregando>();
#include "platform/form.h"
#include "platform/progressbar.h"

#include <QLabel>

class frmcarregando : public Form {
    Q_OBJECT
public:
    frmcarregando();

    QLabel *Image1;
    QLabel *lbltitulo;
    QLabel *lbltexto;
    ProgressBar *progressobarra;
};

namespace busy {
// The texts of the main-list loaders.
QString listText();
// Shows the window with a title, the loaders' text and a bar of `rows` rows
// starting at `min`, and lets the event loop paint it once.
frmcarregando *start(const QString &title, int rows, int min = 0);
void finish();
} // namespace busy
