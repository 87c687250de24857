#pragma once
// The main window.
#include <QMainWindow>

class frmprincipal : public QMainWindow {
    Q_OBJECT
public:
    frmprincipal();
};
