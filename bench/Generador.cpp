/*
 * Builds the benchmark data set in two SQLite files. generar first lets the program's own
 * openDataFiles create the schema and reference rows. It then reopens the files through a raw
 * connection and, inside one BEGIN/COMMIT, writes synthetic schools, monthly declarations with
 * their vouchers, plans with their payments, and one obligation with ten earlier payments.
 * Escritor keeps one prepared statement per target table. Its ddjj() must run before boleta(),
 * because a voucher stores the declaration key that ddjj() returns. prepararDatos decides whether
 * to generate from the folder name (generator version plus schema digest) and a stamp file, then
 * reads counts and search keys back through a read-only connection.
 */
#include "Generador.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cmath>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

#include "Sqlite.h"
#include "platform/Database.h"
#include "shell/DataFiles.h"
#include "voucherdata/CodigoBarra.h"

namespace torven::bench {

namespace {

// Raise when the generated rows change: a kept data set of another version
// is made again.
constexpr int kVersionGenerador = 3;

// The school counts are multiplied by the scale. Schools 1 to kConKormadel * escala get a registry
// number, and the rest get a provisional one.
constexpr int kEscuelas = 300;      // times the scale
constexpr int kConKormadel = 270;   // the rest have only a provisional number
constexpr int kAnioDesde = 1996;
constexpr int kAnios = 30;
// Codes 13 and 14 are declared on half the salary (see the `mes >= 13` factor in generar).
constexpr int kCodigosPorAnio = 14; // twelve months and the two SAC codes

// The registry number of school i: within the 32,767 the search accepts,
// whatever the scale.
int kormadelDe(int i, int escala) { return 1000 + i * (escala == 1 ? 97 : 11); }

std::string iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }
std::string s(const QString& q) { return q.toStdString(); }

// Rounds to cents, for example 41.666 → 4166.6 → 4167 → 41.67.
double r2(double x) { return std::round(x * 100.0) / 100.0; }

// Hashes the contents of both schema files and keeps the first ten hex digits of the SHA-1. A file
// that cannot be opened adds nothing. Any schema change therefore changes the folder name and
// forces a new data set.
QString digestEsquema()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const char* f : {":/data/schema/kelmora.sql", ":/data/schema/publico.sql"}) {
        QFile file(QString::fromLatin1(f));
        if (file.open(QIODevice::ReadOnly))
            h.addData(file.readAll());
    }
    return QString::fromLatin1(h.result().toHex().left(10));
}

// One school's values. They are inserted once into UnidadAportante and copied into every voucher
// row of that school. `code` feeds the barcodes.
struct Escuela {
    int nu = 0;
    std::string nombre, mail, prov, nivel, distrito, calle, entre1, entre2, localidad, postal, partido, area, tel,
        clasificacion;
    int kormadel = 0;
    int numero = 0;
    int cargos = 0;
    SchoolCode code;
};

// A name is built from kPrefijos[i % 6], then kNombres[(i / 6) % 25], then the number i, so every
// name is distinct.
const char* const kPrefijos[] = {"COLEGIO", "INSTITUTO", "ESCUELA", "LICEO", "JARDIN DE INFANTES", "COLEGIO PARROQUIAL"};
const char* const kNombres[] = {"SAN JOSE",   "SANTA MARIA", "SAN MARTIN",   "BELGRANO",     "SARMIENTO",
                                "DEL SOL",    "MODELO",      "SANTA ROSA",   "SAN PATRICIO", "NUESTRA SEÑORA",
                                "SAN LUIS",   "MARIANO MORENO", "DEL VALLE", "SAN AGUSTIN",  "JUAN XXIII",
                                "SANTA ANA",  "DON BOSCO",   "SAN FRANCISCO", "LA SALLE",    "SANTO TOMAS",
                                "SAN CAYETANO", "ALMAFUERTE", "SANTA TERESA", "SAN JORGE",   "EL CARMEN"};

