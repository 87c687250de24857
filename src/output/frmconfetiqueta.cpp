/*
 * Builds the label set-up dialog, fills its size boxes from a model preset, tidies each number box
 * when it loses focus, and on IMPRIMIR hands the numbers and the stored SELECT to the label
 * report. Choosing a model runs carregarEtiquetas, which applies the preset through modEtiquetas
 * and copies modEtiquetas::atual into six boxes. An event filter on the eight number boxes calls
 * validarnumero on focus-out. imprimir validates all eight again before reading them, and closes
 * the window only when Config returns true.
 */
#include "output/frmconfetiqueta.h"

#include "data/formats.h"
#include "output/modetiquetas.h"
#include "output/rlt_etiquetas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cmath>

namespace {

// A caption at the given position, 255 high, with a translucent background.
QLabel *rotulo(QWidget *parent, const char *text, int left, int top, int width)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setAttribute(Qt::WA_TranslucentBackground);
    Form::place(l, left, top, width, 255);
    return l;
}

} // namespace

frmConfEtiqueta::frmConfEtiqueta() : Form(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmConfEtiqueta"));
    setWindowTitle(QStringLiteral("Configura Etiqueta"));

    rotulo(this, "Modelo", 120, 150, 900);
    cmbModelo = new QComboBox(this);
    cmbModelo->setObjectName(QStringLiteral("cmbModelo"));
    Form::place(cmbModelo, 1080, 100, 3375, 330);

    // Caption at left, shifted 45 down; box 1140 to its right; "mm" after the box for millimetre
    // fields.
    auto caixa = [this](const char *nome, const char *label, const char *text, int top, int left, bool mm) {
        rotulo(this, label, left, top + 45, 1140);
        auto *b = new QLineEdit(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(nome));
        Form::place(b, left + 1140, top, 900, 315);
        if (mm)
            rotulo(this, "mm", left + 2100, top + 45, 400);
        // Without the filter, leaving the box would not reach validarnumero.
        b->installEventFilter(this);
        return b;
    };
    txtAltura = caixa("txtAltura", "Altura:", "0", 600, 120, true);
    txtLargura = caixa("txtLargura", "Largura:", "0", 1020, 120, true);
    txtColunas = caixa("txtColunas", "Colunas:", "1", 1440, 120, false);
    txtMSup = caixa("txtMSup", "Margem Sup:", "0", 600, 2640, true);
    txtMInf = caixa("txtMInf", "Margem Inf:", "0", 1020, 2640, true);
    txtMEsq = caixa("txtMEsq", "Margem Esq:", "0", 1440, 2640, true);

    auto *inicio = new QGroupBox(QStringLiteral("Iniciar impressão na Etiqueta da"), this);
    Form::place(inicio, 120, 1920, 4335, 840);
    rotulo(inicio, "Linha", 120, 405, 600);
    txtLinIni = new QLineEdit(QStringLiteral("1"), inicio);
    txtLinIni->setObjectName(QStringLiteral("txtLinIni"));
    Form::place(txtLinIni, 780, 360, 900, 315);
    rotulo(inicio, "Coluna", 2160, 405, 700);
    txtColIni = new QLineEdit(QStringLiteral("1"), inicio);
    txtColIni->setObjectName(QStringLiteral("txtColIni"));
    Form::place(txtColIni, 2880, 360, 900, 315);
    // The start boxes sit in the group box but are filtered by this window too.
    txtLinIni->installEventFilter(this);
    txtColIni->installEventFilter(this);

    chkVisualizar = new QCheckBox(QStringLiteral("Visualizar Impressão"), this);
    chkVisualizar->setObjectName(QStringLiteral("chkVisualizar"));
    chkVisualizar->setChecked(true);
    Form::place(chkVisualizar, 120, 2900, 2400, 315);
    cmdImprimir = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    Form::place(cmdImprimir, 2760, 2850, 1695, 420);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });

    setClientTwips(4575, 3400);

    // The models in the order of the presets; the window opens on 6082.
    connect(cmbModelo, &QComboBox::currentTextChanged, this, [this](const QString &t) { carregarEtiquetas(t); });
    cmbModelo->addItems(modEtiquetas::modelos());
    cmbModelo->setCurrentText(QStringLiteral("Pimaco 6082/6182/6282/62582"));
}

