#pragma once
// Message, input, open and save boxes. The program shows the real Qt
// dialogs; a test switches on scripted mode, presets the answers and reads
// back what was shown, so no test ever blocks on a dialog.
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace dlg {

// Button sets and icons combine as in the classic message-box style word.
enum Buttons { OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum Icon { NoIcon = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum Result { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Title used when a caller gives none: the application title.
QString appTitle();

int msgbox(const QString &text, int style = OKOnly, const QString &title = QString());
// Returns the typed text, or an empty text when the user cancels.
QString inputbox(const QString &prompt, const QString &title = QString(), const QString &def = QString());
// A masked input box for a password: the typed text (which may be empty), or
// nothing when the user cancels. Scripted: a text answer is typed, any other
// answer (or none) cancels; the typed text is never recorded.
std::optional<QString> passwordbox(const QString &prompt, const QString &title = QString());
// `filter` uses the "Description|*.ext|Other|*.x" form; an empty result means cancelled.
// With `mustExist` false a name of a file that does not exist is taken too.
QString openFile(const QString &title, const QString &filter, const QString &dir = QString(), bool mustExist = true);
QString saveFile(const QString &title, const QString &filter, const QString &dir = QString(),
                 const QString &fileName = QString());

// A print preview of `pages` pages, each drawn on demand by `page(n, dpi)`
// (n from 1). OK: the user asked to print; Cancel: closed without printing.
int preview(const QString &title, int pages, const std::function<QImage(int page, double dpi)> &page);
// The printer dialog: OK with the chosen printer's name in `printer`, or Cancel.
int choosePrinter(QString *printer);

// ---- scripted mode (tests) ----
struct Shown {
    QString kind; // "msgbox", "inputbox", "passwordbox", "open", "save", "preview" (style: the pages), "printer"
    QString text;
    QString title;
    int style = 0;
};
void setScripted(bool on);
bool scripted();
// Answers are consumed in order. For msgbox, preview and printer an int
// Result, for the others a text. An unanswered msgbox returns its first
// button, an unanswered preview or printer dialog OK (print, on the default
// printer); other unanswered boxes return "".
void answer(int result);
void answer(const QString &text);
QList<Shown> shown();
QStringList shownTexts();
void clearShown();

} // namespace dlg
