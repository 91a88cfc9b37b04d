// A program really ended at chosen points of its work (tests/corte), then
// started again: the data folder must start cleanly with its files as they
// were or complete.  scripts/crash-sweep.sh tries every point.

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

#include "Entradas.h"
#include "app/StartupFixture.h"
#include "maintenance/CopiaSeguridad.h"
#include "platform/Archivador.h"
#include "shell/CambioDeArchivos.h"

using namespace torven;
using torven::test::StartupTest;

namespace {

struct Salida {
    int codigo = -1;
    QString salida;
    QString errores;
};

const QString kCorte = QStringLiteral(TORVEN_BINARY_DIR "/torven_corte");

// With corteEn the program ends just before that point, with fallaEn that
// point fails as a failing disk would; with `lista` it names every point it
// passes on its error output ("P <n> <what> [file]").
Salida correr(const QStringList& args, long corteEn = -1, bool lista = false, long fallaEn = -1)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto& [variable, punto] : {std::pair{"TORVEN_CORTE_EN", corteEn}, std::pair{"TORVEN_FALLA_EN", fallaEn}}) {
        if (punto > 0)
            env.insert(QString::fromLatin1(variable), QString::number(punto));
        else
            env.remove(QString::fromLatin1(variable));
    }
    if (lista)
        env.insert(QStringLiteral("TORVEN_CORTE_LISTA"), QStringLiteral("1"));
    else
        env.remove(QStringLiteral("TORVEN_CORTE_LISTA"));
    p.setProcessEnvironment(env);
    p.start(kCorte, args);
    Salida s;
    if (!p.waitForFinished(-1))
        return s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    s.salida = QString::fromUtf8(p.readAllStandardOutput());
    s.errores = QString::fromUtf8(p.readAllStandardError());
    return s;
}

long puntos(const Salida& s)
{
    static const QRegularExpression re(QStringLiteral("PUNTOS (\\d+)"));
    const auto m = re.match(s.errores);
    return m.hasMatch() ? m.captured(1).toLong() : -1;
}

// The tables of both files; with `conCarpeta` also the names in the folder.
QString foto(const QString& datos, bool conCarpeta)
{
    const Salida s = correr({QStringLiteral("foto"), datos});
    if (s.codigo != 0)
        return QStringLiteral("<foto falló %1: %2>").arg(s.codigo).arg(s.errores);
    return conCarpeta ? s.salida : s.salida.section(QLatin1Char('\n'), 1);
}

void copiarCarpeta(const QString& desde, const QString& hacia)
{
    QDir().mkpath(hacia);
    for (const QString& f : QDir(desde).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(desde).filePath(f), QDir(hacia).filePath(f)));
}

// Points spread over the whole run, the first ones and the last ones.
std::set<long> repartidos(long total)
{
    std::set<long> out;
    for (long k = 1; k <= 3 && k <= total; ++k)
        out.insert(k);
    for (long k = 1; k < 8; ++k)
        out.insert(std::max(1L, total * k / 8));
    for (long k = std::max(1L, total - 10); k <= total; ++k)
        out.insert(k);
    return out;
}

// Those of repartidos, and every point of the run's last commit over both
// files: from the commit journal that names the two file journals
// ("kelmora.db-mj...") to the end.  A kill there leaves that journal and an
// unfinished file journal beside the files.
std::set<long> elegidos(const Salida& uninterrumpida)
{
    const long total = puntos(uninterrumpida);
    std::set<long> out = repartidos(total);
    static const QRegularExpression abreComun(QStringLiteral("^P (\\d+) open .*-mj"), QRegularExpression::MultilineOption);
    long ultimoComun = total;
    for (auto it = abreComun.globalMatch(uninterrumpida.errores); it.hasNext();)
        ultimoComun = it.next().captured(1).toLong();
    for (long k = ultimoComun; k <= total; ++k)
        out.insert(k);
    return out;
}

// What in the folder (at any depth) is not owner-only: files 0600, folders 0700.
QStringList noPrivados(const QString& carpeta)
{
    QStringList out;
    test::cadaEntrada(carpeta, [&](const QString&, const QString& relativa, const struct stat& st) {
        const mode_t esperado = S_ISDIR(st.st_mode) ? 0700 : 0600;
        if ((st.st_mode & 0777) != esperado)
            out << QStringLiteral("%1 %2").arg(relativa).arg(st.st_mode & 0777, 0, 8);
    });
    return out;
}

