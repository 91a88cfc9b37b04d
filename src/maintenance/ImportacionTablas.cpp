/*
 * Turns the rows of one workbook sheet into records of one of four reference tables (indices, due
 * dates, VRSD periods, teaching levels) and writes them. Importar takes the sheet and its required
 * columns from Definicion. It reads every row through ColumnasHoja and LectorFila into a Registro
 * with LeerFila, and only when all rows pass does it open one transaction and hand each record to
 * GrabarFila. GrabarFila updates the row with the record's key, or else inserts it. A bad cell
 * throws CeldaInvalida and a write error throws DbError; Fallo turns both into a failed result,
 * and the Texto functions word results for the windows.
 */
#include "maintenance/ImportacionTablas.h"

#include <QDir>

#include <QDateTime>
#include <QTime>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/Database.h"
#include "platform/MessageService.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

// A cell that does not hold what its column needs.
struct CeldaInvalida {
    // The full sentence shown to the user, already naming sheet, row and column; Importar passes
    // it unchanged into the result.
    QString detalle;
};

// How a cell appears in messages: doubles go through NumeroConComa, dates and times use
// day/month/year and 24-hour form, and anything else uses QVariant's own text, so a null cell
// gives the empty text.
QString TextoDeCelda(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double: return NumeroConComa(v.toDouble());
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return v.toString();
    }
}

// Bounds used to read a cell as a 16- or 32-bit number before it is narrowed, so an out-of-range
// value is refused with a message instead of being wrapped by the cast.
constexpr qint64 kMin16 = std::numeric_limits<qint16>::min();
constexpr qint64 kMax16 = std::numeric_limits<qint16>::max();
constexpr qint64 kMin32 = std::numeric_limits<qint32>::min();
constexpr qint64 kMax32 = std::numeric_limits<qint32>::max();
// The years a reference row may name.
constexpr qint64 kPrimerAnio = 1900;
constexpr qint64 kUltimoAnio = 9999;
// A workbook's date cell holding 01/01/1900 may stand for any earlier day
// as well (the reader gives that day for every serial number up to 1), so a
// due date is taken from the day after on.
const QDate kPrimeraFecha(1900, 1, 1);

// The sheet column of each column a run reads, found by name once per run
// (a sheet of daily indices has some 13,000 records).
class ColumnasHoja {
public:
    // Each name is resolved once here; de then scans this short list, so reading thousands of rows
    // does not ask the sheet for a column on every cell.
    ColumnasHoja(const HojaLibro& hoja, const QStringList& nombres) : hoja_(hoja)
    {
        for (const QString& n : nombres)
            columnas_.emplace_back(n, hoja.columna(n));
    }
    // -1 when the sheet lacks it.
    int de(const QString& nombre) const
    {
        for (const auto& [n, i] : columnas_)
            if (n == nombre)
                return i;
        // A name not given at construction is still found, by asking the sheet.
        return hoja_.columna(nombre);
    }

private:
    // Kept by reference: the sheet must outlive this object, as it does inside Importar.
    const HojaLibro& hoja_;
    std::vector<std::pair<QString, int>> columnas_;
};

// Reads the cells of one record by column name, each converted to what its
// table column holds and checked against its meaning; a cell that does not
// convert or means nothing possible throws CeldaInvalida naming the sheet,
// the row and the column.
class LectorFila {
public:
    // Holds references to the sheet and its column map, so it is only valid while both live; fila_
    // is the zero-based record index, turned into the sheet's row number only for messages.
    LectorFila(const HojaLibro& hoja, const ColumnasHoja& columnas, std::size_t fila)
        : hoja_(hoja), columnas_(columnas), fila_(fila)
    {
    }

