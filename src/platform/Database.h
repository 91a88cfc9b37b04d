#pragma once
// The one SQLite connection of the program.
//
// kelmora.db is the main file; publico.db (the voucher file) is attached to
// the same connection under the schema name "pub".  Table names are unique
// across the two files, so SQL can name any table without a schema prefix,
// and one transaction covers both files.  dbPrincipal() and dbPublico() are
// the two faces of that one connection: they differ only in the schema name
// used for table inspection and DDL.
//
// Every value goes into SQL as a bound parameter.  Dates are stored as ISO
// text "yyyy-MM-dd" (the empty date is "1899-12-30"), Yes/No as 0/1.

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/Archivos.h"

struct sqlite3;
class QSqlQuery;

namespace torven {

class DbError : public std::runtime_error {
public:
    // `errnoDisco`: the system's error number when the failure was the
    // disk's (a file that could not be written, made, synced or removed,
    // or a disk without room); 0 otherwise.
    // `detalle`: the technical text of a failure SQLite reported (its own
    // words and the statement), never shown in a window.
    // `codigo`: SQLite's result code of that failure (0 when none).
    explicit DbError(const QString& msg, int errnoDisco = 0, const QString& detalle = {}, int codigo = 0)
        : std::runtime_error(msg.toStdString()), text_(msg), errnoDisco_(errnoDisco), detalle_(detalle),
          codigo_(codigo)
    {
    }
    // What failed, in the user's words.
    const QString& text() const { return text_; }
    int errnoDisco() const { return errnoDisco_; }
    const QString& detalle() const { return detalle_; }
    int codigo() const { return codigo_; }
    // Another program holds the files (SQLite waited its while for them):
    // nothing of them is wrong.
    bool enUso() const;

private:
    QString text_;
    int errnoDisco_ = 0;
    QString detalle_;
    int codigo_ = 0;
};

// A commit that SQLite reported as failed and whose outcome could not be
// read back (the files could not be read either): it may have taken effect.
class GrabacionEnDuda : public DbError {
public:
    using DbError::DbError;
};

// The one text of a write that failed, for every window that writes:
// "ERROR: <falla>; <sinCambios>." and, on the next line, why (the user's
// words of DbError::text()).  `falla` says what
// could not be done ("No se pudo grabar el pago manual"), `sinCambios` what
// that left as it was ("no se grabó ningún dato").  A write that failed is
// undone whole, so that is what the user is told; only when the connection
// could not find out whether its commit took effect (GrabacionEnDuda) is
// the user told to look before trying again.  (A commit that took effect
// although the disk reported an error is no failure: see Database::commit.)
QString textoGrabacionFallida(const QString& falla, const QString& sinCambios, const DbError& e);

// What SQLite's header (a file's first 100 bytes) says of its file: the
// page size, and the page count when the header keeps it valid (the last
// writer repeated its change counter at offset 92).  nullopt when the
// bytes are no SQLite header or give a page size SQLite cannot have (a
// power of two from 512 to 65536); `porque`, when given, then says which.
struct EncabezadoBase {
    qint64 pagina = 0;
    std::optional<qint64> paginas;
};
std::optional<EncabezadoBase> leerEncabezadoBase(const QByteArray& primeros, QString* porque = nullptr);

// A data file's size against its header: a whole number of pages, and at
// least as many pages as the header counts.  The empty text when a file
// of `tamano` bytes that begins with `primeros` is whole, else why not.
// Pages beyond the header's count are no part of the file (SQLite reads
// it by its header) and leave it whole.
QString faltaDeTamano(const QByteArray& primeros, qint64 tamano);
// The same of the file at `path`; an empty or missing file lacks nothing.
// It opens and closes the file: only for a file no connection of this
// program holds a lock on (see Database::lecturaRetenida).
QString faltaDeTamanoEn(const QString& path);

// A failure SQLite reported on a connection of the toolkit's over the files
// of `carpeta`, in the user's words (the technical text, with the
// statement, goes to the standard error output): of the statement of `q`
// (`sql` when given, else the query's own text), or of opening `d`.
// `archivo`, when known, is the data file the connection is on.
DbError fallaDeConsulta(const QString& carpeta, const QSqlQuery& q, const QString& sql = {},
                        const QString& archivo = {});
DbError fallaDeConexion(const QString& carpeta, const QSqlDatabase& d, const QString& archivo = {});

// A data file whose contents are damaged (or that is no database at all).
class ArchivoDanado : public DbError {
public:
    ArchivoDanado(const QString& archivo, const QString& detalle) : DbError(detalle), archivo_(archivo) {}
    // The file's full path.
    const QString& archivo() const { return archivo_; }

private:
    QString archivo_;
};

// One row of a result, looked up by column name without regard to case.
class Row {
public:
    Row() = default;
    explicit Row(const QSqlRecord& r) : rec_(r) {}
    QVariant value(const QString& col) const;          // throws DbError on an unknown column
    QVariant value(int i) const { return rec_.value(i); }
    bool isNull(const QString& col) const { return value(col).isNull(); }
    QString text(const QString& col) const;            // Null -> ""
    qint64 integer(const QString& col) const;          // Null -> 0
    double number(const QString& col) const;           // Null -> 0.0
    bool yesNo(const QString& col) const;              // Null -> false
    QDate date(const QString& col) const;              // Null -> invalid QDate
    bool has(const QString& col) const { return rec_.indexOf(col) >= 0; }
    int count() const { return rec_.count(); }
    QString name(int i) const { return rec_.fieldName(i); }
    const QSqlRecord& record() const { return rec_; }

private:
    QSqlRecord rec_;
};

using Rows = std::vector<Row>;

class Database;

// A face of the connection bound to one of the two files.
class DbFace {
public:
    DbFace(Database* db, QString schema) : db_(db), schema_(std::move(schema)) {}
    Database& db() const { return *db_; }
    const QString& schema() const { return schema_; }     // "main" or "pub"
    // Table names as the file carries them (case kept).
    QStringList tables() const;
    // Column names of a table (looked up without regard to case); empty when missing.
    QStringList columns(const QString& table) const;
    // Declared type of a column ("VARCHAR(5)", "SMALLINT"...); empty when missing.
    QString columnType(const QString& table, const QString& column) const;
    // A table's or column's name as the file spells it, looked up without
    // regard to case; empty when the file has no such name.  Names taken from
    // outside go into SQL only in this form.
    QString tableName(const QString& table) const;
    QString columnName(const QString& table, const QString& column) const;
    // Exact, case-sensitive probes.
    bool hasTableExact(const QString& table) const;
    bool hasColumnExact(const QString& table, const QString& column) const;

private:
    Database* db_;
    QString schema_;
};

class Database {
public:
    static constexpr const char* kMainFile = "kelmora.db";
    static constexpr const char* kPublicFile = "publico.db";

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The program-wide connection.
    static Database& instance();

