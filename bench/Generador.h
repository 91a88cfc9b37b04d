#pragma once
// The benchmark's data set: both data files as the program creates them
// (schema and delivered reference rows: about 13,000 daily indices, the due
// dates of every code and year), then filled with a school office's decades
// of work: 300 schools, 30 years of monthly declarations per school with one
// or two currency rows each and their vouchers, plans with their instalment
// payments and instalment vouchers, and one plan of 120 instalments paid in
// two parts each (240 payments).  At scale 10 the same with 3,000 schools
// (about 1.5 million declaration rows).
//
// The set is made once and kept in a folder named by the generator's
// version and a digest of the schema it was made with; a later run reuses
// it.  Made in one transaction per file with prepared statements.

#include <QDate>
#include <QString>

namespace torven::bench {

struct DataSet {
    QString dir;               // the data folder (kelmora.db, publico.db)
    bool generated = false;    // made by this run (else reused)
    double seconds = 0;        // time the generation took

    // Counts, read back from the files.
    long long schools = 0, ddjj = 0, boletas = 0, plans = 0, pagos = 0, boletasPlan = 0, indices = 0,
              vencimientos = 0;

    // The obligation with ten earlier payments, paid late across the
    // index series cut-off (31/10/1997).
    qint32 unidadDeuda = 1;
    int mesDeuda = 5;
    int anioDeuda = 1997;
    QDate vencDeuda;
    QDate pagoDeuda;

    // What the searches look for.
    QString prefijoNombre;     // a name prefix that finds a handful of schools
    int kormadel = 0;          // a registry number of one school

    // The school whose voucher list is read, and one voucher key of it.
    qint32 unidadListado = 2;
    int kormadelListado = 0;
    qint64 boletaId = 0;

    // The school with the plan of 120 instalments and 240 payments.
    qint32 unidadCuotas = 4;
    int planCuotas = 5;
    int cuotasPlan = 120;

    // A school without plans, for a plan's confirmation.
    qint32 unidadSinPlan = 1;

    int escala = 1;
};

// Makes (or reuses) the data set of `escala` times 300 schools under
// `baseDir`.  Throws std::runtime_error.
DataSet prepararDatos(const QString& baseDir, bool regenerar, int escala = 1);

}  // namespace torven::bench
