#pragma once
// Real disks, folders and locks for failure tests: a small disk mounted
// over a folder (seen by this test's process alone), made read-only while
// the program runs; the rights of an ordinary user for a test run as root;
// and another program that holds a data file.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace torven::test {

// A disk of `kib` KiB mounted over `carpeta` and seen by this test's
// process alone (a mount namespace of its own); false where the system does
// not let a test mount one.
inline bool discoChico(const QString& carpeta, int kib)
{
    static const bool propio =
        ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return propio && ::mount("tmpfs", QFile::encodeName(carpeta).constData(), "tmpfs", 0,
                             QStringLiteral("size=%1k,mode=0700").arg(kib).toLatin1().constData()) == 0;
}

// While it lives, the folder `carpeta` is on a read-only disk: new files
// and folders cannot be made in it nor anything removed (EROFS), as when a
// disk turns read-only while the program runs.  (A read-only layer over
// the folder's own mount: files the program holds open stay as they were.)
class SoloLectura {
public:
    explicit SoloLectura(const QString& carpeta) : carpeta_(QFile::encodeName(carpeta))
    {
        hecho_ = ::mount(carpeta_.constData(), carpeta_.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (hecho_ && ::mount(nullptr, carpeta_.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            ::umount2(carpeta_.constData(), MNT_DETACH);
            hecho_ = false;
        }
    }
    ~SoloLectura()
    {
        if (hecho_)
            ::umount2(carpeta_.constData(), MNT_DETACH);
    }
    SoloLectura(const SoloLectura&) = delete;
    SoloLectura& operator=(const SoloLectura&) = delete;
    bool hecho() const { return hecho_; }

private:
    QByteArray carpeta_;
    bool hecho_ = false;
};

// The files of `carpeta` (closed) moved onto a disk of `kib` KiB mounted
// over it; false where the system does not let a test mount one.
inline bool moverADiscoChico(const QString& carpeta, int kib)
{
    QTemporaryDir aparte;
    const QStringList archivos = QDir(carpeta).entryList(QDir::Files | QDir::Hidden);
    for (const QString& f : archivos)
        if (!QFile::copy(QDir(carpeta).filePath(f), QDir(aparte.path()).filePath(f)))
            return false;
    if (!discoChico(carpeta, kib))
        return false;
    for (const QString& f : archivos)
        if (!QFile::copy(QDir(aparte.path()).filePath(f), QDir(carpeta).filePath(f)))
            return false;
    return true;
}

inline void desmontar(const QString& carpeta) { ::umount2(QFile::encodeName(carpeta).constData(), MNT_DETACH); }

// While it lives, this thread has the rights of an ordinary user over
// files and folders: as root, the permissions of a folder are otherwise
// never refused.  (Where the test does not run as root it changes nothing.)
class ComoUsuario {
public:
    ComoUsuario()
    {
        if (::syscall(SYS_capget, &cabecera_, antes_) != 0)
            return;
        __user_cap_data_struct sin[2] = {antes_[0], antes_[1]};
        sin[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        tomado_ = ::syscall(SYS_capset, &cabecera_, sin) == 0;
    }
    ~ComoUsuario()
    {
        if (tomado_)
            ::syscall(SYS_capset, &cabecera_, antes_);
    }
    ComoUsuario(const ComoUsuario&) = delete;
    ComoUsuario& operator=(const ComoUsuario&) = delete;

private:
    __user_cap_header_struct cabecera_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct antes_[2]{};
    bool tomado_ = false;
};

// A small Python program the tests start, which says "listo" on a line of
// its own once it is ready and goes on when it reads a line.  However slow
// the machine, it is waited for (the test runner's own time limit is the
// guard).
class ProgramaAyudante {
public:
    ~ProgramaAyudante() { terminar(); }
    ProgramaAyudante(const ProgramaAyudante&) = delete;
    ProgramaAyudante& operator=(const ProgramaAyudante&) = delete;
    bool listo() const { return listo_; }
    // Tells it to go on, and waits until it has ended.
    void terminar()
    {
        if (p_.state() == QProcess::NotRunning)
            return;
        p_.write("\n");
        p_.closeWriteChannel();
        p_.waitForFinished(-1);
    }

protected:
    ProgramaAyudante() = default;
    void iniciar(const QString& guion, const QStringList& argumentos)
    {
        p_.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), guion} + argumentos);
        if (!p_.waitForStarted(-1))
            return;
        while (!p_.canReadLine())
            if (!p_.waitForReadyRead(-1))
                return;
        listo_ = p_.readLine().trimmed() == "listo";
    }
    QProcess p_;

private:
    bool listo_ = false;
};