    // Opens dataDir/kelmora.db and attaches dataDir/publico.db; both files
    // must be there (this creates nothing).  Throws DbError.  Failures name
    // `carpetaNombrada` when given (files built in a work folder of the
    // data folder are told as the data folder's), else dataDir.
    void open(const QString& dataDir, const QString& carpetaNombrada = {});
    void close();

    // Looks at one data file on a connection of its own, before the program
    // writes anything to it: its size (as revisarTamano), then SQLite's
    // quick check of its pages and indices.  Returns how many tables it
    // holds.  Throws ArchivoDanado when the file is damaged or is not a
    // database, DbError when another program holds it (waited for as the
    // connection waits) or it cannot be read.  A dead program's journal goes first.
    static int revisarArchivo(const QString& path);
    // Looks at a data file's size against its header (faltaDeTamano),
    // holding the file's read lock and reading both through the
    // connection's own descriptor: another program's commit changes the
    // header before it grows the file.  A file cut short passes SQLite's
    // checks of the pages it has, yet lacks what its last pages held; pages
    // beyond the header's count leave it sound.  Throws ArchivoDanado when
    // short, not whole pages or without a header; an empty or missing file passes.
    static void revisarTamano(const QString& path);
    bool isOpen() const;
    QString dataDir() const { return dataDir_; }
    // The folder a failure names (see open).
    const QString& carpetaDeFallas() const { return carpetaDeFallas_; }
    // How long a statement waits for another program that holds the files, in ms.
    static constexpr int kEsperaOcupado = 2000;
    QString mainPath() const;
    QString publicPath() const;
    QSqlDatabase handle() const;

    DbFace principal() { return DbFace(this, "main"); }
    DbFace publico() { return DbFace(this, "pub"); }

    // Runs a statement with bound values; returns the rows affected.  Writes
    // run straight on SQLite's handle of the connection (an import writes
    // thousands of rows, and the toolkit's binding costs more than each
    // write); values are bound by the toolkit's rules all the same, so what
    // is stored and what a failure says do not depend on the road.
    qint64 exec(const QString& sql, const QVariantList& params = {});
    // Runs an INSERT and returns the new key (the last insert id).
    qint64 insert(const QString& sql, const QVariantList& params = {});
    Rows select(const QString& sql, const QVariantList& params = {});
    std::optional<Row> first(const QString& sql, const QVariantList& params = {});
    // First column of the first row; nullopt when there is no row.
    std::optional<QVariant> scalar(const QString& sql, const QVariantList& params = {});
    bool exists(const QString& sql, const QVariantList& params = {});
    // Runs several statements without values (schema text of our own).
    void execScript(const QString& script);

    // Holds SQLite's lock of both data files on this connection, outside
    // any transaction, until soltarArchivos: Lectura, the read lock (other
    // programs read, and none commits a write); Escritura, the write lock
    // (other programs read, and none writes).  Taking it waits for another
    // program as every write waits, then throws DbError (enUso()); it
    // plays back the journal a program that died left beside either file,
    // as any reader does.  Nothing is written meanwhile.
    enum class Retencion { Lectura, Escritura };
    void retenerArchivos(Retencion r);
    void soltarArchivos();

