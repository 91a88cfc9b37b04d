// The benchmark program: the main roads of the program on a data set of a
// school office's decades of work, each measured beside the raw SQLite cost
// of the same reads done by hand in one prepared statement through the C API
// (the floor no layer can beat).  Prints a table of medians, floors, ratios
// and the process's peak memory, and checks them against the targets.
//
// Start-up is also measured as a user sees it: the program itself started
// as a process on the data set, timed to the first paint of its main window,
// beside a plain Qt program with the same menu bar and background picture
// started the same way.  A voucher to PDF stands beside the same pages drawn
// plainly onto a QPdfWriter (DibujoPlano.h).
//
//   torven_bench [--regenerate] [--scale N] [--data-dir DIR] [--show-sql] [--pdf FILE]
//                [--cold] [Google Benchmark flags]
//
// --pdf keeps the last voucher written, to look at, and beside it (FILE-floor.pdf)
// the last one its floor wrote.
//
// --cold also measures cold starts: it empties the whole machine's file
// cache before each (root only).
//
// --scale 10 measures on a data set ten times as large (3,000 schools), made
// on that request only and kept beside the default one.

#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <freexl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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

#include "DibujoPlano.h"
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
#include "app/Wiring.h"
#include "maintenance/CopiaSeguridad.h"
#include "maintenance/ImportacionTablas.h"
#include "planmodel/PlanDao.h"
#include "planpayments/PagosDeCuota.h"
#include "planpayments/pagosCuota.h"
#include "plans/GrabacionPlan.h"
#include "plans/RegistrosPlan.h"
#include "plans/ReglasPlan.h"
#include "reprogramming/ReescrituraPlan.h"
#include "shell/Estilos.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"
#include "shell/VersionRecord.h"
#include "shell/WindowRegistry.h"
#include "voucherdata/CodigoBarra.h"
#if __has_include("vouchers/ConsultaBoletas.h")
#include "vouchers/ConsultaBoletas.h"
#define TORVEN_BENCH_LISTA_PROGRAMA 1
#endif

using namespace torven;
using namespace torven::bench;

