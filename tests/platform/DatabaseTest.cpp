#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include "Discos.h"
#include "TestSupport.h"
#include "TextoDelUsuario.h"
#include "platform/DiscoConFallas.h"

using namespace torven;
using torven::test::DataTest;

class DatabaseTest : public DataTest {};

TEST_F(DatabaseTest, RollbackUndoesWritesInBothFiles)
{
    const qint64 ddjj = count("DDJJ"), boleta = count("Boleta");
    {
        Transaction tx(db());
        db().insert("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio) VALUES (?,?,?)", {1, 3, 2024});
        db().exec("INSERT INTO Boleta (id, ds_Nombre) VALUES (?,?)", {1, "X"});
        EXPECT_EQ(count("DDJJ"), ddjj + 1);
        EXPECT_EQ(count("Boleta"), boleta + 1);
    }  // not committed
    EXPECT_EQ(count("DDJJ"), ddjj);
    EXPECT_EQ(count("Boleta"), boleta);

    // Committed writes reach both files, and survive reopening.
    {
        Transaction tx(db());
        db().insert("INSERT INTO DDJJ (nu_unidad) VALUES (?)", {7});
        db().exec("INSERT INTO Boleta (id) VALUES (?)", {7});
        tx.commit();
    }
    db().close();
    openDataFiles(dir.path());
    EXPECT_EQ(count("DDJJ"), ddjj + 1);
    EXPECT_EQ(count("Boleta"), boleta + 1);
}

TEST_F(DatabaseTest, FailureInTheMiddleRollsBackAndNestedLevelsAreSavepoints)
{
    test::DetallesAnotados detalles;
    db().failAfter(2);   // BEGIN and the first insert go through
    try {
        Transaction tx(db());
        db().exec("INSERT INTO Pago (nu_unidad) VALUES (1)");
        db().exec("INSERT INTO BoletaPlan (nu_unidad) VALUES (1)");  // provoked failure
        tx.commit();
        FAIL() << "expected a failure";
    } catch (const DbError& e) {
        // The user's words; the statement where it fell goes to the technical text.
        EXPECT_EQ(e.text(), "Falló el disco de la carpeta " + QDir::toNativeSeparators(dir.path()) +
                                ": no se pudo leer o escribir en él.");
        EXPECT_EQ(detalles.lista(), QStringList({"Falla provocada [INSERT INTO BoletaPlan (nu_unidad) VALUES (1)]"}));
        EXPECT_EQ(e.detalle(), detalles.lista().value(0));
    }
    EXPECT_EQ(count("Pago"), 0);
    EXPECT_EQ(count("BoletaPlan"), 0);

    Transaction outer(db());
    db().exec("INSERT INTO Pago (nu_unidad) VALUES (1)");
    {
        Transaction inner(db());
        db().exec("INSERT INTO Pago (nu_unidad) VALUES (2)");
    }  // inner rolled back alone
    outer.commit();
    EXPECT_EQ(count("Pago"), 1);
    EXPECT_EQ(db().transactionDepth(), 0);
}

// A brief lock of another program's does not fail a write, not even one
// that reads before it writes (SQLite gives such a transaction no wait of
// its own): the write waits for it.  A lock held longer is told as another
// program's, with nothing written.
TEST_F(DatabaseTest, AWriteWaitsForAnotherProgramsBriefLock)
{
    const auto escribir = [&] {
        Transaction tx(db());
        db().scalar("SELECT count(*) FROM Pago");
        db().exec("INSERT INTO Pago (nu_unidad) VALUES (1)");
        db().exec("INSERT INTO Boleta (id) VALUES (9)");
        tx.commit();
    };
    for (const QString& archivo : {db().mainPath(), db().publicPath()}) {
        SCOPED_TRACE(archivo.toStdString());
        db().exec("DELETE FROM Pago");
        db().exec("DELETE FROM Boleta");
        {
            test::OtroPrograma otro(archivo, "IMMEDIATE");
            ASSERT_TRUE(otro.listo());
            QElapsedTimer reloj;
            reloj.start();
            otro.soltarTras(600);
            EXPECT_NO_THROW(escribir());
            EXPECT_GE(reloj.elapsed(), 300);
        }
        EXPECT_EQ(count("Pago"), 1);
        EXPECT_EQ(count("Boleta"), 1);

        test::OtroPrograma otro(archivo, "IMMEDIATE");
        ASSERT_TRUE(otro.listo());
        QElapsedTimer reloj;
        reloj.start();
        try {
            escribir();
            ADD_FAILURE() << "written while another program held the file";
        } catch (const DbError& e) {
            EXPECT_GE(reloj.elapsed(), Database::kEsperaOcupado - 100);
            EXPECT_TRUE(e.enUso());
            EXPECT_EQ(e.text(), "Otro programa está usando los archivos de datos de la carpeta " +
                                    QDir::toNativeSeparators(dir.path()) + ": ciérrelo y vuelva a intentar.");
        }
        otro.soltar();
        EXPECT_EQ(count("Pago"), 1);
        EXPECT_EQ(count("Boleta"), 1);
    }
}

