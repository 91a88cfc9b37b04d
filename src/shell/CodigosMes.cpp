/*
 * Translates month codes into calendar months, due-date codes and SAC answers, checks fine codes
 * against the year, and reads names and due dates through db() from the tables mes and
 * VencObligNorm. The checks that refuse a year show their own message, so callers only act on the
 * boolean. FechaVencimiento keeps each date it has read in a static memo shared by all its calls.
 */
#include "shell/CodigosMes.h"


#include "shell/AbrirDDJJ.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/ReadMemo.h"

namespace torven {

// Maps each special code to its calendar month: 15 gives 5, 21 gives 1, 18 gives 6, while 7 or an
// out-of-range 30 come back unchanged.
int MesDeCodigo(int codigo)
{
    switch (codigo) {
    case 13:
    case 18: return 6;
    case 14:
    case 19: return 12;
    case 15: return 5;
    case 16: return 9;
    case 17:
    case 22: return 3;
    case 20: return 7;
    case 21: return 1;
    default: return codigo;
    }
}

bool EsCodigoSAC(int codigo) { return codigo == 13 || codigo == 14 || codigo == 18 || codigo == 19; }

// Unlike MesDeCodigo, fine codes keep their own value here (15 stays 15, not 5) and unknown codes
// give 0 (30 gives 0).
int NormalizarCodigoMes(int codigo)
{
    if (codigo == 13 || codigo == 18)
        return 6;
    if (codigo == 14 || codigo == 19)
        return 12;
    if ((codigo >= 1 && codigo <= 12) || (codigo >= 15 && codigo <= 17) || (codigo >= 20 && codigo <= 22))
        return codigo;
    return 0;
}

QString DescripcionMes(int codigo)
{
    const auto r = db().first(QStringLiteral("SELECT ds FROM mes WHERE cd = ?"), {codigo});
    return r ? r->text(QStringLiteral("ds")) : QString();
}

int CodigoDeMes(const QString& descripcion)
{
    const auto r = db().first(QStringLiteral("SELECT cd FROM mes WHERE ds = ?"), {descripcion.trimmed()});
    return r ? static_cast<int>(r->integer(QStringLiteral("cd"))) : 0;
}

bool EsCodigoMulta(int codigo)
{
    return codigo == 15 || codigo == 16 || codigo == 17 || codigo == 20 || codigo == 21;
}

bool ValidarAnioMulta(int codigo, int anio)
{
    const auto rechazar = [] {
        MessageService::show(QStringLiteral("Ingrese correctamente el año de la multa"), QStringLiteral("TORVEN"),
                             MsgIcon::Critical);
        return false;
    };
    // Codes 15-17 never return false silently: every year before 2002 shows the message.
    if (codigo >= 15 && codigo <= 17)
        return anio >= 2002 ? true : rechazar();
    // Codes 20 and 21 accept 1993-2002 and show the message from 2003; a year up to 1992 falls to
    // the final false without any message, e.g. (20, 1990).
    if ((codigo == 20 || codigo == 21) && anio > 1992)
        return anio < 2003 ? true : rechazar();
    return false;
}

bool ValidarAnioCarpetaSubvencionada(int codigo, int anio)
{
    if (codigo != 22)
        return false;
    if (anio > 1995)
        return true;
    MessageService::show(QStringLiteral("Ingrese correctamente el año de la carpeta subvencionada"),
                         QStringLiteral("TORVEN"), MsgIcon::Critical);
    return false;
}

QString MensajeMesAnioIncongruente(int anio, int codigo)
{
    // Only these two windows are flagged: (1995, 15) gives the error, while (1990, 15) and (2005,
    // 20) both give an empty string.
    const bool cuatrimestral = codigo >= 15 && codigo <= 17 && anio >= 1993 && anio <= 2001;
    const bool semestral = (codigo == 20 || codigo == 21) && anio >= 2002;
    if (!cuatrimestral && !semestral)
        return {};
    return QStringLiteral("ERROR: El mes '") + DescripcionMes(codigo) + QStringLiteral("' con el año '") +
           QString::number(anio) + QStringLiteral("' no son congruentes.");
}

PeriodoSAC ResolverPeriodoSAC(qint32 nuUnidad, int codigo, int anio, int tpDj)
{
    PeriodoSAC r;
    r.codigo = static_cast<qint16>(codigo);
    // Only 13 and 14 are looked up; 18 and 19 return with mes still -1.
    if (codigo != 13 && codigo != 14)
        return r;
    const int n = NormalizarCodigoMes(codigo);
    // n is 6 or 12 here, and any non-empty answer from AbrirDDJJ counts as that declaration being
    // present.
    if (!AbrirDDJJ(nuUnidad, static_cast<qint16>(anio), static_cast<quint8>(n), static_cast<quint8>(tpDj),
                   QStringLiteral("A"))
             .empty())
        r.mes = static_cast<qint16>(n);
    return r;
}

QDate FechaVencimiento(int codigo, int anio)
{
    // One computation asks for the same due date several times.
    static ReadMemo<qint64, QDate> leidas;
    // Year times 100 plus code gives a distinct key for every code below 100, e.g. 2010 and 13
    // give 201013.
    const qint64 clave = static_cast<qint64>(anio) * 100 + codigo;
    if (const QDate* d = leidas.find(clave))
        return *d;
    const QString sql = QStringLiteral("SELECT dt_v FROM VencObligNorm WHERE cd_mes = ? AND nu_anio = ?");
    auto r = db().first(sql, {codigo, anio});
    // A code without its own row retries with its normalised code, e.g. 13 reads the row of 6.
    if (!r)
        r = db().first(sql, {NormalizarCodigoMes(codigo), anio});
    const QDate d = r ? r->date(QStringLiteral("dt_v")) : QDate();
    // A missing row or null date throws before insert, so the next call queries again.
    if (!d.isValid())
        throw DbError(QStringLiteral("No hay fecha de vencimiento para el mes %1 del año %2.").arg(codigo).arg(anio));
    leidas.insert(clave, d);
    return d;
}

}  // namespace torven
