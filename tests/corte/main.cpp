// A small program that ends itself at a chosen point of its work on the data
// files, as a power cut or a kill would end the real program: the crash
// tests and scripts/crash-sweep.sh start it, let it die, then start it again
// and look at what the data folder holds.
//
//   torven_corte iniciar <data folder> <program folder>
//       the program's start (both files made or upgraded, version record);
//       exit 0 when it is ready, 3 when the start failed (the message on
//       stderr), 4 when it was refused.
//   torven_corte envejecer <data folder>
//       turns the data files into those of an older release.
//   torven_corte foto <data folder>
//       prints every table of both files (and the names left in the folder).
//   torven_corte bloquear <data folder>
//       takes the folder's lock and waits to be killed.
//   torven_corte restaurar <data folder> <program folder> <backup>
//       the program's start, then the restore of that backup; "INICIADO n"
//       on stderr gives the points the start passed; exit 0 when restored,
//       5 when the restore failed (the reason on stderr).
//   torven_corte copiar <data folder> <program folder> <archive>
//       the program's start, then a backup into that archive; "INICIADO n"
//       on stderr as for the restore; exit 0 when the backup was made, 5
//       when it failed (the reason on stderr).
//   torven_corte barrer creation|upgrade <work folder> <share> <shares>
//       the crash sweep's runs (scripts/crash-sweep.sh prepares the work
//       folder): for every share-th point of <work folder>/points, a child
//       process ends itself there, another starts again, and the folder is
//       compared with an uninterrupted start.  Children are forked from this
//       process, which never touches a data file itself, so each begins as
//       a fresh program without paying for the toolkit's start.
//
// TORVEN_CORTE_EN=N ends the program with _exit(9) just before its N-th
// point: every statement that may write, every file made, moved or removed
// by the program, and every write, truncation, sync and removal that SQLite
// makes on the disk.  The number of points passed goes to stderr as
// "PUNTOS n" when the program ends by itself; with TORVEN_CORTE_LISTA set,
// each point also goes there as "P <n> <what>".  TORVEN_FALLA_EN=N makes the
// N-th point fail instead, as a full or failing disk would: SQLite's write,
// truncation, sync, removal or creation reports a disk error, and the
// program's own step fails as on a failing disk (errno EIO).  Whatever the
// program does, each message it shows goes to stderr as "MENSAJE <text>"
// (on one line) the moment it is shown, so every message shown before the
// program ends, at a point or otherwise, is in its output.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Startup.h"
#include "maintenance/CopiaSeguridad.h"
#include "platform/Archivos.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "shell/DataFiles.h"
#include "shell/OlderFiles.h"
#include "shell/VersionRecord.h"

namespace {

long g_corteEn = -1;
long g_fallaEn = -1;
long g_puntos = 0;
bool g_lista = false;

// Writes a message as it is shown.
void mensajeMostrado(const torven::ShownMessage& m)
{
    std::fprintf(stderr, "MENSAJE %s\n",
                 QString(m.text).replace(torven::kCrLf, QStringLiteral(" ")).toLocal8Bit().constData());
    std::fflush(stderr);
}

// Counts a point; ends the program there, or returns true when this point
// is to fail.
bool punto(const char* que, const char* archivo = nullptr)
{
    ++g_puntos;
    if (g_lista) {
        const char* nombre = archivo ? std::strrchr(archivo, '/') : nullptr;
        std::fprintf(stderr, "P %ld %s%s%s\n", g_puntos, que, archivo ? " " : "", nombre ? nombre + 1 : (archivo ? archivo : ""));
    }
    if (g_puntos == g_corteEn)
        ::_exit(9);
    return g_puntos == g_fallaEn;
}

// ---------------------------------------------------------------- a VFS that counts disk writes

sqlite3_vfs* g_base = nullptr;

struct Archivo {
    sqlite3_file base;   // must come first
    sqlite3_file* real;
    const char* nombre;   // SQLite keeps it while the file is open
};

int aClose(sqlite3_file* f)
{
    auto* a = reinterpret_cast<Archivo*>(f);
    const int rc = a->real->pMethods ? a->real->pMethods->xClose(a->real) : SQLITE_OK;
    sqlite3_free(a->real);
    return rc;
}
int aRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o)
{
    auto* r = reinterpret_cast<Archivo*>(f)->real;
    return r->pMethods->xRead(r, b, n, o);
}
int aWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    if (punto("write", reinterpret_cast<Archivo*>(f)->nombre))
        return SQLITE_IOERR_WRITE;
    auto* r = reinterpret_cast<Archivo*>(f)->real;
    return r->pMethods->xWrite(r, b, n, o);
}
int aTruncate(sqlite3_file* f, sqlite3_int64 s)
{
    if (punto("truncate", reinterpret_cast<Archivo*>(f)->nombre))
        return SQLITE_IOERR_TRUNCATE;
    auto* r = reinterpret_cast<Archivo*>(f)->real;
    return r->pMethods->xTruncate(r, s);
}
int aSync(sqlite3_file* f, int flags)
{
    if (punto("sync", reinterpret_cast<Archivo*>(f)->nombre))
        return SQLITE_IOERR_FSYNC;
    auto* r = reinterpret_cast<Archivo*>(f)->real;
    return r->pMethods->xSync(r, flags);
}
int aFileSize(sqlite3_file* f, sqlite3_int64* s)
{
    auto* r = reinterpret_cast<Archivo*>(f)->real;
    return r->pMethods->xFileSize(r, s);
}
int aLock(sqlite3_file* f, int l)
{
    auto* r = reinterpret_cast<Archivo*>(f)->real;
    return r->pMethods->xLock(r, l);
}
int aUnlock(sqlite3_file* f, int l)
{
    auto* r = reinterpret_cast<Archivo*>(f)->real;
    return r->pMethods->xUnlock(r, l);
}
int aCheck(sqlite3_file* f, int* out)
{
    auto* r = reinterpret_cast<Archivo*>(f)->real;
    return r->pMethods->xCheckReservedLock(r, out);
}
int aControl(sqlite3_file* f, int op, void* arg)
{
    auto* r = reinterpret_cast<Archivo*>(f)->real;
    return r->pMethods->xFileControl(r, op, arg);
}
int aSector(sqlite3_file* f)
{
    auto* r = reinterpret_cast<Archivo*>(f)->real;
    return r->pMethods->xSectorSize(r);
}
int aCaps(sqlite3_file* f)
{
    auto* r = reinterpret_cast<Archivo*>(f)->real;
    return r->pMethods->xDeviceCharacteristics(r);
}

