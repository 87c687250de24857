/*
 * Wraps a Qt Charts bar chart that has one bar set with one entry per label given at construction.
 * values_ holds the parsed numbers and texts_ the strings as written, both indexed by row minus
 * one. The caller picks a row with setRow first; setData and setRowLabel then act on that row, and
 * setData also updates the bar set and recomputes the value axis. picture() renders the chart view
 * into an image for printing.
 */
#include "platform/barchart.h"

#include "data/formats.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

double parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.contains(u',')) {
        const std::optional<Money> m = fmt::parseMoney(t);
        return m && !m->overflowed() ? m->toDouble() : 0.0;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

} // namespace

BarChart::BarChart(const QStringList &labels, QWidget *parent)
    : QWidget(parent), values_(size_t(labels.size()), 0.0), texts_(size_t(labels.size()))
{
    chart_ = new QChart();
    chart_->legend()->hide();
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setBackgroundRoundness(0);
    // Values above the bars and on the axis in the Brazilian form, every
    // digit of a sum kept ("124.457,28", not "124457" or "1.24457e+05").
    chart_->setLocalizeNumbers(true);
    chart_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // One bar per row, each starting at 0 to match values_.
    set_ = new QBarSet(QString());
    for (size_t i = 0; i < values_.size(); ++i)
        set_->append(0.0);
    set_->setColor(QColor(0x33, 0x66, 0x99));
    set_->setLabelColor(Qt::black); // the values stand above their bars, on white
    auto *series = new QBarSeries();
    series->append(set_);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    // Precision 15 lets the labels show every digit of the sum, instead of rounding to a shorter
    // form.
    series->setLabelsPrecision(15);
    chart_->addSeries(series);

    categories_ = new QBarCategoryAxis();
    categories_->append(labels);
    chart_->addAxis(categories_, Qt::AlignBottom);
    series->attachAxis(categories_);
    axis_ = new QValueAxis();
    axis_->setLabelFormat(QStringLiteral("%.0f"));
    chart_->addAxis(axis_, Qt::AlignLeft);
    series->attachAxis(axis_);
    // Runs once here so that an all-zero chart already has a range: top and bottom are both 0, so
    // the range becomes 0 to 1.
    updateAxis();

    view_ = new QChartView(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(view_);
}

void BarChart::setTitleText(const QString &title)
{
    chart_->setTitle(title);
}

QString BarChart::titleText() const
{
    return chart_->title();
}

bool BarChart::setRow(int row)
{
    if (row < 1 || row > rowCount())
        return false;
    row_ = row;
    return true;
}

void BarChart::setData(const QString &value)
{
    // Rows are numbered from 1, while the vectors and the bar set are indexed from 0.
    const size_t i = size_t(row_ - 1);
    texts_[i] = value;
    values_[i] = parse(value);
    set_->replace(int(i), values_[i]);
    updateAxis();
}

double BarChart::value(int row) const
{
    // A row outside the chart reads as 0 instead of failing.
    return row >= 1 && row <= rowCount() ? values_[size_t(row - 1)] : 0.0;
}

void BarChart::setRowLabel(const QString &label)
{
    // The current row's new label may itself get blanks if it equals an earlier label. For
    // example, labels Total, Total, Total become "Total", "Total " and "Total  ": the third first
    // matches the first label, then with one blank it matches the second, so it gets a second
    // blank.
    QStringList labels = categories_->categories();
    labels[row_ - 1] = label;
    // Equal labels would merge their bars: the axis keeps them apart with blanks.
    for (int i = 0; i < labels.size(); ++i)
        while (labels.indexOf(labels[i]) != i)
            labels[i] += u' ';
    categories_->setCategories(labels);
}

QString BarChart::rowLabel(int row) const
{
    const QStringList labels = categories_->categories();
    // Trimming removes the blanks added to keep labels apart, and also any leading or trailing
    // blanks of the label itself.
    return row >= 1 && row <= labels.size() ? labels[row - 1].trimmed() : QString();
}

void BarChart::updateAxis()
{
    // The range always includes 0 and reaches 10% beyond the extremes. For example, values 50 and
    // -20 give a top of 55 and a bottom of -22 before nice numbers round them.
    const auto [lo, hi] = std::minmax_element(values_.begin(), values_.end());
    // Some room above the tallest bar (and below the lowest) for its value.
    const double top = std::max(0.0, *hi) * 1.1, bottom = std::min(0.0, *lo) * 1.1;
    axis_->setTickCount(5);
    axis_->setRange(bottom, top > bottom ? top : bottom + 1);
    axis_->applyNiceNumbers();
    // Small counts: whole steps, so the whole-number labels stay apart.
    const double span = axis_->max() - axis_->min();
    // For example, if the nice range is 0 to 2 with five ticks, the step is 0.5, so the range
    // becomes 0 to 2 with three ticks, one per whole number.
    if (span / (axis_->tickCount() - 1) < 1) {
        const double lo2 = std::floor(axis_->min()), hi2 = std::max(std::ceil(axis_->max()), lo2 + 1);
        axis_->setRange(lo2, hi2);
        axis_->setTickCount(int(hi2 - lo2) + 1);
    }
}

QImage BarChart::picture(const QSize &size) const
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // The fill comes first so that transparent parts of the chart come out white. The whole
    // viewport is then scaled into the requested size.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    view_->render(&p, QRectF(QPointF(0, 0), QSizeF(size)), view_->viewport()->rect());
    return img;
}
