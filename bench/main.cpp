// The benchmark program: the main roads of the program on a data set of a
// school office's decades of work, each measured beside the raw SQLite cost
// of the same reads done by hand in one prepared statement through the C API
// (the floor no layer can beat).  Prints a table of medians, floors, ratios
// and the process's peak memory, and checks them against the targets.
//
//   torven_bench [--regenerate] [--data-dir DIR] [--show-sql] [Google Benchmark flags]

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Generador.h"
#include "Sqlite.h"
#include "computation/ProcesadorDePago.h"
#include "computation/declaracionjurada.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportTemplate.h"
#include "registry/BusquedaConsulta.h"
#include "registry/UnidadAportanteDao.h"
#include "app/MenuPrincipal.h"
#include "app/Startup.h"
#include "shell/VersionRecord.h"
#include "shell/WindowRegistry.h"
#include "voucherdata/CodigoBarra.h"
#if __has_include("vouchers/ConsultaBoletas.h")
#include "vouchers/ConsultaBoletas.h"
#include "app/Wiring.h"
#define TORVEN_BENCH_LISTA_PROGRAMA 1
#endif

using namespace torven;
using namespace torven::bench;

namespace {

// ------------------------------------------------------------------ state

DataSet g_datos;
QString g_carpetaPrograma;
QString g_pdf;
bool g_mostrarSql = false;

std::map<std::string, std::vector<double>>& muestras()
{
    static std::map<std::string, std::vector<double>> m;
    return m;
}
std::map<std::string, std::pair<int, int>>& sentencias()
{
    static std::map<std::string, std::pair<int, int>> m;
    return m;
}

double ahoraMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Times every iteration on its own (the table shows their median).
template <class F>
void medir(benchmark::State& st, const std::string& clave, F&& f)
{
    auto& v = muestras()[clave];
    for (auto _ : st) {
        const double t0 = ahoraMs();
        f();
        v.push_back(ahoraMs() - t0);
    }
}

Conn& conexionPiso();

// Times the operation and its floor one after the other in every
// iteration, so both meet the same state of a shared machine.
long long g_acumulado = 0;
using Piso = std::function<void()>;
template <class F>
void medirConPiso(benchmark::State& st, const std::string& clave, F&& f, const Piso& piso)
{
    auto& v = muestras()[clave];
    auto& w = muestras()[clave + "/piso"];
    for (auto _ : st) {
        const double t0 = ahoraMs();
        f();
        const double t1 = ahoraMs();
        piso();
        w.push_back(ahoraMs() - t1);
        v.push_back(t1 - t0);
    }
    benchmark::DoNotOptimize(g_acumulado);
}

// A floor: one statement prepared once, run with its values, every row read.
Piso piso(const std::string& sql, std::function<void(Stmt&)> valores)
{
    auto q = std::make_shared<Stmt>(conexionPiso(), sql);
    return [q, valores] {
        valores(*q);
        while (q->step())
            g_acumulado += q->touchRow();
        q->reset();
    };
}

sqlite3* handleQt()
{
    const QVariant v = db().handle().driver()->handle();
    return *static_cast<sqlite3* const*>(v.constData());
}

int g_cuenta = 0;
int traza(unsigned, void*, void* p, void*)
{
    ++g_cuenta;
    if (g_mostrarSql) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
        std::printf("    | %s\n", sql ? sql : "?");
        sqlite3_free(sql);
    }
    return 0;
}

// How many statements `f` sends to SQLite on its first run and on a run
// right after (what the benchmark times: values kept by the program are
// then warm).
void contarSentencias(const std::string& clave, const std::function<void()>& f)
{
    int cuentas[2] = {0, 0};
    for (int vez = 0; vez < 2; ++vez) {
        if (g_mostrarSql)
            std::printf("  statements of %s (%s run):\n", clave.c_str(), vez ? "second" : "first");
        g_cuenta = 0;
        sqlite3_trace_v2(handleQt(), SQLITE_TRACE_STMT, traza, nullptr);
        f();
        sqlite3_trace_v2(handleQt(), 0, nullptr, nullptr);
        cuentas[vez] = g_cuenta;
    }
    sentencias()[clave] = {cuentas[0], cuentas[1]};
}

