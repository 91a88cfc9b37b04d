// The workbook reader and the import runs: each kind of workbook in both
// formats, the rows it leaves, and the workbooks that must change nothing.
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "maintenance/ImportFixture.h"
#include "maintenance/ImportacionTablas.h"
#include "platform/LibroXls.h"
#include "shell/CodigosMes.h"

using namespace torven;
using namespace torven::test;

namespace {

// Reuses ImportTest only for libro() and the per-test folder dir.
class LibroXlsTest : public ImportTest {};

TEST_F(LibroXlsTest, ReadsTypedNullableCellsOfBothFormats)
{
    for (const char* f : {"biff8/Vencimientos.xls", "biff5/Vencimientos.xls"}) {
        SCOPED_TRACE(f);
        // Starts at an error value, so the Ninguno check proves that abrir wrote the
        // out-parameter.
        ErrorLibro e = ErrorLibro::NoSeLee;
        const auto l = LibroXls::abrir(libro(f), &e);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(e, ErrorLibro::Ninguno);
        // The expected version comes from the fixture's folder: "biff8/..." gives 8 and
        // "biff5/..." gives 5.
        EXPECT_EQ(l->versionBiff(), QString(f).startsWith("biff8") ? 8 : 5);
        EXPECT_EQ(l->hojas(), QStringList{"Vencimiento"});
        EXPECT_FALSE(l->hoja("Otra"));
        // Sheet lookup ignores case; the unknown "Otra" above gives an empty handle.
        const auto h = l->hoja("VENCIMIENTO");   // case ignored, as the names of columns
        ASSERT_TRUE(h);
        // Column names come from the sheet's first row; columna also ignores case and gives -1 for
        // a missing name.
        EXPECT_EQ(h->columnas, (QStringList{"mes", "anio", "fecha"}));
        EXPECT_EQ(h->columna("FECHA"), 2);
        EXPECT_EQ(h->columna("importe"), -1);
        ASSERT_EQ(h->filas.size(), 6u);
        // Whole numbers come back as qint64, not as double.
        EXPECT_EQ(h->celda(0, 0), QVariant::fromValue<qint64>(1));
        EXPECT_EQ(h->celda(3, 0), QVariant::fromValue<qint64>(13));
        EXPECT_EQ(h->celda(0, 2), QVariant(QDate(2030, 2, 10)));
        EXPECT_TRUE(h->celda(4, 2).isNull());
        // A row index past the data gives a null value instead of failing.
        EXPECT_TRUE(h->celda(99, 0).isNull());
        // Maps a zero-based data row to the row number shown in the spreadsheet: 4 gives 6. The
        // error texts below name the second data row "fila 3" in the same way.
        EXPECT_EQ(HojaLibro::filaEnPlanilla(4), 6);
    }
    // Decimals and accented text.
    const auto v = LibroXls::abrir(libro("biff5/vrsd.xls"))->hoja("vrsd");
    // Compared with EXPECT_DOUBLE_EQ because the decimal cells are read as double.
    EXPECT_DOUBLE_EQ(v->celda(0, 4).toDouble(), 10000.5);
    EXPECT_DOUBLE_EQ(v->celda(2, 4).toDouble(), 31234.56);
    const auto n = LibroXls::abrir(libro("biff8/Nivel.xls"))->hoja("Nivel");
    EXPECT_EQ(n->celda(2, 1), QVariant(QStringLiteral("ENSEÑANZA ARTÍSTICA")));
}

TEST_F(LibroXlsTest, RefusesWhatItCannotRead)
{
    // An empty file whose name is a valid workbook name must still be refused as not being a
    // workbook.
    QFile vacio(dir.filePath("Vencimientos.xls"));
    ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
    vacio.close();
    // Semicolon-separated text saved under a .xls name.
    QFile texto(dir.filePath("Texto-VRSD.xls"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("mmdesde;aadesde;mmhasta;aahasta;importe\n1;2020;0;0;100\n");
    texto.close();
    const struct {
        QString ruta;
        ErrorLibro error;
    } casos[] = {
        {dir.filePath("no-esta/Indices.xls"), ErrorLibro::NoSeLee},
        {dir.path(), ErrorLibro::NoSeLee},
        {vacio.fileName(), ErrorLibro::NoEsXls},
        {texto.fileName(), ErrorLibro::NoEsXls},
        {libro("malos/Xlsx-Indices.xls"), ErrorLibro::NoEsXls},
        // Excel 5.0/95 book marked UTF-16: its texts would come back garbled.
        {libro("malos/Utf16-Nivel.xls"), ErrorLibro::Ilegible},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        // Starts at Ninguno, so each case must set its own error for the check to pass.
        ErrorLibro e = ErrorLibro::Ninguno;
        EXPECT_EQ(LibroXls::abrir(c.ruta, &e), nullptr);
        EXPECT_EQ(e, c.error);
    }
    // Only the first line of the text, the part before "\r\n", is checked here.
    EXPECT_EQ(TextoErrorApertura(ErrorLibro::NoEsXls, "/x/Indices.xls").section("\r\n", 0, 0), "ERROR 2. Error al abrir el archivo.");
}

class ImportacionTest : public ImportTest {
protected:
    // An unreadable fixture is reported once here and yields a default result, so the checks that
    // follow fail instead of dereferencing null.
    ResultadoImportacion importar(TablaReferencia t, const QString& relativo, const ProgresoImportacion& p = {})
    {
        const auto l = LibroXls::abrir(libro(relativo));
        EXPECT_NE(l, nullptr) << relativo.toStdString();
        return l ? Importar(t, *l, p) : ResultadoImportacion{};
    }
    // On failure it prints the result's detalle, which says why the run did not complete.
    static void totales(const ResultadoImportacion& r, qint64 leidos, qint64 incorporados, qint64 actualizados)
    {
        EXPECT_EQ(r.estado, ResultadoImportacion::Estado::Completa) << r.detalle.toStdString();
        EXPECT_EQ(r.leidos, leidos);
        EXPECT_EQ(r.incorporados, incorporados);
        EXPECT_EQ(r.actualizados, actualizados);
    }
};

TEST_F(ImportacionTest, PathsNameTheWorkbook)
{
    // The cases cover letter-case variants, folders that are named like workbooks, .xlsx, and near
    // names such as Niveles.xls and Indice.xls that match nothing.
    const struct {
        const char* ruta;
        std::optional<TablaReferencia> tabla;
        bool niveles;
    } casos[] = {
        {"/datos/Indices.xls", TablaReferencia::Indices, false},
        {"/datos/indices.xls", TablaReferencia::Indices, false},
        {"/datos/INDICES.XLS", TablaReferencia::Indices, false},
        {"/datos/Vencimientos.xls", TablaReferencia::Vencimientos, false},
        {"/datos/vencimientos.xls", TablaReferencia::Vencimientos, false},
        {"/datos/vrsd.xls", TablaReferencia::VRSD, false},
        {"/datos/Vrsd.XLS", TablaReferencia::VRSD, false},
        {"/Vencimientos.xls/Indices.xls", TablaReferencia::Indices, false},
        {"/Indices.xls/Vencimientos.xls", TablaReferencia::Indices, false},
        {"/datos/Nivel.xls", std::nullopt, true},
        {"/datos/nivel.xls", std::nullopt, true},
        {"/datos/NIVEL.XLS", std::nullopt, true},
        {"/datos/Niveles.xls", std::nullopt, false},
        {"/datos/Indice.xls", std::nullopt, false},
        {"/datos/Indices.xlsx", TablaReferencia::Indices, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta);
        EXPECT_EQ(TablaDeRuta(c.ruta), c.tabla);
        // The Nivel paths give no TablaReferencia but are recognised by EsRutaNiveles; a path can
        // match neither.
        EXPECT_EQ(EsRutaNiveles(c.ruta), c.niveles);
    }
}

TEST_F(ImportacionTest, TheDeliveredIndicesLoadWholeAndASecondRunUpdatesEveryRow)
{
    // A snapshot of the delivered 13424 index rows; the import must rebuild them exactly.
    const QStringList entregados = indices();
    ASSERT_EQ(entregados.size(), 13424);
    // With the table emptied first, every row of the workbook has to count as incorporated.
    db().exec("DELETE FROM Indice");
    QElapsedTimer reloj;
    reloj.start();
    const ResultadoImportacion r = importar(TablaReferencia::Indices, "biff8/Indices.xls");
    // Only the import is timed, not the snapshot or the comparison.
    const qint64 ms = reloj.elapsed();
    totales(r, 13424, 13424, 0);
    EXPECT_EQ(indices(), entregados);
    EXPECT_EQ(TextoTotales(TablaReferencia::Indices, r),
              "La cantidad de REGISTROS leídos es : 13424\nLa cantidad de INDICES incorporados es: 13424\n"
              "La cantidad de INDICES actualizados es: 0");
    // The time goes into the test report as a property and is also printed to the console.
    RecordProperty("import_ms", static_cast<int>(ms));
    std::printf("13424 indices imported in %lld ms\n", static_cast<long long>(ms));

    // A second run finds every row already present: 0 incorporated, 13424 updated, and the
    // contents unchanged.
    totales(importar(TablaReferencia::Indices, "biff8/Indices.xls"), 13424, 0, 13424);
    EXPECT_EQ(indices(), entregados);
}

TEST_F(ImportacionTest, EachWorkbookInBothFormatsLeavesItsRows)
{
    for (const char* formato : {"biff8/", "biff5/"}) {
        SCOPED_TRACE(formato);
        // Fresh data files for each format, so the biff5 pass starts from the same rows as the
        // biff8 pass and the counts stay the same.
        db().close();
        dir.remove();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        openDataFiles(dir.path());
        const QString f = QString::fromLatin1(formato);
        // The two formats differ in the VRSD file name and in whether accents survive in the level
        // names.
        const bool b8 = f == "biff8/";

        // Due dates: four new, one skipped for its empty date, one updated.
        const qint64 antes = count("VencObligNorm");
        const ResultadoImportacion v = importar(TablaReferencia::Vencimientos, f + "Vencimientos.xls");
        // Six rows read: 4 incorporated plus 1 updated, and the sixth is the one skipped.
        totales(v, 6, 4, 1);
        EXPECT_EQ(count("VencObligNorm"), antes + 4);
        // filas appends the table argument to the SELECT as it is, so a WHERE clause can ride
        // along. Code 1 of 1991 shows its updated date here.
        EXPECT_EQ(filas("VencObligNorm WHERE nu_anio IN (1991, 2030) AND cd_mes IN (1, 2, 3, 4, 13)", "nu_anio, cd_mes"),
                  (QStringList{"1|1991|1991-02-12", "2|1991|1991-03-10", "3|1991|1991-04-10", "4|1991|1991-05-10",
                               "13|1991|1991-07-10",
                               "1|2030|2030-02-10", "2|2030|2030-03-11", "3|2030|2030-04-10", "13|2030|2030-07-15"}));
        EXPECT_EQ(TextoTotales(TablaReferencia::Vencimientos, v),
                  "La cantidad de REGISTROS leídos es : 6\nLa cantidad de VENCIMIENTOS incorporados es: 4\n"
                  "La cantidad de VENCIMIENTOS actualizados es: 1");

        // Salary values: the table replaced; the open period as 0 and 0 kept, as empty cells lost; a
        // repeated start replaces the earlier row of the workbook.
        const ResultadoImportacion s = importar(TablaReferencia::VRSD, f + (b8 ? "VRSD.xls" : "vrsd.xls"));
        // Five rows read and 3 + 1 written; the repeated start counts as an update.
        totales(s, 5, 3, 1);
        // The leading "id|" is stripped because vrsd_id is generated, so only the data columns are
        // compared. The open period shows as "2023|0|0".
        EXPECT_EQ(filas("VRSD", "vrsd_id").replaceInStrings(QRegularExpression("^\\d+\\|"), ""),
                  (QStringList{"1|2015|12|2019|10000.5", "1|2020|6|2021|25000", "1|2023|0|0|31234.56"}));
        EXPECT_EQ(TextoTotales(TablaReferencia::VRSD, s),
                  "La cantidad de REGISTROS leídos es : 5\nLa cantidad de valores incorporados al almacén del 'Valor "
                  "Representativo Salario Docente' es: 3\nLa cantidad de valores actualizados en el almacén del 'Valor "
                  "Representativo Salario Docente' es: 1");

        // Teaching levels: 1 and 3 renamed (3 twice, the last name stays), 9 and 11 added, 10 skipped.
        const QStringList otros = filas("\"NivelEnseñanza\" WHERE cd_ens NOT IN (1, 3, 9, 10, 11)", "cd_ens");
        const ResultadoImportacion n = importar(TablaReferencia::Niveles, f + "Nivel.xls");
        // Six rows read: 2 added (9, 11), 3 updates (1 once, 3 twice) and 10 skipped.
        totales(n, 6, 2, 3);
        // The biff5 fixture yields the level name without accents, the biff8 one with them.
        EXPECT_EQ(filas("\"NivelEnseñanza\" WHERE cd_ens IN (1, 3, 9, 10, 11)", "cd_ens"),
                  (QStringList{"1|INICIAL", "3|SECUNDARIO",
                               b8 ? QStringLiteral("9|ENSEÑANZA ARTÍSTICA") : QStringLiteral("9|ENSENANZA ARTISTICA"),
                               "11|2024"}));
        // Levels that the workbook does not name keep exactly the rows from before the run.
        EXPECT_EQ(filas("\"NivelEnseñanza\" WHERE cd_ens NOT IN (1, 3, 9, 10, 11)", "cd_ens"), otros);
        EXPECT_EQ(TextoTotales(TablaReferencia::Niveles, n),
                  "La cantidad de registros leídos del archivo Nivel.xls es : 6\nla cantidad de registros copiados al "
                  "sistema es: 2\nLa cantidad de registros actualizados al sistema es: 3");
    }
    // The Excel 5.0/95 indices: three new days.
    totales(importar(TablaReferencia::Indices, "biff5/Indices.xls"), 3, 3, 0);
    // Runs after the loop, on the files left by the biff5 pass; the rows are ordered by day.
    EXPECT_EQ(filas("Indice WHERE nu_anio = 2031", "nu_dia"),
              (QStringList{"1|1|2031|1.25", "2|1|2031|1.2625", "3|1|2031|1.275"}));
}

TEST_F(ImportacionTest, AFailingWorkbookChangesNothingAndSaysWhy)
{
    // Each error kind carries its own number in the headline: CeldaInvalida 7, FaltaHoja 4,
    // FaltaColumna 5 and HojaVacia 6.
    const struct {
        TablaReferencia tabla;
        const char* libro;
        ErrorImportacion error;
        const char* detalle;
        const char* mensaje;
    } casos[] = {
        {TablaReferencia::Indices, "malos/CeldaMala-Indices.xls", ErrorImportacion::CeldaInvalida,
         "Hoja \"Indice\", fila 4, columna \"dia\": \"dos\" no es un número entero de -32768 a 32767.",
         "ERROR 7. La actualización de indices no se completó."},
        {TablaReferencia::Vencimientos, "malos/HojaErronea-Vencimientos.xls", ErrorImportacion::FaltaHoja,
         "El libro no tiene la hoja \"Vencimiento\".", "ERROR 4. La actualización de vencimientos no se completó."},
        {TablaReferencia::VRSD, "malos/SinImporte-VRSD.xls", ErrorImportacion::FaltaColumna,
         "La primera fila de la hoja \"vrsd\" no tiene la columna \"importe\".",
         "ERROR 5. La actualización del almacén del 'Valor Representativo Salario Docente' no se completó."},
        {TablaReferencia::Niveles, "malos/Vacia-Nivel.xls", ErrorImportacion::HojaVacia,
         "La hoja \"Nivel\" no tiene filas de datos.",
         "ERROR 6. La actualización de los niveles de enseñanza no se completó."},
        // A workbook of another table: its sheet is not there.
        {TablaReferencia::Niveles, "biff8/VRSD.xls", ErrorImportacion::FaltaHoja, "El libro no tiene la hoja \"Nivel\".",
         "ERROR 4. La actualización de los niveles de enseñanza no se completó."},
    };
    // All four tables are captured once; no failing case may change any of them.
    const QList<QStringList> antes = todas();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.libro);
        const ResultadoImportacion r = importar(c.tabla, c.libro);
        EXPECT_EQ(r.estado, ResultadoImportacion::Estado::Fallida);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.detalle, QString::fromUtf8(c.detalle));
        // The user's text is the table's headline, then "\r\n", then the same detalle.
        EXPECT_EQ(TextoFallo(c.tabla, r), QString::fromUtf8(c.mensaje) + "\r\n" + QString::fromUtf8(c.detalle));
        EXPECT_EQ(todas(), antes);
    }
}