namespace {

// ------------------------------------------------------------------ state

DataSet g_datos;
QString g_carpetaPrograma;
QString g_pdf;
QString g_pdfPiso;
bool g_mostrarSql = false;
bool g_frio = false;
// The platform the program and the floor of its start are started on: no
// display, one full-HD screen.
QString g_plataforma = QStringLiteral("offscreen");
const QSize kPantalla(1920, 1080);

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
// iteration, so both meet the same state of a shared machine.  For writes,
// `deshacer` and `deshacerPiso` bring the rows back untimed after each, so
// every run starts from the same data.
long long g_acumulado = 0;
using Piso = std::function<void()>;
template <class F>
void medirConPiso(benchmark::State& st, const std::string& clave, F&& f, const Piso& piso,
                  const Piso& deshacer = {}, const Piso& deshacerPiso = {})
{
    auto& v = muestras()[clave];
    auto& w = muestras()[clave + "/piso"];
    const auto sinMedir = [&st](const Piso& paso) {
        if (!paso)
            return;
        st.PauseTiming();
        paso();
        st.ResumeTiming();
    };
    for (auto _ : st) {
        const double t0 = ahoraMs();
        f();
        const double t1 = ahoraMs();
        sinMedir(deshacer);
        const double t2 = ahoraMs();
        piso();
        w.push_back(ahoraMs() - t2);
        v.push_back(t1 - t0);
        sinMedir(deshacerPiso);
    }
    benchmark::DoNotOptimize(g_acumulado);
}

// Reads timed as a user meets them: each run starts with nothing kept by
// the program's readers (emptied untimed, after the run before).
void olvidarLecturas() { db().olvidarLecturas(); }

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
// then warm, unless `enFrio` empties them before each run, as the timing of
// those reads does).
void contarSentencias(const std::string& clave, const std::function<void()>& f, bool enFrio = false)
{
    int cuentas[2] = {0, 0};
    for (int vez = 0; vez < 2; ++vez) {
        if (enFrio)
            db().olvidarLecturas();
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

// The steps of the program's main() after the toolkit is up, each timed:
// the fonts, the data files opened (the lock, the stamp or the full check,
// the upgrade and version record), the window keys, the main window built,
// shown and painted.  The clock is the real one, as at a user's start.
void Arranque(benchmark::State& st)
{
    if (db().isOpen())
        finalizarPrograma();
    Clock::reset();
    instalarTraduccionesQt();
    auto& v = muestras()["arranque"];
    auto paso = [](const char* clave, double desde) {
        const double t = ahoraMs();
        muestras()[clave].push_back(t - desde);
        return t;
    };
    for (auto _ : st) {
        const double t0 = ahoraMs();
        InstalarLetras();
        double t = paso("arranque.letras", t0);
        const ResultadoInicio r = iniciarPrograma(g_datos.dir, g_carpetaPrograma);
        if (r != ResultadoInicio::Listo) {
            st.SkipWithError("start-up failed");
            break;
        }
        t = paso("arranque.archivos", t);
        registerWindows();
        auto w = std::make_unique<MenuPrincipal>();
        t = paso("arranque.ventana", t);
        w->showMaximized();
        QCoreApplication::processEvents();
        paso("arranque.pintada", t);
        v.push_back(ahoraMs() - t0);
        st.PauseTiming();
        w.reset();
        finalizarPrograma();
        st.ResumeTiming();
    }
    Clock::set(g_datos.pagoDeuda);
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

// ------------------------------------------------------------------ start-up as a process

const QString kSello = QStringLiteral("torven.revisado");

// Starts a program as the user starts it (the program itself on the data
// set, or the floor of its start) and waits for the first paint of its main
// window, the one whose object name is `ventana` (the toolkit says so on its
// painting log); returns the milliseconds from the start of the process, or
// -1.  The process is then killed: the program wrote nothing, so its files
// stay as they were.
double arrancar(const QString& programa, const QStringList& argumentos, const QByteArray& ventana)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVEN_DATA"), g_datos.dir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), g_plataforma);
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category} %{message}"));
    p.setProcessEnvironment(env);
    p.setReadChannel(QProcess::StandardError);
    QByteArray salida;
    double ms = -1;
    const double t0 = ahoraMs();
    p.start(programa, argumentos);
    while (ms < 0 && ahoraMs() - t0 < 60000) {
        const bool llego = p.waitForReadyRead(1000);
        salida += p.readAllStandardError();
        // The main window's first flush to the screen: "Flushing <region>
        // of <class>(0x..., name = "<ventana>")".
        for (const QByteArray& linea : salida.split('\n'))
            if (linea.startsWith("qt.widgets.painting Flushing") && linea.contains(ventana)) {
                ms = ahoraMs() - t0;
                break;
            }
        if (ms < 0 && !llego && p.state() == QProcess::NotRunning)
            break;
    }
    p.kill();
    p.waitForFinished();
    if (ms < 0)
        std::fprintf(stderr, "%s did not show its main window: %s\n%s\n", qPrintable(programa),
                     qPrintable(p.errorString()), salida.constData());
    return ms;
}

bool cacheVaciable() { return ::geteuid() == 0; }

// Empties the whole machine's file cache (the data files, the program and
// its libraries then come from the disk): only on request (--cold).
void vaciarCache()
{
    ::sync();
    std::ofstream f("/proc/sys/vm/drop_caches");
    f << "3\n";
}

// The data files' size and change time: a start that writes to them makes
// the stamp of the last clean end stale.
QByteArray estadoArchivos()
{
    QByteArray out;
    for (const char* f : {Database::kMainFile, Database::kPublicFile}) {
        struct stat st {};
        if (::stat(QFile::encodeName(QDir(g_datos.dir).filePath(QString::fromLatin1(f))).constData(), &st) == 0)
            out += QByteArray::number(static_cast<qlonglong>(st.st_size)) + ' ' +
                   QByteArray::number(static_cast<qlonglong>(st.st_mtim.tv_sec)) + '.' +
                   QByteArray::number(static_cast<qlonglong>(st.st_mtim.tv_nsec)) + '\n';
    }
    return out;
}

// The runs of the program as a process: warm and (on request) cold, with
// the files as a clean end left them (the stamp of their last full check is
// current) and with the full check (no stamp: after a crash, a restore or a
// week).  Each run without the full check is followed by a run of the floor
// of the start, so both meet the same state of a shared machine.
void ArranqueProceso(int veces, int vecesFrio)
{
    const QString programa = g_carpetaPrograma + QStringLiteral("/torven");
    const QString piso = QCoreApplication::applicationDirPath() + QStringLiteral("/torven_piso_inicio");
    const QString fondo = QDir(g_carpetaPrograma).filePath(fondoPorPantalla(kPantalla.width(), kPantalla.height()));
    if (db().isOpen())
        finalizarPrograma();
    Clock::reset();
    const QString sello = QDir(g_datos.dir).filePath(kSello);
    QByteArray guardado, estado;
    // A clean start and end with the real clock leave the stamp current.
    const auto finLimpio = [&] {
        asegurarInicio();
        finalizarPrograma();
        QFile fs(sello);
        if (!fs.open(QIODevice::ReadOnly))
            throw std::runtime_error("no stamp after a clean end");
        guardado = fs.readAll();
        estado = estadoArchivos();
    };
    // The files as a clean end left them after a killed run: the stamp put
    // back, or, when the run wrote to the files, made again by a clean end.
    const auto restaurar = [&] {
        if (estadoArchivos() != estado)
            return finLimpio();
        QFile f(sello);
        if (f.open(QIODevice::WriteOnly))
            f.write(guardado);
    };
    finLimpio();
    auto correr = [&](const std::string& clave, bool frio, bool revision) {
        if (revision)
            QFile::remove(sello);
        if (frio)
            vaciarCache();
        const double ms = arrancar(programa, {}, "MenuPrincipal");
        restaurar();
        if (ms > 0)
            muestras()[clave].push_back(ms);
        if (revision)
            return;
        if (frio)
            vaciarCache();
        const double msPiso = arrancar(piso, {fondo}, "PisoInicio");
        if (msPiso > 0)
            muestras()[clave + "/piso"].push_back(msPiso);
    };
    // The programs and their libraries in the cache.
    arrancar(programa, {}, "MenuPrincipal");
    restaurar();
    arrancar(piso, {fondo}, "PisoInicio");
    for (int i = 0; i < veces; ++i)
        correr("proceso", false, false);
    // The full check reads every page: on the larger data sets once, and
    // not from a cold cache (a minute for each run).
    const bool grande = g_datos.escala > 1;
    for (int i = 0; i < (grande ? 1 : std::max(1, veces / 2)); ++i)
        correr("proceso.revision", false, true);
    if (g_frio)
        for (int i = 0; i < vecesFrio; ++i) {
            correr("proceso.frio", true, false);
            if (!grande)
                correr("proceso.frio.revision", true, true);
        }
    Clock::set(g_datos.pagoDeuda);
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
    db().olvidarLecturas();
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
        }),
        olvidarLecturas);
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

// As the printer window builds a voucher: the template beside the program,
// the voucher's rows, the named values.
report::ReportRenderer rendererBoleta()
{
    const report::ReportTemplate t = report::ReportTemplate::load(programFolder() + QStringLiteral("/boleta.json"));
    report::ReportData data;
    data.rows = report::selectRows(t, g_datos.boletaId);
    data.values.insert(QStringLiteral("formaPago"), QStringLiteral("EFECTIVO"));
    return report::ReportRenderer(t, data);
}

void BoletaPdf() { report::writePdf(rendererBoleta(), g_pdf); }

// The voucher's pages as the renderer draws them, recorded once for the
// floor.  Recording prints once, so the renderer's allocator setting for PDF
// writing is in force for the floor as for the voucher.
// What it holds, for the table.
struct {
    int paginas = 0, cadenas = 0, rectangulos = 0, otros = 0;
} g_pisoBoleta;

const DibujoPlano& dibujoBoleta()
{
    static const DibujoPlano d = [] {
        DibujoPlano r(rendererBoleta());
        g_pisoBoleta = {r.paginas(), r.cadenas(), r.rectangulos(), r.ordenes() - r.cadenas() - r.rectangulos()};
        return r;
    }();
    return d;
}

