#pragma once
// "Calendário": a month calendar at today's date, filling the window.
#include <QWidget>

class QCalendarWidget;

class frmcalendario : public QWidget {
    Q_OBJECT
public:
    frmcalendario();

    QCalendarWidget *Calendar1;
};