// A value that no reference row may hold refuses the whole workbook before
// anything is written, naming the sheet, the row and the column.  Each
// workbook holds a sound row before the bad one.
TEST_F(ImportacionTest, AnImpossibleValueRefusesTheWholeWorkbook)
{
    using T = TablaReferencia;
    const struct {
        T tabla;
        const char* libro;
        const char* detalle;
    } casos[] = {
        {T::Indices, "Dia45-Indices.xls", "Hoja \"Indice\", fila 3, columna \"dia\": \"45\" no es un día del mes 1 de 2032, que tiene 31 días."},
        {T::Indices, "Dia0-Indices.xls", "Hoja \"Indice\", fila 3, columna \"dia\": \"0\" no es un día del mes 1 de 2032, que tiene 31 días."},
        {T::Indices, "30Febrero-Indices.xls", "Hoja \"Indice\", fila 3, columna \"dia\": \"30\" no es un día del mes 2 de 2032, que tiene 29 días."},
        {T::Indices, "Mes13-Indices.xls", "Hoja \"Indice\", fila 3, columna \"mes\": \"13\" no es un mes de 1 a 12."},
        {T::Indices, "AnioNegativo-Indices.xls", "Hoja \"Indice\", fila 3, columna \"anio\": \"-5\" no es un año de 1900 a 9999."},
        {T::Indices, "Anio1899-Indices.xls", "Hoja \"Indice\", fila 3, columna \"anio\": \"1899\" no es un año de 1900 a 9999."},
        {T::Indices, "IndiceNegativo-Indices.xls", "Hoja \"Indice\", fila 3, columna \"indice\": \"-3\" es negativo; no puede serlo."},
        {T::Vencimientos, "Codigo0-Vencimientos.xls", "Hoja \"Vencimiento\", fila 3, columna \"mes\": \"0\" no es un código de mes de 1 a 22."},
        {T::Vencimientos, "Codigo23-Vencimientos.xls", "Hoja \"Vencimiento\", fila 3, columna \"mes\": \"23\" no es un código de mes de 1 a 22."},
        // The reader gives 01/01/1900 for a date cell of any earlier day.
        {T::Vencimientos, "Fecha1899-Vencimientos.xls", "Hoja \"Vencimiento\", fila 3, columna \"fecha\": \"01/01/1900\" no es una fecha posterior al 01/01/1900."},
        {T::Vencimientos, "FechaTexto1899-Vencimientos.xls", "Hoja \"Vencimiento\", fila 3, columna \"fecha\": \"31/12/1899\" no es una fecha posterior al 01/01/1900."},
        {T::Vencimientos, "FechaTexto30Febrero-Vencimientos.xls", "Hoja \"Vencimiento\", fila 3, columna \"fecha\": \"30/02/2032\" no es una fecha (día/mes/año)."},
        {T::VRSD, "MesDesde13-VRSD.xls", "Hoja \"vrsd\", fila 3, columna \"mmdesde\": \"13\" no es un mes de 1 a 12."},
        {T::VRSD, "MesHasta13-VRSD.xls", "Hoja \"vrsd\", fila 3, columna \"mmhasta\": \"13\" no es un mes de 1 a 12 (sólo el período abierto lleva 0 en \"mmhasta\" y en \"aahasta\")."},
        {T::VRSD, "MedioAbierto-VRSD.xls", "Hoja \"vrsd\", fila 3, columna \"mmhasta\": \"0\" no es un mes de 1 a 12 (sólo el período abierto lleva 0 en \"mmhasta\" y en \"aahasta\")."},
        {T::VRSD, "TerminaAntes-VRSD.xls", "Hoja \"vrsd\", fila 3, columna \"aahasta\": el período termina (5/2020) antes de empezar (6/2021)."},
        {T::VRSD, "ImporteNegativo-VRSD.xls", "Hoja \"vrsd\", fila 3, columna \"importe\": \"-1\" es negativo; no puede serlo."},
    };
    // A single snapshot before every case, so a row written by any refused workbook would show up.
    const QList<QStringList> antes = todas();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.libro);
        const ResultadoImportacion r = importar(c.tabla, QStringLiteral("valores/") + c.libro);
        EXPECT_EQ(r.estado, ResultadoImportacion::Estado::Fallida);
        // Every impossible value uses the number 7, the same as an unreadable cell, followed by
        // the table's own failure text from Definicion.
        EXPECT_EQ(TextoFallo(c.tabla, r), QStringLiteral("ERROR 7") + Definicion(c.tabla).textoFallo + "\r\n" +
                                              QString::fromUtf8(c.detalle));
        EXPECT_EQ(todas(), antes);
    }
    // The bounds themselves are sound values: the first day of 1900 as a
    // day, month and year, an index of 0, an amount of 0 and a period of one
    // month.
    const auto sana = [&](T tabla, const QString& libroSano) {
        const ResultadoImportacion r = importar(tabla, libroSano);
        EXPECT_EQ(r.estado, ResultadoImportacion::Estado::Completa) << r.detalle.toStdString();
    };
    // Year 1900, month 1, day 1 and index 0 all sit on the bounds and are accepted.
    sana(T::Indices, "valores/Limites-Indices.xls");
    EXPECT_EQ(filas("Indice WHERE nu_anio = 1900", "nu_dia"), QStringList({"1|1|1900|0"}));
    sana(T::VRSD, "valores/Limites-VRSD.xls");
    // The table is replaced, so only the two rows of Limites remain: a one-month period (3/2020 to
    // 3/2020) with amount 0, and an open period.
    EXPECT_EQ(filas("VRSD", "vrsd_id").replaceInStrings(QRegularExpression("^\\d+\\|"), ""),
              (QStringList{"3|2020|3|2020|0", "4|2020|0|0|10"}));
}