    // A whole number from minimo to maximo; `que` names what it is ("un mes").
    qint64 entero(const QString& columna, qint64 minimo, qint64 maximo,
                  const QString& que = QStringLiteral("un número entero"), const QString& aclaracion = {}) const
    {
        const QVariant v = celda(columna);
        // A double is taken only when it is finite, whole and below 1e15 in size, so 12.0 gives 12
        // while 12.5 is refused. A text cell is trimmed first, so " 7 " gives 7. Other types,
        // empty cells included, leave n unset.
        std::optional<qint64> n;
        if (v.typeId() == QMetaType::LongLong) {
            n = v.toLongLong();
        } else if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
                n = static_cast<qint64>(d);
        } else if (v.typeId() == QMetaType::QString) {
            bool ok = false;
            const qint64 t = v.toString().trimmed().toLongLong(&ok);
            if (ok)
                n = t;
        }
        // The range is checked after conversion: with 1 to 12 and "un mes", a cell of 13 yields
        // "\"13\" no es un mes de 1 a 12." plus any aclaracion. falla throws, so *n is only read
        // when set and in range.
        if (!n || *n < minimo || *n > maximo)
            falla(columna, QStringLiteral("\"%1\" no es %2 de %3 a %4%5.")
                               .arg(TextoDeCelda(v), que)
                               .arg(minimo)
                               .arg(maximo)
                               .arg(aclaracion));
        return *n;
    }

    // A number; with `noNegativo`, from 0 up.
    double decimal(const QString& columna, bool noNegativo = false) const
    {
        const QVariant v = celda(columna);
        std::optional<double> n;
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double) {
            n = v.toDouble();
        } else if (v.typeId() == QMetaType::QString) {
            // A number typed as text, with "," or "." before its decimals and no thousands separator.
            QString t = v.toString().trimmed();
            // Text holding both ',' and '.' is refused, since one of them would be a thousands
            // separator. Otherwise a comma becomes a point, so "3,5" reads as 3.5 while "1.234,5"
            // fails.
            if (!(t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.')))) {
                bool ok = false;
                const double d = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                if (ok)
                    n = d;
            }
        }
        // Values that are not finite are refused along with text that did not parse.
        if (!n || !std::isfinite(*n))
            falla(columna, QStringLiteral("\"%1\" no es un número.").arg(TextoDeCelda(v)));
        // The sign is checked after the number, so a negative index gets its own message.
        if (noNegativo && *n < 0)
            falla(columna, QStringLiteral("\"%1\" es negativo; no puede serlo.").arg(TextoDeCelda(v)));
        return *n;
    }

    // A date after kPrimeraFecha.
    QDate fecha(const QString& columna) const
    {
        const QVariant v = celda(columna);
        QDate d;
        // Date-time cells keep only their date; text must be day/month/four-digit year, so
        // "5/3/2024" is 5 March 2024 while "2024-03-05" gives an invalid date.
        if (v.typeId() == QMetaType::QDate)
            d = v.toDate();
        else if (v.typeId() == QMetaType::QDateTime)
            d = v.toDateTime().date();
        else if (v.typeId() == QMetaType::QString)
            d = QDate::fromString(v.toString().trimmed(), QStringLiteral("d/M/yyyy"));
        if (!d.isValid())
            falla(columna, QStringLiteral("\"%1\" no es una fecha (día/mes/año).").arg(TextoDeCelda(v)));
        // 01/01/1900 itself is refused, since it cannot be told apart from earlier serial numbers;
        // 02/01/1900 is the first day accepted.
        if (d <= kPrimeraFecha)
            falla(columna, QStringLiteral("\"%1\" no es una fecha posterior al %2.")
                               .arg(TextoDeCelda(v), kPrimeraFecha.toString(QStringLiteral("dd/MM/yyyy"))));
        return d;
    }

    // A year, month and day that form a real calendar date from 1900 on;
    // the cell named is the first that does not fit.
    QDate diaMesAnio(const QString& colDia, const QString& colMes, const QString& colAnio) const
    {
        // Year, then month, are read first and throw when out of range, so DiasDelMes only
        // receives a valid month and year. The day is read within 16-bit bounds and then held to
        // the month's length; for example, 31 in month 4 is refused when DiasDelMes(4, anio) is
        // 30.
        const auto anio = static_cast<int>(anioDe(colAnio));
        const auto mes = static_cast<int>(mesDe(colMes));
        const auto dia = entero(colDia, kMin16, kMax16);
        if (dia < 1 || dia > DiasDelMes(mes, anio))
            falla(colDia, QStringLiteral("\"%1\" no es un día del mes %2 de %3, que tiene %4 días.")
                              .arg(dia)
                              .arg(mes)
                              .arg(anio)
                              .arg(DiasDelMes(mes, anio)));
        return QDate(anio, mes, static_cast<int>(dia));
    }
    // Month and year readers shared by every table; aclaracion is appended to the refusal message,
    // as the VRSD end period does.
    qint64 mesDe(const QString& columna, const QString& aclaracion = {}) const
    {
        return entero(columna, 1, 12, QStringLiteral("un mes"), aclaracion);
    }
    qint64 anioDe(const QString& columna, const QString& aclaracion = {}) const
    {
        return entero(columna, kPrimerAnio, kUltimoAnio, QStringLiteral("un año"), aclaracion);
    }

    // Any cell type is accepted as text, so a level description is never refused here.
    QString texto(const QString& columna) const { return TextoDeCelda(celda(columna)); }

    // A null cell in any listed column makes Importar skip the whole row, which is still counted
    // as read.
    bool algunaVacia(const QStringList& columnas) const
    {
        for (const QString& c : columnas)
            if (celda(c).isNull())
                return true;
        return false;
    }

    // Refuses the row for what `columna` holds.
    [[noreturn]] void falla(const QString& columna, const QString& que) const
    {
        // The row is reported through HojaLibro::filaEnPlanilla, the sheet's own numbering, not
        // the zero-based record index.
        throw CeldaInvalida{QStringLiteral("Hoja \"%1\", fila %2, columna \"%3\": %4")
                                .arg(hoja_.nombre)
                                .arg(HojaLibro::filaEnPlanilla(fila_))
                                .arg(columna, que)};
    }

