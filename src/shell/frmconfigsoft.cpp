/*
 * Builds the three-tab settings window, connects each control to a handler that stores its own
 * setting, and only then loads the stored values into the controls. Swatches, radio buttons and
 * checkboxes write when they are toggled; the font lists and the two text fields write through
 * deixou, which eventFilter calls on focus loss and closeEvent calls for the field still in focus.
 * Each swatch row belongs to a private exclusive button group whose ids are the swatch positions.
 */
#include "shell/frmconfigsoft.h"

#include "data/settings.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "shell/aparencia.h"
#include "shell/configsoft.h"
#include "shell/frmprincipal.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace k = settings::key;

namespace {
// Every choice is saved as it is made; one that could not be saved is told,
// and the store keeps what it held.
void gravar(const settings::Key &chave, const QString &valor)
{
    QString erro;
    if (!settings::set(chave, valor, &erro))
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro ao tentar salvar o arquivo: ") + erro,
                    int(dlg::OKOnly) | int(dlg::Critical), QStringLiteral("Erro"));
}

// Every label is positioned through Form::place in twips, the same units as the controls; the
// height defaults to 255.
QLabel *rotulo(QWidget *parent, const QString &text, int left, int top, int width, int height = 255)
{
    auto *l = new QLabel(text, parent);
    Form::place(l, left, top, width, height);
    return l;
}

