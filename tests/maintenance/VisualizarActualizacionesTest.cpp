// The viewer of the latest reference data: which years and rows each grid
// shows, in what order and form, the tabs, and its opening from the registry.
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "maintenance/ImportFixture.h"
#include "maintenance/Visualizar_Actualizaciones.h"
#include "shell/WindowRegistry.h"
#include "app/Wiring.h"

using namespace torven;
using namespace torven::test;

namespace {

// Fixture that fills the reference tables and reads back rows and grid cells of the viewer.
class VisualizarActualizacionesTest : public ImportTest {
protected:
    // Replaces VencObligNorm with three rows per year: months 13, 2 and 1, inserted in that order
    // so any ordering seen must come from the query. The due date is the 10th of the next month,
    // or 10 July for code 13. For 2023, month 1 gives 10/02/2023 and code 13 gives 10/07/2023.
    void vencimientos(std::initializer_list<int> anios)
    {
        db().exec("DELETE FROM VencObligNorm");
        for (int anio : anios)
            for (int mes : {13, 2, 1})   // stored out of order
                db().exec("INSERT INTO VencObligNorm (cd_mes, nu_anio, dt_v) VALUES (?, ?, ?)",
                          {mes, anio, dbDate(QDate(anio, mes == 13 ? 7 : mes + 1, 10))});
    }
    // Collapses runs of equal values in one column, giving the years in listed order. A year whose
    // rows were not together would appear twice, so this also checks they are grouped.
    static QStringList anios(const QList<QStringList>& filas, int columna)
    {
        QStringList a;
        for (const QStringList& f : filas)
            if (a.isEmpty() || a.last() != f.at(columna))
                a << f.at(columna);
        return a;
    }
    // Texts of one grid row, with an empty string for a cell that has no item.
    static QStringList fila(QTableWidget* g, int r)
    {
        QStringList t;
        for (int c = 0; c < g->columnCount(); ++c)
            t << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return t;
    }
};

TEST_F(VisualizarActualizacionesTest, DueDatesOfTheLatestYearAndTheTwoBefore)
{
    // Four years stored, nine rows expected: three months each for 2023, 2022 and 2021, while 2020
    // is dropped. Within a year the order is 1, 2 and then 13, shown as "SAC JUNIO", even though
    // the rows were inserted as 13, 2, 1.
    vencimientos({2021, 2023, 2022, 2020});
    const QList<QStringList> f = FilasVencimientos();
    ASSERT_EQ(f.size(), 9);
    EXPECT_EQ(f.at(0), (QStringList{"ENERO", "2023", "10/02/2023"}));
    EXPECT_EQ(f.at(1), (QStringList{"FEBRERO", "2023", "10/03/2023"}));
    EXPECT_EQ(f.at(2), (QStringList{"SAC JUNIO", "2023", "10/07/2023"}));
    EXPECT_EQ(anios(f, 1), (QStringList{"2023", "2022", "2021"}));

    // A missing year between: no rows for it, and no older year instead.
    vencimientos({2023, 2021, 2020});
    // The window covers the latest year and the two numbers before it, so 2022 is absent and 2020
    // is not taken in its place.
    EXPECT_EQ(anios(FilasVencimientos(), 1), (QStringList{"2023", "2021"}));
    db().exec("DELETE FROM VencObligNorm");
    EXPECT_TRUE(FilasVencimientos().isEmpty());
}

TEST_F(VisualizarActualizacionesTest, IndexDaysLatestMonthAndDayFirst)
{
    db().exec("DELETE FROM Indice");
    // Rows given as day, month, year, out of order. Expected: the newest day first, with the 2021
    // and 2020 days left out.
    const int dias[][3] = {{1, 11, 2024}, {2, 12, 2024}, {1, 12, 2024}, {30, 11, 2024}, {31, 12, 2023},
                           {1, 1, 2021},  {5, 6, 2020}};
    for (const auto& d : dias)
        db().exec("INSERT INTO Indice (nu_dia, cd_mes, nu_anio, qt_indice) VALUES (?, ?, ?, 1.5)", {d[0], d[1], d[2]});
    EXPECT_EQ(FilasIndices(), (QList<QStringList>{{"2", "12", "2024"},
                                                  {"1", "12", "2024"},
                                                  {"30", "11", "2024"},
                                                  {"1", "11", "2024"},
                                                  {"31", "12", "2023"}}));
}

TEST_F(VisualizarActualizacionesTest, SalaryValuesWithOpenPeriodAndTwoDecimals)
{
    db().exec("DELETE FROM VRSD");
    // A "hasta" of 0/0 is shown as an empty cell. Amounts use a comma and two decimals, so 999.999
    // becomes 1000,00.
    db().exec("INSERT INTO VRSD (vrsd_MMDesde, vrsd_AADesde, vrsd_MMHasta, vrsd_AAHasta, vrsd_importe) VALUES "
              "(3, 2019, 12, 2020, 1234.5), (1, 2021, 0, 0, 20000), (1, 2015, 2, 2019, 999.999)");
    EXPECT_EQ(FilasVRSD(), (QList<QStringList>{{"MARZO/2019", "DICIEMBRE/2020", "1234,50"},
                                               {"ENERO/2021", "", "20000,00"},
                                               {"ENERO/2015", "FEBRERO/2019", "1000,00"}}));
}

TEST_F(VisualizarActualizacionesTest, TheWindowFromTheRegistryWithItsTabs)
{
    vencimientos({2022, 2023});
    WindowRegistry::clear();
    registerWindows();
    bool visto = false;
    // The queued callback receives the dialog when the registry opens it. The return value is the
    // dialog result, and a dialog of the wrong type is rejected after recording the failure.
    MessageService::queueWindow([&](QDialog* d) {
        auto* w = dynamic_cast<Visualizar_Actualizaciones*>(d);
        EXPECT_NE(w, nullptr);
        if (!w)
            return int(QDialog::Rejected);
        visto = true;
        EXPECT_EQ(w->windowTitle(), "TORVEN");
        EXPECT_EQ(fila(w->grilla_vencimientos, 0), (QStringList{"MES", "AÑO", "FECHA VENCIMIENTO"}));
        // Header row plus two years of three months each gives 7 rows.
        EXPECT_EQ(w->grilla_vencimientos->rowCount(), 7);
        EXPECT_EQ(fila(w->grilla_vencimientos, 1), (QStringList{"ENERO", "2023", "10/02/2023"}));
        EXPECT_EQ(fila(w->grilla_indices, 0), (QStringList{"DIA", "MES", "AÑO"}));
        EXPECT_GT(w->grilla_indices->rowCount(), 300);
        EXPECT_EQ(fila(w->grilla_vrsd, 0), (QStringList{"DESDE", "HASTA", "IMPORTE"}));
        // Row 2 of the salary grid comes from the fixture's existing VRSD data, since this test
        // inserts none.
        EXPECT_EQ(fila(w->grilla_vrsd, 2), (QStringList{"ENERO/2020", "", "20000,00"}));
        EXPECT_EQ(w->tabData->count(), 3);
        EXPECT_EQ(w->tabData->tabText(2), "Valor Representativo Salario Docente");
        const char* marcos[3] = {"Ind", "Venc", "VRSD"};
        // Tabs are clicked as 1, 2, 0 so each check follows a switch away from another tab; for
        // each tab t, only frame t may be visible.
        for (int t : {1, 2, 0}) {
            QTest::mouseClick(w->tabData, Qt::LeftButton, {}, w->tabData->tabRect(t).center());
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(w->frmData[i]->isVisible(), i == t) << t << " " << i;
            EXPECT_EQ(w->frmData[t]->accessibleName(), marcos[t]);
            // Under the tabs no stray caption: the frame draws no title.
            EXPECT_EQ(w->frmData[t]->title(), "");
        }
        QTest::mouseClick(w->cmd_cerrar, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(WindowRegistry::open("Visualizar_Actualizaciones"));
    EXPECT_TRUE(visto);
}

}  // namespace
