#pragma once
// Saving a report as an HTML page or a text file: the one routine behind
// every "Salvar em HTML" and "Salvar em TXT" of the program.
//
// A saving window describes its page with `report::Page` (title, subtitle,
// the lists it may save, the totals...) and calls `report::savePage`; the
// routine asks for the file name, shows the window's progress bar, writes
// the page in the standard skeleton with the first visible list as its table,
// and asks "Visualizar" before opening the file. A page that the skeleton
// does not fit is written by a function of the window's own through
// `report::save`, which still does the dialog, the file, the bar, the error
// and the question, and may use the section writers below.
//
// Files are Windows-1252 with CR LF and are written whole or not at all. In
// HTML every value goes through escapeHtml(), and a character that the code
// page lacks becomes a numeric character reference ("?" in text files).
#include "output/c_relatorios.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class ListView;
class ProgressBar;
class QWidget;

namespace textfile {
class LineWriter;
}

namespace report {

enum class Format { Html, Text };

// The report file being written.
class File {
public:
    File(textfile::LineWriter &out, Format format) : out_(out), format_(format) {}
    Format format() const { return format_; }
    bool html() const { return format_ == Format::Html; }
    // Writes one line as it is: markup in HTML, text in a text file.
    void line(const QString &text = QString());
    // A value for the page: escaped in HTML, as it is in a text file.
    QString value(const QString &text) const { return html() ? escapeHtml(text) : text; }
    textfile::LineWriter &writer() { return out_; }

private:
    textfile::LineWriter &out_;
    Format format_;
};

// The fixed texts of the pages.
QString productLine();   // "Fenvora organizando a sua vida financeira!"
QString closingSite();   // the web address that closes every page
QString generatedLine(); // "Gerado " + long date + " às " + long time

// The texts that the save dialogs show by default.
QString dialogTitle(Format f); // "Salvar relatório em html" / "Salvar relatório em txt"
QString dialogFilter(Format f);

// What a saving window puts on a page in the standard skeleton. The defaults
// are the report window's page; other windows change only what differs.
struct Page {
    QString dialogTitle;                 // empty: dialogTitle(format)
    QString filter;                      // empty: dialogFilter(format)
    QString title;                       // the page title (the caller puts it in capitals when the page wants it)
    QString bannerTitle;                 // HTML banner line, when it differs from the title
    std::optional<QString> subtitle;     // the line under the title; none: no subtitle line
    bool product = true;                 // the line "Fenvora organizando a sua vida financeira!"
    std::vector<const ListView *> lists; // the first one not hidden is the table
    std::optional<QString> totals;       // the statistics section; none: no section
    QString heading = QStringLiteral("Estatísticas"); // heading of the totals in HTML
    bool headingInText = false;                       // the text file shows the heading too
    std::optional<QString> name;                      // the signature's name; none: the setting "nome"
};

// The first list of `lists` that is not hidden, or null.
const ListView *firstVisible(const std::vector<const ListView *> &lists);

// The save routine. Asks for a file name (`dialogTitle`, `filter`; no
// default name, no overwrite question); a cancel writes and asks nothing.
// Shows `bar` while `write` fills the file (the exporter it gets advances
// the bar), then puts the file in place. A file that cannot be created or
// written shows "Ocorreu o seguinte erro ao tentar salvar o arquivo: " and
// the reason and returns false; otherwise asks "Visualizar" and, on Yes,
// opens the file. Returns true when the file was saved.
bool save(QWidget *window, ProgressBar *bar, Format format, const QString &dialogTitle, const QString &filter,
          const std::function<void(File &, c_relatorios &)> &write);

// Saves a page in the standard skeleton (sections H1 to H7 or T1 to T8).
bool savePage(QWidget *window, ProgressBar *bar, Format format, const Page &page);

// The sections of the standard skeleton, for pages written with save().
namespace section {
void head(File &f, const Page &p);   // H1 / T1
void banner(File &f, const Page &p); // H2 / T2, T3
// H3 / T4: the list's table, with the hourglass pointer; nothing for a null
// or empty list.
void table(File &f, c_relatorios &exporter, const ListView *list);
void statistics(File &f, const Page &p);      // H4 / T5
void generated(File &f);                      // H5 / T6
void signature(File &f, const Page &p);       // H6 / T7
void closing(File &f);                        // H7 / T8
void closingTo(File &f, const QString &site); // H7 / T8 with another address (the "site" setting)
} // namespace section

} // namespace report
