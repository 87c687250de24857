#pragma once
// Column layouts of the three ledger lists, kept between runs in "pagar.ini",
// "receber.ini" and "bancario.ini" of the program folder: section "TAMANHO"
// holds each column's width in twips under the column's key (decimal comma,
// 0 hides the column), section "POSICAO" the 1-based display position of
// column i under "posicao" i. Every key is read or written on its own.
#include <QString>
#include <optional>
#include <vector>

class ListView;

namespace colunas {

struct Chave {
    const char *nome;    // key of section "TAMANHO"
    const char *largura; // width when the file or the key is missing
};

// The keys and default widths of lstpagar (12), lstreceber (13) and
// lstmovimento (8), in column order.
const std::vector<Chave> &pagar();
const std::vector<Chave> &receber();
const std::vector<Chave> &bancario();

// Applies a file to a list: first every width, then every position, in
// column order; each position moves that column and shifts the others. A key
// that is empty, not a number, a negative width or a position outside the
// list leaves that column as it was.
void carregar(ListView &lista, const QString &arquivo, const std::vector<Chave> &chaves);
// Writes the list's widths and positions to the file, key by key. A width
// still at the value last read keeps that value's text.
void salvar(const ListView &lista, const QString &arquivo, const std::vector<Chave> &chaves);

// Twips as the files hold them: at most seven significant digits, decimal
// comma, no trailing zeros ("1319,811", "3240").
QString textolargura(double twips);
// A width text read through the Brazilian number format ("1.319,81"); no
// value when it is empty, not a number or negative.
std::optional<double> lerlargura(const QString &texto);

} // namespace colunas
