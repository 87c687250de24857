#pragma once
// The label sheets' presets: five Pimaco sheet models, each setting the
// current label geometry in millimetres.
#include <QString>
#include <QStringList>

namespace modEtiquetas {

struct Etiqueta {
    double altura = 0;         // height of one label
    double largura = 0;        // pitch from one label to the next across
    double margemesquerda = 0; // page margins
    double margemsuperior = 0;
    double margeminferior = 0;
    double colunas = 0; // labels per row
    QString papel;      // "Carta" in every preset; not passed on
};

// The preset applied last (all zero before the first).
extern Etiqueta atual;

void etiqueta6080();
void etiqueta6081();
void etiqueta6082();
void etiqueta6083();
void etiqueta6084();

// The model texts, in the order of the model box.
QStringList modelos();
// Applies the preset whose model text is exactly `modelo`; false for any other text.
bool aplicar(const QString &modelo);

} // namespace modEtiquetas