private:
    // Importar has already refused any sheet lacking a required column before any row is read
    // through here.
    QVariant celda(const QString& columna) const { return hoja_.celda(fila_, columnas_.de(columna)); }
    const HojaLibro& hoja_;
    const ColumnasHoja& columnas_;
    std::size_t fila_;
};

// One complete record of a sheet, converted and checked.
struct Registro {
    // Slots by table: Indices day, month, year; Vencimientos month code, year; VRSD start month,
    // start year, end month, end year; Niveles the code only.
    qint32 n[4] = {};   // the whole numbers, in the order of the run's columns
    double valor = 0;   // index or amount
    QDate fecha;
    QString texto;
};

// Reads and checks one complete record.
Registro LeerFila(TablaReferencia tabla, const LectorFila& f)
{
    // Unused fields keep their defaults, so an open VRSD period keeps 0 as its end month and year.
    Registro r;
    switch (tabla) {
    case TablaReferencia::Indices: {
        // Day, month and year are taken from the checked QDate, so they always form a real
        // calendar day from 1900 to 9999.
        const QDate d = f.diaMesAnio(QStringLiteral("dia"), QStringLiteral("mes"), QStringLiteral("anio"));
        r.n[0] = d.day();
        r.n[1] = d.month();
        r.n[2] = d.year();
        r.valor = f.decimal(QStringLiteral("indice"), true);
        break;
    }
    case TablaReferencia::Vencimientos:
        // This month column accepts codes 1 to 22, not only calendar months, so mesDe is not used.
        r.n[0] = static_cast<qint32>(f.entero(QStringLiteral("mes"), 1, 22, QStringLiteral("un código de mes")));
        r.n[1] = static_cast<qint32>(f.anioDe(QStringLiteral("anio")));
        r.fecha = f.fecha(QStringLiteral("fecha"));
        break;
    case TablaReferencia::VRSD: {
        // A closed period has months 1-12; the open one, 0 and 0 as its end.
        const QString hasta = QStringLiteral("mmhasta");
        const QString aaHasta = QStringLiteral("aahasta");
        r.n[0] = static_cast<qint32>(f.mesDe(QStringLiteral("mmdesde")));
        r.n[1] = static_cast<qint32>(f.anioDe(QStringLiteral("aadesde")));
        // Both end cells are first read as any 32-bit number only to test for the open period; the
        // end is left unread only when both are 0.
        const bool abierto = f.entero(hasta, kMin32, kMax32) == 0 && f.entero(aaHasta, kMin32, kMax32) == 0;
        if (!abierto) {
            const QString aclaracion = QStringLiteral(" (sólo el período abierto lleva 0 en \"%1\" y en \"%2\")")
                                           .arg(hasta, aaHasta);
            // When just one end cell is 0, mesDe or anioDe refuses it, and the aclaracion says
            // that only the open period carries 0 in both.
            r.n[2] = static_cast<qint32>(f.mesDe(hasta, aclaracion));
            r.n[3] = static_cast<qint32>(f.anioDe(aaHasta, aclaracion));
            // Periods compare as (year, month) pairs: a start of 3/2024 with an end of 2/2024
            // gives (2024,2) < (2024,3), so the row is refused. An equal start and end passes.
            if (std::pair(r.n[3], r.n[2]) < std::pair(r.n[1], r.n[0]))
                f.falla(aaHasta, QStringLiteral("el período termina (%1/%2) antes de empezar (%3/%4).")
                                     .arg(r.n[2])
                                     .arg(r.n[3])
                                     .arg(r.n[0])
                                     .arg(r.n[1]));
        }
        r.valor = f.decimal(QStringLiteral("importe"), true);
        break;
    }
    case TablaReferencia::Niveles:
        r.n[0] = static_cast<qint32>(f.entero(QStringLiteral("cd_ens"), kMin16, kMax16));
        r.texto = f.texto(QStringLiteral("ds_ens"));
        break;
    }
    return r;
}

