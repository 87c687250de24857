#pragma once
// The label report: one address label per person of a SELECT over
// `cliente` or `fornecedor` (name, address, district, "city / state" and the
// postal code through the mask "#####-###"), the configured number of labels
// across, after leaving the used labels of a partly used sheet blank.
//
//   rlt_Etiquetas r;
//   r.setAltura(33.9); r.setLargura(106.3);            // mm
//   r.setMargemEsquerda(4); r.setMargemSuperior(21.2); r.setMargemInferior(21.2);
//   r.setColunas(2); r.setLinhaInicio(3); r.setColunaInicio(2);
//   r.Relatorio.pagina = 1;                            // Letter
//   r.Config("Select * from cliente");
//
// The first free label is (start row, start column); rows and columns below 1
// count as 1 and a column past the count as the last column. Labels to skip
// = (row - 1) × columns + (column - 1).
#include "data/db.h"
#include "output/reportmain.h"

class rlt_Etiquetas {
public:
    rlt_Etiquetas();

    void setColunas(int colunas); // labels across (1 to 255)
    void setLinhaInicio(int linha);
    void setColunaInicio(int coluna);
    void setLargura(double mm); // pitch across: the label section's width
    void setAltura(double mm);  // the label section's height
    void setMargemEsquerda(double mm);
    void setMargemSuperior(double mm);
    void setMargemInferior(double mm);

    // Reads the people of `sql`, then previews or prints their labels. A
    // column count outside 1 to 255, a first label past 32,767 labels to
    // skip, or a SELECT that cannot be read is told ("Erro") and prints
    // nothing: the result is then false.
    bool Config(const QString &sql);

    // The labels to leave blank for a start row and column (after the
    // corrections above); -1 when the geometry is refused, with the reason in
    // `why`.
    static int saltos(int colunas, int linha, int coluna, QString *why = nullptr);

    ReportMain Relatorio;
    ReportSection *Det;
    ReportField *rpfDet[5]; // Nome, endereco, bairro, cidade, tel

    // The report writer's events.
    void inicio(int n);
    QVariant valor(const QString &key) const;
    void proximo();

private:
    int linha_ = 0, coluna_ = 0;
    int saltos_ = 0; // blank labels of the run
    int pular_ = 0;  // blank labels still to give
    data::Recordset rs_;
};
