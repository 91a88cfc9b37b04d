#include "maintenance/ImportacionTablas.h"

#include <QDateTime>
#include <QTime>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/Database.h"
#include "platform/MessageService.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

// A cell that does not hold what its column needs.
struct CeldaInvalida {
    QString detalle;
};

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

// The sheet column of each column a run reads, found by name once per run
// (a sheet of daily indices has some 13,000 records).
class ColumnasHoja {
public:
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
        return hoja_.columna(nombre);
    }

private:
    const HojaLibro& hoja_;
    std::vector<std::pair<QString, int>> columnas_;
};

// Reads the cells of one record by column name, each converted to what its
// table column holds; a cell that does not convert throws CeldaInvalida
// naming the sheet row.
class LectorFila {
public:
    LectorFila(const HojaLibro& hoja, const ColumnasHoja& columnas, std::size_t fila)
        : hoja_(hoja), columnas_(columnas), fila_(fila)
    {
    }

    qint64 entero(const QString& columna, qint64 minimo, qint64 maximo) const
    {
        const QVariant v = celda(columna);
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
        if (!n || *n < minimo || *n > maximo)
            throw CeldaInvalida{QStringLiteral("Fila %1, columna \"%2\": \"%3\" no es un número entero de %4 a %5.")
                                    .arg(HojaLibro::filaEnPlanilla(fila_))
                                    .arg(columna, TextoDeCelda(v))
                                    .arg(minimo)
                                    .arg(maximo)};
        return *n;
    }

    double decimal(const QString& columna) const
    {
        const QVariant v = celda(columna);
        std::optional<double> n;
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double) {
            n = v.toDouble();
        } else if (v.typeId() == QMetaType::QString) {
            // A number typed as text, with "," or "." before its decimals and no thousands separator.
            QString t = v.toString().trimmed();
            if (!(t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.')))) {
                bool ok = false;
                const double d = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                if (ok)
                    n = d;
            }
        }
        if (!n || !std::isfinite(*n))
            throw CeldaInvalida{QStringLiteral("Fila %1, columna \"%2\": \"%3\" no es un número.")
                                    .arg(HojaLibro::filaEnPlanilla(fila_))
                                    .arg(columna, TextoDeCelda(v))};
        return *n;
    }

    QDate fecha(const QString& columna) const
    {
        const QVariant v = celda(columna);
        QDate d;
        if (v.typeId() == QMetaType::QDate)
            d = v.toDate();
        else if (v.typeId() == QMetaType::QDateTime)
            d = v.toDateTime().date();
        else if (v.typeId() == QMetaType::QString)
            d = QDate::fromString(v.toString().trimmed(), QStringLiteral("d/M/yyyy"));
        if (!d.isValid())
            throw CeldaInvalida{QStringLiteral("Fila %1, columna \"%2\": \"%3\" no es una fecha (día/mes/año).")
                                    .arg(HojaLibro::filaEnPlanilla(fila_))
                                    .arg(columna, TextoDeCelda(v))};
        return d;
    }

    QString texto(const QString& columna) const { return TextoDeCelda(celda(columna)); }

    bool algunaVacia(const QStringList& columnas) const
    {
        for (const QString& c : columnas)
            if (celda(c).isNull())
                return true;
        return false;
    }

private:
    QVariant celda(const QString& columna) const { return hoja_.celda(fila_, columnas_.de(columna)); }
    const HojaLibro& hoja_;
    const ColumnasHoja& columnas_;
    std::size_t fila_;
};

constexpr qint64 kMin16 = std::numeric_limits<qint16>::min();
constexpr qint64 kMax16 = std::numeric_limits<qint16>::max();
constexpr qint64 kMin32 = std::numeric_limits<qint32>::min();
constexpr qint64 kMax32 = std::numeric_limits<qint32>::max();

// Writes one complete record: the row of its key is updated when the table
// has one (true), else the record is added (false).
bool GrabarFila(TablaReferencia tabla, const LectorFila& f)
{
    switch (tabla) {
    case TablaReferencia::Indices: {
        const auto dia = static_cast<qint16>(f.entero(QStringLiteral("dia"), kMin16, kMax16));
        const auto mes = static_cast<qint16>(f.entero(QStringLiteral("mes"), kMin16, kMax16));
        const auto anio = static_cast<qint16>(f.entero(QStringLiteral("anio"), kMin16, kMax16));
        const double indice = f.decimal(QStringLiteral("indice"));
        if (ActualizarIndice(dia, mes, anio, indice) > 0)
            return true;
        CargaIndices(dia, mes, anio, indice);
        return false;
    }
    case TablaReferencia::Vencimientos: {
        const auto mes = static_cast<qint16>(f.entero(QStringLiteral("mes"), kMin16, kMax16));
        const auto anio = static_cast<qint16>(f.entero(QStringLiteral("anio"), kMin16, kMax16));
        const QDate fecha = f.fecha(QStringLiteral("fecha"));
        if (ActualizarVencimiento(mes, anio, fecha) > 0)
            return true;
        CargaVencimientos(mes, anio, fecha);
        return false;
    }
    case TablaReferencia::VRSD: {
        const auto mmDesde = static_cast<qint32>(f.entero(QStringLiteral("mmdesde"), kMin32, kMax32));
        const auto aaDesde = static_cast<qint32>(f.entero(QStringLiteral("aadesde"), kMin32, kMax32));
        const auto mmHasta = static_cast<qint32>(f.entero(QStringLiteral("mmhasta"), kMin32, kMax32));
        const auto aaHasta = static_cast<qint32>(f.entero(QStringLiteral("aahasta"), kMin32, kMax32));
        const double importe = f.decimal(QStringLiteral("importe"));
        if (ActualizarVRSD(mmDesde, aaDesde, mmHasta, aaHasta, importe) > 0)
            return true;
        CargaVRSD(mmDesde, aaDesde, mmHasta, aaHasta, importe);
        return false;
    }
    case TablaReferencia::Niveles: {
        const auto cd = static_cast<qint16>(f.entero(QStringLiteral("cd_ens"), kMin16, kMax16));
        const QString ds = f.texto(QStringLiteral("ds_ens"));
        if (ActualizarNivelEnsenanza(cd, ds) > 0)
            return true;
        CargaNivelEnsenanza(cd, ds);
        return false;
    }
    }
    return false;
}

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
    return indices;
}