// SQLite reports a disk I/O error on COMMIT in both cases; only in the first
// did the commit take effect.
TEST_F(DatabaseTest, AFailedCommitOverBothFilesIsCalledSavedExactlyWhenItTookEffect)
{
    using test::FallaDisco;
    struct Caso {
        FallaDisco falla;
        bool grabado;
    };
    // What SQLite reports, in the user's words.
    const QString fallaDelDisco =
        "Falló el disco de la carpeta " + QDir::toNativeSeparators(dir.path()) + ": no se pudo leer o escribir en él.";
    for (const Caso& c : {Caso{FallaDisco::SincronizarTrasBorrarDiario, true}, Caso{FallaDisco::BorrarDiario, false}}) {
        SCOPED_TRACE(c.grabado ? "committed" : "not committed");
        test::DiscoConFallas disco;
        MessageService::clear();
        const qint64 pagos = count("Pago"), boletas = count("BoletaPlan");
        disco.armar(c.falla);
        bool lanzo = false;
        try {
            Transaction tx(db());
            db().exec("INSERT INTO Pago (nu_unidad) VALUES (1)");
            db().exec("INSERT INTO BoletaPlan (nu_unidad) VALUES (1)");
            tx.commit();
        } catch (const DbError& e) {
            lanzo = true;
            EXPECT_EQ(dynamic_cast<const GrabacionEnDuda*>(&e), nullptr);
            EXPECT_EQ(textoGrabacionFallida("No se pudo grabar el pago", "no se grabó ningún dato", e),
                      "ERROR: No se pudo grabar el pago; no se grabó ningún dato.\r\n" + e.text());
            EXPECT_EQ(e.text(), fallaDelDisco) << e.text().toStdString();
        }
        EXPECT_TRUE(disco.fallo());
        EXPECT_EQ(lanzo, !c.grabado);
        EXPECT_EQ(db().transactionDepth(), 0);
        // What the files hold, read afresh.
        db().open(dir.path());
        EXPECT_EQ(count("Pago"), pagos + (c.grabado ? 1 : 0));
        EXPECT_EQ(count("BoletaPlan"), boletas + (c.grabado ? 1 : 0));
        if (c.grabado) {
            EXPECT_EQ(db().fallaDeDisco(), fallaDelDisco);
            ASSERT_EQ(MessageService::shown().size(), 1u);
            EXPECT_TRUE(MessageService::lastText().startsWith(
                "ATENCION: Los datos se grabaron, pero el disco informó un error al terminar de grabarlos. "
                "No los grabe de nuevo: ya están guardados."))
                << MessageService::lastText().toStdString();
        } else {
            EXPECT_TRUE(MessageService::shown().empty());
        }
        // The connection goes on as before.
        Transaction tx(db());
        db().exec("INSERT INTO Pago (nu_unidad) VALUES (2)");
        tx.commit();
        EXPECT_TRUE(db().fallaDeDisco().isEmpty());
    }
}