void VoucherPdf(benchmark::State& st)
{
    asegurarInicio();
    const DibujoPlano& plano = dibujoBoleta();
    medirConPiso(st, "pdf", [] { BoletaPdf(); }, [&plano] {
        if (!plano.escribirPdf(g_pdfPiso))
            throw std::runtime_error("the voucher's floor could not write its PDF");
    });
}

// ------------------------------------------------------------------ workbook import

QString libroIndices()
{
    return QString::fromUtf8(TORVEN_SOURCE_DIR) + QStringLiteral("/tests/maintenance/fixtures/biff8/Indices.xls");
}

// A copy of the data files: the import writes, the other figures read the
// data set as it was made.
QString g_copiaImportacion;

void prepararCopia()
{
    if (!g_copiaImportacion.isEmpty())
        return;
    static QTemporaryDir dir(QDir(g_datos.dir).filePath(QStringLiteral("../torven-bench-importacion-XXXXXX")));
    g_copiaImportacion = dir.path();
    for (const char* f : {Database::kMainFile, Database::kPublicFile})
        if (!QFile::copy(QDir(g_datos.dir).filePath(QString::fromLatin1(f)),
                         QDir(g_copiaImportacion).filePath(QString::fromLatin1(f))))
            throw std::runtime_error("cannot copy the data set for the import");
}

// The floor: the same sheet read with FreeXL alone (the columns found by
// the names of the first row) and each row written through the C API in one
// transaction, as the import writes it (the row of its date updated, else
// added).
long long importarPiso(Conn& c)
{
    const void* h = nullptr;
    if (freexl_open(libroIndices().toLocal8Bit().constData(), &h) != FREEXL_OK)
        throw std::runtime_error("FreeXL cannot open the index workbook");
    unsigned short hoja = 0;
    unsigned int hojas = 0;
    freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &hojas);
    for (unsigned short i = 0; i < hojas; ++i) {
        const char* nombre = nullptr;
        if (freexl_get_worksheet_name(h, i, &nombre) == FREEXL_OK && nombre && QString::fromUtf8(nombre).compare(QStringLiteral("Indice"), Qt::CaseInsensitive) == 0)
            hoja = i;
    }
    unsigned int filas = 0;
    unsigned short columnas = 0;
    freexl_select_active_worksheet(h, hoja);
    freexl_worksheet_dimensions(h, &filas, &columnas);
    int col[4] = {-1, -1, -1, -1};
    const char* const nombres[4] = {"dia", "mes", "anio", "indice"};
    for (unsigned short k = 0; k < columnas; ++k) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(h, 0, k, &v) == FREEXL_OK &&
            (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT))
            for (int n = 0; n < 4; ++n)
                if (QString::fromUtf8(v.value.text_value).trimmed().compare(QLatin1String(nombres[n]), Qt::CaseInsensitive) == 0)
                    col[n] = k;
    }
    static Stmt* actualizar = nullptr;
    static Stmt* agregar = nullptr;
    static sqlite3* de = nullptr;
    if (de != c.handle()) {
        delete actualizar;
        delete agregar;
        actualizar = new Stmt(c, "UPDATE Indice SET qt_indice = ? WHERE nu_dia = ? AND cd_mes = ? AND nu_anio = ?");
        agregar = new Stmt(c, "INSERT INTO Indice (nu_dia, cd_mes, nu_anio, qt_indice) VALUES (?, ?, ?, ?)");
        de = c.handle();
    }
    long long n = 0;
    c.exec("BEGIN");
    for (unsigned int f = 1; f < filas; ++f) {
        double x[4];
        bool llena = true;
        for (int k = 0; k < 4; ++k) {
            FreeXL_CellValue v;
            if (col[k] < 0 || freexl_get_cell_value(h, f, static_cast<unsigned short>(col[k]), &v) != FREEXL_OK)
                llena = false;
            else if (v.type == FREEXL_CELL_INT)
                x[k] = v.value.int_value;
            else if (v.type == FREEXL_CELL_DOUBLE)
                x[k] = v.value.double_value;
            else
                llena = false;
        }
        if (!llena)
            continue;
        actualizar->bind(1, x[3]).bind(2, static_cast<long long>(x[0])).bind(3, static_cast<long long>(x[1]));
        actualizar->bind(4, static_cast<long long>(x[2])).run();
        if (sqlite3_changes(c.handle()) == 0) {
            agregar->bind(1, static_cast<long long>(x[0])).bind(2, static_cast<long long>(x[1]));
            agregar->bind(3, static_cast<long long>(x[2])).bind(4, x[3]).run();
        }
        ++n;
    }
    c.exec("COMMIT");
    freexl_close(h);
    return n;
}

void ImportacionIndices(benchmark::State& st)
{
    if (db().isOpen())
        finalizarPrograma();
    prepararCopia();
    if (iniciarPrograma(g_copiaImportacion, g_carpetaPrograma) != ResultadoInicio::Listo)
        throw std::runtime_error("start-up on the copy failed");
    Conn piso(QDir(g_copiaImportacion).filePath(QString::fromLatin1(Database::kMainFile)).toStdString());
    piso.exec("ATTACH DATABASE '" + QDir(g_copiaImportacion).filePath(QString::fromLatin1(Database::kPublicFile)).toStdString() + "' AS pub");
    qint64 filas = 0;
    long long filasPiso = 0;
    medirConPiso(
        st, "importacion",
        [&] {
            const auto libro = LibroXls::abrir(libroIndices());
            if (!libro)
                throw std::runtime_error("the index workbook does not open");
            const ResultadoImportacion r = Importar(TablaReferencia::Indices, *libro);
            if (r.estado != ResultadoImportacion::Estado::Completa)
                throw std::runtime_error("the import failed: " + r.detalle.toStdString());
            filas = r.incorporados + r.actualizados;
        },
        [&] { filasPiso = importarPiso(piso); });
    finalizarPrograma();
    if (filas != filasPiso)
        throw std::runtime_error("the import and its floor wrote different rows");
}

// ------------------------------------------------------------------ backup and restore

// On the copy of the data files (a backup compacts them).  The floor: the
// same compaction in place straight through the C API, and the same zip
// archive of the data files (deflate's fastest level, as the program's)
// written with libarchive and put on the disk.
QString g_archivoCopia;

