#pragma once
// The rules behind the declarations window of a period: which period the
// user chose, whether a new declaration of it is admissible, the listing,
// the confirmation and the deletion of its rows.  Nothing here shows a
// window: checks return the message and the field to correct, writers run
// in one transaction over both data files and throw DbError on failure.

#include <QList>
#include <QString>
#include <optional>

#include "platform/Database.h"

namespace torven {

// The fields of the declarations window that a check may send the user back to.
enum class CampoPeriodo { Ninguno, TipoDecJur, Mes, AnioOblig };

struct Verificacion {
    bool ok = true;
    QString msg;
    CampoPeriodo foco = CampoPeriodo::Ninguno;

    static Verificacion bien() { return {}; }
    static Verificacion mal(const QString& m, CampoPeriodo f = CampoPeriodo::Ninguno) { return {false, m, f}; }
};

// The period as chosen in the window.
struct PeriodoElegido {
    std::optional<int> tipo;  // 0 "ORIGINAL", 1-9 rectifying; none when no type is chosen
    std::optional<int> mes;   // month code 1-22; none when no month is chosen
    QString anio;             // the year box's text

    // The year as a number; 0 when the text is not a whole number.
    int anioNumero() const;
};

// The checks a button of the window makes before it acts: a type, a month
// and a four-digit year from 1992 on.
Verificacion VerificarPeriodoBotones(const PeriodoElegido& p);

// Whether the school's recorded declarations admit a new one of the chosen
// type for the period: the last one of that type confirmed, the one of the
// type before it present and confirmed, no higher rectification, and the
// rules of the month codes that carry the half-year bonus (SAC).  Expects a
// type, a month and a numeric year.
Verificacion PuedeCargarDDJJ(qint32 nuUnidad, const PeriodoElegido& p);

// Whether the chosen period is complete and usable: type, month, year, the
// month code agreeing with the year, and the due date of the obligation.
Verificacion DatosOk(const PeriodoElegido& p);

// The rows of a school and period, of every type and state, in key order.
Rows DeclaracionesDelPeriodo(qint32 nuUnidad, int cdMes, int anio);

// Writes the state of each listed row ("A" when marked confirmed, "I"
// otherwise) in one transaction: either every row is written or none.
struct EstadoFila {
    qint64 idBoleta = 0;
    bool confirmada = false;
};
void ConfirmarDeclaraciones(const QList<EstadoFila>& filas);

// A row records a credit balance when it holds an amount above 0 and a real
// date (the empty date 30/12/1899 is no date).
bool EsSaldoAFavor(const Row& fila);

// What a single deletion needs to know of a row.
struct FilaABorrar {
    qint64 idBoleta = 0;
    QString estado;
    bool saldoAFavor = false;
    qint32 idPlan = 0;
    qint64 idPagoPlan = 0;
};
// nullopt when the key has no row.
std::optional<FilaABorrar> LeerFilaABorrar(qint64 idBoleta);

// Deletes one row in one transaction over both files.  A credit-balance row
// goes alone; any other row takes its vouchers and, when it carried a
// moratorium instalment, that instalment's voucher and payment rows.
void BorrarDeclaracion(const FilaABorrar& fila);

// Deletes the listed rows of the school and period (keys from the listing)
// with their vouchers and instalment rows, in one transaction.
void BorrarDeclaracionesDelPeriodo(qint32 nuUnidad, int cdMes, int anio, const QList<qint64>& claves);

}  // namespace torven
