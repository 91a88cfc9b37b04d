#pragma once
// One school (contributing unit): one row of UnidadAportante together with
// the names its codes stand for.  A plain record; CargarUnidadAportante
// (UnidadAportanteDao.h) fills it from the database.
//
// Sharing: the school owns its address object and GetDomicilio hands out that
// very object; a declaration and its clones share one school object the same
// way (std::shared_ptr).

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>

#include "registry/CDOMICILIO.h"

namespace torven {

// A value that cannot be converted to the field's type; the field is left unchanged.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& msg) : std::runtime_error(msg.toStdString()) {}
};

class unidadAportante {
public:
    unidadAportante();

    // The unit number is the table's 32-bit key.
    qint32 GetNroUnidad() const { return nroUnidad_; }
    void SetNroUnidad(qint32 nro_unidad) { nroUnidad_ = nro_unidad; }
    QString GetNivelEnseñanza() const { return nivelEnsenanza_; }
    void SetNivelEnseñanza(const QString& ni) { nivelEnsenanza_ = ni; }
    // The teaching level code as decimal text ("0" for a new record).
    QString GetNroNivelEnseñanza() const { return QString::number(nroNivelEnsenanza_); }
    // Stores the text as a 16-bit code; throws ConversionError when it is not one.
    void SetNroNivelEnseñanza(const QString& ni);
    QString GetNombre() const { return nombre_; }
    void SetNombre(const QString& nombre) { nombre_ = nombre; }
    qint32 GetNroKormadel() const { return nroKormadel_; }
    void SetNroKormadel(qint32 nro_kormadel) { nroKormadel_ = nro_kormadel; }
    QString GetNroProvisorio() const { return nroProvisorio_; }
    void SetNroProvisorio(const QString& nro_provisorio) { nroProvisorio_ = nro_provisorio; }
    // The school's own address object (shared, not a copy).
    std::shared_ptr<CDOMICILIO> GetDomicilio() const { return domicilio_; }
    QDate GetFechaCaratulacion() const { return fechaCaratulacion_; }
    void SetFechaCaratulacion(const QDate& fec) { fechaCaratulacion_ = fec; }
    QString GetNroExpediente() const { return nroExpediente_; }
    void SetNroExpediente(const QString& Nro) { nroExpediente_ = Nro; }
    QString GetClasificacion() const { return clasificacion_; }
    void SetClasificacion(const QString& clas) { clasificacion_ = clas; }
    quint8 GetNroClasificacion() const { return nroClasificacion_; }
    // Stores the value as a number 0-255; throws ConversionError otherwise.
    void SetNroClasificacion(const QVariant& Nro);
    QString GetDistrito() const { return distrito_; }
    void SetDistrito(const QString& dist) { distrito_ = dist; }
    qint32 GetNroDistrito() const { return nroDistrito_; }
    void SetNroDistrito(qint32 Nro) { nroDistrito_ = Nro; }
    QString GetRegion() const { return region_; }
    void SetRegion(const QString& reg) { region_ = reg; }
    quint8 GetNroRural() const { return nroRural_; }
    void SetNroRural(quint8 Nro) { nroRural_ = Nro; }
    QString GetNroResolucion() const { return nroResolucion_; }
    void SetNroResolucion(const QString& Nro) { nroResolucion_ = Nro; }

    // The filing date a new record carries: 31/12/1899.
    static QDate fechaInicial() { return QDate(1899, 12, 31); }

private:
    qint32 nroUnidad_ = 0;
    QString nombre_;
    qint32 nroKormadel_ = 0;
    QString nroProvisorio_;
    std::shared_ptr<CDOMICILIO> domicilio_;
    QDate fechaCaratulacion_;
    QString nroExpediente_;
    QString clasificacion_;
    quint8 nroClasificacion_ = 0;
    qint32 nroDistrito_ = 0;
    QString distrito_;
    QString region_;
    quint8 nroRural_ = 0;
    QString nivelEnsenanza_;
    qint16 nroNivelEnsenanza_ = 0;
    QString nroResolucion_;
};

}  // namespace torven
