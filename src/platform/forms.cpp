#include "platform/forms.h"

#include <QList>

namespace forms {
namespace {
QList<QPointer<QWidget>> &created()
{
    static QList<QPointer<QWidget>> list;
    return list;
}
} // namespace

void track(QWidget *w)
{
    auto &list = created();
    list.removeAll(nullptr);
    // A window may make itself known early in its load; it keeps that place.
    if (!list.contains(QPointer<QWidget>(w)))
        list.append(w);
}

QList<QWidget *> open()
{
    QList<QWidget *> out;
    for (const auto &p : created())
        if (p)
            out.append(p);
    return out;
}

void closeAll()
{
    const QList<QWidget *> list = open();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // close() releases the window later through WA_DeleteOnClose; never
        // delete here, the caller may be one of these windows' own handlers.
        if (QPointer<QWidget> w = *it)
            w->close();
    }
    created().removeAll(nullptr);
}

} // namespace forms
