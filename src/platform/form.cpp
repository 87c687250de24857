#include "platform/form.h"

#include "platform/fit.h"
#include "platform/paths.h"
#include "platform/twips.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <sys/stat.h>

namespace {
// What tells one state of the picture's file from another: another file put
// in its place (inode, change time) or the same one rewritten (size,
// modification time), to the nanosecond; a copy that keeps the old file's
// modification time and size still differs.
struct FileState {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{}, ctime{};
    bool operator==(const FileState &o) const
    {
        return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

FileState stateOf(const QString &file)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The picture is read again only when its file changed: a window paints it on
// every update.
const QPixmap &backgroundPixmap()
{
    static QPixmap pix;
    static QString loadedFrom;
    static FileState loaded;
    const QString file = paths::programFile(QStringLiteral("fundo.gif"));
    const FileState now = stateOf(file);
    if (file != loadedFrom || !(now == loaded)) {
        pix = now.exists ? QPixmap(file) : QPixmap();
        loadedFrom = file;
        loaded = now;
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
