#pragma once
// The e-mail message the program sends: one HTML body in UTF-8 and, for the
// report, one text attachment, built as bytes ready for the SMTP transport.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace mail {

struct Anexo {
    QString nome;        // the file name the recipient sees
    QByteArray conteudo; // the file's bytes (Windows-1252 text)
};

struct Mensagem {
    QString endereco; // From and To: the mail goes from the user to himself
    QString assunto;
    QString html;
    QList<Anexo> anexos;
    QDateTime data; // the Date header; now when invalid
};

// True when the text holds a control character (CR, LF, TAB, NUL...), which
// would let a name, an address or a server add lines to the SMTP dialogue.
bool temControle(const QString &texto);
// An address the transport accepts: not empty after trimming, no control
// character and no angle bracket.
bool enderecoAceito(const QString &endereco);

// The message as sent: CR LF line ends, headers in ASCII (RFC 2047 subject),
// the HTML part in base64, the attachment named per RFC 2231. The boundary is
// made from random bytes unless one is given (tests).
QByteArray montar(const Mensagem &m, const QByteArray &fronteira = {});

// A header parameter value per RFC 2231: UTF-8''percent-encoded.
QByteArray nomeRfc2231(const QString &nome);
// The Date header's value per RFC 5322, in English whatever the locale.
QByteArray dataRfc5322(const QDateTime &quando);

} // namespace mail
