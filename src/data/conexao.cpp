#include "data/conexao.h"

#include "data/chave.h"
#include "data/schema.h"
#include "data/settings.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace data {
namespace {

// The open connection and the identity of its file when it was opened.
struct Aberto {
    std::shared_ptr<Database> db = Database::closed();
    Identidade id;
};

Aberto &atual()
{
    static Aberto a;
    return a;
}

quint64 g_trocas = 0;

// A test's step between an open and the taking of its file's identity (testing::aposAbrir).
std::mutex g_aposAbrirM;
std::function<void()> g_aposAbrir;

void chamarAposAbrir()
{
    std::function<void()> f;
    {
        std::lock_guard lock(g_aposAbrirM);
        f = std::exchange(g_aposAbrir, nullptr);
    }
    if (f)
        f();
}

#ifdef __GLIBC__
constexpr int kPassoHeap = 128 << 10; // the malloc default of M_TOP_PAD
#endif

// The open that preabrir runs ahead, and its outcome.
struct Preabertura {
    std::thread t;
    std::mutex m;
    std::condition_variable cv;
    bool pronta = false; // the outcome is known
    bool tomada = false; // abrirconexao has looked at it
    QString path;
    QByteArray key;
    Identidade id;
    std::shared_ptr<Database> db;
    std::optional<DbError> erro;

    ~Preabertura()
    {
        if (t.joinable())
            t.join();
    }
    void abrir(const std::function<std::vector<Database::Leitura>()> &leituras);
};

std::unique_ptr<Preabertura> &preabertura()
{
    static std::unique_ptr<Preabertura> p;
    return p;
}

void Preabertura::abrir(const std::function<std::vector<Database::Leitura>()> &leituras)
{
    std::shared_ptr<Database> aberto;
    const auto entregar = [&] {
        std::lock_guard lock(m);
        if (pronta)
            return;
        db = aberto;
        pronta = true;
        cv.notify_all();
    };
    // The key worked out once for the connection and the ones that read the
    // parts of a list beside it; wiped when the reads are done.
    QByteArray raw;
    try {
        path = caminhoBanco();
        key = settings::get(settings::key::ChaveBanco).toUtf8();
        const QFileInfo fi(path);
        // A missing or empty file is made or reported by abrirconexao alone.
        if (fi.isFile() && fi.size() > 0) {
            const Identidade tentado = identidade(path);
            try {
                raw = chaveDoArquivo(path, key);
                aberto = Database::open(path, key, Database::Mode::Existing, raw);
                schema::ensure(*aberto, false);
                chamarAposAbrir();
                id = identidade(*aberto);
            } catch (const DbError &e) {
                aberto.reset();
                erro = e;
                // The error is that file's: another in its place is opened anew.
                id = tentado;
            }
        }
        if (aberto)
            aberto->adiantar(leituras(), entregar, [this, &raw] {
                auto outra = Database::open(path, key, Database::Mode::ReadOnly, raw);
                // The file the first has open, not one put in its place meanwhile.
                if (!id.existe || identidade(*outra) != id)
                    throw DbError(QStringLiteral("O arquivo do banco de dados foi substituído."));
                return outra;
            });
    } catch (...) {
        // Nothing more is read ahead; what was opened is still handed over.
    }
    wipe(raw);
    entregar();
#ifdef __GLIBC__
    // What the reads freed (the sorter's rows) goes back to the system now:
    // the other threads' heaps would not take it up.
    mallopt(M_TOP_PAD, kPassoHeap);
    malloc_trim(0);
#endif
}

// The outcome of preabrir when it was for this location, key and file:
// its connection with the identity of its file (taken before its reads, which
// may still be using it), or its error thrown. None when there is none to take.
std::optional<Aberto> preaberta(const QString &path, const QByteArray &key)
{
    Preabertura *p = preabertura().get();
    if (!p || p->tomada)
        return std::nullopt;
    {
        std::unique_lock lock(p->m);
        p->cv.wait(lock, [p] { return p->pronta; });
    }
    p->tomada = true;
    std::shared_ptr<Database> db = std::move(p->db);
    const std::optional<DbError> erro = std::move(p->erro);
    if (p->path != path || p->key != key || !p->id.existe || identidade(path) != p->id)
        return std::nullopt; // the location changed or another file took its place: opened anew
    if (erro)
        throw *erro;
    if (!db)
        return std::nullopt;
    return Aberto{std::move(db), p->id};
}

// A database was opened here before (or a location was chosen): what is at
// the program folder's name is a book the user kept, not a first start.
bool livroMantido()
{
    return settings::get(settings::key::BancoAberto) == QLatin1String("1") ||
           settings::has(QString::fromUtf8(settings::key::RedeLocal.section),
                         QString::fromUtf8(settings::key::RedeLocal.name));
}

QString dicaBackup()
{
    return QStringLiteral(" Se houver um backup, ele pode ser restaurado pelo menu \"Backup\", em \"Restaurar "
                          "Backup\".");
}

// Makes the program folder's database whole under a temporary name and gives
// it its own name only once its tables are committed, so a start stopped
// halfway never leaves a file that looks like a database. An empty file is
// only ever in the way on a first start (a start stopped before this was so).
void criarLocal(const QString &path, const QByteArray &key)
{
    const QString novo = path + QStringLiteral(".novo");
    for (const QString &f : {novo, novo + "-journal"})
        QFile::remove(f);
    if (QFileInfo::exists(path)) {
        QFile::remove(path + "-journal");
        if (!QFile::remove(path))
            throw DbError(QStringLiteral("Não foi possível substituir o arquivo vazio '%1'.").arg(path));
    }
    try {
        auto db = Database::open(novo, key, Database::Mode::Create);
        schema::ensure(*db, true);
    } catch (const DbError &) {
        QFile::remove(novo);
        QFile::remove(novo + "-journal");
        throw;
    }
    if (!QFile::rename(novo, path)) {
        QFile::remove(novo);
        throw DbError(QStringLiteral("Não foi possível criar o arquivo '%1'.").arg(path));
    }
}

} // namespace

