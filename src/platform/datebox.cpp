/*
 * A date entry made of a line edit and a drop-down button that opens a calendar popup. date_ holds
 * the last date read: typing updates it as soon as the text parses, setDate and choose set it and
 * rewrite the text, and finishing an edit puts date_'s shown form back into the box. dateChanged
 * fires only when date_ actually changes. One event filter, installed on the edit and the popup,
 * handles F4, Alt+Down, the Up and Down arrows and Escape.
 */
#include "platform/datebox.h"

#include "data/formats.h"
#include "platform/clock.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

DateBox::DateBox(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    edit_ = new QLineEdit(this);
    edit_->setObjectName("edit");
    // The validator and the length limit admit only up to ten digits and slashes, so the box
    // accepts both the shown form and eight bare digits.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9/]{0,10}"), edit_));
    edit_->setMaxLength(10);
    row->addWidget(edit_, 1);

    button_ = new QToolButton(this);
    button_->setObjectName("dropdown");
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setFixedWidth(18);
    button_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    row->addWidget(button_);

    setFocusPolicy(Qt::StrongFocus);
    // Focusing the date box moves the focus to the edit.
    setFocusProxy(edit_);

    // A Qt::Popup frame hides itself on a click outside it, so closeCalendar is called only for a
    // choice or Escape.
    popup_ = new QFrame(this, Qt::Popup);
    popup_->setObjectName("popup");
    popup_->setFrameShape(QFrame::StyledPanel);
    auto *col = new QVBoxLayout(popup_);
    col->setContentsMargins(2, 2, 2, 2);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setObjectName("calendar");
    calendar_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setGridVisible(true);
    // The calendar offers only the dates that setDate accepts.
    calendar_->setDateRange(fmt::dataMinima(), fmt::dataMaxima());
    col->addWidget(calendar_);
    auto *buttons = new QHBoxLayout;
    auto *today = new QPushButton(QStringLiteral("Hoje"), popup_);
    auto *none = new QPushButton(QStringLiteral("Limpar"), popup_);
    buttons->addStretch(1);
    buttons->addWidget(today);
    buttons->addWidget(none);
    col->addLayout(buttons);
    popup_->installEventFilter(this);

    connect(button_, &QToolButton::clicked, this, [this] {
        // The button takes no focus itself, so the edit is focused before the popup opens.
        if (!edit_->hasFocus())
            edit_->setFocus(Qt::MouseFocusReason);
        openCalendar();
    });
    connect(calendar_, &QCalendarWidget::clicked, this, &DateBox::choose);
    connect(calendar_, &QCalendarWidget::activated, this, &DateBox::choose);
    connect(today, &QPushButton::clicked, this, [this] { choose(appclock::today()); });
    // Clearing chooses an invalid date, which setDate shows as an empty box.
    connect(none, &QPushButton::clicked, this, [this] { choose(QDate()); });

    connect(edit_, &QLineEdit::textEdited, this, [this](const QString &s) {
        // Follow the typing as soon as it reads as a date, so a save that
        // runs while the box still has the focus sees what was typed.
        const QDate d = parse(s);
        // Emptying the text clears the date at once. A text that does not parse yet, such as
        // "12/0", leaves date_ unchanged.
        if (s.trimmed().isEmpty() && date_.isValid()) {
            date_ = QDate();
            Q_EMIT dateChanged(date_);
        } else if (d.isValid() && d != date_) {
            date_ = d;
            Q_EMIT dateChanged(date_);
        }
    });
    connect(edit_, &QLineEdit::editingFinished, this, &DateBox::commitTyped);
    edit_->installEventFilter(this);
}

DateBox::~DateBox()
{
    // Qt drops the connections only in ~QObject, after ~QWidget has taken
    // the focus off the text box (whose focus-out finishes the editing) and
    // deleted the children: by then this is no longer a date box.
    disconnect(edit_, nullptr, this, nullptr);
    // The filters are removed too, so that no key event during teardown reaches eventFilter of a
    // half-destroyed box.
    edit_->removeEventFilter(this);
    popup_->removeEventFilter(this);
}

// Tries the shown form first, then eight digits without slashes read as two for the day, two for
// the month and four for the year.
QDate DateBox::parse(const QString &s)
{
    const QString t = s.trimmed();
    QDate d = fmt::fromShown(t);
    if (!d.isValid() && t.size() == 8 && !t.contains('/'))
        d = QDate::fromString(t, QStringLiteral("ddMMyyyy"));
    return d;
}

void DateBox::setDate(const QDate &d)
{
    // Only the dates the ledgers can hold (0001 to 9999); any other empties the box.
    const QDate v = fmt::dataValida(d) ? d : QDate();
    // The change is measured before the assignment. The text is always rewritten, so even an
    // unchanged date replaces a partly typed text with its shown form.
    const bool changed = v != date_;
    date_ = v;
    edit_->setText(fmt::shownDate(date_));
    if (changed)
        Q_EMIT dateChanged(date_);
}

QString DateBox::text() const
{
    return fmt::shownDate(date_);
}

void DateBox::setText(const QString &s)
{
    setDate(parse(s));
}

void DateBox::commitTyped()
{
    // A half-typed text goes back to the last date read.
    edit_->setText(fmt::shownDate(date_));
}

void DateBox::choose(const QDate &d)
{
    closeCalendar();
    setDate(d);
    // The focus returns to the edit after a choice, whether the choice came from the calendar or a
    // button.
    edit_->setFocus(Qt::OtherFocusReason);
}

bool DateBox::isCalendarOpen() const
{
    return popup_->isVisible();
}

void DateBox::openCalendar()
{
    if (!isEnabled())
        return;
    // The calendar opens on the current date, or on today when the box is empty.
    const QDate start = date_.isValid() ? date_ : appclock::today();
    calendar_->setSelectedDate(start);
    calendar_->setCurrentPage(start.year(), start.month());
    popup_->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (QScreen *sc = screen()) {
        const QRect avail = sc->availableGeometry();
        // When the popup would run past the bottom of the screen, it is placed above the box
        // instead. It is then shifted horizontally to stay on screen where its width allows.
        if (at.y() + popup_->height() > avail.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - popup_->height());
        at.setX(qBound(avail.left(), at.x(), qMax(avail.left(), avail.right() - popup_->width())));
    }
    popup_->move(at);
    popup_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void DateBox::closeCalendar()
{
    popup_->hide();
}

bool DateBox::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    // The keypad flag is dropped so that keypad arrows count the same as the plain ones.
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    if (o == popup_) {
        if (k->key() == Qt::Key_Escape) {
            closeCalendar();
            return true;
        }
        // Other keys in the popup go on to the calendar.
        return false;
    }
    if (o == edit_) {
        if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && mods == Qt::AltModifier)) {
            openCalendar();
            return true;
        }
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && mods == Qt::NoModifier) {
            // Up adds a day and Down removes one, while an empty box starts at today. The key is
            // consumed even when the limit stops the step.
            const int step = k->key() == Qt::Key_Up ? 1 : -1;
            const QDate next = date_.isValid() ? date_.addDays(step) : appclock::today();
            if (fmt::dataValida(next)) // the arrows stop at 01/01/0001 and 31/12/9999
                setDate(next);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
