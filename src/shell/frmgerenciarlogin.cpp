/*
 * Builds the user manager window and handles its actions. The constructor lays out the widgets,
 * reads the start-login flag from table login_inicia and fills the list through listar(). Picking
 * an entry reads that user's row into lido_, and the update button acts only on that row: it is
 * enabled after a successful read and disabled again whenever lido_ is cleared or the row is lost.
 * Adding, updating and removing go through the usuarios functions, and each database failure is
 * caught here and shown in a message box, with falhaGravar choosing the text when a save fails.
 */
#include "shell/frmgerenciarlogin.h"

#include "data/conexao.h"
#include "ledger/campos.h"
#include "platform/dialogs.h"
#include "shell/janelalogin.h"
#include "shell/opcoes.h"
#include "shell/usuarios.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Titles and texts shared by the message boxes of this window; kUltimo serves both the count check
// and a refused removal.
const QString kLogin = QStringLiteral("Login");
const QString kErro = QStringLiteral("Erro");
const QString kVazio = QStringLiteral("O campo nome de usuário e senha não podem estar vazios!");
const QString kRecusados = QStringLiteral("Os seguintes caractes não são permitidos: '=%-#;");
const QString kUltimo = QStringLiteral("Não é possível remover este usuário, o sistema não pode ficar sem usuários!");
const QString kRepetido =
    QStringLiteral("O nome de usuário digitado já existe, por favor selecione outro nome de usuário!");

// Creates a label owned by pai and names it; titulo makes its font bold, used for the two section
// headings.
QLabel *rotulo(const QString &texto, const char *nome, QWidget *pai, bool titulo = false)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    if (titulo) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QPushButton *botao(const QString &texto, const char *nome, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// A failed save: the duplicate name or the engine's reason.
void falhaGravar(const data::DbError &e, int iconeRepetido)
{
    // The specific cases are tested before the generic one, so a NomeRepetido or StaleRow caught
    // as a plain DbError still gets its own text; iconeRepetido lets adding show a repeated name
    // as Exclamation and updating as Critical.
    if (dynamic_cast<const usuarios::NomeRepetido *>(&e))
        dlg::msgbox(kRepetido, iconeRepetido, kErro);
    else if (dynamic_cast<const data::StaleRow *>(&e))
        dlg::msgbox(data::textoRegistroAlterado(), dlg::Exclamation, kErro);
    else
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: ") + e.message(),
                    dlg::Critical, kErro);
}

} // namespace

