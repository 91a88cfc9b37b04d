#include "platform/Database.h"

#include "platform/Archivos.h"
#include "platform/Fallas.h"
#include "platform/MessageService.h"

#include <QCache>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <utility>
#include <sqlite3.h>
#include <sys/stat.h>

namespace torven {

// ---------------------------------------------------------------- Row

QVariant Row::value(const QString& col) const
{
    const int i = rec_.indexOf(col);
    if (i < 0)
        throw DbError(QStringLiteral("Columna inexistente: %1").arg(col));
    return rec_.value(i);
}

QString Row::text(const QString& col) const
{
    const QVariant v = value(col);
    return v.isNull() ? QString() : v.toString();
}

qint64 Row::integer(const QString& col) const
{
    const QVariant v = value(col);
    return v.isNull() ? 0 : v.toLongLong();
}

double Row::number(const QString& col) const
{
    const QVariant v = value(col);
    return v.isNull() ? 0.0 : v.toDouble();
}

bool Row::yesNo(const QString& col) const
{
    const QVariant v = value(col);
    return !v.isNull() && v.toLongLong() != 0;
}

QDate Row::date(const QString& col) const { return parseDbDate(value(col)); }

// ---------------------------------------------------------------- conversions

QDate emptyDate() { return QDate(1899, 12, 30); }

bool isEmptyDate(const QDate& d) { return !d.isValid() || d == emptyDate(); }

QVariant dbDate(const QDate& d)
{
    if (!d.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QVariant dbDateTime(const QDateTime& d)
{
    if (!d.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDate parseDbDate(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return {};
    // The stored form "yyyy-MM-dd" read digit by digit (the general parser
    // costs more than the rest of reading a row); anything else goes to it.
    if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-') {
        int parts[3] = {0, 0, 0};
        const int from[3] = {0, 5, 8}, len[3] = {4, 2, 2};
        bool digits = true;
        for (int p = 0; p < 3 && digits; ++p)
            for (int i = from[p]; i < from[p] + len[p]; ++i) {
                const char16_t c = s[i].unicode();
                if (c < u'0' || c > u'9') {
                    digits = false;
                    break;
                }
                parts[p] = parts[p] * 10 + (c - u'0');
            }
        if (digits)
            return QDate(parts[0], parts[1], parts[2]);
    }
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

QVariant dbBool(bool b) { return b ? 1 : 0; }

// ---------------------------------------------------------------- failures

namespace {

// A failure SQLite reported with `codigo` on connection `h` (null when not
// at hand) over the files of `carpeta`, in the user's words; SQLite's own
// text `sqlite` and the statement `sql` go to the standard error output.
DbError fallaDeSqlite(sqlite3* h, int codigo, const QString& carpeta, const QString& sqlite, const QString& sql,
                      const QString& archivo = {})
{
    const QString detalle = sql.isEmpty() ? sqlite : QStringLiteral("%1 [%2]").arg(sqlite, sql);
    anotarDetalle(detalle);
    const int primario = codigo & 0xff;
    // SQLite keeps the system's number only of a failed read, write, open
    // or sync: for any other code it is that of an earlier failure.
    const int sistema = h && (primario == SQLITE_IOERR || primario == SQLITE_CANTOPEN) ? sqlite3_system_errno(h) : 0;
    // The reason is read once (it may ask the folder); the text takes it as it is.
    const int razon = errnoDeSqlite(codigo, sistema, carpeta);
    return DbError(textoFallaSqlite(codigo, razon, carpeta, archivo, sqlite), razon, detalle, codigo);
}

// The same of the last failure on `h`.
DbError fallaDeSqlite(sqlite3* h, const QString& carpeta, const QString& sql)
{
    return fallaDeSqlite(h, sqlite3_extended_errcode(h), carpeta, QString::fromUtf8(sqlite3_errmsg(h)), sql);
}

// The handle of SQLite under a driver of the toolkit's; null when none.
sqlite3* manejoDe(const QSqlDriver* d)
{
    const QVariant h = d ? d->handle() : QVariant();
    return h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(h.constData())
                                                                  : nullptr;
}

// The data file SQLite keeps open for `schema` on `h`; null when none.
sqlite3_file* archivoAbierto(sqlite3* h, const char* schema)
{
    sqlite3_file* f = nullptr;
    if (!h || sqlite3_file_control(h, schema, SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return nullptr;
    return f;
}

// The size of the data file of `schema` on `h`, through SQLite's own
// descriptor of it; -1 when it cannot be told.
qint64 tamanoAbierto(sqlite3* h, const char* schema)
{
    sqlite3_file* f = archivoAbierto(h, schema);
    sqlite3_int64 n = 0;
    return f && f->pMethods->xFileSize(f, &n) == SQLITE_OK ? static_cast<qint64>(n) : -1;
}

// Reads up to `n` bytes at `desde` of the data file of `schema` on `h`, of
// `tamano` bytes, through SQLite's own descriptor of it (never one of this
// program's, whose closing would let go of the connection's lock): how many
// were read, 0 at the end, or -1 with errno.
qint64 leerAbierto(sqlite3* h, const char* schema, qint64 tamano, qint64 desde, char* buf, qint64 n)
{
    sqlite3_file* f = archivoAbierto(h, schema);
    if (!f || tamano < 0) {
        errno = EBADF;
        return -1;
    }
    n = std::min<qint64>({n, tamano - desde, 1 << 30});
    if (n <= 0)
        return 0;
    if (f->pMethods->xRead(f, buf, static_cast<int>(n), desde) == SQLITE_OK)
        return n;
    int err = 0;
    sqlite3_file_control(h, schema, SQLITE_FCNTL_LAST_ERRNO, &err);
    errno = err > 0 ? err : EIO;
    return -1;
}

// A failure of the toolkit's connection `d` (SQLite's code read from its
// handle, else from the toolkit's error `e`).
DbError fallaDeQt(const QSqlDriver* d, const QSqlError& e, const QString& carpeta, const QString& sql,
                  const QString& archivo = {})
{
    sqlite3* h = manejoDe(d);
    int codigo = h ? sqlite3_extended_errcode(h) : SQLITE_OK;
    if (codigo == SQLITE_OK)
        codigo = e.nativeErrorCode().toInt();
    const QString texto = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return fallaDeSqlite(h, codigo == SQLITE_OK ? SQLITE_ERROR : codigo, carpeta, texto, sql, archivo);
}

}  // namespace

DbError fallaDeConsulta(const QString& carpeta, const QSqlQuery& q, const QString& sql, const QString& archivo)
{
    return fallaDeQt(q.driver(), q.lastError(), carpeta, sql.isEmpty() ? q.lastQuery() : sql, archivo);
}

DbError fallaDeConexion(const QString& carpeta, const QSqlDatabase& d, const QString& archivo)
{
    return fallaDeQt(d.driver(), d.lastError(), carpeta, {}, archivo);
}

// ---------------------------------------------------------------- DbFace

QStringList DbFace::tables() const
{
    QStringList out;
    for (const Row& r : db_->select(
             QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type='table' ORDER BY name").arg(schema_)))
        out << r.text(QStringLiteral("name"));
    return out;
}

QStringList DbFace::columns(const QString& table) const
{
    QStringList out;
    QSqlQuery q(db_->handle());
    // The pragma takes the table name as a bound value through its table-valued form.
    q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"));
    q.addBindValue(table);
    q.addBindValue(schema_);
    if (!q.exec())
        throw fallaDeConsulta(db_->carpetaDeFallas(), q);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QString DbFace::columnType(const QString& table, const QString& column) const
{
    QSqlQuery q(db_->handle());
    q.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?)"));
    q.addBindValue(table);
    q.addBindValue(schema_);
    if (!q.exec())
        throw fallaDeConsulta(db_->carpetaDeFallas(), q);
    while (q.next())
        if (q.value(0).toString().compare(column, Qt::CaseInsensitive) == 0)
            return q.value(1).toString();
    return {};
}

QString DbFace::tableName(const QString& table) const
{
    for (const QString& t : tables())
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

QString DbFace::columnName(const QString& table, const QString& column) const
{
    for (const QString& c : columns(table))
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

bool DbFace::hasTableExact(const QString& table) const { return tables().contains(table, Qt::CaseSensitive); }

bool DbFace::hasColumnExact(const QString& table, const QString& column) const
{
    return columns(table).contains(column, Qt::CaseSensitive);
}

// ---------------------------------------------------------------- Database

namespace {
std::atomic<int> g_connCounter{0};
std::atomic<quint64> g_generation{0};

}  // namespace

// A prepared statement and the number of values it takes (known after its
// first run; -1 before).
struct Database::Statement {
    QSqlQuery query;
    qsizetype params = -1;
    explicit Statement(const QSqlDatabase& db) : query(db) {}
};

// A statement that writes, prepared on SQLite's handle of the connection.
struct Database::Escritura {
    sqlite3_stmt* stmt = nullptr;
    bool cambiaEsquema = false;   // it changes the tables or columns kept statements read
    Escritura() = default;
    Escritura(const Escritura&) = delete;
    Escritura& operator=(const Escritura&) = delete;
    ~Escritura() { sqlite3_finalize(stmt); }
};

// The statements prepared on the open connection, the least used dropped
// first.  Emptied when the connection closes.
struct Database::Statements {
    QCache<QString, Statement> cache{200};
    QCache<QString, Escritura> escrituras{200};
};

namespace {

// Runs a kept statement with `params` bound in order; the statement is reset
// when the guard ends, so no read stays open between two calls.
class Run {
public:
    Run(QSqlQuery& q, qsizetype& expected, const QString& carpeta, const QString& sql, const QVariantList& params)
        : q_(q)
    {
        // A reused statement keeps the values of its last run: a call with
        // another count of values must fail as a fresh statement would.
        if (expected >= 0 && params.size() != expected)
            throw fallaDeSqlite(nullptr, SQLITE_RANGE, carpeta, QStringLiteral("Parameter count mismatch"), sql);
        for (qsizetype i = 0; i < params.size(); ++i)
            q.bindValue(static_cast<int>(i), params[i]);
        if (!q.exec()) {
            DbError falla = fallaDeConsulta(carpeta, q, sql);
            q.finish();
            throw falla;
        }
        expected = params.size();
    }
    ~Run() { q_.finish(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

private:
    QSqlQuery& q_;
};

// A value the toolkit binds as Null.
bool esNulo(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime: return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate: return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime: return !static_cast<const QTime*>(v.constData())->isValid();
    default: return false;
    }
}

// Binds one value as the toolkit's driver does: whole numbers of the int and
// long long kinds and doubles as numbers, bytes as a blob, anything else as
// its text (a qint16 too: the column's type turns it back into a number).
int vincular(sqlite3_stmt* s, int i, const QVariant& v)
{
    if (esNulo(v))
        return sqlite3_bind_null(s, i);
    const auto texto = [&](const QString& t) {
        return sqlite3_bind_text16(s, i, t.utf16(), static_cast<int>(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    };
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const auto* b = static_cast<const QByteArray*>(v.constData());
        return sqlite3_bind_blob(s, i, b->constData(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool: return sqlite3_bind_int(s, i, v.toInt());
    case QMetaType::Double: return sqlite3_bind_double(s, i, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(s, i, v.toLongLong());
    case QMetaType::QDateTime: return texto(v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime: return texto(v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    case QMetaType::QString: {
        // The list of values outlives the run.
        const auto* t = static_cast<const QString*>(v.constData());
        return sqlite3_bind_text16(s, i, t->utf16(), static_cast<int>(t->size() * sizeof(QChar)), SQLITE_STATIC);
    }
    default: return texto(v.toString());
    }
}

// True for a statement that changes the tables or columns a kept statement
// may have been prepared over.
bool changesSchema(const QString& sql)
{
    static const char* const words[] = {"CREATE", "ALTER", "DROP", "ATTACH", "DETACH"};
    const QString t = sql.trimmed();
    for (const char* w : words)
        if (t.startsWith(QLatin1String(w), Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

QString textoGrabacionFallida(const QString& falla, const QString& sinCambios, const DbError& e)
{
    if (dynamic_cast<const GrabacionEnDuda*>(&e))
        return QStringLiteral("ERROR: %1. El disco informó un error y no se pudo comprobar si los datos quedaron "
                              "grabados: revíselos antes de volver a grabarlos.%2%3")
            .arg(falla, kCrLf, e.text());
    return QStringLiteral("ERROR: %1; %2.%3%4").arg(falla, sinCambios, kCrLf, e.text());
}

Database::Database()
    : statements_(std::make_unique<Statements>()), connName_(QStringLiteral("torven-%1").arg(g_connCounter++))
{
}

void Database::changed() { generation_ = ++g_generation; }

Database::Statement& Database::prepared(const QString& sql)
{
    if (Statement* s = statements_->cache.object(sql))
        return *s;
    auto s = std::make_unique<Statement>(handle());
    s->query.setForwardOnly(true);
    if (!s->query.prepare(sql))
        throw fallaDeConsulta(carpetaDeFallas(), s->query, sql);
    Statement* p = s.get();
    statements_->cache.insert(sql, s.release());
    return *p;
}

Database::Escritura& Database::escritura(const QString& sql)
{
    if (Escritura* e = statements_->escrituras.object(sql))
        return *e;
    if (!sqlite_)
        throw fallaDeSqlite(nullptr, SQLITE_MISUSE, carpetaDeFallas(), QStringLiteral("Driver not loaded"), sql);
    auto e = std::make_unique<Escritura>();
    const void* resto = nullptr;
    if (sqlite3_prepare16_v3(sqlite_, sql.utf16(), static_cast<int>((sql.size() + 1) * sizeof(QChar)),
                             SQLITE_PREPARE_PERSISTENT, &e->stmt, &resto) != SQLITE_OK)
        throw fallaDeSqlite(sqlite_, carpetaDeFallas(), sql);
    // One statement per call, as the toolkit's driver asks.
    if (resto && !QString(static_cast<const QChar*>(resto)).trimmed().isEmpty())
        throw fallaDeSqlite(nullptr, SQLITE_MISUSE, carpetaDeFallas(), QStringLiteral("Unable to execute multiple statements at a time"), sql);
    e->cambiaEsquema = changesSchema(sql);
    Escritura* p = e.get();
    statements_->escrituras.insert(sql, e.release());
    return *p;
}

Database::Escritura& Database::escribir(const QString& sql, const QVariantList& params)
{
    Escritura& e = escritura(sql);
    sqlite3_stmt* s = e.stmt;
    // Reset when the run ends, whatever happens: no statement stays open.
    struct Reinicio {
        sqlite3_stmt* s;
        ~Reinicio()
        {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    } reinicio{s};
    if (sqlite3_bind_parameter_count(s) != params.size())
        throw fallaDeSqlite(nullptr, SQLITE_RANGE, carpetaDeFallas(), QStringLiteral("Parameter count mismatch"), sql);
    for (qsizetype i = 0; i < params.size(); ++i)
        if (vincular(s, static_cast<int>(i) + 1, params[i]) != SQLITE_OK)
            throw fallaDeSqlite(sqlite_, carpetaDeFallas(), sql);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // SQLite's message names what failed once the statement is reset.
        sqlite3_reset(s);
        throw fallaDeSqlite(sqlite_, carpetaDeFallas(), sql);
    }
    return e;
}

void Database::olvidarSentencias()
{
    conControl_ = -1;
    statements_->cache.clear();
    statements_->escrituras.clear();
}

Database::~Database() { close(); }

Database& Database::instance()
{
    // Never destroyed: the program closes it before QApplication ends.
    static Database* db = new Database;
    return *db;
}

QSqlDatabase Database::handle() const { return QSqlDatabase::database(connName_, false); }

bool Database::isOpen() const
{
    return QSqlDatabase::contains(connName_) && handle().isOpen();
}

QString Database::mainPath() const { return QDir(dataDir_).filePath(QString::fromLatin1(kMainFile)); }
QString Database::publicPath() const { return QDir(dataDir_).filePath(QString::fromLatin1(kPublicFile)); }

void Database::open(const QString& dataDir, const QString& carpetaNombrada)
{
    close();
    changed();
    dataDir_ = QDir(dataDir).absolutePath();
    carpetaDeFallas_ = carpetaNombrada.isEmpty() ? dataDir_ : QDir(carpetaNombrada).absolutePath();
    for (const QString& path : {mainPath(), publicPath()})
        if (!QFileInfo(path).isFile())
            throw DbError(QStringLiteral("No se encuentra el archivo de datos %1.").arg(QDir::toNativeSeparators(path)));

    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connName_);
        d.setDatabaseName(mainPath());
        if (!d.open()) {
            DbError falla = fallaDeConexion(carpetaDeFallas(), d, mainPath());
            d = QSqlDatabase();
            QSqlDatabase::removeDatabase(connName_);
            throw falla;
        }
        sqlite_ = manejoDe(d.driver());
    }
    try {
        exec(QStringLiteral("ATTACH DATABASE ? AS pub"), {publicPath()});
        // A commit that spans attached files is atomic only with the rollback journal,
        // and survives a power cut only when each commit reaches the disk.
        exec(QStringLiteral("PRAGMA main.journal_mode=DELETE"));
        exec(QStringLiteral("PRAGMA pub.journal_mode=DELETE"));
        exec(QStringLiteral("PRAGMA main.synchronous=FULL"));
        exec(QStringLiteral("PRAGMA pub.synchronous=FULL"));
        exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kEsperaOcupado));
        // Probe that both files are SQLite databases.
        select(QStringLiteral("SELECT count(*) FROM main.sqlite_master"));
        select(QStringLiteral("SELECT count(*) FROM pub.sqlite_master"));
    } catch (...) {
        close();
        throw;
    }
}

std::optional<EncabezadoBase> leerEncabezadoBase(const QByteArray& c, QString* porque)
{
    const auto refusar = [&](const QString& texto) {
        if (porque)
            *porque = texto;
        return std::nullopt;
    };
    if (c.size() < 100 || !c.startsWith(QByteArray("SQLite format 3\0", 16)))
        return refusar(QStringLiteral("no tiene el encabezado de un archivo de datos"));
    const auto* b = reinterpret_cast<const uchar*>(c.constData());
    EncabezadoBase e;
    e.pagina = qFromBigEndian<quint16>(b + 16);
    if (e.pagina == 1)
        e.pagina = 65536;
    if (e.pagina < 512 || (e.pagina & (e.pagina - 1)) != 0)
        return refusar(QStringLiteral("su encabezado da páginas de %1 bytes, un tamaño que ningún archivo de datos "
                                      "puede tener")
                           .arg(e.pagina));
    const qint64 paginas = qFromBigEndian<quint32>(b + 28);
    if (paginas > 0 && qFromBigEndian<quint32>(b + 24) == qFromBigEndian<quint32>(b + 92))
        e.paginas = paginas;
    return e;
}

QString faltaDeTamano(const QByteArray& primeros, qint64 tamano)
{
    QString porque;
    const auto e = leerEncabezadoBase(primeros, &porque);
    if (!e)
        return porque;
    if (tamano % e->pagina != 0)
        return QStringLiteral("su tamaño (%1 bytes) no es un número entero de páginas de %2 bytes; el archivo está "
                              "incompleto")
            .arg(tamano)
            .arg(e->pagina);
    // Pages beyond the header's count are no part of the file's contents:
    // SQLite reads the file by its header.  A compaction that committed but
    // was ended before it shortened the file leaves them.
    if (e->paginas && *e->paginas * e->pagina > tamano) {
        const qint64 tiene = tamano / e->pagina;
        const QString suyas = QStringLiteral("su encabezado dice %1; el archivo está incompleto").arg(*e->paginas);
        return tiene == 1 ? QStringLiteral("tiene 1 página y ") + suyas
                          : QStringLiteral("tiene %1 páginas y %2").arg(tiene).arg(suyas);
    }
    return {};
}

QString faltaDeTamanoEn(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return {};
    return faltaDeTamano(f.read(100), f.size());
}

namespace {
// faltaDeTamano of the data file of `schema` on `h`, read through the
// descriptor SQLite keeps of it; an empty file lacks nothing.
QString faltaDeTamanoAbierto(sqlite3* h, const char* schema)
{
    const qint64 tamano = tamanoAbierto(h, schema);
    if (tamano <= 0)
        return {};
    QByteArray primeros(static_cast<qsizetype>(std::min<qint64>(tamano, 100)), '\0');
    if (leerAbierto(h, schema, tamano, 0, primeros.data(), primeros.size()) != primeros.size())
        return {};
    return faltaDeTamano(primeros, tamano);
}

// The size of a data file against its header, told naming the file.
QString textoIncompleto(const QString& path, const QString& falta)
{
    return frase(QStringLiteral("El archivo de datos %1 está dañado: %2").arg(QDir::toNativeSeparators(path), falta));
}

// A failure that says what is wrong with the file itself (its pages, or
// no database at all), not with the disk or with who holds it.
bool esDano(const DbError& e)
{
    const int primario = e.codigo() & 0xff;
    return primario == SQLITE_CORRUPT || primario == SQLITE_NOTADB;
}
}  // namespace

bool DbError::enUso() const
{
    const int primario = codigo_ & 0xff;
    return primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
}

namespace {
// How far a data file is looked at: its size against its header alone, or
// SQLite's quick check too.
enum class Revision { Tamano, Completa };

// Looks at the data file `path` on a connection of its own, holding SQLite's
// read lock of the file throughout (waited for as long as the program's
// connection waits): another program's commit writes page 1, with the new
// page count, before the pages that grow the file, so a size read without
// the lock may find a sound file short.  A file another program holds is
// told as in use, never as damaged.  Returns how many tables it holds (0
// when only the size was looked at).
int revisar(const QString& path, Revision hasta)
{
    const QString name = QStringLiteral("torven-revision-%1").arg(g_connCounter++);
    const QString carpeta = QFileInfo(path).absolutePath();
    int tablas = 0;
    QString dano;                   // what is wrong with the file itself
    std::optional<DbError> falla;   // anything else (the disk, another program)
    const auto anotar = [&](const DbError& e) {
        if (esDano(e))
            dano = e.text();
        else
            falla = e;
    };
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(path);
        // The same wait for another program's lock as the program's own connection.
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(Database::kEsperaOcupado));
        const auto fallaDe = [&](const QSqlQuery& q) { return fallaDeConsulta(carpeta, q, {}, path); };
        if (!d.open()) {
            anotar(fallaDeConexion(carpeta, d, path));
        } else {
            QSqlQuery q(d);
            // One read from here to the end: the read lock taken by the
            // header's read is held until it ends.  Reading the header
            // plays back a journal that a program that died left (its pages
            // make the file whole again).  Only then is the size looked at,
            // before a page missing at the end is read as damage, and a
            // header that is no data file's is told as such; both through
            // the connection's own descriptor, since closing one of this
            // program's would let go of the lock.  A file another program
            // holds is not looked at further.
            std::optional<DbError> sinCabecera;
            if (!q.exec(QStringLiteral("BEGIN")) || !q.exec(QStringLiteral("PRAGMA schema_version")))
                sinCabecera = fallaDe(q);
            q.finish();
            if (sinCabecera && !esDano(*sinCabecera))
                falla = sinCabecera;
            else if (const QString falta = faltaDeTamanoAbierto(manejoDe(d.driver()), "main"); !falta.isEmpty())
                dano = textoIncompleto(path, falta);
            else if (sinCabecera)
                dano = sinCabecera->text();
            // The schema: a file that is no database fails here.
            const auto sano = [&] { return hasta == Revision::Completa && dano.isEmpty() && !falla; };
            if (sano() &&
                (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")) || !q.next()))
                anotar(fallaDe(q));
            if (sano()) {
                tablas = q.value(0).toInt();
                q.finish();
                if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
                    anotar(fallaDe(q));
                } else {
                    // SQLite's lines name the damage ("Page 169: ..."); the
                    // user is told the file and its first damaged page.
                    QStringList problemas;
                    while (q.next()) {
                        const QString linea = q.value(0).toString();
                        if (linea != QLatin1String("ok") && problemas.size() < 3)
                            problemas << linea;
                    }
                    if (!problemas.isEmpty())
                        dano = textoFallaDeRevision(path, problemas, carpeta, path);
                    else if (q.lastError().isValid())
                        anotar(fallaDe(q));
                }
            }
            q.finish();
            // Nothing was written: ending the read lets go of the lock.
            q.exec(QStringLiteral("ROLLBACK"));
            q.finish();
            d.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!dano.isEmpty())
        throw ArchivoDanado(path, dano);
    if (falla)
        throw *falla;
    return tablas;
}
}  // namespace

void Database::revisarTamano(const QString& path)
{
    // An empty or missing file lacks nothing, and no connection is to make one.
    if (QFileInfo(path).size() > 0)
        revisar(path, Revision::Tamano);
}

int Database::revisarArchivo(const QString& path) { return revisar(path, Revision::Completa); }

void Database::close()
{
    if (QSqlDatabase::contains(connName_)) {
        {
            QSqlDatabase d = handle();
            if (d.isOpen()) {
                while (depth_ > 0)
                    rollback();
                soltarArchivos();
                // Kept statements go before the connection they were prepared on.
                olvidarSentencias();
                d.close();
            }
        }
        olvidarSentencias();  // also when the connection never opened
        QSqlDatabase::removeDatabase(connName_);
    }
    sqlite_ = nullptr;
    depth_ = 0;
    changed();
}

void Database::checkFault(const QString& sql)
{
    if (puntoDeCorte("sql"))
        throw fallaDeSqlite(nullptr, SQLITE_IOERR, carpetaDeFallas(), QStringLiteral("disk I/O error (provocado)"), sql);
    if (failCountdown_ < 0)
        return;
    if (failCountdown_ == 0) {
        failCountdown_ = -1;
        throw fallaDeSqlite(nullptr, SQLITE_IOERR, carpetaDeFallas(), QStringLiteral("Falla provocada"), sql);
    }
    --failCountdown_;
}

qint64 Database::exec(const QString& sql, const QVariantList& params)
{
    checkFault(sql);
    changed();
    const bool cambiaEsquema = escribir(sql, params).cambiaEsquema;
    const qint64 n = sqlite3_changes(sqlite_);
    // The column lists read by kept statements may have changed: prepare anew.
    if (cambiaEsquema)
        olvidarSentencias();
    return n;
}

qint64 Database::insert(const QString& sql, const QVariantList& params)
{
    checkFault(sql);
    changed();
    escribir(sql, params);
    return sqlite3_last_insert_rowid(sqlite_);
}

Rows Database::select(const QString& sql, const QVariantList& params)
{
    Statement& s = prepared(sql);
    Run run(s.query, s.params, carpetaDeFallas(), sql, params);
    Rows out;
    while (s.query.next())
        out.emplace_back(s.query.record());
    return out;
}

std::optional<Row> Database::first(const QString& sql, const QVariantList& params)
{
    Statement& s = prepared(sql);
    Run run(s.query, s.params, carpetaDeFallas(), sql, params);
    if (s.query.next())
        return Row(s.query.record());
    return std::nullopt;
}

std::optional<QVariant> Database::scalar(const QString& sql, const QVariantList& params)
{
    Statement& s = prepared(sql);
    Run run(s.query, s.params, carpetaDeFallas(), sql, params);
    if (s.query.next())
        return s.query.value(0);
    return std::nullopt;
}

bool Database::exists(const QString& sql, const QVariantList& params) { return first(sql, params).has_value(); }

void Database::execScript(const QString& script)
{
    // Statements of our own schema text, separated by ";" at the end of a line.
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("--")) || line.isEmpty())
            continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            exec(current.trimmed());
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        exec(current.trimmed());
}

void Database::retenerArchivos(Retencion r)
{
    if (!sqlite_ || depth_ > 0 || retenidos_)
        throw fallaDeSqlite(nullptr, SQLITE_MISUSE, carpetaDeFallas(),
                            QStringLiteral("retención de los archivos dentro de una transacción"), {});
    // A journal played back changes what the files hold.
    changed();
    const auto correr = [this](const char* sql) { return sqlite3_exec(sqlite_, sql, nullptr, nullptr, nullptr); };
    // The write lock of every file at once; the read lock of each is
    // taken by its first read.
    const char* const pasos[] = {r == Retencion::Escritura ? "BEGIN IMMEDIATE" : "BEGIN",
                                 "SELECT count(*) FROM main.sqlite_master", "SELECT count(*) FROM pub.sqlite_master"};
    for (const char* sql : pasos)
        if (correr(sql) != SQLITE_OK) {
            DbError falla = fallaDeSqlite(sqlite_, carpetaDeFallas(), QString::fromLatin1(sql));
            if (!sqlite3_get_autocommit(sqlite_))
                correr("ROLLBACK");
            throw falla;
        }
    retenidos_ = true;
}

void Database::soltarArchivos()
{
    if (!retenidos_)
        return;
    retenidos_ = false;
    // Nothing was written: ending the transaction lets go of the locks.
    if (sqlite_ && !sqlite3_get_autocommit(sqlite_) &&
        sqlite3_exec(sqlite_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
        anotarDetalle(QStringLiteral("%1 [ROLLBACK]").arg(QString::fromUtf8(sqlite3_errmsg(sqlite_))));
}

std::optional<LecturaDeArchivo> Database::lecturaRetenida(const QString& ruta) const
{
    const QFileInfo archivo(ruta);
    if (!retenidos_ || QDir(archivo.absolutePath()) != QDir(dataDir_))
        return std::nullopt;
    const char* esquema = archivo.fileName() == QLatin1String(kMainFile)     ? "main"
                          : archivo.fileName() == QLatin1String(kPublicFile) ? "pub"
                                                                              : nullptr;
    if (!esquema)
        return std::nullopt;
    const qint64 tamano = tamanoAbierto(sqlite_, esquema);
    return LecturaDeArchivo{tamano, [this, esquema, tamano](qint64 desde, char* buf, qint64 n) {
                                return leerAbierto(sqlite_, esquema, tamano, desde, buf, n);
                            }};
}

void Database::compactar(const QString& schema)
{
    struct CarpetaTemporal {
        char* antes = sqlite3_temp_directory;
        explicit CarpetaTemporal(const QString& carpeta)
        {
            sqlite3_temp_directory = sqlite3_mprintf("%s", QFile::encodeName(carpeta).constData());
        }
        ~CarpetaTemporal()
        {
            sqlite3_free(sqlite3_temp_directory);
            sqlite3_temp_directory = antes;
        }
    } temporal(dataDir_);
    exec(QStringLiteral("VACUUM %1").arg(schema == QLatin1String("pub") ? QStringLiteral("pub") : QStringLiteral("main")));
}

void Database::begin()
{
    // Each file is locked for writing at its first write (one program holds
    // the data folder): a transaction that writes one file commits that file
    // alone, and only one that writes both pays for the journal naming both.
    if (depth_ == 0) {
        esperarEscritores();
        exec(QStringLiteral("BEGIN"));
    } else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
    ++depth_;
}

void Database::esperarEscritores()
{
    if (!sqlite_)
        return;
    // Both files' write locks, taken and let go at once: SQLite waits its
    // while for another program's writer here, where no read of the
    // transaction holds a file yet.  (Kept for the whole transaction, they
    // would make every commit one over both files.)
    const auto correr = [this](const char* sql) { return sqlite3_exec(sqlite_, sql, nullptr, nullptr, nullptr); };
    if (correr("BEGIN IMMEDIATE") != SQLITE_OK) {
        DbError falla = fallaDeSqlite(sqlite_, carpetaDeFallas(), QStringLiteral("BEGIN IMMEDIATE"));
        if (!sqlite3_get_autocommit(sqlite_))
            correr("ROLLBACK");
        throw falla;
    }
    if (correr("ROLLBACK") != SQLITE_OK)
        throw fallaDeSqlite(sqlite_, carpetaDeFallas(), QStringLiteral("ROLLBACK"));
}

void Database::commit()
{
    if (depth_ <= 0)
        throw fallaDeSqlite(nullptr, SQLITE_MISUSE, carpetaDeFallas(), QStringLiteral("commit sin transacción"), {});
    --depth_;
    // Commit itself never takes part in a provoked failure.
    struct SinFallaProvocada {
        int& cuenta;
        const int antes;
        ~SinFallaProvocada() { cuenta = antes; }
    } sinFalla{failCountdown_, std::exchange(failCountdown_, -1)};
    if (depth_ > 0) {
        try {
            exec(QStringLiteral("RELEASE sp%1").arg(depth_));
        } catch (...) {
            ++depth_;
            throw;
        }
        return;
    }
    std::vector<Ficha> fichas;
    try {
        fichas = escribirFichas();
    } catch (...) {
        ++depth_;
        throw;
    }
    fallaDeDisco_.clear();
    try {
        // A commit over both files first writes a journal naming the two
        // file journals ("kelmora.db-mj..."); SQLite makes it with the
        // mode of any new file (0644 less the umask), not with the data
        // file's owner-only mode as it does the file journals.
        struct SoloDueno {
            mode_t antes = ::umask(077);
            ~SoloDueno() { ::umask(antes); }
        } soloDueno;
        exec(QStringLiteral("COMMIT"));
    } catch (const DbError& e) {
        conControl_ = -1;
        // SQLite ends the transaction itself on an I/O error; one it left
        // open (a busy file) took no effect and is ended here.
        if (sqlite_ && !sqlite3_get_autocommit(sqlite_)) {
            try {
                exec(QStringLiteral("ROLLBACK"));
            } catch (const DbError&) {
            }
            if (!sqlite3_get_autocommit(sqlite_)) {
                ++depth_;
                throw;
            }
        }
        switch (leerFichas(fichas)) {
        case Efecto::Grabado:
            fallaDeDisco_ = e.text();
            MessageService::show(
                QStringLiteral("ATENCION: Los datos se grabaron, pero el disco informó un error al terminar de "
                               "grabarlos. No los grabe de nuevo: ya están guardados.%1Conviene revisar el disco y "
                               "hacer una copia de seguridad.%1%2")
                    .arg(kCrLf, e.text()),
                kTitle, MsgIcon::Exclamation);
            return;
        case Efecto::EnDuda: throw GrabacionEnDuda(e.text(), e.errnoDisco(), e.detalle(), e.codigo());
        case Efecto::NoGrabado: throw;
        }
    }
}

namespace {
const char* const kFichas[2][2] = {{"main", Database::kTablaControl}, {"pub", Database::kTablaControlPub}};

bool hayTablaControl(Database& db, int i)
{
    return db.exists(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ?")
                         .arg(QLatin1String(kFichas[i][0])),
                     {QString::fromLatin1(kFichas[i][1])});
}
}  // namespace

void Database::crearTablasDeControl()
{
    for (int i = 0; i < 2; ++i)
        if (!hayTablaControl(*this, i))
            exec(QStringLiteral("CREATE TABLE %1.%2 (id INTEGER PRIMARY KEY, ficha INTEGER NOT NULL)")
                     .arg(QLatin1String(kFichas[i][0]), QLatin1String(kFichas[i][1])));
}

std::vector<Database::Ficha> Database::escribirFichas()
{
    std::vector<Ficha> out;
    if (!sqlite_)
        return out;
    if (conControl_ < 0) {
        conControl_ = 0;
        for (int i = 0; i < 2; ++i)
            if (hayTablaControl(*this, i))
                conControl_ |= 1 << i;
    }
    for (int i = 0; i < 2; ++i) {
        Ficha f{kFichas[i][0], kFichas[i][1], 0};
        // Only a file the transaction wrote: one written alone stays a
        // commit of that file alone.
        if (!(conControl_ & (1 << i)) || sqlite3_txn_state(sqlite_, f.schema) != SQLITE_TXN_WRITE)
            continue;
        sqlite3_randomness(sizeof f.valor, &f.valor);
        f.valor = (f.valor & 0x7fffffffffffffffLL) | 1;
        exec(QStringLiteral("INSERT OR REPLACE INTO %1.%2 (id, ficha) VALUES (1, ?)")
                 .arg(QLatin1String(f.schema), QLatin1String(f.tabla)),
             {f.valor});
        out.push_back(f);
    }
    return out;
}

Database::Efecto Database::leerFichas(const std::vector<Ficha>& fichas)
{
    if (fichas.empty())
        return Efecto::NoGrabado;
    size_t iguales = 0;
    try {
        for (const Ficha& f : fichas) {
            const auto v = scalar(QStringLiteral("SELECT ficha FROM %1.%2 WHERE id = 1")
                                      .arg(QLatin1String(f.schema), QLatin1String(f.tabla)));
            if (v && v->toLongLong() == f.valor)
                ++iguales;
        }
    } catch (const DbError&) {
        return Efecto::EnDuda;
    }
    if (iguales == fichas.size())
        return Efecto::Grabado;
    // Each file holds either its token or the one before: a commit that
    // took effect in one file only cannot happen, but is not called undone.
    return iguales == 0 ? Efecto::NoGrabado : Efecto::EnDuda;
}

void Database::rollback()
{
    if (depth_ <= 0)
        return;
    --depth_;
    const int saved = failCountdown_;
    failCountdown_ = -1;
    try {
        if (depth_ == 0) {
            // A table this transaction made (or dropped) goes back with it.
            conControl_ = -1;
            exec(QStringLiteral("ROLLBACK"));
        } else {
            exec(QStringLiteral("ROLLBACK TO sp%1").arg(depth_));
            exec(QStringLiteral("RELEASE sp%1").arg(depth_));
        }
    } catch (...) {
        failCountdown_ = saved;
        throw;
    }
    failCountdown_ = saved;
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            db_.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    db_.commit();
    done_ = true;
}

}  // namespace torven
