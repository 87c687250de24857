/*
 * Builds the two date pickers that feed the balance window. One constructor lays out one or two
 * captioned DateBox fields and a button. A null `cbodata2` marks the single-day picker, and every
 * branch tests it. `visualizar` turns the chosen dates into stored form and passes them to
 * `frmestbanco`'s `geral` or `nodia`. The two `abrir` functions show the picker that `forms::form`
 * returns.
 */
#include "bank/frmdatabanco.h"

#include "bank/frmestbanco.h"
#include "data/formats.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Puts the caption at top 120 and the box 255 units below it, at top 375, with the same left edge
// and width. Callers only choose the left edge: 120 for the first box and 1920 for the second.
DateBox *caixadata(QWidget *parent, const char *name, const QString &legenda, int left)
{
    auto *l = new QLabel(legenda, parent);
    Form::place(l, left, 120, 1695, 255);
    auto *d = new DateBox(parent);
    d->setObjectName(QString::fromLatin1(name));
    Form::place(d, left, 375, 1695, 315);
    return d;
}

// Shows, raises and focuses the one instance that `forms::form<W>` returns.
template <class W> void abrir()
{
    W *w = forms::form<W>();
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace

SeletorData::SeletorData(bool periodo) : Form(nullptr, Qt::Window)
{
    setObjectName(periodo ? "frmdatabanco" : "frmsaldodia");
    setWindowTitle(periodo ? QStringLiteral("Selecionar data") : QStringLiteral("Selecione o dia final"));
    setClientTwips(3735, 1335);
    setFixedSize(size());
    if (periodo) {
        cbodata1 = caixadata(this, "cbodata1", QStringLiteral("Data inicial:"), 120);
        cbodata2 = caixadata(this, "cbodata2", QStringLiteral("Data final:"), 1920);
    } else {
        cbodata1 = caixadata(this, "cbodata1", QStringLiteral("Data final:"), 120);
    }
    cmdvisualizar =
        new QPushButton(periodo ? QStringLiteral("Visualizar estatística") : QStringLiteral("Visualizar saldo"), this);
    cmdvisualizar->setObjectName("cmdvisualizar");
    place(cmdvisualizar, 120, 840, 3495, 375);
    connect(cmdvisualizar, &QPushButton::clicked, this, &SeletorData::visualizar);
}

void SeletorData::visualizar()
{
    // The day picker has no `cbodata2`, so only its single box is checked.
    if (cbodata1->isEmpty() || (cbodata2 && cbodata2->isEmpty())) {
        dlg::msgbox(cbodata2 ? QStringLiteral("Selecione a data inicial e a data final!")
                             : QStringLiteral("Selecione a data final!"),
                    dlg::Exclamation, QStringLiteral("Data"));
        return;
    }
    const QString d1 = fmt::storedDate(cbodata1->date());
    const QString d2 = cbodata2 ? fmt::storedDate(cbodata2->date()) : QString();
    // Filling the balance window can run the event loop, so this picker may be gone by the time
    // that returns; it is closed only if it still exists.
    QPointer<SeletorData> self(this);
    frmestbanco *w = forms::form<frmestbanco>();
    // The balance window is shown before it is filled, so it is already visible while the run
    // works.
    w->show();
    w->raise();
    if (cbodata2)
        w->geral(d1, d2);
    else
        w->nodia(d1);
    if (self)
        close();
}

void abrirdatabanco()
{
    abrir<frmdatabanco>();
}

void abrirsaldodia()
{
    abrir<frmsaldodia>();
}
