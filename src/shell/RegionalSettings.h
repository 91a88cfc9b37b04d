#pragma once
// The program's regional settings: how it writes and reads dates and amounts.
//
// The program never touches the desktop's or the system's settings.  It keeps
// its own table of eight items, which starts with the user's own values (from
// the system locale); start-up saves them and forces the program's values
// (short date "dd/MM/yyyy", decimal ",", thousands "." ...), and the confirmed
// exit writes the saved values back.  The program's own conversions read this
// table.  Forcing also makes Spanish (Argentina) the default locale of the
// program's widgets, and restoring brings back the previous default.

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace torven {

// The items, in the order in which they are saved, forced and restored.
enum class ItemRegional {
    FechaCorta,       // short date format
    FechaLarga,       // long date format
    Decimal,          // decimal separator
    Miles,            // thousands separator
    FormatoHora,      // time format
    DecimalMoneda,    // decimal separator of amounts of money
    MilesMoneda,      // thousands separator of amounts of money
    SimboloMoneda,    // currency symbol
};
inline constexpr int kItemsRegionales = 8;

class ConfigReg {
public:
    // The value in force.
    static QString valor(ItemRegional item);
    // Sets one item; false when the item is refused (see rechazar).
    static bool escribir(ItemRegional item, const QString& valor);

    // The value start-up forces, and the failure text of the item.
    static QString valorForzado(ItemRegional item);
    static QString textoFalla(ItemRegional item);

    // --- for tests --------------------------------------------------------
    // Makes escribir() refuse an item (as a settings service may).
    static void rechazar(ItemRegional item, bool rechazado = true);
    // Back to the user's values, nothing saved, nothing refused.
    static void reiniciar();

    // Conversions that follow the table.
    // A text with the thousands and decimal separators in force ("1.234,56");
    // nullopt when it is not a number.
    static std::optional<double> aNumero(const QString& texto);
    // A date written with the short date format in force.
    static QString fechaCorta(const QDate& fecha);
};

// Saves every item and forces the program's value; a refused item leaves its
// failure text in `mensaje` (the last one wins) and the others go on.  True
// when every item was forced and the separators read back as forced.
bool ConfigurarRegional(QString& mensaje);

// Writes the saved values back, in the same order; a refused item leaves its
// failure text in `mensaje`.  True when nothing was refused.  Does nothing
// (and answers true) when nothing was saved.
bool RestaurarRegional(QString& mensaje);

}  // namespace torven