// The commit took effect, but the files cannot be read to find that out:
// the user is told to look before saving again, never that nothing was saved.
TEST_F(DatabaseTest, ACommitWhoseOutcomeCannotBeReadIsToldAsInDoubt)
{
    test::DiscoConFallas disco;
    disco.armar(test::FallaDisco::SincronizarTrasBorrarDiarioSinLectura);
    try {
        Transaction tx(db());
        db().exec("INSERT INTO Pago (nu_unidad) VALUES (1)");
        db().exec("INSERT INTO BoletaPlan (nu_unidad) VALUES (1)");
        tx.commit();
        ADD_FAILURE() << "expected a failure";
    } catch (const GrabacionEnDuda& e) {
        const QString t = textoGrabacionFallida("No se pudo grabar el pago", "no se grabó ningún dato", e);
        EXPECT_TRUE(t.startsWith("ERROR: No se pudo grabar el pago. El disco informó un error y no se pudo comprobar "
                                 "si los datos quedaron grabados: revíselos antes de volver a grabarlos.\r\n"))
            << t.toStdString();
        EXPECT_FALSE(t.contains("ningún dato"));
    }
    EXPECT_TRUE(disco.fallo());
    EXPECT_EQ(db().transactionDepth(), 0);
    disco.desarmar();
    db().open(dir.path());
    EXPECT_EQ(count("Pago"), 1);
    EXPECT_EQ(count("BoletaPlan"), 1);
}

// The token goes only into the files a transaction wrote: a write of one
// file stays a commit of that file alone (no journal naming both).
TEST_F(DatabaseTest, TheCommitTokenKeepsAOneFileWriteAOneFileCommit)
{
    test::DiscoConFallas disco;
    const auto ficha = [&](const char* schema, const char* tabla) {
        return db().scalar(QStringLiteral("SELECT ficha FROM %1.%2").arg(schema, tabla)).value_or(QVariant()).toLongLong();
    };
    const qint64 principal = ficha("main", Database::kTablaControl), publico = ficha("pub", Database::kTablaControlPub);
    {
        Transaction tx(db());
        db().exec("INSERT INTO Pago (nu_unidad) VALUES (1)");
        tx.commit();
    }
    EXPECT_EQ(disco.diariosComunes(), 0);
    EXPECT_NE(ficha("main", Database::kTablaControl), principal);
    EXPECT_EQ(ficha("pub", Database::kTablaControlPub), publico);
    {
        Transaction tx(db());
        db().exec("INSERT INTO Pago (nu_unidad) VALUES (1)");
        db().exec("INSERT INTO BoletaPlan (nu_unidad) VALUES (1)");
        tx.commit();
    }
    EXPECT_EQ(disco.diariosComunes(), 1);
    EXPECT_NE(ficha("pub", Database::kTablaControlPub), publico);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(Database::kTablaControl))->toInt(), 1);
}

TEST_F(DatabaseTest, ValuesRoundTripAsTheStoredFormatsSay)
{
    const qint64 id = db().insert(
        "INSERT INTO UnidadAportante (ds_Nombre, dt_Caratulacion, sn_Medio, nu_Numero) VALUES (?,?,?,?)",
        {"O'HIGGINS \"N° 1\"; DROP TABLE DDJJ", dbDate(emptyDate()), dbBool(true), QVariant()});
    auto r = db().first("SELECT * FROM unidadaportante WHERE NU_UNIDAD = ?", {id});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text("ds_nombre"), "O'HIGGINS \"N° 1\"; DROP TABLE DDJJ");
    EXPECT_EQ(r->value("dt_Caratulacion").toString(), "1899-12-30");
    EXPECT_TRUE(isEmptyDate(r->date("dt_Caratulacion")));
    EXPECT_TRUE(r->yesNo("sn_Medio"));
    EXPECT_FALSE(r->yesNo("sn_fax1"));            // Yes/No is never Null
    EXPECT_TRUE(r->isNull("nu_Numero"));          // Null stays Null ...
    EXPECT_EQ(r->integer("nu_Numero"), 0);        // ... and reads as 0 where a number is wanted
    EXPECT_TRUE(r->isNull("dt_Caratulacion") == false);
    EXPECT_FALSE(r->date("ds_Mail").isValid());   // Null date is no date
    EXPECT_THROW(r->value("no_such_column"), DbError);
}