void escribirZipPiso(const std::string& destino, const std::vector<std::pair<std::string, std::string>>& archivos)
{
    ::archive* a = ::archive_write_new();
    ::archive_write_set_format_zip(a);
    ::archive_write_zip_set_compression_deflate(a);
    ::archive_write_set_format_option(a, "zip", "compression-level", "1");
    const int fd = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0 || ::archive_write_open_fd(a, fd) != ARCHIVE_OK)
        throw std::runtime_error("cannot write " + destino);
    std::vector<char> buf(1 << 16);
    for (const auto& [ruta, nombre] : archivos) {
        const int in = ::open(ruta.c_str(), O_RDONLY);
        struct stat st {};
        ::fstat(in, &st);
        ::archive_entry* e = ::archive_entry_new();
        ::archive_entry_set_pathname(e, nombre.c_str());
        ::archive_entry_set_filetype(e, AE_IFREG);
        ::archive_entry_set_perm(e, 0600);
        ::archive_entry_set_size(e, st.st_size);
        ::archive_write_header(a, e);
        ::archive_entry_free(e);
        ssize_t n = 0;
        while ((n = ::read(in, buf.data(), buf.size())) > 0)
            ::archive_write_data(a, buf.data(), static_cast<size_t>(n));
        ::close(in);
        ::archive_write_finish_entry(a);
    }
    ::archive_write_close(a);
    ::archive_write_free(a);
    ::fsync(fd);
    ::close(fd);
}

std::string enCopia(const char* nombre) { return QDir(g_copiaImportacion).filePath(QString::fromLatin1(nombre)).toStdString(); }

void CopiaDeSeguridad(benchmark::State& st)
{
    if (db().isOpen())
        finalizarPrograma();
    prepararCopia();
    if (iniciarPrograma(g_copiaImportacion, g_carpetaPrograma) != ResultadoInicio::Listo)
        throw std::runtime_error("start-up on the copy failed");
    const QString carpeta = QDir(g_copiaImportacion).filePath(QStringLiteral("copias"));
    QDir().mkpath(carpeta);
    int n = 0;
    auto& v = muestras()["copia"];
    auto& w = muestras()["copia/piso"];
    for (auto _ : st) {
        const QString destino = QDir(carpeta).filePath(QStringLiteral("copia-%1.zip").arg(++n));
        const double t0 = ahoraMs();
        const QString error = hacerCopia(destino);
        const double t1 = ahoraMs();
        if (!error.isEmpty())
            throw std::runtime_error("the backup failed: " + error.toStdString());
        g_archivoCopia = destino;
        // The floor, on the same files.
        const std::string zip = QDir(carpeta).filePath(QStringLiteral("piso-%1.zip").arg(n)).toStdString();
        const double t2 = ahoraMs();
        {
            Conn c(enCopia(Database::kMainFile));
            c.exec("ATTACH DATABASE '" + enCopia(Database::kPublicFile) + "' AS pub");
            c.exec("VACUUM pub");
            c.exec("VACUUM main");
        }
        escribirZipPiso(zip, {{enCopia(Database::kMainFile), Database::kMainFile},
                              {enCopia(Database::kPublicFile), Database::kPublicFile}});
        const double t3 = ahoraMs();
        v.push_back(t1 - t0);
        w.push_back(t3 - t2);
        st.PauseTiming();
        QFile::remove(QString::fromStdString(zip));
        st.ResumeTiming();
    }
}

// The restore of that backup over the copy (which first keeps the files it
// replaces as a backup of their own).  The floor, on data files of its own:
// the two files taken out with libarchive, each checked by SQLite (the
// integrity check), the files they replace written into a zip archive as
// the backup writes it, the new ones put in place by rename and opened.
void RestauracionCopia(benchmark::State& st)
{
    if (g_archivoCopia.isEmpty())
        throw std::runtime_error("no backup to restore");
    if (!db().isOpen() && iniciarPrograma(g_copiaImportacion, g_carpetaPrograma) != ResultadoInicio::Listo)
        throw std::runtime_error("start-up on the copy failed");
    const QString pisoDatos = QDir(g_copiaImportacion).filePath(QStringLiteral("restaurada-piso"));
    QDir().mkpath(pisoDatos);
    // The floor's files to replace: the data files as the program's are.
    for (const char* f : {Database::kMainFile, Database::kPublicFile}) {
        const QString a = QDir(pisoDatos).filePath(QString::fromLatin1(f));
        if (!QFileInfo::exists(a) && !QFile::copy(QString::fromStdString(enCopia(f)), a))
            throw std::runtime_error("cannot copy the data files for the restore's floor");
    }
    auto& v = muestras()["restauracion"];
    auto& w = muestras()["restauracion/piso"];
    for (auto _ : st) {
        const double t0 = ahoraMs();
        const ResultadoRestauracion r = restaurarCopia(g_archivoCopia, g_copiaImportacion);
        const double t1 = ahoraMs();
        if (r.estado != ResultadoRestauracion::Estado::Restaurada)
            throw std::runtime_error("the restore failed: " + r.detalle.toStdString());
        const std::string dir = pisoDatos.toStdString();
        const std::string pasando = dir + "/pasando";
        QDir(QString::fromStdString(pasando)).removeRecursively();
        QDir().mkpath(QString::fromStdString(pasando));
        const double t2 = ahoraMs();
        {
            ::archive* a = ::archive_read_new();
            ::archive_read_support_format_zip(a);
            if (::archive_read_open_filename(a, g_archivoCopia.toLocal8Bit().constData(), 1 << 16) != ARCHIVE_OK)
                throw std::runtime_error("libarchive cannot open the backup");
            ::archive_entry* e = nullptr;
            std::vector<char> buf(1 << 16);
            while (::archive_read_next_header(a, &e) == ARCHIVE_OK) {
                const std::string destino = pasando + "/" + ::archive_entry_pathname(e);
                const int fd = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
                la_ssize_t n = 0;
                while ((n = ::archive_read_data(a, buf.data(), buf.size())) > 0)
                    if (::write(fd, buf.data(), static_cast<size_t>(n)) != n)
                        throw std::runtime_error("cannot write " + destino);
                ::fsync(fd);
                ::close(fd);
            }
            ::archive_read_free(a);
            for (const char* f : {"kelmora.db", "publico.db"}) {
                Conn c(pasando + "/" + f, SQLITE_OPEN_READONLY);
                Stmt q(c, "PRAGMA integrity_check");
                while (q.step())
                    g_acumulado += q.touchRow();
            }
            escribirZipPiso(dir + "/anterior.zip", {{dir + "/kelmora.db", "kelmora.db"}, {dir + "/publico.db", "publico.db"}});
            for (const char* f : {"kelmora.db", "publico.db"})
                std::rename((pasando + "/" + f).c_str(), (dir + "/" + f).c_str());
            Conn c(dir + "/kelmora.db");
            c.exec("ATTACH DATABASE '" + dir + "/publico.db' AS pub");
            Stmt q(c, "SELECT count(*) FROM main.sqlite_master");
            while (q.step())
                g_acumulado += q.touchRow();
        }
        const double t3 = ahoraMs();
        v.push_back(t1 - t0);
        w.push_back(t3 - t2);
        st.PauseTiming();
        QFile::remove(QString::fromStdString(dir + "/anterior.zip"));
        st.ResumeTiming();
    }
    finalizarPrograma();
}