// Another program (Python's SQLite) that holds the data file `archivo`: it
// takes SQLite's lock of `modo` ("EXCLUSIVE": nobody else may read;
// "IMMEDIATE": it is writing, and with `escribe` it has written a page, so
// its journal lies beside the file), and lets go when told (soltar,
// soltarTras) or when the object ends.  listo() is false when it could not
// take the lock; its lock is waited for as long as another holder keeps it.
class OtroPrograma : public ProgramaAyudante {
public:
    OtroPrograma(const QString& archivo, const char* modo, bool escribe = false)
    {
        iniciar(QStringLiteral("import sqlite3, sys, time\n"
                               "c = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=3600)\n"
                               "c.execute('BEGIN ' + sys.argv[2])\n"
                               "if sys.argv[3] == '1':\n"
                               "    c.execute('CREATE TABLE otro_programa (x)')\n"
                               "print('listo', flush=True)\n"
                               "ms = sys.stdin.readline().strip()\n"
                               "if ms:\n"
                               "    time.sleep(int(ms) / 1000)\n"
                               "c.execute('ROLLBACK')\n"),
                {archivo, QString::fromLatin1(modo), escribe ? QStringLiteral("1") : QStringLiteral("0")});
    }
    // Tells the program to let go of the file `ms` milliseconds from now
    // (at the earliest: the time counts once it has read this) and returns
    // at once.
    void soltarTras(int ms)
    {
        p_.write(QByteArray::number(ms) + "\n");
        p_.waitForBytesWritten(-1);
    }
    // Lets go of the file, and waits until the program has ended.
    void soltar() { terminar(); }
};

// Another program caught in the middle of its commit of the data file
// `archivo`, as SQLite commits: it holds the file's exclusive lock (the
// pending, reserved and readers' bytes) and has written the file's first
// page as `despues` has it (the new page count in its header) but not yet
// the pages that grow the file.  The file's time of change is put back, as
// if the commit had begun just after the program read it.  Told to go on
// (terminar), it writes the rest of `despues`, lets go and ends.  listo()
// is false when it could not take the lock.
class CommitAMedias : public ProgramaAyudante {
public:
    CommitAMedias(const QString& archivo, const QByteArray& despues)
    {
        if (!despues_.open())
            return;
        despues_.write(despues);
        despues_.flush();
        iniciar(QStringLiteral(
                    "import fcntl, os, sys\n"
                    "nuevo = open(sys.argv[2], 'rb').read()\n"
                    "pagina = int.from_bytes(nuevo[16:18], 'big')\n"
                    "pagina = 65536 if pagina == 1 else pagina\n"
                    "fd = os.open(sys.argv[1], os.O_RDWR)\n"
                    "for inicio, largo in ((0x40000000, 1), (0x40000001, 1), (0x40000002, 510)):\n"
                    "    fcntl.lockf(fd, fcntl.LOCK_EX, largo, inicio)\n"
                    "antes = os.fstat(fd)\n"
                    "os.pwrite(fd, nuevo[:pagina], 0)\n"
                    "os.utime(sys.argv[1], ns=(antes.st_atime_ns, antes.st_mtime_ns))\n"
                    "print('listo', flush=True)\n"
                    "sys.stdin.readline()\n"
                    "os.pwrite(fd, nuevo, 0)\n"
                    "os.ftruncate(fd, len(nuevo))\n"
                    "os.fsync(fd)\n"
                    "os.close(fd)\n"),
                {archivo, despues_.fileName()});
    }

private:
    QTemporaryFile despues_;
};

