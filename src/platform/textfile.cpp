#include "platform/textfile.h"

#include <QFile>
#include <QSaveFile>

namespace textfile {

namespace {
// The code points that Windows-1252 puts at 0x80..0x9F (0 where the code page has none).
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QByteArray toAnsi(const QString &text)
{
    QByteArray out;
    out.resize(text.size());
    char *o = out.data();
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        char b = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = static_cast<char>(c);
        } else {
            for (int i = 0; i < 32; ++i)
                if (kHigh[i] == c && c != 0) {
                    b = static_cast<char>(0x80 + i);
                    break;
                }
        }
        *o++ = b;
    }
    return out;
}

QString fromAnsi(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        char16_t c = b;
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            c = kHigh[b - 0x80];
        *o++ = QChar(c);
    }
    return out;
}

bool writeText(const QString &path, const QString &text, Write how)
{
    if (how == Write::Quick) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray bytes = toAnsi(text);
        return f.write(bytes) == bytes.size();
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(toAnsi(text));
    return f.commit();
}

bool writeLines(const QString &path, const QStringList &lines, Write how)
{
    QString text;
    for (const QString &l : lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    return writeText(path, text, how);
}

QStringList readLines(const QString &path, bool *ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    QString text = fromAnsi(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace textfile