    // The data file at `ruta` read through the descriptor this connection
    // keeps of it, while the connection holds it (retenerArchivos); nullopt
    // when it does not hold that file.  The system lets go of every lock a
    // process holds on a file when any descriptor of that file closes:
    // while the connection holds a file's lock, the file is read this way
    // only, never opened and closed beside it.
    std::optional<LecturaDeArchivo> lecturaRetenida(const QString& ruta) const;

    // Compacts one data file ("main" or "pub"), outside any transaction.
    // SQLite's passing copy of the file lies in the data folder, not in
    // the system's temporary folder: a disk without room is the data
    // folder's, and is told naming it.
    void compactar(const QString& schema);

    // Transactions nest: the outer level is BEGIN/COMMIT, inner levels are savepoints.
    //
    // The outer commit first writes a fresh token into the one-row table
    // (kTablaControl...) of each file the transaction wrote.  When SQLite
    // then reports an error, the transaction is ended and the tokens read
    // back: SQLite may report a failure after the commit took effect (the
    // folder's sync after the removal of the journal naming both files
    // fails).  When every token is there the commit took effect: it
    // returns normally, the user is told that the data was saved although
    // the disk reported an error (so no one saves it twice) and
    // fallaDeDisco() holds why, in the user's words.  Otherwise it throws
    // DbError with nothing written, or GrabacionEnDuda when the tokens
    // could not be read.
    //
    // The outer begin waits, as every statement does (SQLite's busy wait),
    // until no other program is writing either file: a transaction that
    // began by reading gets no wait from SQLite when it then asks to write.
    // Only a writer that takes its lock after this wait and before the
    // transaction's first write still makes that write fail at once.
    void begin();
    void commit();
    // Why the last outer commit that took effect all the same reported an
    // error, in the user's words; empty when it reported none.
    const QString& fallaDeDisco() const { return fallaDeDisco_; }
    // The one-row tables of the commit tokens, in the main and the voucher file.
    static constexpr const char* kTablaControl = "ControlGrabacion";
    static constexpr const char* kTablaControlPub = "ControlGrabacionPub";
    // Makes the token table in whichever file lacks it: the creation of new
    // files and the upgrade of older ones call it, in their transaction.
    void crearTablasDeControl();
    void rollback();
    int transactionDepth() const { return depth_; }

    // A hook for tests: when set, the n-th following statement that may
    // write fails as on a failing disk.
    void failAfter(int statements) { failCountdown_ = statements; }

    // A number that changes whenever a statement that may write runs and
    // when files are opened or closed (never the same on two connections):
    // values read before stay valid while it keeps its value.
    quint64 generation() const { return generation_; }
    // Moves generation() on, so that every value kept by the readers is read
    // again from the files (the benchmark times reads as a user first meets them).
    void olvidarLecturas() { changed(); }

private:
    void checkFault(const QString& sql);
    // Waits for another program's writer of either file (see begin).
    void esperarEscritores();
    // The statement of `sql`, prepared once and kept for the next call with
    // the same text (preparing costs more than most of our reads).
    struct Statement;
    struct Statements;
    Statement& prepared(const QString& sql);
    // The same for a statement that writes, prepared on SQLite's handle.
    struct Escritura;
    Escritura& escritura(const QString& sql);
    // Runs a statement that writes with `params` bound in order.
    Escritura& escribir(const QString& sql, const QVariantList& params);
    void olvidarSentencias();
    // The commit's tokens: written into the files the transaction wrote,
    // then read back after a failed COMMIT.
    struct Ficha {
        const char* schema;
        const char* tabla;
        qint64 valor;
    };
    std::vector<Ficha> escribirFichas();
    enum class Efecto { Grabado, NoGrabado, EnDuda };
    Efecto leerFichas(const std::vector<Ficha>& fichas);
    // Which files carry their token table (bit 0 main, bit 1 pub); -1 when
    // not yet looked at since the schema last changed.
    int conControl_ = -1;
    QString fallaDeDisco_;
    ::sqlite3* sqlite_ = nullptr;
    std::unique_ptr<Statements> statements_;
    QString connName_;
    QString dataDir_;
    QString carpetaDeFallas_;
    int depth_ = 0;
    bool retenidos_ = false;
    int failCountdown_ = -1;
    quint64 generation_ = 0;
    void changed();
};

// Guard: rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

// The two program-wide faces.
inline DbFace dbPrincipal() { return Database::instance().principal(); }
inline DbFace dbPublico() { return Database::instance().publico(); }
inline Database& db() { return Database::instance(); }

// Value conversions for the stored formats.
QDate emptyDate();                          // 30/12/1899
bool isEmptyDate(const QDate& d);           // invalid or 30/12/1899
QVariant dbDate(const QDate& d);            // invalid -> Null, else "yyyy-MM-dd"
QVariant dbDateTime(const QDateTime& d);    // "yyyy-MM-dd HH:mm:ss"
QDate parseDbDate(const QVariant& v);       // Null/blank -> invalid QDate
QVariant dbBool(bool b);                    // 0/1

}  // namespace torven
