/*
 * Loads the DDJJ rows of one obligation (unit, month, year) with a single ordered query and keeps
 * up to 64 such lists in a memo, so a repeated key gets the same shared list. Each row is turned
 * into a FilaObligacion, keeping Null type and state as empty optionals and the dates in their
 * stored form. CompararValorSql copies SQLite's ordering of stored values, so in-memory filters
 * such as pagadaHasta agree with what the SQL conditions would select. FilasPorClave and
 * FilasPorTipo return reordered copies of a list.
 */
#include "computation/FilasObligacion.h"

#include <algorithm>

#include "platform/Database.h"
#include "platform/ReadMemo.h"

namespace torven {

namespace {

// The storage class of a value as SQLite orders them.
int Clase(const QVariant& v)
{
    // The classes are ranked Null 0, numbers and bools 1, text 2, blobs 3. Any type not listed
    // falls under text, so it is compared through toString.
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return 1;
    case QMetaType::QByteArray:
        return 3;
    default:
        return 2;
    }
}

// A UTF-16 unit moved so that units compare in code-point order (the order
// of the UTF-8 bytes SQLite compares).
inline uint UnidadEnOrden(char16_t c)
{
    // E000–FFFF move down to D800–F7FF and surrogates D800–DFFF move up to F800–FFFF. For example,
    // U+FFFD becomes F7FD and a high surrogate D83D becomes F83D, so a character above U+FFFF
    // sorts after every BMP character, as its UTF-8 bytes do.
    if (c >= 0xE000)
        return c - 0x800u;
    if (c >= 0xD800)
        return c + 0x2000u;
    return c;
}

int CompararTexto(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (x != y)
            return UnidadEnOrden(x) < UnidadEnOrden(y) ? -1 : 1;
    }
    // With a common prefix, the shorter string comes first: "ab" < "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

FilaObligacion Leer(const Row& r)
{
    static const QString id = QStringLiteral("id_boleta"), tp = QStringLiteral("tp_dj"),
                         estado = QStringLiteral("ds_estado"), moneda = QStringLiteral("cd_moneda"),
                         dtP = QStringLiteral("dt_p"), dtPDoc = QStringLiteral("dt_p_doc"),
                         total = QStringLiteral("qt_total"), saf = QStringLiteral("qt_saf"),
                         multa = QStringLiteral("qt_multa"), totalMulta = QStringLiteral("qt_total_multa"),
                         cargos = QStringLiteral("qt_cargos_doc"), cargosSubv = QStringLiteral("qt_cargos_doc_subv");
    FilaObligacion f;
    f.idBoleta = r.integer(id);
    const QVariant t = r.value(tp);
    // A Null tp_dj is left as an empty optional, so tipoIgual, tipoDistinto and tipoMenor are all
    // false for it, as a SQL comparison with Null would be.
    if (!t.isNull())
        f.tpDj = t.toLongLong();
    const QVariant e = r.value(estado);
    if (!e.isNull())
        f.dsEstado = e.toString();
    f.cdMoneda = static_cast<int>(r.integer(moneda));
    f.dtP = r.value(dtP);
    f.dtPDoc = r.value(dtPDoc);
    // fechaPago is the parsed date; dtP stays as stored so that comparisons follow the stored
    // value's type.
    f.fechaPago = parseDbDate(f.dtP);
    f.qtTotal = r.number(total);
    f.qtSaf = r.number(saf);
    f.qtMulta = r.number(multa);
    f.qtTotalMulta = r.number(totalMulta);
    f.qtCargosDoc = r.integer(cargos);
    f.qtCargosDocSubv = r.integer(cargosSubv);
    return f;
}

// A computation reads a few obligations; the bound keeps a long run of
// computations without writes from holding every row of the file.
constexpr qsizetype kMaximoObligaciones = 64;

}  // namespace

int CompararValorSql(const QVariant& a, const QVariant& b)
{
    const int ca = Clase(a), cb = Clase(b);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    switch (ca) {
    case 0:
        return 0;
    case 1: {
        // Integers compare exactly as 64-bit values unless either side is a Double. For example, 3
        // against 2.5 takes the double path and returns 1. A bool counts as 0 or 1.
        const bool enteros = a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double;
        if (enteros) {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 3: {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default:
        return CompararTexto(a.toString(), b.toString());
    }
}

bool FilaObligacion::pagadaHasta(const std::optional<QDate>& corte) const
{
    // Without a cut-off date, every row counts as paid.
    if (!corte)
        return true;
    const QVariant limite = dbDate(*corte);
    // A Null payment date or a cut-off with no stored form gives false, like "dt_p <= ?" with a
    // Null operand in SQL.
    if (dtP.isNull() || limite.isNull())
        return false;
    return CompararValorSql(dtP, limite) <= 0;
}

std::shared_ptr<const FilasDeObligacion> FilasObligacion(qint32 nuUnidad, int cdMes, int nuAnio)
{
    // The memo is static and keyed by text such as "1203/5/2020". Holders keep their shared_ptr
    // even after the memo drops an entry.
    static ReadMemo<QString, std::shared_ptr<const FilasDeObligacion>> leidas(kMaximoObligaciones);
    const QString clave = QStringLiteral("%1/%2/%3").arg(nuUnidad).arg(cdMes).arg(nuAnio);
    if (const auto* kept = leidas.find(clave))
        return *kept;

    auto filas = std::make_shared<FilasDeObligacion>();
    // "order by dt_p, id_boleta" gives the payment-date-then-key order that callers rely on.
    for (const Row& r : db().select(QStringLiteral("select id_boleta, tp_dj, ds_estado, cd_moneda, dt_p, dt_p_doc, "
                                                   "qt_total, qt_saf, qt_multa, qt_total_multa, qt_cargos_doc, "
                                                   "qt_cargos_doc_subv from DDJJ "
                                                   "where nu_unidad=? and cd_mes=? and nu_anio=? "
                                                   "order by dt_p, id_boleta"),
                                    {nuUnidad, cdMes, nuAnio}))
        filas->push_back(Leer(r));
    leidas.insert(clave, filas);
    return filas;
}

FilasDeObligacion FilasPorClave(const FilasDeObligacion& filas)
{
    // Sorts a copy, so the shared list that FilasObligacion returned is never reordered.
    FilasDeObligacion copia = filas;
    std::sort(copia.begin(), copia.end(),
              [](const FilaObligacion& a, const FilaObligacion& b) { return a.idBoleta < b.idBoleta; });
    return copia;
}

FilasDeObligacion FilasPorTipo(const FilasDeObligacion& filas)
{
    FilasDeObligacion copia = filas;
    std::sort(copia.begin(), copia.end(), [](const FilaObligacion& a, const FilaObligacion& b) {
        // An empty optional compares less than any value, so rows with a Null type come first.
        if (a.tpDj != b.tpDj)
            return a.tpDj < b.tpDj;  // an empty optional (Null) first
        return a.idBoleta < b.idBoleta;
    });
    return copia;
}

}  // namespace torven
