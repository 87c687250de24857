/*
 * Supplies the version text and the size format, and builds a read-only statistics window that is
 * laid out with form layouts instead of twip placement. Every value is read once in the
 * constructor, from the build define, the database file helper, the program folder and the
 * settings; nothing refreshes them while the window stays open.
 */
#include "shell/frmestsoftware.h"

#include "data/conexao.h"
#include "data/formats.h"
#include "data/settings.h"
#include "platform/paths.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#ifndef FENVORA_VERSAO
// A build that does not define the version shows "0.0.0".
#define FENVORA_VERSAO "0.0.0"
#endif

namespace estsoftware {

QString versao()
{
    return QStringLiteral(FENVORA_VERSAO);
}

QString tamanho(qint64 bytes)
{
    // Bytes become mebibytes by two divisions by 1024, e.g. 5242880 bytes gives 5.0, which
    // fmt::money then formats.
    const double mb = bytes < 0 ? 0.0 : double(bytes) / 1024.0 / 1024.0;
    return fmt::money(mb) + QStringLiteral(" MegaBytes");
}

} // namespace estsoftware

namespace {

QLabel *valor(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // Values can be selected with the mouse for copying, and long ones wrap.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setWordWrap(true);
    return l;
}

} // namespace

frmestsoftware::frmestsoftware() : Form(nullptr, Qt::Window)
{
    setObjectName("frmestsoftware");
    setWindowTitle(QStringLiteral("Estatísticas do software"));
    setClientTwips(7200, 3600);

    tabs = new QTabWidget(this);
    tabs->setObjectName("tabs");
    auto *basicas = new QWidget;
    auto *fb = new QFormLayout(basicas);
    fb->addRow(QStringLiteral("Nome do software:"), new QLabel(QStringLiteral("Fenvora"), basicas));
    lblversao = valor("lblversao", basicas);
    fb->addRow(QStringLiteral("Versão:"), lblversao);
    lbldesenvolvedor = valor("lbldesenvolvedor", basicas);
    fb->addRow(QStringLiteral("Desenvolvedor:"), lbldesenvolvedor);
    lbllocalinst = valor("lbllocalinst", basicas);
    fb->addRow(QStringLiteral("Local de instalação do software:"), lbllocalinst);
    tabs->addTab(basicas, QStringLiteral("Informações básicas"));

    auto *avancadas = new QWidget;
    auto *fa = new QFormLayout(avancadas);
    auto *titulo = new QLabel(QStringLiteral("Informações do banco de dados:"), avancadas);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    fa->addRow(titulo);
    txtbd = new QLineEdit(avancadas);
    txtbd->setObjectName("txtbd");
    txtbd->setReadOnly(true);
    fa->addRow(QStringLiteral("Local:"), txtbd);
    lblbdtamanho = valor("lblbdtamanho", avancadas);
    fa->addRow(QStringLiteral("Tamanho do banco de dados:"), lblbdtamanho);
    lblultimamanu = valor("lblultimamanu", avancadas);
    fa->addRow(QStringLiteral("Ultima vez que foi realizado a manutenção:"), lblultimamanu);
    lblultimobk = valor("lblultimobk", avancadas);
    fa->addRow(QStringLiteral("Ultima vez que foi realizado o backup:"), lblultimobk);
    tabs->addTab(avancadas, QStringLiteral("Informações avançadas"));

    auto *lay = new QVBoxLayout(this);
    // The vertical layout makes the tabs fill the client area set above.
    lay->addWidget(tabs);

    // The load. The database shown is the one in use, also on the network.
    lblversao->setText(estsoftware::versao());
    lbldesenvolvedor->setText(QStringLiteral("Equipe Fenvora"));
    const data::ArquivoBanco banco = data::arquivobanco();
    txtbd->setText(banco.caminho);
    // Moves the read-only box back to its start, so a long path shows its beginning first.
    txtbd->setCursorPosition(0);
    lblbdtamanho->setText(estsoftware::tamanho(banco.tamanho));
    lbllocalinst->setText(paths::programFolder());
    // Both dates are shown exactly as the settings hold them, with no reformatting.
    lblultimamanu->setText(settings::get(settings::key::ManutencaoBD));
    lblultimobk->setText(settings::get(settings::key::BackupData));
}
