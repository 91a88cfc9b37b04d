#!/usr/bin/python3
# Makes the voucher's fonts in program/Letras from Debian's DejaVu fonts
# (fonts-dejavu-core): three faces, cut down to the Latin
# characters and the punctuation an office writes, without hinting, under
# family names of their own ("TORVEN Sans", "TORVEN Mono").  A PDF embeds a
# subset of each face it uses; from these fonts that is about twice as quick
# as from the whole ones.  Characters outside them are drawn from the
# system's fonts.  No slanted face and no bold typewriter face: the few
# slanted lines are the upright face slanted by the toolkit (DejaVu's oblique
# is the same design slanted), and the bold amounts of the totals are the
# typewriter face drawn twice a hair apart, so a PDF embeds two faces fewer
# (each face embedded costs a tenth of a voucher's time).  Needs python3-fonttools (only to remake the files):
#
#   /usr/bin/python3 scripts/letras-boleta.py
import os
import shutil
from fontTools import subset
from fontTools.ttLib import TTFont

ORIGEN = "/usr/share/fonts/truetype/dejavu"
DESTINO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "program", "Letras")

CARAS = [
    ("DejaVuSans.ttf", "TORVEN Sans", "Regular", "TORVENSans.ttf"),
    ("DejaVuSans-Bold.ttf", "TORVEN Sans", "Bold", "TORVENSans-Bold.ttf"),
    ("DejaVuSansMono.ttf", "TORVEN Mono", "Book", "TORVENMono.ttf"),
]

# Basic Latin, Latin-1, Latin Extended-A, the general punctuation, the euro
# and the scissors of the cut line.
LETRAS = list(range(0x20, 0x7F)) + list(range(0xA0, 0x180)) + list(range(0x2010, 0x2028)) + \
    list(range(0x2030, 0x203B)) + [0x20AC, 0x2122, 0x2702]


def renombrar(fuente, familia, estilo):
    completo = familia if estilo in ("Regular", "Book") else familia + " " + estilo
    postscript = completo.replace(" ", "")
    tabla = fuente["name"]
    for registro in list(tabla.names):
        if registro.nameID in (1, 2, 3, 4, 6, 16, 17):
            tabla.removeNames(nameID=registro.nameID)
    for ident, texto in ((1, familia), (2, estilo), (3, postscript + "-voucher"), (4, completo), (6, postscript)):
        tabla.setName(texto, ident, 3, 1, 0x409)
        tabla.setName(texto, ident, 1, 0, 0)


def sinLigaduras(fuente):
    gsub = fuente["GSUB"].table
    for registro in gsub.FeatureList.FeatureRecord:
        if registro.FeatureTag in ("liga", "dlig", "hlig"):
            registro.Feature.LookupListIndex = []
            registro.Feature.LookupCount = 0


def tablaDirecta(fuente):
    # The character map as one direct table (format 6) from the first to the
    # last character: a PDF writer asks the font for every one of the 65,536
    # first code points, and a direct table answers each at once.
    from fontTools.ttLib.tables._c_m_a_p import cmap_format_6
    tablas = []
    for vieja in fuente["cmap"].tables:
        nueva = cmap_format_6(6)
        nueva.platformID, nueva.platEncID, nueva.language = vieja.platformID, vieja.platEncID, 0
        nueva.cmap = dict(vieja.cmap)
        tablas.append(nueva)
    fuente["cmap"].tables = tablas


def main():
    os.makedirs(DESTINO, exist_ok=True)
    opciones = subset.Options()
    opciones.hinting = False
    # No ligatures: "fi" stays two letters, which a PDF reader reads back.
    opciones.layout_features = ["*"]
    opciones.drop_tables += ["MATH"]
    opciones.name_IDs = ["*"]
    opciones.name_languages = ["*"]
    opciones.notdef_outline = True
    opciones.glyph_names = False
    for origen, familia, estilo, destino in CARAS:
        fuente = TTFont(os.path.join(ORIGEN, origen), recalcTimestamp=False)
        cortador = subset.Subsetter(opciones)
        cortador.populate(unicodes=LETRAS)
        cortador.subset(fuente)
        sinLigaduras(fuente)
        renombrar(fuente, familia, estilo)
        tablaDirecta(fuente)
        fuente.save(os.path.join(DESTINO, destino))
    shutil.copy("/usr/share/doc/fonts-dejavu-core/copyright", os.path.join(DESTINO, "LICENCIA-DejaVu.txt"))


if __name__ == "__main__":
    main()