std::optional<TablaReferencia> TablaDeRuta(const QString& ruta)
{
    if (ruta.contains(QStringLiteral("Indices.xls")))
        return TablaReferencia::Indices;
    if (ruta.contains(QStringLiteral("Vencimientos.xls")))
        return TablaReferencia::Vencimientos;
    if (ruta.toUpper().contains(QStringLiteral("VRSD.XLS")))
        return TablaReferencia::VRSD;
    return std::nullopt;
}

bool EsRutaNiveles(const QString& ruta) { return ruta.contains(QStringLiteral("Nivel.xls")); }

ResultadoImportacion Importar(TablaReferencia tabla, const LibroXls& libro, const ProgresoImportacion& progreso)
{
    const DefinicionImportacion& def = Definicion(tabla);
    ResultadoImportacion r;
    qint64 fila = 0;
    try {
        Transaction tx(db());
        if (tabla == TablaReferencia::VRSD)
            db().exec(QStringLiteral("DELETE FROM VRSD"));

        const std::optional<HojaLibro> hoja = libro.hoja(def.hoja);
        if (!hoja)
            return Fallo(r, ErrorImportacion::FaltaHoja,
                         QStringLiteral("El libro no tiene la hoja \"%1\".").arg(def.hoja));
        for (const QString& c : def.columnas)
            if (hoja->columna(c) < 0)
                return Fallo(r, ErrorImportacion::FaltaColumna,
                             QStringLiteral("La primera fila de la hoja \"%1\" no tiene la columna \"%2\".")
                                 .arg(hoja->nombre, c));
        r.leidos = static_cast<qint64>(hoja->filas.size());
        if (r.leidos == 0)
            return Fallo(r, ErrorImportacion::HojaVacia,
                         QStringLiteral("La hoja \"%1\" no tiene filas de datos.").arg(hoja->nombre));

        const ColumnasHoja columnas(*hoja, def.columnas);
        for (std::size_t i = 0; i < hoja->filas.size(); ++i) {
            fila = HojaLibro::filaEnPlanilla(i);
            if (progreso && !progreso(static_cast<qint64>(i) + 1, r.leidos)) {
                r.estado = ResultadoImportacion::Estado::Cancelada;
                return r;
            }
            const LectorFila f(*hoja, columnas, i);
            if (f.algunaVacia(def.columnas))
                continue;
            if (GrabarFila(tabla, f))
                ++r.actualizados;
            else
                ++r.incorporados;
        }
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
    const QString leidos = tabla == TablaReferencia::Niveles
                               ? QStringLiteral("La cantidad de registros leídos del archivo Nivel.xls es : ")
                               : QStringLiteral("La cantidad de REGISTROS leídos es : ");
    return leidos + QString::number(r.leidos) + QLatin1Char('\n') + def.textoIncorporados +
           QString::number(r.incorporados) + QLatin1Char('\n') + def.textoActualizados +
           QString::number(r.actualizados);
}

QString TextoFallo(TablaReferencia tabla, const ResultadoImportacion& r)
{
    return QStringLiteral("ERROR ") + QString::number(static_cast<int>(r.error)) + Definicion(tabla).textoFallo +
           kCrLf + r.detalle;
}

QString TextoErrorApertura(ErrorLibro error)
{
    QString causa;
    switch (error) {
    case ErrorLibro::NoSeLee:
        causa = QStringLiteral("El archivo no existe o no se puede leer.");
        break;
    case ErrorLibro::NoEsXls:
        causa = QStringLiteral("El archivo no es un libro de Excel .xls (los libros .xlsx no se leen: guárdelo como "
                               "\"Libro de Excel 97-2003\").");
        break;
    case ErrorLibro::Ilegible:
    case ErrorLibro::Ninguno:
        causa = QStringLiteral("El libro no tiene hojas legibles o su formato no es Excel 5.0/95 ni Excel 97-2003.");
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