// Writes one record: the row of its key is updated when the table has one
// (true), else the record is added (false).
bool GrabarFila(TablaReferencia tabla, const Registro& r)
{
    // The narrowing loses nothing, because LeerFila bounded every such value to 16 bits (years to
    // 9999, codes to the qint16 range).
    const auto n16 = [&](int i) { return static_cast<qint16>(r.n[i]); };
    switch (tabla) {
    case TablaReferencia::Indices:
        // Counted as updated when the update changed a row; the record is inserted only when the
        // update matched none, so the run never inserts a key that already has a row.
        if (ActualizarIndice(n16(0), n16(1), n16(2), r.valor) > 0)
            return true;
        CargaIndices(n16(0), n16(1), n16(2), r.valor);
        return false;
    case TablaReferencia::Vencimientos:
        if (ActualizarVencimiento(n16(0), n16(1), r.fecha) > 0)
            return true;
        CargaVencimientos(n16(0), n16(1), r.fecha);
        return false;
    case TablaReferencia::VRSD:
        // VRSD keeps its 32-bit values, and its update is keyed on the start period only.
        if (ActualizarVRSD(r.n[0], r.n[1], r.n[2], r.n[3], r.valor) > 0)
            return true;
        CargaVRSD(r.n[0], r.n[1], r.n[2], r.n[3], r.valor);
        return false;
    case TablaReferencia::Niveles:
        if (ActualizarNivelEnsenanza(n16(0), r.texto) > 0)
            return true;
        CargaNivelEnsenanza(n16(0), r.texto);
        return false;
    }
    // Reached only for a value outside the enum; nothing is written.
    return false;
}

// r is taken by value so the counts already gathered, leidos among them, stay in the failed
// result.
ResultadoImportacion Fallo(ResultadoImportacion r, ErrorImportacion error, const QString& detalle)
{
    r.estado = ResultadoImportacion::Estado::Fallida;
    r.error = error;
    r.detalle = detalle;
    return r;
}

}  // namespace