// The points a run passed, as TORVEN_CORTE_LISTA names them: number and what.
std::vector<std::pair<long, QString>> puntosNombrados(const Salida& s)
{
    static const QRegularExpression re(QStringLiteral("^P (\\d+) (\\w+)( .*)?$"), QRegularExpression::MultilineOption);
    std::vector<std::pair<long, QString>> out;
    for (auto it = re.globalMatch(s.errores); it.hasNext();) {
        const auto m = it.next();
        out.emplace_back(m.captured(1).toLong(), m.captured(2));
    }
    return out;
}

long iniciados(const Salida& s)
{
    static const QRegularExpression re(QStringLiteral("INICIADO (\\d+)"));
    return re.match(s.errores).captured(1).toLong();
}

class CorteTest : public StartupTest {
protected:
    // A data folder (`plantilla`) with a school and vouchers, and a backup
    // of it (`copia`, in `fuera`) made before both files changed again;
    // `antes` is what the folder holds.
    void prepararCopia()
    {
        ASSERT_EQ(correr({QStringLiteral("iniciar"), plantilla.path(), prog.path()}).codigo, 0);
        copia = QDir(fuera.path()).filePath(QStringLiteral("copia.zip"));
        ASSERT_EQ(iniciarPrograma(plantilla.path(), prog.path()), ResultadoInicio::Listo);
        db().exec("INSERT INTO UnidadAportante (nu_Kormadel, ds_Nombre) VALUES (100, 'ESCUELA DE LA COPIA')");
        ASSERT_EQ(hacerCopia(copia), QString());
        db().exec("INSERT INTO UnidadAportante (nu_Kormadel, ds_Nombre) VALUES (200, 'ESCUELA POSTERIOR')");
        db().exec("INSERT INTO Boleta (id) VALUES (1)");   // the voucher file differs too
        finalizarPrograma();
        antes = foto(plantilla.path(), false);
    }
    // The restore of `archivo` over a copy of the template in `carpeta`,
    // uninterrupted, naming the points it passes.
    Salida restauracionListada(const QString& carpeta, const QString& archivo)
    {
        copiarCarpeta(plantilla.path(), carpeta);
        return correr({QStringLiteral("restaurar"), carpeta, prog.path(), archivo}, -1, true);
    }
    QTemporaryDir plantilla;
    QTemporaryDir fuera;
    QString copia;
    QString antes;
    // What the start tells after a restore of `copia` that did not end.
    static QString sinTerminar(const QString& copia)
    {
        return QStringLiteral("MENSAJE ATENCION: La restauración de la copia de seguridad \"copia.zip\" de la carpeta "
                              "%1 no terminó")
            .arg(QFileInfo(copia).absolutePath());
    }
};

TEST_F(CorteTest, TheLockIsLetGoWhenItsProgramIsKilled)
{
    QProcess otro;
    otro.start(kCorte, {QStringLiteral("bloquear"), data.path()});
    ASSERT_TRUE(otro.waitForReadyRead(-1));
    ASSERT_TRUE(otro.readAllStandardOutput().startsWith("BLOQUEADO"));

    EXPECT_EQ(start(), ResultadoInicio::YaAbierto);
    EXPECT_EQ(MessageService::lastText(), "EL PROGRAMA YA ESTA ABIERTO, IR A LA BARRA DE INICIO Y UTILIZAR ESA INSTANCIA.");
    otro.kill();
    ASSERT_TRUE(otro.waitForFinished(-1));
    MessageService::clear();
    EXPECT_EQ(start(), ResultadoInicio::Listo);
}

