// Every question whose "Sí" deletes or replaces data, asked from its window
// as a user gets it: "No" is the button Enter presses, so Enter (a question
// left to its default) keeps the data.  A real message box answers Enter
// with its marked button (tests/platform/MessageServiceTest.cpp).
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <functional>

#include "../planpayments/PlanPagosFixture.h"
#include "declarations/Pagos.h"
#include "maintenance/CopiaSeguridad.h"
#include "maintenance/VentanasCopia.h"
#include "planpayments/pagosCuota.h"
#include "plans/planes.h"
#include "registry/AltaEstablecimientos.h"
#include "registry/unidadAportante.h"

using namespace torven;
using namespace torven::test;

namespace {

// Asks, window by window, each question whose Yes deletes data, leaves it with no queued answer,
// and checks that it is a Yes/No with No marked and taken, and that the data is unchanged. The
// fixture adds volcado, a snapshot of row counts in six tables plus the file names in the backup
// folder. It also adds declaracion, which inserts one declaration with a Boleta row of the same
// id, and listarDeclaraciones, which lists 03/2021 in the Pagos window. The single test runs a
// table of cases, each seeding rows, snapshotting, pressing the button, then comparing the last
// Yes/No message and the snapshot.
class PreguntasDeBorrado : public PlanPagosTest {
protected:
    // Everything a question could delete, as one text.
    QStringList volcado()
    {
        QStringList v;
        // Each entry reads as table=count, e.g. Pago=2 after the second case seeds its two
        // payments, so a question that removed a row changes its entry.
        for (const char* t : {"DDJJ", "Boleta", "Plan", "Pago", "BoletaPlan", "UnidadAportante"})
            v << QStringLiteral("%1=%2").arg(QString::fromLatin1(t)).arg(count(QString::fromLatin1(t)));
        // Backup file names follow the counts, so copia.zip vanishing in the last case would
        // shorten the list.
        v << QDir(carpetaCopias(dir.path())).entryList(QDir::Files);
        return v;
    }
    void declaracion(const QString& estado)
    {
        // Month 3 of 2021 for the fixture's unidad is the period listarDeclaraciones filters on;
        // the new id is reused for the Boleta row below.
        const qint64 id = db().insert("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, cd_moneda, dt_p, "
                                      "qt_total, qt_rem_doc, qt_cargos_doc) VALUES (?, 3, 2021, 0, ?, 1, ?, 100, "
                                      "1000, 5)",
                                      {unidad, estado, dbDate(QDate(2021, 4, 5))});
        // Sharing the declaration's id ties the Boleta row to it, so both rows of one declaration
        // are counted by the snapshot.
        db().exec("INSERT INTO Boleta (id, ds_Nombre) VALUES (?, 'X')", {id});
    }
    // The declarations of 03/2021 listed, the first row highlighted.
    static void listarDeclaraciones(Pagos& w)
    {
        hijo<QComboBox>(&w, "TipoDecJur")->setCurrentIndex(0);
        auto* mes = hijo<QComboBox>(&w, "Mes");
        // The month is found by its data value 3 rather than by its position in the combo.
        mes->setCurrentIndex(mes->findData(3));
        hijo<QLineEdit>(&w, "AnioOblig")->setText("2021");
        clic(&w, "Consultar");
        clicFila(hijo<QTableWidget>(&w, "grillacto"), 1, 3);
    }
};

TEST_F(PreguntasDeBorrado, EnterOnEveryDeletingQuestionKeepsTheData)
{
    // Each case has a label for SCOPED_TRACE, the tail of the expected question, a step seeding
    // the rows it could delete, and a step opening the window and pressing its button.
    struct Caso {
        const char* boton;   // the window and the button the user presses
        QString pregunta;
        std::function<void()> datos;
        std::function<void()> pulsar;
    };
    // The cases run in turn on one database and one backup folder, so later cases start on the
    // rows earlier ones left; each compares only against its own snapshot taken right before its
    // press.
    const std::vector<Caso> casos = {
        {"pagosCuota: Suprimir", "¿Esta seguro que desea Eliminar el Pago seleccionado?",
         [this] {
             // Plan 2 with a payment on instalment 3, so choosing Cuota 3 in the window lists a
             // payment to delete.
             plan(2, 6, 300);
             pago(2, 3, QDate(2022, 5, 2), 50, "G");
         },
         [] {
             pagosCuota w;
             w.cargar(2, "PLAN");
             activar(&w);
             elegir(&w, "Cuota", "3");
             clic(&w, "Eliminar");
         }},
        {"pagosCuota: Suprimir todos", "¿Esta seguro que desea eliminar los pagos de la cuota seleccionada?",
         [this] {
             plan(2, 6, 300);
             // Two payments on instalment 3 give the delete-all button more than one to remove.
             pago(2, 3, QDate(2022, 5, 2), 50, "G");
             pago(2, 3, QDate(2022, 5, 3), 60, "C");
         },
         [] {
             pagosCuota w;
             w.cargar(2, "PLAN");
             activar(&w);
             elegir(&w, "Cuota", "3");
             clic(&w, "EliminarTodas");
         }},
        {"Pagos: Suprimir Selección",
         "\r\nESTA A PUNTO DE ELIMINAR UNA OBLIGACION DE PAGO\r\n\r\n\r\n¿ DESEA CONFIRMAR LA BAJA ?",
         [this] { declaracion("I"); },
         [this] {
             Pagos w;
             activar(&w);
             listarDeclaraciones(w);
             clic(&w, "Baja");
         }},
        {"Pagos: Suprimir Todas",
         "\r\nESTA A PUNTO DE ELIMINAR TODAS LAS OBLIGACIONES DE PAGO\r\n\r\n\r\n¿ DESEA CONFIRMAR ESTA BAJA MASIVA ?",
         [this] {
             declaracion("I");
             declaracion("A");
         },
         [this] {
             Pagos w;
             activar(&w);
             listarDeclaraciones(w);
             clic(&w, "cmd_Suprimir");
         }},
        {"planes: Eliminar", "¿Esta seguro que desea eliminar el Plan de Pagos asociado al Establecimiento?",
         [this] { plan(21, 12, 0); },
         [] {
             planes w;
             activar(&w);
             clicFila(hijo<QTableWidget>(&w, "grillaplan"), 1);
             clic(&w, "Eliminar");
         }},
        {"AltaEstablecimientos: Confirma baja", "¿DESEA CONTINUAR? ", [] {},
         [this] {
             // No data step here: the unit is loaded from the fixture's unidad under the
             // declaration rules and the window is opened with "B", where its Alta button asks the
             // question.
             auto u = std::make_shared<unidadAportante>();
             CargarEnUnidad(*u, unidad, ReglasCarga::Declaracion);
             AltaEstablecimientos w(QStringLiteral("B"), u);
             activar(&w);
             clic(&w, "Alta");
         }},
        {"RemoveBackup: Aceptar",
         "Atencion: esta por desechar la copia de seguridad especificada.\r\nDesea Continuar ?",
         [this] {
             ASSERT_TRUE(crearCarpetaCopias(dir.path()));
             // An empty error text means the copy was made, so the RemoveBackup list has a file at
             // row 0.
             ASSERT_EQ(hacerCopia(QDir(carpetaCopias(dir.path())).filePath("copia.zip")), QString());
         },
         [] {
             RemoveBackup w;
             activar(&w);
             // Row 0 of the list, the copia.zip made above, is the one Aceptar would discard.
             w.File1->setCurrentRow(0);
             clic(&w, "Aceptar");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        c.datos();
        const QStringList antes = volcado();
        MessageService::clear();   // no answer queued: the question takes what Enter gives
        c.pulsar();
        // The last Yes/No message shown during the press is kept, so messages with other buttons
        // shown before it are skipped.
        const ShownMessage* pregunta = nullptr;
        for (const ShownMessage& m : MessageService::shown())
            if (m.buttons == MsgButtons::YesNo)
                pregunta = &m;
        // When no question came up, every shown text is printed joined by " | " to show what the
        // window said instead.
        ASSERT_NE(pregunta, nullptr) << textos().join(" | ").toStdString();
        // Only the tail is compared, so text placed before the question in the same message does
        // not fail the case.
        EXPECT_TRUE(pregunta->text.endsWith(c.pregunta)) << pregunta->text.toStdString();
        // Both the marked default and the recorded answer must be No: with nothing queued, the
        // answer is the one Enter gives.
        EXPECT_EQ(pregunta->defaultAnswer, MsgAnswer::No);
        EXPECT_EQ(pregunta->answer, MsgAnswer::No);
        EXPECT_EQ(volcado(), antes);
    }
}

}  // namespace