// ------------------------------------------------------------------ plan instalments

// The instalments window of the plan of 120 instalments: built, filled,
// shown, and the last instalment chosen (its due date and its payments).
void VentanaCuotas()
{
    pagosCuota w;
    w.cargar(g_datos.planCuotas, QStringLiteral("PLAN DE 120 CUOTAS"));
    w.show();
    QCoreApplication::processEvents();
    auto* cuota = w.findChild<QComboBox*>(QStringLiteral("Cuota"));
    cuota->setCurrentIndex(cuota->count() - 1);
    w.Cuota_Click();
    QCoreApplication::processEvents();
}

// What the window reads: the plan, its instalment list, the due date and
// the payments of the last instalment.
size_t lecturasCuotas()
{
    const auto cd = static_cast<qint16>(g_datos.planCuotas);
    const qint32 u = g_datos.unidadCuotas;
    const QList<LineaCuota> lineas = LineasCuota(cd, u);
    size_t n = static_cast<size_t>(lineas.size());
    n += GetPlanUnidad(cd, u) ? 1 : 0;
    n += VencimientoDeLinea(cd, u, lineas.back()).isValid() ? 1 : 0;
    for (const Row& pago : PagosDeLaCuota(u, cd, lineas.back().numero))
        n += static_cast<size_t>(TextosFilaPago(pago).size());
    return n;
}

void elegirEscuelaCuotas()
{
    state().nuUnidadActual = g_datos.unidadCuotas;
}

void CuotasVentana(benchmark::State& st)
{
    asegurarInicio();
    elegirEscuelaCuotas();
    medir(st, "cuotas", [] { VentanaCuotas(); });
}

void CuotasLecturas(benchmark::State& st)
{
    asegurarInicio();
    elegirEscuelaCuotas();
    size_t n = 0;
    db().olvidarLecturas();
    medirConPiso(
        st, "cuotas.lecturas", [&] { n += lecturasCuotas(); },
        piso("SELECT p.*, t.ds_plan, (SELECT count(*) FROM Convenio c WHERE c.cd_plan = p.cd_plan "
             "   AND c.nu_unidad = p.nu_unidad AND c.nu_min = 0 AND c.nu_max = 0), "
             "(SELECT c.qt_cuota FROM Convenio c WHERE c.nu_unidad = p.nu_unidad AND c.cd_plan = p.cd_plan "
             "   AND c.nu_min <= ?3 AND c.nu_max >= ?3), "
             "g.id_pago, g.dt_pago, g.qt_pago, g.qt_interes, g.qt_sa_interes, g.qt_sa_cuota, g.ds_estado, g.cd_pago "
             "FROM Plan p JOIN TA_Plan t ON t.cd_plan = p.cd_plan "
             "LEFT JOIN Pago g ON g.nu_unidad = p.nu_unidad AND g.cd_plan = p.cd_plan AND g.nu_cuota = ?3 "
             "WHERE p.nu_unidad = ?1 AND p.cd_plan = ?2 AND p.sn_eliminado = 0 ORDER BY g.dt_pago, g.id_pago",
             [](Stmt& q) { q.bind(1, g_datos.unidadCuotas).bind(2, g_datos.planCuotas).bind(3, g_datos.cuotasPlan); }),
        olvidarLecturas);
    benchmark::DoNotOptimize(n);
}

// ------------------------------------------------------------------ plan confirmation

// What the creation window holds for a plan of 120 instalments with a down
// payment, on a school without plans.
ValoresPlan valoresPlanNuevo()
{
    ValoresPlan v;
    v.cdPlan = 7;
    v.dsPlan = QString::fromStdString("Plan 7");
    v.clase = 2;
    v.anticipo = true;
    v.textAnticipo = QStringLiteral("5000");
    v.cantCuota = QStringLiteral("120");
    v.valorCuota = QStringLiteral("1000");
    v.fechaVCuo1[0] = QStringLiteral("20");
    v.fechaVCuo1[1] = QStringLiteral("03");
    v.fechaVCuo1[2] = QStringLiteral("2007");
    v.nombreEscuela = QStringLiteral("ESCUELA");
    return v;
}

// "Confirmar" of the creation window: every check, then the rows written.
void confirmarPlan(const ValoresPlan& v)
{
    const auto r = VerificarPlan(v, ConsultasDeBase(g_datos.unidadSinPlan, 0, 0));
    if (r)
        throw std::runtime_error("the plan is refused: " + r->mensaje.toStdString());
    GrabarPlan(g_datos.unidadSinPlan, v, AuxiliarConvenio::Listar());
}

void quitarPlan(int cd)
{
    Transaction tx(db());
    for (const char* t : {"Convenio", "Moratoria", "Plan"})
        db().exec(QStringLiteral("DELETE FROM %1 WHERE nu_unidad = ? AND cd_plan = ?").arg(QLatin1String(t)),
                  {g_datos.unidadSinPlan, cd});
    tx.commit();
}

