/*
 * Writes one list model into an open LineWriter, either as a text table with padded columns or as
 * an HTML table, and moves an optional progress bar as rows are written. The text export measures
 * every column first, keeping the widths in widths_, then writes the optional caption and rule
 * lines and one padded line per row. The HTML export writes a header row of escaped captions and
 * one row per list row. Both call advance after each row with a percentage, which maps onto the
 * ten-thousandths scale that prepareBar sets.
 */
#include "output/c_relatorios.h"

#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/textfile.h"

#include <cmath>

namespace {
// Column 1 is cut at this length whatever maxLetters_ holds.
constexpr int kFirstColumnCap = 35;
// The bar counts in ten-thousandths of a percent: 0.0001 to 100.
constexpr double kBarUnits = 10000.0;

// A zero or negative count gives no blanks, so a caption longer than its column's width is written
// whole, without padding.
QString blanks(qsizetype n)
{
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}
} // namespace

QString escapeHtml(const QString &text, bool attribute)
{
    // Finds the first character that needs an entity; a text without one is returned as it is,
    // with no new string built.
    qsizetype i = 0;
    const qsizetype n = text.size();
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'&' || c == u'<' || c == u'>' || (attribute && c == u'\''))
            break;
    }
    if (i == n)
        return text;
    QString out;
    out.reserve(n + 16);
    // The clean prefix is copied once, and only the rest is scanned letter by letter.
    out.append(QStringView(text).first(i));
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else if (attribute && c == u'\'')
            out += QLatin1String("&#39;");
        else
            out += c;
    }
    return out;
}

void c_relatorios::setMax_LetraForFields(int n)
{
    // A negative width becomes 0, and then every text in columns 2 to n is cut to nothing.
    maxLetters_ = qBound(0, n, 32767);
}

void c_relatorios::setmLetraTXT(const QString &letter)
{
    // Only the first letter is kept; an empty text becomes a blank.
    ruleLetter_ = letter.isEmpty() ? QStringLiteral(" ") : letter.left(1);
}

void c_relatorios::setFieldEncloseCSV(const QString &text)
{
    enclose_ = text.left(1);
}
void c_relatorios::setFieldSeparatorCSV(const QString &text)
{
    separator_ = text.left(1);
}

void c_relatorios::setProgresbar(QObject *bar)
{
    // A null or non-ProgressBar object fails the cast; bar_ keeps its old pointer, but hasBar_
    // false stops advance from using it.
    if (auto *b = qobject_cast<ProgressBar *>(bar)) {
        bar_ = b;
        hasBar_ = true;
    } else {
        hasBar_ = false;
    }
}

void c_relatorios::prepareBar(ProgressBar *bar)
{
    // 100 * 10000 units, so a full bar is 1,000,000 units.
    if (bar)
        bar->reset(1, int(100 * kBarUnits), 1);
}

double c_relatorios::barPercent(const ProgressBar *bar)
{
    // For example, 500000 units read as 50.0.
    return bar ? bar->current() / kBarUnits : 0.0;
}

void c_relatorios::advance(double percent)
{
    // bar_ is a QPointer, so a destroyed bar reads as null here. For example, 33.3333% becomes
    // 333333 units.
    if (hasBar_ && bar_)
        bar_->setCurrent(int(std::lround(percent * kBarUnits)));
}

bool c_relatorios::Exportar_listaparaTXT(textfile::LineWriter &out, const ListModel &list, bool header)
{
    const int rows = list.rowCount();
    const int n = list.columnCount();
    // Returns before widths_ is touched, so widths() still holds the previous export's widths.
    if (rows == 0)
        return false;

    // Widths: the caption's length, widened by longer texts, and exactly the
    // cap once any text of the column reaches it.
    widths_.assign(size_t(n), 0);
    for (int j = 0; j < n; ++j)
        widths_[size_t(j)] = int(list.headerData(j, Qt::Horizontal, Qt::DisplayRole).toString().size());
    for (int r = 0; r < rows; ++r) {
        for (int j = 0; j < n; ++j) {
            const int cap = j == 0 ? kFirstColumnCap : maxLetters_;
            const int len = int(list.text(r, j).size());
            int &w = widths_[size_t(j)];
            // Example for column 1: a 40-letter caption starts the width at 40; a text of 10
            // leaves it; a text of 50 sets it to 35.
            if (len >= cap)
                w = cap;
            else if (len > w)
                w = len;
        }
    }

    QString line;
    if (header) {
        line.clear();
        for (int j = 0; j < n; ++j) {
            const QString caption = list.headerData(j, Qt::Horizontal, Qt::DisplayRole).toString();
            line += caption + blanks(widths_[size_t(j)] - caption.size()) + QLatin1String("  ");
        }
        out.line(line);
        line.clear();
        for (int j = 0; j < n; ++j)
            line += ruleLetter_.repeated(qMax(1, widths_[size_t(j)])) + QLatin1String("  ");
        out.line(line);
    }

    for (int r = 0; r < rows; ++r) {
        line.clear();
        for (int j = 0; j < n; ++j) {
            const QString t = list.text(r, j);
            const int w = widths_[size_t(j)];
            // A text at or over the cap is cut to exactly the cap, which is then the column's
            // width.
            if (j == 0 && t.size() >= kFirstColumnCap)
                line += QStringView(t).first(kFirstColumnCap);
            else if (j > 0 && t.size() >= maxLetters_)
                line += QStringView(t).first(maxLetters_);
            else {
                // Padded in place: no string made for the text and its blanks.
                line += t;
                // Shorter texts are padded with blanks up to the width.
                if (w > t.size())
                    line.resize(line.size() + (w - t.size()), u' ');
            }
            line += QLatin1String("  ");
        }
        out.line(line);
        // Row 1 of 4 gives 25%.
        advance((r + 1) * 100.0 / rows);
    }
    // 0.001% is 10 units.
    advance(0.001);
    return true;
}

bool c_relatorios::Exportar_listaparaHTML(textfile::LineWriter &out, const ListModel &list)
{
    const int rows = list.rowCount();
    const int n = list.columnCount();
    if (rows == 0)
        return false;

    out.line(u"<table border='2' align='center'>");
    out.line();
    out.line(u"<tr>");
    for (int j = 0; j < n; ++j)
        out.line(QLatin1String("<TH nowrap bgcolor='#FFFFCC'>") +
                 escapeHtml(list.headerData(j, Qt::Horizontal, Qt::DisplayRole).toString()) + QLatin1String("</th>"));
    out.line(u"</tr>");

    for (int r = 0; r < rows; ++r) {
        out.line(u"<tr>");
        for (int j = 0; j < n; ++j) {
            // The cell's text once, escaped as it is converted.
            out.put(u"<td nowrap>");
            out.put(list.text(r, j), true);
            out.line(u"&nbsp;</td>");
        }
        out.line(u"</tr>");
        advance((r + 1) * 100.0 / rows);
    }
    out.line(u"</table>");
    // 1% is 10000 units, unlike the text export's 0.001%.
    advance(1);
    return true;
}
