/*
 * Builds the appointment dialog, with fixed twip geometry, and wires its fields to campos for Alt
 * shortcuts. OK opens the connection and picks add or edit from cmdok's caption through
 * compromissos::adicao. Both save paths read the five fields through digitado, call compromissos,
 * and report failures through erro, which leaves the dialog open. An edit checks the row kept in
 * lido_, which editarLido must have set first. After a save, concluido refills or loads the list
 * window and closes the dialog.
 */
#include "stock/frmcadcompromisso.h"

#include "data/conexao.h"
#include "data/funcbasicas.h"
#include "ledger/campos.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "stock/compromissos.h"
#include "stock/frmcompromisso.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

void rotulo(QWidget *parent, const QString &texto, int left, int top, int width)
{
    auto *l = new QLabel(texto, parent);
    // Every label is 240 twips tall.
    Form::place(l, left, top, width, 240);
}

QLineEdit *caixa(QWidget *parent, const char *nome, int maximo)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    // Time is limited to 20 characters, title and place to 150; the description box has no limit.
    e->setMaxLength(maximo);
    return e;
}

// The fields as typed.
compromissos::Compromisso digitado(const frmcadcompromisso *w)
{
    // The brace order follows Compromisso's fields: date, time, title, place, description.
    return {w->cbodata->date(), w->txthora->text(), w->txttitulo->text(), w->txtlocal->text(),
            w->txtdescricao->toPlainText()};
}

} // namespace

frmcadcompromisso::frmcadcompromisso() : Form(nullptr, Qt::Dialog)
{
    setObjectName("frmcadcompromisso");
    setWindowTitle(QStringLiteral("Cadastrar novo compromisso"));
    setClientTwips(6960, 5400);
    setFixedSize(size());

    rotulo(this, QStringLiteral("Data do compromisso:"), 120, 120, 2400);
    cbodata = new DateBox(this);
    cbodata->setObjectName("cbodata");
    place(cbodata, 120, 360, 1800, 315);
    // An add starts on today; editarLido later replaces the date for an edit.
    cbodata->setDate(appclock::today());

    rotulo(this, QStringLiteral("Hora do compromisso:"), 2160, 120, 2400);
    txthora = caixa(this, "txthora", 20);
    place(txthora, 2160, 360, 1800, 315);

    rotulo(this, QString::fromUtf8("Título do compromisso"), 120, 840, 6700);
    txttitulo = caixa(this, "txttitulo", 150);
    place(txttitulo, 120, 1080, 6720, 315);

    rotulo(this, QStringLiteral("Local do compromisso:"), 120, 1560, 6700);
    txtlocal = caixa(this, "txtlocal", 150);
    place(txtlocal, 120, 1800, 6720, 315);

    rotulo(this, QString::fromUtf8("Descrição do compromisso:"), 120, 2280, 6700);
    txtdescricao = new QPlainTextEdit(this);
    txtdescricao->setObjectName("txtdescricao");
    txtdescricao->setTabChangesFocus(true);
    txtdescricao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(txtdescricao, 120, 2520, 6720, 2040);

    cmdok = new QPushButton(QStringLiteral("&Adicionar compromisso"), this);
    cmdok->setObjectName("cmdok");
    place(cmdok, 2760, 4740, 2280, 420);
    cmdsair = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdsair->setObjectName("cmdsair");
    place(cmdsair, 5160, 4740, 1680, 420);

    const QList<QWidget *> ordem = {cbodata, txthora, txttitulo, txtlocal, txtdescricao, cmdok, cmdsair};
    // Chains each widget to the next, so Tab runs from the date box to Cancelar.
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    // Alt shortcuts only: no colour, and Enter keeps its ordinary meaning.
    using campos::Pintura;
    const campos::Opcoes simples{.pintura = Pintura::Nenhuma, .enter = false};
    // The callback sends each Alt key the fields report to atalhos.
    campos_ = new campos::Campos(this, [this](int k) { atalhos(k); });
    campos_->janela();
    campos_->data(cbodata, true, simples);
    for (QWidget *w : {static_cast<QWidget *>(txthora), static_cast<QWidget *>(txttitulo),
                       static_cast<QWidget *>(txtlocal), static_cast<QWidget *>(txtdescricao)})
        campos_->campo(w, simples);

    connect(cmdok, &QPushButton::clicked, this, &frmcadcompromisso::ok);
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);

    janelatopo(QStringLiteral("ativo"), this);
}

void frmcadcompromisso::atalhos(int key)
{
    if (key == 67)
        cmdsair->click();
    else if (key == 73)
        cmdok->click();
}

void frmcadcompromisso::editarLido(const data::RowImage &lido)
{
    // lido_ is the row image that compromissos::editar checks the stored row against.
    lido_ = lido;
    const compromissos::Compromisso c = compromissos::campos(lido);
    txtdescricao->setPlainText(c.descricao);
    txthora->setText(c.hora);
    txtlocal->setText(c.local);
    cbodata->setDate(c.data);
    txttitulo->setText(c.titulo);
    // The title is the row's key and an edit never writes it, so the box is locked.
    txttitulo->setEnabled(false);
}

void frmcadcompromisso::ok()
{
    // Opened once here because both save paths use data::conexao().
    data::abrirconexao();
    if (compromissos::adicao(cmdok->text()))
        adicionar();
    else
        editar();
}

void frmcadcompromisso::erro(const QString &texto)
{
    // The dialog leaves the on-top state while the message box is up and takes it back afterwards.
    janelatopo(QStringLiteral("desativo"), this);
    dlg::msgbox(texto, dlg::Critical, QStringLiteral("Erro"));
    janelatopo(QStringLiteral("ativo"), this);
}

void frmcadcompromisso::adicionar()
{
    try {
        compromissos::adicionar(data::conexao(), digitado(this));
    } catch (const data::Repetido &e) {
        erro(e.message());
        return;
    } catch (const data::DbError &e) {
        erro(QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: ") + e.message());
        return;
    }
    concluido();
}

void frmcadcompromisso::editar()
{
    try {
        compromissos::editar(data::conexao(), lido_, digitado(this));
    } catch (const data::DbError &e) {
        // Any failure of the edit, including a row changed since it was read, is shown with this
        // prefix.
        erro(QStringLiteral("Ocorreu o seguinte erro ao tentar editar os dados: ") + e.message());
        return;
    }
    concluido();
}

void frmcadcompromisso::concluido()
{
    // Loading the list window for the call fills it already.
    if (forms::loaded<frmcompromisso>())
        forms::form<frmcompromisso>()->Carregartudo();
    else
        forms::form<frmcompromisso>();
    close();
}