void ConfirmacionPlan(benchmark::State& st)
{
    asegurarInicio();
    state().nuUnidadActual = g_datos.unidadSinPlan;
    const ValoresPlan v = valoresPlanNuevo();
    quitarPlan(v.cdPlan);
    // The floor: the rows the checks read and the rows written, straight,
    // in one transaction.
    Stmt tiene(conexionPiso(), "SELECT 1 FROM Plan WHERE nu_unidad = ? AND cd_plan = ? AND sn_eliminado = 0");
    Stmt plan(conexionPiso(), "INSERT INTO Plan (nu_unidad, cd_plan, nu_cuotas, qt_cuota, dt_vpc, sn_eliminado) "
                              "VALUES (?, 7, 120, 1000, '2007-03-20', 0)");
    Stmt convenio(conexionPiso(), "INSERT INTO Convenio (nu_unidad, cd_plan, nu_min, nu_max, qt_cuota) VALUES (?, 7, ?, ?, ?)");
    const auto quitar = [&] { quitarPlan(v.cdPlan); };
    medirConPiso(
        st, "plan", [&] { confirmarPlan(v); },
        [&] {
            conexionPiso().exec("BEGIN");
            tiene.bind(1, g_datos.unidadSinPlan).bind(2, 7);
            while (tiene.step())
                g_acumulado += tiene.touchRow();
            tiene.reset();
            plan.bind(1, g_datos.unidadSinPlan).run();
            convenio.bind(1, g_datos.unidadSinPlan).bind(2, 0).bind(3, 0).bind(4, 5000.0).run();
            convenio.bind(1, g_datos.unidadSinPlan).bind(2, 1).bind(3, 120).bind(4, 1000.0).run();
            conexionPiso().exec("COMMIT");
        },
        quitar, quitar);
}

// ------------------------------------------------------------------ rectification write-back

// The long plan (a payment commitment of 120 instalments) as stored, and
// what the rectification window holds for it with another instalment value:
// the write-back rewrites it, and the same call with the stored values
// rewrites it back (untimed), so every timed run starts from the same rows.
struct PlanLargo {
    int cuotas = 0;
    double valor = 0;
    QDate primera;
};

PlanLargo leerPlanLargo()
{
    const auto r = db().first("SELECT nu_cuotas, qt_cuota, dt_vpc FROM Plan WHERE nu_unidad = ? AND cd_plan = ?",
                              {g_datos.unidadCuotas, g_datos.planCuotas});
    if (!r)
        throw std::runtime_error("the long plan is missing");
    return {static_cast<int>(r->integer("nu_cuotas")), r->number("qt_cuota"), r->date("dt_vpc")};
}

ValoresRectificacion valoresRectificacion(const PlanLargo& p)
{
    ValoresRectificacion v;
    v.nuUnidad = g_datos.unidadCuotas;
    v.cdPlan = g_datos.planCuotas;
    v.clase = GetClasePlan(static_cast<qint16>(v.cdPlan));
    v.planText = QStringLiteral("Plan %1").arg(v.cdPlan);
    v.cantCuota = QString::number(p.cuotas);
    v.valorCuota = FormatoImporte(p.valor);
    v.fechaVCuo1[0] = QString::number(p.primera.day());
    v.fechaVCuo1[1] = QString::number(p.primera.month());
    v.fechaVCuo1[2] = QString::number(p.primera.year());
    return v;
}

PlanLargo rectificado(PlanLargo p)
{
    p.valor += 10;
    return p;
}

void ReescrituraRectificacion(benchmark::State& st)
{
    asegurarInicio();
    const PlanLargo original = leerPlanLargo();
    const ValoresRectificacion antes = valoresRectificacion(original);
    const ValoresRectificacion despues = valoresRectificacion(rectificado(original));
    // The floor: the same look-up and rows written straight, in one transaction.
    Stmt tiene(conexionPiso(), "SELECT 1 FROM Plan WHERE cd_plan = ? AND nu_unidad = ?");
    Stmt plan(conexionPiso(), "UPDATE Plan SET nu_cuotas = ?, qt_cuota = ?, dt_vpc = ? WHERE rowid = (SELECT rowid "
                              "FROM Plan WHERE cd_plan = ? AND nu_unidad = ? ORDER BY rowid LIMIT 1)");
    Stmt auxiliar(conexionPiso(), "DELETE FROM AuxiliarConvenio");
    const auto piso = [&](const PlanLargo& p) {
        conexionPiso().exec("BEGIN");
        tiene.bind(1, g_datos.planCuotas).bind(2, g_datos.unidadCuotas);
        while (tiene.step())
            g_acumulado += tiene.touchRow();
        tiene.reset();
        plan.bind(1, p.cuotas).bind(2, p.valor).bind(3, s(p.primera.toString(Qt::ISODate)));
        plan.bind(4, g_datos.planCuotas).bind(5, g_datos.unidadCuotas).run();
        auxiliar.run();
        conexionPiso().exec("COMMIT");
    };
    medirConPiso(
        st, "reescritura", [&] { ReescribirPlan(despues); }, [&] { piso(rectificado(original)); },
        [&] { ReescribirPlan(antes); }, [&] { piso(original); });
    const PlanLargo final = leerPlanLargo();
    if (final.cuotas != original.cuotas || final.valor != original.valor || final.primera != original.primera)
        throw std::runtime_error("the long plan was not written back as it was");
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
    double objetivoMs;   // the time ceiling (0: none, the figure is shown)
    double razonMax;     // the ratio to the floor must stay within it (0: none)
};