// The flags leave only a title bar and a close box; setFixedSize right after setClientTwips keeps
// the window at that size.
frmgerenciarlogin::frmgerenciarlogin()
    : Form(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmgerenciarlogin");
    setWindowTitle(QStringLiteral("Gerenciador de Login"));
    setClientTwips(8520, 5160);
    setFixedSize(size());

    lblusuarios = rotulo(QStringLiteral(" ..:: Usuários do sistema"), "lblusuarios", this, true);
    place(lblusuarios, 120, 120, 3120, 255);
    lstusuarios = new QListWidget(this);
    lstusuarios->setObjectName("lstusuarios");
    place(lstusuarios, 120, 420, 3120, 3900);

    lbldados = rotulo(QStringLiteral(" ..:: Dados do usuário"), "lbldados", this, true);
    place(lbldados, 3480, 120, 4920, 255);
    lblcodigo = rotulo(QStringLiteral("Código do usuário:"), "lblcodigo", this);
    place(lblcodigo, 3600, 480, 4800, 255);
    txtcodigo = new QLineEdit(this);
    txtcodigo->setObjectName("txtcodigo");
    // The code is only shown, never typed: it is filled from the picked entry.
    txtcodigo->setEnabled(false);
    place(txtcodigo, 3600, 735, 1560, 360);
    lblusuario = rotulo(QStringLiteral("Nome do Usuário"), "lblusuario", this);
    place(lblusuario, 3600, 1260, 4800, 255);
    txtusuario = new QLineEdit(this);
    txtusuario->setObjectName("txtusuario");
    place(txtusuario, 3600, 1515, 4800, 360);
    lblsenha = rotulo(QStringLiteral("Senha do usuário"), "lblsenha", this);
    place(lblsenha, 3600, 2040, 4800, 255);
    txtsenha = new QLineEdit(this);
    txtsenha->setObjectName("txtsenha");
    mascararSenha(txtsenha);
    place(txtsenha, 3600, 2295, 4800, 360);
    chkusuario = new QCheckBox(QStringLiteral("Exigir login ao iniciar o software(recomendado)"), this);
    chkusuario->setObjectName("chkusuario");
    place(chkusuario, 3600, 2880, 4800, 300);

    cmdadicionar = botao(QStringLiteral("Adicionar usuário"), "cmdadicionar", this);
    place(cmdadicionar, 120, 4500, 1980, 450);
    cdmatualizar = botao(QStringLiteral("Atualizar dados"), "cdmatualizar", this);
    // Starts disabled because an update needs a row in lido_, which only a pick can supply.
    cdmatualizar->setEnabled(false);
    place(cdmatualizar, 2220, 4500, 1980, 450);
    cdmremover = botao(QStringLiteral("Remover usuário"), "cdmremover", this);
    place(cdmremover, 4320, 4500, 1980, 450);
    cmdcancelar = botao(QStringLiteral("Fechar"), "cmdcancelar", this);
    place(cmdcancelar, 6420, 4500, 1980, 450);

    setTabOrder(lstusuarios, txtusuario);
    setTabOrder(txtusuario, txtsenha);
    setTabOrder(txtsenha, chkusuario);
    setTabOrder(chkusuario, cmdadicionar);
    setTabOrder(cmdadicionar, cdmatualizar);
    setTabOrder(cdmatualizar, cdmremover);
    setTabOrder(cdmremover, cmdcancelar);
    campos_ = new campos::Campos(this);
    for (QLineEdit *box : {txtusuario, txtsenha})
        campos_->campo(box, {.pintura = campos::Pintura::RepintaTodos, .atalhos = false});

    // currentItemChanged passes the new item, which can be null; lstusuarios_Click returns at once
    // on null.
    connect(lstusuarios, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *item) { lstusuarios_Click(item); });
    connect(cmdadicionar, &QPushButton::clicked, this, &frmgerenciarlogin::cmdadicionar_Click);
    connect(cdmatualizar, &QPushButton::clicked, this, &frmgerenciarlogin::cdmatualizar_Click);
    connect(cdmremover, &QPushButton::clicked, this, &frmgerenciarlogin::cdmremover_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(chkusuario, &QCheckBox::clicked, this, &frmgerenciarlogin::chkusuario_Click);

    // The load: failed reads leave the box clear and the list empty.
    data::abrirconexao();
    try {
        data::Recordset rs = data::conexao().query(QStringLiteral("SELECT * FROM login_inicia"));
        rs.movefirst();
        // Only the first row is read; "1" ticks the box and any other text leaves it clear.
        chkusuario->setChecked(rs.text("exigirlogin") == "1");
    } catch (const data::DbError &) {
    }
    listar();
}

void frmgerenciarlogin::listar()
{
    // Blocking signals keeps clear() and setCurrentRow from firing currentItemChanged, so a refill
    // never triggers a read or an error box.
    const QSignalBlocker quieto(lstusuarios);
    lstusuarios->clear();
    try {
        for (const usuarios::Usuario &u : usuarios::listar(data::conexao())) {
            auto *item = new QListWidgetItem(u.nome, lstusuarios);
            // The codigo is stored under Qt::UserRole; the pick and the removal read it back from
            // here, not from the shown name.
            item->setData(Qt::UserRole, u.codigo);
        }
    } catch (const data::DbError &) {
    }
    // No entry is left current, so the next pick always changes the current item and runs a read.
    lstusuarios->setCurrentRow(-1);
}

void frmgerenciarlogin::lstusuarios_Click(QListWidgetItem *item)
{
    if (!item)
        return;
    const qint64 codigo = item->data(Qt::UserRole).toLongLong();
    try {
        // The whole row is kept in lido_ and later handed to usuarios::atualizar as the row the
        // update starts from.
        lido_ = data::readRow(data::conexao(), QStringLiteral("login"), QStringLiteral("codigo"), codigo);
    } catch (const data::DbError &e) {
        // Clearing lido_ and disabling the button keeps an update from acting on a row that was
        // not read.
        lido_ = {};
        cdmatualizar->setEnabled(false);
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro: ") + e.message(), dlg::Critical, kErro);
        return;
    }
    if (!lido_.found()) {
        // Removed since the list was filled.
        cdmatualizar->setEnabled(false);
        dlg::msgbox(data::textoRegistroAlterado(), dlg::Exclamation, kErro);
        // Refilling drops the vanished entry from the list.
        listar();
        return;
    }
    txtcodigo->setText(QString::number(codigo));
    txtusuario->setText(lido_.value(QStringLiteral("nome")).toString());
    txtsenha->clear(); // a password is never shown
    cdmatualizar->setEnabled(true);
}