void asegurarInicio()
{
    if (db().isOpen())
        return;
    if (iniciarPrograma(g_datos.dir, g_carpetaPrograma) != ResultadoInicio::Listo)
        throw std::runtime_error("start-up failed: " + MessageService::lastText().toStdString());
}

std::string mainPath() { return QDir(g_datos.dir).filePath(QString::fromLatin1(Database::kMainFile)).toStdString(); }
std::string pubPath() { return QDir(g_datos.dir).filePath(QString::fromLatin1(Database::kPublicFile)).toStdString(); }

// A floor connection: both files, as the program opens them.
Conn& conexionPiso()
{
    static Conn c;
    if (!c.handle()) {
        c.open(mainPath());
        c.exec("ATTACH DATABASE '" + pubPath() + "' AS pub");
    }
    return c;
}

std::string s(const QString& q) { return q.toStdString(); }

// ------------------------------------------------------------------ start-up

void Arranque(benchmark::State& st)
{
    if (db().isOpen())
        finalizarPrograma();
    auto& v = muestras()["arranque"];
    for (auto _ : st) {
        const double t0 = ahoraMs();
        const ResultadoInicio r = iniciarPrograma(g_datos.dir, g_carpetaPrograma);
        if (r != ResultadoInicio::Listo) {
            st.SkipWithError("start-up failed");
            break;
        }
        registerWindows();
        auto w = std::make_unique<MenuPrincipal>();
        w->show();
        QCoreApplication::processEvents();
        v.push_back(ahoraMs() - t0);
        st.PauseTiming();
        w.reset();
        finalizarPrograma();
        st.ResumeTiming();
    }
}

void ArranquePiso(benchmark::State& st)
{
    long long acc = 0;
    medir(st, "arranque/piso", [&] {
        Conn c(mainPath());
        c.exec("ATTACH DATABASE '" + pubPath() + "' AS pub");
        Stmt q(c, "SELECT (SELECT count(*) FROM main.sqlite_master) + (SELECT count(*) FROM pub.sqlite_master), "
                  "ver_cod, ver_codext, ver_fechaUltAct FROM pub.Version");
        while (q.step())
            acc += q.touchRow();
    });
    benchmark::DoNotOptimize(acc);
}

// ------------------------------------------------------------------ school search

const QString kSelectBusqueda = QStringLiteral(
    "SELECT u.nu_unidad, u.Nu_Kormadel, u.Nu_Prov_Vem, u.Ds_Nombre, d.ds "
    "FROM UnidadAportante AS u INNER JOIN DistritoEscolar AS d ON d.cd = u.cd_Dist_Esc ");

void BusquedaNombre(benchmark::State& st)
{
    asegurarInicio();
    size_t n = 0;
    medirConPiso(
        st, "nombre", [&] { n += BuscarPorNombre(g_datos.prefijoNombre).size(); },
        piso(s(kSelectBusqueda + "WHERE u.Ds_Nombre LIKE ? ESCAPE '\\' ORDER BY u.Ds_Nombre COLLATE NOCASE, u.nu_unidad"),
             [](Stmt& q) { q.bind(1, s(g_datos.prefijoNombre + "%")); }));
    benchmark::DoNotOptimize(n);
}


void BusquedaKormadel(benchmark::State& st)
{
    asegurarInicio();
    size_t n = 0;
    const QString texto = QString::number(g_datos.kormadel);
    medirConPiso(
        st, "kormadel", [&] { n += BuscarPorKormadel(texto).size(); },
        piso(s(kSelectBusqueda + "WHERE u.Nu_Kormadel = ? ORDER BY u.Nu_Kormadel, u.nu_unidad"),
             [](Stmt& q) { q.bind(1, g_datos.kormadel); }));
    benchmark::DoNotOptimize(n);
}


