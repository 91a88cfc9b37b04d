#!/usr/bin/env python3
"""Writes the three voucher print templates (program/boleta.json,
program/boletaplan.json, program/boletaTasa.json).

The templates are plain JSON read by the program's report layer; this script
only keeps their common parts (header band, school block, bank stub) in one
place.  Run it from the repository root after changing the design."""
import json, os

DARK = "#1f3b57"
ACCENT = "#2e6da4"
LIGHT = "#eef3f8"
LINE = "#9fb3c8"
LABEL = "#5a6570"
W = 186.0          # usable width (A4 210 - 2 x 12)
FINES_ONLY = "INCUMP. FORMALES"   # ds_Termino of a fines-only declaration's voucher


def text(x, y, w, h, t, size=9, bold=False, align="left", color=None, family="sans",
         valign="center", wrap=False, when=None, italic=False, fill=None, floor=None):
    e = {"type": "text", "x": x, "y": y, "w": w, "h": h, "text": t,
         "font": {"family": family, "size": size, "bold": bold, "italic": italic},
         "align": align, "valign": valign}
    if floor: e["floor"] = floor
    if color: e["color"] = color
    if wrap: e["wrap"] = True
    if when: e["when"] = when
    if fill: e["fill"] = fill
    return e


def box(x, y, w, h, fill=None, width=0.3, color=LINE, radius=0, when=None):
    e = {"type": "box", "x": x, "y": y, "w": w, "h": h, "width": width, "color": color}
    if fill: e["fill"] = fill
    if radius: e["radius"] = radius
    if when: e["when"] = when
    return e


def line(x1, y1, x2, y2, width=0.25, color=LINE, dash=False, when=None):
    e = {"type": "line", "x1": x1, "y1": y1, "x2": x2, "y2": y2, "width": width, "color": color}
    if dash: e["style"] = "dash"
    if when: e["when"] = when
    return e


ROW = 8.2         # height of a row of cells: caption and value
CAPTION = 3.0
VALUE = 5.2       # room for two lines at the floor size of a long value


CLEAR = 1.2       # room a value leaves on its far side, so that beside the
                  # 2 mm between cells it never reads on into its neighbour


def cell(x, y, w, label, value, size=9, bold=False, align="left", when=None, value_h=VALUE, floor=6):
    """A small grey caption over its value.  A long value shrinks to the floor
    size, then takes a second line; it keeps CLEAR from the next cell."""
    vx = x + CLEAR if align == "right" else x
    return [text(x, y, w, CAPTION, label, size=6.5, color=LABEL, align=align, when=when),
            text(vx, y + CAPTION, w - CLEAR, value_h, value, size=size, bold=bold, align=align, when=when, floor=floor,
                 valign="top")]


TITLE = 4.8       # height of a section's title band


def section_title(y, t, when=None, x=0, w=W):
    return [box(x, y, w, TITLE, fill=LIGHT, width=0, when=when),
            line(x, y + TITLE, x + w, y + TITLE, width=0.4, color=ACCENT, when=when),
            text(x + 2, y, w - 4, TITLE, t, size=8, bold=True, color=DARK, when=when)]


def header_band(title, subtitle, number_label, number_value):
    """The dark band; `subtitle` is a text, or a list of (text, when) for a
    subtitle that depends on the row."""
    subtitles = [(subtitle, None)] if isinstance(subtitle, str) else subtitle
    return [
        box(0, 0, W, 17, fill=DARK, width=0, radius=1.2),
        text(4, 1.5, 30, 9, "VEM", size=22, bold=True, color="#ffffff"),
        text(4, 10, 90, 5, "Instituto de previsión  ·  Establecimientos educativos privados",
             size=6.5, color="#c9d6e3"),
        text(80, 1.8, W - 84, 7, title, size=13, bold=True, color="#ffffff", align="right"),
        *[text(80, 8.6, W - 84, 5, t, size=8, color="#c9d6e3", align="right", when=w) for t, w in subtitles],
        # Key facts under the band.
        box(0, 19, W, 11, width=0.3),
        *cell(3, 20, 50, number_label, number_value, size=10, bold=True),
    ]


