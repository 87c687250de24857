#pragma once
// The date box of the entry windows: a text box for a date "dd/mm/yyyy" with
// a calendar drop-down, which may also be empty. Its value is a date (an
// invalid QDate when empty) or the same as text.
//
// Typing: digits and "/"; a date typed without slashes ("05032024") is
// read as well. Leaving the box keeps a readable date in "dd/mm/yyyy" form,
// empties it when its text was erased, and otherwise restores the last date.
// Up and Down move the date one day; F4 or Alt+Down opens the calendar. The
// box holds only dates from 01/01/0001 to 31/12/9999, the ones the ledgers
// store: the arrows and the calendar stop there.
//
// The focus belongs to the inner text box (the box's focus proxy), so an
// event filter that watches the box's keys and focus installs itself there.
// Opening the calendar does not take the focus away from the box: the
// focus-out that Qt sends for the pop-up carries Qt::PopupFocusReason.
#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

class DateBox : public QWidget {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);
    ~DateBox() override;

    // An invalid date when the box is empty.
    QDate date() const { return date_; }
    void setDate(const QDate &d);
    // "dd/mm/yyyy", or empty.
    QString text() const;
    // Takes "dd/mm/yyyy" (also "d/m/yyyy"); any other text empties the box.
    void setText(const QString &s);
    bool isEmpty() const { return !date_.isValid(); }
    void clear() { setDate(QDate()); }

    QLineEdit *lineEdit() const { return edit_; }
    QCalendarWidget *calendar() const { return calendar_; }
    bool isCalendarOpen() const;
    void openCalendar();
    void closeCalendar();

Q_SIGNALS:
    // A new value, from typing, the calendar or setDate.
    void dateChanged(const QDate &date);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void commitTyped();
    void choose(const QDate &d);
    static QDate parse(const QString &s);

    QLineEdit *edit_;
    QToolButton *button_;
    QFrame *popup_;
    QCalendarWidget *calendar_;
    QDate date_;
};
