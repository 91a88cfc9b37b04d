// What the user reads of a failure: the system's error numbers, SQLite's
// result codes and the archiver's reasons, each in Spanish, naming what
// failed, ended by one period, never the library's own words.

#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TextoDelUsuario.h"
#include "platform/Fallas.h"

namespace torven::test {
namespace {

// One row of the folder-error table: the system error number, whether the failed access was a read
// or a write, the caller's fallback text, and the exact sentence the user must see.
struct CasoDisco {
    int err;
    Acceso acceso;
    // Returned when the number has no sentence of its own, as with EEXIST or 0. When it is empty
    // as well, a generic disk-failure sentence is given instead, worded by acceso: for a write it
    // says "leer o escribir", for a read only "leer".
    QString otra;
    QString texto;
};

// A known number wins over the fallback text: the EDQUOT, EROFS and EIO rows pass otra and still
// get their own sentence. ENOSPC and EDQUOT give the same words whatever the access, while EACCES
// and EPERM say "escribir" or "leer" to match it.
TEST(FallasTest, TheSystemsErrorNumbersNameTheFolder)
{
    const QString otra = QStringLiteral("No se puede crear la carpeta /d/Backup.");
    const CasoDisco casos[] = {
        {ENOSPC, Acceso::Escritura, {}, "No hay lugar en el disco de la carpeta /d."},
        {EDQUOT, Acceso::Lectura, otra, "No hay lugar en el disco de la carpeta /d."},
        {EROFS, Acceso::Escritura, otra, "El disco de la carpeta /d es de solo lectura: no se puede escribir en él."},
        {EACCES, Acceso::Escritura, {}, "No hay permiso para escribir en la carpeta /d."},
        {EPERM, Acceso::Lectura, {}, "No hay permiso para leer en la carpeta /d."},
        {EIO, Acceso::Escritura, otra, "Falló el disco de la carpeta /d: no se pudo leer o escribir en él."},
        {ENXIO, Acceso::Lectura, {}, "Falló el disco de la carpeta /d: no se pudo leer de él."},
        {EEXIST, Acceso::Escritura, otra, otra},
        {0, Acceso::Escritura, otra, otra},
        // Never empty: a number the rule does not know, or none, and no other text.
        {0, Acceso::Escritura, {}, "Falló el disco de la carpeta /d: no se pudo leer o escribir en él."},
        {ENOTDIR, Acceso::Lectura, {}, "Falló el disco de la carpeta /d: no se pudo leer de él."},
    };
    for (const CasoDisco& c : casos) {
        SCOPED_TRACE(c.err);
        EXPECT_EQ(textoFallaDeDisco(c.err, "/d", c.otra, c.acceso), c.texto);
    }
}

// One row for SQLite failures: the result code, a system error number, the file SQLite named if
// any, SQLite's own English message, and the expected sentence.
struct CasoSqlite {
    int codigo;
    int err;
    QString archivo;
    // The English message is mined only for facts to put into the user's words, such as the page
    // of a damaged file (169) or a path after "unable to open database:". Its wording never
    // reaches the result.
    QString detalle;
    QString texto;
};

TEST(FallasTest, SQLitesResultCodesAreToldInTheUsersWords)
{
    // Extended codes matter: SQLITE_IOERR_READ and SQLITE_IOERR_SHORT_READ say "leer de él", while
    // SQLITE_IOERR_WRITE says "leer o escribir". A damaged-file sentence names the file when one
    // is given and otherwise only the folder. A code with no sentence of its own is given by its
    // number, as SQLITE_CONSTRAINT_UNIQUE appears as 2067.
    const CasoSqlite casos[] = {
        {SQLITE_FULL, 0, {}, "database or disk is full", "No hay lugar en el disco de la carpeta /d."},
        {SQLITE_IOERR_WRITE, 0, {}, "disk I/O error",
         "Falló el disco de la carpeta /d: no se pudo leer o escribir en él."},
        {SQLITE_IOERR_READ, 0, {}, "disk I/O error", "Falló el disco de la carpeta /d: no se pudo leer de él."},
        {SQLITE_IOERR_SHORT_READ, EIO, {}, "disk I/O error", "Falló el disco de la carpeta /d: no se pudo leer de él."},
        {SQLITE_IOERR_FSYNC, ENOSPC, {}, "disk I/O error", "No hay lugar en el disco de la carpeta /d."},
        {SQLITE_IOERR_DELETE, EACCES, {}, "disk I/O error", "No hay permiso para escribir en la carpeta /d."},
        {SQLITE_CORRUPT, 0, "/d/kelmora.db", "*** in database main *** Page 169: btreeInitPage() returns error code 11",
         "El archivo de datos /d/kelmora.db está dañado (en su página 169)."},
        {SQLITE_CORRUPT, 0, {}, "database disk image is malformed",
         "Un archivo de datos de la carpeta /d está dañado."},
        {SQLITE_NOTADB, 0, "kelmora.db", "file is not a database", "El archivo de datos kelmora.db está dañado."},
        {SQLITE_CANTOPEN, 0, "/d/publico.db", "unable to open database file",
         "No se puede abrir el archivo de datos /d/publico.db."},
        {SQLITE_CANTOPEN, 0, {}, "unable to open database: /d/publico.db",
         "No se puede abrir el archivo de datos /d/publico.db."},
        {SQLITE_CANTOPEN, ENOENT, {}, "unable to open database file",
         "No se pueden abrir los archivos de datos de la carpeta /d."},
        {SQLITE_CANTOPEN, EACCES, "/d/publico.db", "unable to open database file",
         "No hay permiso para escribir en la carpeta /d."},
        {SQLITE_BUSY, 0, {}, "database is locked",
         "Otro programa está usando los archivos de datos de la carpeta /d: ciérrelo y vuelva a intentar."},
        {SQLITE_LOCKED, 0, {}, "database table is locked",
         "Otro programa está usando los archivos de datos de la carpeta /d: ciérrelo y vuelva a intentar."},
        {SQLITE_READONLY, 0, {}, "attempt to write a readonly database",
         "Los archivos de datos de la carpeta /d sólo se pueden leer: no se puede grabar en ellos."},
        {SQLITE_READONLY, EROFS, {}, "attempt to write a readonly database",
         "El disco de la carpeta /d es de solo lectura: no se puede escribir en él."},
        // A journal the folder's permissions forbid.
        {SQLITE_READONLY_DIRECTORY, 0, {}, "attempt to write a readonly database",
         "No hay permiso para escribir en la carpeta /d."},
        {SQLITE_IOERR_WRITE, EROFS, {}, "disk I/O error",
         "El disco de la carpeta /d es de solo lectura: no se puede escribir en él."},
        {SQLITE_PERM, 0, {}, "access permission denied",
         "No hay permiso para usar los archivos de datos de la carpeta /d."},
        {SQLITE_NOMEM, 0, {}, "out of memory", "No hay memoria suficiente para usar los archivos de datos."},
        {SQLITE_CONSTRAINT_UNIQUE, 0, {}, "UNIQUE constraint failed: Pago.id_pago",
         "No se pudieron usar los archivos de datos de la carpeta /d (error 2067 del motor de datos)."},
    };
    for (const CasoSqlite& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The result of errnoDeSqlite is the error number textoFallaSqlite receives. The rows show
        // it changing the sentence for the same code: SQLITE_IOERR_FSYNC with ENOSPC reads as a
        // full disk, SQLITE_CANTOPEN with EACCES as missing permission, and SQLITE_READONLY with
        // EROFS as a read-only disk.
        const QString t = textoFallaSqlite(c.codigo, errnoDeSqlite(c.codigo, c.err, "/d"), "/d", c.archivo, c.detalle);
        EXPECT_EQ(t, c.texto);
        // Besides matching exactly, each sentence must also pass esTextoDelUsuario, the same check
        // the archive table applies.
        EXPECT_TRUE(esTextoDelUsuario(t)) << t.toStdString();
    }
}

// One row for archive-reading failures: the archiver's error number, its English reason, the entry
// being read if any, and the expected sentence.
struct CasoArchivo {
    int err;
    QString razon;
    QString entrada;
    QString texto;
};

// Where the number does not settle the sentence, the reason does: rows sharing the number 84, or
// -1, get different sentences from their reason text. System numbers such as EIO, EACCES and
// ENOENT are told as folder problems, like the disk errors above.
TEST(FallasTest, TheArchiversReasonsNameTheArchiveAndTheEntry)
{
    const CasoArchivo casos[] = {
        {84, "Unrecognized archive format", {}, "El archivo a.zip no es un archivo .zip ni .rar, o está dañado."},
        {84, "Truncated ZIP file header", {}, "El archivo a.zip está cortado: le falta una parte."},
        {84, "Truncated ZIP file data", "kelmora.db", "El archivo a.zip está cortado en la entrada kelmora.db: le falta una parte."},
        {-1, "ZIP bad CRC: 0x90a95f4b should be 0xdc84159", "kelmora.db",
         "La entrada kelmora.db del archivo a.zip no coincide con su control (CRC-32 y largo): sus datos están dañados."},
        {-1, "ZIP decompression failed (-5)", "kelmora.db",
         "El archivo a.zip está cortado en la entrada kelmora.db: le falta una parte."},
        {-1, "ZIP decompression failed (-3)", "publico.db",
         "La entrada publico.db del archivo a.zip no se puede descomprimir: sus datos están dañados o usan un método "
         "que el sistema no lee."},
        {EIO, "Error reading '/c/a.zip'", {}, "Falló el disco de la carpeta /c: no se pudo leer de él."},
        {EACCES, "Failed to open '/c/a.zip'", {}, "No hay permiso para leer en la carpeta /c."},
        {ENOENT, "Failed to open '/c/a.zip'", {}, "No se encuentra el archivo a.zip en la carpeta /c."},
        {EISDIR, "Failed to open '/c/a.zip'", {}, "No se puede leer el archivo a.zip."},
        {-1, "Something new", "kelmora.db",
         "No se puede leer el archivo a.zip en la entrada kelmora.db (error -1 del lector de archivos comprimidos)."},
    };
    for (const CasoArchivo& c : casos) {
        SCOPED_TRACE(c.razon.toStdString());
        // Only the file name a.zip and, for disk errors, its folder /c appear in the sentences,
        // both taken from the one path passed here. The entry is named only when it is given.
        const QString t = textoFallaArchivo(c.err, c.razon, "/c/a.zip", c.entrada);
        EXPECT_EQ(t, c.texto);
        EXPECT_TRUE(esTextoDelUsuario(t)) << t.toStdString();
    }
}

// frase trims surrounding spaces and turns any run of trailing periods into one; an empty reason
// stays empty, with no period added.
TEST(FallasTest, AReasonEndsInOnePeriod)
{
    EXPECT_EQ(frase("  Falta el archivo "), "Falta el archivo.");
    EXPECT_EQ(frase("Falta el archivo.."), "Falta el archivo.");
    EXPECT_EQ(frase("Espere..."), "Espere.");
    EXPECT_EQ(frase(""), "");
}

}  // namespace
}  // namespace torven::test

// A failed comparison of texts shows the texts themselves.
TEST(FallasTest, AFailedCheckPrintsTheTextItself)
{
    // Non-ASCII letters must print as themselves, not escaped, inside quotes; a list prints as a
    // brace-enclosed, comma-separated sequence of quoted items.
    EXPECT_EQ(::testing::PrintToString(QString("Año: ñandú")), "\"Año: ñandú\"");
    EXPECT_EQ(::testing::PrintToString(QStringList({"a", "b"})), "{ \"a\", \"b\" }");
}
