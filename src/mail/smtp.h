#pragma once
// The SMTP transport: one message to one recipient through libcurl.
//
// The server box holds "host" or "host:porta" (no port: 587). Port 465 speaks
// TLS from the start; any other port moves to TLS with STARTTLS when the server
// offers it. A login goes only over TLS, except to a server on this machine.
// Certificates and host names are always verified. The session goes straight
// to the server: proxy settings of the environment (ALL_PROXY...) are ignored.

#include <QByteArray>
#include <QString>

namespace mail {

struct Servidor {
    QString host; // without brackets for an IPv6 address
    int porta = 587;
    bool valido = false;
};

// Parses the server box: "host", "host:porta", "[v6]" or "[v6]:porta". A bare
// IPv6 address (more than one colon) is a host alone.
Servidor lerServidor(const QString &texto);
// localhost, 127.0.0.0/8 or ::1: the only servers that may take a login
// without TLS.
bool servidorLocal(const QString &host);

// How long a send may wait, in seconds. No single wait lasts longer than its
// limit and the whole session ends by `total`, whatever the server does: a
// session that failed, or whose time left cannot hold a wait for the answer
// to QUIT, is closed without QUIT.
struct Limites {
    int conexao = 30; // to connect (TCP, TLS and the server's greeting)
    int ocioso = 60;  // for any one reply (the one to the end of DATA too) or
                      // while the message makes no progress
    int total = 600;  // the whole session
};

struct Envio {
    QString servidor;  // as typed in the server box
    QString endereco;  // envelope sender and recipient
    QString login;     // empty: no AUTH
    QByteArray senha;  // never logged nor shown
    QString arquivoCa; // extra CA bundle (tests); empty: the system's
    Limites limites;
};

struct Resultado {
    bool enviado = false; // true only when the server accepted the message
    QString erro;         // why not, for the log of a developer; never holds the password
};

// Blocks until the server accepts or refuses the message, or a limit passes
// (then it was not sent).
Resultado enviar(const Envio &envio, const QByteArray &mensagem);

} // namespace mail