// A row with a target and no sample (a figure that could not be measured,
// or a floor that could not) misses it.
const Fila kFilas[] = {
    {"start-up, process, warm", "proceso", 0, 1.3},
    {"start-up, process, warm, full check", "proceso.revision", 0, 0},
    {"start-up, process, cold", "proceso.frio", 0, 0},
    {"start-up, process, cold, full check", "proceso.frio.revision", 0, 0},
    {"start-up in process, to painted", "arranque", 0, 0},
    {"  fonts loaded", "arranque.letras", 0, 0},
    {"  data files opened, upgrade", "arranque.archivos", 0, 0},
    {"  main window built", "arranque.ventana", 0, 0},
    {"  main window shown and painted", "arranque.pintada", 0, 0},
    {"school search, name prefix", "nombre", 50, 3},
    {"school search, KORMADEL number", "kormadel", 50, 3},
    // Timed with nothing kept by the program's readers, these two read more
    // than their one-statement floors: their ceiling is the target, the
    // ratio is shown.
    {"Asignar_Saldo, 10 earlier payments", "saldo", 50, 0},
    {"voucher list of a school", "lista", 50, 3},
    {"bar-code number and font text", "barra", 50, 0},
    {"one voucher to PDF", "pdf", 0, 1.5},
    {"index workbook import, 13,424 rows", "importacion", 0, 2},
    {"backup of the data files", "copia", 0, 1.5},
    {"restore of that backup", "restauracion", 0, 1.5},
    {"instalments window, 120/240", "cuotas", 50, 0},
    {"  its reads", "cuotas.lecturas", 50, 0},
    {"plan confirmation, 120 instalments", "plan", 50, 0},
    {"rectification write-back, long plan", "reescritura", 50, 0},
};