// The rows of both files, written through statements prepared once.
class Escritor {
public:
    // Each statement is prepared once and reused for every row. The values bound or streamed must
    // follow the order of the `?` placeholders, while the literals in VALUES fill fixed columns.
    explicit Escritor(Conn& c)
        : c_(c),
          ddjj_(c, "INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, cd_moneda, qt_cargos_doc, "
                   "qt_cargos_doc_subv, qt_rem_doc, aporte_pers, contrib_pat, dt_v, dt_p, dt_p_doc, qt_total, qt_multa, "
                   "qt_total_multa, sn_multa, qt_saf, cd_pago, id_plan, id_pago_plan) "
                   "VALUES (?,?,?,0,'A',?,?,0,?,?,?,?,?,?,?,0,0,0,0,1,0,0)"),
          boleta_(c, "INSERT INTO pub.Boleta (ds_Nombre, Mail, nu_Kormadel, nu_Prov_Vem, ds_Niv_Ens, nu_Expediente, "
                     "dt_Caratulacion, ds_Dist_Esc, ds_Calle, nu_Numero, Sn_Medio, ds_Entre1, ds_Entre2, ds_Localidad, "
                     "ds_Postal, ds_Partido, cd_Area1, nu_Numero_Tel1, sn_fax, ds_clasificacion, id, ds_Mes, cd_Mes, "
                     "nu_Anio, qt_Cargos_Doc, Qt_Cargos_Doc_Subv, qt_Rem_Doc, qt_Ap, qt_Cp, Tp_DecJur, dt_ven, "
                     "dt_creacion, tp_Boleta, Dt_P, ds_Termino, ds_cuenta, Cd_Moneda, qt_Total_Ap, Qt_I_Ap, qt_ap_ap, "
                     "qt_cp_ap, qt_m_ap, qt_di, qt_dap, qt_dcp, qt_dm, Qt_si, qt_sap, qt_csp, qt_sm, Dt_Saf, Qt_Saf, "
                     "Pimp_montos1, Pimp_montos2, Cd_medio_pago, Nro_Cheque, Ds_Banco, BarraNoCod, barra, id_plan, "
                     "ds_plan) VALUES (?,?,?,?,?,'',NULL,?,?,?,' ',?,?,?,?,?,?,?,0,?,?,?,?,?,?,0,?,?,?,'ORIGINAL',?,?,"
                     "'DDJJ',?,?,?,?,?,?,?,?,0,?,?,?,0,0,0,0,0,NULL,0,?,'',1,'','',?,?,0,'')"),
          plan_(c, "INSERT INTO Plan (nu_unidad, cd_plan, nu_cuotas, qt_cuota, dt_vpc, sn_eliminado, dt_adhesion) "
                   "VALUES (?,?,?,?,?,0,?)"),
          convenio_(c, "INSERT INTO Convenio (nu_unidad, cd_plan, nu_min, nu_max, qt_cuota) VALUES (?,?,?,?,?)"),
          moratoria_(c, "INSERT INTO Moratoria (nu_unidad, cd_plan, cuota_desde, cuota_hasta, cuota_porcentaje, "
                        "fec_adhesion, promedio_cargos, cd_estado_establec) VALUES (?,?,?,?,?,?,?,2)"),
          boletaPlan_(c, "INSERT INTO pub.BoletaPlan (ds_Nombre, Mail, nu_Kormadel, nu_Prov_Vem, ds_Niv_Ens, "
                         "nu_Expediente, ds_Dist_Esc, ds_Calle, nu_Numero, Sn_Medio, ds_Entre1, ds_Entre2, ds_Localidad, "
                         "ds_Postal, ds_Partido, cd_Area1, nu_Numero_Tel1, sn_fax, ds_clasificacion, nu_unidad, cd_plan, "
                         "ds_plan, nu_cuota, dt_vencimiento, qt_cuota, ds_pago, qt_int_ade, qt_cuo_ade, qt_pago_int, "
                         "qt_pago_cuo, qt_sa_interes, qt_sa_cuota, ds_pa_fechas, ds_pa_importe, dt_pago, qt_pago, "
                         "ds_cuenta, cd_barra, BarraNoCod, Cd_medio_pago) "
                         "VALUES (?,?,?,?,?,'',?,?,?,' ',?,?,?,?,?,?,?,0,?,?,?,?,?,?,?,'EFECTIVO',?,?,?,?,0,0,'','',"
                         "?,?,?,?,?,1)"),
          pago_(c, "INSERT INTO Pago (nu_unidad, cd_plan, id_convenio, nu_cuota, dt_pago, qt_pago, qt_interes, "
                   "qt_sa_interes, qt_sa_cuota, ds_estado, cd_pago, cd_barra, id_boleta) "
                   "VALUES (?,?,?,?,?,?,?,0,0,'C',1,?,?)")
    {
    }

