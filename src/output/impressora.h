#pragma once
// The printer as a page canvas measured in twips (1/1440 inch), the way every
// printout of the program draws: a current print position, a current font,
// text widths, printing at a column of the font's average character width,
// new page, end of document and abandon of a begun document.
//
//   std::unique_ptr<printing::Canvas> p = printing::defaultPrinter();
//   p->setFontName("Arial");           // Liberation Sans, same metrics
//   p->setFontSize(11);
//   p->printAt(0, date, false);        // column 0 (the left edge), no line end
//   p->printAt(13, description);       // column 13, then the next line
//   p->endDoc();                       // sends the pages to the printer
//
// Positions are measured from the top left of the printable area. A failure
// of the printer throws printing::PrintError; the print command catches it and
// shows its message. A canvas destroyed before endDoc() abandons its document:
// the job is aborted, so the print queue never receives it.
//
// Backends: a PDF file and the system's printers through CUPS, both written
// by the program's own PDF writer (pdfwriter.h); QPainter on QPrinter where
// the system prints otherwise; a picture of one page; and a recorder that
// keeps every text with its page, position and font. Tests send the default
// printer to a PDF file or to a recording (printToPdf, record).
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class QFontMetricsF;

class QPaintDevice;
class QPrinter;

namespace printing {

// A failure of the printer, with a message for the user and an error number.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString &message, int number = kPrinterError)
        : std::runtime_error(message.toStdString()), message_(message), number_(number)
    {
    }
    static constexpr int kPrinterError = 482;
    const QString &message() const { return message_; }
    int number() const { return number_; }

private:
    QString message_;
    int number_;
};

class Canvas {
public:
    virtual ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    // The printable area of the page, in twips.
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;

    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }

    // The font: name, size in points, bold. "Arial" is drawn in its
    // metric-compatible Liberation Sans when the system has it.
    void setFontName(const QString &name);
    void setFontSize(double points);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    QString fontName() const { return name_; }
    double fontSize() const { return size_; }
    bool bold() const { return bold_; }
    bool italic() const { return italic_; }
    bool underline() const { return underline_; }

    // Measures in the current font, in twips.
    double textWidth(const QString &text) const;
    double textHeight() const;  // the height of one printed line
    double columnWidth() const; // the average character width (the width of a column)

    // Prints the text at the current position. With line end the position
    // moves to the left edge of the next line; without, just after the text.
    // A line break inside the text starts a new line.
    void print(const QString &text = QString(), bool lineEnd = true);
    // Moves to column n (column 0 counts as 1, the left edge), on the next
    // line when the position is already past it.
    void tab(int column);
    void printAt(int column, const QString &text, bool lineEnd = true)
    {
        tab(column);
        print(text, lineEnd);
    }
    // A line and a picture, in twips; the print position does not move.
    void drawLine(double x1, double y1, double x2, double y2, double widthTwips = 15, const QColor &color = Qt::black);
    void drawImage(double x, double y, const QImage &image, double widthTwips = 0, double heightTwips = 0);
    // A filled rectangle, in twips; the print position does not move.
    void fillRect(double x, double y, double width, double height, const QColor &color);

    // Starts a new page; the position goes to the top left.
    void newPage();
    // With auto page on, a text that would cross the foot of the printable
    // area starts a new page first and is printed at the top, at the same
    // horizontal position; nothing else is repeated. Off by default: the
    // paged printouts place their own breaks.
    void setAutoPage(bool on) { autoPage_ = on; }
    // Ends the document and sends it to the printer (a canvas prints one
    // document; later drawing is refused).
    void endDoc();
    // Abandons a begun document: nothing of it is printed.
    void killDoc();
    // The page being drawn, from 1.
    int page() const { return page_; }
    bool ended() const { return state_ == State::Ended; }
    // The current font for the device (size in points, mapped name).
    const QFont &font() const;
    // Its metrics on the device, made once per font.
    const QFontMetricsF &metrics() const;
    // The font's ascent on the device, in twips: a text's baseline lies this far below its position.
    double ascent() const;

