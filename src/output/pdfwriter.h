#pragma once
// The PDF that the printer canvas writes for a PDF file and for a printer
// reached through CUPS, page by page as the canvas draws.
//
// A printout is mostly short texts in a few faces: each text is written
// whole, as one string. Faces with a standard PDF equivalent (Liberation Sans
// or Arial as Helvetica, Liberation Serif or Times New Roman as Times,
// Liberation Mono or Courier New as Courier) are named, not embedded, with
// the widths of the face the canvas measured, so every character stands
// where the canvas placed it; their texts are written in WinAnsiEncoding
// (Windows-1252). Any other face, and a character outside Windows-1252, is
// embedded as Qt embeds it: a TrueType program of the glyphs shown (without
// hinting), its text as glyph numbers; a face of other outlines (CFF) as
// Type 3 glyphs of its outlines, and a face whose licence forbids embedding
// as plain paths. A text that needs Qt's shaping (a script beyond Latin,
// Greek and Cyrillic, a control character, a character the face lacks) is
// laid out by Qt first, so it takes Qt's fallback faces too; a bold or italic
// that Qt makes up for a face without one is drawn as Qt's PDF engine draws
// it (twice, slanted). Lines, filled rectangles, colours and pictures
// (Flate-compressed) complete the page; page streams are compressed.
// Positions are in twips from the top left of the printable area, y down, as
// on the canvas.
#include <QColor>
#include <QPointF>
#include <QSize>
#include <QStringView>
#include <functional>
#include <memory>

class QFont;
class QImage;
class QPaintDevice;

namespace printing {

class PdfWriter {
public:
    // Where the file's bytes go, in order; false when they could not be written.
    using Sink = std::function<bool(const char *data, qsizetype size)>;
    // `paper`: the page in points (the media box); `origin`: where the
    // printable area's top left lies, in points from the paper's top left;
    // `device`: what the fonts are sized and laid out for (the printer, whose
    // measures the canvas uses).
    PdfWriter(Sink sink, QSize paper, QPointF origin, const QPaintDevice *device);
    ~PdfWriter();
    PdfWriter(const PdfWriter &) = delete;
    PdfWriter &operator=(const PdfWriter &) = delete;

    // A text on its baseline, in black. `font` is the canvas's font (sized in
    // points).
    void text(double x, double baseline, const QFont &font, QStringView text);
    void line(double x1, double y1, double x2, double y2, double width, const QColor &color);
    void fillRect(double x, double y, double width, double height, const QColor &color);
    void image(double x, double y, double width, double height, const QImage &image);
    // Ends the page and starts the next one.
    void newPage();
    // Ends the last page and writes what every page refers to.
    void finish();
    // False once the sink refused bytes; nothing more is written then.
    bool ok() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace printing