    // One declaration row; returns its key.
    long long ddjj(const Escuela& e, int mes, int anio, int moneda, double rem, double ap, double cp, const QDate& venc,
                   const QDate& pago, double total)
    {
        // dt_p and dt_p_doc both take the payment date. The rowid returned becomes the voucher's
        // id column.
        ddjj_.bind(1, e.nu).bind(2, mes).bind(3, anio).bind(4, moneda).bind(5, e.cargos).bind(6, rem).bind(7, ap);
        ddjj_.bind(8, cp).bind(9, iso(venc)).bind(10, iso(pago)).bind(11, iso(pago)).bind(12, total);
        ddjj_.run();
        return sqlite3_last_insert_rowid(c_.handle());
    }

    // One voucher row of a declaration's currency line.
    void boleta(const Escuela& e, long long id, const std::string& dsMes, int mes, int anio, double rem, double ap,
                double cp, const QDate& venc, const QDate& pago, int moneda, const std::string& cuenta, double total,
                double interes, double pagoAp, double pagoCp)
    {
        // The barcode is derived from the same values the row stores. The number is written twice:
        // once as BarraNoCod renders it and once as CodificarI2de5 encodes it.
        DeclaracionBarData b;
        b.codigoVersion = 1;
        b.school = e.code;
        b.cdMes = mes;
        b.anio = anio;
        b.cargos = e.cargos;
        b.aportePersonal = ap;
        b.medioPago = 1;
        b.fechaPago = pago;
        b.importe = total;
        const QString numero = CodigoBarraDDJJ(b);
        // The stream order follows the placeholder order of boleta_'s column list exactly.
        // Inserting or moving one value shifts every later column.
        boleta_ << (e.nombre) << (e.mail) << (e.kormadel) << (e.prov) << (e.nivel);
        boleta_ << (e.distrito) << (e.calle) << (e.numero) << (e.entre1) << (e.entre2);
        boleta_ << (e.localidad) << (e.postal) << (e.partido) << (e.area) << (e.tel);
        boleta_ << (e.clasificacion) << (id) << (dsMes) << (mes) << (anio);
        boleta_ << (e.cargos) << (rem) << (ap) << (cp) << (iso(venc));
        // The payment date fills both dt_creacion and Dt_P.
        boleta_ << (iso(pago)) << (iso(pago));
        // A payment on or before the due date counts as EN TERMINO.
        boleta_ << (pago <= venc ? "EN TERMINO" : "FUERA DE TERMINO") << (cuenta) << (moneda);
        boleta_ << (total) << (interes) << (pagoAp) << (pagoCp);
        // The second interest, ap and cp fill qt_di, qt_dap and qt_dcp.
        boleta_ << (interes) << (ap) << (cp);
        boleta_ << ("Pagos anteriores: no registra");
        boleta_ << (s(BarraNoCod(numero))) << (s(CodificarI2de5(numero)));
        boleta_.run();
    }

