#pragma once
// A report cell of a row read from the database, as the report shows it.
#include "data/db.h"
#include "data/formats.h"

#include <optional>

namespace celulas {

// The cell's text; an absent column (-1) is empty.
inline QString texto(const data::RowStore &s, int r, int c)
{
    return c < 0 ? QString() : s.text(r, c);
}

// The amount a cell holds when "##,##0.00" would write one: a number, or a
// text that reads as an amount.
inline std::optional<Money> valor(const data::RowStore &s, int r, int c)
{
    if (c < 0)
        return std::nullopt;
    switch (s.type(r, c)) {
    case data::RowStore::Integer:
    case data::RowStore::Real:
        return s.money(r, c);
    case data::RowStore::Text:
        return fmt::parseMoney(s.text(r, c));
    default:
        return std::nullopt;
    }
}

// A number is formatted; a text that is no amount stays as stored.
inline QString valortexto(const data::RowStore &s, int r, int c)
{
    const std::optional<Money> m = valor(s, r, c);
    return m ? fmt::money(*m) : texto(s, r, c);
}

} // namespace celulas
