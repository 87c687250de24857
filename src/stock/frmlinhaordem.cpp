/*
 * Builds the product-line and service-line dialogs of the service order from one constant table
 * each, and hands the order window a finished row. The constructor lays out one label and one box
 * per table entry, gives each box its key handling by its role, and sets the focus order.
 * adicionar runs when the add button is pressed: it checks the name and value boxes, turns a
 * quantity box's text into a whole number, appends the row to the order window, and closes the
 * dialog. Any failed check shows an error and leaves the dialog open with its text as typed.
 */
#include "stock/frmlinhaordem.h"

#include "ledger/campos.h"
#include "platform/dialogs.h"
#include "stock/frmordemserv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Papel = frmlinhaordem::Papel;

// The seven boxes follow the product list's columns, so index 5 is the value and index 6 the
// quantity. The focus list puts txtquantidade after the two buttons, so Tab moves from Cancelar to
// the quantity box.
const frmlinhaordem::Modelo kProduto = {
    "frmcadprodorc",
    "Cadastrar novo produto",
    "ADICIONAR PRODUTO A ORDEM DE SERVIÇO",
    {{"txtnome", "Nome do produto:", Papel::Nome},
     {"txtmarca", "Marca:"},
     {"txtmodelo", "Modelo:"},
     {"txtserie", "Nº de serie:"},
     {"txtdescricao", "Descrição:"},
     {"txtvalor", "Valor:", Papel::Valor},
     {"txtquantidade", "Quantidade:", Papel::Quantidade}},
    {"txtnome", "txtmarca", "txtmodelo", "txtserie", "txtdescricao", "txtvalor", "cmdadicionar", "cmdcancelar",
     "txtquantidade"},
    true,
    "O nome do produto deve ser digitado!",
    "O valor do produto deve ser digitado!",
    ordemservico::Lista::Produtos,
};

// The first focus entry is txtvalor, so this dialog opens in the value box, not the name box.
const frmlinhaordem::Modelo kServico = {
    "frmcadservord",
    "Adicionar novo serviço",
    "ADICIONAR SERVIÇO A ORDEM DE SERVIÇO",
    {{"txtnome", "Tipo de serviço:", Papel::Nome},
     {"txtdescricao", "Descrição:"},
     {"txtvalor", "Valor:", Papel::Valor}},
    {"txtvalor", "txtnome", "txtdescricao", "cmdadicionar", "cmdcancelar"},
    false,
    "O tipo de serviço deve ser digitado!",
    "O valor do serviço deve ser digitado!",
    ordemservico::Lista::Servicos,
};

// All sizes are in twips. The boxes stack down from kTopo, one every kPasso.
const int kLargura = 6000; // client width in twips
const int kTopo = 600;     // the first box
const int kPasso = 420;    // from box to box

void erro(const QString &texto)
{
    dlg::msgbox(texto, dlg::Exclamation, QStringLiteral("Erro"));
}

} // namespace