void frmgerenciarlogin::cmdadicionar_Click()
{
    const QString usuario = txtusuario->text();
    const QString senha = txtsenha->text();
    // A new user needs both a name and a password; either empty stops here before the character
    // check.
    if (usuario.isEmpty() || senha.isEmpty()) {
        dlg::msgbox(kVazio, dlg::Exclamation, kLogin);
        return;
    }
    if (usuarios::recusado(usuario) || usuarios::recusado(senha)) {
        dlg::msgbox(kRecusados, dlg::Critical, kLogin);
        return;
    }
    try {
        usuarios::adicionar(data::conexao(), usuario, senha);
    } catch (const data::DbError &e) {
        falhaGravar(e, dlg::Exclamation);
        return;
    }
    // After a successful add the fields and lido_ are cleared and the button disabled, so the new
    // text cannot be saved over the user picked before.
    txtcodigo->clear();
    txtusuario->clear();
    txtsenha->clear();
    lido_ = {};
    cdmatualizar->setEnabled(false);
    listar();
}

void frmgerenciarlogin::cdmatualizar_Click()
{
    // Returns quietly when no row has been read.
    if (!lido_.found())
        return;
    const QString usuario = txtusuario->text();
    const QString senha = txtsenha->text();
    // An empty password box keeps the stored password; a user without a name
    // could never log in.
    if (usuario.isEmpty()) {
        dlg::msgbox(kVazio, dlg::Exclamation, kLogin);
        return;
    }
    // The password is checked even when empty, where it stays unchanged.
    if (usuarios::recusado(usuario) || usuarios::recusado(senha)) {
        dlg::msgbox(kRecusados, dlg::Critical, kLogin);
        return;
    }
    try {
        usuarios::atualizar(data::conexao(), lido_, usuario, senha);
    } catch (const data::DbError &e) {
        falhaGravar(e, dlg::Critical);
        return;
    }
    // Only the password box is cleared; the list is not refilled here.
    txtsenha->clear();
    dlg::msgbox(QStringLiteral("Dados atualizados com sucesso!"), dlg::Information, kLogin);
}

void frmgerenciarlogin::cdmremover_Click()
{
    // The count check runs before the selection check, so with one entry or none the message shows
    // even when nothing is picked.
    if (lstusuarios->count() <= 1) {
        dlg::msgbox(kUltimo, dlg::Critical, kErro);
        return;
    }
    QListWidgetItem *item = lstusuarios->currentItem();
    // A current item that is not selected counts as nothing picked.
    if (!item || !item->isSelected())
        return;
    const QString nome = item->text();
    const qint64 codigo = item->data(Qt::UserRole).toLongLong();
    if (dlg::msgbox(QStringLiteral("tem certeza que deseja remover ") + nome +
                        QStringLiteral(" e todos os seus produtos do banco de dados?"),
                    int(dlg::YesNo) | int(dlg::Question)) == dlg::Yes) {
        try {
            // A false return means usuarios::remover declined, shown with the same last-user text;
            // on true the update button is disabled since the picked row is gone.
            if (usuarios::remover(data::conexao(), codigo))
                cdmatualizar->setEnabled(false);
            else
                dlg::msgbox(kUltimo, dlg::Critical, kErro);
        } catch (const data::StaleRow &) {
            dlg::msgbox(data::textoRegistroAlterado(), dlg::Exclamation, kErro);
        } catch (const data::DbError &e) {
            dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro: ") + e.message(), dlg::Critical, kErro);
        }
    }
    // Refilled whatever the answer or outcome, which also leaves no entry selected.
    listar();
}

void frmgerenciarlogin::chkusuario_Click(bool marcado)
{
    // The same store as the main menu's switch; the box shows what is stored.
    if (!opcoes::gravarexigirlogin(marcado)) {
        const QSignalBlocker quieto(chkusuario);
        // The click has already toggled the box; when storing fails it is set back, with signals
        // blocked so the reset emits nothing.
        chkusuario->setChecked(!marcado);
    }
}
