#pragma once
// Report-style lists over many rows. The model keeps the rows of a query in a
// compact row store and computes each cell's text only when it is shown; the
// view is a plain report list (row selection, movable columns, widths in
// twips, a header tag per column that tells how the column sorts). A column
// of dates or amounts is never narrower than its widest possible value
// (R$ 999.999.999,99) and its header in the list's font, measured once per
// font, not per row.
#include "data/db.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The text of one cell from the store's row.
    using CellText = std::function<QString(const data::RowStore &, int storeRow)>;
    // What a column shows: its design width is widened to show any date or amount whole.
    enum class Kind { Text, Date, Amount };
    struct Column {
        QString header;
        int widthTwips = 1440;
        Qt::Alignment align = Qt::AlignLeft;
        QString tag;            // "2" sorts as dates, "1" as whole numbers, "3" as money, else as text
        CellText text;          // empty: the store column of the same index, as text
        Kind kind = Kind::Text; // Text with tag "2" or "3": dates or amounts as well

        // The same column declared of another kind.
        Column as(Kind k) const
        {
            Column c = *this;
            c.kind = k;
            return c;
        }
    };

    explicit ListModel(QObject *parent = nullptr);

    void setColumns(std::vector<Column> columns);
    const std::vector<Column> &columns() const { return columns_; }
    Column &column(int c) { return columns_[size_t(c)]; }

    // Replaces all rows (in store order).
    void setRows(std::shared_ptr<const data::RowStore> rows);
    // Rows of plain texts, one text per column, for small computed lists.
    void setTextRows(const std::vector<QStringList> &rows);
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // The text shown at a visible row.
    QString text(int row, int column) const;
    int storeRow(int row) const { return order_[size_t(row)]; }
    const data::RowStore &store() const { return *store_; }

    // Shows the rows in another order (a permutation of store rows).
    void setOrder(std::vector<int> order);
    const std::vector<int> &order() const { return order_; }
    // Takes one row off the list (after it was deleted in the database).
    void removeVisibleRow(int row);

    // Text colour and the two alternating row colours (invalid: the view's own).
    void setColors(const QColor &text, const QColor &band1, const QColor &band2);

private:
    std::vector<Column> columns_;
    std::shared_ptr<const data::RowStore> store_;
    std::vector<int> order_;
    QColor text_, band1_, band2_;
};

class ListView : public QTableView {
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);
    ListModel *listModel() const { return model_; }

    // Applies the model's column widths (designed widths) and headers.
    void applyColumns();
    // A designed width: a column of dates or amounts gets at least the room
    // its values need, also after a change of the list's font.
    void setDesignedWidthTwips(int column, double twips);
    // An exact width, as the user or a saved layout left it.
    void setColumnWidthTwips(int column, double twips);
    double columnWidthTwips(int column) const;
    // The narrowest width in pixels that shows every value of the column and
    // its header whole (0 for a text column).
    int minimumColumnWidth(int column) const;

    // The selected visible row, or -1.
    int selectedRow() const;
    // The text of a column of the selected row ("" without a selection).
    QString selectedText(int column) const;
    void selectRow(int row);

Q_SIGNALS:
    // A double click on a row.
    void rowActivated(int row);
    // The right button was released over the list (at a row or not).
    void contextRequested(const QPoint &globalPos, int row);
    // A click on a column header.
    void headerClicked(int column);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void changeEvent(QEvent *e) override;
    // Fitting a column to its contents keeps its dates or amounts whole.
    int sizeHintForColumn(int column) const override;

private:
    ListModel *model_;
    // Each column's design width in twips and the pixels it got from it (0:
    // none), so a font change refits the columns nobody has resized since.
    struct Design {
        double twips = 0;
        int px = 0;
    };
    std::vector<Design> designed_;
    int designedWidth(int column, double twips) const;
};
