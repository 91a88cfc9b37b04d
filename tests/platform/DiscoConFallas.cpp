/*
 * Replaces SQLite's default VFS with a copy whose file removal and existence checks can be made to
 * fail, so tests can see how commit errors are reported. armar sets file-scope state that the next
 * removal of the chosen journal kind consumes, failing just that one removal. The constructor
 * registers the copy as the default and reopens the program-wide connection through it. The
 * destructor makes the system VFS the default again.
 */
#include "platform/DiscoConFallas.h"

#include <cstring>
#include <optional>
#include <utility>
#include <sqlite3.h>

#include "platform/Database.h"

namespace torven::test {

namespace {

sqlite3_vfs* g_sistema = nullptr;
sqlite3_vfs g_disco;
std::optional<FallaDisco> g_armada;
DiarioDisco g_diario = DiarioDisco::Comun;
// Counts removals of files whose names contain "-mj", whether armed or not; each constructor
// resets it to zero.
int g_diarios = 0;
bool g_fallo = false;
bool g_sinLectura = false;

int acceder(sqlite3_vfs*, const char* nombre, int flags, int* resultado)
{
    // This only applies after the in-doubt failure. SQLite can no longer tell whether a journal
    // exists, so no page can be read until desarmar.
    if (g_sinLectura && (std::strstr(nombre, "-journal") || std::strstr(nombre, "-mj")))
        return SQLITE_IOERR_ACCESS;
    return g_sistema->xAccess(g_sistema, nombre, flags, resultado);
}

bool terminaEn(const char* nombre, const char* fin)
{
    const size_t n = std::strlen(nombre), f = std::strlen(fin);
    return n >= f && std::strcmp(nombre + n - f, fin) == 0;
}

int borrar(sqlite3_vfs*, const char* nombre, int sincronizarCarpeta)
{
    const bool comun = std::strstr(nombre, "-mj") != nullptr;
    if (comun)
        ++g_diarios;
    const bool elArmado = g_armada && (g_diario == DiarioDisco::Comun ? comun : terminaEn(nombre, "-journal"));
    if (!elArmado)
        return g_sistema->xDelete(g_sistema, nombre, sincronizarCarpeta);
    // The failure is disarmed before it is returned, so each armar makes only one removal fail.
    const std::optional<FallaDisco> f = std::exchange(g_armada, std::nullopt);
    g_fallo = true;
    if (*f == FallaDisco::BorrarDiario)
        return SQLITE_IOERR_DELETE;
    g_sinLectura = *f == FallaDisco::SincronizarTrasBorrarDiarioSinLectura;
    const int rc = g_sistema->xDelete(g_sistema, nombre, 0);
    // The journal really is gone, so the commit has taken effect, but SQLite is still told that
    // syncing the folder failed.
    return rc == SQLITE_OK ? SQLITE_IOERR_DIR_FSYNC : rc;
}

void reabrir()
{
    Database& db = Database::instance();
    if (db.isOpen())
        db.open(db.dataDir());
}

}  // namespace

DiscoConFallas::DiscoConFallas()
{
    // The copy is made once, from the default VFS found at the first construction; later instances
    // reuse it.
    if (!g_sistema) {
        g_sistema = sqlite3_vfs_find(nullptr);
        // The system's own disk in every step but the removal: its functions
        // read only what the copy keeps (its path length and its own data).
        g_disco = *g_sistema;
        g_disco.zName = "disco-con-fallas";
        g_disco.pNext = nullptr;
        g_disco.xDelete = borrar;
        g_disco.xAccess = acceder;
    }
    desarmar();
    g_diarios = 0;
    g_fallo = false;
    sqlite3_vfs_register(&g_disco, 1);
    reabrir();
}

DiscoConFallas::~DiscoConFallas()
{
    desarmar();
    sqlite3_vfs_register(g_sistema, 1);
}

void DiscoConFallas::armar(FallaDisco f, DiarioDisco diario)
{
    g_armada = f;
    g_diario = diario;
}

void DiscoConFallas::desarmar()
{
    g_armada.reset();
    g_sinLectura = false;
}

int DiscoConFallas::diariosComunes() const { return g_diarios; }

bool DiscoConFallas::fallo() const { return g_fallo; }

}  // namespace torven::test
