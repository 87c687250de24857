#pragma once
// The field behaviour shared by the entry windows: the field with the focus
// is light yellow and turns white when left, Enter moves to the next field,
// Alt plus a letter calls the window's `atalhos`, some pick lists take no
// typing, money boxes take only the characters of an amount and reformat
// themselves, and date boxes take the window off the top while they have the
// focus (so their calendar is not hidden behind it).
//
// A window makes one `Campos` and registers each field with its options:
//
//   campos_ = new campos::Campos(this, [this](int k) { atalhos(k); });
//   campos_->janela();                                  // the window's own Alt keys
//   campos_->campo(cboestatus, {.digitacao = campos::Digitacao::Nenhuma});
//   campos_->dinheiro(txtvalor);
//   campos_->data(txtdata);
//
// "Entering" and "leaving" a field are the focus moving between the window's
// widgets: switching to another window or opening a drop-down list or the
// calendar does not leave the field.
#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class DateBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace campos {

QColor amarelo(); // RGB(255, 255, 192): the field with the focus
QColor branco();
// The background colour a field shows now.
QColor fundo(const QWidget *w);

enum class Pintura {
    Simples,      // yellow on entering, white on leaving
    Repinta,      // entering also paints the window's other fields white
    RepintaTodos, // as Repinta, and leaving paints every field white
    Nenhuma,      // keeps its colour
};

enum class Digitacao {
    Livre,
    Nenhuma,         // a pick list chosen with the mouse or the arrows: typing is refused, Enter still moves on
    NenhumaNemEnter, // as Nenhuma, and Enter does nothing either
};

struct Opcoes {
    Pintura pintura = Pintura::Simples;
    bool enter = true;   // Enter moves to the next field
    bool atalhos = true; // Alt+letter calls the window's atalhos; when false Alt+letter does nothing here
    Digitacao digitacao = Digitacao::Livre;
};

// What an emptied money box shows after it is left.
enum class Vazio {
    Zero,  // "00,00", read back as 0,00
    Reais, // "R$ 00,00", read back as R$ 0,00
};

// "#,##0.00" with Brazilian separators; a text that is not an amount comes back unchanged.
QString formatar(const QString &text);
// The text a money box shows after it is left.
QString formatarSaida(const QString &text, Vazio vazio);
// Whether the money box's key filter lets `ch` be typed into `text` with the
// caret at `caret` (a selection is taken out of the text first).
bool aceita(const QString &text, int caret, QChar ch);

class Campos : public QObject {
    Q_OBJECT
public:
    // `atalhos` gets the key code of Alt+key (65..90 for the letters).
    Campos(QWidget *window, std::function<void(int)> atalhos = {});

    // The window's own key-down (a button or the window with the focus) calls atalhos too.
    void janela();
    // A text box, pick list or multi-line box.
    void campo(QWidget *w, Opcoes o = {});
    // A money box. Without the key filter every character is taken as typed.
    void dinheiro(QLineEdit *w, Vazio vazio = Vazio::Zero, Opcoes o = {}, bool filtro = true);
    // A date box; `soltarTopo` takes the window off the top while the box has the focus.
    void data(DateBox *w, bool soltarTopo = true, Opcoes o = {});

    // Before a save: the money box that still has the focus is formatted as
    // leaving it would, unless it is empty (an empty box stays empty, so the
    // required-field check still sees it).
    void concluir();

    // Moves the focus to the field after `from`, as Tab would.
    static void proximo(QWidget *from);

Q_SIGNALS:
    void entrou(QWidget *field);
    void saiu(QWidget *field);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    enum class Tipo { Janela, Campo, Dinheiro, Data };
    struct Info {
        Tipo tipo = Tipo::Campo;
        QWidget *campo = nullptr; // the registered widget (the watched one may be its focus proxy)
        Opcoes opcoes;
        Vazio vazio = Vazio::Zero;
        bool filtro = true;
        bool soltarTopo = false;
    };
    void registrar(QWidget *w, const Info &info);
    bool tecla(const Info &info, QObject *watched, QKeyEvent *k);
    bool filtroDinheiro(const Info &info, QLineEdit *edit, QKeyEvent *k);
    void entrar(const Info &info);
    void sair(const Info &info);
    void pintar(QWidget *w, const QColor &c);
    void pintarOutros(QWidget *except);

    QWidget *window_;
    std::function<void(int)> atalhos_;
    QHash<QObject *, Info> infos_;
    QPointer<QWidget> atual_; // the registered field the user is in
};

} // namespace campos
