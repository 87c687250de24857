/*
 * Keeps the label geometry in atual and fills it from five sheet presets: each preset function
 * writes its measurements through definir, and kModelos pairs each model text with its function,
 * so modelos lists the texts in table order and aplicar runs the matching one.
 */
#include "output/modetiquetas.h"

namespace modEtiquetas {

Etiqueta atual;

namespace {

void definir(double altura, double largura, double esquerda, double superior, double inferior, double colunas)
{
    // Replaces every field of atual; papel is always "Carta".
    atual = {altura, largura, esquerda, superior, inferior, colunas, QStringLiteral("Carta")};
}

struct Modelo {
    const char *texto;
    void (*aplicar)();
};

constexpr Modelo kModelos[] = {
    {"Pimaco 6080/6180", etiqueta6080},
    {"Pimaco 6081/6181/6281/62581", etiqueta6081},
    {"Pimaco 6082/6182/6282/62582", etiqueta6082},
    {"Pimaco 6083/6183/6283", etiqueta6083},
    {"Pimaco 6084/6184/6284", etiqueta6084},
};

} // namespace

void etiqueta6080()
{
    definir(25.4, 69.8, 4.8, 12.7, 12.7, 3);
}
void etiqueta6081()
{
    definir(25.4, 106.3, 4.8, 12.7, 12.7, 2);
}
void etiqueta6082()
{
    definir(33.9, 106.3, 4.0, 21.2, 21.2, 2);
}
void etiqueta6083()
{
    definir(50.8, 106.3, 4.0, 12.7, 12.7, 2);
}
void etiqueta6084()
{
    definir(84.7, 106.3, 4.0, 12.7, 12.7, 2);
}

QStringList modelos()
{
    QStringList out;
    for (const Modelo &m : kModelos)
        out << QString::fromUtf8(m.texto);
    return out;
}

bool aplicar(const QString &modelo)
{
    // Exact match only; an unknown text leaves atual unchanged.
    for (const Modelo &m : kModelos)
        if (modelo == QString::fromUtf8(m.texto)) {
            m.aplicar();
            return true;
        }
    return false;
}

} // namespace modEtiquetas
