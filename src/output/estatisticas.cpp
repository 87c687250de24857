/*
 * Turns counted totals into the six statistics texts and builds the caption and value labels that
 * two windows share. valores formats a Totais in line order, and the two legend functions give
 * each window's design captions. Janela creates twelve plain-text labels and keeps them in two
 * arrays indexed by line minus one, and the named members point at the same labels. preencher,
 * setLinha and mostrarLinha write through those arrays; setLinha and mostrarLinha do nothing for a
 * line outside 1 to 6.
 */
#include "output/estatisticas.h"

#include <QLabel>

namespace estatisticas {

namespace {

QString cadastros(qint64 n)
{
    // For example, 3 gives "3 cadastros".
    return QString::number(n) + QStringLiteral(" cadastros");
}

QString reais(Money m)
{
    return QStringLiteral("R$ ") + fmt::money(m);
}

} // namespace

std::array<QString, 6> valores(const Totais &t)
{
    // The order follows the lines, so counts and money alternate: count, total, paid sum, paid
    // count, pending sum, pending count.
    return {cadastros(t.cadastros),  reais(t.total),         reais(t.totalConcluido),
            cadastros(t.concluidos), reais(t.totalPendente), cadastros(t.pendentes)};
}

QStringList legendasGrafico()
{
    return {QStringLiteral("Total de despesas cadastradas:"), QStringLiteral("Total de despesas:"),
            QStringLiteral("Total de despesas pagas:"),       QStringLiteral("Qtd de despesas pagas cadastradas:"),
            QStringLiteral("Total de despesas pendentes:"),   QStringLiteral("Qtd de despesas pendentes cadastradas:")};
}

QStringList legendasEstatisticas()
{
    return {QStringLiteral("Total de despesas cadastradas:"),
            QStringLiteral("Total de despesas:"),
            QStringLiteral("Total de despesas pagas:"),
            QStringLiteral("Quantidade de despesas pagas cadastradas:"),
            QStringLiteral("Total de despesas pendentes:"),
            QStringLiteral("Quantidade de despesas pendentes cadastradas:")};
}

Janela::Janela(const QStringList &legendas) : Form(nullptr, Qt::Window)
{
    static constexpr const char *kValores[6] = {"lbltotalcad", "lbltotal",    "lbltotalpg",
                                                "lblqtdpg",    "lbltotalpen", "lblqtdpen"};
    for (int i = 0; i < 6; ++i) {
        // value() gives an empty caption when the list has fewer than six entries.
        auto *c = new QLabel(legendas.value(i), this);
        c->setObjectName(QStringLiteral("lbl%1").arg(i + 1));
        // Plain text, so markup in a caption or value is shown as typed.
        c->setTextFormat(Qt::PlainText);
        auto *v = new QLabel(this);
        v->setObjectName(QString::fromLatin1(kValores[i]));
        v->setTextFormat(Qt::PlainText);
        QFont bold = v->font();
        bold.setBold(true);
        v->setFont(bold);
        legendas_[size_t(i)] = c;
        valores_[size_t(i)] = v;
    }
    lbl1 = legendas_[0];
    lbl2 = legendas_[1];
    lbl3 = legendas_[2];
    lbl4 = legendas_[3];
    lbl5 = legendas_[4];
    lbl6 = legendas_[5];
    lbltotalcad = valores_[0];
    lbltotal = valores_[1];
    lbltotalpg = valores_[2];
    lblqtdpg = valores_[3];
    lbltotalpen = valores_[4];
    lblqtdpen = valores_[5];
}

void Janela::setLegendas(const QStringList &legendas)
{
    for (int i = 0; i < 6 && i < legendas.size(); ++i)
        legendas_[size_t(i)]->setText(legendas[i]);
}

void Janela::preencher(const Totais &t)
{
    const std::array<QString, 6> v = valores(t);
    for (size_t i = 0; i < 6; ++i)
        valores_[i]->setText(v[i]);
}

void Janela::setLinha(int linha, const QString &legenda, const QString &valor)
{
    if (linha < 1 || linha > 6)
        return;
    legendas_[size_t(linha - 1)]->setText(legenda);
    valores_[size_t(linha - 1)]->setText(valor);
}

void Janela::mostrarLinha(int linha, bool visivel)
{
    if (linha < 1 || linha > 6)
        return;
    legendas_[size_t(linha - 1)]->setVisible(visivel);
    valores_[size_t(linha - 1)]->setVisible(visivel);
}

void Janela::placeLinhas(int left, int top, int step, int captionWidth, int valueLeft, int valueWidth)
{
    for (int i = 0; i < 6; ++i) {
        Form::place(legendas_[size_t(i)], left, top + i * step, captionWidth, 255);
        Form::place(valores_[size_t(i)], valueLeft, top + i * step, valueWidth, 255);
    }
}

} // namespace estatisticas
