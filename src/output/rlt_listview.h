#pragma once
// The list print: any report list printed through the report writer with a
// title, a filter line, the column captions, the rows as the list shows
// them, a status line with two name lines at the end, and on every page a
// rule, the issue line and "Página atual: n de m".
//
// One class, three templates: `Lista` (the general print, portrait), the
// financial history `Historico` (a block with a person's data above the list)
// and `Impressao` (laid out for landscape paper: the report window and the
// cash flow). One instance per print:
//
//   rlt_ListView r;                      // or rlt_ListView r(rlt_ListView::Impressao)
//   r.setGrid(list);
//   r.TituloRelatorio = "CONTROLE DE DESPESAS";
//   r.Relatorio.margemesquerda = 4.0;    // mm; also margemdireita, margemsuperior,
//   r.Relatorio.orientacao = 2;          // margeminferior, orientacao, pagina
//   r.lblfiltro->caption = filter;
//   r.lblestatus->caption = totals;
//   r.lblsumario1->caption = settings::get(settings::key::Nome);
//   r.lblsumario2->caption = settings::get(settings::key::Slogan); // not in Impressao
//   r.Executar();                        // previews, prints, reports failures
//
// The columns print side by side from the left in the list's own order, each
// as wide as in the list with a gap of `Espacamento` twips, until the first
// that does not fit the page; hidden columns (width 0) take no room.
#include "output/reportmain.h"

#include <QPointer>
#include <exception>
#include <vector>

class ListView;

class rlt_ListView {
public:
    enum Modelo { Lista, Historico, Impressao };

    explicit rlt_ListView(Modelo modelo = Lista);
    ~rlt_ListView();

    QString TituloRelatorio;
    // Gap between two printed columns in twips; Executar makes 0 into 60.
    short Espacamento = 0;
    // Width and height of the caption and detail bands, in millimetres.
    void setLargura(double mm);
    void setAltura(double mm);
    // The list to print; kept until Executar has finished.
    void setGrid(ListView *list);
    ListView *grid() const { return grid_; }
    // Builds one caption and one detail field per column and runs the report;
    // does nothing without a list.
    void Executar();

    Modelo modelo() const { return modelo_; }
    // The 1-based list row whose values the report asks for.
    int linhaAtual() const { return linha_; }

    ReportMain Relatorio;
    ReportSection *Cab, *Det, *ReportSection1, *ReportSection2;
    ReportField *rpf_Titulo, *lblfiltro, *lblestatus, *lblsumario1;
    ReportField *lblsumario2 = nullptr; // not in Impressao
    ReportField *lneRod, *rpfCab1, *rpfRod2;
    std::vector<ReportField *> rpf_Cab, rpf_Det; // element 0 is the template's
    // The person's block of Historico (null in the others): the picture and
    // the value labels the caller fills.
    ReportField *img = nullptr, *lblnome = nullptr, *lbltipo = nullptr, *lblcpf = nullptr, *lblinsc = nullptr,
                *lbltel = nullptr, *lblcel = nullptr, *lblnascimento = nullptr;

    // The report writer's events.
    void inicio(int n);
    QVariant valor(const QString &key) const;
    void proximo() { ++linha_; }

    // "Ocorreu um erro ao tentar imprimir, ... Erro número: " and the
    // failure's number (critical, "Erro"): the report window's print and the
    // start of the landscape print.
    static void avisarfalha(const std::exception &e);

private:
    void montar();
    ReportField *elemento(std::vector<ReportField *> &set, int i, const QString &nome);

    Modelo modelo_;
    QPointer<ListView> grid_;
    int linha_ = 0;
};