// ------------------------------------------------------------------ debt at the payment date

std::shared_ptr<declaracionjurada> declaracionDeuda()
{
    // As the declaration window sets it up: the school loaded, the period,
    // its due date, the declared data and the payment date.
    auto dj = std::make_shared<declaracionjurada>();
    dj->SetUnidad(CargarUnidadAportante(g_datos.unidadDeuda));
    dj->setmes(static_cast<quint8>(g_datos.mesDeuda));
    dj->setanio(static_cast<qint16>(g_datos.anioDeuda));
    dj->SetNroTipoDeclaracion(0);
    dj->SetFechaVencimiento(g_datos.vencDeuda);
    dj->SetImporte(10000);
    dj->setAportePersonal(1600);
    dj->setAportePatronal(1200);
    dj->setCargos(40);
    dj->setFechaPresentacion(g_datos.vencDeuda.addDays(-3));
    dj->SetFechaPago(g_datos.pagoDeuda);
    return dj;
}

// Every value the computation reads: the obligation's rows in date order
// with the index of each payment date, the due date, the indices of the due
// date and of the payment date, the school's region and the fine scale.
const char* const kPisoSaldo =
    "SELECT d.tp_dj, d.ds_estado, d.cd_moneda, d.dt_p, d.dt_p_doc, d.qt_total, d.qt_saf, d.qt_multa, "
    "d.qt_total_multa, "
    "(SELECT qt_indice FROM Indice i WHERE i.nu_anio = CAST(substr(d.dt_p, 1, 4) AS INTEGER) "
    "   AND i.cd_mes = CAST(substr(d.dt_p, 6, 2) AS INTEGER) AND i.nu_dia = CAST(substr(d.dt_p, 9, 2) AS INTEGER)), "
    "(SELECT dt_v FROM VencObligNorm v WHERE v.cd_mes = ?2 AND v.nu_anio = ?3), "
    "(SELECT qt_indice FROM Indice WHERE nu_anio = ?4 AND cd_mes = ?5 AND nu_dia = ?6), "
    "(SELECT qt_indice FROM Indice WHERE nu_anio = ?7 AND cd_mes = ?8 AND nu_dia = ?9), "
    "(SELECT r.\"Ds-Region\" FROM UnidadAportante u JOIN DistritoEscolar r ON r.cd = u.cd_Dist_Esc "
    "   WHERE u.nu_unidad = ?1), "
    "(SELECT qt FROM Multa92 WHERE nu_p = 1 AND qt_cargos_min <= ?10 AND qt_cargos_max >= ?10 LIMIT 1) "
    "FROM DDJJ d WHERE d.nu_unidad = ?1 AND d.cd_mes = ?2 AND d.nu_anio = ?3 ORDER BY d.dt_p, d.id_boleta";

void AsignarSaldo(benchmark::State& st)
{
    asegurarInicio();
    Clock::set(g_datos.pagoDeuda);
    const auto dj = declaracionDeuda();
    double total = 0;
    const QDate pg = g_datos.pagoDeuda, vc = g_datos.vencDeuda;
    medirConPiso(
        st, "saldo",
        [&] {
            ProcesadorDePago p;
            p.Asignar_Saldo(*dj, true);
            total += p.GetSaldoAdeudado();
        },
        piso(kPisoSaldo, [pg, vc](Stmt& q) {
            q.bind(1, g_datos.unidadDeuda).bind(2, g_datos.mesDeuda).bind(3, g_datos.anioDeuda);
            q.bind(4, pg.year()).bind(5, pg.month()).bind(6, pg.day());
            q.bind(7, vc.year()).bind(8, vc.month()).bind(9, vc.day()).bind(10, 40);
        }));
    benchmark::DoNotOptimize(total);
}



// ------------------------------------------------------------------ voucher list

