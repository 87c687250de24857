#pragma once
// The report writer of the list prints and the label sheets: a report
// (ReportMain) made of bands (ReportSection) that hold fields (ReportField),
// laid out on pages and drawn on the printer canvas in twips.
//
//   ReportMain r;
//   ReportSection *det = r.addSection("Det", ReportSection::Detalhe, 435);
//   ReportField *f = r.addField(det, "rpf_Det(0)");
//   f->campo = "0"; f->dados = true;            // its value comes from the value event
//   r.registros = rows;
//   r.onValue = [&](const QString &key) { return textOf(row, key); };
//   r.onNext = [&] { ++row; };
//   r.onError = [](int code, const QString &why) { ReportMain::mostrarerro(code, why); };
//   r.run();
//
// Bands by type: page head (2) at the top of every page, report head (1)
// under it on the first page, the detail band once per record, report end
// (6) after the last record, page foot (7) at the foot of every page. With
// `colunas` above 1 the records run across that many columns (label sheets):
// the detail band's width is the pitch from one column to the next.
//
// A run raises, in order: start with 0, then per record the value event for
// each printed field with a key in the detail band and the next-record event;
// keyed fields of the other bands ask for their values when their band is
// drawn. A key that begins with "=" is a formula: "[Pagina]" becomes the page
// number and "[Paginas]" the number of pages, which a counting pass over the
// band heights finds before the first page is drawn (a field prints one line
// of its value, so every record takes the detail band's height).
//
// Units: field positions and band sizes in twips (band setters in
// millimetres); the page is the paper, from its edge; margins are
// millimetres, turned into twips before any width is computed.
//
// The preview (`visualizar`, on unless a caller turns it off) and the printer
// dialog (`selecionarimpressora`) go through the dialogs layer. Every page of
// the preview is drawn by a run of its own (start, then the records up to that
// page), so handlers put their state back on start 0. Printing draws each
// page as it is laid out; nothing holds the pages.
//
// Failures arrive through the error event with the object-error base plus
// 1001 (no printer), 1002 (no records), 1003 (no detail band), 1004 (bands of
// a type the writer does not know), 1006 (a page with no room for a record
// or for a band) or 1007 (a run started while another runs); a printer that
// fails while printing gives its own error number and description.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace printing {
class Canvas;
}

class ReportSection;

class ReportField {
public:
    enum Tipo { Texto, Linha, Imagem };

    QString nome;
    Tipo tipo = Texto;
    ReportSection *secao = nullptr; // the band that holds it
    bool visible = true;            // shown
    bool imprimir = true;           // print switch
    // Inside the band, in twips. A line runs from (left, top) to
    // (left + width, top + height).
    double left = 0, top = 0, width = 1440, height = 225;
    QString campo;   // key of the value event; "=..." a formula
    QString caption; // the text of a field that takes no value
    // A digit mask such as "#####-###": a value of exactly as many digits
    // prints through it; any other value prints as it is.
    QString formato;
    QFont font;
    int alignment = 0; // 0 left, 1 right, 2 centred
    QString tag;
    // The three switches of a field: its text comes from the value event
    // (`dados`), it widens to its text (`tamanhoauto`), the lines after the
    // first of its text print below the first (`multilinha`; the field and
    // the fields under it move down).
    bool dados = false;
    bool tamanhoauto = false;
    bool multilinha = true;
    // Frame: sides (1 left, 2 top, 4 right, 8 bottom), style (0 solid, 1 thin
    // rule), colour and width in screen pixels; background (invalid: none).
    int borda = 0;
    int bordaestilo = 0;
    QColor bordacor = Qt::black;
    int bordalargura = 1;
    QColor backcolor;
    QImage imagem;
};

class ReportSection {
public:
    enum Tipo { Detalhe = 0, CabecalhoRelatorio = 1, CabecalhoPagina = 2, RodapeRelatorio = 6, RodapePagina = 7 };

    QString nome;
    int tipo = Detalhe;
    double width = 0, height = 0; // twips
    // The two switches of a band: it shrinks to its fields (`autoencolher`),
    // it grows to hold them (`autoexpandir`).
    bool autoencolher = false, autoexpandir = false;
    bool visible = true;

    void setLargura(double mm);
    void setAltura(double mm);
};

