#pragma once
// One voucher row being built for the voucher file (tables Boleta,
// BoletaPlan, BoletaTasa): the columns in the order they are set, and the
// insert that writes them with bound values.
//
// The voucher school header is the block of twenty columns that describes
// the paying school on every voucher row; one builder fills it for the three
// voucher writers (declaration, plan instalment, administrative fee).

#include <QDate>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace torven {

class VoucherRow {
public:
    // Sets a column; setting it again replaces the value and keeps its place.
    void set(const QString& column, const QVariant& value);
    bool has(const QString& column) const;
    QVariant value(const QString& column) const;   // invalid QVariant when not set
    const std::vector<std::pair<QString, QVariant>>& columns() const { return cols_; }

    // Inserts the row into `table` of the voucher file and returns the new
    // row's key (rowid).  The table and every column are checked against the
    // file first.  Throws DbError.
    qint64 insertInto(const QString& table) const;

private:
    std::vector<std::pair<QString, QVariant>> cols_;
};

// The school as the voucher header writes it: values as the school record
// holds them, no upper-casing, trimming or address formatting.
struct VoucherSchool {
    QString nombre;
    QString mail;
    qint64 nroKormadel = 0;       // 0 when the school has none
    QString nroProvisorio;        // a letter and digits; empty when none
    QString nivelEnsenanza;       // description of the teaching level
    QString nroExpediente;        // empty when none
    QDate fechaCaratulacion;      // 31/12/1899 when there is no file number
    QString distrito;             // name of the school district
    QString calle;
    qint64 numero = 0;            // street number
    bool medio = false;           // the street number carries a half
    QString entre1, entre2;
    QString localidad, postal, partido;
    QString area1, telefono1;     // first telephone; both empty when none
    bool fax1 = false;            // the first telephone is also a fax
    QString clasificacion;        // "URBANA" or "RURAL"
};

// How the header writes an empty e-mail: the declaration voucher keeps it as
// it stands; the plan-instalment and fee vouchers write one blank instead.
enum class MailRule { AsStored, BlankWhenEmpty };

// Writes the twenty header columns (ds_Nombre, Mail, nu_Kormadel, nu_Prov_Vem,
// ds_Niv_Ens, nu_Expediente, dt_Caratulacion, ds_Dist_Esc, ds_Calle,
// nu_Numero, ds_Entre1, ds_Entre2, ds_Localidad, ds_Postal, ds_Partido,
// cd_Area1, nu_Numero_Tel1, sn_fax, Sn_Medio, ds_clasificacion) into `row`.
// Sn_Medio is " 1/2" for a street number with a half, else one blank.
void ArmarEncabezadoEscuela(VoucherRow& row, const VoucherSchool& school, MailRule mail);

// The header of a plan-instalment voucher row (BoletaPlan): an empty e-mail
// becomes one blank.  Touches no other column and saves nothing.
void ArmarBoletaPlan(VoucherRow& tabla, const VoucherSchool& school);

}  // namespace torven
