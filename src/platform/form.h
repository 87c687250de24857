#pragma once
// Base of the program's windows: paints the background picture "fundo.gif"
// of the program folder (plain background when it is missing) and places
// controls in twips.
#include <QWidget>

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    // Places a child at a rectangle given in twips.
    static void place(QWidget *w, int left, int top, int width, int height);
    // Sets the client area size in twips.
    void setClientTwips(int width, int height);
    void setBackgroundPicture(bool on);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    bool background_ = true;
};
