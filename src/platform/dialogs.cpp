/*
 * Each dialog function either shows a modal Qt dialog parented to the active window or, in
 * scripted mode, appends a Shown entry and returns the next queued answer without showing
 * anything. setScripted resets the queue and the record. A test therefore switches scripted mode
 * on, queues answers in the order the dialogs will be asked, runs the code, then reads shown() or
 * shownTexts(). Answers and the record are file-level state shared by every dialog function.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>
#include <deque>

namespace dlg {
namespace {
bool g_scripted = false;
// Both kinds of answer share this one queue. An int consumed by a text box becomes that number's
// text: answer(6) followed by inputbox returns "6".
std::deque<QVariant> g_answers;
QList<Shown> g_shown;

// An empty queue yields an invalid QVariant, which each caller turns into its own default: the
// first button, OK, or an empty text.
QVariant nextAnswer()
{
    if (g_answers.empty())
        return {};
    QVariant v = g_answers.front();
    g_answers.pop_front();
    return v;
}

// The answer of an unanswered scripted msgbox: YesNoCancel (3) and YesNo (4) give Yes (6),
// AbortRetryIgnore gives Abort, and any unknown set falls back to OK.
int firstButton(int buttons)
{
    switch (buttons) {
    case OKCancel:
        return OK;
    case AbortRetryIgnore:
        return Abort;
    case YesNoCancel:
    case YesNo:
        return Yes;
    case RetryCancel:
        return Retry;
    default:
        return OK;
    }
}

// "Texto|*.txt|Todos|*.*" -> "Texto (*.txt);;Todos (*.*)"
QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split('|');
    QStringList out;
    // Parts are read in description/pattern pairs, and an odd last part is dropped. A ';' between
    // patterns becomes a space, so "Imagens|*.png;*.jpg" gives "Imagens (*.png *.jpg)".
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return out.join(";;");
}
} // namespace

QString appTitle()
{
    return QStringLiteral("Veltra e Estoque");
}

void setScripted(bool on)
{
    g_scripted = on;
    g_answers.clear();
    g_shown.clear();
}
bool scripted() { return g_scripted; }
void answer(int result) { g_answers.emplace_back(result); }
void answer(const QString &text) { g_answers.emplace_back(text); }
QList<Shown> shown() { return g_shown; }
QStringList shownTexts()
{
    QStringList out;
    for (const auto &s : g_shown)
        out << s.text;
    return out;
}
void clearShown() { g_shown.clear(); }

int msgbox(const QString &text, int style, const QString &title)
{
    const QString t = title.isEmpty() ? appTitle() : title;
    // Bits 0 to 2 pick the buttons and bits 4 to 6 the icon. Style 36 (32 + 4) gives buttons 4
    // (YesNo) with icon 32 (Question).
    const int buttons = style & 7;
    const int icon = style & 0x70;
    if (g_scripted) {
        // The whole style word is recorded, and a queued answer is returned as it stands, even
        // when it is not one of the box's buttons.
        g_shown.append({"msgbox", text, t, style});
        const QVariant a = nextAnswer();
        return a.isValid() ? a.toInt() : firstButton(buttons);
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(t);
    box.setText(text);
    switch (icon) {
    case Critical: box.setIcon(QMessageBox::Critical); break;
    case Question: box.setIcon(QMessageBox::Question); break;
    case Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    // Each caption is paired with its result and a role, so Qt orders the buttons by role and the
    // clicked one maps back to its result.
    struct B { int result; const char *caption; QMessageBox::ButtonRole role; };
    QList<B> list;
    switch (buttons) {
    case OKCancel: list = {{OK, "OK", QMessageBox::AcceptRole}, {Cancel, "Cancelar", QMessageBox::RejectRole}}; break;
    case AbortRetryIgnore:
        list = {{Abort, "Anular", QMessageBox::RejectRole}, {Retry, "Repetir", QMessageBox::AcceptRole},
                {Ignore, "Ignorar", QMessageBox::AcceptRole}};
        break;
    case YesNoCancel:
        list = {{Yes, "Sim", QMessageBox::YesRole}, {No, "Não", QMessageBox::NoRole},
                {Cancel, "Cancelar", QMessageBox::RejectRole}};
        break;
    case YesNo: list = {{Yes, "Sim", QMessageBox::YesRole}, {No, "Não", QMessageBox::NoRole}}; break;
    case RetryCancel:
        list = {{Retry, "Repetir", QMessageBox::AcceptRole}, {Cancel, "Cancelar", QMessageBox::RejectRole}};
        break;
    default: list = {{OK, "OK", QMessageBox::AcceptRole}}; break;
    }
    QList<QPair<QAbstractButton *, int>> made;
    for (const auto &b : list)
        made.append({box.addButton(QString::fromUtf8(b.caption), b.role), b.result});
    // The set's first button becomes the default, the one Enter presses. Every branch adds at
    // least one button, so made is never empty.
    box.setDefaultButton(static_cast<QPushButton *>(made.first().first));
    box.exec();
    for (const auto &m : made)
        if (box.clickedButton() == m.first)
            return m.second;
    // Closed with Escape or the title bar: the cancelling answer.
    return buttons == YesNo ? No : (buttons == OKOnly ? OK : Cancel);
}

QString inputbox(const QString &prompt, const QString &title, const QString &def)
{
    const QString t = title.isEmpty() ? appTitle() : title;
    if (g_scripted) {
        g_shown.append({"inputbox", prompt, t, 0});
        // A cancelled real box and an unanswered scripted one both return an empty text.
        return nextAnswer().toString();
    }
    bool ok = false;
    const QString v = QInputDialog::getText(QApplication::activeWindow(), t, prompt, QLineEdit::Normal, def, &ok);
    return ok ? v : QString();
}

std::optional<QString> passwordbox(const QString &prompt, const QString &title)
{
    const QString t = title.isEmpty() ? appTitle() : title;
    if (g_scripted) {
        g_shown.append({"passwordbox", prompt, t, 0});
        const QVariant v = nextAnswer();
        // Only an answer queued as text is typed: even answer(QString()) types an empty password,
        // while an int or an empty queue cancels.
        if (v.typeId() != QMetaType::QString)
            return std::nullopt;
        return v.toString();
    }
    bool ok = false;
    const QString v = QInputDialog::getText(QApplication::activeWindow(), t, prompt, QLineEdit::Password, {}, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString openFile(const QString &title, const QString &filter, const QString &dir, bool mustExist)
{
    if (g_scripted) {
        // For file boxes the record holds the filter as its text, beside the title.
        g_shown.append({"open", filter, title, 0});
        return nextAnswer().toString();
    }
    if (mustExist)
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, dir, qtFilter(filter));
    // The static getOpenFileName only takes existing files. AnyFile mode also accepts a name that
    // does not exist yet.
    QFileDialog box(QApplication::activeWindow(), title, dir, qtFilter(filter));
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::AnyFile);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return {};
    return box.selectedFiles().first();
}

QString saveFile(const QString &title, const QString &filter, const QString &dir, const QString &fileName)
{
    if (g_scripted) {
        g_shown.append({"save", filter, title, 0});
        return nextAnswer().toString();
    }
    QString start = dir;
    // With dir "/tmp" and fileName "a.txt" the box starts at "/tmp/a.txt". With no dir the bare
    // name is used; with no name the box starts in dir.
    if (!fileName.isEmpty())
        start = dir.isEmpty() ? fileName : dir + '/' + fileName;
    // The classic save box replaced an existing file without asking.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, start, qtFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

int preview(const QString &title, int pages, const std::function<QImage(int, double)> &page)
{
    if (g_scripted) {
        // The title fills both text and title, and the page count goes in style. page() is never
        // called in scripted mode.
        g_shown.append({"preview", title, title, pages});
        const QVariant a = nextAnswer();
        return a.isValid() ? a.toInt() : OK;
    }
    QDialog box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? appTitle() : title);
    box.resize(900, 760);
    auto *lay = new QVBoxLayout(&box);
    auto *bar = new QHBoxLayout;
    lay->addLayout(bar);
    auto tool = [&](const char *text) {
        auto *b = new QToolButton(&box);
        b->setText(QString::fromUtf8(text));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
        return b;
    };
    QToolButton *print = tool("Imprimir");
    QToolButton *first = tool("<<");
    QToolButton *prev = tool("<");
    auto *where = new QLabel(&box);
    bar->addWidget(where);
    QToolButton *next = tool(">");
    QToolButton *last = tool(">>");
    auto *zoom = new QComboBox(&box);
    for (int z : {50, 75, 100, 150, 200})
        zoom->addItem(QString::number(z) + '%', z);
    // Index 2 is 100%, so pages first draw at 96 dpi.
    zoom->setCurrentIndex(2);
    bar->addWidget(zoom);
    bar->addStretch();
    QToolButton *close = tool("Fechar");
    auto *area = new QScrollArea(&box);
    area->setAlignment(Qt::AlignHCenter);
    area->setBackgroundRole(QPalette::Dark);
    auto *sheet = new QLabel;
    area->setWidget(sheet);
    lay->addWidget(area, 1);

    int current = 1;
    // Draws the current page at 96 dpi scaled by the zoom (150% gives 144 dpi) under a wait
    // cursor. The arrows then enable only where another page lies that way. Nothing is cached:
    // every move or zoom change calls page() again.
    auto show = [&] {
        const double dpi = 96.0 * zoom->currentData().toInt() / 100.0;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QImage img = page(current, dpi);
        QApplication::restoreOverrideCursor();
        sheet->setPixmap(QPixmap::fromImage(img));
        sheet->resize(img.size());
        where->setText(QStringLiteral(" Página %1 de %2 ").arg(current).arg(pages));
        first->setEnabled(current > 1);
        prev->setEnabled(current > 1);
        next->setEnabled(current < pages);
        last->setEnabled(current < pages);
    };
    auto go = [&](int n) {
        // Clamps to 1..pages. With pages 0 or less the range stays 1..1, so page 1 is still asked
        // for.
        current = qBound(1, n, qMax(pages, 1));
        show();
    };
    QObject::connect(first, &QToolButton::clicked, &box, [&] { go(1); });
    QObject::connect(prev, &QToolButton::clicked, &box, [&] { go(current - 1); });
    QObject::connect(next, &QToolButton::clicked, &box, [&] { go(current + 1); });
    QObject::connect(last, &QToolButton::clicked, &box, [&] { go(pages); });
    QObject::connect(zoom, &QComboBox::currentIndexChanged, &box, [&] { show(); });
    // Print accepts and Close or Escape rejects, which exec's result maps to OK or Cancel. The
    // lambdas hold locals by reference, which live until exec returns.
    QObject::connect(print, &QToolButton::clicked, &box, &QDialog::accept);
    QObject::connect(close, &QToolButton::clicked, &box, &QDialog::reject);
    show();
    return box.exec() == QDialog::Accepted ? OK : Cancel;
}

int choosePrinter(QString *printer)
{
    if (g_scripted) {
        // Scripted mode leaves *printer as it was, even when it returns OK.
        g_shown.append({"printer", QString(), QString(), 0});
        const QVariant a = nextAnswer();
        return a.isValid() ? a.toInt() : OK;
    }
    QPrinter p;
    QPrintDialog box(&p, QApplication::activeWindow());
    box.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (box.exec() != QDialog::Accepted)
        return Cancel;
    // A null printer is allowed: only the result is returned.
    if (printer)
        *printer = p.printerName();
    return OK;
}

} // namespace dlg