class ReportMain {
public:
    static constexpr int kBase = -2147221504; // the object-error base, 0x80040000
    enum Erro {
        SemImpressora = 1001,
        SemRegistros = 1002,
        SemDetalhe = 1003,
        SecoesGrupo = 1004,
        SomenteAvanco = 1005,
        PaginaPequena = 1006,
        EmAndamento = 1007
    };

    ReportMain();
    ~ReportMain();
    ReportMain(const ReportMain &) = delete;
    ReportMain &operator=(const ReportMain &) = delete;

    ReportSection *addSection(const QString &nome, int tipo, double heightTwips, double widthTwips = 0);
    ReportField *addField(ReportSection *secao, const QString &nome);
    // A new field as a copy of `modelo`, not shown.
    ReportField *copyField(const ReportField &modelo, const QString &nome);
    ReportSection *section(const QString &nome) const;

    // ---- settings
    QString titulo;
    int registros = -1;         // number of records; below 0: not set (the data source's rows, or none)
    std::function<int()> fonte; // the data source's row count (labels)
    double margemesquerda = 2.0, margemdireita = 2.0, margemsuperior = 2.0, margeminferior = 2.0; // mm
    int orientacao = 1;                // 1 portrait, 2 landscape
    int pagina = 9;                    // paper: 9 A4, 1 Letter, 5 Legal
    int colunas = 1;                   // columns of records across the page (labels)
    double espacocolunas = 0;          // mm between two columns, on top of the detail band's width
    bool visualizar = true;            // preview before printing
    bool saidadireta = false;          // print without the printer dialog
    bool selecionarimpressora = false; // the printer dialog before printing

    // ---- read back during a run (twips)
    double larguraPagina() const { return pageW_; }
    double alturaPagina() const { return pageH_; }
    // The page width less the two margins.
    double larguraUtil() const { return pageW_ - twips(margemesquerda) - twips(margemdireita); }
    int paginaAtual() const { return page_; }
    int totalPaginas() const { return pages_; }

    // ---- events
    std::function<void(int n)> onStart;
    std::function<QVariant(const QString &key)> onValue;
    std::function<void()> onNext;
    // A failure; without a handler the standard message is shown.
    std::function<void(int code, const QString &description)> onError;

    // Previews and prints; returns when done.
    void run();

    // The page `n` as the preview shows it (a run of its own up to that page);
    // a null image when the report cannot be laid out.
    QImage renderPage(int n, double dpi);

    // The standard message of a report failure (title "Impressão"): for a
    // code below 0 the text of code - kBase, informing; otherwise "Erro não
    // previsto:" with the code, the platform's text for it and the
    // description, critical.
    static void mostrarerro(int code, const QString &description = QString());
    static QString textoErro(int n);        // the text of 1001..1007, else ""
    static QString textoPadrao(int number); // the platform's text for an error number

    static double twips(double mm) { return mm * 1440.0 / 25.4; }
    // A value through a digit mask (see ReportField::formato).
    static QString formatar(const QString &value, const QString &formato);

private:
    struct Item {
        ReportField *f;
        double top, height, width;
    };
    struct Band {
        ReportSection *s = nullptr;
        double height = 0;
        double extent = 0; // down to the lowest field
        std::vector<Item> items;
    };

    void erro(int code, const QString &description = QString());
    bool validate();
    int recordCount() const;
    void pageSize(double &w, double &h) const;
    // Start event, band layout and the room check; false after an error.
    bool prepare(double pageW, double pageH);
    Band layoutBand(ReportSection *s) const;
    // Lays the records out; draws pages from..to on `c` (when given) and
    // raises the record events (when `events`). Returns the pages laid out.
    int pass(printing::Canvas *c, int from, int to, bool events);
    void drawBand(printing::Canvas &c, const Band &b, double x, double y, const std::vector<QVariant> *values);
    void drawField(printing::Canvas &c, const Item &it, double x, double y, const QString &text);
    void print();

    std::vector<std::unique_ptr<ReportSection>> sections_;
    std::vector<std::unique_ptr<ReportField>> fields_;
    double pageW_ = 0, pageH_ = 0;
    int page_ = 0, pages_ = 0;
    Band head_, reportHead_, detail_, end_, foot_;
    std::vector<const Item *> bound_; // the detail items whose value the record events ask
};