// A bold label 7200 twips wide, used as a section heading.
QLabel *titulo(QWidget *parent, const QString &text, int left, int top)
{
    QLabel *l = rotulo(parent, text, left, top, 7200);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Explanation text under an option: indented to 360, 480 high, wrapped and aligned to the top.
QLabel *nota(QWidget *parent, const QString &text, int top)
{
    QLabel *l = rotulo(parent, text, 360, top, 6960, 480);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// Every checkbox starts at left 120 with width 7200; the object name lets it be found by name.
QCheckBox *marca(QWidget *parent, const char *name, const QString &text, int top)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    Form::place(c, 120, top, 7200, 285);
    return c;
}

// The rectangle spans width-1 by height-1 so the grey outline falls on the last pixel row and
// column instead of outside the pixmap.
QIcon amostra(const QColor &c)
{
    QPixmap pix(18, 14);
    pix.fill(c);
    QPainter p(&pix);
    p.setPen(QColor(96, 96, 96));
    p.drawRect(0, 0, pix.width() - 1, pix.height() - 1);
    return QIcon(pix);
}

// A menu item of the main window, when the main window is open.
void marcar(QAction *frmprincipal::*item, bool marcado)
{
    // Does nothing when the main window is not loaded, so a settings change never loads it just to
    // tick a menu item.
    if (!forms::loaded<frmprincipal>())
        return;
    // The member pointer picks which of the main window's actions to tick; a null action is
    // skipped.
    if (QAction *a = forms::form<frmprincipal>()->*item)
        a->setChecked(marcado);
}

QString umzero(bool v)
{
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

// A swatch position stored in the settings; nothing outside 0 to 11.
std::optional<int> posicao(const QString &texto)
{
    // e.g. " 3 " gives 3, while "12", "-1" and "x" give nothing, so a bad stored position checks
    // no swatch instead of indexing outside the array.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 11)
        return std::nullopt;
    return n;
}

} // namespace

frmconfigsoft::frmconfigsoft() : Form(nullptr, Qt::Window)
{
    setObjectName("frmconfigsoft");
    setWindowTitle(QStringLiteral("Configurações do software"));
    // The client size is given in twips and then fixed, so the absolute placements below keep
    // their layout.
    setClientTwips(7920, 6660);
    setFixedSize(size());

    tabs = new QTabWidget(this);
    tabs->setObjectName("tabs");
    place(tabs, 120, 120, 7680, 5760);

    // ---- "Conf Visual"
    auto *visual = new QWidget;
    titulo(visual, QStringLiteral(" Configurar fonte"), 120, 120);
    rotulo(visual, QStringLiteral("Tamanho da fonte:"), 120, 450, 1800);
    cboftamanho = new QComboBox(visual);
    cboftamanho->setObjectName("cboftamanho");
    place(cboftamanho, 1980, 405, 900, 315);
    rotulo(visual, QStringLiteral("Nome da fonte:"), 3120, 450, 1500);
    cboffonte = new QComboBox(visual);
    cboffonte->setObjectName("cboffonte");
    cboffonte->setMaxVisibleItems(20);
    place(cboffonte, 4620, 405, 2700, 315);
    rotulo(visual, QStringLiteral("Cor da fonte:"), 120, 870, 1500);
    // amostras also creates the button group and hands it back through the reference parameter;
    // the group has to exist before the handlers below connect to it.
    optcorfonte = amostras(visual, "optcorfonte", 1980, 840, grupofonte_);
    titulo(visual, QStringLiteral(" Configurar cor de fundo"), 120, 1380);
    auto *cor1 = new QGroupBox(QStringLiteral("Cor 1"), visual);
    place(cor1, 120, 1680, 7200, 780);
    optcorfundo1 = amostras(cor1, "optcorfundo1", 240, 330, grupofundo1_);
    auto *cor2 = new QGroupBox(QStringLiteral("Cor 2"), visual);
    place(cor2, 120, 2520, 7200, 780);
    optcorfundo2 = amostras(cor2, "optcorfundo2", 240, 330, grupofundo2_);
    rotulo(visual, QStringLiteral("Nome do usuário ou da empresa"), 120, 3480, 7200);
    txtnome = new QLineEdit(visual);
    txtnome->setObjectName("txtnome");
    place(txtnome, 120, 3720, 7200, 315);
    rotulo(visual, QStringLiteral("Slogan e ou direitos autorais"), 120, 4140, 7200);
    txtslogan = new QLineEdit(visual);
    txtslogan->setObjectName("txtslogan");
    place(txtslogan, 120, 4380, 7200, 315);
    tabs->addTab(visual, QStringLiteral("Conf Visual"));

    // ---- "Conf Personlizada"
    auto *pessoal = new QWidget;
    chkalertavenc = marca(pessoal, "chkalertavenc", QStringLiteral("Alertas sobre vencimento de contas"), 120);
    nota(pessoal, QStringLiteral("Selecionar está opção permite que o software avise quando houver contas vencendo."),
         420);
    titulo(pessoal, QStringLiteral("Definir ordem dos dados"), 120, 960);
    optasc = new QRadioButton(QStringLiteral("Ordem Crescente"), pessoal);
    optasc->setObjectName("optasc");
    place(optasc, 360, 1230, 2640, 285);
    optdesc = new QRadioButton(QStringLiteral("Ordem decrescente"), pessoal);
    optdesc->setObjectName("optdesc");
    place(optdesc, 3120, 1230, 2640, 285);
    chkatualizar = marca(pessoal, "chkatualizar", QStringLiteral("Atualizar dados bancários automaticamente"), 1680);
    nota(pessoal,
         QStringLiteral("Selecionar está opção permite que o software atualize automaticamente seu saldo bancário, "
                        "quando uma conta é incluida ou excluida do software."),
         1980);
    chkiniciar = marca(pessoal, "chkiniciar", QStringLiteral("Iniciar software automaticamente com o windows"), 2640);
    nota(pessoal,
         QStringLiteral("Selecionar está opção permite que o software seja iniciado automaticamente quando o "
                        "windows for iniciado."),
         2940);
    chkdica = marca(pessoal, "chkdica", QStringLiteral("Exibir dica do dia na inicialização do software"), 3600);
    nota(pessoal,
         QStringLiteral("Selecionar está opção permite que seja mostrada uma dica toda a vez que o software for "
                        "iniciado."),
         3900);
    tabs->addTab(pessoal, QStringLiteral("Conf Personlizada"));

    // ---- "Conf Avançada"
    auto *avancada = new QWidget;
    chkrede = marca(avancada, "chkrede", QStringLiteral("Trabalhar em rede"), 240);
    rotulo(avancada, QStringLiteral("Local do bando de dados:"), 120, 780, 7200);
    txtbd = new QLineEdit(avancada);
    txtbd->setObjectName("txtbd");
    txtbd->setReadOnly(true);
    place(txtbd, 120, 1020, 6480, 315);
    cmdlocal = new QPushButton(QStringLiteral(". . ."), avancada);
    cmdlocal->setObjectName("cmdlocal");
    place(cmdlocal, 6720, 1005, 600, 345);
    nota(avancada, QStringLiteral("É necessário reiniciar o software para que essa atualização tenha efeito."), 1560);
    tabs->addTab(avancada, QStringLiteral("Conf Avançada"));

    cmdsair = new QPushButton(QStringLiteral("Sair e salvar configurações"), this);
    cmdsair->setObjectName("cmdsair");
    place(cmdsair, 4560, 6060, 3240, 450);

    // Initial state, before the load: only the network option ticked.
    chkrede->setChecked(true);
    // These two are set before any handler is connected, so they write nothing; if the stored
    // network flag is not 1, the load unchecks chkrede and that change runs rede(false).
    optasc->setChecked(true);

    // ---- change handlers
    for (QComboBox *c : {cboftamanho, cboffonte}) {
        // The filter swallows typed characters in the lists and passes focus loss on to deixou.
        c->installEventFilter(this);
        // activated is emitted only for a pick made by the user, not for the load's
        // setCurrentIndex, so a font is written when it is picked or when its list is left.
        connect(c, &QComboBox::activated, this, [this, c] { deixou(c); });
    }
    // The text fields get no change signal: they are stored only when they are left or when the
    // window closes.
    for (QLineEdit *e : {txtnome, txtslogan})
        e->installEventFilter(this);
    // Each swatch group writes two keys: the position, which is the button id 0 to 11, and the
    // colour number at that position in the table, e.g. picking id 3 stores "3" and cores()[3] as
    // decimal text.
    const auto cores = [](QButtonGroup *g, const settings::Key &pos, const settings::Key &cor) {
        connect(g, &QButtonGroup::idToggled, g, [&pos, &cor](int n, bool marcado) {
            // idToggled fires for the swatch losing its check too; only the newly checked one
            // writes, so one change stores one value.
            if (!marcado)
                return;
            gravar(pos, QString::number(n));
            gravar(cor, QString::number(configsoft::cores().at(size_t(n))));
        });
    };
    cores(grupofonte_, k::Corescolhidafonte, k::Corfonte);
    cores(grupofundo1_, k::Corescolhida, k::CorFundo1);
    cores(grupofundo2_, k::Corescolhida2, k::CorFundo2);
    // Only the button turning on writes, so switching the order stores a single value.
    connect(optasc, &QRadioButton::toggled, this, [](bool v) {
        if (v)
            gravar(k::Ordem, QStringLiteral("ASC"));
    });
    connect(optdesc, &QRadioButton::toggled, this, [](bool v) {
        if (v)
            gravar(k::Ordem, QStringLiteral("DESC"));
    });
    connect(chkalertavenc, &QCheckBox::toggled, this, [](bool v) {
        gravar(k::AlertasVencimento, umzero(v));
        // The matching main-menu item follows the checkbox when the main window is open.
        marcar(&frmprincipal::mnualertavenc, v);
    });
    connect(chkatualizar, &QCheckBox::toggled, this, [](bool v) {
        marcar(&frmprincipal::mnuatualizarsaldo, v);
        gravar(k::AtualizarSaldo, umzero(v));
    });
    connect(chkdica, &QCheckBox::toggled, this, [](bool v) {
        marcar(&frmprincipal::mnudicadia, v);
        gravar(k::ExibirDicaDoDia, umzero(v));
    });
    // iniciar handles the Run value, the setting, the menu mark and the error box itself.
    connect(chkiniciar, &QCheckBox::toggled, this, [](bool v) { configsoft::iniciar(v); });
    connect(chkrede, &QCheckBox::toggled, this, [this](bool v) { rede(v); });
    connect(cmdlocal, &QPushButton::clicked, this, [this] { escolherbanco(); });
    // Closing goes through closeEvent, which stores the field that still has focus.
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);

    // Runs after every connect, so each control the load changes fires its handler; running it
    // earlier would set the controls without storing anything.
    carregar();
}

