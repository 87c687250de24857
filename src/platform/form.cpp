#include "platform/form.h"

#include "platform/fit.h"
#include "platform/paths.h"
#include "platform/twips.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

namespace {
const QPixmap &backgroundPixmap()
{
    static QPixmap pix;
    static QString loadedFrom;
    static qint64 stamp = -1;
    const QString file = paths::programFile(QStringLiteral("fundo.gif"));
    const QFileInfo fi(file);
    const qint64 now = fi.exists() ? fi.lastModified().toMSecsSinceEpoch() : -2;
    if (file != loadedFrom || now != stamp) {
        pix = fi.exists() ? QPixmap(file) : QPixmap();
        loadedFrom = file;
        stamp = now;
    }
    return pix;
}
} // namespace

Form::Form(QWidget *parent, Qt::WindowFlags f) : QWidget(parent, f)
{
    fit::watch(this);
}

void Form::place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(twips::toPx(left), twips::toPx(top), twips::toPx(width), twips::toPx(height));
}

void Form::setClientTwips(int width, int height)
{
    resize(twips::toPx(width), twips::toPx(height));
}

void Form::setBackgroundPicture(bool on)
{
    background_ = on;
    update();
}

void Form::paintEvent(QPaintEvent *e)
{
    if (background_) {
        const QPixmap &pix = backgroundPixmap();
        if (!pix.isNull()) {
            QPainter p(this);
            p.drawTiledPixmap(rect(), pix);
            return;
        }
    }
    QWidget::paintEvent(e);
}
