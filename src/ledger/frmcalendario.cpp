/*
 * Shows a month calendar in Brazilian Portuguese, with Sunday first, no week-number column and a
 * grid, starting on appclock::today(). A zero-margin layout makes the calendar fill the 4800 by
 * 3600 twip window.
 */
#include "ledger/frmcalendario.h"

#include "platform/clock.h"
#include "platform/twips.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QVBoxLayout>

frmcalendario::frmcalendario() : QWidget(nullptr, Qt::Window)
{
    setObjectName("frmcalendario");
    setWindowTitle(QStringLiteral("Calendário"));
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName("Calendar1");
    Calendar1->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Calendar1->setFirstDayOfWeek(Qt::Sunday);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar1->setGridVisible(true);
    Calendar1->setSelectedDate(appclock::today());
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(Calendar1);
    resize(twips::toPx(4800), twips::toPx(3600));
}
