#pragma once
// The DDJJ rows of one obligation (school, month code, year), read in one
// statement and kept while nothing is written to the data files.
//
// One computation of a balance and its fine asks many questions of the same
// rows (the balances, the payment collections, the first payment, the
// latest filing, whether a fine was declared): each is answered from the
// kept rows with the conditions and the order its own SQL would have used.
//
// The rows come in payment-date order and, for one date, in key order, with
// the values as stored: a Null amount reads as 0, a Null type or state
// meets no condition on them, and dates compare as SQLite compares the
// stored values (Null first, then numbers, then text).

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace torven {

struct FilaObligacion {
    qint64 idBoleta = 0;
    std::optional<qint64> tpDj;          // empty when Null
    std::optional<QString> dsEstado;     // empty when Null
    int cdMoneda = 0;
    QVariant dtP;                        // payment date as stored
    QVariant dtPDoc;                     // filing date as stored
    QDate fechaPago;                     // dt_p read as a date; invalid when Null or not a date
    double qtTotal = 0, qtSaf = 0, qtMulta = 0, qtTotalMulta = 0;
    qint64 qtCargosDoc = 0, qtCargosDocSubv = 0;   // posts; a Null count reads as 0

    // tp_dj = t, tp_dj <> t, tp_dj < t (false for a Null type).
    bool tipoIgual(qint64 t) const { return tpDj && *tpDj == t; }
    bool tipoDistinto(qint64 t) const { return tpDj && *tpDj != t; }
    bool tipoMenor(qint64 t) const { return tpDj && *tpDj < t; }
    // ds_estado = e (false for a Null state).
    bool estadoIgual(const QString& e) const { return dsEstado && *dsEstado == e; }
    // dt_p is not null.
    bool conFechaPago() const { return !dtP.isNull(); }
    // dt_p <= corte (false for a Null date); always true without `corte`.
    bool pagadaHasta(const std::optional<QDate>& corte) const;
};

using FilasDeObligacion = std::vector<FilaObligacion>;

// The rows of the obligation, by payment date then key.  The list stays
// valid for its holder after a write; a later call then reads anew.
std::shared_ptr<const FilasDeObligacion> FilasObligacion(qint32 nuUnidad, int cdMes, int nuAnio);

// The rows in key order (as "order by id_boleta").
FilasDeObligacion FilasPorClave(const FilasDeObligacion& filas);
// The rows in the order the period index delivers them when a statement asks
// for none: by type (Null first), then key.  Sums over such rows keep the
// order their statement summed in.
FilasDeObligacion FilasPorTipo(const FilasDeObligacion& filas);

// Compares two stored values as SQLite does with the binary collation:
// Null < numbers (by value) < text (by characters) < blobs.  <0, 0, >0.
int CompararValorSql(const QVariant& a, const QVariant& b);

}  // namespace torven
