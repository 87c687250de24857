#include "shell/colunas.h"

#include "data/funcbasicas.h"
#include "platform/inifile.h"
#include "platform/listview.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <cmath>

namespace colunas {
namespace {

// The widths last read from the file, in twips, one per column (invalid where
// none): a column whose width was not changed since is saved with that text's
// value, so the file does not drift with the pixel rounding.
const char *const kLidas = "fenvoraLargurasLidas";

const QString kTamanho = QStringLiteral("TAMANHO");
const QString kPosicao = QStringLiteral("POSICAO");

QString posicao(int i)
{
    return QStringLiteral("posicao") + QString::number(i + 1);
}

int colunasDe(const ListView &lista, const std::vector<Chave> &chaves)
{
    return std::min(int(chaves.size()), lista.listModel()->columnCount());
}

} // namespace

const std::vector<Chave> &pagar()
{
    static const std::vector<Chave> k = {
        {"id", "0"},
        {"data", "1319,8111"},
        {"descricao", "4190,1734"},
        {"documento", "1839,6852"},
        {"fornecedor", "2340,2837"},
        {"vencimento", "1320,3781"},
        {"valor", "1239,3072"},
        {"produto", "2539,3072"},
        {"qtde", "939,3072"},
        {"estatus", "1319,8111"},
        {"origem", "2140,1575"},
        {"informacoes", "3240,0003"},
    };
    return k;
}

const std::vector<Chave> &receber()
{
    static const std::vector<Chave> k = {
        {"id", "0"},
        {"data", "1319,8111"},
        {"descricao", "4190,1734"},
        {"documento", "1839,6852"},
        {"cliente", "2340,2837"},
        {"vencimento", "1320,3781"},
        {"valor", "1239,3072"},
        {"custo", "1239,3072"},
        {"produto", "2539,3072"},
        {"qtde", "939,3072"},
        {"estatus", "1319,8111"},
        {"origem", "2140,1575"},
        {"informacoes", "3240,0003"},
    };
    return k;
}

const std::vector<Chave> &bancario()
{
    static const std::vector<Chave> k = {
        {"id", "0"},
        {"data", "1319,8111"},
        {"tipo", "2940,0948"},
        {"origem", "2140,1575"},
        {"destino", "2140,1575"},
        {"valor", "1339,6536"},
        {"estatus", "1340,2206"},
        {"info", "2839,7483"},
    };
    return k;
}

QString textolargura(double twips)
{
    // Single precision, seven significant digits at most.
    QString t = QString::number(double(float(twips)), 'g', 7);
    t.replace('.', ',');
    return t;
}

std::optional<double> lerlargura(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove('.');
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v < 0 || !std::isfinite(v))
        return std::nullopt;
    return double(float(v));
}

void carregar(ListView &lista, const QString &arquivo, const std::vector<Chave> &chaves)
{
    const int n = colunasDe(lista, chaves);
    QVariantList lidas = lista.property(kLidas).toList();
    while (lidas.size() < n)
        lidas << QVariant();
    for (int i = 0; i < n; ++i) {
        const auto &k = chaves[size_t(i)];
        // A width the file holds is the user's; without one the column gets
        // its design, widened to show its dates or amounts whole.
        const QString lida = lerini(kTamanho, QString::fromUtf8(k.nome), QString(), arquivo);
        const auto w = lerlargura(lida.isEmpty() ? QString::fromUtf8(k.largura) : lida);
        if (!w)
            continue;
        if (lida.isEmpty())
            lista.setDesignedWidthTwips(i, *w);
        else
            lista.setColumnWidthTwips(i, *w);
        lidas[i] = *w;
    }
    lista.setProperty(kLidas, lidas);
    QHeaderView *h = lista.horizontalHeader();
    std::vector<int> pos(size_t(n), 0); // 1-based, 0 when the key cannot be used
    std::vector<bool> taken(size_t(n) + 1, false);
    bool permutacao = n == h->count();
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        const int p = lerini(kPosicao, posicao(i), QString::number(i + 1), arquivo).trimmed().toInt(&ok);
        if (!ok || p < 1 || p > h->count()) {
            permutacao = false;
            continue;
        }
        pos[size_t(i)] = p;
        if (p > n || taken[size_t(p)])
            permutacao = false;
        else
            taken[size_t(p)] = true;
    }
    if (permutacao) {
        // A whole order, as a save writes it: placed from the first position
        // on, so that every column lands where it was. (Moving the columns in
        // column order would shuffle some orders, such as 4 3 1 2.)
        std::vector<int> coluna(size_t(n) + 1);
        for (int i = 0; i < n; ++i)
            coluna[size_t(pos[size_t(i)])] = i;
        for (int p = 1; p <= n; ++p)
            h->moveSection(h->visualIndex(coluna[size_t(p)]), p - 1);
        return;
    }
    // A file edited by hand: each position moves its column, in column order,
    // and the others shift.
    for (int i = 0; i < n; ++i)
        if (pos[size_t(i)] > 0)
            h->moveSection(h->visualIndex(i), pos[size_t(i)] - 1);
}

void salvar(const ListView &lista, const QString &arquivo, const std::vector<Chave> &chaves)
{
    const int n = colunasDe(lista, chaves);
    const QVariantList lidas = lista.property(kLidas).toList();
    std::vector<ini::Entry> valores; // one rewrite of the file for all
    for (int i = 0; i < n; ++i) {
        double w = lista.columnWidthTwips(i);
        if (i < lidas.size() && lidas[i].isValid()) {
            // Unchanged since it was read: keep the value the file gave.
            const double lida = lidas[i].toDouble();
            const int px = lista.isColumnHidden(i) ? 0 : lista.columnWidth(i);
            if (std::max(0, twips::toPx(lida)) == px)
                w = lida;
        }
        valores.push_back({kTamanho, QString::fromUtf8(chaves[size_t(i)].nome), textolargura(w)});
    }
    const QHeaderView *h = lista.horizontalHeader();
    for (int i = 0; i < n; ++i)
        valores.push_back({kPosicao, posicao(i), QString::number(h->visualIndex(i) + 1)});
    ini::write(valores, arquivo);
}

} // namespace colunas