TEST_F(DatabaseTest, KeptStatementsFollowSchemaChangesAndRefuseAnotherCountOfValues)
{
    db().exec("CREATE TABLE Kept (a INTEGER, b TEXT)");
    db().exec("INSERT INTO Kept (a, b) VALUES (?, ?)", {1, "uno"});
    const QString sql = "SELECT * FROM Kept WHERE a = ?";
    ASSERT_EQ(db().select(sql, {1}).size(), 1u);

    // The same text again after a column was added sees the new column.
    db().exec("ALTER TABLE Kept ADD COLUMN c DOUBLE");
    db().exec("UPDATE Kept SET c = ? WHERE a = ?", {2.5, 1});
    const auto r = db().first(sql, {1});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->number("c"), 2.5);

    // A kept statement does not remember the values of its last run.
    EXPECT_THROW(db().select(sql), DbError);
    EXPECT_THROW(db().select(sql, {1, 2}), DbError);
    EXPECT_EQ(db().select(sql, {2}).size(), 0u);

    // A read left after its first row holds nothing open: the table can go.
    EXPECT_TRUE(db().first("SELECT a FROM Kept"));
    db().exec("DROP TABLE Kept");
    EXPECT_THROW(db().select(sql, {1}), DbError);

    // A failed write leaves the statement usable for the next call.
    db().exec("CREATE TABLE Kept (a INTEGER PRIMARY KEY, b TEXT)");
    db().exec("INSERT INTO Kept (a, b) VALUES (?, ?)", {1, "uno"});
    EXPECT_THROW(db().exec("INSERT INTO Kept (a, b) VALUES (?, ?)", {1, "otra"}), DbError);
    db().exec("INSERT INTO Kept (a, b) VALUES (?, ?)", {2, "dos"});
    EXPECT_EQ(count("Kept"), 2);
}

// Writes run straight on SQLite; what they store and what a failure says
// must be what the toolkit's own binding gives for the same values.
TEST_F(DatabaseTest, WritesStoreAndFailAsTheToolkitsBindingDoes)
{
    db().exec("CREATE TABLE Ligado (camino TEXT, x, UNIQUE (camino, x))");  // x: no type, the value keeps its own
    const QVariant valores[] = {
        QVariant(), QVariant(QMetaType(QMetaType::QString)), QString(""), QString("Peña \"1\"; x"), 5, true, false,
        QVariant::fromValue<qint16>(-7), QVariant::fromValue<quint16>(7), QVariant::fromValue<qint64>(1LL << 40),
        QVariant::fromValue<quint32>(4000000000u), QVariant::fromValue<quint64>(1ULL << 63), 2.5, 1.25f,
        QDate(2024, 3, 1), QDate(), QDateTime(QDate(2024, 3, 1), QTime(10, 11, 12, 13)), QDateTime(),
        QTime(10, 11, 12), QTime(), QByteArray("a\0b", 3), QByteArray(), dbDate(QDate()), dbBool(true),
    };
    QSqlQuery kit(db().handle());
    ASSERT_TRUE(kit.prepare("INSERT INTO Ligado (camino, x) VALUES ('toolkit', ?)"));
    for (const QVariant& v : valores) {
        db().exec("INSERT INTO Ligado (camino, x) VALUES ('directo', ?)", {v});
        kit.addBindValue(v);
        ASSERT_TRUE(kit.exec()) << kit.lastError().text().toStdString();
        const auto par = db().select("SELECT typeof(x) AS t, quote(x) AS q FROM Ligado WHERE rowid >= "
                                     "(SELECT max(rowid) - 1 FROM Ligado) ORDER BY rowid");
        ASSERT_EQ(par.size(), 2u);
        EXPECT_EQ(par[0].text("t").toStdString(), par[1].text("t").toStdString()) << v.typeName();
        EXPECT_EQ(par[0].text("q").toStdString(), par[1].text("q").toStdString()) << v.typeName();
        db().exec("DELETE FROM Ligado");
    }
    kit.finish();

    // A refused write is told in the same words on both roads; SQLite's
    // own words and the statement go to the technical text.
    db().exec("INSERT INTO Ligado (camino, x) VALUES (?, ?)", {"a", 1});
    test::DetallesAnotados detalles;
    const QString sql = "INSERT INTO Ligado (camino, x) VALUES (?, ?)";
    QString directo;
    try {
        db().exec(sql, {"a", 1});
    } catch (const DbError& e) {
        directo = e.text();
    }
    QSqlQuery q(db().handle());
    ASSERT_TRUE(q.prepare(sql));
    q.addBindValue("a");
    q.addBindValue(1);
    ASSERT_FALSE(q.exec());
    EXPECT_EQ(directo, fallaDeConsulta(dir.path(), q, sql).text());
    EXPECT_EQ(directo, "No se pudieron usar los archivos de datos de la carpeta " + QDir::toNativeSeparators(dir.path()) +
                           " (error 2067 del motor de datos).");
    const QString tecnico = "UNIQUE constraint failed: Ligado.camino, Ligado.x [" + sql + "]";
    EXPECT_EQ(detalles.lista(), QStringList({tecnico, tecnico}));
    q.finish();
    // Two statements in one call, another count of values and bad SQL are refused.
    EXPECT_THROW(db().exec("DELETE FROM Ligado; DELETE FROM Ligado"), DbError);
    EXPECT_THROW(db().exec(sql, {"b"}), DbError);
    EXPECT_THROW(db().exec("INSERT INTO NoHay (a) VALUES (?)", {1}), DbError);
    EXPECT_EQ(count("Ligado"), 1);
    const qint64 nueva = db().insert(sql, {"b", 2});
    EXPECT_EQ(nueva, db().scalar("SELECT max(rowid) FROM Ligado")->toLongLong());
}