def school_block(y):
    """The paying school, as the voucher row holds it.  The address has a row
    of its own: street and both cross streets may each be forty characters."""
    out = section_title(y, "ESTABLECIMIENTO")
    y += TITLE + 1.2
    out += cell(2, y, 182, "Nombre del establecimiento", "{ds_Nombre}", size=10.5, bold=True)
    y += ROW
    out += cell(2, y, 24, "Nº KORMADEL", "{nu_Kormadel:nz}", bold=True)
    out += cell(28, y, 26, "Nº provisorio VEM", "{nu_Prov_Vem}", bold=True)
    out += cell(56, y, 56, "Nivel de enseñanza", "{ds_Niv_Ens}")
    out += cell(114, y, 44, "Distrito escolar", "{ds_Dist_Esc}")
    out += cell(160, y, 24, "Clasificación", "{ds_clasificacion}")
    y += ROW
    # Parts of the address that may be missing get a variant without them.
    out += cell(2, y, 182, "Domicilio",
                "{ds_Calle} {nu_Numero:nz}{Sn_Medio}  entre {ds_Entre1} y {ds_Entre2}", when="ds_Entre1")
    out += cell(2, y, 182, "Domicilio", "{ds_Calle} {nu_Numero:nz}{Sn_Medio}", when="!ds_Entre1")
    y += ROW
    out += cell(2, y, 70, "Localidad", "{ds_Localidad}")
    out += cell(74, y, 70, "Partido", "{ds_Partido}")
    out += cell(146, y, 38, "Código postal", "{ds_Postal}")
    y += ROW
    out += cell(2, y, 40, "Teléfono", "({cd_Area1}) {nu_Numero_Tel1}", when="cd_Area1")
    out += cell(2, y, 40, "Teléfono", "{nu_Numero_Tel1}", when="!cd_Area1")
    out += cell(44, y, 76, "Correo electrónico", "{Mail}")
    out += cell(122, y, 34, "Expediente", "{nu_Expediente}")
    out += cell(158, y, 26, "Caratulación", "{dt_Caratulacion:date}")
    return out, y + ROW + 0.6


def concept_table(y, title, rows, total=None, col_titles=("Adeudado", "Pagado", "Saldo")):
    out = section_title(y, title)
    y += TITLE + 1.2
    # Amount columns sit at the right edge, whatever their number.
    n = len(col_titles)
    xs = [2] + [150 - 35 * (n - 1 - i) for i in range(n)]
    widths = [76] + [34] * n
    out.append(text(xs[0], y, widths[0], 4.5, "Concepto", size=7, bold=True, color=LABEL))
    for i, t in enumerate(col_titles):
        out.append(text(xs[i + 1], y, widths[i + 1], 4.5, t, size=7, bold=True, color=LABEL, align="right"))
    y += 4.4
    out.append(line(0, y, W, y, width=0.2))
    for r in rows:
        y += 0.4
        out.append(text(xs[0], y, widths[0], 5, r[0], size=9))
        for i, v in enumerate(r[1:]):
            out.append(text(xs[i + 1], y, widths[i + 1], 5, v, size=9, family="mono", align="right"))
        y += 5
        out.append(line(0, y, W, y, width=0.1, color="#d5dee8"))
    if total:
        out.append(box(0, y + 0.3, W, 6, fill=LIGHT, width=0))
        out.append(text(xs[0], y + 0.3, widths[0], 6, total[0], size=9, bold=True))
        for i, v in enumerate(total[1:]):
            out.append(text(xs[i + 1], y + 0.3, widths[i + 1], 6, v, size=9, bold=True, family="mono", align="right"))
        y += 6.3
    return out, y + 1.5


CUT = 205          # the cutting line between the school's part and the bank's


def bank_stub(y, lines, total_label, total_value):
    """The part the bank keeps: identification, the total and the bar code."""
    out = [line(0, y, W, y, width=0.35, color="#7a7a7a", dash=True),
           text(0, y + 0.6, W, 3.5, "✂  cortar por la línea  ·  TALÓN PARA EL BANCO", size=6.5,
                color="#7a7a7a", align="center")]
    y += 5
    out.append(box(0, y, W, 273 - y, width=0.4, color=DARK, radius=1.2))
    out.append(text(4, y + 2, 20, 8, "VEM", size=16, bold=True, color=DARK))
    yy = y + 2
    # A row is (caption, value) or a list of variants (caption, value, when).
    for row in lines:
        for label, value, *when in (row if isinstance(row, list) else [row]):
            out += cell(28, yy, 100, label, value, size=8.5, bold=label.startswith("Establecimiento"),
                        value_h=4.6, floor=5.5, when=when[0] if when else None)
        yy += 7.6
    out.append(box(132, y + 3, 50, 20, fill=LIGHT, width=0.4, color=ACCENT, radius=1))
    out.append(text(132, y + 4, 50, 5, total_label, size=7.5, bold=True, color=DARK, align="center"))
    out.append(text(132, y + 10, 50, 10, total_value, size=14, bold=True, color=DARK, align="center"))
    return out, y


