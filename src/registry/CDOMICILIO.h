#pragma once
// A school's address and contacts.  A plain record: it neither reads nor
// writes the database.  The school owns one and hands it out shared
// (unidadAportante::GetDomicilio), so setters called on it change the school.

#include <QString>

namespace torven {

class CDOMICILIO {
public:
    QString getCalle() const { return calle_; }
    void setCalle(const QString& ca) { calle_ = ca; }
    QString getpostal() const { return postal_; }
    void setpostal(const QString& po) { postal_ = po; }
    qint32 getNumero() const { return numero_; }
    void setNumero(qint32 num) { numero_ = num; }
    bool getMedio() const { return medio_; }
    void setMedio(bool med) { medio_ = med; }
    QString getEntre1() const { return entre1_; }
    void setEntre1(const QString& e1) { entre1_ = e1; }
    QString getEntre2() const { return entre2_; }
    void setEntre2(const QString& e2) { entre2_ = e2; }
    QString getarea1() const { return area1_; }
    void setarea1(const QString& area) { area1_ = area; }
    QString getTelefono1() const { return telefono1_; }
    void setTelefono1(const QString& te1) { telefono1_ = te1; }
    bool getFax1() const { return fax1_; }
    void setFax1(bool Fax) { fax1_ = Fax; }
    QString getarea2() const { return area2_; }
    void setarea2(const QString& area) { area2_ = area; }
    QString getTelefono2() const { return telefono2_; }
    void setTelefono2(const QString& te2) { telefono2_ = te2; }
    // The second fax flag can be set; no member reads it back.
    void setFax2(bool Fax) { fax2_ = Fax; }
    qint32 getnrolocalidad() const { return nroLocalidad_; }
    void setnrolocalidad(qint32 Nro) { nroLocalidad_ = Nro; }
    QString getlocalidad() const { return localidad_; }
    void setLocalidad(const QString& Loc) { localidad_ = Loc; }
    QString getmail() const { return mail_; }
    void setmail(const QString& ds_mail) { mail_ = ds_mail; }
    QString getpartido() const { return partido_; }
    void setpartido(const QString& part) { partido_ = part; }
    qint32 getnropartido() const { return nroPartido_; }
    void setnropartido(qint32 Nro) { nroPartido_ = Nro; }

private:
    QString calle_;
    qint32 numero_ = 0;
    bool medio_ = false;
    QString entre1_;
    QString entre2_;
    QString area1_;
    QString telefono1_;
    QString area2_;
    QString telefono2_;
    bool fax1_ = false;
    bool fax2_ = false;
    qint32 nroLocalidad_ = 0;
    QString localidad_;
    qint32 nroPartido_ = 0;
    QString partido_;
    QString postal_;
    QString mail_;
};

}  // namespace torven