std::array<QToolButton *, 12> frmconfigsoft::amostras(QWidget *parent, const char *name, int left, int top,
                                                      QButtonGroup *&grupo)
{
    std::array<QToolButton *, 12> out{};
    grupo = new QButtonGroup(this);
    // With the group exclusive, checking one swatch unchecks the others; the ids added below are
    // what the handlers use to index the colour table.
    grupo->setExclusive(true);
    for (int i = 0; i < 12; ++i) {
        auto *b = new QToolButton(parent);
        b->setObjectName(QString::fromLatin1(name) + QString::number(i));
        b->setCheckable(true);
        b->setIcon(amostra(configsoft::cor(i)));
        b->setIconSize(QSize(18, 14));
        // The chosen swatch stands out by its frame.
        b->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid #a0a0a0; border-radius: 2px; padding: 2px; }"
                                        "QToolButton:checked { border: 3px solid #1f5fbf; padding: 0px; }"));
        // The tooltip shows the colour number in the form the setting stores it.
        b->setToolTip(QString::number(configsoft::cores().at(size_t(i))));
        // Swatches are 405 wide at a step of 435, leaving a 30-twip gap, e.g. swatch 11 starts at
        // left + 4785.
        place(b, left + i * 435, top, 405, 345);
        grupo->addButton(b, i);
        out[size_t(i)] = b;
    }
    return out;
}

