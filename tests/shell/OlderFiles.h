#pragma once
// Data files in the shape an older release left them, for the start-up
// upgrade tests, and a snapshot of both files to show that a second start
// changes nothing.

#include <QString>

namespace torven {
class Database;
}

namespace torven::test {

// Rewrites the declared type of a column: the table is made again from its
// own CREATE text with `from` replaced by `to`, rows and indices kept.
void retypeColumn(Database& db, const QString& schema, const QString& table, const QString& from, const QString& to);

// Drops a column together with the indices over it.
void dropColumn(Database& db, const QString& schema, const QString& table, const QString& column);

// Turns the files open on db (freshly created) into older ones:
// - TA_Tasa with fee 1 at 900 and a fee 3; TasaAdmin without CD_BARRA2 and two fees;
// - no MULTAS100; no TA_PlanClase; Plan without dt_adhesion;
// - UnidadAportante with nu_Prov_Vem VARCHAR(4), nu_Kormadel SMALLINT and
//   schools "A12" / 1234, "" / Null, Null / 77;
// - MedioPago with ds_pago VARCHAR(50) and no row 2;
// - TA_Plan without cd_clase, plan 15 named "VIEJO", no plan 16;
// - Boleta without the cheque columns, nu_Kormadel SMALLINT, nu_Prov_Vem VARCHAR(4);
//   BoletaPlan without a provisional-number column; BoletaTasa with
//   NU_PROV_VEM VARCHAR(5) spelled in capitals and nu_Kormadel SMALLINT;
// - neither file with its table of commit tokens.
void makeOlder(Database& db);

// Every table of both files: its CREATE text and its rows (large reference
// tables and the commit tokens by count only), and the index texts.
QString snapshot(Database& db);

}  // namespace torven::test
