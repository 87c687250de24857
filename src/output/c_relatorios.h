#pragma once
// The list exporter: writes the columns and rows of one report list into a
// report file that the caller has open, as a text table with padded columns
// or as an HTML table. It reads every column of the list, hidden (width 0)
// ones included, with the texts as the list shows them, and advances a
// progress bar row by row. The save routine (output/salvar.h) makes one per
// save; a caller that writes a file of its own may use one directly.
#include <QPointer>
#include <QString>
#include <vector>

class ListModel;
class ProgressBar;
class QObject;

namespace textfile {
class LineWriter;
}

// Escapes a text for an HTML page: "&", "<" and ">" always, and "'" too when
// the text goes inside a quoted attribute. Every value that a report page
// writes (cells, captions, titles, totals, the name lines) goes through it.
QString escapeHtml(const QString &text, bool attribute = false);

class c_relatorios {
public:
    // Width limit of the text table's columns 2 to n (column 1 is cut at 35).
    void setMax_LetraForFields(int n);
    // Letter of the rule line under the captions; an empty text gives blanks.
    void setmLetraTXT(const QString &letter);
    // Kept for their callers; no export reads them.
    void setFieldEncloseCSV(const QString &text);
    void setFieldSeparatorCSV(const QString &text);
    // Attaches a progress bar; any other object (or none) leaves the bar
    // attached before in place and marks the exporter as having no bar.
    void setProgresbar(QObject *bar);

    // Appends the list as a text table (caption and rule lines when
    // `header`). False, with nothing written, when the list has no rows.
    bool Exportar_listaparaTXT(textfile::LineWriter &out, const ListModel &list, bool header = true);
    // Appends the list as an HTML table. False, with nothing written, when
    // the list has no rows.
    bool Exportar_listaparaHTML(textfile::LineWriter &out, const ListModel &list);

    // The range of every saving window's bar: 0.0001 to 100 (percent).
    static void prepareBar(ProgressBar *bar);
    // The bar's value as a percentage, for tests.
    static double barPercent(const ProgressBar *bar);

    // The text table's column widths of the last text export (index 0 is column 1).
    const std::vector<int> &widths() const { return widths_; }

private:
    void advance(double percent);

    int maxLetters_ = 9999;
    QString ruleLetter_ = QStringLiteral("*");
    QString enclose_;
    QString separator_ = QStringLiteral(";");
    QPointer<ProgressBar> bar_;
    bool hasBar_ = false;
    std::vector<int> widths_;
};
