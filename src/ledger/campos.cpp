#include "ledger/campos.h"

#include "data/formats.h"
#include "data/funcbasicas.h"
#include "platform/datebox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace campos {

QColor amarelo()
{
    return QColor(255, 255, 192);
}
QColor branco()
{
    return QColor(255, 255, 255);
}
QColor fundo(const QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

QString formatar(const QString &text)
{
    const auto m = fmt::parseMoney(text);
    return m && !m->overflowed() ? fmt::money(*m) : text;
}

QString formatarSaida(const QString &text, Vazio vazio)
{
    QString s = formatar(text);
    if (s.trimmed().isEmpty() || s.startsWith('.') || s.startsWith(','))
        s = vazio == Vazio::Zero ? QStringLiteral("00,00") : QStringLiteral("R$ 00,00");
    if (vazio == Vazio::Zero)
        return formatar(s);
    const auto m = fmt::parseMoney(s);
    return m && !m->overflowed() ? QStringLiteral("R$ ") + fmt::money(*m) : s;
}

bool aceita(const QString &text, int caret, QChar ch)
{
    const bool digit = ch >= '0' && ch <= '9';
    if (!digit && ch != ',' && ch != '.')
        return false;
    const int comma = text.indexOf(',');
    if (ch == ',' && comma >= 0)
        return false;
    // At most two decimals, typed at the end: with two already there, nothing more goes after the comma.
    if (comma >= 0 && caret >= comma + 1 && text.size() - comma - 1 == 2)
        return false;
    return true;
}

namespace {

Qt::KeyboardModifiers modifiers(const QKeyEvent *k)
{
    return k->modifiers() & ~Qt::KeypadModifier;
}

bool isEnter(const QKeyEvent *k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
           !(modifiers(k) & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
}

bool isAltLetter(const QKeyEvent *k)
{
    return (modifiers(k) & Qt::AltModifier) && k->key() >= Qt::Key_0 && k->key() <= Qt::Key_Z;
}

QLineEdit *editOf(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e;
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->lineEdit();
    if (auto *d = qobject_cast<DateBox *>(w))
        return d->lineEdit();
    return nullptr;
}

} // namespace

Campos::Campos(QWidget *window, std::function<void(int)> atalhos)
    : QObject(window), window_(window), atalhos_(std::move(atalhos))
{
}

void Campos::registrar(QWidget *w, const Info &info)
{
    QWidget *watched = w->focusProxy() ? w->focusProxy() : w;
    Info i = info;
    i.campo = w;
    infos_.insert(watched, i);
    watched->installEventFilter(this);
    // A field taken off the window is forgotten: nothing reaches it after,
    // and a widget made later at its address is not taken for it.
    const auto esquecer = [this, watched] { infos_.remove(watched); };
    connect(watched, &QObject::destroyed, this, esquecer);
    if (w != watched)
        connect(w, &QObject::destroyed, this, esquecer);
    if (auto *c = qobject_cast<QComboBox *>(w); c && c->isEditable()) {
        // A chosen or typed name is only the box's text, never a new list item.
        c->setInsertPolicy(QComboBox::NoInsert);
        if (i.opcoes.digitacao != Digitacao::Livre)
            c->lineEdit()->setReadOnly(true);
    }
}

void Campos::janela()
{
    Info i;
    i.tipo = Tipo::Janela;
    i.opcoes.pintura = Pintura::Nenhuma;
    i.opcoes.enter = false;
    i.campo = window_;
    infos_.insert(window_, i);
    window_->installEventFilter(this);
}

void Campos::campo(QWidget *w, Opcoes o)
{
    Info i;
    i.tipo = Tipo::Campo;
    i.opcoes = o;
    registrar(w, i);
}

void Campos::dinheiro(QLineEdit *w, Vazio vazio, Opcoes o, bool filtro)
{
    Info i;
    i.tipo = Tipo::Dinheiro;
    i.opcoes = o;
    i.vazio = vazio;
    i.filtro = filtro;
    registrar(w, i);
}

void Campos::data(DateBox *w, bool soltarTopo, Opcoes o)
{
    Info i;
    i.tipo = Tipo::Data;
    i.opcoes = o;
    i.soltarTopo = soltarTopo;
    registrar(w, i);
}

void Campos::concluir()
{
    // The window's own focus child: the field keeps it also while another window is active.
    const auto it = infos_.constFind(window_->focusWidget());
    if (it == infos_.constEnd() || it->tipo != Tipo::Dinheiro)
        return;
    auto *edit = static_cast<QLineEdit *>(it->campo);
    if (!edit->text().trimmed().isEmpty())
        edit->setText(formatarSaida(edit->text(), it->vazio));
}

void Campos::proximo(QWidget *from)
{
    // The same as the user pressing Tab in the field.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(from, &tab);
}

void Campos::pintar(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    if (p.color(QPalette::Base) == c)
        return;
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

void Campos::pintarOutros(QWidget *except)
{
    for (const Info &i : std::as_const(infos_))
        if (i.campo != except && i.tipo != Tipo::Janela && i.opcoes.pintura != Pintura::Nenhuma)
            pintar(i.campo, branco());
}

void Campos::entrar(const Info &info)
{
    QWidget *w = info.campo;
    atual_ = w;
    if (info.tipo == Tipo::Data && info.soltarTopo)
        janelatopo(QStringLiteral("desativo"), window_);
    if (info.opcoes.pintura == Pintura::Repinta || info.opcoes.pintura == Pintura::RepintaTodos)
        pintarOutros(w);
    if (info.opcoes.pintura != Pintura::Nenhuma)
        pintar(w, amarelo());
    if (info.tipo == Tipo::Dinheiro) {
        auto *edit = static_cast<QLineEdit *>(w);
        edit->setText(formatar(edit->text()));
    }
    Q_EMIT entrou(w);
}

void Campos::sair(const Info &info)
{
    QWidget *w = info.campo;
    if (atual_ == w)
        atual_ = nullptr;
    if (info.opcoes.pintura == Pintura::RepintaTodos)
        pintarOutros(nullptr);
    else if (info.opcoes.pintura != Pintura::Nenhuma)
        pintar(w, branco());
    if (info.tipo == Tipo::Dinheiro) {
        auto *edit = static_cast<QLineEdit *>(w);
        edit->setText(formatarSaida(edit->text(), info.vazio));
    }
    if (info.tipo == Tipo::Data && info.soltarTopo)
        janelatopo(QStringLiteral("ativo"), window_);
    Q_EMIT saiu(w);
}

bool Campos::filtroDinheiro(const Info &info, QLineEdit *edit, QKeyEvent *k)
{
    if (k->matches(QKeySequence::Paste)) {
        // Pasting is typing many characters at once: the same rules apply.
        QString text = edit->text();
        int caret = edit->cursorPosition();
        if (edit->hasSelectedText()) {
            caret = edit->selectionStart();
            text.remove(caret, edit->selectedText().size());
        }
        for (QChar ch : QApplication::clipboard()->text()) {
            if (!aceita(text, caret, ch))
                return true;
            text.insert(caret++, ch);
        }
        return false;
    }
    const QString t = k->text();
    if (t.isEmpty() || (modifiers(k) & (Qt::ControlModifier | Qt::MetaModifier)))
        return false; // caret keys and the editing shortcuts
    const QChar ch = t.at(0);
    if (ch.unicode() < 32)
        return false; // Backspace and the other control characters
    if (!info.filtro)
        return false;
    QString text = edit->text();
    int caret = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        caret = edit->selectionStart();
        text.remove(caret, edit->selectedText().size());
    }
    return !aceita(text, caret, ch);
}

bool Campos::tecla(const Info &info, QObject *watched, QKeyEvent *k)
{
    if (isAltLetter(k)) {
        if (info.opcoes.atalhos && modifiers(k) == Qt::AltModifier && atalhos_)
            atalhos_(k->key());
        return true; // handled here, and never also a button's mnemonic
    }
    if (info.tipo == Tipo::Janela)
        return false;
    auto *field = qobject_cast<QWidget *>(watched);
    if (isEnter(k)) {
        if (info.opcoes.digitacao == Digitacao::NenhumaNemEnter)
            return true;
        if (!info.opcoes.enter)
            return info.tipo == Tipo::Dinheiro && info.filtro; // the money filter discards it
        proximo(field);
        return true;
    }
    if (info.tipo == Tipo::Dinheiro)
        return filtroDinheiro(info, static_cast<QLineEdit *>(info.campo), k);
    // Tab and the other control keys are not typing: the focus still moves on.
    if (info.opcoes.digitacao != Digitacao::Livre && !k->text().isEmpty() && k->text().at(0).unicode() >= 32 &&
        !(modifiers(k) & Qt::ControlModifier)) {
        // A read-only text refuses typing anyway; a list without an edit box would search by the letter.
        return editOf(info.campo) == nullptr;
    }
    return false;
}

bool Campos::eventFilter(QObject *o, QEvent *e)
{
    const auto it = infos_.constFind(o);
    if (it == infos_.constEnd())
        return QObject::eventFilter(o, e);
    const Info info = *it;
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // Claiming Alt+letter keeps Qt from running a button's mnemonic besides atalhos.
        auto *k = static_cast<QKeyEvent *>(e);
        if (isAltLetter(k)) {
            k->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        return tecla(info, o, static_cast<QKeyEvent *>(e));
    case QEvent::FocusIn: {
        // A window being hidden or destroyed moves the focus among fields that are going away.
        if (info.tipo == Tipo::Janela || !window_->isVisible())
            break;
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        if (atual_ == info.campo || reason == Qt::PopupFocusReason)
            break; // back from another window or a drop-down: still in the same field
        if (atual_) {
            const auto prev =
                std::find_if(infos_.cbegin(), infos_.cend(), [this](const Info &i) { return i.campo == atual_; });
            if (prev != infos_.cend())
                sair(*prev);
        }
        entrar(info);
        break;
    }
    case QEvent::FocusOut: {
        if (info.tipo == Tipo::Janela || !window_->isVisible())
            break;
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (atual_ == info.campo)
            sair(info);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}

} // namespace campos
