#include "platform/progressbar.h"

namespace {
constexpr int kSteps = 1000; // resolution of what is drawn
}

ProgressBar::ProgressBar(QWidget *parent) : QProgressBar(parent)
{
    QProgressBar::setRange(0, kSteps);
    QProgressBar::setValue(0);
    setTextVisible(false);
}

bool ProgressBar::setMax(int max)
{
    if (max <= min_)
        return false;
    max_ = max;
    if (current_ > max_)
        current_ = max_;
    show_();
    return true;
}

bool ProgressBar::setMin(int min)
{
    if (min >= max_)
        return false;
    min_ = min;
    if (current_ < min_)
        current_ = min_;
    show_();
    return true;
}

bool ProgressBar::setCurrent(int value)
{
    if (value < min_ || value > max_)
        return false;
    current_ = value;
    show_();
    return true;
}

void ProgressBar::show_()
{
    const int s = int((qint64(current_ - min_) * kSteps) / qMax(1, max_ - min_));
    if (s == shownStep_)
        return;
    // Redraw only when at least a pixel of the bar changes.
    const int w = qMax(1, width());
    if (shownStep_ >= 0 && s != kSteps && s != 0 && (qint64(s) * w) / kSteps == (qint64(shownStep_) * w) / kSteps)
        return;
    shownStep_ = s;
    // The bar paints itself at once on each new value; a long run moving it
    // every few rows would spend its time painting. Between paints at most
    // every 40 ms the value is only recorded and drawn with the next update.
    if (s == 0 || s == kSteps || !painted_.isValid() || painted_.elapsed() >= 40) {
        QProgressBar::setValue(s);
        painted_.start();
        return;
    }
    setUpdatesEnabled(false);
    QProgressBar::setValue(s);
    setUpdatesEnabled(true);
}

void ProgressBar::reset(int min, int max, int value)
{
    min_ = min;
    max_ = qMax(max, min + 1);
    current_ = qBound(min_, value, max_);
    shownStep_ = -1;
    show_();
}
