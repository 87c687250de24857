#pragma once
// The chart control of the chart windows: a bar chart over a grid of rows,
// one bar per row in the first data column, addressed the classic way: pick
// the current row, then write its value (as text) or its label.
//
//   chart->setTitleText("Movimento do dia (despesas)");
//   chart->setRow(1);
//   chart->setData(QString::number(total)); // "12", "12.5" or "1.234,56"
//   chart->setRowLabel("Total");
//
// picture() paints the chart at any size, for the printer; nothing goes
// through the clipboard.
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QBarSet;
class QBarCategoryAxis;
class QChart;
class QChartView;
class QValueAxis;

class BarChart : public QWidget {
    Q_OBJECT
public:
    // A chart of `labels.size()` rows with these labels, every value 0.
    explicit BarChart(const QStringList &labels, QWidget *parent = nullptr);

    void setTitleText(const QString &title);
    QString titleText() const;

    int rowCount() const { return int(values_.size()); }
    // The current row, from 1; a row outside the grid is refused (false) and
    // the current row stays.
    bool setRow(int row);
    int row() const { return row_; }

    // The current row's value in the first data column. The text is a number
    // in the plain form ("12", "-3.5") or in the Brazilian one ("1.234,56",
    // told by its comma); any other text counts as 0. data() gives back the
    // text written.
    void setData(const QString &value);
    QString data() const { return texts_[size_t(row_ - 1)]; }
    // The value a row's bar shows.
    double value(int row) const;

    void setRowLabel(const QString &label);
    QString rowLabel() const { return rowLabel(row_); }
    QString rowLabel(int row) const;

    // The chart as a picture of this size in pixels, on white.
    QImage picture(const QSize &size) const;
    QChart *chart() const { return chart_; }

private:
    void updateAxis();

    QChart *chart_;
    QChartView *view_;
    QBarSet *set_;
    QBarCategoryAxis *categories_;
    QValueAxis *axis_;
    std::vector<double> values_;
    std::vector<QString> texts_;
    int row_ = 1;
};
