/*
 * Sorts a list by one column: the column's tag picks how cell text becomes a key (date, whole
 * number, money or accent-free text), ordemcoluna builds the new order of store rows, and
 * ordenarlista flips the direction kept on the view, applies the order, shows the header arrow and
 * reselects the same record.
 */
#include "shell/ordenarlista.h"

#include "data/formats.h"

#include <QHeaderView>
#include <algorithm>
#include <limits>
#include <numeric>

namespace modcontas {
namespace {

// Cells that do not parse get this key, so they come first ascending and last descending.
constexpr qint64 kVazio = std::numeric_limits<qint64>::min(); // before every value
const char *const kSentido = "fenvoraSentidoOrdem";

qint64 chaveData(const QString &t)
{
    const QDate d = fmt::fromShown(t);
    return d.isValid() ? d.toJulianDay() : kVazio;
}

qint64 chaveInteiro(const QString &t)
{
    const auto m = fmt::parseMoney(t);
    // Unlike the date and money keys, text that is not a number sorts as zero.
    if (!m)
        return 0;
    // Units of 1/10000 to a whole number, halves to the even one.
    const qint64 u = m->units();
    // Floor division: for -15000 units, q=-1 and r=-5000 become q=-2 and r=5000, and since -2 is
    // even the key stays -2, while 35000 rounds up to 4.
    qint64 q = u / 10000, r = u % 10000;
    if (r < 0) {
        r += 10000;
        --q;
    }
    if (r > 5000 || (r == 5000 && (q & 1)))
        ++q;
    return q;
}

qint64 chaveDinheiro(const QString &t)
{
    const auto m = fmt::parseMoney(t);
    return m ? m->units() : kVazio;
}

// Keys are made once per displayed row, then display indices are stable-sorted so equal keys keep
// their current order in either direction.
template <class Key, class Make>
std::vector<int> ordenar(const ListModel &m, int coluna, Qt::SortOrder ordem, Make make)
{
    const int n = m.rowCount();
    std::vector<Key> keys;
    keys.reserve(size_t(n));
    for (int r = 0; r < n; ++r)
        keys.push_back(make(m.text(r, coluna)));
    std::vector<int> idx(static_cast<size_t>(n));
    std::iota(idx.begin(), idx.end(), 0);
    if (ordem == Qt::AscendingOrder)
        std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    else
        std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return keys[size_t(b)] < keys[size_t(a)]; });
    std::vector<int> out;
    out.reserve(size_t(n));
    for (int i : idx)
        out.push_back(m.storeRow(i));
    return out;
}

} // namespace

std::vector<int> ordemcoluna(const ListModel &lista, int coluna, Qt::SortOrder ordem)
{
    if (coluna < 0 || coluna >= lista.columnCount())
        return lista.order();
    const QString tag = lista.columns()[size_t(coluna)].tag.toLower();
    if (tag == QLatin1String("2"))
        return ordenar<qint64>(lista, coluna, ordem, chaveData);
    if (tag == QLatin1String("1"))
        return ordenar<qint64>(lista, coluna, ordem, chaveInteiro);
    if (tag == QLatin1String("3"))
        return ordenar<qint64>(lista, coluna, ordem, chaveDinheiro);
    using Texto = std::pair<QString, QString>;
    // Accent-stripped text is compared first, and case-folded text only breaks ties.
    return ordenar<Texto>(lista, coluna, ordem,
                          [](const QString &t) { return Texto(fmt::semAcento(t), t.toCaseFolded()); });
}

void ordenarlista(ListView &lista, int coluna)
{
    ListModel *m = lista.listModel();
    if (coluna < 0 || coluna >= m->columnCount())
        return;
    const Qt::SortOrder ordem =
        lista.property(kSentido).toInt() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lista.setProperty(kSentido, int(ordem));
    const int selected = lista.selectedRow();
    // The selection is remembered by store row, since its display position changes with the new
    // order; it is cleared if that row is no longer listed.
    const int selectedStore = selected >= 0 ? m->storeRow(selected) : -1;
    m->setOrder(ordemcoluna(*m, coluna, ordem));
    lista.horizontalHeader()->setSortIndicatorShown(true);
    lista.horizontalHeader()->setSortIndicator(coluna, ordem);
    if (selectedStore >= 0) {
        const auto &order = m->order();
        const auto it = std::find(order.begin(), order.end(), selectedStore);
        lista.selectRow(it == order.end() ? -1 : int(it - order.begin()));
    }
}

} // namespace modcontas
