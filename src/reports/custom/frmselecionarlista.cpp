/*
 * Builds the pick-list dialog and fills and serves it. carregar replaces the list with the
 * distinct non-null values of one column of a query's rows, sorted by the database collation, and
 * preselects the first. modificar records the receiving list key and takes the generator window
 * from forms::slot. escolher, run by a double click or by the add button, hands the current value
 * to that window. modificar has to run before escolher, or the choice goes to no list.
 */
#include "reports/custom/frmselecionarlista.h"

#include "data/conexao.h"
#include "platform/forms.h"
#include "reports/custom/frmgeradorret.h"
#include "shell/listasprincipais.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

frmselecionarlista::frmselecionarlista() : Form(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmselecionarlista"));

    lbltitulo = new QLabel(this);
    lbltitulo->setObjectName(QStringLiteral("lbltitulo"));
    QFont bold = lbltitulo->font();
    bold.setBold(true);
    lbltitulo->setFont(bold);
    place(lbltitulo, 120, 120, 4560, 255);

    lstopcoes = new QListWidget(this);
    lstopcoes->setObjectName(QStringLiteral("lstopcoes"));
    place(lstopcoes, 120, 480, 4560, 4080);
    connect(lstopcoes, &QListWidget::itemDoubleClicked, this, [this] { escolher(); });

    cmdadicionar = new QPushButton(QString::fromUtf8("Adicionar à lista"), this);
    cmdadicionar->setObjectName(QStringLiteral("cmdadicionar"));
    place(cmdadicionar, 120, 4680, 2220, 420);
    connect(cmdadicionar, &QPushButton::clicked, this, [this] { escolher(); });
    cmdfechar = new QPushButton(QStringLiteral("Fechar"), this);
    cmdfechar->setObjectName(QStringLiteral("cmdfechar"));
    place(cmdfechar, 2460, 4680, 2220, 420);
    connect(cmdfechar, &QPushButton::clicked, this, &QWidget::close);

    setClientTwips(4800, 5220);
    // Fixes the size that setClientTwips just gave, so the list and the buttons keep their places.
    setFixedSize(size());
}

void frmselecionarlista::carregar(const QString &sql, const QString &coluna)
{
    lstopcoes->clear();
    data::abrirconexao();
    data::Recordset rs;
    try {
        rs = data::conexao().query(sql);
    } catch (const data::DbError &e) {
        modcontas::avisarfalha(e);
        return;
    }
    QStringList valores;
    for (rs.movefirst(); !rs.eof(); rs.movenext())
        if (!rs.isNull(coluna))
            valores << rs.text(coluna);
    // Values that the collation ranks equal are then ordered by plain comparison, so identical
    // strings end up next to each other and std::unique can drop them. Strings that differ only in
    // ways the collation ignores are kept both.
    std::sort(valores.begin(), valores.end(), [](const QString &a, const QString &b) {
        return data::collate(a, b) < 0 || (data::collate(a, b) == 0 && a < b);
    });
    valores.erase(std::unique(valores.begin(), valores.end()), valores.end());
    lstopcoes->addItems(valores);
    // A first row is selected so that the add button works without a click first.
    if (lstopcoes->count() > 0)
        lstopcoes->setCurrentRow(0);
}

void frmselecionarlista::modificar(const QString &chave)
{
    chave_ = chave;
    // A QPointer, so it becomes null if the generator is destroyed; escolher checks for that and
    // for a hidden window before adding.
    gerador_ = forms::slot<frmgeradorret>().data();
}

void frmselecionarlista::escolher()
{
    const QListWidgetItem *item = lstopcoes->currentItem();
    if (!item || !gerador_ || !gerador_->isVisible())
        return;
    gerador_->adicionar(chave_, item->text());
}
