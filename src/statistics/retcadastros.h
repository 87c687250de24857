#pragma once
// The customer and supplier register reports: a whole register, ordered by
// name, in the report window with a count line. One procedure with the two
// registers' differences in `cadastro`.
#include "data/db.h"
#include "output/frmrelatorio.h"
#include "platform/listview.h"

#include <QString>
#include <vector>

namespace retcadastros {

enum class Cadastro { Clientes, Fornecedores };

struct Instancia {
    const char *sql, *titulo, *tipo, *antes, *depois, *aviso, *tituloaviso;
    frmrelatorio::Lista lista;
    bool preparaantes; // the window is prepared before the query, also for an empty register
};
const Instancia &instancia(Cadastro c);

// The rows, ordered by name; throws data::DbError when they cannot be read.
data::Recordset consultar(data::Database &db, Cadastro c);
// The fifteen cells of a row: code, name, kind ("Pessoa Física" only for
// "f"), CPF/CNPJ, birth date, country, state, city, district, address,
// postal code (`tel`), phone (`tel2`), mobile, e-mail, site.
std::vector<ListModel::CellText> celulas();
// "Total de clientes cadastrados: 3 clientes cadastrados no banco de dados"
QString contagem(Cadastro c, int linhas);

// The menu commands.
void mostrar(Cadastro c);
void retcliente();
void retfornecedor();

} // namespace retcadastros