Identidade identidade(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino), true};
}

Identidade identidade(const Database &db)
{
    // The location first, then the engine's word that it still names the
    // file held open: a file put in its place between the two is never taken
    // for the one opened.
    const Identidade id = identidade(db.path());
    return db.substituido() ? Identidade{} : id;
}

QString caminhoBanco()
{
    const QString v = settings::get(settings::key::RedeLocal);
    if (v == QLatin1String("SemRede"))
        return paths::programFile(QStringLiteral("dados.vldat"));
    return v;
}

Database &conexao()
{
    return *atual().db;
}

void abrirconexao()
{
    const bool local = settings::get(settings::key::RedeLocal) == QLatin1String("SemRede");
    const QString path = caminhoBanco();
    Aberto &a = atual();
    const QFileInfo fi(path);
    if (a.db->isOpen() && (a.db->path() == path || QFileInfo(a.db->path()) == fi)) {
        // Still the file that was opened, and not emptied meanwhile.
        if (identidade(path) == a.id && fi.size() > 0)
            return;
        ++g_trocas; // another file in its place, or none
    }
    a = Aberto{};
    const bool mantido = livroMantido();
    // Only the program folder's own file is made, when it is missing or, on
    // a first start, empty; a network location that names no file fails.
    const bool criar = local && (!fi.exists() || (!mantido && fi.isFile() && fi.size() == 0));
    try {
        const QByteArray key = settings::get(settings::key::ChaveBanco).toUtf8();
        if (criar) {
            criarLocal(path, key);
            // On the first start the new file is expected; after that (a
            // network file that failed, a file gone from the program folder)
            // the user is told that the program now works on an empty one.
            if (mantido)
                dlg::msgbox(QStringLiteral("Não havia um banco de dados em '%1': um novo banco de dados, vazio, foi "
                                           "criado nesse local e será usado a partir de agora.")
                                    .arg(path) +
                                dicaBackup(),
                            dlg::Exclamation, QStringLiteral("Aviso"));
        }
        if (std::optional<Aberto> p = preaberta(path, key)) {
            a = std::move(*p);
        } else {
            auto opened = Database::open(path, key, Database::Mode::Existing);
            schema::ensure(*opened, false);
            chamarAposAbrir();
            a.id = identidade(*opened);
            a.db = std::move(opened);
        }
        if (settings::get(settings::key::BancoAberto) != QLatin1String("1"))
            settings::set(settings::key::BancoAberto, QStringLiteral("1"));
    } catch (const DbError &e) {
        a = Aberto{};
        QString texto = QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: ") + e.message();
        // The program folder's file that cannot be read (empty, damaged,
        // another key) stays as it is, for a restore or a closer look.
        if (local && !e.locked() && QFileInfo::exists(path))
            texto += QStringLiteral(" O arquivo foi mantido como está.") + dicaBackup();
        dlg::msgbox(texto, dlg::Critical, QStringLiteral("Erro"));
        // A file that another program holds for too long is still the right
        // file: the location is kept for the next try.
        if (!e.locked())
            settings::set(settings::key::RedeLocal, QStringLiteral("SemRede"));
    }
}

void fecharconexao() {}

ArquivoBanco arquivobanco()
{
    const Database &db = *atual().db;
    ArquivoBanco a;
    a.caminho = db.isOpen() ? db.path() : caminhoBanco();
    const QFileInfo f(a.caminho);
    if (f.isFile())
        a.tamanho = f.size();
    return a;
}

void liberarconexao()
{
    atual() = Aberto{};
    encerrarpreabertura();
}

void preabrir(std::function<std::vector<Database::Leitura>()> leituras)
{
    encerrarpreabertura();
#ifdef __GLIBC__
    // The reads ahead make thousands of small allocations (the sorter keeps
    // each row of the list's statement in one), on a thread whose heap, unlike
    // the main one, grows by a page at a time: each step a system call that
    // also holds up the other threads' page faults. While it reads, every heap
    // grows in steps of megabytes (preabertura's end puts the default back).
    mallopt(M_TOP_PAD, 16 << 20);
#endif
    auto p = std::make_unique<Preabertura>();
    Preabertura *pp = p.get();
    p->t = std::thread([pp, leituras = std::move(leituras)] { pp->abrir(leituras); });
    preabertura() = std::move(p);
}

void encerrarpreabertura()
{
    preabertura().reset(); // joins its thread
}

quint64 trocas()
{
    return g_trocas;
}

namespace testing {
void aposAbrir(std::function<void()> f)
{
    std::lock_guard lock(g_aposAbrirM);
    g_aposAbrir = std::move(f);
}
} // namespace testing

} // namespace data
