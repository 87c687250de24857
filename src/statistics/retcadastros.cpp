/*
 * Shows a whole customer or supplier register in the report window, with instancia holding the
 * register's statement and texts. consultar reads the rows, celulas gives one text function per
 * list column, and mostrar ties them together and writes the count line. The supplier register
 * prepares the window before querying, so a read error or an empty register still leaves it open.
 * The customer register opens the window only once rows are found.
 */
#include "statistics/retcadastros.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "output/celulas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QLabel>

namespace retcadastros {
namespace {

using ui::u;

// Called once per run: mostrar calls it either before the query or after rows are found, never
// both.
frmrelatorio *preparar(const Instancia &in)
{
    auto *w = forms::form<frmrelatorio>();
    w->show();
    w->setWindowTitle(u(in.titulo));
    w->lbltipo->setText(u(in.tipo));
    w->mostrarlista(in.lista); // emptied, the others hidden: the rows describe one run
    w->lblsubtitulo->setText(QStringLiteral("........................."));
    return w;
}

} // namespace

const Instancia &instancia(Cadastro c)
{
    static const Instancia clientes{"Select * from cliente order by nome",
                                    "Relatório de clientes",
                                    "CLIENTES",
                                    "Total de clientes cadastrados: ",
                                    " clientes cadastrados no banco de dados",
                                    "Nenhum cliente cadastrado!",
                                    "Info",
                                    frmrelatorio::Clientes,
                                    false};
    static const Instancia fornecedores{
        "Select * from fornecedor order by nome",
        "Relatório de fornecedores",
        "FORNECEDORES",
        "Total de fornecedores cadastrados: ",
        " fornecedores cadastrados no banco de dados",
        "Não há nenhum fornecedor cadastrado no banco de dados! para cadastrar um fornecedor clique no menu principal "
        "e depois em cadastro de fornecedor.",
        "Fornecedor",
        frmrelatorio::Fornecedores,
        true};
    // Any value other than Clientes selects the supplier register.
    return c == Cadastro::Clientes ? clientes : fornecedores;
}

data::Recordset consultar(data::Database &db, Cadastro c)
{
    return db.query(u(instancia(c).sql));
}

std::vector<ListModel::CellText> celulas()
{
    using celulas::texto;
    // Each cell looks its column up by name when it is drawn, so the cells do not depend on the
    // statement's column order.
    const auto campo = [](const char *nome) -> ListModel::CellText {
        const QString c = u(nome);
        return [c](const data::RowStore &s, int r) { return texto(s, r, s.column(c)); };
    };
    return {campo("código"),
            campo("nome"),
            [](const data::RowStore &s, int r) {
                // Only a stored "f" reads as a natural person; any other text, empty included,
                // shows as a legal person.
                return texto(s, r, s.column("tipo")) == QLatin1String("f") ? u("Pessoa Física") : u("Pessoa Jurídica");
            },
            campo("cpf"),
            [](const data::RowStore &s, int r) { return fmt::storedToShown(texto(s, r, s.column("nascimento"))); },
            campo("pais"),
            campo("estado"),
            campo("cidade"),
            campo("bairro"),
            campo("endereco"),
            campo("tel"),
            campo("tel2"),
            campo("cel"),
            campo("email"),
            campo("site")};
}

QString contagem(Cadastro c, int linhas)
{
    const Instancia &in = instancia(c);
    return u(in.antes) + QString::number(linhas) + u(in.depois);
}

void mostrar(Cadastro c)
{
    const Instancia &in = instancia(c);
    frmrelatorio *w = in.preparaantes ? preparar(in) : nullptr;
    data::Recordset rs;
    try {
        rs = consultar(data::conexao(), c);
    } catch (const data::DbError &e) {
        dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, u("Erro"));
        return;
    }
    if (rs.recordCount() == 0) {
        dlg::msgbox(u(in.aviso), dlg::Exclamation, u(in.tituloaviso));
        return;
    }
    if (!w)
        w = preparar(in);
    ListModel *m = w->lista(in.lista)->listModel();
    const std::vector<ListModel::CellText> cells = celulas();
    // Only the first columns get cell functions, as many as both the list and the fifteen
    // functions have.
    for (size_t i = 0; i < cells.size() && int(i) < m->columnCount(); ++i)
        m->column(int(i)).text = cells[i];
    m->setRows(rs.shared());
    // The count line uses the same record count as the rows just handed to the list.
    w->lblgeral->setText(contagem(c, rs.recordCount()));
}

void retcliente()
{
    mostrar(Cadastro::Clientes);
}

void retfornecedor()
{
    mostrar(Cadastro::Fornecedores);
}

} // namespace retcadastros
