/*
 * Keeps earlier payments as shared pointers in a vector, read by 1-based position or through a
 * cursor. Add appends and sets the start position to 1, so First and then NextPago walk the
 * entries in order until eofCollection. Sort reorders the vector in place. UltimoPago and
 * PagosPorFecha sort this collection first, and the date filters sort the new collection they
 * return.
 */
#include "computation/pago.h"

#include "computation/ErrorCalculo.h"

namespace torven {

namespace {
const QString kSinPagos = QStringLiteral("ERROR: La obligación no tiene pagos registrados.");
}

void PagosCollection::Add(const PagoPtr& aPago)
{
    lista.push_back(aPago);
    ++agregados;
    inicio = 1;
}

PagoPtr PagosCollection::GetPago(qint64 i) const
{
    // Position 1 maps to vector index 0; an empty collection rejects every position.
    if (i < 1 || i > GetNroPagos())
        throw ErrorCalculo(kSinPagos);
    return lista[static_cast<size_t>(i - 1)];
}

PagoPtr PagosCollection::NextPago()
{
    PagoPtr p = GetPago(cursor);
    ++cursor;
    return p;
}

bool PagosCollection::eofCollection() const
{
    // agregados counts the Add calls. For two entries, First sets the cursor to 1, two NextPago
    // calls leave it at 3, and 2 < 3 ends the walk.
    return lista.empty() || agregados < cursor;
}

qint64 PagosCollection::IndiceMenorFecha(qint64 desde) const
{
    qint64 menor = desde;
    // The <= comparison moves the minimum to the last of equal dates.
    for (qint64 i = desde; i < GetNroPagos(); ++i)
        if (lista[static_cast<size_t>(i)]->getFechaDePago() <= lista[static_cast<size_t>(menor)]->getFechaDePago())
            menor = i;
    return menor;
}

void PagosCollection::Sort()
{
    for (qint64 p = 0; p + 1 < GetNroPagos(); ++p) {
        const qint64 m = IndiceMenorFecha(p);
        PagoPtr x = lista[static_cast<size_t>(m)];
        // Erasing before inserting keeps index p valid, because m is never below p.
        lista.erase(lista.begin() + m);
        lista.insert(lista.begin() + p, x);
    }
}

QDate PagosCollection::GetFechaUltimoPago()
{
    return UltimoPago()->getFechaDePago();
}

PagoPtr PagosCollection::UltimoPago()
{
    if (lista.empty())
        throw ErrorCalculo(kSinPagos);
    // This sorts the collection's own vector, so later positional reads on it see the new order.
    Sort();
    return lista.back();
}

PagosCollection PagosCollection::PagosEnTermino(const QDate& fec) const
{
    PagosCollection r;
    for (const PagoPtr& p : lista)
        if (p->getFechaDePago() <= fec)
            r.Add(p);
    r.Sort();
    return r;
}

PagosCollection PagosCollection::PagosFueraDeTermino(const QDate& fec) const
{
    PagosCollection r;
    for (const PagoPtr& p : lista)
        if (p->getFechaDePago() > fec)
            r.Add(p);
    r.Sort();
    return r;
}

PagosCollection PagosCollection::PagosPorFecha()
{
    Sort();
    PagosCollection r;
    size_t i = 0;
    while (i < lista.size()) {
        size_t j = i + 1;
        while (j < lista.size() && lista[j]->getFechaDePago() == lista[i]->getFechaDePago())
            ++j;
        if (j == i + 1) {
            r.Add(lista[i]);
        } else {
            // The first entry counts with its credit; a further one with its
            // credit only when it is in pesos.
            auto unido = std::make_shared<pago>();
            // The merged pago carries only the date and the total. Its currency, credit and fine
            // stay at their defaults.
            unido->letFechaDePago(lista[i]->getFechaDePago());
            // For a run of two entries on one date, 100 with credit 10 and then 50 with currency 1
            // and credit 5, the total is 100+10+50+5 = 165. With any other currency on the second
            // entry it is 160.
            double total = lista[i]->getImporteTotal() + lista[i]->getSaldoAFavor();
            for (size_t k = i + 1; k < j; ++k) {
                total += lista[k]->getImporteTotal();
                if (lista[k]->getMoneda() == 1)
                    total += lista[k]->getSaldoAFavor();
            }
            unido->letImporteTotal(total);
            r.Add(unido);
        }
        // Moves past the whole run, so each date yields one entry.
        i = j;
    }
    r.Sort();
    return r;
}

}  // namespace torven