TEST_F(DatabaseTest, GenerationChangesOnWritesAndReopeningOnly)
{
    const quint64 g = db().generation();
    db().select("SELECT * FROM mes");
    db().first("SELECT cd FROM mes WHERE cd = ?", {1});
    EXPECT_EQ(db().generation(), g);
    db().exec("UPDATE mes SET ds = ds WHERE cd = ?", {1});
    const quint64 g2 = db().generation();
    EXPECT_NE(g2, g);
    db().insert("INSERT INTO DDJJ (nu_unidad) VALUES (?)", {1});
    EXPECT_NE(db().generation(), g2);
    const quint64 g3 = db().generation();
    db().close();
    openDataFiles(dir.path());
    EXPECT_NE(db().generation(), g3);
    // Another connection never shares a generation with this one.
    Database other;
    EXPECT_NE(other.generation(), db().generation());
}

TEST_F(DatabaseTest, ParsedDatesMatchTheStoredForm)
{
    struct Caso { const char* texto; QDate esperada; };
    const Caso casos[] = {
        {"2024-02-29", {2024, 2, 29}}, {"2023-02-29", {}}, {"2024-13-01", {}}, {" 2024-01-05 ", {2024, 1, 5}},
        {"2024-01-05 10:11:12", {2024, 1, 5}}, {"05/01/2024", {}}, {"abcd-ef-gh", {}}, {"", {}},
        {"1899-12-30", {1899, 12, 30}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(parseDbDate(QString::fromLatin1(c.texto)), c.esperada) << c.texto;
    EXPECT_FALSE(parseDbDate(QVariant()).isValid());
}

TEST_F(DatabaseTest, DeletedKeysAreNeverGivenAgain)
{
    const qint64 a = db().insert("INSERT INTO DDJJ (nu_unidad) VALUES (1)");
    db().exec("DELETE FROM DDJJ WHERE id_boleta = ?", {a});
    const qint64 b = db().insert("INSERT INTO DDJJ (nu_unidad) VALUES (1)");
    EXPECT_GT(b, a);
}

TEST_F(DatabaseTest, FilesUseTheRollbackJournalAndAreOwnerOnly)
{
    EXPECT_EQ(db().scalar("PRAGMA main.journal_mode")->toString(), "delete");
    EXPECT_EQ(db().scalar("PRAGMA pub.journal_mode")->toString(), "delete");
    for (const QString& f : {db().mainPath(), db().publicPath()}) {
        const auto p = QFile::permissions(f);
        EXPECT_TRUE(p & QFileDevice::ReadOwner);
        EXPECT_FALSE(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) << f.toStdString();
    }
}

TEST(DatabaseOpen, ANonDatabaseFileIsReportedAndNotOverwritten)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("kelmora.db"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a database file, just text that must survive");
    f.close();
    EXPECT_THROW(openDataFiles(dir.path()), DbError);
    EXPECT_FALSE(Database::instance().isOpen());
    QFile g(dir.filePath("kelmora.db"));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_TRUE(g.readAll().startsWith("this is not a database"));
}
