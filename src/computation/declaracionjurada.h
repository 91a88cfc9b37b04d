#pragma once
// One sworn statement (DDJJ) of one school for one obligation.
//
// The record holds its school through a shared pointer: a new record owns a
// new, empty school; Clonar gives the clone the very same school object, so
// the school template and every declaration made from it see one school.

#include <QDate>
#include <QString>
#include <memory>

#include "registry/unidadAportante.h"

namespace torven {

class declaracionjurada {
public:
    // Every amount, count, code and date 0 (dates 30/12/1899), and a new school of its own.
    declaracionjurada();

    // A new record sharing this record's school, with the declared fields copied.
    std::shared_ptr<declaracionjurada> Clonar() const;

    // "ORIGINAL" for type 0, else "RECTIFICATIVA " and the type number.
    QString GetTipoDeclaracion() const;

    // The school itself, not a copy.
    std::shared_ptr<unidadAportante> GetUnidad() const { return Unidad; }
    // Makes that very object this record's school.
    void SetUnidad(std::shared_ptr<unidadAportante> uniParam) { Unidad = std::move(uniParam); }

private:
    std::shared_ptr<unidadAportante> Unidad;
    qint16 anio = 0;
    qint16 Cargos = 0;
    quint8 mes = 0;
    QString mesNombre;
    quint8 NroTipoDeclaracion = 0;
    QDate FechaVencimiento;
    QDate FechaSaldo;
    QDate FechaPago;
    QDate FechaPresentacion;
    double Importe = 0;
    double AportePatronal = 0;
    double AportePersonal = 0;
    double SaldoAFavor = 0;
    bool IncluyeCuotaMoratoria = false;
    qint16 CargosSubvencionados = 0;
};

}  // namespace torven