// The crash program writes each message the moment it is shown: one shown
// after its last point, by a start refused because another program holds
// the folder, is in its output though it ends without passing another.
TEST_F(CorteTest, TheCrashProgramWritesAMessageShownAfterItsLastPoint)
{
    ASSERT_EQ(correr({QStringLiteral("iniciar"), data.path(), prog.path()}).codigo, 0);
    QProcess otro;
    otro.start(kCorte, {QStringLiteral("bloquear"), data.path()});
    ASSERT_TRUE(otro.waitForReadyRead(-1));
    ASSERT_TRUE(otro.readAllStandardOutput().startsWith("BLOQUEADO"));
    const QString archivo = QDir(fuera.path()).filePath(QStringLiteral("copia.zip"));
    for (const char* accion : {"restaurar", "copiar"}) {
        SCOPED_TRACE(accion);
        const Salida s = correr({QString::fromLatin1(accion), data.path(), prog.path(), archivo});
        EXPECT_EQ(s.codigo, 3) << s.errores.toStdString();
        EXPECT_TRUE(s.errores.contains(
            QStringLiteral("MENSAJE EL PROGRAMA YA ESTA ABIERTO, IR A LA BARRA DE INICIO Y UTILIZAR ESA INSTANCIA.\n")))
            << s.errores.toStdString();
    }
    otro.kill();
    ASSERT_TRUE(otro.waitForFinished(-1));
}

TEST_F(CorteTest, AKillDuringTheFirstCreationLeavesAFolderThatStartsCleanly)
{
    const QString prog = this->prog.path();
    QTemporaryDir entero;
    const Salida limpio = correr({QStringLiteral("iniciar"), entero.path(), prog}, -1, true);
    ASSERT_EQ(limpio.codigo, 0) << limpio.errores.toStdString();
    const long total = puntos(limpio);
    ASSERT_GT(total, 100);
    const QString esperada = foto(entero.path(), true);

    for (long k : elegidos(limpio)) {
        SCOPED_TRACE(k);
        QTemporaryDir d;
        // Ended under an umask that takes nothing away: whatever it left is
        // still owner-only.
        const mode_t umaskAntes = ::umask(0);
        const Salida cortado = correr({QStringLiteral("iniciar"), d.path(), prog}, k);
        ::umask(umaskAntes);
        ASSERT_EQ(cortado.codigo, 9) << cortado.errores.toStdString();
        EXPECT_EQ(noPrivados(d.path()).join(QStringLiteral(", ")).toStdString(), "");
        const Salida otra = correr({QStringLiteral("iniciar"), d.path(), prog});
        ASSERT_EQ(otra.codigo, 0) << otra.errores.toStdString();
        EXPECT_EQ(foto(d.path(), true), esperada);
    }
}

TEST_F(CorteTest, AKillDuringTheUpgradeLeavesTheFilesAsTheyWereOrUpgraded)
{
    const QString prog = this->prog.path();
    QTemporaryDir plantilla;
    ASSERT_EQ(correr({QStringLiteral("iniciar"), plantilla.path(), prog}).codigo, 0);
    ASSERT_EQ(correr({QStringLiteral("envejecer"), plantilla.path()}).codigo, 0);
    writeVersion("7\n1.10.0\n15/01/2027\n");   // the migration is due as well
    const QString antes = foto(plantilla.path(), false);

    QTemporaryDir entero;
    copiarCarpeta(plantilla.path(), entero.path());
    const Salida limpio = correr({QStringLiteral("iniciar"), entero.path(), prog}, -1, true);
    ASSERT_EQ(limpio.codigo, 0) << limpio.errores.toStdString();
    const long total = puntos(limpio);
    ASSERT_GT(total, 50);
    const QString despues = foto(entero.path(), true);
    const QString despuesTablas = foto(entero.path(), false);
    ASSERT_NE(antes, despuesTablas);

    for (long k : elegidos(limpio)) {
        SCOPED_TRACE(k);
        QTemporaryDir d;
        copiarCarpeta(plantilla.path(), d.path());
        const Salida cortado = correr({QStringLiteral("iniciar"), d.path(), prog}, k);
        ASSERT_EQ(cortado.codigo, 9) << cortado.errores.toStdString();
        const QString ahora = foto(d.path(), false);
        EXPECT_TRUE(ahora == antes || ahora == despuesTablas);
        const Salida otra = correr({QStringLiteral("iniciar"), d.path(), prog});
        ASSERT_EQ(otra.codigo, 0) << otra.errores.toStdString();
        EXPECT_EQ(foto(d.path(), true), despues);
    }
}