const DefinicionImportacion& Definicion(TablaReferencia tabla)
{
    // Built once on the first call; each holds the sheet name, the columns its first row must
    // have, and the texts used by TextoTotales and TextoFallo.
    static const DefinicionImportacion indices{
        QStringLiteral("Indice"),
        {QStringLiteral("dia"), QStringLiteral("mes"), QStringLiteral("anio"), QStringLiteral("indice")},
        QStringLiteral("La cantidad de INDICES incorporados es: "),
        QStringLiteral("La cantidad de INDICES actualizados es: "),
        QStringLiteral(". La actualización de indices no se completó."),
    };
    static const DefinicionImportacion vencimientos{
        QStringLiteral("Vencimiento"),
        {QStringLiteral("mes"), QStringLiteral("anio"), QStringLiteral("fecha")},
        QStringLiteral("La cantidad de VENCIMIENTOS incorporados es: "),
        QStringLiteral("La cantidad de VENCIMIENTOS actualizados es: "),
        QStringLiteral(". La actualización de vencimientos no se completó."),
    };
    static const DefinicionImportacion vrsd{
        QStringLiteral("vrsd"),
        {QStringLiteral("mmdesde"), QStringLiteral("aadesde"), QStringLiteral("mmhasta"), QStringLiteral("aahasta"),
         QStringLiteral("importe")},
        QStringLiteral("La cantidad de valores incorporados al almacén del 'Valor Representativo Salario Docente' es: "),
        QStringLiteral("La cantidad de valores actualizados en el almacén del 'Valor Representativo Salario Docente' es: "),
        QStringLiteral(". La actualización del almacén del 'Valor Representativo Salario Docente' no se completó."),
    };
    static const DefinicionImportacion niveles{
        QStringLiteral("Nivel"),
        {QStringLiteral("cd_ens"), QStringLiteral("ds_ens")},
        QStringLiteral("la cantidad de registros copiados al sistema es: "),
        QStringLiteral("La cantidad de registros actualizados al sistema es: "),
        QStringLiteral(". La actualización de los niveles de enseñanza no se completó."),
    };
    switch (tabla) {
    case TablaReferencia::Indices: return indices;
    case TablaReferencia::Vencimientos: return vencimientos;
    case TablaReferencia::VRSD: return vrsd;
    case TablaReferencia::Niveles: return niveles;
    }
    // Fallback for a value outside the enum, so a reference is always returned.
    return indices;
}

std::optional<TablaReferencia> TablaDeRuta(const QString& ruta)
{
    // Only these three workbooks are tried, in this order, as a case-insensitive substring of the
    // whole path; Nivel.xls is recognised by EsRutaNiveles instead. A path naming none gives
    // nullopt.
    for (const TablaReferencia t : {TablaReferencia::Indices, TablaReferencia::Vencimientos, TablaReferencia::VRSD})
        if (ruta.contains(NombreDeLibro(t), Qt::CaseInsensitive))
            return t;
    return std::nullopt;
}

bool EsRutaNiveles(const QString& ruta) { return ruta.contains(NombreDeLibro(TablaReferencia::Niveles), Qt::CaseInsensitive); }

QString NombreDeLibro(TablaReferencia tabla)
{
    switch (tabla) {
    case TablaReferencia::Indices: return QStringLiteral("Indices.xls");
    case TablaReferencia::Vencimientos: return QStringLiteral("Vencimientos.xls");
    case TablaReferencia::VRSD: return QStringLiteral("VRSD.xls");
    case TablaReferencia::Niveles: break;
    }
    // Niveles breaks out of the switch, so this final return also covers any value outside the
    // enum.
    return QStringLiteral("Nivel.xls");
}

