/*
 * Reads and writes single INI values by working on the whole file as a list of lines, got from and
 * given back to textfile::readLines and writeLines. read walks the lines, tracking whether it is
 * inside the wanted section, and takes the first matching key. write loads every line, lets put
 * edit them in memory for each entry, and rewrites the file only when some line changed. Both
 * sides use the same sectionHeader and keyLine tests, so a line is a header or a key in the same
 * cases when reading and writing.
 */
#include "platform/inifile.h"

#include "platform/textfile.h"

#include <QFileInfo>
#include <QStringList>

namespace ini {
namespace {

// A header is any trimmed line that starts with '['. The name runs to the first ']', or to the end
// of the line when there is none, so "[ Colunas " gives "Colunas".
bool sectionHeader(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith('['))
        return false;
    const int close = t.indexOf(']');
    *name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

// Lines starting with ';' and lines without '=' are not keys. The key ends at the first '=', so
// "a=b=c" gives key "a" and value "b=c". value may be null when only the key is wanted.
bool keyLine(const QString &line, QString *key, QString *value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';'))
        return false;
    const int eq = t.indexOf('=');
    if (eq < 0)
        return false;
    *key = t.left(eq).trimmed();
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return true;
}

// One pair is stripped only when both ends hold the same quote. "'x'" gives x, "\"x'" is kept as
// it is, and a lone quote (size 1) is kept.
QString unquote(const QString &v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

} // namespace

QString read(const QString &section, const QString &key, const QString &def, const QString &file, int bufferSize)
{
    bool ok = false;
    const QStringList lines = textfile::readLines(file, &ok);
    QString result = def;
    if (ok) {
        bool inSection = false;
        for (const QString &line : lines) {
            QString name;
            if (sectionHeader(line, &name)) {
                // Every header resets inSection, so the next header of another name ends the
                // match.
                inSection = name.compare(section, Qt::CaseInsensitive) == 0;
                continue;
            }
            QString k, v;
            if (inSection && keyLine(line, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
                result = unquote(v);
                break;
            }
        }
    }
    // The cut applies to def as well. Example: bufferSize 255 keeps at most 254 characters, while
    // 0 or less keeps the whole value.
    if (bufferSize > 0 && result.size() > bufferSize - 1)
        result.truncate(bufferSize - 1);
    return result;
}

namespace {

// Puts the value into the lines; false when they already held it.
bool put(QStringList &lines, const QString &section, const QString &key, const QString &value)
{
    const QString entry = key + '=' + value;
    int sectionStart = -1;  // line of the header
    int lastInSection = -1; // last non-empty line of the section
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (sectionHeader(lines[i], &name)) {
            // The scan stops at the first header after the matched section, so a missing key is
            // added to the first section of that name.
            if (sectionStart >= 0)
                break; // past our section
            if (name.compare(section, Qt::CaseInsensitive) == 0) {
                sectionStart = i;
                lastInSection = i;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        QString k;
        if (keyLine(lines[i], &k, nullptr) && k.compare(key, Qt::CaseInsensitive) == 0) {
            // The line is compared with the rebuilt "key=value" text, so "Key = v" holding the
            // same value still counts as changed and is rewritten as "Key=v".
            if (lines[i] == entry)
                return false;
            lines[i] = entry;
            return true;
        }
        // Blank lines do not move lastInSection, so a new key goes straight after the section's
        // last line with text, before any blank lines that separate it from the next section.
        if (!lines[i].trimmed().isEmpty())
            lastInSection = i;
    }
    if (sectionStart < 0) {
        lines << '[' + section + ']' << entry;
    } else {
        lines.insert(lastInSection + 1, entry);
    }
    return true;
}

} // namespace

bool write(const QString &section, const QString &key, const QString &value, const QString &file, QString *error)
{
    return write(std::vector<Entry>{{section, key, value}}, file, error);
}

bool write(const std::vector<Entry> &entries, const QString &file, QString *error)
{
    bool ok = false;
    QStringList lines = textfile::readLines(file, &ok);
    // A file that is only missing starts from no lines and is created.
    if (!ok && QFileInfo::exists(file)) {
        // Rewriting what could not be read would lose it.
        if (error)
            *error = QStringLiteral("não foi possível ler \"%1\"").arg(file);
        return false;
    }
    bool changed = !ok; // a missing file is made, even for no entries
    for (const Entry &e : entries)
        changed = put(lines, e.section, e.key, e.value) || changed;
    // Replaced whole, like any file: a rename per save costs little beside
    // losing every column layout to a full disk.
    return !changed || textfile::writeLines(file, lines, error);
}

} // namespace ini