// A restore killed at any point of its work (every file kept, made, moved
// or removed, and points spread over its statements and disk writes): the
// next start finds the files of before or those of the backup, whole, and
// nothing of the restore left in the folder.  When they are the files of
// before, a kill once the restore's note was on the disk is told by that
// start, and one before it is not; a start after a restore that ended
// tells nothing.
TEST_F(CorteTest, AKillDuringARestoreLeavesTheFilesOfBeforeOrOfTheBackup)
{
    const QString prog = this->prog.path();
    ASSERT_NO_FATAL_FAILURE(prepararCopia());
    QTemporaryDir entero;
    const Salida lista = restauracionListada(entero.path(), copia);
    ASSERT_EQ(lista.codigo, 0) << lista.errores.toStdString();
    const QString despues = foto(entero.path(), false);
    ASSERT_NE(antes, despues);
    const Salida trasRestaurar = correr({QStringLiteral("iniciar"), entero.path(), prog});
    ASSERT_EQ(trasRestaurar.codigo, 0) << trasRestaurar.errores.toStdString();
    EXPECT_FALSE(trasRestaurar.errores.contains(QStringLiteral("MENSAJE"))) << trasRestaurar.errores.toStdString();

    // The points of the restore: after the start's, every step on files and
    // a spread of the rest.
    const long inicio = iniciados(lista);
    long total = 0;
    long nota = 0;         // the point that makes the restore's note
    long copiaHecha = 0;   // the point that gives the copy of the files of before its name
    std::set<long> puntosElegidos;
    for (const auto& [k, que] : puntosNombrados(lista)) {
        total = k;
        if (k > inicio && (que == "rename" || que == "create" || que == "remove" || que == "mkdir"))
            puntosElegidos.insert(k);
        if (k > inicio && que == "create" && nota == 0)
            nota = k;
        if (k > inicio && que == "rename" && copiaHecha == 0)
            copiaHecha = k;
    }
    ASSERT_GT(total, inicio + 20);
    ASSERT_GT(nota, inicio);
    ASSERT_GT(copiaHecha, nota);
    for (long k : repartidos(total - inicio))
        puntosElegidos.insert(inicio + k);

    for (long k : puntosElegidos) {
        SCOPED_TRACE(k);
        QTemporaryDir d;
        copiarCarpeta(plantilla.path(), d.path());
        const Salida cortado = correr({QStringLiteral("restaurar"), d.path(), prog, copia}, k);
        ASSERT_EQ(cortado.codigo, 9) << cortado.errores.toStdString();
        const Salida otra = correr({QStringLiteral("iniciar"), d.path(), prog});
        ASSERT_EQ(otra.codigo, 0) << otra.errores.toStdString();
        const QString ahora = foto(d.path(), false);
        EXPECT_TRUE(ahora == antes || ahora == despues);
        EXPECT_FALSE(QFileInfo::exists(carpetaRestauracion(d.path())));
        EXPECT_EQ(otra.errores.contains(sinTerminar(copia)), k > nota && ahora == antes) << otra.errores.toStdString();
    }
}

// A start that undoes a restore that did not end, itself cut at each of
// its points: the message is shown by that start or by the next one, the
// files are those of before, and the start after a whole one finds nothing
// of the restore left.
TEST_F(CorteTest, AStartCutWhileItUndoesARestoreStillTellsIt)
{
    const QString prog = this->prog.path();
    ASSERT_NO_FATAL_FAILURE(prepararCopia());
    // A restore cut with one file put in place and not the other.
    QTemporaryDir entero;
    const Salida lista = restauracionListada(entero.path(), copia);
    ASSERT_EQ(lista.codigo, 0) << lista.errores.toStdString();
    std::vector<long> renombres;
    for (const auto& [k, que] : puntosNombrados(lista))
        if (k > iniciados(lista) && que == "rename")
            renombres.push_back(k);
    ASSERT_EQ(renombres.size(), 4u);   // the copy of before, the note, the two files
    QTemporaryDir cortada;
    copiarCarpeta(plantilla.path(), cortada.path());
    ASSERT_EQ(correr({QStringLiteral("restaurar"), cortada.path(), prog, copia}, renombres.back()).codigo, 9);
    ASSERT_NE(foto(cortada.path(), false), antes);   // half swapped
    const auto copiarCortada = [&](const QString& hacia) {
        copiarCarpeta(cortada.path(), hacia);
        copiarCarpeta(carpetaRestauracion(cortada.path()), carpetaRestauracion(hacia));
        for (const char* sub : {"nuevos", "anteriores"})
            copiarCarpeta(QDir(carpetaRestauracion(cortada.path())).filePath(QString::fromLatin1(sub)),
                          QDir(carpetaRestauracion(hacia)).filePath(QString::fromLatin1(sub)));
    };

    QTemporaryDir d0;
    copiarCortada(d0.path());
    const Salida entera = correr({QStringLiteral("iniciar"), d0.path(), prog}, -1, true);
    ASSERT_EQ(entera.codigo, 0) << entera.errores.toStdString();
    ASSERT_TRUE(entera.errores.contains(sinTerminar(copia))) << entera.errores.toStdString();
    const long total = puntos(entera);
    ASSERT_GT(total, 5);
    for (long k = 1; k <= total; ++k) {
        SCOPED_TRACE(k);
        QTemporaryDir d;
        copiarCortada(d.path());
        const Salida cortado = correr({QStringLiteral("iniciar"), d.path(), prog}, k);
        ASSERT_EQ(cortado.codigo, 9) << cortado.errores.toStdString();
        const Salida siguiente = correr({QStringLiteral("iniciar"), d.path(), prog});
        ASSERT_EQ(siguiente.codigo, 0) << siguiente.errores.toStdString();
        EXPECT_TRUE(cortado.errores.contains(sinTerminar(copia)) || siguiente.errores.contains(sinTerminar(copia)))
            << cortado.errores.toStdString() << siguiente.errores.toStdString();
        EXPECT_EQ(foto(d.path(), false), antes);
        EXPECT_FALSE(QFileInfo::exists(carpetaRestauracion(d.path())));
    }
}