ResultadoImportacion Importar(TablaReferencia tabla, const LibroXls& libro, const ProgresoImportacion& progreso)
{
    const DefinicionImportacion& def = Definicion(tabla);
    ResultadoImportacion r;
    qint64 fila = 0;
    try {
        // A missing sheet, a missing header column and an empty sheet are checked in that order,
        // all before any row is read, each returning its own ErrorImportacion.
        const std::optional<HojaLibro> hoja = libro.hoja(def.hoja);
        if (!hoja)
            return Fallo(r, ErrorImportacion::FaltaHoja,
                         QStringLiteral("El libro no tiene la hoja \"%1\".").arg(def.hoja));
        for (const QString& c : def.columnas)
            if (hoja->columna(c) < 0)
                return Fallo(r, ErrorImportacion::FaltaColumna,
                             QStringLiteral("La primera fila de la hoja \"%1\" no tiene la columna \"%2\".")
                                 .arg(hoja->nombre, c));
        // leidos counts every data row, including those later skipped for an empty cell.
        r.leidos = static_cast<qint64>(hoja->filas.size());
        if (r.leidos == 0)
            return Fallo(r, ErrorImportacion::HojaVacia,
                         QStringLiteral("La hoja \"%1\" no tiene filas de datos.").arg(hoja->nombre));

        // Every row is read and checked before anything is written; a row
        // with an empty cell is skipped.
        const ColumnasHoja columnas(*hoja, def.columnas);
        // One slot per row, and a skipped row stays nullopt. An invalid cell throws out of this
        // loop before the transaction starts, so a workbook with a bad row writes nothing.
        std::vector<std::optional<Registro>> registros(hoja->filas.size());
        for (std::size_t i = 0; i < hoja->filas.size(); ++i) {
            const LectorFila f(*hoja, columnas, i);
            if (!f.algunaVacia(def.columnas))
                registros[i] = LeerFila(tabla, f);
        }

        // All writes share one transaction, committed only after the last row; a cancel or any
        // exception leaves before commit, so nothing from the run is committed.
        Transaction tx(db());
        // VRSD is replaced wholesale. After this DELETE, GrabarFila's update can only match a row
        // inserted earlier in the same run, so a repeated start period counts as updated and its
        // last row wins.
        if (tabla == TablaReferencia::VRSD)
            db().exec(QStringLiteral("DELETE FROM VRSD"));
        for (std::size_t i = 0; i < registros.size(); ++i) {
            // Set before each write so that a DbError names the sheet row being written.
            fila = HojaLibro::filaEnPlanilla(i);
            // progreso is called for every row, skipped ones too, with a 1-based count out of
            // leidos; returning false cancels.
            if (progreso && !progreso(static_cast<qint64>(i) + 1, r.leidos)) {
                r.estado = ResultadoImportacion::Estado::Cancelada;
                return r;
            }
            if (!registros[i])
                continue;
            if (GrabarFila(tabla, *registros[i]))
                ++r.actualizados;
            else
                ++r.incorporados;
        }
        // Reset so that a failing commit is reported without a row number.
        fila = 0;
        tx.commit();
    } catch (const CeldaInvalida& e) {
        return Fallo(r, ErrorImportacion::CeldaInvalida, e.detalle);
    } catch (const DbError& e) {
        return Fallo(r, ErrorImportacion::Grabacion,
                     fila > 0 ? QStringLiteral("Fila %1: %2").arg(fila).arg(e.text()) : e.text());
    }
    return r;
}

QString TextoTotales(TablaReferencia tabla, const ResultadoImportacion& r)
{
    const DefinicionImportacion& def = Definicion(tabla);
    // Niveles has its own wording naming Nivel.xls. Every row read is either skipped, added or
    // updated, so read minus added minus updated gives the rows skipped.
    const QString leidos = tabla == TablaReferencia::Niveles
                               ? QStringLiteral("La cantidad de registros leídos del archivo Nivel.xls es : ")
                               : QStringLiteral("La cantidad de REGISTROS leídos es : ");
    return leidos + QString::number(r.leidos) + QLatin1Char('\n') + def.textoIncorporados +
           QString::number(r.incorporados) + QLatin1Char('\n') + def.textoActualizados +
           QString::number(r.actualizados);
}

QString TextoFallo(TablaReferencia tabla, const ResultadoImportacion& r)
{
    // The code is the enum's numeric value, and each textoFallo begins with ". ", giving "ERROR
    // <number>. La actualización ... no se completó." followed by the detail on its own line.
    return QStringLiteral("ERROR ") + QString::number(static_cast<int>(r.error)) + Definicion(tabla).textoFallo +
           kCrLf + r.detalle;
}

