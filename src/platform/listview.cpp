/*
 * The model keeps a shared, read-only row store and order_, which maps each visible row to a store
 * row. Every cell is looked up through order_, so sorting (setOrder) and taking rows off
 * (removeVisibleRow) change only that vector and never the store. A column's text comes from its
 * own function, or else from the store column of the same index. The view owns one model and lists
 * it one read-only row at a time. For each column it remembers the twips width it was designed
 * with and the pixels that gave, so a font change refits only the columns still at those pixels.
 * Right-button releases and the keyboard menu key both end in contextRequested.
 */
#include "platform/listview.h"

#include "platform/twips.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>
#include <numeric>

// store_ starts as an empty store, so store() and text() have a store to read before setRows is
// called.
ListModel::ListModel(QObject *parent) : QAbstractTableModel(parent), store_(std::make_shared<data::RowStore>()) {}

void ListModel::setColumns(std::vector<Column> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void ListModel::setRows(std::shared_ptr<const data::RowStore> rows)
{
    beginResetModel();
    // A null argument means no rows. order_ becomes the identity 0..n-1, so the rows show in store
    // order.
    store_ = rows ? std::move(rows) : std::make_shared<data::RowStore>();
    order_.resize(size_t(store_->rows()));
    std::iota(order_.begin(), order_.end(), 0);
    endResetModel();
}

void ListModel::setTextRows(const std::vector<QStringList> &rows)
{
    auto store = std::make_shared<data::RowStore>();
    QStringList names;
    // The store columns are named "0", "1", ... one per model column, so a column without a text
    // function reads the store column of its own index.
    for (size_t c = 0; c < columns_.size(); ++c)
        names << QString::number(c);
    store->setNames(names);
    for (const QStringList &r : rows)
        store->appendTexts(r);
    setRows(std::move(store));
}

void ListModel::clear()
{
    setRows(nullptr);
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(order_.size());
}
int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QString ListModel::text(int row, int column) const
{
    if (row < 0 || row >= int(order_.size()) || column < 0 || column >= int(columns_.size()))
        return {};
    // Only the visible row is checked above. The store row comes from order_, so every entry of
    // order_ must be a row of the store.
    const int r = order_[size_t(row)];
    const Column &c = columns_[size_t(column)];
    if (c.text)
        return c.text(*store_, r);
    // A column with no text function and no store column of its index shows empty.
    return column < store_->columns() ? store_->text(r, column) : QString();
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columns_[size_t(index.column())].align | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        return text_.isValid() ? QVariant(text_) : QVariant();
    case Qt::BackgroundRole: {
        // The bands follow the visible row, so they stay alternating after a sort. An invalid
        // colour returns no value, leaving the view's own.
        const QColor &c = index.row() % 2 == 0 ? band1_ : band2_;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return columns_[size_t(section)].header;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_[size_t(section)].align | Qt::AlignVCenter);
    return {};
}

void ListModel::setOrder(std::vector<int> order)
{
    // Each entry must be a store row, because text() uses the entries unchecked.
    Q_EMIT layoutAboutToBeChanged();
    order_ = std::move(order);
    Q_EMIT layoutChanged();
}

void ListModel::removeVisibleRow(int row)
{
    if (row < 0 || row >= int(order_.size()))
        return;
    // Only the visible row goes; its data stays in the store.
    beginRemoveRows(QModelIndex(), row, row);
    order_.erase(order_.begin() + row);
    endRemoveRows();
}

void ListModel::setColors(const QColor &text, const QColor &band1, const QColor &band2)
{
    text_ = text;
    band1_ = band1;
    band2_ = band2;
    // A colour change touches every cell, so one dataChanged covers the whole table. With no rows
    // there is no valid range to report.
    if (!order_.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

ListView::ListView(QWidget *parent) : QTableView(parent), model_(new ListModel(this))
{
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setAlternatingRowColors(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is set once, from the font at construction; changeEvent refits only column
    // widths.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    // A zero minimum lets a designed width narrower than the style's default be kept exactly.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ListView::headerClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        // The signal carries the visible row; ListModel::storeRow maps it to the store.
        if (i.isValid())
            Q_EMIT rowActivated(i.row());
    });
}

void ListView::applyColumns()
{
    const auto &cols = model_->columns();
    for (int c = 0; c < int(cols.size()); ++c)
        setDesignedWidthTwips(c, cols[size_t(c)].widthTwips);
}

int ListView::designedWidth(int column, double tw) const
{
    const int px = twips::toPx(tw);
    // A width of 0 twips gives 0 px, which hides the column. Any other width is raised to the
    // column's minimum.
    return px > 0 ? std::max(px, minimumColumnWidth(column)) : 0;
}

void ListView::setDesignedWidthTwips(int column, double tw)
{
    if (column < 0)
        return;
    const int px = designedWidth(column, tw);
    setColumnHidden(column, px <= 0);
    if (px > 0)
        setColumnWidth(column, px);
    if (designed_.size() <= size_t(column))
        designed_.resize(size_t(column) + 1);
    // designed_ keeps both values for changeEvent, which compares the column's current width with
    // px.
    designed_[size_t(column)] = {tw, px};
}

void ListView::setColumnWidthTwips(int column, double tw)
{
    const int px = twips::toPx(tw);
    setColumnHidden(column, px <= 0);
    if (px > 0)
        setColumnWidth(column, px);
    // A zeroed Design (px 0) takes this column out of refitting, so a font change keeps the exact
    // width.
    if (column >= 0 && size_t(column) < designed_.size())
        designed_[size_t(column)] = {};
}

int ListView::minimumColumnWidth(int column) const
{
    if (column < 0 || column >= model_->columnCount())
        return 0;
    const ListModel::Column &c = model_->columns()[size_t(column)];
    // A column that sorts as dates or amounts shows them.
    const ListModel::Kind kind = c.kind != ListModel::Kind::Text ? c.kind
                                 : c.tag == QLatin1String("2")   ? ListModel::Kind::Date
                                 : c.tag == QLatin1String("3")   ? ListModel::Kind::Amount
                                                                 : ListModel::Kind::Text;
    if (kind == ListModel::Kind::Text)
        return 0;
    // The widest value of each kind, measured once per font: the whole font
    // (its key leaves out hinting and kerning, which change widths) at the
    // screen's resolution.
    struct Widest {
        QFont font;
        int dpi, date, amount;
    };
    static std::vector<Widest> widest;
    const QFont &f = font();
    const int dpi = logicalDpiY(); // the resolution a widget's font is sized for
    auto it = std::find_if(widest.begin(), widest.end(), [&](const Widest &w) { return w.dpi == dpi && w.font == f; });
    if (it == widest.end()) {
        // At most 32 fonts are kept; the oldest entry is dropped first.
        if (widest.size() >= 32)
            widest.erase(widest.begin());
        const QFontMetrics fm(f);
        widest.push_back({f, dpi, fm.horizontalAdvance(QStringLiteral("00/00/0000")),
                          fm.horizontalAdvance(QStringLiteral("R$ 999.999.999,99"))});
        it = widest.end() - 1;
    }
    // A cell keeps the style's text margin on either side.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // Example: with a focus-frame margin of 2, the margin is 2 * (2 + 1) = 6 px added to the
    // measured date or amount width.
    const int value = (kind == ListModel::Kind::Date ? it->date : it->amount) + margin;
    // The header's own size hint also counts, so the title is not cut either.
    return std::max(value, horizontalHeader()->sectionSizeHint(column));
}

int ListView::sizeHintForColumn(int column) const
{
    // Fitting a column to its contents never makes it narrower than its minimum.
    return std::max(QTableView::sizeHintForColumn(column), minimumColumnWidth(column));
}

void ListView::changeEvent(QEvent *e)
{
    QTableView::changeEvent(e);
    if (e->type() != QEvent::FontChange)
        return;
    for (size_t c = 0; c < designed_.size(); ++c) {
        Design &d = designed_[c];
        // Only a visible column still exactly at its designed pixels is refit. One the user has
        // resized since then no longer matches d.px and is left as it is.
        if (d.px > 0 && columnWidth(int(c)) == d.px && !isColumnHidden(int(c))) {
            d.px = designedWidth(int(c), d.twips);
            setColumnWidth(int(c), d.px);
        }
    }
}

double ListView::columnWidthTwips(int column) const
{
    // A hidden column reads as 0 twips, the same value setColumnWidthTwips takes as hidden, so a
    // saved layout restores its hidden columns.
    return isColumnHidden(column) ? 0.0 : twips::fromPx(columnWidth(column));
}

int ListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    // In single selection there is at most one selected row.
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString ListView::selectedText(int column) const
{
    const int r = selectedRow();
    return r < 0 ? QString() : model_->text(r, column);
}

void ListView::selectRow(int row)
{
    // Any row out of range, -1 included, clears the selection instead.
    if (row < 0 || row >= model_->rowCount()) {
        clearSelection();
        return;
    }
    QTableView::selectRow(row);
}

void ListView::mouseReleaseEvent(QMouseEvent *e)
{
    // The row under the cursor is selected before the signal is emitted, so a handler finds it as
    // selectedRow. A release outside the rows sends -1.
    QTableView::mouseReleaseEvent(e);
    if (e->button() == Qt::RightButton) {
        const QModelIndex i = indexAt(e->position().toPoint());
        if (i.isValid())
            selectRow(i.row());
        Q_EMIT contextRequested(e->globalPosition().toPoint(), i.isValid() ? i.row() : -1);
    }
}

// Mouse menu events are accepted and dropped, so the list's context menu does not open twice.
void ListView::contextMenuEvent(QContextMenuEvent *e)
{
    // Mouse menus open on the button's release (above); the keyboard's menu key still works.
    if (e->reason() == QContextMenuEvent::Keyboard)
        Q_EMIT contextRequested(e->globalPos(), selectedRow());
    else
        e->accept();
}