const sqlite3_io_methods kMetodos = {
    1, aClose, aRead, aWrite, aTruncate, aSync, aFileSize, aLock, aUnlock, aCheck, aControl, aSector, aCaps,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

int vOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* a = reinterpret_cast<Archivo*>(f);
    a->base.pMethods = nullptr;
    a->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_base->szOsFile));
    if (!a->real)
        return SQLITE_NOMEM;
    std::memset(a->real, 0, static_cast<size_t>(g_base->szOsFile));
    a->nombre = name;
    if ((flags & SQLITE_OPEN_CREATE) && punto("open", name)) {
        sqlite3_free(a->real);
        a->real = nullptr;
        return SQLITE_CANTOPEN;
    }
    const int rc = g_base->xOpen(g_base, name, a->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(a->real);
        a->real = nullptr;
        return rc;
    }
    a->base.pMethods = &kMetodos;
    return SQLITE_OK;
}
int vDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    if (punto("delete", name))
        return SQLITE_IOERR_DELETE;
    return g_base->xDelete(g_base, name, syncDir);
}
int vAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return g_base->xAccess(g_base, name, flags, out); }
int vFullPath(sqlite3_vfs*, const char* name, int n, char* out) { return g_base->xFullPathname(g_base, name, n, out); }
void* vDlOpen(sqlite3_vfs*, const char* f) { return g_base->xDlOpen(g_base, f); }
void vDlError(sqlite3_vfs*, int n, char* m) { g_base->xDlError(g_base, n, m); }
void (*vDlSym(sqlite3_vfs*, void* h, const char* s))(void) { return g_base->xDlSym(g_base, h, s); }
void vDlClose(sqlite3_vfs*, void* h) { g_base->xDlClose(g_base, h); }
int vRandom(sqlite3_vfs*, int n, char* out) { return g_base->xRandomness(g_base, n, out); }
int vSleep(sqlite3_vfs*, int us) { return g_base->xSleep(g_base, us); }
int vTime(sqlite3_vfs*, double* t) { return g_base->xCurrentTime(g_base, t); }
int vLastError(sqlite3_vfs*, int n, char* m) { return g_base->xGetLastError ? g_base->xGetLastError(g_base, n, m) : 0; }
int vTime64(sqlite3_vfs*, sqlite3_int64* t) { return g_base->xCurrentTimeInt64(g_base, t); }

sqlite3_vfs g_vfs;