// A restore refused for its archive, or failed on a disk error at any of
// its points: the program told the user itself, so no later start says
// that it did not end, even when its clean-up fails at a removal; the
// files are those of before and nothing of the restore is left.  Up to the
// files put in place, every failure is told, naming the data folder.
TEST_F(CorteTest, ARestoreRefusedOrFailedIsNotToldAgainAtTheNextStart)
{
    const QString prog = this->prog.path();
    ASSERT_NO_FATAL_FAILURE(prepararCopia());
    // An archive without the voucher file.
    const QString incompleta = QDir(fuera.path()).filePath(QStringLiteral("incompleta.zip"));
    ASSERT_EQ(escribirZip(incompleta, {{QDir(plantilla.path()).filePath(QStringLiteral("kelmora.db")),
                                        QStringLiteral("kelmora.db")}}),
              QString());

    for (const QString& archivo : {incompleta, copia}) {
        SCOPED_TRACE(archivo.toStdString());
        QTemporaryDir entero;
        const Salida lista = restauracionListada(entero.path(), archivo);
        ASSERT_EQ(lista.codigo, archivo == copia ? 0 : 5) << lista.errores.toStdString();
        const QString despues = foto(entero.path(), false);
        // Every step on files after the start's; the last file put in
        // place by the last rename.
        std::vector<long> elegidos;
        long ultimoRenombre = 0;
        for (const auto& [k, que] : puntosNombrados(lista))
            if (k > iniciados(lista) && (que == "rename" || que == "create" || que == "remove" || que == "mkdir")) {
                elegidos.push_back(k);
                if (que == "rename")
                    ultimoRenombre = k;
            }
        ASSERT_FALSE(elegidos.empty());
        ASSERT_TRUE(archivo != copia || ultimoRenombre > 0);
        for (long k : elegidos) {
            SCOPED_TRACE(k);
            QTemporaryDir d;
            copiarCarpeta(plantilla.path(), d.path());
            const Salida fallido = correr({QStringLiteral("restaurar"), d.path(), prog, archivo}, -1, false, k);
            // Only the removal of what a complete restore kept meanwhile
            // may fail without undoing it: the next start removes that.
            const bool antesDePonerlos = archivo != copia || k <= ultimoRenombre;
            ASSERT_TRUE(fallido.codigo == 5 || (fallido.codigo == 0 && !antesDePonerlos)) << fallido.errores.toStdString();
            if (archivo == copia && fallido.codigo == 5) {
                EXPECT_TRUE(fallido.errores.contains(QDir::toNativeSeparators(d.path())))
                    << fallido.errores.toStdString();
            }
            const Salida siguiente = correr({QStringLiteral("iniciar"), d.path(), prog});
            ASSERT_EQ(siguiente.codigo, 0) << siguiente.errores.toStdString();
            EXPECT_FALSE(siguiente.errores.contains(QStringLiteral("MENSAJE"))) << siguiente.errores.toStdString();
            EXPECT_EQ(foto(d.path(), false), fallido.codigo == 0 ? despues : antes);
            EXPECT_FALSE(QFileInfo::exists(carpetaRestauracion(d.path())));
        }
    }
}