// Another program (Python's SQLite) that writes the data files when told:
// each time, one row of its own (the value given) into its table
// "otro_programa", committed.  It opens the file afresh for each write
// (the file then under that name), or writes through the connection it
// opened on one file before (abrir), which stays on that file whatever is
// put under its name later.  `espera` is how long it waits for another
// program's lock, in seconds (0: it does not wait).
class OtroEscritor : public ProgramaAyudante {
public:
    OtroEscritor()
    {
        iniciar(QStringLiteral("import sqlite3, sys\n"
                               "abierta = None\n"
                               "print('listo', flush=True)\n"
                               "for linea in sys.stdin:\n"
                               "    p = linea.rstrip('\\n').split('\\t')\n"
                               "    if p[0] == 'abrir':\n"
                               "        abierta = sqlite3.connect(p[1], isolation_level=None)\n"
                               "        abierta.execute('SELECT count(*) FROM sqlite_master').fetchall()\n"
                               "        print('abierto', flush=True)\n"
                               "        continue\n"
                               "    if p[0] != 'grabar':\n"
                               "        break\n"
                               "    c = abierta if p[1] == '-' else sqlite3.connect(p[1], isolation_level=None)\n"
                               "    try:\n"
                               "        c.execute('PRAGMA busy_timeout=%d' % int(float(p[3]) * 1000))\n"
                               "        c.execute('BEGIN IMMEDIATE')\n"
                               "        c.execute('CREATE TABLE IF NOT EXISTS otro_programa (x)')\n"
                               "        c.execute('INSERT INTO otro_programa VALUES (?)', (int(p[2]),))\n"
                               "        c.execute('COMMIT')\n"
                               "        print('grabado', flush=True)\n"
                               "    except sqlite3.Error as e:\n"
                               "        if c.in_transaction:\n"
                               "            c.execute('ROLLBACK')\n"
                               "        print('rechazado: %s' % e, flush=True)\n"
                               "    if c is not abierta:\n"
                               "        c.close()\n"),
                {});
    }
    // Opens the data file `archivo` and keeps it open for grabarEnAbierto.
    bool abrir(const QString& archivo)
    {
        decir("abrir\t" + archivo);
        return respuesta() == "abierto";
    }
    // Writes `valor` into `archivo`, opened afresh, and says how it went:
    // "grabado", or "rechazado: " and SQLite's words.
    QString grabar(const QString& archivo, int valor, double espera = 0)
    {
        pedirGrabar(archivo, valor, espera);
        return respuesta();
    }
    // The same through the file opened before, without waiting for the
    // answer (respuesta() reads it).
    void pedirGrabarEnAbierto(int valor, double espera) { pedirGrabar(QStringLiteral("-"), valor, espera); }
    // The program's next line, waited for however long it takes.
    QString respuesta()
    {
        while (!p_.canReadLine())
            if (!p_.waitForReadyRead(-1))
                return QStringLiteral("(sin respuesta)");
        return QString::fromUtf8(p_.readLine()).trimmed();
    }

private:
    void decir(const QString& linea)
    {
        p_.write((linea + QLatin1Char('\n')).toUtf8());
        p_.waitForBytesWritten(-1);
    }
    void pedirGrabar(const QString& archivo, int valor, double espera)
    {
        decir(QStringLiteral("grabar\t%1\t%2\t%3").arg(archivo).arg(valor).arg(espera));
    }
};

// A program (Python's SQLite) that died in the middle of a write of the
// data file `archivo`: it had changed rows of `tabla` and added a table of
// its own ("muerto") large enough for pages of the file to be written
// before the commit, and ended without committing.  Its journal lies
// beside the file, and the file itself holds half of its write until a
// reader plays the journal back.  False when it could not be made so.
inline bool escritorQueMurio(const QString& archivo, const QString& tabla, const QString& columna)
{
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import os, sqlite3, sys\n"
                            "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                            "c.execute('PRAGMA cache_size=10')\n"
                            "c.execute('BEGIN IMMEDIATE')\n"
                            "c.execute('UPDATE %s SET %s = %s || \\'-MUERTO\\'' % (sys.argv[2], sys.argv[3], sys.argv[3]))\n"
                            "c.execute('CREATE TABLE muerto (x)')\n"
                            "c.execute('INSERT INTO muerto WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < 2000) SELECT randomblob(1000) FROM n')\n"
                            "os._exit(0)\n"),
             archivo, tabla, columna});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    return QFileInfo(archivo + QStringLiteral("-journal")).size() > 0;
}

}  // namespace torven::test
