/*
 * Prints one address label per row of a SELECT, several labels across, after leaving blank the
 * labels already used on a partly used sheet. The constructor builds one detail band of five
 * single-line data fields and hooks the three report events to `inicio`, `valor` and `proximo`.
 * `Config` turns the start row and column into a count of blank labels, reads the rows and hands
 * both to the report writer. During each run, `proximo` uses up the blank labels before it moves
 * the recordset, and `valor` returns nothing while blanks remain.
 */
#include "output/rlt_etiquetas.h"

#include "data/conexao.h"
#include "platform/dialogs.h"

#include <QFont>
#include <algorithm>

namespace {

QFont arial(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

// The band's height and width set the label size and the pitch between labels; the five fields sit
// 240 twips from the left and 240 twips apart down the label.
rlt_Etiquetas::rlt_Etiquetas()
{
    Relatorio.titulo = QStringLiteral("Etiquetas");
    Det = Relatorio.addSection(QStringLiteral("Det"), ReportSection::Detalhe, 0);
    Det->setLargura(80.4);
    Det->setAltura(33.9);
    struct Linha {
        const char *campo;
        double top, width, height, points;
        bool bold;
    };
    // Each row gives the key, the top, the width and the height in twips, and the font size in
    // points.
    static constexpr Linha kLinhas[5] = {
        {"Nome", 240, 4020, 216, 9, true},    {"endereco", 480, 4080, 204, 9, false},
        {"bairro", 720, 4080, 204, 9, false}, {"cidade", 960, 4080, 204, 9, false},
        {"tel", 1200, 4008, 228, 9.6, true},
    };
    for (int i = 0; i < 5; ++i) {
        const Linha &l = kLinhas[i];
        ReportField *f = Relatorio.addField(Det, QStringLiteral("rpfDet(%1)").arg(i));
        f->campo = QString::fromUtf8(l.campo);
        f->dados = true;
        // Keeps each line in place: a value with line breaks does not push the fields below it
        // down.
        f->multilinha = false;
        f->left = 240;
        f->top = l.top;
        f->width = l.width;
        f->height = l.height;
        f->font = arial(l.points, l.bold);
        rpfDet[i] = f;
    }
    // A value of exactly eight digits prints through the mask, so "01310100" becomes "01310-100";
    // any other value prints as it is.
    rpfDet[4]->formato = QStringLiteral("#####-###");

    Relatorio.onStart = [this](int n) { inicio(n); };
    Relatorio.onValue = [this](const QString &key) { return valor(key); };
    Relatorio.onNext = [this] { proximo(); };
    Relatorio.onError = [](int code, const QString &why) { ReportMain::mostrarerro(code, why); };
}

void rlt_Etiquetas::setColunas(int colunas)
{
    Relatorio.colunas = colunas;
    // The gap is set to zero so the label width alone is the distance from one column to the next.
    Relatorio.espacocolunas = 0;
}
void rlt_Etiquetas::setLinhaInicio(int linha)
{
    linha_ = linha;
}
void rlt_Etiquetas::setColunaInicio(int coluna)
{
    coluna_ = coluna;
}
void rlt_Etiquetas::setLargura(double mm)
{
    Det->setLargura(mm);
}
void rlt_Etiquetas::setAltura(double mm)
{
    Det->setAltura(mm);
}
void rlt_Etiquetas::setMargemEsquerda(double mm)
{
    Relatorio.margemesquerda = mm;
}
void rlt_Etiquetas::setMargemSuperior(double mm)
{
    Relatorio.margemsuperior = mm;
}
void rlt_Etiquetas::setMargemInferior(double mm)
{
    Relatorio.margeminferior = mm;
}

int rlt_Etiquetas::saltos(int colunas, int linha, int coluna, QString *why)
{
    if (colunas < 1 || colunas > 255) {
        if (why)
            *why = QStringLiteral("O número de colunas deve estar entre 1 e 255!");
        return -1;
    }
    // Uses a 64-bit product so a very large row number reaches the 32,767 check instead of
    // overflowing. Example: 2 columns, row 3, column 2 gives (3-1)×2 + (2-1) = 5 blanks.
    linha = std::max(linha, 1);
    coluna = std::clamp(coluna, 1, colunas);
    const qint64 n = qint64(linha - 1) * colunas + (coluna - 1);
    if (n > 32767) {
        if (why)
            *why = QStringLiteral("A etiqueta inicial está longe demais do início da folha: as etiquetas a pular "
                                  "passam de 32.767!");
        return -1;
    }
    return int(n);
}

bool rlt_Etiquetas::Config(const QString &sql)
{
    QString why;
    const int n = saltos(Relatorio.colunas, linha_, coluna_, &why);
    // Any refusal shows its reason and stops before a connection is opened.
    if (n < 0) {
        dlg::msgbox(why, dlg::Exclamation, QStringLiteral("Erro"));
        return false;
    }
    saltos_ = n;
    data::abrirconexao();
    try {
        rs_ = data::conexao().query(sql);
    } catch (const data::DbError &e) {
        // A failure that reports a closed connection returns false without a message.
        if (!e.closedConnection())
            dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, QStringLiteral("Erro"));
        return false;
    }
    // The blank labels count as records so the writer lays them out. An empty result leaves
    // `registros` as it was.
    if (rs_.recordCount() > 0)
        Relatorio.registros = rs_.recordCount() + saltos_;
    Relatorio.fonte = [this] { return rs_.recordCount(); };
    Relatorio.run();
    // Releases the rows once the run has finished. `fonte` still reads `rs_` after this and so
    // sees the empty recordset.
    rs_ = data::Recordset();
    return true;
}

void rlt_Etiquetas::inicio(int n)
{
    if (n != 0)
        return;
    // Every run over the records (each preview page, the print) starts at the
    // first person after the same blank labels.
    rs_.movefirst();
    pular_ = saltos_;
}

QVariant rlt_Etiquetas::valor(const QString &key) const
{
    // While blanks remain, every key returns an empty value, so the label prints empty.
    if (pular_ > 0)
        return QVariant();
    if (key.compare(QStringLiteral("cidade"), Qt::CaseInsensitive) == 0)
        return rs_.text(QStringLiteral("cidade")) + QStringLiteral(" / ") + rs_.text(QStringLiteral("estado"));
    if (rs_.isNull(key))
        return QVariant();
    return rs_.text(key);
}

void rlt_Etiquetas::proximo()
{
    // Each blank label uses one next event without moving the recordset. With 5 blanks, the first
    // person lands on the sixth label.
    if (pular_ > 0)
        --pular_;
    else
        rs_.movenext();
}
