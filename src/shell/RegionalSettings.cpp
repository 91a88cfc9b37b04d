/*
 * Keeps an in-program table of eight regional values that starts from the system locale, with a
 * saved copy and per-item refusal flags beside it. ConfigurarRegional copies each value into the
 * saved slots and writes the forced ones through ConfigReg::escribir. RestaurarRegional later
 * writes the saved slots back the same way, and both also swap Qt's default locale. The readers
 * valor, aNumero and fechaCorta see whatever the table holds at that moment.
 */
#include "shell/RegionalSettings.h"

#include <QLocale>

namespace torven {

namespace {

struct Tabla {
    std::array<QString, kItemsRegionales> valores;
    std::array<QString, kItemsRegionales> guardados;
    std::array<bool, kItemsRegionales> rechazados{};
    bool hayGuardados = false;
    QLocale localeAnterior;
    bool inicializada = false;
};

Tabla& tabla();

// Both decimal items take the system's decimal point and both thousands items its group separator;
// the list order must follow ItemRegional. The saved copy and the refusals are cleared too.
void valoresDelUsuario(Tabla& t)
{
    const QLocale sys = QLocale::system();
    t.valores = {sys.dateFormat(QLocale::ShortFormat),
                 sys.dateFormat(QLocale::LongFormat),
                 sys.decimalPoint(),
                 sys.groupSeparator(),
                 sys.timeFormat(QLocale::LongFormat),
                 sys.decimalPoint(),
                 sys.groupSeparator(),
                 sys.currencySymbol()};
    t.guardados = {};
    t.rechazados = {};
    t.hayGuardados = false;
}

// The first call fills the table from the system locale; later calls return it as it stands.
Tabla& tabla()
{
    static Tabla t;
    if (!t.inicializada) {
        t.inicializada = true;
        valoresDelUsuario(t);
    }
    return t;
}

constexpr int idx(ItemRegional i) { return int(i); }

// One entry per ItemRegional in enum order; kFallas follows the same order.
const char* const kForzados[kItemsRegionales] = {
    "dd/MM/yyyy", "dddd, d' de 'MMMM' de 'yyyy", ",", ".", "HH:mm:ss", ",", ".", "$"};

const char* const kFallas[kItemsRegionales] = {
    "Error al setear fecha corta.",
    "Error al setear fecha larga.",
    "Error al setear separador de decimales.",
    "Error al setear separador de miles.",
    "Error al setear formato de hora.",
    "Error al setear separador de decimales de moneda.",
    "Error al setear separador de miles de moneda.",
    "Error al setear símbolo de moneda.",
};

}  // namespace

QString ConfigReg::valor(ItemRegional item) { return tabla().valores[idx(item)]; }

bool ConfigReg::escribir(ItemRegional item, const QString& valor)
{
    Tabla& t = tabla();
    // A refused item keeps its current value.
    if (t.rechazados[idx(item)])
        return false;
    t.valores[idx(item)] = valor;
    return true;
}

QString ConfigReg::valorForzado(ItemRegional item) { return QString::fromUtf8(kForzados[idx(item)]); }
QString ConfigReg::textoFalla(ItemRegional item) { return QString::fromUtf8(kFallas[idx(item)]); }

void ConfigReg::rechazar(ItemRegional item, bool rechazado) { tabla().rechazados[idx(item)] = rechazado; }

void ConfigReg::reiniciar()
{
    Tabla& t = tabla();
    // Only a forcing that saved values changed the default locale, so only then is the previous
    // default put back.
    if (t.hayGuardados)
        QLocale::setDefault(t.localeAnterior);
    valoresDelUsuario(t);
}

std::optional<double> ConfigReg::aNumero(const QString& texto)
{
    QString s = texto.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    const QString miles = valor(ItemRegional::Miles);
    const QString decimal = valor(ItemRegional::Decimal);
    // When both separators are equal, nothing is removed and the separator is read as the decimal.
    // With the forced table, "1.234,56" becomes "1234,56", then "1234.56", which the C locale
    // reads as 1234.56.
    if (!miles.isEmpty() && miles != decimal)
        s.remove(miles);
    if (!decimal.isEmpty() && decimal != QLatin1String("."))
        s.replace(decimal, QLatin1String("."));
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString ConfigReg::fechaCorta(const QDate& fecha) { return fecha.toString(valor(ItemRegional::FechaCorta)); }

bool ConfigurarRegional(QString& mensaje)
{
    Tabla& t = tabla();
    // The default locale is taken before forcing, so RestaurarRegional can bring it back.
    t.localeAnterior = QLocale();
    for (int i = 0; i < kItemsRegionales; ++i) {
        const auto item = ItemRegional(i);
        // The value is saved even when its write is then refused, so restoring writes that same
        // value back.
        t.guardados[i] = t.valores[i];
        if (!ConfigReg::escribir(item, ConfigReg::valorForzado(item)))
            mensaje = ConfigReg::textoFalla(item);
    }
    t.hayGuardados = true;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));

    const auto empiezaCon = [](ItemRegional item, QChar c) { return ConfigReg::valor(item).startsWith(c); };
    // A refused separator still holds the user's value and fails this read-back, even when mensaje
    // names another item.
    if (!empiezaCon(ItemRegional::Decimal, QLatin1Char(',')) || !empiezaCon(ItemRegional::DecimalMoneda, QLatin1Char(',')) ||
        !empiezaCon(ItemRegional::Miles, QLatin1Char('.')) || !empiezaCon(ItemRegional::MilesMoneda, QLatin1Char('.')))
        return false;
    return mensaje.isEmpty();
}

bool RestaurarRegional(QString& mensaje)
{
    Tabla& t = tabla();
    // hayGuardados is cleared even when an item is refused, so a second call does nothing.
    if (!t.hayGuardados)
        return true;
    for (int i = 0; i < kItemsRegionales; ++i) {
        const auto item = ItemRegional(i);
        if (!ConfigReg::escribir(item, t.guardados[i]))
            mensaje = ConfigReg::textoFalla(item);
    }
    QLocale::setDefault(t.localeAnterior);
    t.hayGuardados = false;
    return mensaje.isEmpty();
}

}  // namespace torven
