#pragma once
// Filling the drop-down lists (and list boxes) from the reference tables.
// Each entry carries its key as item data (Qt::UserRole), from which the
// windows read the chosen key back.

#include <QString>
#include <QVariantList>

class QComboBox;
class QListWidget;

namespace torven {

// Kinds of key, as the callers name them.
constexpr int kClaveEntera16 = 2;
constexpr int kClaveEntera32 = 3;
constexpr int kClaveTexto = 8;  // the item data is the code of the key's first character

// Appends one entry per row of `fuente` (a table name, read in the table's
// order, or a query of our own), text from `campoTexto`, item data from
// `campoClave` (kinds 2 and 3: the key as a whole number; kind 8: the code
// of the key text's first character; any other kind: 0), skipping rows
// whose key is one of `excluidas`.  Field names are looked up without regard
// to case.  Entries already in the list stay; no entry is left selected.
void CargarCombo(QComboBox* combo, const QString& fuente, const QString& campoTexto, const QString& campoClave,
                 int tipoClave = kClaveEntera32, const QVariantList& excluidas = {});
void CargarCombo(QListWidget* lista, const QString& fuente, const QString& campoTexto, const QString& campoClave,
                 int tipoClave = kClaveEntera32, const QVariantList& excluidas = {});

// Appends the means of payment except the post-dated cheque (code 2): text
// ds_pago, item data cd_pago.  Nothing is emptied and nothing selected.
void CargarComboMedioPago(QComboBox* combo);
void CargarComboMedioPago(QListWidget* lista);

// Chooses the cash entry of a means-of-payment list: the first entry whose
// text, trimmed and in lower case, is "efectivo"; without one no entry is
// chosen.
void ElegirEfectivo(QComboBox* combo);

// The index of the first entry whose item data equals the value; the number
// of entries when none does.
int IndiceComboPorItemData(const QComboBox* combo, qint64 valor);
// The index of the first entry whose text equals the value; -1 when none does.
int IndiceEnLista(const QComboBox* combo, const QString& texto);
int IndiceEnLista(const QListWidget* lista, const QString& texto);

// The key (item data) of the chosen entry; `siNinguna` when none is chosen.
qint64 ClaveElegida(const QComboBox* combo, qint64 siNinguna = 0);

}  // namespace torven