void frmconfigsoft::pegarfontes()
{
    // Cleared first so that a second call does not list the families twice.
    cboffonte->clear();
    cboffonte->addItems(QFontDatabase::families());
}

void frmconfigsoft::carregar()
{
    txtnome->setText(settings::get(k::Nome));
    txtslogan->setText(settings::get(k::Slogan));
    // Filled here rather than in the constructor; the loop gives eight entries, "9" to "16".
    cboftamanho->clear();
    for (int t = 9; t <= 16; ++t)
        cboftamanho->addItem(QString::number(t));
    // Only ever switched on here: a stored "1" fires the handler, which runs iniciar(true) and
    // rewrites the Run value with the current executable's path.
    if (settings::get(k::Iniciar) == QLatin1String("1"))
        chkiniciar->setChecked(true);
    // An unreadable or out-of-range position leaves that row with no swatch checked.
    if (const auto n = posicao(settings::get(k::Corescolhida)))
        optcorfundo1[size_t(*n)]->setChecked(true);
    if (const auto n = posicao(settings::get(k::Corescolhida2)))
        optcorfundo2[size_t(*n)]->setChecked(true);
    pegarfontes();
    // findText returns -1 for a size that is not in the list, and index -1 leaves the list with no
    // current entry.
    cboftamanho->setCurrentIndex(cboftamanho->findText(settings::get(k::TamanhoFonte).trimmed()));
    // A font this desktop lacks shows as the family that stands in for it.
    const QString fonte = settings::get(k::Fontenome);
    // MatchFixedString compares without regard to case.
    int i = cboffonte->findText(fonte, Qt::MatchFixedString);
    if (i < 0 && aparencia::fonteconhecida(fonte))
        i = cboffonte->findText(QFontInfo(QFont(fonte)).family(), Qt::MatchFixedString);
    // When neither lookup matched this is -1: no family is shown and nothing is written, since
    // activated does not fire.
    cboffonte->setCurrentIndex(i);
    if (const auto n = posicao(settings::get(k::Corescolhidafonte)))
        optcorfonte[size_t(*n)]->setChecked(true);
    // optasc was checked in the constructor; checking optdesc unchecks it and, through the
    // handler, writes "DESC" again.
    if (settings::get(k::Ordem) == QLatin1String("DESC"))
        optdesc->setChecked(true);
    const auto atualizar = configsoft::numero(settings::get(k::AtualizarSaldo));
    // Any non-zero number ticks this box, e.g. "2" or "1,0", while the two switches below need
    // exactly 1; text that is not a number leaves all three unticked.
    if (atualizar && *atualizar != 0)
        chkatualizar->setChecked(true);
    if (configsoft::numero(settings::get(k::ExibirDicaDoDia)) == 1.0)
        chkdica->setChecked(true);
    if (configsoft::numero(settings::get(k::AlertasVencimento)) == 1.0)
        chkalertavenc->setChecked(true);
    const QString local = settings::get(k::RedeLocal);
    // The marker "SemRede" stands for no stored network path, so the program folder's own database
    // is shown instead.
    txtbd->setText(local == QLatin1String("SemRede") ? configsoft::bancolocal() : local);
    const bool emrede = configsoft::numero(settings::get(k::EmRede)) == 1.0;
    // The box began checked, so a stored 1 fires nothing here, while any other value fires
    // rede(false), which writes EmRede "0" and RedeLocal "SemRede" again.
    chkrede->setChecked(emrede);
    // Set here directly because rede() runs only when the check actually changes.
    txtbd->setEnabled(emrede);
    cmdlocal->setEnabled(emrede);
}

