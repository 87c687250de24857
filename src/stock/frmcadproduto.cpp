/*
 * Builds the product dialog, a fixed-size window centred on the primary screen. An opener that
 * edits calls editarLido with the row image and the texts to show. OK runs campos_->concluir,
 * refuses a blank name, opens the connection, and picks add or edit by comparing cmdadicionar's
 * caption in lower case. Both paths pass the four boxes to estoque and show any failure while the
 * dialog stays open. A save refreshes the stock window only when it is loaded and visible, then
 * closes.
 */
#include "stock/frmcadproduto.h"

#include "data/conexao.h"
#include "ledger/campos.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "stock/estoque.h"
#include "stock/frmestoque.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// The client size in twips.
const int kLargura = 5040, kAltura = 5400;

} // namespace

frmcadproduto::frmcadproduto() : Form(nullptr, Qt::Window)
{
    setObjectName("frmcadproduto");
    setClientTwips(kLargura, kAltura);
    setFixedSize(size());

    // Every label and box shares the left edge of 240 and the width of 4560 twips.
    auto rotulo = [this](const char *texto, int top) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        place(l, 240, top, 4560, 255);
    };
    auto caixa = [this](const char *nome, int top) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        place(e, 240, top, 4560, 330);
        return e;
    };
    rotulo("Nome do produto:", 180);
    txtproduto = caixa("txtproduto", 435);
    rotulo("Valor de custo:", 885);
    txtvalor = caixa("txtvalor", 1140);
    rotulo("Quantidade:", 1590);
    txtqtde = caixa("txtqtde", 1845);
    rotulo("Informações adicionais:", 2295);
    txtinfo = new QPlainTextEdit(this);
    txtinfo->setObjectName("txtinfo");
    txtinfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtinfo->setTabChangesFocus(true);
    place(txtinfo, 240, 2550, 4560, 1950);
    lblnome = new QLabel(this);
    lblnome->setObjectName("lblnome");
    // Never shown; it only keeps the name editarLido was given.
    lblnome->hide();
    cmdadicionar = new QPushButton(QStringLiteral("&Adicionar"), this);
    cmdadicionar->setObjectName("cmdadicionar");
    place(cmdadicionar, 1320, 4740, 1680, 420);
    cmdcancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdcancelar->setObjectName("cmdcancelar");
    place(cmdcancelar, 3120, 4740, 1680, 420);
    setTabOrder(txtproduto, txtvalor);
    setTabOrder(txtvalor, txtqtde);
    setTabOrder(txtqtde, txtinfo);
    setTabOrder(txtinfo, cmdadicionar);
    setTabOrder(cmdadicionar, cmdcancelar);

    // Only the value box is coloured and moves on with Enter; no Alt keys.
    campos_ = new campos::Campos(this);
    // Only the value box gets campos handling; an empty box counts as zero, and Alt shortcuts are
    // off.
    campos_->dinheiro(txtvalor, campos::Vazio::Zero, {.atalhos = false});

    connect(cmdadicionar, &QPushButton::clicked, this, &frmcadproduto::ok);
    connect(cmdcancelar, &QPushButton::clicked, this, &QWidget::close);

    // Without a primary screen the window keeps its default position.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void frmcadproduto::editarLido(const data::RowImage &lido, const QString &nome, const QString &qtde,
                               const QString &valor, const QString &info)
{
    lido_ = lido;
    txtproduto->setText(nome);
    lblnome->setText(nome);
    txtqtde->setText(qtde);
    // The stored value is passed through campos::formatar before it is shown.
    txtvalor->setText(campos::formatar(valor));
    txtinfo->setPlainText(info);
}

namespace {

estoque::Produto lerCaixas(const frmcadproduto &d)
{
    // The order follows Produto's fields (name, quantity, value, info), not the order of the boxes
    // on screen.
    return {d.txtproduto->text(), d.txtqtde->text(), d.txtvalor->text(), d.txtinfo->toPlainText()};
}

} // namespace

void frmcadproduto::ok()
{
    // Runs before any box is read.
    campos_->concluir();
    // A name made only of blanks is refused before the connection is opened.
    if (txtproduto->text().trimmed().isEmpty()) {
        dlg::msgbox(estoque::textoNomeObrigatorio(), dlg::Critical, QStringLiteral("Erro"));
        return;
    }
    data::abrirconexao();
    // Any caption other than "&Adicionar" in some letter case takes the edit path.
    if (cmdadicionar->text().toLower() == QStringLiteral("&adicionar"))
        adicionar();
    else
        editar();
}

void frmcadproduto::adicionar()
{
    try {
        estoque::adicionar(data::conexao(), lerCaixas(*this));
    } catch (const data::Repetido &e) {
        dlg::msgbox(e.message(), dlg::Critical, QStringLiteral("Erro"));
        return;
    } catch (const data::DbError &e) {
        dlg::msgbox(estoque::textoErroCadastro() + e.message(), dlg::Critical, QStringLiteral("Erro"));
        return;
    }
    concluido();
}

void frmcadproduto::editar()
{
    try {
        estoque::editar(data::conexao(), lido_, lerCaixas(*this));
    } catch (const data::Repetido &e) {
        dlg::msgbox(e.message(), dlg::Critical, QStringLiteral("Erro"));
        return;
    } catch (const data::DbError &e) {
        dlg::msgbox(estoque::textoErroCadastro() + e.message(), dlg::Critical, QStringLiteral("Erro"));
        return;
    }
    concluido();
}

void frmcadproduto::concluido()
{
    // Unlike the appointment dialog, this never loads the stock window; a hidden one is left as it
    // is.
    if (forms::loaded<frmestoque>()) {
        frmestoque *w = forms::form<frmestoque>();
        if (w->isVisible())
            w->CarregarProdutos();
    }
    close();
}