#ifndef TORVEN_BENCH_LISTA_PROGRAMA
// The list's reads as the voucher list documents them, until the window's
// own query lands: the school, its vouchers by registry number, and each
// voucher's declaration row.
size_t listaDocumentada(qint32 unidad)
{
    const auto u = db().first(QStringLiteral("SELECT * FROM UnidadAportante AS U INNER JOIN DistritoEscolar AS D "
                                             "ON U.cd_Dist_Esc = D.cd WHERE U.nu_unidad = ?"),
                              {unidad});
    const Rows boletas = db().select(QStringLiteral("SELECT * FROM Boleta WHERE nu_Kormadel = ?"),
                                     {u->value(QStringLiteral("nu_Kormadel"))});
    size_t n = 0;
    for (const Row& b : boletas)
        if (db().first(QStringLiteral("SELECT * FROM DDJJ AS D WHERE D.id_boleta = ?"), {b.value(QStringLiteral("id"))}))
            ++n;
    return n;
}
#endif

size_t listarBoletas()
{
#ifdef TORVEN_BENCH_LISTA_PROGRAMA
    return static_cast<size_t>(FilasBoletas(g_datos.unidadListado).size());
#else
    return listaDocumentada(g_datos.unidadListado);
#endif
}

void ListaBoletas(benchmark::State& st)
{
    asegurarInicio();
    size_t n = 0;
    medirConPiso(
        st, "lista", [&] { n += listarBoletas(); },
        piso("SELECT (SELECT u.ds_Nombre || d2.ds FROM UnidadAportante u JOIN DistritoEscolar d2 "
             "        ON d2.cd = u.cd_Dist_Esc WHERE u.nu_unidad = ?1), "
             "b.id, b.Cd_medio_pago, d.id_boleta, d.dt_p, d.cd_mes, d.nu_anio, d.tp_dj, d.qt_total_multa, d.qt_multa, "
             "d.qt_total, m.ds, mp.ds_pago "
             "FROM Boleta b JOIN DDJJ d ON d.id_boleta = b.id LEFT JOIN mes m ON m.cd = d.cd_mes "
             "LEFT JOIN MedioPago mp ON mp.cd_pago = b.Cd_medio_pago "
             "WHERE b.nu_Kormadel = ?2 ORDER BY b.rowid",
             [](Stmt& q) { q.bind(1, g_datos.unidadListado).bind(2, g_datos.kormadelListado); }));
    benchmark::DoNotOptimize(n);
}


// ------------------------------------------------------------------ bar code and voucher PDF

void CodigoDeBarras(benchmark::State& st)
{
    asegurarInicio();
    qsizetype n = 0;
    medir(st, "barra", [&] {
        DeclaracionBarData b;
        b.codigoVersion = 1;
        b.school = schoolCodeFor(g_datos.kormadelListado, QString());
        b.cdMes = 5;
        b.anio = 2024;
        b.cargos = 40;
        b.aportePersonal = 12345.67;
        b.medioPago = 1;
        b.importeMulta = 1500;
        b.fechaPago = QDate(2024, 6, 10);
        b.importe = 27000.5;
        const QString numero = CodigoBarraDDJJ(b);
        n += BarraNoCod(numero).size() + CodificarI2de5(numero).size();
    });
    benchmark::DoNotOptimize(n);
}

void BoletaPdf()
{
    // As the printer window builds a voucher: the template beside the
    // program, the voucher's rows, the named values; then the PDF file.
    const report::ReportTemplate t = report::ReportTemplate::load(programFolder() + QStringLiteral("/boleta.json"));
    report::ReportData data;
    data.rows = report::selectRows(t, g_datos.boletaId);
    data.values.insert(QStringLiteral("formaPago"), QStringLiteral("EFECTIVO"));
    const report::ReportRenderer r(t, data);
    report::writePdf(r, g_pdf);
}

void VoucherPdf(benchmark::State& st)
{
    asegurarInicio();
    medir(st, "pdf", [&] { BoletaPdf(); });
}