// The height comes from the box count. A product dialog has n = 7, so botoes = 600 + 7·420 + 120 =
// 3660 and the client is 4260 high. A service dialog has n = 3, giving 1980 and 2580.
frmlinhaordem::frmlinhaordem(const Modelo &m)
    : Form(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), modelo_(m)
{
    setObjectName(QLatin1String(m.objeto));
    setWindowTitle(QString::fromUtf8(m.titulo));
    const int n = int(m.caixas.size());
    const int botoes = kTopo + n * kPasso + 120;
    setClientTwips(kLargura, botoes + 600);
    setFixedSize(size());

    lblcabecalho = new QLabel(QString::fromUtf8(m.cabecalho), this);
    lblcabecalho->setObjectName("lblcabecalho");
    QFont negrito = lblcabecalho->font();
    negrito.setBold(true);
    lblcabecalho->setFont(negrito);
    place(lblcabecalho, 240, 150, kLargura - 480, 300);

    // Alt shortcuts only: no colour, Enter keeps its ordinary meaning, and the
    // money box takes every key.
    const campos::Opcoes simples{.pintura = campos::Pintura::Nenhuma, .enter = false};
    // Every box that keeps its shortcuts reports Alt keys to atalhos through this callback.
    campos_ = new campos::Campos(this, [this](int k) { atalhos(k); });
    // Only the product table sets teclasJanela, so only that dialog also takes the shortcuts at
    // window level.
    if (m.teclasJanela)
        campos_->janela();
    for (int i = 0; i < n; ++i) {
        const Caixa &c = m.caixas[size_t(i)];
        const int top = kTopo + i * kPasso;
        auto *l = new QLabel(QString::fromUtf8(c.rotulo), this);
        place(l, 240, top + 45, 1800, 240);
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(c.nome));
        place(e, 2100, top, kLargura - 2340, 315);
        // caixas_ keeps the table order, so adicionar can pair box i with modelo_.caixas[i] and
        // its role.
        caixas_.push_back(e);
        switch (c.papel) {
        case Papel::Valor:
            campos_->dinheiro(e, campos::Vazio::Reais, simples, false);
            break;
        case Papel::Quantidade: // no key handler: Alt+A and Alt+C do nothing here
            campos_->campo(e, {.pintura = campos::Pintura::Nenhuma, .enter = false, .atalhos = false});
            break;
        default:
            campos_->campo(e, simples);
            break;
        }
    }
    // Both tables name these three boxes, so the lookups find them in either dialog.
    txtnome = caixa("txtnome");
    txtdescricao = caixa("txtdescricao");
    txtvalor = caixa("txtvalor");

    cmdadicionar = new QPushButton(QStringLiteral("&Adicionar"), this);
    cmdadicionar->setObjectName("cmdadicionar");
    place(cmdadicionar, kLargura - 3660, botoes, 1620, 420);
    cmdcancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdcancelar->setObjectName("cmdcancelar");
    place(cmdcancelar, kLargura - 1860, botoes, 1620, 420);

    QWidget *anterior = nullptr;
    // The first name in the focus list receives the focus. Each later name is chained after the
    // one before it in the Tab order.
    for (const char *nome : m.foco) {
        auto *w = findChild<QWidget *>(QLatin1String(nome));
        if (anterior)
            setTabOrder(anterior, w);
        else
            w->setFocus(); // the box the dialog opens in
        anterior = w;
    }

    connect(cmdadicionar, &QPushButton::clicked, this, &frmlinhaordem::adicionar);
    connect(cmdcancelar, &QPushButton::clicked, this, &QWidget::close);
}

// Looks a box up by its object name, returning null when no child carries that name.
QLineEdit *frmlinhaordem::caixa(const char *nome) const
{
    return findChild<QLineEdit *>(QLatin1String(nome));
}

void frmlinhaordem::atalhos(int key)
{
    if (key == 65)
        cmdadicionar->click();
    else if (key == 67)
        cmdcancelar->click();
}

void frmlinhaordem::adicionar()
{
    // Makes a value box that still has the cursor format its text first, so the checks and the row
    // see the formatted value.
    campos_->concluir(); // a value box still being typed in is taken as leaving it would leave it
    if (txtnome->text().trimmed().isEmpty()) {
        erro(QString::fromUtf8(modelo_.semNome));
        return;
    }
    if (txtvalor->text().trimmed().isEmpty()) {
        erro(QString::fromUtf8(modelo_.semValor));
        return;
    }
    // Each box's text becomes one column of the row. Only the quantity column is rewritten: "3,7"
    // becomes 3, and a negative fraction goes down, so "-0,5" becomes -1 before the limit check.
    QStringList linha;
    for (size_t i = 0; i < caixas_.size(); ++i) {
        const QString texto = caixas_[i]->text();
        if (modelo_.caixas[i].papel != Papel::Quantidade) {
            linha << texto; // as typed, blanks and all
            continue;
        }
        const auto q = ordemservico::quantidade(texto);
        if (!q) {
            erro(ordemservico::textoSemQuantidade());
            return;
        }
        if (!fmt::quantidadeValida(*q)) {
            erro(ordemservico::textoQuantidadeLimite(texto));
            return;
        }
        linha << fmt::number(*q);
    }
    // forms::form gives the open order window, or creates it hidden. The dialog closes only once
    // the row has been appended.
    forms::form<frmordemserv>()->acrescentar(modelo_.lista, linha);
    close();
}

// The base constructor has already created every box, so the extra product boxes can be looked up
// by name here.
frmcadprodorc::frmcadprodorc() : frmlinhaordem(kProduto)
{
    txtmarca = caixa("txtmarca");
    txtmodelo = caixa("txtmodelo");
    txtserie = caixa("txtserie");
    txtquantidade = caixa("txtquantidade");
}

frmcadservord::frmcadservord() : frmlinhaordem(kServico) {}
