#pragma once
// A progress bar with the classic rules: the maximum must stay above the
// minimum and a value outside the range is refused (the bar keeps its state).
// A loop may advance it once per row: it only redraws when the filled part
// would change visibly.
#include <QElapsedTimer>
#include <QProgressBar>

class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget *parent = nullptr);
    bool setMax(int max); // false when refused
    bool setMin(int min);
    bool setCurrent(int value);
    bool step() { return setCurrent(current_ + 1); }
    // Back to a range and value, whatever the current state.
    void reset(int min, int max, int value);
    int max() const { return max_; }
    int min() const { return min_; }
    int current() const { return current_; }

private:
    void show_();
    int min_ = 0, max_ = 100, current_ = 0;
    int shownStep_ = -1;
    QElapsedTimer painted_;
};
