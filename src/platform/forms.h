#pragma once
// One global instance of each window, created on first use and released when
// it is closed. `form<W>()` creates the window (its constructor is its load)
// without showing it; callers show it and then fill it. Closing releases it,
// and the next `form<W>()` creates a fresh one.
#include <QPointer>
#include <QWidget>

namespace forms {

// Remembers a created window so that shut-down can close the open windows
// newest first.
void track(QWidget *w);
// Closes every open window from the last created to the first (each window
// gets its normal close event, so it may save its state).
void closeAll();
// The open windows, oldest first.
QList<QWidget *> open();

template <class W> QPointer<W> &slot()
{
    static QPointer<W> p;
    return p;
}

template <class W> W *form()
{
    QPointer<W> &p = slot<W>();
    if (!p) {
        p = new W();
        p->setAttribute(Qt::WA_DeleteOnClose, true);
        track(p);
    }
    return p;
}

// True while the window exists (it may be hidden).
template <class W> bool loaded() { return !slot<W>().isNull(); }

// Releases the window at once, without a close event the user could veto.
template <class W> void unload()
{
    if (W *w = slot<W>()) {
        slot<W>() = nullptr;
        w->hide();
        w->deleteLater();
    }
}

} // namespace forms
