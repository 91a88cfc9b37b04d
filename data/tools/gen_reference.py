#!/usr/bin/env python3
"""Writes the placeholder index and due-date rows delivered with a new install.

The institute publishes the real tables; a school imports them from its
workbooks.  These rows only let every road of the program run on a new
install.  Run from the data folder: python3 tools/gen_reference.py
"""
import datetime as dt

CUTOFF = dt.date(1997, 10, 31)
START = dt.date(1991, 4, 1)
END = dt.date(2027, 12, 31)

rows = ["nu_dia,cd_mes,nu_anio,qt_indice"]
span = (CUTOFF - START).days
d = START
while d <= END:
    if d <= CUTOFF:
        # first series: a ratio series that reaches 425.7213 at the cut-off
        v = 100.0 * (4.257213 ** ((d - START).days / span))
        s = f"{v:.4f}"
    else:
        # second series: a difference series, 0.05 % a day after the cut-off
        s = f"{0.0005 * (d - CUTOFF).days:.6f}"
    rows.append(f"{d.day},{d.month},{d.year},{s}")
    d += dt.timedelta(days=1)
open("rows/Indice.csv", "w").write("\n".join(rows) + "\n")

def due(code, year):
    nxt = lambda m, y: (m + 1, y) if m < 12 else (1, y + 1)
    if 1 <= code <= 12:
        m, y = nxt(code, year); return dt.date(y, m, 10)
    if code in (13, 18): return dt.date(year, 7, 10)
    if code in (14, 19): return dt.date(year + 1, 1, 10)
    if code == 15: return dt.date(year, 5, 31)
    if code == 16: return dt.date(year, 9, 30)
    if code == 17: return dt.date(year + 1, 3, 31)
    if code == 20: return dt.date(year, 7, 31)
    if code == 21: return dt.date(year + 1, 1, 31)
    if code == 22: return dt.date(year + 1, 3, 31)

rows = ["cd_mes,nu_anio,dt_v"]
for year in range(1991, 2028):
    for code in range(1, 23):
        rows.append(f"{code},{year},{due(code, year).isoformat()}")
open("rows/VencObligNorm.csv", "w").write("\n".join(rows) + "\n")
