#pragma once
// The shared busy window shown while a long loop runs over database rows.
// Callers follow one protocol: show it, optionally set the two texts, set the
// bar's maximum (the row count) and minimum, let the event loop run once,
// advance the bar once per row and release the window at the end:
//
//   auto *w = busy::window();
//   w->show();
//   w->lbltitulo->setText(...);
//   w->progressobarra->setMax(n); w->progressobarra->setMin(0);
//   qApp->processEvents(QEventLoop::ExcludeUserInputEvents);
//   for (...) w->progressobarra->step();
//   busy::finish();
//
// The window is made once and never destroyed: finishing hides it and puts
// back its design texts and range. A loop that lets the event loop run may
// see another loader use and finish the same window meanwhile; its pointer
// stays valid all the same.
#include "platform/form.h"
#include "platform/progressbar.h"

#include <QLabel>

class frmcarregando : public Form {
    Q_OBJECT
public:
    frmcarregando();
    // The design texts, range and value.
    void restaurar();

    QLabel *Image1;
    QLabel *lbltitulo;
    QLabel *lbltexto;
    ProgressBar *progressobarra;
};

namespace busy {
// The one busy window of the program, made on first use.
frmcarregando *window();
// True while a loop shows it.
bool active();
// The texts of the main-list loaders.
QString listText();
// Shows the window with a title, the loaders' text and a bar of `rows` rows
// starting at `min`, and lets the event loop paint it once (the user's input
// waits until the caller's loop is over).
frmcarregando *start(const QString &title, int rows, int min = 0);
void finish();
} // namespace busy
