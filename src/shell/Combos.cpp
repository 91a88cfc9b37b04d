/*
 * Fills combo boxes and list widgets from reference tables or queries, storing a numeric key as
 * each entry's item data. leerEntradas does the reading, exclusion and key conversion shared by
 * both CargarCombo overloads, which differ only in how entries are added. IndiceComboPorItemData
 * and ClaveElegida then read those keys back, and the means-of-payment lists use one fixed query.
 */
#include "shell/Combos.h"

#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>

#include "platform/Database.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

// One row as shown: its display text and the key stored as item data.
struct Entrada {
    QString texto;
    qint64 clave;
};

QList<Entrada> leerEntradas(const QString& fuente, const QString& campoTexto, const QString& campoClave,
                            int tipoClave, const QVariantList& excluidas)
{
    // A single word of letters, digits or underscores is taken as a table name; anything else,
    // such as a SELECT, runs as given.
    static const QRegularExpression tableName(QStringLiteral("^\\w+$"), QRegularExpression::UseUnicodePropertiesOption);
    QString sql = fuente;
    if (tableName.match(fuente.trimmed()).hasMatch()) {
        // The table as the file names it, so that no outside text reaches the SQL.
        const QString table = dbPrincipal().tableName(fuente.trimmed());
        // An empty answer from tableName is treated as no such table.
        if (table.isEmpty())
            throw DbError(QStringLiteral("No existe la tabla %1.").arg(fuente));
        sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table);
    }
    QList<Entrada> out;
    for (const Row& r : db().select(sql)) {
        const QVariant key = r.value(campoClave);
        bool skip = false;
        // Exclusions compare as text, so an excluded 5 matches a key "5"; a null key is never
        // excluded.
        for (const QVariant& e : excluidas)
            skip = skip || (!key.isNull() && key.toString() == e.toString());
        if (skip)
            continue;
        qint64 data = 0;
        // Kinds 2 and 3 keep the whole number, kind 8 keeps the first character's code ("ABC"
        // gives 65, empty gives 0), and any other kind leaves 0.
        if (tipoClave == kClaveEntera16 || tipoClave == kClaveEntera32) {
            data = key.toLongLong();
        } else if (tipoClave == kClaveTexto) {
            const QString k = key.toString();
            data = k.isEmpty() ? 0 : k.at(0).unicode();
        }
        // A number column (the fee amounts) reads as every shown amount does.
        const QVariant texto = r.value(campoTexto);
        out.append({texto.typeId() == QMetaType::Double ? FormatoImporte(texto.toDouble()) : r.text(campoTexto), data});
    }
    return out;
}

// Code 2 is left out, in table order.
const QString kMediosDePago = QStringLiteral("SELECT cd_pago, ds_pago FROM MedioPago WHERE NOT (cd_pago = 2) ORDER BY rowid");

}  // namespace

void CargarCombo(QComboBox* combo, const QString& fuente, const QString& campoTexto, const QString& campoClave,
                 int tipoClave, const QVariantList& excluidas)
{
    const QList<Entrada> entradas = leerEntradas(fuente, campoTexto, campoClave, tipoClave, excluidas);
    // Clearing the index again after appending undoes the automatic selection an empty combo makes
    // on its first added entry.
    combo->setCurrentIndex(-1);
    for (const Entrada& e : entradas)
        combo->addItem(e.texto, e.clave);
    combo->setCurrentIndex(-1);
}

void CargarCombo(QListWidget* lista, const QString& fuente, const QString& campoTexto, const QString& campoClave,
                 int tipoClave, const QVariantList& excluidas)
{
    const QList<Entrada> entradas = leerEntradas(fuente, campoTexto, campoClave, tipoClave, excluidas);
    lista->setCurrentRow(-1);
    for (const Entrada& e : entradas) {
        auto* it = new QListWidgetItem(e.texto, lista);
        it->setData(Qt::UserRole, e.clave);
    }
    lista->setCurrentRow(-1);
}

void CargarComboMedioPago(QComboBox* combo)
{
    for (const Row& r : db().select(kMediosDePago))
        combo->addItem(r.text(QStringLiteral("ds_pago")), r.integer(QStringLiteral("cd_pago")));
}

void CargarComboMedioPago(QListWidget* lista)
{
    for (const Row& r : db().select(kMediosDePago)) {
        auto* it = new QListWidgetItem(r.text(QStringLiteral("ds_pago")), lista);
        it->setData(Qt::UserRole, r.integer(QStringLiteral("cd_pago")));
    }
}

void ElegirEfectivo(QComboBox* combo)
{
    int elegido = -1;
    // The match ignores surrounding spaces and case, so " Efectivo " qualifies; with no match the
    // index -1 clears the choice.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).trimmed().toLower() == QLatin1String("efectivo")) {
            elegido = i;
            break;
        }
    combo->setCurrentIndex(elegido);
}

int IndiceComboPorItemData(const QComboBox* combo, qint64 valor)
{
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant d = combo->itemData(i);
        // Entries without valid item data are skipped.
        if (d.isValid() && d.toLongLong() == valor)
            return i;
    }
    // Unlike IndiceEnLista, a miss gives the count, e.g. 4 for four entries, not -1.
    return combo->count();
}

int IndiceEnLista(const QComboBox* combo, const QString& texto)
{
    // An exact, case-sensitive match without trimming.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == texto)
            return i;
    return -1;
}

int IndiceEnLista(const QListWidget* lista, const QString& texto)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text() == texto)
            return i;
    return -1;
}

qint64 ClaveElegida(const QComboBox* combo, qint64 siNinguna)
{
    const int i = combo->currentIndex();
    // An entry added without item data yields 0.
    return i < 0 ? siNinguna : combo->itemData(i).toLongLong();
}

}  // namespace torven