void instalarVfs()
{
    g_base = sqlite3_vfs_find(nullptr);
    g_vfs = sqlite3_vfs{};
    g_vfs.iVersion = 2;
    g_vfs.szOsFile = static_cast<int>(sizeof(Archivo));
    g_vfs.mxPathname = g_base->mxPathname;
    g_vfs.zName = "contador";
    g_vfs.xOpen = vOpen;
    g_vfs.xDelete = vDelete;
    g_vfs.xAccess = vAccess;
    g_vfs.xFullPathname = vFullPath;
    g_vfs.xDlOpen = vDlOpen;
    g_vfs.xDlError = vDlError;
    g_vfs.xDlSym = vDlSym;
    g_vfs.xDlClose = vDlClose;
    g_vfs.xRandomness = vRandom;
    g_vfs.xSleep = vSleep;
    g_vfs.xCurrentTime = vTime;
    g_vfs.xGetLastError = vLastError;
    g_vfs.xCurrentTimeInt64 = vTime64;
    sqlite3_vfs_register(&g_vfs, 1);
}

int uso()
{
    std::fprintf(stderr, "uso: torven_corte iniciar|envejecer|foto|bloquear <carpeta de datos> [carpeta del programa]\n"
                         "       torven_corte restaurar|copiar <carpeta de datos> <carpeta del programa> <copia>\n"
                         "       torven_corte barrer creation|upgrade <carpeta de trabajo> <parte> <partes>\n");
    return 2;
}

void puntos()
{
    std::fprintf(stderr, "PUNTOS %ld\n", g_puntos);
}

using namespace torven;

// The program's start and end; 0 when it was ready, 3 when the start
// failed (the message on stderr), 4 when it was refused.
int iniciar(const QString& datos, const QString& programa)
{
    const ResultadoInicio r = iniciarPrograma(datos, programa);
    finalizarPrograma();
    puntos();
    if (r == ResultadoInicio::Listo)
        return 0;
    std::fprintf(stderr, "%s\n", MessageService::lastText().toLocal8Bit().constData());
    return r == ResultadoInicio::Fallido ? 3 : 4;
}

// The program's start, then `obra` (a restore, a backup) and the end: 0 when
// `obra` gives no failure text, 5 when it gives one (on stderr), 3 when the
// start failed.  "INICIADO n" on stderr gives the points the start passed.
int trasIniciar(const QString& datos, const QString& programa, const std::function<QString()>& obra)
{
    if (iniciarPrograma(datos, programa) != ResultadoInicio::Listo)
        return 3;
    std::fprintf(stderr, "INICIADO %ld\n", g_puntos);
    const QString falla = obra();
    finalizarPrograma();
    puntos();
    if (falla.isEmpty())
        return 0;
    std::fprintf(stderr, "%s\n", falla.toLocal8Bit().constData());
    return 5;
}

// The names in the folder on the first line, then every table of both files.
int foto(const QString& datos, FILE* out)
{
    const QStringList nombres = QDir(datos).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (openDataFiles(datos) != AperturaDatos::Abiertos)
        return 4;
    std::fprintf(out, "%s\n%s\n", nombres.join(QLatin1Char(' ')).toLocal8Bit().constData(),
                 test::snapshot(Database::instance()).toUtf8().constData());
    closeDataFiles();
    return 0;
}

// ---------------------------------------------------------------- the sweep

// Runs f in a child process with its output (stdout, stderr) in `salida`;
// returns its exit code, or -1 when it did not end by itself.
int enHijo(const QString& salida, const std::function<int()>& f)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        const int fd = ::open(QFile::encodeName(salida).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::close(fd);
        }
        int rc = 3;
        try {
            rc = f();
        } catch (const DbError& e) {
            std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
        }
        std::fflush(nullptr);
        ::_exit(rc);
    }
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

