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
//
// TORVEN_CORTE_EN=N ends the program with _exit(9) just before its N-th
// point: every statement that may write, every file made, moved or removed
// by the program, and every write, truncation, sync and removal that SQLite
// makes on the disk.  The number of points passed goes to stderr as
// "PUNTOS n" when the program ends by itself; with TORVEN_CORTE_LISTA set,
// each point also goes there as "P <n> <what>".

#include <QApplication>
#include <QDir>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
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
long g_puntos = 0;
bool g_lista = false;

void punto(const char* que)
{
    ++g_puntos;
    if (g_lista)
        std::fprintf(stderr, "P %ld %s\n", g_puntos, que);
    if (g_puntos == g_corteEn)
        ::_exit(9);
}

// ---------------------------------------------------------------- a VFS that counts disk writes

sqlite3_vfs* g_base = nullptr;

struct Archivo {
    sqlite3_file base;   // must come first
    sqlite3_file* real;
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
    punto("write");
    auto* r = reinterpret_cast<Archivo*>(f)->real;
    return r->pMethods->xWrite(r, b, n, o);
}
int aTruncate(sqlite3_file* f, sqlite3_int64 s)
{
    punto("truncate");
    auto* r = reinterpret_cast<Archivo*>(f)->real;
    return r->pMethods->xTruncate(r, s);
}
int aSync(sqlite3_file* f, int flags)
{
    punto("sync");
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
    if (flags & SQLITE_OPEN_CREATE)
        punto("open");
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
    punto("delete");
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
    std::fprintf(stderr, "uso: torven_corte iniciar|envejecer|foto|bloquear <carpeta de datos> [carpeta del programa]\n");
    return 2;
}

void puntos() { std::fprintf(stderr, "PUNTOS %ld\n", g_puntos); }

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3)
        return uso();
    torven::MessageService::setScripted(true);
    torven::setPausaMigracion(0);
    instalarVfs();
    bool ok = false;
    const long n = qEnvironmentVariable("TORVEN_CORTE_EN").toLong(&ok);
    if (ok && n > 0)
        g_corteEn = n;
    g_lista = !qEnvironmentVariableIsEmpty("TORVEN_CORTE_LISTA");
    torven::setPuntoDeCorte([](const char* que) { punto(que); });

    const QString accion = QString::fromLocal8Bit(argv[1]);
    const QString datos = QString::fromLocal8Bit(argv[2]);
    using namespace torven;
    try {
        if (accion == QLatin1String("iniciar") && argc >= 4) {
            const ResultadoInicio r = iniciarPrograma(datos, QString::fromLocal8Bit(argv[3]));
            finalizarPrograma();
            puntos();
            if (r == ResultadoInicio::Listo)
                return 0;
            std::fprintf(stderr, "%s\n", MessageService::lastText().toLocal8Bit().constData());
            return r == ResultadoInicio::Fallido ? 3 : 4;
        }
        if (accion == QLatin1String("restaurar") && argc >= 5) {
            if (iniciarPrograma(datos, QString::fromLocal8Bit(argv[3])) != ResultadoInicio::Listo)
                return 3;
            std::fprintf(stderr, "INICIADO %ld\n", g_puntos);
            const ResultadoRestauracion r = restaurarCopia(QString::fromLocal8Bit(argv[4]), datos);
            finalizarPrograma();
            puntos();
            if (r.estado == ResultadoRestauracion::Estado::Restaurada)
                return 0;
            std::fprintf(stderr, "%s\n", r.detalle.toLocal8Bit().constData());
            return 5;
        }
        if (accion == QLatin1String("envejecer")) {
            openDataFiles(datos);
            test::makeOlder(Database::instance());
            closeDataFiles();
            return 0;
        }
        if (accion == QLatin1String("foto")) {
            const QStringList nombres = QDir(datos).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            if (openDataFiles(datos) != AperturaDatos::Abiertos)
                return 4;
            std::printf("%s\n%s\n", nombres.join(QLatin1Char(' ')).toLocal8Bit().constData(),
                        test::snapshot(Database::instance()).toUtf8().constData());
            closeDataFiles();
            return 0;
        }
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