def barcode(y):
    bar_w = 150.0
    return [{"type": "barcode", "column": "BarraNoCod", "x": (W - bar_w) / 2, "y": y, "w": bar_w, "h": 22,
             "font": {"size": 8}, "digits": True}]


def bank_stamp(x, y, w, h):
    """Room for the bank's stamp and the cashier's signature, on the school's part."""
    return [box(x, y, w, h, width=0.25, color=LINE, radius=1),
            text(x, y + h - 5, w, 4, "Sello y firma del banco", size=6.5, color=LABEL, align="center")]


def footer(y, t):
    return [text(0, y, W, 4, t, size=6.5, color=LABEL, align="center", italic=True)]


def payment_block(y, medio, banco, cheque):
    """Means of payment, issuing bank and cheque number; returns the elements and the next row."""
    out = section_title(y, "DATOS DEL PAGO")
    y += TITLE + 1.2
    out += cell(2, y, 62, "Medio de pago", medio, bold=True)
    out += cell(66, y, 76, "Banco emisor", banco)
    out += cell(144, y, 40, "Cheque Nº", cheque)
    return out, y


def bank_part(lines, total_value):
    """The bank's stub from the cutting line down: the school, the voucher's own
    lines, the total, the bar code and the footer.  The school's number is its
    KORMADEL number, or its provisional number when it has none."""
    stub, y = bank_stub(CUT, [
        ("Establecimiento", "{ds_Nombre}"),
        [("Nº KORMADEL", "{nu_Kormadel:nz}", "nu_Kormadel"),
         ("Nº provisorio VEM", "{nu_Prov_Vem}", "!nu_Kormadel")],
        *lines,
    ], "TOTAL A PAGAR", total_value)
    return stub + barcode(y + 33) + footer(
        274, "Abone este comprobante en la fecha de pago indicada. Conserve el comprobante sellado por el banco.")


def earlier_payments(x, y, w, h, columns, entries, title, empty, when):
    """The earlier payments: as many side-by-side columns of date and amount as
    the widest entry allows, shrinking and then taking more columns when they
    are many.  `when` is the column that is empty when there are none."""
    out = section_title(y, title, x=x, w=w)
    y += TITLE + 1
    out.append({"type": "list", "columns": columns, "entries": entries, "x": x + 2, "y": y, "w": w - 4,
                "h": h - TITLE - 1, "titles": ["Fecha de pago", "Importe"], "titleColor": LABEL,
                "font": {"family": "sans", "size": 7.5}, "floor": 5.5})
    out.append(text(x + 2, y, w - 4, 5, empty, size=7.5, color=LABEL, italic=True, when="!" + when))
    return out