    // The plan with `pagadas` instalments paid, each in `partes` payments.
    void plan(const Escuela& e, int cdPlan, const std::string& dsPlan, int cuotas, double valor, const QDate& primera,
              int pagadas, bool moratoria, int partes = 1)
    {
        // The adhesion date is set 20 days before the first instalment.
        plan_.bind(1, e.nu).bind(2, cdPlan).bind(3, cuotas).bind(4, valor).bind(5, iso(primera));
        plan_.bind(6, iso(primera.addDays(-20)));
        plan_.run();
        long long convenio = 0;
        // A moratorium gets two percentage ranges and no Convenio, so `convenio` stays 0. For
        // example, 60 instalments give 1–30 at 8 and 31–60 at 10.
        if (moratoria) {
            moratoria_.bind(1, e.nu).bind(2, cdPlan).bind(3, 1).bind(4, cuotas / 2).bind(5, 8.0);
            moratoria_.bind(6, iso(primera.addDays(-20))).bind(7, e.cargos).run();
            moratoria_.bind(1, e.nu).bind(2, cdPlan).bind(3, cuotas / 2 + 1).bind(4, cuotas).bind(5, 10.0);
            moratoria_.bind(6, iso(primera.addDays(-20))).bind(7, e.cargos).run();
        } else {
            // A plain plan gets one Convenio covering every instalment, and its rowid is stored in
            // each payment.
            convenio_.bind(1, e.nu).bind(2, cdPlan).bind(3, 1).bind(4, cuotas).bind(5, valor).run();
            convenio = sqlite3_last_insert_rowid(c_.handle());
        }
        for (int n = 1; n <= pagadas; ++n) {
          for (int parte = 1; parte <= partes; ++parte) {
            // Instalment n falls due n-1 months after the first. Every fourth one is paid 12 days
            // late with 1.2% interest on its first part only, and the others 2 days early. Each
            // later part is paid 3 days after the previous one. For example, with valor 100, n = 4
            // and partes = 2: part 1 pays 40 + 1.2 at due + 12, part 2 pays 60 at due + 15.
            const QDate vence = primera.addMonths(n - 1);
            const QDate pagada = vence.addDays((n % 4 == 0 ? 12 : -2) + 3 * (parte - 1));
            const double interes = n % 4 == 0 && parte == 1 ? r2(valor * 0.012) : 0;
            // The second part is the remainder, so the two parts always add up to valor.
            const double importe = partes == 1 ? valor : parte == 1 ? r2(valor * 0.4) : r2(valor - r2(valor * 0.4));
            CuotaBarData b;
            b.codigoVersion = 1;
            b.school = e.code;
            b.cdPlan = cdPlan;
            b.nuCuota = n;
            b.importeCuota = valor;
            b.pagoInteres = interes;
            b.medioPago = 1;
            b.fechaPago = pagada;
            b.importePago = importe + interes;
            const QString numero = CodigoBarraCuota(b);
            boletaPlan_ << (e.nombre) << (e.mail) << (e.kormadel) << (e.prov);
            boletaPlan_ << (e.nivel) << (e.distrito) << (e.calle) << (e.numero);
            boletaPlan_ << (e.entre1) << (e.entre2) << (e.localidad) << (e.postal);
            boletaPlan_ << (e.partido) << (e.area) << (e.tel) << (e.clasificacion);
            boletaPlan_ << (e.nu) << (cdPlan) << (dsPlan) << (n) << (iso(vence));
            boletaPlan_ << (valor) << (interes) << (valor) << (interes) << (valor);
            boletaPlan_ << (iso(pagada)) << (importe + interes) << ("CUENTA PLANES");
            boletaPlan_ << (s(numero)) << (s(BarraNoCod(numero)));
            boletaPlan_.run();
            // The voucher's rowid links the payment row to its voucher.
            const long long idBoleta = sqlite3_last_insert_rowid(c_.handle());
            pago_.bind(1, e.nu).bind(2, cdPlan);
            // A zero convenio means a moratorium, so the payment's convenio column is NULL.
            if (convenio)
                pago_.bind(3, convenio);
            else
                pago_.bindNull(3);
            pago_.bind(4, n).bind(5, iso(pagada)).bind(6, importe + interes).bind(7, interes).bind(8, s(numero));
            pago_.bind(9, idBoleta).run();
          }
        }
    }

private:
    Conn& c_;
    Stmt ddjj_, boleta_, plan_, convenio_, moratoria_, boletaPlan_, pago_;
};

// Maps (code, year) to the due date. Pairs with no row are later skipped entirely.
std::map<std::pair<int, int>, QDate> leerVencimientos(Conn& c)
{
    std::map<std::pair<int, int>, QDate> m;
    Stmt q(c, "SELECT cd_mes, nu_anio, dt_v FROM VencObligNorm");
    while (q.step())
        m[{int(q.integer(0)), int(q.integer(1))}] =
            QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(q.text(2))), QStringLiteral("yyyy-MM-dd"));
    return m;
}

