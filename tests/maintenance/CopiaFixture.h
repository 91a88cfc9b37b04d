#pragma once
// A started program with a school and its vouchers in both data files, for
// the backup tests: what the files hold, their bytes, and archives made by
// the program's own zip writer.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

#include "app/StartupFixture.h"
#include "maintenance/CopiaSeguridad.h"
#include "platform/Archivador.h"
#include "registry/SchoolFixture.h"

namespace torven::test {

class CopiaTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        ASSERT_TRUE(otra.isValid());
        ASSERT_EQ(start(), ResultadoInicio::Listo);
        insertarEscuela({{"ds_Nombre", "ESCUELA UNO"}});
        insertarBoletas(1234, {});
    }

    // What the files hold that a user would miss: schools, vouchers, version.
    QStringList contenido()
    {
        QStringList out;
        for (const Row& r : db().select("SELECT ds_Nombre FROM UnidadAportante ORDER BY nu_unidad"))
            out << r.text("ds_Nombre");
        out << QStringLiteral("boletas %1").arg(count("Boleta"));
        out << db().scalar("SELECT ver_codext FROM pub.Version")->toString();
        return out;
    }
    QString enDatos(const QString& nombre) const { return QDir(data.path()).filePath(nombre); }
    QString copias() const { return carpetaCopias(data.path()); }
    static QByteArray leer(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void escribir(const QString& ruta, const QByteArray& datos)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
    }
    // The bytes of both data files.
    QList<QByteArray> bytes() { return {leer(enDatos("kelmora.db")), leer(enDatos("publico.db"))}; }
    // The names in the data folder (but the note of how the program last
    // left its files, written whenever it closes them).
    QStringList carpetaDatos() const
    {
        QStringList n = QDir(data.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        n.removeAll(QStringLiteral("torven.revisado"));
        return n;
    }

    // A backup made by the program in its folder.
    QString copiaHecha(const QString& nombre = QStringLiteral("copia.zip"))
    {
        crearCarpetaCopias(data.path());
        const QString destino = QDir(copias()).filePath(nombre);
        const QString falla = hacerCopia(destino);
        EXPECT_TRUE(falla.isEmpty()) << falla.toStdString();
        return destino;
    }
    // SQLite's own copy of the open files into `otra`, as a backup holds them.
    QString copiaDe(const char* esquema)
    {
        const QString ruta = QDir(otra.path()).filePath(QStringLiteral("%1-%2.db").arg(esquema).arg(++copiasHechas));
        db().exec(QStringLiteral("VACUUM %1 INTO ?").arg(QString::fromLatin1(esquema)), {ruta});
        return ruta;
    }
    // An archive made by the program's zip writer: (file on disk, name inside).
    QString zip(const QString& nombre, const std::vector<ArchivoAComprimir>& entradas)
    {
        const QString destino = QDir(otra.path()).filePath(nombre);
        const QString falla = escribirZip(destino, entradas);
        EXPECT_TRUE(falla.isEmpty()) << falla.toStdString();
        return destino;
    }
    QString archivoCon(const QString& nombre, const QByteArray& datos)
    {
        const QString ruta = QDir(otra.path()).filePath(nombre);
        escribir(ruta, datos);
        return ruta;
    }

    static int correr(const QString& programa, const QStringList& args, QString* salida = nullptr)
    {
        QProcess p;
        p.start(programa, args);
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        if (salida)
            *salida = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitCode();
    }

    QTemporaryDir otra;
    int copiasHechas = 0;
};

}  // namespace torven::test
