/*
 * Builds the bytes of the outgoing mail and screens the texts that reach its headers and the SMTP
 * dialogue. montar writes the Date, From, To and Subject headers through the helpers below, then
 * either a lone base64 HTML part or a multipart/mixed body with the HTML part first and each
 * attachment after it. From and To both carry the same address.
 */
#include "mail/mensagem.h"

#include <QRandomGenerator>

namespace mail {

bool temControle(const QString &texto)
{
    // Each UTF-16 unit is checked: C0 controls, DEL, other Unicode controls and the line and
    // paragraph separators all count.
    for (QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

bool enderecoAceito(const QString &endereco)
{
    // Trimming only decides emptiness, so "   " is refused while the untrimmed text is what gets
    // checked for controls and brackets.
    return !endereco.trimmed().isEmpty() && !temControle(endereco) && !endereco.contains(u'<') &&
           !endereco.contains(u'>');
}

namespace {

// Base64 broken into lines of 76 characters, each ended by CR LF.
QByteArray base64Linhas(const QByteArray &dados)
{
    const QByteArray b = dados.toBase64();
    QByteArray out;
    // The reserve allows one CR LF per full line plus one for a partial last line; 100 base64
    // characters give lines of 76 and 24, 104 bytes. Empty data gives empty output.
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) {
        out += b.mid(i, 76);
        out += "\r\n";
    }
    return out;
}

// A header text: as is when plain printable ASCII, else RFC 2047 encoded words
// short enough to keep each line within limits.
QByteArray cabecalhoTexto(const QString &texto)
{
    // Any unit outside 0x20 to 0x7e forces encoding, so a CR or LF never reaches the header raw;
    // an empty subject stays empty.
    bool ascii = true;
    for (QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            ascii = false;
    if (ascii)
        return texto.toLatin1();
    QByteArray out;
    QByteArray pedaco;
    auto fecha = [&] {
        if (pedaco.isEmpty())
            return;
        // Every word after the first starts a folded continuation line, CR LF and a space.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + pedaco.toBase64() + "?=";
        pedaco.clear();
    };
    // Whole characters per word: 45 bytes of UTF-8 make 60 base64 characters.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A surrogate pair moves as one character, so no word splits one; with 44 bytes pending, a
        // 2-byte "é" would make 46, over 45, so the word closes first.
        qsizetype n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QByteArray c = texto.mid(i, n).toUtf8();
        if (pedaco.size() + c.size() > 45)
            fecha();
        pedaco += c;
        i += n - 1;
    }
    fecha();
    return out;
}

QByteArray enderecoAngular(const QString &endereco)
{
    return "<" + endereco.trimmed().toUtf8() + ">";
}

} // namespace

QByteArray nomeRfc2231(const QString &nome)
{
    return "UTF-8''" + nome.toUtf8().toPercentEncoding();
}

QByteArray dataRfc5322(const QDateTime &quando)
{
    static const char *dias[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime t = quando.isValid() ? quando : QDateTime::currentDateTime();
    const QDate d = t.date();
    // The offset is in minutes: -10800 seconds gives -180, printed as "-0300".
    const int desvio = t.offsetFromUtc() / 60;
    const int absDesvio = desvio < 0 ? -desvio : desvio;
    return QString::asprintf("%s, %02d %s %04d %s %c%02d%02d", dias[d.dayOfWeek() - 1], d.day(), meses[d.month() - 1],
                             d.year(), qPrintable(t.time().toString(QStringLiteral("HH:mm:ss"))),
                             desvio < 0 ? '-' : '+', absDesvio / 60, absDesvio % 60)
        .toLatin1();
}

QByteArray montar(const Mensagem &m, const QByteArray &fronteiraDada)
{
    QByteArray fronteira = fronteiraDada;
    // With no boundary given, 16 random bytes become 32 hex digits after the prefix.
    if (fronteira.isEmpty()) {
        quint32 r[4];
        QRandomGenerator::system()->fillRange(r);
        fronteira = "=_fenvora_" + QByteArray(reinterpret_cast<const char *>(r), sizeof r).toHex();
    }
    QByteArray out;
    out += "Date: " + dataRfc5322(m.data) + "\r\n";
    out += "From: " + enderecoAngular(m.endereco) + "\r\n";
    out += "To: " + enderecoAngular(m.endereco) + "\r\n";
    out += "Subject: " + cabecalhoTexto(m.assunto) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    const QByteArray html = "Content-Type: text/html; charset=UTF-8\r\n"
                            "Content-Transfer-Encoding: base64\r\n\r\n" +
                            base64Linhas(m.html.toUtf8());
    // Without attachments the HTML part's own headers follow the top headers directly.
    if (m.anexos.isEmpty()) {
        out += html;
        return out;
    }
    out += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n\r\n";
    out += "This is a multi-part message in MIME format.\r\n";
    out += "--" + fronteira + "\r\n" + html;
    for (const Anexo &a : m.anexos) {
        const QByteArray nome = nomeRfc2231(a.nome);
        out += "--" + fronteira + "\r\n";
        // The charset matches Anexo's Windows-1252 bytes; the same RFC 2231 name goes in both
        // name* and filename*.
        out += "Content-Type: text/plain; charset=windows-1252; name*=" + nome + "\r\n";
        out += "Content-Disposition: attachment; filename*=" + nome + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n\r\n";
        out += base64Linhas(a.conteudo);
    }
    // The closing delimiter, with its trailing "--", ends the multipart body.
    out += "--" + fronteira + "--\r\n";
    return out;
}

} // namespace mail
