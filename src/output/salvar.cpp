/*
 * Writes a report page to an HTML or text file. save() asks for a path, shows the progress bar,
 * opens a LineWriter and hands a File and a c_relatorios exporter to the caller's write function,
 * then commits the file and reports the outcome. savePage() supplies a write function that calls
 * the section writers in a fixed order: head, banner, table, statistics, generated, signature,
 * closing. Each section picks markup or plain lines through File::html(), and page values go
 * through File::value so that only HTML escapes them. Finally guards restore the progress bar and
 * the wait cursor on every exit, exceptions included.
 */
#include "output/salvar.h"

#include "data/formats.h"
#include "data/funcbasicas.h"
#include "data/settings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/textfile.h"

#include <QApplication>
#include <exception>

namespace report {

namespace {

// Undoes a step on every way out, exceptions included.
template <class F> struct Finally {
    F f;
    // The callable runs exactly once, when the guard leaves its scope; destructors are noexcept,
    // so a throw from it would end the program.
    ~Finally() { f(); }
};
// Deduction guide so a guard can be written as Finally name{lambda} without spelling the lambda's
// type.
template <class F> Finally(F) -> Finally<F>;

// Only the HTML banner passes banner true; an unset (null) bannerTitle falls back to the page
// title there, and every other caller always gets the title.
QString pageTitle(const Page &p, bool banner)
{
    return banner && !p.bannerTitle.isNull() ? p.bannerTitle : p.title;
}

} // namespace

// Every section writes through here; called with no argument it writes an empty line, which the
// text sections use as a blank spacer.
void File::line(const QString &text)
{
    out_.line(text);
}

QString productLine()
{
    return QStringLiteral("Fenvora organizando a sua vida financeira!");
}

QString closingSite()
{
    return QStringLiteral("https://www.fenvora.com.br");
}

// Reads the date and time through appclock, so a test that fixes the clock gets a fixed line.
QString generatedLine()
{
    return QStringLiteral("Gerado ") + fmt::longDate(appclock::today()) + QStringLiteral(" às ") +
           fmt::longTime(appclock::time());
}

// Any format other than Html gets the text-file wording.
QString dialogTitle(Format f)
{
    return f == Format::Html ? QStringLiteral("Salvar relatório em html") : QStringLiteral("Salvar relatório em txt");
}

QString dialogFilter(Format f)
{
    return f == Format::Html ? QStringLiteral("Arquivos HTML(*.html)|*.html")
                             : QStringLiteral("Arquivos de Texto(*.txt)|*.txt");
}

// Null entries are skipped, so a page may list every list a window could show. The result is null
// when all are null or hidden, and section::table then writes nothing.
const ListView *firstVisible(const std::vector<const ListView *> &lists)
{
    for (const ListView *l : lists)
        if (l && !l->isHidden())
            return l;
    return nullptr;
}

namespace section {

// In HTML the title is escaped inside the title tag; in text it is written as is and followed by a
// blank line.
void head(File &f, const Page &p)
{
    if (f.html()) {
        f.line(QStringLiteral("<html>"));
        f.line(QStringLiteral("<head>"));
        f.line(QStringLiteral("<title>") + f.value(p.title) + QStringLiteral("</title>"));
    } else {
        f.line(p.title);
        f.line();
    }
}

void banner(File &f, const Page &p)
{
    // The HTML branch opens a centred Arial block and closes it at its end. In both formats the
    // subtitle and product lines appear only when the page asks for them.
    if (f.html()) {
        f.line(QStringLiteral("<p><font face='Arial'>"));
        f.line(QStringLiteral("<center><b>") + f.value(pageTitle(p, true)) + QStringLiteral("</b>"));
        f.line(QStringLiteral("<hr>"));
        if (p.subtitle) {
            f.line(f.value(*p.subtitle));
            f.line(QStringLiteral("<br>"));
        }
        if (p.product)
            f.line(productLine() + QStringLiteral("<br><br>"));
        f.line(QStringLiteral("</center></font></p>"));
    } else {
        if (p.subtitle) {
            f.line(*p.subtitle);
            f.line();
        }
        if (p.product) {
            f.line(productLine());
            f.line();
        }
    }
}

void table(File &f, c_relatorios &exporter, const ListView *list)
{
    if (!list)
        return;
    // The wait cursor is pushed before the export and popped by the guard, even when the exporter
    // throws.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Finally restore{[] { QApplication::restoreOverrideCursor(); }};
    if (f.html())
        exporter.Exportar_listaparaHTML(f.writer(), *list->listModel());
    else
        exporter.Exportar_listaparaTXT(f.writer(), *list->listModel(), true);
}

void statistics(File &f, const Page &p)
{
    // In HTML the opening block tags are written even without totals, and they are closed by
    // closingTo. The heading always goes with the totals in HTML, but in text it appears only when
    // headingInText is set.
    if (f.html()) {
        f.line(QStringLiteral("<p><font face='Arial'><center>"));
        if (p.totals)
            f.line(QStringLiteral("<br><b>") + f.value(p.heading) + QStringLiteral("</b><hr>") + f.value(*p.totals) +
                   QStringLiteral("<hr><br>"));
    } else {
        f.line();
        if (p.totals) {
            if (p.headingInText) {
                f.line(p.heading);
                f.line();
            }
            f.line(*p.totals);
            f.line();
        }
    }
}

void generated(File &f)
{
    if (f.html()) {
        f.line(f.value(generatedLine()) + QStringLiteral("<br>"));
        f.line(QStringLiteral("<br>"));
    } else {
        f.line(generatedLine());
        f.line();
    }
}

void signature(File &f, const Page &p)
{
    // An unset name falls back to the name setting, while the slogan always comes from settings.
    const QString name = p.name ? *p.name : settings::get(settings::key::Nome);
    const QString slogan = settings::get(settings::key::Slogan);
    if (f.html()) {
        f.line(QStringLiteral("<b>") + f.value(name) + QStringLiteral("</b><br>"));
        f.line(QStringLiteral("<br>"));
        f.line(f.value(slogan) + QStringLiteral("<br>"));
    } else {
        f.line(name);
        f.line();
        f.line(slogan);
    }
}

void closing(File &f)
{
    closingTo(f, closingSite());
}

void closingTo(File &f, const QString &site)
{
    if (f.html()) {
        // The address is escaped separately for the href attribute and for the link text. The next
        // line closes the centred block that statistics opened.
        f.line(QStringLiteral("<p><a href='") + escapeHtml(site, true) + QStringLiteral("'>") + escapeHtml(site) +
               QStringLiteral("</a></p><br>"));
        f.line(QStringLiteral("</center></font></p>"));
    } else {
        f.line(site);
    }
}

} // namespace section

bool save(QWidget *window, ProgressBar *bar, Format format, const QString &dialogTitle, const QString &filter,
          const std::function<void(File &, c_relatorios &)> &write)
{
    const QString path = dlg::saveFile(dialogTitle, filter);
    // An empty path means the dialog was cancelled: nothing is written or shown, and the result is
    // false.
    if (path.isEmpty())
        return false;

    // saved becomes true only when commit succeeds. failure collects the reason from the open, the
    // commit or an exception.
    bool saved = false;
    QString failure;
    {
        if (bar)
            bar->show();
        // The bar is hidden when this block ends on any path, so it is gone before any message box
        // appears.
        Finally hide{[bar] {
            if (bar)
                bar->hide();
        }};
        // HTML writes characters the output cannot encode as character references; text writes
        // them as question marks.
        textfile::LineWriter out(path,
                                 format == Format::Html ? textfile::Unmapped::CharRef : textfile::Unmapped::Question);
        if (out.open()) {
            File file(out, format);
            c_relatorios exporter;
            exporter.setProgresbar(bar);
            try {
                write(file, exporter);
                // Commit runs only when write returned normally, because a throw jumps past it to
                // the catch.
                saved = out.commit();
                if (!saved)
                    failure = out.error();
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what()); // the file stays as it was
            }
        } else {
            failure = out.error();
        }
    }
    if (!saved) {
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro ao tentar salvar o arquivo: ") + failure,
                    int(dlg::OKOnly) | int(dlg::Critical), QStringLiteral("Erro"));
        return false;
    }
    // Only a Yes answer opens the file, and either answer returns true.
    if (dlg::msgbox(QStringLiteral("Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?"),
                    int(dlg::YesNo) | int(dlg::Question), QStringLiteral("Visualizar")) == dlg::Yes)
        abrirarquivo(path, window);
    return true;
}

bool savePage(QWidget *window, ProgressBar *bar, Format format, const Page &page)
{
    // A page that leaves the dialog title or filter empty gets the format's default.
    const QString title = page.dialogTitle.isEmpty() ? dialogTitle(format) : page.dialogTitle;
    const QString filter = page.filter.isEmpty() ? dialogFilter(format) : page.filter;
    // The page is captured by reference; this holds because save calls write only before it
    // returns.
    return save(window, bar, format, title, filter, [&page](File &f, c_relatorios &exporter) {
        section::head(f, page);
        section::banner(f, page);
        section::table(f, exporter, firstVisible(page.lists));
        section::statistics(f, page);
        section::generated(f);
        section::signature(f, page);
        section::closing(f);
    });
}

} // namespace report