void frmConfEtiqueta::carregarsql(const QString &sql)
{
    sql_ = sql;
}

void frmConfEtiqueta::carregarEtiquetas(const QString &modelo)
{
    // The preset must be applied before atual is read.
    modEtiquetas::aplicar(modelo);
    const modEtiquetas::Etiqueta &e = modEtiquetas::atual;
    txtAltura->setText(fmt::number(e.altura));
    txtLargura->setText(fmt::number(e.largura));
    txtMSup->setText(fmt::number(e.margemsuperior));
    txtMInf->setText(fmt::number(e.margeminferior));
    txtMEsq->setText(fmt::number(e.margemesquerda));
    txtColunas->setText(fmt::number(e.colunas));
}

std::optional<double> frmConfEtiqueta::lernumero(const QString &text)
{
    QString t = text.trimmed();
    // "12,5" and "12.5" both read as 12.5; after the swap "1.234,5" holds two dots and is refused.
    t.replace(u',', u'.');
    if (t.isEmpty() || t.count(u'.') > 1)
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // A failed conversion or a non-finite value counts as no number.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool frmConfEtiqueta::inteiro(const QLineEdit *box) const
{
    return box == txtColunas || box == txtLinIni || box == txtColIni;
}

void frmConfEtiqueta::validarnumero(QLineEdit *box)
{
    const std::optional<double> v = lernumero(box->text());
    if (!inteiro(box)) {
        // A decimal box that holds no number becomes "0".
        box->setText(v ? fmt::number(*v) : QStringLiteral("0"));
        return;
    }
    // Whole numbers of 16 bits, halves to the even neighbour.
    const double r = v ? std::nearbyint(*v) : 0;
    // Examples: "2.5" gives "2", "40000" is out of range and gives "1", and "abc" gives "1".
    box->setText(v && r >= -32768 && r <= 32767 ? QString::number(int(r)) : QStringLiteral("1"));
}

bool frmConfEtiqueta::eventFilter(QObject *o, QEvent *e)
{
    // Only a line edit's focus-out is handled; every event still goes on to Form.
    if (e->type() == QEvent::FocusOut)
        if (auto *box = qobject_cast<QLineEdit *>(o))
            validarnumero(box);
    return Form::eventFilter(o, e);
}

void frmConfEtiqueta::imprimir()
{
    // Normalizes every box first, so the numbers read below come from the tidied texts.
    for (QLineEdit *b : {txtAltura, txtLargura, txtMSup, txtMInf, txtMEsq, txtColunas, txtLinIni, txtColIni})
        validarnumero(b);
    // After validation each box holds a readable number; 0 covers any that does not.
    auto numero = [](const QLineEdit *b) { return lernumero(b->text()).value_or(0); };
    rlt_Etiquetas r;
    r.setAltura(numero(txtAltura));
    r.setLargura(numero(txtLargura));
    r.setMargemEsquerda(numero(txtMEsq));
    r.setMargemSuperior(numero(txtMSup));
    r.setMargemInferior(numero(txtMInf));
    r.setColunas(int(numero(txtColunas)));
    r.setLinhaInicio(int(numero(txtLinIni)));
    r.setColunaInicio(int(numero(txtColIni)));
    r.Relatorio.pagina = 1; // Letter: the label sheets' paper
    r.Relatorio.visualizar = chkVisualizar->isChecked();
    // Without preview, the labels go straight out.
    if (!r.Relatorio.visualizar)
        r.Relatorio.saidadireta = true;
    if (r.Config(sql_))
        close();
}
