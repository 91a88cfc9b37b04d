#pragma once
// Loading the reference tables from the institute's workbooks: the daily
// interest indices (Indice), the due dates (VencObligNorm), the
// representative value of a teacher's salary (VRSD) and the teaching levels
// (NivelEnseñanza).
//
// A run reads one sheet whose first row names the columns.  A row with an
// empty cell in any of the run's columns is skipped; the others update the
// row of the same key or are added (VRSD is emptied first and filled anew).
// Every row is checked before anything is written: whole numbers, days,
// months and years that form real dates from 1900 on, due-date month codes
// 1-22, indices and amounts not negative, a salary period that does not end
// before it starts.  The whole run is one transaction: a cell that does not
// convert or holds an impossible value, a missing sheet or column, an empty
// sheet, a failing write or a cancelled run leave every table as it was.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/LibroXls.h"

namespace torven {

enum class TablaReferencia { Indices, Vencimientos, VRSD, Niveles };

// The number shown after "ERROR " when a run fails (the opening failures of
// a workbook are 1 to 3, see ErrorLibro).
enum class ErrorImportacion {
    Ninguno = 0,
    FaltaHoja = 4,
    FaltaColumna = 5,
    HojaVacia = 6,
    CeldaInvalida = 7,      // a cell that does not convert, or holds an impossible value
    Grabacion = 8,
};

struct ResultadoImportacion {
    enum class Estado { Completa, Cancelada, Fallida };
    Estado estado = Estado::Completa;
    qint64 leidos = 0;        // data rows of the sheet
    qint64 incorporados = 0;  // rows added
    qint64 actualizados = 0;  // rows whose key was already there
    ErrorImportacion error = ErrorImportacion::Ninguno;
    QString detalle;          // what failed, and at which row of the sheet
};

// Told before each row (1-based) of `total`; returning false cancels the run.
using ProgresoImportacion = std::function<bool(qint64 fila, qint64 total)>;

struct DefinicionImportacion {
    QString hoja;
    QStringList columnas;      // every one must be filled for a row to count
    QString textoIncorporados;
    QString textoActualizados;
    QString textoFallo;        // follows "ERROR " and the number
};

const DefinicionImportacion& Definicion(TablaReferencia tabla);

// The name of each table's workbook ("Indices.xls", "Vencimientos.xls",
// "VRSD.xls", "Nivel.xls").
QString NombreDeLibro(TablaReferencia tabla);
// Which workbook of the index, due-date and salary import a path names
// (the whole path, folders included, letter case ignored; the first name
// found in that order decides); nullopt when none.
std::optional<TablaReferencia> TablaDeRuta(const QString& ruta);
// Whether a path names the teaching-level workbook (letter case ignored).
bool EsRutaNiveles(const QString& ruta);

// Runs the import of `tabla` from the workbook in one transaction.
ResultadoImportacion Importar(TablaReferencia tabla, const LibroXls& libro, const ProgresoImportacion& progreso = {});

// The message after a completed run.
QString TextoTotales(TablaReferencia tabla, const ResultadoImportacion& r);
// The message after a failed run: the run's failure text, then what failed.
QString TextoFallo(TablaReferencia tabla, const ResultadoImportacion& r);
// The message when the workbook `ruta` cannot be opened, naming it.
QString TextoErrorApertura(ErrorLibro error, const QString& ruta);
// The message after a cancelled run.
QString TextoCancelada();

// Row writers of the runs (inside the caller's transaction).
void CargaIndices(qint16 dia, qint16 mes, qint16 anio, double indice);
void CargaVencimientos(qint16 mes, qint16 anio, const QDate& fecha);
void CargaVRSD(qint32 mmDesde, qint32 aaDesde, qint32 mmHasta, qint32 aaHasta, double importe);
void CargaNivelEnsenanza(qint16 cdNivel, const QString& dsNivel);
// Updaters of the row found by its key; they give the number of rows
// updated (0 when the key is not in the table).
qint64 ActualizarIndice(qint16 dia, qint16 mes, qint16 anio, double indice);
qint64 ActualizarVencimiento(qint16 mes, qint16 anio, const QDate& fecha);
qint64 ActualizarVRSD(qint32 mmDesde, qint32 aaDesde, qint32 mmHasta, qint32 aaHasta, double importe);
qint64 ActualizarNivelEnsenanza(qint16 cdNivel, const QString& dsNivel);

}  // namespace torven