protected:
    Canvas();
    // The device the backend measures on, and its resolution.
    virtual QPaintDevice *device() const = 0;
    // Drawing, in twips, in the current font (font()).
    virtual void beginDoc() = 0;
    virtual void drawText(double x, double y, const QString &text) = 0;
    virtual void line(double x1, double y1, double x2, double y2, double width) = 0;
    virtual void image(double x, double y, double w, double h, const QImage &image) = 0;
    virtual void rect(double x, double y, double w, double h, const QColor &color);
    // The colour of the next line (black unless drawLine gives another).
    const QColor &lineColor() const { return lineColor_; }
    virtual void nextPage() = 0;
    virtual void finish() = 0;
    virtual void abandon() = 0;

private:
    enum class State { Idle, Begun, Ended };
    void begin();
    void printLine(const QString &text);
    void updateFont();

    QString name_ = QStringLiteral("Arial");
    double size_ = 10;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    QColor lineColor_ = Qt::black;
    // Each font's metrics and measures, made once per canvas: a paged list
    // measures every field it prints and switches fonts on every page.
    struct Medidas;
    Medidas &medidas() const;
    mutable std::vector<std::unique_ptr<Medidas>> medidas_;
    mutable Medidas *atual_ = nullptr;
    double x_ = 0, y_ = 0;
    int page_ = 1;
    bool autoPage_ = false;
    State state_ = State::Idle;
};

// ---- what the recorder keeps
struct Printed {
    enum Kind { Text, Line, Image, NewPage, Rect };
    Kind kind = Text;
    int page = 1;
    double x = 0, y = 0; // twips; a line's start
    QString font;
    double size = 0;
    bool bold = false;
    QString text;
    double x2 = 0, y2 = 0; // a line's end, a picture's or a rectangle's size
};

// What a document asks of the printer: orientation, paper, whether the page
// starts at the paper's edge (full page) or at the printable area, and the
// printer (empty: the default one).
struct Setup {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageSize::PageSizeId paper = QPageSize::A4;
    bool fullPage = false;
    QString printer;
};

struct Recording {
    double width = 11186, height = 16118; // printable area of an A4 page, in twips
    Setup setup;                          // what the last document asked for
    std::vector<Printed> items;
    int begun = 0, ended = 0, abandoned = 0;
    // A printer that fails mid-document: with n > 0, drawing the n-th item
    // throws PrintError instead (nothing of it is recorded).
    int failAt = 0;
    // The texts printed on a page, in order.
    std::vector<Printed> texts(int page) const;
};

// A canvas that records instead of printing; text widths are those of the
// real fonts.
std::unique_ptr<Canvas> recorder(std::shared_ptr<Recording> recording);
// A canvas that paints one page on `image` (its size and resolution are the
// page's) the way the printer is painted; a new page throws PrintError.
std::unique_ptr<Canvas> picture(QImage &image);
// A canvas over a PDF file.
std::unique_ptr<Canvas> pdf(const QString &path, QPageLayout::Orientation o = QPageLayout::Portrait);

// The default printer, for one document. With no test output set, the
// system's default printer; a machine without one throws PrintError at the
// first drawing.
std::unique_ptr<Canvas> defaultPrinter(QPageLayout::Orientation o = QPageLayout::Portrait);
std::unique_ptr<Canvas> defaultPrinter(const Setup &setup);
// What a document sent to a printer through CUPS asks of it, as Qt's own
// print engine asks: the queue, the title, and the paper by its name, copies,
// sides and orientation as options.
struct CupsJob {
    QByteArray printer;
    QByteArray title;
    QList<std::pair<QByteArray, QByteArray>> options;
};
CupsJob cupsJob(const QPrinter &printer);

// Whether there is a printer to print on (the named one, or any); a test
// output counts as one.
bool hasPrinter(const QString &printer = QString());

// ---- test outputs of the default printer
void printToPdf(const QString &path);
// Every later document of the default printer records into the returned object.
std::shared_ptr<Recording> record(double width = 11186, double height = 16118);
// Every later document is laid out in full and drawn nowhere (the recorder's
// measures, nothing kept).
void printToNothing(double width = 11186, double height = 16118);
// A machine without any printer: hasPrinter() is false and a document
// throws PrintError at its first drawing.
void printWithoutPrinter();
// Back to the system's default printer.
void printToSystem();

} // namespace printing
