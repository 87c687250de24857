#pragma once
// Text files in the classic desktop format: Windows-1252 with CR LF line ends.
// Report files, INI files and the tip file use it.
#include "platform/savefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>

namespace textfile {

// Encodes to Windows-1252; characters outside the code page become '?'.
QByteArray toAnsi(const QString &text);
QString fromAnsi(const QByteArray &bytes);
// The Windows-1252 byte of a character; 0 when the code page lacks it.
char ansiByte(char16_t c);

// Writes the lines, each ended by CR LF, as the whole file (savefile.h: the
// old file stays unless the new one is wholly on disk). False with *error set
// when it could not.
bool writeLines(const QString &path, const QStringList &lines, QString *error = nullptr);
// Writes the text as it is (the caller puts the CR LF breaks).
bool writeText(const QString &path, const QString &text, QString *error = nullptr);
// Reads a Windows-1252 text file into lines (CR LF or LF); empty on failure.
QStringList readLines(const QString &path, bool *ok = nullptr);

// What becomes of a character that Windows-1252 lacks: '?' (text files) or a
// numeric character reference such as "&#8364;" (HTML pages). Either way one
// character of the text gives one mark, also outside the 16-bit range.
enum class Unmapped { Question, CharRef };
// Appends the text encoded in Windows-1252 to `out`.
void appendAnsi(QByteArray &out, QStringView text, Unmapped how);

// A file written line by line and kept whole or not at all: the lines go to a
// temporary file beside the target as they come (a long report never sits in
// memory as one text), and only commit() puts the file in place
// (savefile::SaveFile). Each line ends with CR LF; a line break inside a line
// is written as CR LF too. A writer destroyed without commit() leaves the
// target as it was.
class LineWriter {
public:
    explicit LineWriter(const QString &path, Unmapped how = Unmapped::Question,
                        savefile::Access access = savefile::Access::Normal);
    ~LineWriter();
    LineWriter(const LineWriter &) = delete;
    LineWriter &operator=(const LineWriter &) = delete;

    // False when the file cannot be created; error() tells why.
    bool open();
    void line(QStringView text = {});
    // Adds to the line being written without ending it (the next line() ends
    // it). With `html` the text is a value for an HTML page: "&", "<" and ">"
    // are written as entities (as escapeHtml does) in the same pass as the
    // conversion to the code page.
    void put(QStringView text, bool html = false);
    // Puts the file in place; false (with error()) when anything failed, a
    // write, the sync or the rename, and then the target is as it was.
    bool commit();
    // The reason of the first failure, empty while all went well.
    QString error() const;
    const QString &path() const { return path_; }

private:
    void flush();
    QString path_;
    Unmapped how_;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace textfile