void VoucherPdfPiso(benchmark::State& st)
{
    Stmt q(conexionPiso(), "SELECT * FROM Boleta WHERE id = ? ORDER BY rowid");
    long long acc = 0;
    medir(st, "pdf/piso", [&] {
        q.bind(1, g_datos.boletaId);
        while (q.step())
            acc += q.touchRow();
        q.reset();
    });
    benchmark::DoNotOptimize(acc);
}

// ------------------------------------------------------------------ table

double mediana(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Peak resident memory in MB since the last reset (VmHWM), else for the
// whole process.
double picoMemoriaMb(bool desdeReinicio)
{
    if (desdeReinicio) {
        std::ifstream f("/proc/self/status");
        std::string linea;
        while (std::getline(f, linea))
            if (linea.rfind("VmHWM:", 0) == 0)
                return std::stod(linea.substr(6)) / 1024.0;
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Forgets the peak so far (the generator's), so the peak read at the end is
// that of the program's work on the data.
bool reiniciarPico()
{
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
    return static_cast<bool>(f);
}

struct Fila {
    const char* titulo;
    const char* clave;
    double objetivoMs;   // the time target
    bool conRazon;       // the ratio to the floor must stay within 3
};

const Fila kFilas[] = {
    {"start-up to the main window", "arranque", 300, false},
    {"school search, name prefix", "nombre", 50, true},
    {"school search, KORMADEL number", "kormadel", 50, true},
    {"Asignar_Saldo, 10 earlier payments", "saldo", 50, true},
    {"voucher list of a school", "lista", 50, true},
    {"bar-code number and font text", "barra", 50, false},
    {"one voucher to PDF", "pdf", 50, false},
};

bool imprimirTabla(double picoMb)
{
    bool todo = true;
    std::printf("\nTORVEN benchmark on %lld schools, %lld DDJJ rows, %lld Boleta rows, %lld plans, %lld Pago rows, "
                "%lld BoletaPlan rows, %lld daily indices, %lld due dates\n",
                g_datos.schools, g_datos.ddjj, g_datos.boletas, g_datos.plans, g_datos.pagos, g_datos.boletasPlan,
                g_datos.indices, g_datos.vencimientos);
    std::printf("data: %s (%s)\n\n", qPrintable(g_datos.dir),
                g_datos.generated ? qPrintable(QStringLiteral("generated in %1 s").arg(g_datos.seconds, 0, 'f', 1))
                                  : "reused");
    std::printf("%-36s %10s %10s %8s %7s %10s  %s\n", "operation", "median ms", "floor ms", "ratio", "stmts",
                "target", "result");
    std::printf("%s\n", std::string(101, '-').c_str());
    for (const Fila& f : kFilas) {
        const auto it = muestras().find(f.clave);
        if (it == muestras().end() || it->second.empty())
            continue;
        const double m = mediana(it->second);
        const auto p = muestras().find(std::string(f.clave) + "/piso");
        const double piso = p == muestras().end() ? -1 : mediana(p->second);
        const double razon = piso > 0 ? m / piso : -1;
        const auto sc = sentencias().find(f.clave);
        bool ok = m < f.objetivoMs;
        if (f.conRazon && (razon > 3 || piso <= 0))
            ok = false;   // a ratio target without its floor measured is not met
        todo = todo && ok;
        char pisoTxt[32] = "-", razonTxt[32] = "-", stmtTxt[32] = "-", objetivo[32];
        if (piso > 0) {
            std::snprintf(pisoTxt, sizeof pisoTxt, "%.3f", piso);
            std::snprintf(razonTxt, sizeof razonTxt, "%.1f", razon);
        }
        if (sc != sentencias().end())
            std::snprintf(stmtTxt, sizeof stmtTxt, "%d/%d", sc->second.first, sc->second.second);
        std::snprintf(objetivo, sizeof objetivo, "<%.0f ms%s", f.objetivoMs, f.conRazon ? ",x3" : "");
        std::printf("%-36s %10.3f %10s %8s %7s %10s  %s\n", f.titulo, m, pisoTxt, razonTxt, stmtTxt, objetivo,
                    ok ? "ok" : "MISSED");
    }
    const bool memOk = picoMb < 150;
    todo = todo && memOk;
    std::printf("%s\n", std::string(101, '-').c_str());
    std::printf("%-36s %10.1f MB %28s  %s\n", "peak memory (resident)", picoMb, "<150 MB", memOk ? "ok" : "MISSED");
    std::printf("\nmedian: of the timed runs; floor: the same reads in one prepared statement through the SQLite C\n"
                "API; ratio: median / floor (a target only for the reads: start-up also builds the main window, the\n"
                "PDF also draws); stmts: statements sent on a first / a following run.\n");
    std::printf("\n%s\n", todo ? "Every figure meets its target." : "Some figures miss their targets.");
    return todo;
}

// The offscreen platform says on every window that it cannot pass size
// hints on: nothing to do with what is measured.
void filtroMensajes(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    if (msg.contains(QLatin1String("propagateSizeHints")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, ctx, msg)));
}

}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(filtroMensajes);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Our own options; the rest go to Google Benchmark.
    bool regenerar = false;
    QString base = qEnvironmentVariable("TORVEN_BENCH_DIR", QDir::tempPath());
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--regenerate") == 0)
            regenerar = true;
        else if (std::strcmp(argv[i], "--show-sql") == 0)
            g_mostrarSql = true;
        else if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc)
            base = QString::fromLocal8Bit(argv[++i]);
        else
            args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    QApplication app(n, args.data());
    // Nothing may wait for a click: boxes take their default answer.
    MessageService::setScripted(true);
    setPausaMigracion(0);

    g_carpetaPrograma = QStringLiteral(TORVEN_PROGRAM_DIR);
    QTemporaryDir tmp;
    g_pdf = tmp.filePath(QStringLiteral("boleta.pdf"));

    try {
        std::printf("Preparing the data set...\n");
        std::fflush(stdout);
        g_datos = prepararDatos(base, regenerar);
        const bool picoReiniciado = reiniciarPico();

        // The first start applies the upgrade and the version record once;
        // then the statement counts of each operation.
        asegurarInicio();
        Clock::set(g_datos.pagoDeuda);
        contarSentencias("nombre", [] { BuscarPorNombre(g_datos.prefijoNombre); });
        contarSentencias("kormadel", [] { BuscarPorKormadel(QString::number(g_datos.kormadel)); });
        {
            const auto dj = declaracionDeuda();
            contarSentencias("saldo", [&] {
                ProcesadorDePago p;
                p.Asignar_Saldo(*dj, true);
            });
        }
        contarSentencias("lista", [] { listarBoletas(); });
        contarSentencias("barra", [] {
            schoolCodeFor(g_datos.kormadelListado, QString());
        });
        contarSentencias("pdf", [] { BoletaPdf(); });
        finalizarPrograma();

        benchmark::RegisterBenchmark("start-up", Arranque)->Unit(benchmark::kMillisecond)->MinTime(2.0);
        benchmark::RegisterBenchmark("start-up/floor", ArranquePiso)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("search-name", BusquedaNombre)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("search-kormadel", BusquedaKormadel)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("asignar-saldo", AsignarSaldo)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("voucher-list", ListaBoletas)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("bar-code", CodigoDeBarras)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("voucher-pdf", VoucherPdf)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("voucher-pdf/floor", VoucherPdfPiso)->Unit(benchmark::kMicrosecond);

        int bn = static_cast<int>(args.size());
        benchmark::Initialize(&bn, args.data());
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        if (db().isOpen())
            finalizarPrograma();
        conexionPiso().close();

        return imprimirTabla(picoMemoriaMb(picoReiniciado)) ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.text()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
    }
    return 2;
}