// Reads key/text pairs. A NULL text becomes an empty string, and with duplicate keys the last row
// read wins.
std::map<int, std::string> leerTextos(Conn& c, const std::string& sql)
{
    std::map<int, std::string> m;
    Stmt q(c, sql);
    while (q.step())
        m[int(q.integer(0))] = q.text(1) ? reinterpret_cast<const char*>(q.text(1)) : "";
    return m;
}

void generar(const QString& dir, int escala)
{
    // The files as the program creates them: schema and delivered rows.
    openDataFiles(dir);
    // The program's own connection is closed before a second connection opens the same files.
    db().close();

    Conn c(s(QDir(dir).filePath(QStringLiteral("kelmora.db"))));
    // Attaching publico.db as pub lets a single BEGIN/COMMIT cover the writes to both files.
    c.exec("ATTACH DATABASE '" + s(QDir(dir).filePath(QStringLiteral("publico.db"))) + "' AS pub");
    // Durability is turned off for the bulk load. The journal mode is set back to DELETE after
    // COMMIT.
    c.exec("PRAGMA main.synchronous=OFF; PRAGMA pub.synchronous=OFF; PRAGMA main.journal_mode=MEMORY; "
           "PRAGMA pub.journal_mode=MEMORY; PRAGMA cache_size=-32000");

    const auto venc = leerVencimientos(c);
    const auto distritos = leerTextos(c, "SELECT cd, ds FROM DistritoEscolar");
    const auto niveles = leerTextos(c, "SELECT cd_ens, \"ds_Enseñanza\" FROM \"NivelEnseñanza\"");
    const auto localidades = leerTextos(c, "SELECT CO_LOCALIDAD, DS_LOCALIDAD FROM Localidad");
    const auto partidos = leerTextos(c, "SELECT DS_PARTIDO, Descripcion FROM Partidos");
    const auto meses = leerTextos(c, "SELECT cd, ds FROM mes");
    const auto cuentas = leerTextos(c, "SELECT cd, ds_cuenta FROM moneda");
    const auto planes = leerTextos(c, "SELECT cd_plan, ds_plan FROM TA_Plan");
    auto texto = [](const std::map<int, std::string>& m, int k) {
        const auto it = m.find(k);
        return it == m.end() ? std::string() : it->second;
    };

    // The fixed seed makes a regenerated set repeat the same random choices, as long as the calls
    // to `entre` keep their order.
    std::mt19937 rnd(20261214);
    auto entre = [&rnd](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rnd); };

    c.exec("BEGIN");
    Escritor w(c);
    Stmt ua(c, "INSERT INTO UnidadAportante (nu_unidad, nu_Kormadel, nu_Prov_Vem, ds_Nombre, ds_Mail, cd_Niv_Ens, "
               "nu_Expediente, dt_Caratulacion, cd_Dist_Esc, DS_CLASIFICACION, NU_RURAL, NU_RESOLUCION, ds_Calle, "
               "nu_Numero, sn_Medio, ds_Entre1, ds_Entre2, cd_Localidad, ds_Postal, cd_Partido, cd_Area1, cd_Area2, "
               "nu_Numero_Tel1, nu_Numero_Tel2, sn_fax1, sn_fax2) "
               "VALUES (?,?,?,?,?,?,'',NULL,?,?,?,?,?,?,0,?,?,?,?,?,'0221','',?,'',0,0)");
    std::vector<Escuela> escuelas;
    // Schools are numbered from 1, so school nu sits at escuelas[nu - 1], which the final block
    // relies on.
    for (int i = 1; i <= kEscuelas * escala; ++i) {
        Escuela e;
        e.nu = i;
        e.nombre = std::string(kPrefijos[i % 6]) + " " + kNombres[(i / 6) % 25] + " " + std::to_string(i);
        e.mail = "escuela" + std::to_string(i) + "@ejemplo.org";
        // Schools past the registry range get alternating P/T provisional numbers. For example, at
        // scale 1 school 271 gets n = 1, "P0001" and code {1, 1}, while school 272 gets "T0002"
        // and code {2, 2}.
        if (i <= kConKormadel * escala) {
            // Registry numbers stay below 32,767 at both scales: 1000 + 270 * 97 = 27190 at scale
            // 1, and 1000 + 2700 * 11 = 30700 at scale 10.
            e.kormadel = kormadelDe(i, escala);
            e.code = {0, e.kormadel};
        } else {
            const int n = i - kConKormadel * escala;
            e.prov = (n % 2 ? "P" : "T") + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')).toStdString();
            e.code = {n % 2 ? 1 : 2, n};
        }
        // The reference codes cycle with i. For example, i = 13 gives district 4, level 2,
        // locality 4 and partido 4.
        const int dist = i % 10 + 1, nivel = i % 6 + 1, loc = i % 5 + 1, par = i % 5 + 1;
        e.nivel = texto(niveles, nivel);
        e.distrito = texto(distritos, dist);
        e.calle = "CALLE " + std::to_string(i % 70 + 1);
        e.numero = 100 + i * 13 % 4000;
        e.entre1 = "CALLE " + std::to_string(i % 70 + 2);
        e.entre2 = "CALLE " + std::to_string(i % 70 + 3);
        e.localidad = texto(localidades, loc);
        e.postal = std::to_string(1900 + loc);
        e.partido = texto(partidos, par);
        e.area = "0221";
        e.tel = std::to_string(4200000 + i);
        e.clasificacion = i % 7 == 0 ? "RURAL" : "URBANA";
        e.cargos = entre(6, 80);
        // A provisional school gets registry 0, and a registered one gets a NULL provisional
        // number.
        ua << i << e.kormadel;
        if (e.prov.empty())
            ua.null();
        else
            ua << e.prov;
        ua << (e.nombre) << (e.mail) << (nivel) << (dist) << (e.clasificacion);
        // Only rural schools get a rural number and a resolution.
        ua << (e.clasificacion == "RURAL" ? "2" : "") << (e.clasificacion == "RURAL" ? "123/99" : "");
        ua << (e.calle) << (e.numero) << (e.entre1) << (e.entre2) << (loc);
        ua << (e.postal) << (par) << (e.tel);
        ua.run();
        escuelas.push_back(e);
    }

    // A default DataSet is used only for its fixed keys, which match the defaults prepararDatos
    // returns.
    const DataSet ref;
    for (const Escuela& e : escuelas) {
        for (int anio = kAnioDesde; anio < kAnioDesde + kAnios; ++anio) {
            // The salary grows 12% per year from 600, for example 672 in 1997.
            const double sueldo = 600.0 * std::pow(1.12, anio - kAnioDesde);
            for (int mes = 1; mes <= kCodigosPorAnio; ++mes) {
                // That one obligation is skipped here and written at the end with its ten
                // payments.
                if (e.nu == ref.unidadDeuda && mes == ref.mesDeuda && anio == ref.anioDeuda)
                    continue;   // the obligation with ten payments is written below
                const auto it = venc.find({mes, anio});
                if (it == venc.end())
                    continue;
                const QDate v = it->second;
                // For example, 10 posts in 1996 with code 3 give rem 6000, ap 960 and cp 720.
                const double rem = r2(e.cargos * sueldo * (mes >= 13 ? 0.5 : 1.0));
                const double ap = r2(rem * 0.16), cp = r2(rem * 0.12);
                // About 15% of payments are late, by 5–200 days, with 0.04% interest per day on ap
                // + cp. For example, 1680 paid 100 days late gives 67.2. On-time payments are made
                // 0–8 days early.
                const bool tarde = entre(1, 100) <= 15;
                const QDate pago = tarde ? v.addDays(entre(5, 200)) : v.addDays(-entre(0, 8));
                const double interes = tarde ? r2((ap + cp) * 0.0004 * v.daysTo(pago)) : 0;
                const double total = ap + cp + interes;
                const bool bonos = anio >= 2001 && anio <= 2003;
                const bool dos = entre(1, 100) <= (bonos ? 60 : 17);
                if (!dos) {
                    const long long id = w.ddjj(e, mes, anio, 1, rem, ap, cp, v, pago, total);
                    w.boleta(e, id, texto(meses, mes), mes, anio, rem, ap, cp, v, pago, 1, texto(cuentas, 1), total,
                             interes, ap, cp);
                    continue;
                }
                // Two currency lines: pesos and a bond (or a second pesos line).
                const int otra = bonos ? entre(2, 4) : 1;
                // The split is 60/40, with the second share taken as the remainder so the two add
                // up to the total.
                const double primera = r2(total * 0.6), segunda = r2(total - primera);
                // Both vouchers carry the second row's key, so that id has exactly two vouchers.
                // prepararDatos's HAVING count(*) = 2 looks for exactly this.
                w.ddjj(e, mes, anio, 1, rem, ap, cp, v, pago, primera);
                const long long id = w.ddjj(e, mes, anio, otra, rem, ap, cp, v, pago, segunda);
                // The first voucher carries all of the interest, and the second carries none.
                w.boleta(e, id, texto(meses, mes), mes, anio, rem, ap, cp, v, pago, 1, texto(cuentas, 1), primera,
                         interes, r2(ap * 0.6), r2(cp * 0.6));
                w.boleta(e, id, texto(meses, mes), mes, anio, rem, ap, cp, v, pago, otra, texto(cuentas, otra),
                         segunda, 0, r2(ap * 0.4), r2(cp * 0.4));
            }
        }
        // Plans: every third school has a payment plan, every tenth a
        // moratorium with percentage ranges.
        if (e.nu % 3 == 0) {
            const int cd = 5;
            const QDate primera(2004 + e.nu % 15, 1 + e.nu % 12, 10);
            w.plan(e, cd, texto(planes, cd), 36, r2(150 + e.cargos * 9.5), primera, entre(6, 36), false);
        }
        if (e.nu % 10 == 0) {
            const int cd = 17 + e.nu % 3;
            const QDate primera(2012 + e.nu % 5, 1 + e.nu % 12, 10);
            w.plan(e, cd, texto(planes, cd), 60, r2(200 + e.cargos * 11.0), primera, entre(10, 60), true);
        }
        // The long plan: 120 instalments, each paid in two parts.
        if (e.nu == ref.unidadCuotas)
            w.plan(e, ref.planCuotas, texto(planes, ref.planCuotas), ref.cuotasPlan, r2(180 + e.cargos * 7.5),
                   QDate(2010, 3, 10), ref.cuotasPlan, false, 2);
    }

    // The obligation of May 1997 of school 1: ten earlier payments from the
    // due date on, across the cut-off of the index series (31/10/1997).
    {
        // at() throws if May 1997 has no due date.
        const Escuela& e = escuelas[static_cast<size_t>(ref.unidadDeuda - 1)];
        const QDate v = venc.at({ref.mesDeuda, ref.anioDeuda});
        const double rem = 10000, ap = 1600, cp = 1200;
        for (int n = 0; n < 10; ++n) {
            // Payments fall 12 days after the due date and then every 30 days, so the last is at
            // +282 days. Each payment gets its own declaration row and voucher of 150.
            const QDate pago = v.addDays(12 + 30 * n);
            const long long id = w.ddjj(e, ref.mesDeuda, ref.anioDeuda, 1, rem, ap, cp, v, pago, 150);
            w.boleta(e, id, texto(meses, ref.mesDeuda), ref.mesDeuda, ref.anioDeuda, rem, ap, cp, v, pago, 1,
                     texto(cuentas, 1), 150, 0, 150, 0);
        }
    }
    c.exec("COMMIT");
    // ANALYZE refreshes the planner statistics after the bulk load.
    c.exec("PRAGMA main.journal_mode=DELETE; PRAGMA pub.journal_mode=DELETE; ANALYZE");
}

