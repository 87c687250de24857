/*
 * Keeps one busy window for the whole program, built from a fixed twip design. `start` shows it,
 * replaces the title and body text only when a title is given, sets the bar's range, and lets
 * pending painting run while user input waits. `finish` hides it and calls `restaurar`, so the
 * next caller starts from the design texts and range. `window` builds the window on first use.
 */
#include "platform/frmcarregando.h"

#include "data/funcbasicas.h"

#include <QApplication>
#include <QFrame>
#include <QPointer>
#include <QStyle>

frmcarregando::frmcarregando() : Form(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frmcarregando");
    setWindowTitle(QStringLiteral("Carregando"));
    setClientTwips(8400, 2856);
    // The window keeps the size its design gives it, and the user cannot resize it.
    setFixedSize(size());

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(48, 48));
    place(Image1, 120, 120, 576, 576);

    lbltitulo = new QLabel(this);
    lbltitulo->setObjectName("lbltitulo");
    QFont bold = lbltitulo->font();
    bold.setBold(true);
    lbltitulo->setFont(bold);
    place(lbltitulo, 840, 360, 7455, 375);

    auto *line = new QFrame(this);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    place(line, 120, 945, 8160, 30);

    lbltexto = new QLabel(this);
    lbltexto->setObjectName("lbltexto");
    lbltexto->setWordWrap(true);
    lbltexto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lbltexto, 120, 1200, 7935, 975);

    progressobarra = new ProgressBar(this);
    progressobarra->setObjectName("progressobarra");
    place(progressobarra, 120, 2280, 8175, 495);

    // The texts and the bar are filled before the first show, in the same state that `finish` puts
    // back.
    restaurar();
    janelatopo(QStringLiteral("ativo"), this);
}

void frmcarregando::restaurar()
{
    lbltitulo->setText(QStringLiteral("Varrendo o banco de dados ..."));
    lbltexto->setText(QStringLiteral("O software está vasculhando o banco de dados e catalogando os dados "
                                     "encontrados com os critérios informandos, por favor aguarde ..."));
    progressobarra->reset(0, 100, 0);
}

namespace busy {

QString listText()
{
    return QStringLiteral("Por favor aguarde enquanto o software carrega os dados, este processo pode demorar "
                          "dependendo do tamanho do banco de dados.");
}

frmcarregando *window()
{
    // A QPointer goes null if the window is ever deleted, so the next call builds a fresh one
    // instead of handing out a dangling pointer.
    static QPointer<frmcarregando> w;
    if (!w)
        w = new frmcarregando();
    return w;
}

bool active()
{
    // Calling this builds the window if it does not exist yet; a hidden window counts as inactive.
    return window()->isVisible();
}

frmcarregando *start(const QString &title, int rows, int min)
{
    auto *w = window();
    w->show();
    // With an empty title both texts stay as they are: the design texts after `finish`, or
    // whatever a caller set.
    if (!title.isEmpty()) {
        w->lbltitulo->setText(title);
        w->lbltexto->setText(listText());
    }
    w->progressobarra->setMax(rows);
    w->progressobarra->setMin(min);
    // The window paints; what the user types or clicks meanwhile waits for
    // the loop to end, so no command starts inside another.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return w;
}

void finish()
{
    frmcarregando *w = window();
    w->hide();
    w->restaurar();
}

} // namespace busy
