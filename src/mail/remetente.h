#pragma once
// What both senders share before anything is saved or sent: the checks of the
// panel's fields and the report mail's body.

#include "mail/anexo.h"

#include <QDate>
#include <QString>

#include <array>

namespace mail {

struct Campos {
    QString servidor, nome, email; // as typed
    bool porDatas = false;
    QString data1, data2; // the date boxes' texts ("" when empty)
};

// The message that refuses a send, or an empty text. In order: the dates (when
// filtered, both must be filled), the missing fields (blanks only count as
// empty), then a control character in any field, "<" or ">" in the address or
// a server that is not "host" or "host:porta".
QString checarCampos(const Campos &c);

inline constexpr const char *kAssuntoEstatisticas = "Estatisticas do Fenvora";
inline constexpr const char *kAssuntoRelatorio = "Relatorio do Fenvora";

struct PedidoRelatorio {
    QString nome;
    bool porDatas = false;
    QString data1, data2;
    Situacao situacao = Situacao::Todos;
    std::array<bool, 3> livros{};
};

// The report mail's body (the name escaped).
QString corpoRelatorio(const PedidoRelatorio &p, const QDate &hoje);

} // namespace mail