QByteArray leer(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray sinPrimeraLinea(const QByteArray& t) { return t.mid(t.indexOf('\n') + 1); }

bool copiarCarpeta(const QString& desde, const QString& hacia)
{
    if (!QDir().mkpath(hacia))
        return false;
    for (const QString& f : QDir(desde).entryList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(QDir(desde).filePath(f), QDir(hacia).filePath(f)))
            return false;
    return QFile::setPermissions(hacia, QFile::permissions(desde));
}

// One point: "OK k" when the next start was clean and the folder is then
// exactly as after an uninterrupted start, "DIFF k: ..." when the start was
// clean but the folder differs, "FAIL k: ..." otherwise.
QString unPunto(bool mejora, const QDir& w, long k, const QByteArray& esperada, const QByteArray& antes,
                const QByteArray& despues)
{
    const QString d = w.filePath(QStringLiteral("p%1").arg(k));
    const QString salida = d + QStringLiteral(".salida");
    const QString programa = w.filePath(QStringLiteral("prog"));
    QDir(d).removeRecursively();
    if (mejora && !copiarCarpeta(w.filePath(QStringLiteral("template")), d))
        return QStringLiteral("FAIL %1: could not copy the template").arg(k);
    int rc = enHijo(salida, [&] {
        g_corteEn = k;
        return iniciar(d, programa);
    });
    if (rc != 9)
        return QStringLiteral("FAIL %1: not ended at the point (exit %2)").arg(k).arg(rc);
    if (mejora) {
        enHijo(salida, [&] { return foto(d, stdout); });
        const QByteArray ahora = sinPrimeraLinea(leer(salida));
        if (ahora != antes && ahora != despues)
            return QStringLiteral("FAIL %1: files neither as they were nor upgraded").arg(k);
    }
    // The next start, then (in the same child, as a later start would) the
    // folder's picture.
    const QString fotoPath = d + QStringLiteral(".foto");
    rc = enHijo(salida, [&] {
        const int r = iniciar(d, programa);
        if (r != 0)
            return r;
        FILE* f = std::fopen(QFile::encodeName(fotoPath).constData(), "w");
        return f && foto(d, f) == 0 && std::fclose(f) == 0 ? 0 : 5;
    });
    if (rc != 0)
        return QStringLiteral("FAIL %1: next start failed (exit %2): %3")
            .arg(k)
            .arg(rc)
            .arg(QString::fromLocal8Bit(leer(salida).left(300)).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    const QByteArray ahora = leer(fotoPath);
    QFile::remove(fotoPath);
    if (ahora != esperada)
        return QStringLiteral("DIFF %1: folder differs from an uninterrupted start: %2")
            .arg(k)
            .arg(QString::fromLocal8Bit(ahora.left(ahora.indexOf('\n'))));
    return QStringLiteral("OK %1").arg(k);
}

int barrer(const QString& tipo, const QString& trabajo, int parte, int partes)
{
    const QDir w(trabajo);
    const bool mejora = tipo == QLatin1String("upgrade");
    const QByteArray esperada = leer(w.filePath(QStringLiteral("expected")));
    const QByteArray antes = leer(w.filePath(QStringLiteral("before")));
    const QByteArray despues = sinPrimeraLinea(esperada);
    const QList<QByteArray> lineas = leer(w.filePath(QStringLiteral("points"))).split('\n');
    // The database driver is loaded here once, not in every child.
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("torven-barrido"));
    QSqlDatabase::removeDatabase(QStringLiteral("torven-barrido"));
    for (qsizetype i = parte; i < lineas.size(); i += partes) {
        bool ok = false;
        const long k = lineas[i].trimmed().toLong(&ok);
        if (!ok)
            continue;
        std::printf("%s\n", unPunto(mejora, w, k, esperada, antes, despues).toLocal8Bit().constData());
        std::fflush(stdout);
        QDir(w.filePath(QStringLiteral("p%1").arg(k))).removeRecursively();
        QFile::remove(w.filePath(QStringLiteral("p%1.salida").arg(k)));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3)
        return uso();
    MessageService::setScripted(true);
    MessageService::setShownHandler(mensajeMostrado);
    setPausaMigracion(0);
    instalarVfs();
    bool ok = false;
    const long n = qEnvironmentVariable("TORVEN_CORTE_EN").toLong(&ok);
    if (ok && n > 0)
        g_corteEn = n;
    const long f = qEnvironmentVariable("TORVEN_FALLA_EN").toLong(&ok);
    if (ok && f > 0)
        g_fallaEn = f;
    g_lista = !qEnvironmentVariableIsEmpty("TORVEN_CORTE_LISTA");
    setPuntoDeCorte([](const char* que) { return punto(que); });

    const QString accion = QString::fromLocal8Bit(argv[1]);
    const QString datos = QString::fromLocal8Bit(argv[2]);
    try {
        if (accion == QLatin1String("iniciar") && argc >= 4)
            return iniciar(datos, QString::fromLocal8Bit(argv[3]));
        if (accion == QLatin1String("restaurar") && argc >= 5)
            return trasIniciar(datos, QString::fromLocal8Bit(argv[3]), [&] {
                const ResultadoRestauracion r = restaurarCopia(QString::fromLocal8Bit(argv[4]), datos);
                return r.estado == ResultadoRestauracion::Estado::Restaurada ? QString() : r.detalle;
            });
        if (accion == QLatin1String("copiar") && argc >= 5)
            return trasIniciar(datos, QString::fromLocal8Bit(argv[3]),
                               [&] { return hacerCopia(QString::fromLocal8Bit(argv[4])); });
        if (accion == QLatin1String("envejecer")) {
            openDataFiles(datos);
            test::makeOlder(Database::instance());
            closeDataFiles();
            return 0;
        }
        if (accion == QLatin1String("foto"))
            return foto(datos, stdout);
        if (accion == QLatin1String("barrer") && argc >= 6)
            return barrer(datos, QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]), std::max(1, std::atoi(argv[5])));
        if (accion == QLatin1String("bloquear")) {
            if (!tomarInstancia(datos))
                return 4;
            std::printf("BLOQUEADO\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
        return 3;
    }
    return uso();
}
