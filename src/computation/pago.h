#pragma once
// An earlier payment of an obligation (one DDJJ row), and an ordered set of
// them with date filters, sorting and merging by date.

#include <QDate>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "platform/Database.h"

namespace torven {

class pago {
public:
    void letTotalMulta(double importe) { TotalMulta = importe; }
    double getTotalMulta() const { return TotalMulta; }
    quint8 getMoneda() const { return Moneda; }
    void letMoneda(quint8 codigo) { Moneda = codigo; }
    double getSaldoAFavor() const { return SaldoAFavor; }
    void letSaldoAFavor(double importe) { SaldoAFavor = importe; }
    QDate getFechaDePago() const { return FechaDePago; }
    void letFechaDePago(const QDate& Fecha) { FechaDePago = Fecha; }
    double getImporteTotal() const { return ImporteTotal; }
    void letImporteTotal(double importe) { ImporteTotal = importe; }
    // What the row paid in all: amount plus fine.
    double getTotalPagado() const { return ImporteTotal + TotalMulta; }

private:
    quint8 Moneda = 0;
    double SaldoAFavor = 0;
    QDate FechaDePago = emptyDate();
    double ImporteTotal = 0;
    double TotalMulta = 0;
};

using PagoPtr = std::shared_ptr<pago>;

// Positions are 1-based.  Several collections may share the same pago objects.
class PagosCollection {
public:
    // The list itself, in its current order.
    const std::vector<PagoPtr>& GetPagosAnteriores() const { return lista; }
    void Add(const PagoPtr& aPago);
    // Sets the cursor to the first entry.
    void First() { cursor = inicio; }
    // The entry at position i (1..n); throws ErrorCalculo outside that range.
    PagoPtr GetPago(qint64 i) const;
    // The entry at the cursor; the cursor moves on.  Throws ErrorCalculo past the end.
    PagoPtr NextPago();
    // True when the cursor is past the last entry, and at once on an empty collection.
    bool eofCollection() const;
    qint64 GetNroPagos() const { return static_cast<qint64>(lista.size()); }
    qint64 Cantidad() const { return GetNroPagos(); }
    // Sorts the list, then the date of its last entry; throws ErrorCalculo when empty.
    QDate GetFechaUltimoPago();
    // New sorted collections of the entries paid on or before `fec` / after `fec`.
    PagosCollection PagosEnTermino(const QDate& fec) const;
    PagosCollection PagosFueraDeTermino(const QDate& fec) const;
    // Sorts by payment date, ascending (a selection sort that takes the last
    // of equal dates first, so equal dates come out in reverse order).
    void Sort();
    // Sorts the list, then one entry per payment date: a run of payments of
    // one date becomes one new pago with their amounts (and credits) added.
    PagosCollection PagosPorFecha();
    // Sorts the list, then its last entry; throws ErrorCalculo when empty.
    PagoPtr UltimoPago();

private:
    qint64 IndiceMenorFecha(qint64 desde) const;  // 0-based index

    std::vector<PagoPtr> lista;
    qint64 inicio = 0;
    qint64 cursor = 0;
    qint64 agregados = 0;
};

}  // namespace torven