bool imprimirTabla(double picoMb)
{
    bool todo = true;
    std::printf("\nTORVEN benchmark on %lld schools, %lld DDJJ rows, %lld Boleta rows, %lld plans, %lld Pago rows, "
                "%lld BoletaPlan rows, %lld daily indices, %lld due dates\n",
                g_datos.schools, g_datos.ddjj, g_datos.boletas, g_datos.plans, g_datos.pagos, g_datos.boletasPlan,
                g_datos.indices, g_datos.vencimientos);
    std::printf("data: %s (%s)\n", qPrintable(g_datos.dir),
                g_datos.generated ? qPrintable(QStringLiteral("generated in %1 s").arg(g_datos.seconds, 0, 'f', 1))
                                  : "reused");
    double carga[3] = {0, 0, 0};
    if (getloadavg(carga, 3) == 3)
        std::printf("load average at the end: %.2f %.2f %.2f on %ld processors\n", carga[0], carga[1], carga[2],
                    sysconf(_SC_NPROCESSORS_ONLN));
    if (g_frio)
        std::printf("cold starts: the whole machine's file cache was emptied before each (--cold)\n");
    else
        std::printf("cold starts not measured: --cold measures them, emptying the whole machine's file cache\n");
    std::printf("\n%-38s %5s %10s %10s %8s %7s %12s  %s\n", "operation", "runs", "median ms", "floor ms", "ratio",
                "stmts", "target", "result");
    std::printf("%s\n", std::string(110, '-').c_str());
    for (const Fila& f : kFilas) {
        const bool conObjetivo = f.objetivoMs > 0 || f.razonMax > 0;
        char objetivo[32] = "-";
        if (f.objetivoMs > 0 && f.razonMax > 0)
            std::snprintf(objetivo, sizeof objetivo, "<%.0f ms,x%g", f.objetivoMs, f.razonMax);
        else if (f.objetivoMs > 0)
            std::snprintf(objetivo, sizeof objetivo, "<%.0f ms", f.objetivoMs);
        else if (f.razonMax > 0)
            std::snprintf(objetivo, sizeof objetivo, "x%g", f.razonMax);
        const auto it = muestras().find(f.clave);
        if (it == muestras().end() || it->second.empty()) {
            if (conObjetivo) {
                std::printf("%-38s %5d %10s %10s %8s %7s %12s  %s\n", f.titulo, 0, "-", "-", "-", "-", objetivo,
                            "MISSED: not measured");
                todo = false;
            }
            continue;
        }
        const double m = mediana(it->second);
        const auto p = muestras().find(std::string(f.clave) + "/piso");
        const double piso = p == muestras().end() ? -1 : mediana(p->second);
        const double razon = piso > 0 ? m / piso : -1;
        const auto sc = sentencias().find(f.clave);
        bool ok = f.objetivoMs <= 0 || m < f.objetivoMs;
        const bool sinPiso = f.razonMax > 0 && piso <= 0;
        if (f.razonMax > 0 && (razon > f.razonMax || sinPiso))
            ok = false;   // a ratio target without its floor measured is not met
        todo = todo && ok;
        char pisoTxt[32] = "-", razonTxt[32] = "-", stmtTxt[32] = "-";
        if (piso > 0) {
            std::snprintf(pisoTxt, sizeof pisoTxt, "%.3f", piso);
            std::snprintf(razonTxt, sizeof razonTxt, "%.2f", razon);
        }
        if (sc != sentencias().end())
            std::snprintf(stmtTxt, sizeof stmtTxt, "%d/%d", sc->second.first, sc->second.second);
        std::printf("%-38s %5zu %10.3f %10s %8s %7s %12s  %s\n", f.titulo, it->second.size(), m, pisoTxt, razonTxt,
                    stmtTxt, objetivo, !conObjetivo ? "" : ok ? "ok" : sinPiso ? "MISSED: floor not measured" : "MISSED");
    }
    const bool memOk = picoMb < 150;
    todo = todo && memOk;
    std::printf("%s\n", std::string(110, '-').c_str());
    std::printf("%-38s %16.1f MB %32s  %s\n", "peak memory (resident)", picoMb, "<150 MB", memOk ? "ok" : "MISSED");
    std::printf("\nmedian: of the timed runs; floor: the same reads (or writes) done straight through the SQLite C\n"
                "API with statements prepared once (the import: the workbook read with FreeXL alone; the backup and\n"
                "restore: the same compaction, checks and zip archives straight with SQLite and libarchive, on a\n"
                "copy of the data files); ratio: median / floor; stmts: statements sent on a first / a\n"
                "following run.  Start-up as a process: the program started on the data set (offscreen, one %dx%d\n"
                "screen) until its main window is first painted; its floor: a plain Qt program with the same menu bar\n"
                "and background picture, started the same way right after it.  \"full check\": the start after a\n"
                "crash, a restore or a week, which checks every page of both files; cold: the file cache emptied\n"
                "first.  In process: the steps of the program's start after its toolkit is up.  Asignar_Saldo and\n"
                "the instalments window's reads: each run starts with nothing kept by the program's readers.\n",
                kPantalla.width(), kPantalla.height());
    if (g_pisoBoleta.paginas > 0)
        std::printf("One voucher to PDF: its floor draws the same %d pages plainly onto a QPdfWriter (%d strings in\n"
                    "the same fonts, %d rectangles, %d lines and outlines), after the voucher's allocator setting is\n"
                    "in force.\n",
                    g_pisoBoleta.paginas, g_pisoBoleta.cadenas, g_pisoBoleta.rectangulos, g_pisoBoleta.otros);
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
    int escala = 1;
    QString pdfGuardado;   // where the measured voucher is kept, to look at
    QString base = qEnvironmentVariable("TORVEN_BENCH_DIR", QDir::tempPath());
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--regenerate") == 0)
            regenerar = true;
        else if (std::strcmp(argv[i], "--show-sql") == 0)
            g_mostrarSql = true;
        else if (std::strcmp(argv[i], "--cold") == 0)
            g_frio = true;
        else if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc)
            base = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--pdf") == 0 && i + 1 < argc)
            pdfGuardado = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc)
            escala = std::max(1, std::atoi(argv[++i]));
        else
            args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    QApplication app(n, args.data());
    // Nothing may wait for a click: boxes take their default answer.
    MessageService::setScripted(true);
    setPausaMigracion(0);

    if (g_frio && !cacheVaciable()) {
        std::fprintf(stderr, "--cold needs root: it empties the whole machine's file cache\n");
        return 2;
    }
    if (g_frio)
        std::printf("--cold: the whole machine's file cache is emptied before each cold start\n");

    g_carpetaPrograma = QStringLiteral(TORVEN_PROGRAM_DIR);
    QTemporaryDir tmp;
    g_pdf = tmp.filePath(QStringLiteral("boleta.pdf"));
    g_pdfPiso = tmp.filePath(QStringLiteral("boleta-piso.pdf"));
    {
        // The screen the programs started as a process are shown on.
        QFile pantalla(tmp.filePath(QStringLiteral("pantalla.json")));
        if (!pantalla.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(pantalla.fileName()));
            return 2;
        }
        pantalla.write(QStringLiteral(R"({"screens": [{"name": "pantalla", "x": 0, "y": 0, "width": %1, "height": %2,
                                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                           .arg(kPantalla.width())
                           .arg(kPantalla.height())
                           .toUtf8());
        g_plataforma = QStringLiteral("offscreen:configfile=") + pantalla.fileName();
    }

    try {
        std::printf("Preparing the data set...\n");
        std::fflush(stdout);
        g_datos = prepararDatos(base, regenerar, escala);
        const bool picoReiniciado = reiniciarPico();

        // The first start applies the upgrade and the version record once;
        // then the statement counts of each operation.
        asegurarInicio();
        Clock::set(g_datos.pagoDeuda);
        contarSentencias("nombre", [] { BuscarPorNombre(g_datos.prefijoNombre); });
        contarSentencias("kormadel", [] { BuscarPorKormadel(QString::number(g_datos.kormadel)); });
        {
            const auto dj = declaracionDeuda();
            contarSentencias(
                "saldo",
                [&] {
                    ProcesadorDePago p;
                    p.Asignar_Saldo(*dj, true);
                },
                true);
        }
        contarSentencias("lista", [] { listarBoletas(); });
        contarSentencias("barra", [] {
            schoolCodeFor(g_datos.kormadelListado, QString());
        });
        contarSentencias("pdf", [] { BoletaPdf(); });
        state().nuUnidadActual = g_datos.unidadCuotas;
        contarSentencias("cuotas", [] { VentanaCuotas(); });
        contarSentencias("cuotas.lecturas", [] { lecturasCuotas(); }, true);
        state().nuUnidadActual = g_datos.unidadSinPlan;
        contarSentencias("plan", [] {
            confirmarPlan(valoresPlanNuevo());
            quitarPlan(valoresPlanNuevo().cdPlan);
        });
        {
            const PlanLargo largo = leerPlanLargo();
            const ValoresRectificacion despues = valoresRectificacion(rectificado(largo));
            contarSentencias("reescritura", [&] { ReescribirPlan(despues); });
            ReescribirPlan(valoresRectificacion(largo));
        }
        finalizarPrograma();

        // The program as a process first: the in-process starts below run
        // with the benchmark's clock.
        std::printf("Starting the program as a process...\n");
        std::fflush(stdout);
        ArranqueProceso(15, 3);

        benchmark::RegisterBenchmark("start-up", Arranque)->Unit(benchmark::kMillisecond)->Iterations(15);
        benchmark::RegisterBenchmark("start-up/floor", ArranquePiso)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("search-name", BusquedaNombre)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("search-kormadel", BusquedaKormadel)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("asignar-saldo", AsignarSaldo)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("voucher-list", ListaBoletas)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("bar-code", CodigoDeBarras)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("voucher-pdf", VoucherPdf)->Unit(benchmark::kMillisecond)->Iterations(100);
        benchmark::RegisterBenchmark("instalments-window", CuotasVentana)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("instalments-reads", CuotasLecturas)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("plan-confirmation", ConfirmacionPlan)->Unit(benchmark::kMillisecond)->Iterations(15);
        benchmark::RegisterBenchmark("rectification-write-back", ReescrituraRectificacion)->Unit(benchmark::kMillisecond)->Iterations(15);
        benchmark::RegisterBenchmark("index-import", ImportacionIndices)->Unit(benchmark::kMillisecond)->Iterations(5);
        benchmark::RegisterBenchmark("backup", CopiaDeSeguridad)->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark("restore", RestauracionCopia)->Unit(benchmark::kMillisecond)->Iterations(3);

        int bn = static_cast<int>(args.size());
        benchmark::Initialize(&bn, args.data());
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        if (db().isOpen())
            finalizarPrograma();
        conexionPiso().close();
        if (!pdfGuardado.isEmpty()) {
            // Beside it its floor, to see that both draw the same pages.
            QString piso = pdfGuardado;
            if (piso.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
                piso.chop(4);
            piso += QStringLiteral("-floor.pdf");
            for (const auto& [de, a] : {std::pair{g_pdf, pdfGuardado}, std::pair{g_pdfPiso, piso}}) {
                QFile::remove(a);
                QFile::copy(de, a);
            }
        }

        return imprimirTabla(picoMemoriaMb(picoReiniciado)) ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.text()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
    }
    return 2;
}