// A backup ended, or failed with a disk error, in its work: above all
// where a compaction has committed and removed its journal but not yet
// shortened its file (the file's first truncation), which leaves the file
// longer than its header counts.  The next start opens the files, with
// the data as they were.
TEST_F(CorteTest, ABackupCutShortOrFailedLeavesFilesThatStartWithTheirData)
{
    const QString prog = this->prog.path();
    QTemporaryDir plantilla;
    QTemporaryDir fuera;
    ASSERT_EQ(correr({QStringLiteral("iniciar"), plantilla.path(), prog}).codigo, 0);
    {
        ASSERT_EQ(iniciarPrograma(plantilla.path(), prog), ResultadoInicio::Listo);
        // Rows written and deleted again: free pages in both files, that
        // the compaction gives back.
        db().begin();
        for (int i = 1; i <= 300; ++i) {
            db().exec("INSERT INTO UnidadAportante (nu_Kormadel, ds_Nombre) VALUES (?, ?)",
                      {i, QStringLiteral("ESCUELA %1 ").arg(i).leftJustified(200, QLatin1Char('.'))});
            db().exec("INSERT INTO Boleta (id, ds_Nombre) VALUES (?, ?)",
                      {i, QStringLiteral("ESCUELA %1 ").arg(i).leftJustified(200, QLatin1Char('.'))});
        }
        db().commit();
        db().exec("DELETE FROM UnidadAportante WHERE nu_Kormadel > 2");
        db().exec("DELETE FROM Boleta WHERE id > 2");
        finalizarPrograma();
    }
    const QString antes = foto(plantilla.path(), false);

    // The points of an uninterrupted backup.
    QTemporaryDir entero;
    copiarCarpeta(plantilla.path(), entero.path());
    const Salida limpio =
        correr({QStringLiteral("copiar"), entero.path(), prog, QDir(fuera.path()).filePath(QStringLiteral("entera.zip"))},
               -1, true);
    ASSERT_EQ(limpio.codigo, 0) << limpio.errores.toStdString();
    const long inicio = iniciados(limpio);
    const long total = puntos(limpio);
    ASSERT_GT(total, inicio + 20);
    std::set<long> truncados;
    for (const char* f : {"kelmora.db", "publico.db"}) {
        const QRegularExpression re(QStringLiteral("^P (\\d+) truncate %1$").arg(QString::fromLatin1(f)),
                                    QRegularExpression::MultilineOption);
        const auto m = re.match(limpio.errores);
        ASSERT_TRUE(m.hasMatch()) << f;
        truncados.insert(m.captured(1).toLong());
    }

    struct Caso {
        long punto;
        bool falla;   // a disk error there; else the program ends there
    };
    std::vector<Caso> casos;
    for (long k : truncados)
        casos.insert(casos.end(), {{k, false}, {k, true}});
    for (long k : repartidos(total - inicio))
        casos.push_back({inicio + k, false});
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.falla ? "failed" : "ended").arg(c.punto).toStdString());
        QTemporaryDir d;
        copiarCarpeta(plantilla.path(), d.path());
        const QString archivo = QDir(fuera.path()).filePath(QStringLiteral("copia-%1-%2.zip").arg(c.punto).arg(c.falla));
        const Salida cortado = c.falla ? correr({QStringLiteral("copiar"), d.path(), prog, archivo}, -1, false, c.punto)
                                       : correr({QStringLiteral("copiar"), d.path(), prog, archivo}, c.punto);
        ASSERT_EQ(cortado.codigo, c.falla ? 5 : 9) << cortado.errores.toStdString();
        if (c.falla) {
            EXPECT_FALSE(QFileInfo::exists(archivo));
        }
        const Salida otra = correr({QStringLiteral("iniciar"), d.path(), prog});
        ASSERT_EQ(otra.codigo, 0) << otra.errores.toStdString();
        EXPECT_EQ(foto(d.path(), false), antes);
    }
}

}  // namespace
