#pragma once
// The users who may open the program (table `login`) and the check of a typed
// name and password that the login at start and the program lock share.
// Passwords are kept only as salted hashes (senhas.h).
#include "data/db.h"

#include <vector>

namespace usuarios {

struct Usuario {
    qint64 codigo = 0;
    QString nome;
};

// The users in the table's order. Throws data::DbError.
std::vector<Usuario> listar(data::Database &db);

// True when the text holds one of the characters that names and passwords
// refuse: ' * % = - # ;
bool recusado(const QString &texto);

// The unique key on `nome` refused the name (names compare without regard to
// letter case).
class NomeRepetido : public data::Repetido {
public:
    NomeRepetido();
};

// Adds a user with the hash of `senha`; returns its `codigo`. Throws
// NomeRepetido or data::DbError, saving nothing.
qint64 adicionar(data::Database &db, const QString &nome, const QString &senha);
// Gives the user read in `lido` the name `nome` and, when `senha` is not
// empty, the hash of `senha`; an empty `senha` keeps the stored hash. Throws
// data::StaleRow when the row changed since it was read, NomeRepetido or
// data::DbError, saving nothing; on success `lido` holds the row as saved.
void atualizar(data::Database &db, data::RowImage &lido, const QString &nome, const QString &senha);
// Removes the user `codigo` (data::StaleRow when it is gone). Returns false,
// removing nothing, when it is the last user: the program keeps one.
bool remover(data::Database &db, qint64 codigo);

// What a typed name and password get from the login check.
enum class Acesso {
    Liberado,    // a user with that name (any letter case) and that password
    SemUsuarios, // the table has no user: the program opens with a notice
    Vazio,       // a box is empty
    Recusado,    // a refused character in either box
    Invalido,    // no user with that pair
    Erro,        // the table could not be read
};
// The check of the login and lock windows: shows the result's message
// (nothing for Liberado) and returns it. Reads on the open connection.
Acesso entrar(const QString &usuario, const QString &senha);

} // namespace usuarios