def boleta():
    # A fines-only declaration's voucher says so.
    els = header_band("COMPROBANTE DE PAGO", [
        ("Declaración jurada mensual de aportes", "!ds_Termino=" + FINES_ONLY),
        ("Declaración jurada de multa por incumplimientos formales", "ds_Termino=" + FINES_ONLY),
    ], "Comprobante Nº", "{id}")
    els += cell(55, 20, 40, "Fecha de pago", "{Dt_P:date}", size=10, bold=True)
    els += cell(97, 20, 42, "Situación", "{ds_Termino}", size=10, bold=True)
    els += cell(141, 20, 43, "Moneda", "{Cd_Moneda>moneda.cd.ds}", size=10, bold=True)
    school, y = school_block(32)
    els += school
    els += section_title(y, "DECLARACIÓN JURADA")
    y += TITLE + 1.2
    els += cell(2, y, 44, "Período", "{ds_Mes} {nu_Anio}", size=10, bold=True)
    els += cell(48, y, 44, "Tipo de declaración", "{Tp_DecJur}", bold=True)
    els += cell(94, y, 30, "Vencimiento", "{dt_ven:date}")
    els += cell(126, y, 30, "Presentación", "{dt_creacion:date}")
    els += cell(158, y, 26, "Cuenta", "{ds_cuenta}", bold=True)
    y += ROW
    els += cell(2, y, 30, "Cargos docentes", "{qt_Cargos_Doc:int}")
    els += cell(34, y, 30, "Cargos subvenc.", "{Qt_Cargos_Doc_Subv:int}")
    els += cell(66, y, 38, "Remuneraciones", "{qt_Rem_Doc:money}")
    els += cell(106, y, 38, "Aporte personal", "{qt_Ap:money}")
    els += cell(146, y, 38, "Contribución patronal", "{qt_Cp:money}")
    y += ROW + 0.6
    t, y = concept_table(y, "LIQUIDACIÓN DEL PAGO", [
        ("Intereses", "{qt_di:amount}", "{Qt_I_Ap:amount}", "{Qt_si:amount}"),
        ("Aporte personal", "{qt_dap:amount}", "{qt_ap_ap:amount}", "{qt_sap:amount}"),
        ("Contribución patronal", "{qt_dcp:amount}", "{qt_cp_ap:amount}", "{qt_csp:amount}"),
        ("Multa", "{qt_dm:amount}", "{qt_m_ap:amount}", "{qt_sm:amount}"),
    ], total=("TOTAL", "{qt_di+qt_dap+qt_dcp+qt_dm:amount}", "{qt_Total_Ap+qt_m_ap:amount}",
              "{Qt_si+qt_sap+qt_csp+qt_sm:amount}"))
    els += t
    t, y = payment_block(y, "{@formaPago}", "{@dsBanco}", "{@nroCheque}")
    els += t
    y += ROW
    els += cell(2, y, 90, "Saldo a favor del establecimiento", "{Qt_Saf:money} al {Dt_Saf:date}",
                bold=True, when="Qt_Saf")
    els += cell(94, y, 90, "Plan de pagos del establecimiento", "{@txtDsResolucion}",
                when="@txtDsResolucion")
    y += ROW
    els.append(text(2, y, 182, 7, "{@txtLeyendaResolucion}", size=7.5, bold=True, color="#8a3b12",
                    wrap=True, valign="top", when="@txtLeyendaResolucion", floor=6))
    y += 7.4
    # The earlier payments beside the bank's stamp, down to the cutting line.
    els += earlier_payments(0, y, 114, CUT - 1 - y, ["Pimp_montos1", "Pimp_montos2"], "lines",
                            "PAGOS ANTERIORES DEL PERÍODO",
                            "No se registran pagos anteriores de esta obligación.", "Pimp_montos1")
    els += bank_stamp(118, y, 68, CUT - 2 - y)
    els += bank_part([
        ("Período · Tipo", "{ds_Mes} {nu_Anio} · {Tp_DecJur}"),
        ("Comprobante · Fecha de pago · Cuenta", "Nº {id} · {Dt_P:date} · Cuenta {ds_cuenta}"),
    ], "{qt_Total_Ap+qt_m_ap:money}")
    return {
        "title": "Comprobante de pago - Declaración jurada",
        "table": "Boleta", "alias": "Bol", "key": "id",
        "page": {"size": "A4", "margins": [12, 10, 12, 10]},
        "values": ["formaPago", "dsBanco", "nroCheque", "txtDsResolucion", "txtLeyendaResolucion"],
        "section": {"height": 277, "newPage": True},
        "elements": els,
    }


