// A loadable extension for the sqlcipher program: the name columns are
// declared with the program's own collation PTBR, which the program alone
// registers, so without this every reference statement that sorts or compares
// a name fails. The reference's PTBR folds ASCII letters only: it never costs
// more than the program's, so the benchmarks' ratios can only be stricter.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <cstring>

namespace {

int collate(void *, int na, const void *a, int nb, const void *b)
{
    const auto *pa = static_cast<const unsigned char *>(a);
    const auto *pb = static_cast<const unsigned char *>(b);
    const int n = na < nb ? na : nb;
    for (int i = 0; i < n; ++i) {
        unsigned char x = pa[i], y = pb[i];
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return na < nb ? -1 : na > nb ? 1 : 0;
}

} // namespace

extern "C" int sqlite3_extension_init(sqlite3 *db, char **, const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_create_collation(db, "PTBR", SQLITE_UTF8, nullptr, collate);
}