QString TextoErrorApertura(ErrorLibro error, const QString& ruta)
{
    const QString libro = QDir::toNativeSeparators(ruta);
    QString causa;
    switch (error) {
    case ErrorLibro::NoSeLee:
        causa = QStringLiteral("El archivo %1 no existe o no se puede leer.").arg(libro);
        break;
    case ErrorLibro::NoEsXls:
        causa = QStringLiteral("El archivo %1 no es un libro de Excel .xls (los libros .xlsx no se leen: guárdelo como "
                               "\"Libro de Excel 97-2003\").")
                    .arg(libro);
        break;
    case ErrorLibro::Ilegible:
    // Ninguno shares the unreadable-workbook text, so a call with it still yields a message.
    case ErrorLibro::Ninguno:
        causa = QStringLiteral("El libro %1 no tiene hojas legibles o su formato no es Excel 5.0/95 ni Excel 97-2003.")
                    .arg(libro);
        break;
    }
    return QStringLiteral("ERROR ") + QString::number(static_cast<int>(error)) +
           QStringLiteral(". Error al abrir el archivo.") + kCrLf + causa;
}

QString TextoCancelada()
{
    return QStringLiteral("La actualización fue cancelada: las tablas quedaron como estaban antes de comenzar.");
}

void CargaIndices(qint16 dia, qint16 mes, qint16 anio, double indice)
{
    // Bind values follow the placeholder order; GrabarFila calls these inserts only after the
    // matching update changed no row.
    db().exec(QStringLiteral("INSERT INTO Indice (nu_dia, cd_mes, nu_anio, qt_indice) VALUES (?, ?, ?, ?)"),
              {dia, mes, anio, indice});
}

void CargaVencimientos(qint16 mes, qint16 anio, const QDate& fecha)
{
    db().exec(QStringLiteral("INSERT INTO VencObligNorm (cd_mes, nu_anio, dt_v) VALUES (?, ?, ?)"),
              {mes, anio, dbDate(fecha)});
}

void CargaVRSD(qint32 mmDesde, qint32 aaDesde, qint32 mmHasta, qint32 aaHasta, double importe)
{
    db().exec(QStringLiteral("INSERT INTO VRSD (vrsd_MMDesde, vrsd_AADesde, vrsd_MMHasta, vrsd_AAHasta, vrsd_importe) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {mmDesde, aaDesde, mmHasta, aaHasta, importe});
}

void CargaNivelEnsenanza(qint16 cdNivel, const QString& dsNivel)
{
    db().exec(QStringLiteral("INSERT INTO \"NivelEnseñanza\" (cd_ens, \"ds_Enseñanza\") VALUES (?, ?)"),
              {cdNivel, dsNivel});
}

qint64 ActualizarIndice(qint16 dia, qint16 mes, qint16 anio, double indice)
{
    // Returns exec's count for the statement; GrabarFila takes a count above 0 to mean the key
    // already had a row.
    return db().exec(QStringLiteral("UPDATE Indice SET qt_indice = ? WHERE nu_dia = ? AND cd_mes = ? AND nu_anio = ?"),
                     {indice, dia, mes, anio});
}

qint64 ActualizarVencimiento(qint16 mes, qint16 anio, const QDate& fecha)
{
    return db().exec(QStringLiteral("UPDATE VencObligNorm SET dt_v = ? WHERE cd_mes = ? AND nu_anio = ?"),
                     {dbDate(fecha), mes, anio});
}

qint64 ActualizarVRSD(qint32 mmDesde, qint32 aaDesde, qint32 mmHasta, qint32 aaHasta, double importe)
{
    // Found by the same start period the run tests for; a later row of the
    // workbook with that start replaces the whole period.
    return db().exec(QStringLiteral("UPDATE VRSD SET vrsd_MMHasta = ?, vrsd_AAHasta = ?, vrsd_importe = ? "
                                    "WHERE vrsd_MMDesde = ? AND vrsd_AADesde = ?"),
                     {mmHasta, aaHasta, importe, mmDesde, aaDesde});
}

qint64 ActualizarNivelEnsenanza(qint16 cdNivel, const QString& dsNivel)
{
    return db().exec(QStringLiteral("UPDATE \"NivelEnseñanza\" SET \"ds_Enseñanza\" = ? WHERE cd_ens = ?"),
                     {dsNivel, cdNivel});
}

}  // namespace torven