def boletaplan():
    els = header_band("COMPROBANTE DE PAGO", "Cuota de plan de pagos", "Comprobante Nº", "{Id_Boleta_Plan}")
    els += cell(55, 20, 40, "Fecha de pago", "{dt_pago:date}", size=10, bold=True)
    els += cell(97, 20, 42, "Pago", "{ds_pago}", size=10, bold=True)
    els += cell(141, 20, 43, "Vencimiento de la cuota", "{dt_vencimiento:date}", size=10, bold=True)
    school, y = school_block(32)
    els += school
    els += section_title(y, "PLAN DE PAGOS")
    y += TITLE + 1.2
    els += cell(2, y, 118, "Plan", "{ds_plan}", size=10, bold=True)
    els += cell(122, y, 30, "Cuota Nº", "{nu_cuota:int}", size=10, bold=True)
    els += cell(154, y, 30, "Cuenta", "{ds_cuenta}", bold=True)
    y += ROW
    els += cell(2, y, 60, "Valor de la cuota", "{qt_cuota:money}")
    els += cell(64, y, 60, "Código de plan", "{cd_plan:int}")
    y += ROW + 0.6
    t, y = concept_table(y, "LIQUIDACIÓN DEL PAGO", [
        # The instalment's writers keep what was owed before the payment in
        # qt_sa_* and what is left after it in qt_*_ade.
        ("Intereses", "{qt_sa_interes:amount}", "{qt_pago_int:amount}", "{qt_int_ade:amount}"),
        ("Cuota (capital)", "{qt_sa_cuota:amount}", "{qt_pago_cuo:amount}", "{qt_cuo_ade:amount}"),
    ], total=("TOTAL", "{qt_sa_interes+qt_sa_cuota:amount}", "{qt_pago:amount}",
              "{qt_int_ade+qt_cuo_ade:amount}"))
    els += t
    t, y = payment_block(y, "{Cd_medio_pago>MedioPago.cd_pago.ds_pago}", "{Ds_Banco}", "{Nro_Cheque}")
    els += t
    y += ROW
    els += cell(2, y, 90, "Saldo a favor del establecimiento", "{qt_saf:money} al {dt_saf:date}",
                bold=True, when="qt_saf")
    y += ROW + 0.6
    # The recording writes the dates and the amounts as runs of cells
    # separated by blanks: the n-th date goes with the n-th amount.
    els += earlier_payments(0, y, 114, CUT - 1 - y, ["ds_pa_fechas", "ds_pa_importe"], "pairs",
                            "PAGOS ANTERIORES DE LA CUOTA",
                            "No se registran pagos anteriores de esta cuota.", "ds_pa_fechas")
    els += bank_stamp(118, y, 68, CUT - 2 - y)
    els += bank_part([
        ("Plan · Cuota", "{ds_plan} · cuota Nº {nu_cuota:int}"),
        ("Comprobante · Fecha de pago · Cuenta", "Nº {Id_Boleta_Plan} · {dt_pago:date} · Cuenta {ds_cuenta}"),
    ], "{qt_pago:money}")
    return {
        "title": "Comprobante de pago - Cuota de plan",
        "table": "BoletaPlan", "key": "Id_Boleta_Plan",
        "page": {"size": "A4", "margins": [12, 10, 12, 10]},
        "values": [],
        "section": {"height": 277, "newPage": True},
        "elements": els,
    }


def boletatasa():
    els = header_band("COMPROBANTE DE PAGO", "Tasa administrativa", "Comprobante Nº", "{Id_Boleta_Plan}")
    els += cell(55, 20, 40, "Fecha de pago", "{dt_pago:date}", size=10, bold=True)
    # The concept, "TASA ADMINISTRATIVA", takes the room the short account does not need.
    els += cell(97, 20, 54, "Concepto", "{ds_pago}", size=10, bold=True)
    els += cell(153, 20, 31, "Cuenta", "{ds_cuenta}", size=10, bold=True)
    school, y = school_block(32)
    els += school
    t, y = concept_table(y, "LIQUIDACIÓN DEL PAGO", [
        ("Tasa administrativa", "{qt_tasa:amount}"),
    ], total=("TOTAL", "{qt_pago:amount}"), col_titles=("Importe",))
    els += t
    els += payment_block(y, "{@formaPago}", "{@dsBanco}", "{@nroCheque}")[0]
    els += bank_stamp(118, CUT - 42, 68, 40)
    els += bank_part([
        ("Concepto", "{ds_pago}"),
        ("Comprobante · Fecha de pago · Cuenta", "Nº {Id_Boleta_Plan} · {dt_pago:date} · Cuenta {ds_cuenta}"),
    ], "{qt_pago:money}")
    return {
        "title": "Comprobante de pago - Tasa administrativa",
        "table": "BoletaTasa", "key": "Id_Boleta_Plan",
        "page": {"size": "A4", "margins": [12, 10, 12, 10]},
        "values": ["formaPago", "dsBanco", "nroCheque"],
        "section": {"height": 277, "newPage": True},
        "elements": els,
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "..", "program")
    for name, t in (("boleta.json", boleta()), ("boletaplan.json", boletaplan()), ("boletaTasa.json", boletatasa())):
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            els = t.pop("elements")
            body = json.dumps(t, ensure_ascii=False, indent=1)[:-2]
            f.write(body + ',\n "elements": [\n')
            f.write(",\n".join("  " + json.dumps(e, ensure_ascii=False) for e in els))
            f.write("\n ]\n}\n")


if __name__ == "__main__":
    main()