long long contar(Conn& c, const std::string& sql)
{
    Stmt q(c, sql);
    // Returns 0 when the query yields no row.
    return q.step() ? q.integer(0) : 0;
}

}  // namespace

DataSet prepararDatos(const QString& baseDir, bool regenerar, int escala)
{
    DataSet d;
    d.escala = escala;
    // The folder name combines the version and the digest, for example torven-bench-v3-<digest>,
    // with a "-x10" suffix at scale 10.
    const QString propio = QStringLiteral("torven-bench-v%1-%2").arg(kVersionGenerador).arg(digestEsquema());
    d.dir = QDir(baseDir).filePath(escala == 1 ? propio : propio + QStringLiteral("-x%1").arg(escala));
    // The stamp is written only after generation succeeds, so an interrupted run leaves no stamp
    // and the next run regenerates.
    const QString sello = QDir(d.dir).filePath(QStringLiteral("generado.ok"));
    if (regenerar || !QFile::exists(sello)) {
        // Data sets of other generator versions or schemas are of no more
        // use; those of this one at another scale are kept.
        const QDir base(baseDir);
        // This removes folders whose names do not start with propio, plus the target folder itself
        // so generation starts empty. Folders of the same version and schema at other scales are
        // kept.
        for (const QString& viejo : base.entryList({QStringLiteral("torven-bench-v*")}, QDir::Dirs | QDir::NoDotAndDotDot))
            if (!viejo.startsWith(propio) || QDir(base.filePath(viejo)) == QDir(d.dir))
                QDir(base.filePath(viejo)).removeRecursively();
        if (!QDir().mkpath(d.dir))
            throw std::runtime_error("cannot create " + d.dir.toStdString());
        QElapsedTimer t;
        t.start();
        generar(d.dir, escala);
        d.seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
        d.generated = true;
        QFile f(sello);
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write " + sello.toStdString());
        f.write("ok\n");
    }

    // The counts are read from the files themselves, whether this run made them or reused them.
    Conn c(s(QDir(d.dir).filePath(QStringLiteral("kelmora.db"))), SQLITE_OPEN_READONLY);
    c.exec("ATTACH DATABASE '" + s(QDir(d.dir).filePath(QStringLiteral("publico.db"))) + "' AS pub");
    d.schools = contar(c, "SELECT count(*) FROM UnidadAportante");
    d.ddjj = contar(c, "SELECT count(*) FROM DDJJ");
    d.boletas = contar(c, "SELECT count(*) FROM Boleta");
    d.plans = contar(c, "SELECT count(*) FROM Plan");
    d.pagos = contar(c, "SELECT count(*) FROM Pago");
    d.boletasPlan = contar(c, "SELECT count(*) FROM BoletaPlan");
    d.indices = contar(c, "SELECT count(*) FROM Indice");
    d.vencimientos = contar(c, "SELECT count(*) FROM VencObligNorm");
    {
        // A missing due date throws, because the obligation's dates depend on it.
        Stmt q(c, "SELECT dt_v FROM VencObligNorm WHERE cd_mes = ? AND nu_anio = ?");
        q.bind(1, d.mesDeuda).bind(2, d.anioDeuda);
        if (!q.step())
            throw std::runtime_error("no due date for the benchmark's obligation");
        d.vencDeuda = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(q.text(0))),
                                        QStringLiteral("yyyy-MM-dd"));
        // Paid a year and a half after the due date, past the last of the
        // ten payments and the cut-off.
        d.pagoDeuda = d.vencDeuda.addDays(400);
    }
    // Names with prefix index 1 start with INSTITUTO, and several kNombres entries start with SAN.
    d.prefijoNombre = QStringLiteral("INSTITUTO SAN");
    // School 150 * escala always has a registry number. At scale 1 it is 1000 + 150 * 97 = 15550.
    d.kormadel = kormadelDe(150 * escala, escala);
    // At scale 1, school 2 has registry number 1000 + 2 * 97 = 1194.
    d.kormadelListado = kormadelDe(d.unidadListado, escala);
    {
        // Picks the newest voucher id shared by exactly two rows, meaning a two-currency
        // declaration. boletaId stays 0 if there is none.
        Stmt q(c, "SELECT id FROM Boleta WHERE nu_Kormadel = ? GROUP BY id HAVING count(*) = 2 ORDER BY id DESC LIMIT 1");
        q.bind(1, d.kormadelListado);
        if (q.step())
            d.boletaId = q.integer(0);
    }
    return d;
}

}  // namespace torven::bench
