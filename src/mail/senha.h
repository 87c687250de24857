#pragma once
// The SMTP login's password. It lives in the system keyring where one answers
// (QtKeychain), else only in memory for the run; it is never a setting, never
// logged and never shown.

#include <QString>

#include <optional>

namespace senha {

// The password known for `login`: the one kept in this run, else the
// keyring's; nothing when neither knows it.
std::optional<QString> ler(const QString &login);
// Keeps the password for the run and hands it to the keyring (an empty
// password forgets it there).
void guardar(const QString &login, const QString &senha);
// Keeps the password for the run only (the one typed at a send).
void lembrar(const QString &login, const QString &senha);
// The keyring is asked only while this is on (the default); tests switch it
// off and then work on the in-memory store alone.
void usarChaveiro(bool on);
// Forgets every password kept in memory (tests).
void esquecer();

} // namespace senha