TEST_F(ImportacionTest, AFailedWriteOrACancelRollsTheWholeRunBack)
{
    const QList<QStringList> antes = todas();
    // The salary table is emptied first: a write failing at the third row brings the old rows back.
    db().failAfter(4);
    ResultadoImportacion r = importar(TablaReferencia::VRSD, "biff8/VRSD.xls");
    EXPECT_EQ(r.estado, ResultadoImportacion::Estado::Fallida);
    EXPECT_EQ(r.error, ErrorImportacion::Grabacion);
    // The detail names the row whose write failed.
    EXPECT_TRUE(r.detalle.startsWith("Fila ")) << r.detalle.toStdString();
    EXPECT_EQ(todas(), antes);

    // Cancelled at the fifth row of the delivered indices.
    QList<qint64> vistas;
    // The callback gets the current row and the total for each row, and returning false stops the
    // run.
    r = importar(TablaReferencia::Indices, "biff8/Indices.xls", [&](qint64 fila, qint64 total) {
        EXPECT_EQ(total, 13424);
        vistas << fila;
        // This returns true for rows 1 to 4 and false at 5, so exactly five calls prove that
        // nothing runs after the stop.
        return fila < 5;
    });
    EXPECT_EQ(r.estado, ResultadoImportacion::Estado::Cancelada);
    EXPECT_EQ(vistas, (QList<qint64>{1, 2, 3, 4, 5}));
    // A cancelled run keeps none of the rows written before the stop.
    EXPECT_EQ(todas(), antes);
}

TEST_F(ImportacionTest, ReadsKeptFromTheTablesDropAfterAnImport)
{
    // Reads the date once, as it was before the import, before the import changes it.
    EXPECT_EQ(FechaVencimiento(1, 1991), QDate(1991, 2, 10));
    totales(importar(TablaReferencia::Vencimientos, "biff8/Vencimientos.xls"), 6, 4, 1);
    // The updated date is seen, so the value read earlier was dropped by the import; 513 shows
    // that a row new in the workbook is read too.
    EXPECT_EQ(FechaVencimiento(1, 1991), QDate(1991, 2, 12));
    EXPECT_EQ(FechaVencimiento(13, 2030), QDate(2030, 7, 15));
}

}  // namespace