void frmconfigsoft::rede(bool ligada)
{
    if (ligada) {
        gravar(k::EmRede, QStringLiteral("1"));
        // Stores whatever path the box shows, which is the local database path when the option was
        // off before.
        gravar(k::RedeLocal, txtbd->text());
    } else {
        gravar(k::EmRede, QStringLiteral("0"));
        gravar(k::RedeLocal, QStringLiteral("SemRede"));
        txtbd->setText(configsoft::bancolocal());
    }
    txtbd->setEnabled(ligada);
    cmdlocal->setEnabled(ligada);
}

void frmconfigsoft::escolherbanco()
{
    // The box keeps the last name chosen in this visit: cancelling after a
    // choice applies that choice again.
    const QString escolhido =
        dlg::openFile(QStringLiteral("Abrir Banco de dados em rede"),
                      QStringLiteral("Arquivos de Banco de dados do software|*.vldat"), QString(), false);
    // An empty result keeps the previous choice of this visit.
    if (!escolhido.isEmpty())
        ultimobanco_ = escolhido;
    // Nothing chosen yet in this visit: the box and the setting stay as they are.
    if (ultimobanco_.isEmpty())
        return;
    txtbd->setText(ultimobanco_);
    gravar(k::RedeLocal, ultimobanco_);
}

void frmconfigsoft::deixou(QObject *campo)
{
    // Any other widget, e.g. a checkbox that had focus at close, stores nothing here.
    if (campo == cboffonte)
        gravar(k::Fontenome, cboffonte->currentText());
    else if (campo == cboftamanho)
        gravar(k::TamanhoFonte, cboftamanho->currentText());
    else if (campo == txtnome)
        gravar(k::Nome, txtnome->text());
    else if (campo == txtslogan)
        gravar(k::Slogan, txtslogan->text());
}

bool frmconfigsoft::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && (o == cboffonte || o == cboftamanho)) {
        // The lists take choices only: a typed character would pick an entry by its letter.
        const QString t = static_cast<QKeyEvent *>(e)->text();
        // Only keys that carry printable text are swallowed; arrows give no text, and Enter, Tab
        // and Escape give control characters, so they still reach the list.
        if (!t.isEmpty() && t.at(0).unicode() >= 32)
            return true;
    }
    // Focus lost to the list's own drop-down does not count as leaving, so opening it writes
    // nothing; any other focus loss of a filtered field stores it.
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason)
        deixou(o);
    // Every event not swallowed above still reaches the base filter.
    return Form::eventFilter(o, e);
}

void frmconfigsoft::closeEvent(QCloseEvent *e)
{
    // A field still being edited is stored as leaving it would.
    if (QWidget *f = focusWidget())
        deixou(f);
    // The base close handling runs after the field has been stored.
    Form::closeEvent(e);
}
