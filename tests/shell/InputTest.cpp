/*
 * Tests the shell's input helpers: key filtering and case changes, text rules applied to whole
 * texts, Enter order, control locking and date box groups. It then drives real windows with QTest
 * to check typing, Enter, focus colours, automatic moves between date boxes and every way of
 * pasting. The window fixtures attach filters with FiltrarImporte, FiltrarDigitos or
 * FiltrarMayusculas and register the fields in Enter order with CamposDeVentana. They wait for the
 * window to be active before sending keys. Refused pastes are checked through MessageService,
 * which the paste fixture clears around each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "shell/GruposControles.h"
#include "platform/MessageService.h"
#include "shell/Input.h"

using namespace torven;

// FiltrarTecla both returns the key and writes it back. With a digits-only set, Enter (13) and
// Backspace (8) pass and any other character becomes 0. The set is case-sensitive, so 'A' is
// refused by "abc". AMayuscula and AMinuscula change accented letters in place and leave digits
// alone.
TEST(Input, KeyCodeFilterAndCase)
{
    struct Case { int key; const char* allowed; int want; };
    const Case cases[] = {
        {'5', "0123456789", '5'}, {13, "0123456789", 13}, {8, "0123456789", 8},  {'a', "0123456789", 0},
        {',', "0123456789", 0},   {' ', "0123456789", 0}, {',', "0123456789,", ','}, {'A', "abc", 0},
    };
    for (const Case& c : cases) {
        int k = c.key;
        EXPECT_EQ(FiltrarTecla(k, c.allowed), c.want) << c.key;
        EXPECT_EQ(k, c.want);
    }
    int k = 0x00F1;  // ñ
    AMayuscula(k);
    EXPECT_EQ(k, 0x00D1);
    k = '7';
    AMayuscula(k);
    EXPECT_EQ(k, '7');
    k = 0x00C1;  // Á
    AMinuscula(k);
    EXPECT_EQ(k, 0x00E1);
}

// A point becomes the decimal comma only when no comma is kept, as "1.5" becomes "1,5". In "
// 1.234,5 " the point and both spaces are dropped, so the cursor moves from 9 to 6. In "1,2,5",
// the comma typed before the existing one is dropped, so the cursor goes from 2 to 1.
TEST(Input, TextRulesHoldForWholeTexts)
{
    ReglaTexto importe{Permitidos::Importe, Caso::Igual, true, true};
    struct Case { const char* text; int cursor; const char* want; int wantCursor; };
    const Case cases[] = {
        {"12.5", 4, "12,5", 4},      {"1a2b", 4, "12", 2},       {"1,2,5", 2, "12,5", 1},  // typed "," before the old one
        {"12,5,", 5, "12,5", 4},     {"123,4,5", 7, "123,45", 6}, {",1,5", 1, "1,5", 0},
        {" 1.234,5 ", 9, "1234,5", 6},  {"12,5.", 5, "12,5", 4},     {"1.5", 3, "1,5", 3},
    };
    for (const Case& c : cases) {
        int cur = c.cursor;
        EXPECT_EQ(AplicarRegla(importe, QString::fromUtf8(c.text), &cur), c.want) << c.text;
        EXPECT_EQ(cur, c.wantCursor) << c.text;
    }
    ReglaTexto upper{QString(), Caso::Mayusculas, false, false};
    EXPECT_EQ(AplicarRegla(upper, QString::fromUtf8("peña 12")), QString::fromUtf8("PEÑA 12"));
}

// SiguienteControl gives nullptr both after the last control and for a widget that is not in the
// list.
TEST(Input, NextControlFollowsTheOrder)
{
    QWidget w;
    auto* a = new QLineEdit(&w);
    auto* b = new QComboBox(&w);
    auto* c = new QPushButton(&w);
    const QList<QWidget*> orden{a, b, c};
    EXPECT_EQ(SiguienteControl(orden, a), b);
    EXPECT_EQ(SiguienteControl(orden, b), c);
    EXPECT_EQ(SiguienteControl(orden, c), nullptr);
    EXPECT_EQ(SiguienteControl(orden, &w), nullptr);
}

// Line edits become read-only but stay enabled. Combos, check boxes, radio buttons and lists are
// disabled. Push buttons and tables are untouched.
TEST(Input, LockingLeavesButtonsAndGridsAlone)
{
    QDialog w;
    auto* edit = new QLineEdit(&w);
    auto* combo = new QComboBox(&w);
    auto* check = new QCheckBox(&w);
    auto* radio = new QRadioButton(&w);
    auto* list = new QListWidget(&w);
    auto* button = new QPushButton(&w);
    auto* grid = new QTableWidget(&w);
    BloquearControles(&w);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(radio->isEnabled());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(grid->isEnabled());
}

// A GrupoCajas is read as day, month and year in that order. TextoFechaDeControles pads the day
// and month to two digits, keeps the year as typed, and gives "//" when all boxes are empty.
// Blank-only text counts as empty, and so does a group with no boxes.
TEST(Input, ControlGroups)
{
    QWidget w;
    GrupoCajas g{new QLineEdit(&w), new QLineEdit(&w), new QLineEdit(&w)};
    auto set = [&](const char* d, const char* m, const char* y) {
        g[0]->setText(d);
        g[1]->setText(m);
        g[2]->setText(y);
    };
    set("5", "3", "2005");
    EXPECT_EQ(TextoFechaDeControles(g), "05/03/2005");
    EXPECT_TRUE(DiaValido(g));
    EXPECT_TRUE(MesValido(g));
    set("15", "12", "99");
    EXPECT_EQ(TextoFechaDeControles(g), "15/12/99");
    set("", "", "");
    EXPECT_EQ(TextoFechaDeControles(g), "//");
    EXPECT_FALSE(HayVaciosParciales(g));
    EXPECT_TRUE(TodosVacios(g));
    EXPECT_TRUE(FechaIncompleta(g));
    set("12", " ", "2005");
    EXPECT_TRUE(HayVaciosParciales(g));
    EXPECT_TRUE(FechaIncompleta(g));
    set("", "3", "2005");
    EXPECT_TRUE(HayVaciosParciales(g));
    set("1", "3", "2005");
    EXPECT_FALSE(HayVaciosParciales(g));
    EXPECT_FALSE(FechaIncompleta(g));
    set("  ", " ", "   ");
    EXPECT_TRUE(TodosVacios(g));
    EXPECT_TRUE(TodosVacios(GrupoCajas{}));
    set("32", "13", "2005");
    EXPECT_FALSE(DiaValido(g));
    EXPECT_FALSE(MesValido(g));

    // FechaDeTextos leaves d untouched for an impossible date such as 31/02 and sets it only for a
    // real one.
    QDate d(2001, 1, 1);
    set("31", "02", "2005");
    FechaDeTextos(g, d);
    EXPECT_EQ(d, QDate(2001, 1, 1));
    set("28", "02", "2005");
    FechaDeTextos(g, d);
    EXPECT_EQ(d, QDate(2005, 2, 28));
    FechaATextos(g, QDate(2005, 3, 5));
    EXPECT_EQ(g[0]->text(), "05");
    EXPECT_EQ(g[1]->text(), "03");
    EXPECT_EQ(g[2]->text(), "2005");

    BloquearArregloControles(g, true);
    EXPECT_TRUE(g[1]->isReadOnly());
    LimpiarArregloControles(g);
    EXPECT_TRUE(TodosVacios(g));

    // ComboVacio is true with no items and also when the current item is blank.
    QComboBox combo(&w);
    EXPECT_TRUE(ComboVacio(&combo));
    combo.addItem("   ");
    combo.addItem("ENERO");
    combo.setCurrentIndex(0);
    EXPECT_TRUE(ComboVacio(&combo));
    combo.setCurrentIndex(1);
    EXPECT_FALSE(ComboVacio(&combo));
}

// A small entry window typed into as a user would.
class InputWindow : public ::testing::Test {
protected:
    // The widgets are children of w, so the dialog owns them. PrepararGrupoFecha receives importe
    // as the control that follows the year box, which DateBoxesMoveOnByThemselves relies on.
    // agregar sets the Enter order, with ok last.
    void SetUp() override
    {
        auto* lay = new QVBoxLayout(&w);
        importe = new QLineEdit(&w);
        importe->setObjectName("importe");
        nombre = new QLineEdit(&w);
        combo = new QComboBox(&w);
        combo->addItems({"UNO", "DOS"});
        for (auto*& b : fecha) {
            b = new QLineEdit(&w);
            lay->addWidget(b);
        }
        ok = new QPushButton("Aceptar", &w);
        ok->setDefault(true);
        // Counting clicks lets a test tell Enter moving on apart from Enter pressing the default
        // button.
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        lay->addWidget(importe);
        lay->addWidget(nombre);
        lay->addWidget(combo);
        lay->addWidget(ok);
        FiltrarImporte(importe);
        FiltrarMayusculas(nombre);
        PrepararGrupoFecha({fecha[0], fecha[1], fecha[2]}, importe);
        campos = new CamposDeVentana(&w);
        campos->agregar({fecha[0], fecha[1], fecha[2], importe, nombre, combo, ok});
        w.show();
        w.activateWindow();
        // Focus and the focus colours need an active window, so setup stops the test here if
        // activation never happens.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Reads the application-wide focus, which Enter moves, rather than the widget a key was sent
    // to.
    QWidget* focused() const { return QApplication::focusWidget(); }

    QDialog w;
    QLineEdit* importe = nullptr;
    QLineEdit* nombre = nullptr;
    QComboBox* combo = nullptr;
    QLineEdit* fecha[3] = {};
    QPushButton* ok = nullptr;
    CamposDeVentana* campos = nullptr;
    int okClicks = 0;
};

// Each key passes through the amount filter. Letters are dropped, the point becomes the comma, and
// a comma typed at the start is refused because one is already kept. Ctrl+V runs the clipboard
// text through the same filter, dropping "$", spaces and thousands points.
TEST_F(InputWindow, TypingFiltersAndEnterMovesOn)
{
    importe->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return importe->hasFocus(); }));
    EXPECT_EQ(importe->palette().color(QPalette::Base), kColorFocoFondo);
    EXPECT_EQ(importe->palette().color(QPalette::Text), kColorFocoTexto);

    QTest::keyClicks(importe, "1a2.5x,7");
    EXPECT_EQ(importe->text(), "12,57");  // letters dropped, "." became ",", second "," refused
    QTest::keyClick(importe, Qt::Key_Home);
    QTest::keyClick(importe, Qt::Key_Comma);
    EXPECT_EQ(importe->text(), "12,57");

    // Pasted text goes through the same filter.
    importe->clear();
    QApplication::clipboard()->setText("$ 1.500,25 ");
    QTest::keyClick(importe, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(importe->text(), "1500,25");

    // Enter on a field moves focus to the next one in the order, and the focus colours follow it.
    QTest::keyClick(importe, Qt::Key_Return);
    EXPECT_EQ(focused(), nombre);
    // Saves a picture of the window only when TORVEN_PICTURES names a folder.
    if (const QString folder = qEnvironmentVariable("TORVEN_PICTURES"); !folder.isEmpty())
        w.grab().save(folder + "/campos.png");
    EXPECT_EQ(okClicks, 0);  // Enter moved on instead of pressing the default button
    EXPECT_EQ(importe->palette().color(QPalette::Base), kColorNormalFondo);
    EXPECT_EQ(importe->palette().color(QPalette::Text), kColorNormalTexto);
    EXPECT_EQ(nombre->palette().color(QPalette::Base), kColorFocoFondo);

    QTest::keyClicks(nombre, "san martin");
    EXPECT_EQ(nombre->text(), "SAN MARTIN");
    // Keypad Enter moves on like Return, and a combo passes Enter on too.
    QTest::keyClick(nombre, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(focused(), combo);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(focused(), ok);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);  // Enter on a button presses it
    EXPECT_EQ(focused(), ok);  // the last of the order: nowhere further to go
}

// Enter skips disabled fields. alEnter is asked about the control Enter was pressed on, and
// returning false keeps focus there; here it holds focus until the amount has text.
TEST_F(InputWindow, EnterSkipsDisabledFieldsAndWaitsForTheCheck)
{
    nombre->setEnabled(false);
    importe->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return importe->hasFocus(); }));
    QTest::keyClick(importe, Qt::Key_Return);
    EXPECT_EQ(focused(), combo);

    nombre->setEnabled(true);
    importe->setFocus();
    campos->alEnter = [&](QWidget* c) { return c != importe || !importe->text().isEmpty(); };
    QTest::keyClick(importe, Qt::Key_Return);
    EXPECT_EQ(focused(), importe);  // the check refused the empty amount
    QTest::keyClicks(importe, "3");
    QTest::keyClick(importe, Qt::Key_Return);
    EXPECT_EQ(focused(), nombre);
}

// Each date box moves focus on once full: after two digits for the day and the month and four for
// the year, when focus goes to importe. The filter drops the "x" in "x03", so it does not count
// towards the length.
TEST_F(InputWindow, DateBoxesMoveOnByThemselves)
{
    fecha[0]->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fecha[0]->hasFocus(); }));
    QTest::keyClicks(fecha[0], "0");
    EXPECT_EQ(focused(), fecha[0]);
    QTest::keyClicks(fecha[0], "5");
    EXPECT_EQ(focused(), fecha[1]);
    QTest::keyClicks(focused(), "x03");
    EXPECT_EQ(focused(), fecha[2]);
    QTest::keyClicks(focused(), "2005");
    EXPECT_EQ(focused(), importe);
    EXPECT_EQ(TextoFechaDeControles({fecha[0], fecha[1], fecha[2]}), "05/03/2005");
    EXPECT_EQ(fecha[1]->palette().color(QPalette::Base), kColorNormalFondo);

    // Correcting a box: Backspace then a digit moves on again.
    fecha[0]->setFocus();
    fecha[0]->end(false);
    QTest::keyClick(fecha[0], Qt::Key_Backspace);
    EXPECT_EQ(focused(), fecha[0]);
    QTest::keyClicks(fecha[0], "6");
    EXPECT_EQ(fecha[0]->text(), "06");
    EXPECT_EQ(focused(), fecha[1]);
}

// Pasting as a user does, into the boxes of a small window: what the box
// keeps must mean what was pasted, or the paste is refused whole and said so.
class PasteWindow : public ::testing::Test {
protected:
    // Each box gets a different guard: an amount filter with and without a 9-character limit,
    // digits up to 3, upper case up to 20, and libre with only a 10-character limit, which
    // CamposDeVentana still checks on paste.
    void SetUp() override
    {
        MessageService::clear();
        auto* lay = new QVBoxLayout(&w);
        for (QLineEdit** e : {&importe, &importeCorto, &cargos, &nombre, &libre}) {
            *e = new QLineEdit(&w);
            lay->addWidget(*e);
        }
        FiltrarImporte(importe);
        FiltrarImporte(importeCorto);
        importeCorto->setMaxLength(9);
        FiltrarDigitos(cargos);
        cargos->setMaxLength(3);
        FiltrarMayusculas(nombre);
        nombre->setMaxLength(20);
        libre->setMaxLength(10);   // no filter: guarded as a field of the window
        campos = new CamposDeVentana(&w);
        campos->agregar({importe, importeCorto, cargos, nombre, libre});
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Clears again so this test's messages are not counted by the next.
    void TearDown() override { MessageService::clear(); }

public:
    QDialog w;
    QLineEdit* importe = nullptr;
    QLineEdit* importeCorto = nullptr;
    QLineEdit* cargos = nullptr;
    QLineEdit* nombre = nullptr;
    QLineEdit* libre = nullptr;
    CamposDeVentana* campos = nullptr;
};

// Each case starts with antes in the box and the cursor at its end, then pastes with Ctrl+V. A
// paste is either taken whole after cleaning, or refused whole with one message that starts
// "ATENCION: " and names the reason. The limit applies to the cleaned text, so "150.000,25" fits
// in 9 characters. A paste adds to existing text, so "1" then "23" gives "123".
TEST_F(PasteWindow, APasteIsTakenOnlyWhenItsMeaningIsKept)
{
    // A run of digits well past importeCorto's 9-character limit.
    const QString muchosDigitos(309, QLatin1Char('9'));
    struct Caso {
        // A pointer to member lets one table name any fixture box; this->*c.caja picks it for each
        // case.
        QLineEdit* PasteWindow::*caja;
        const char* antes;   // the box's text, the cursor at its end
        QString pegado;
        const char* queda;   // null: refused, the box keeps `antes`
        const char* motivo;  // part of the message when refused
    };
    const Caso casos[] = {
        {&PasteWindow::importe, "", "1.500,25", "1500,25", nullptr},
        {&PasteWindow::importe, "", "$ 1.500.000,25 ", "1500000,25", nullptr},
        {&PasteWindow::importe, "", "12.5", "12,5", nullptr},
        {&PasteWindow::importe, "", "1500,25\r\n", "1500,25", nullptr},   // a copied cell
        {&PasteWindow::importe, "", "1,500.25", nullptr, "puntos de miles"},
        {&PasteWindow::importe, "", "1.50,25", nullptr, "puntos de miles"},
        {&PasteWindow::importe, "", "12a5", nullptr, "no admite"},
        {&PasteWindow::importe, "", "1e15", nullptr, "no admite"},
        {&PasteWindow::importe, "12,5", ",3", nullptr, "no admite"},   // a second comma
        {&PasteWindow::importeCorto, "", muchosDigitos, nullptr, "9 caracteres"},
        {&PasteWindow::importeCorto, "", "1.500.000,25", nullptr, "9 caracteres"},
        {&PasteWindow::importeCorto, "", "1.500.000", nullptr, "no admite"},   // two decimal commas as typed
        {&PasteWindow::importeCorto, "", "1.5", "1,5", nullptr},
        {&PasteWindow::importeCorto, "", "150.000,25", "150000,25", nullptr},   // fits once the points go
        {&PasteWindow::cargos, "", "123", "123", nullptr},
        {&PasteWindow::cargos, "", "1234", nullptr, "3 caracteres"},
        {&PasteWindow::cargos, "", "1 2", nullptr, "no admite"},
        {&PasteWindow::cargos, "1", "23", "123", nullptr},
        {&PasteWindow::nombre, "", "escuela n° 5", "ESCUELA N° 5", nullptr},
        {&PasteWindow::nombre, "", "ESCUELA N 5\n", "ESCUELA N 5", nullptr},
        {&PasteWindow::nombre, "", "ESCUELA\tN 5", nullptr, "tabulaciones o saltos de línea"},
        {&PasteWindow::nombre, "", "LINEA 1\r\nLINEA 2", nullptr, "tabulaciones o saltos de línea"},
        {&PasteWindow::nombre, "", "UN NOMBRE MAS LARGO QUE VEINTE", nullptr, "20 caracteres"},
        {&PasteWindow::libre, "", "0123456789A", nullptr, "10 caracteres"},
        {&PasteWindow::libre, "", "a\tb", nullptr, "tabulaciones"},
        {&PasteWindow::libre, "", "abc", "abc", nullptr},
    };
    for (const Caso& c : casos) {
        QLineEdit* caja = this->*c.caja;
        SCOPED_TRACE(c.pegado.toStdString());
        MessageService::clear();
        caja->setText(QString::fromUtf8(c.antes));
        caja->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return caja->hasFocus(); }));
        // Moves the cursor to the end without selecting, so the paste goes after antes instead of
        // replacing it.
        caja->end(false);
        QApplication::clipboard()->setText(c.pegado);
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        if (c.queda) {
            EXPECT_EQ(caja->text(), QString::fromUtf8(c.queda));
            EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
        } else {
            EXPECT_EQ(caja->text(), QString::fromUtf8(c.antes));
            ASSERT_EQ(MessageService::shown().size(), 1u);
            EXPECT_TRUE(MessageService::lastText().startsWith("ATENCION: "));
            EXPECT_TRUE(MessageService::lastText().contains(QString::fromUtf8(c.motivo)))
                << MessageService::lastText().toStdString();
        }
    }
}

// Shift+Insert over a selection, the context menu's Paste and a drop from outside go through the
// same check as Ctrl+V. A refused text leaves the box unchanged and shows one message.
TEST_F(PasteWindow, EveryWayOfPastingIsGuarded)
{
    // Shift+Insert, over a selection.
    importeCorto->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return importeCorto->hasFocus(); }));
    importeCorto->setText("999");
    importeCorto->selectAll();
    QApplication::clipboard()->setText("1.500.000,25");
    QTest::keyClick(importeCorto, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(importeCorto->text(), "999");
    EXPECT_EQ(MessageService::shown().size(), 1u);
    QApplication::clipboard()->setText("1.500,25");
    importeCorto->selectAll();
    QTest::keyClick(importeCorto, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(importeCorto->text(), "1500,25");

    // The context menu's paste.
    MessageService::clear();
    nombre->clear();
    QApplication::clipboard()->setText("A\tB");
    // The menu is opened by sending the event directly, then found by waiting until it is the
    // active popup.
    QContextMenuEvent menuEv(QContextMenuEvent::Mouse, QPoint(2, 2), nombre->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(nombre, &menuEv);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
    }));
    QAction* pegar = nullptr;
    // The Paste action is matched on its translated text, with the shortcut after the tab cut off.
    for (QAction* a : menu->actions())
        if (a->text().section('\t', 0, 0) == QLineEdit::tr("&Paste"))
            pegar = a;
    ASSERT_NE(pegar, nullptr);
    pegar->trigger();
    menu->close();
    EXPECT_EQ(nombre->text(), "");
    EXPECT_EQ(MessageService::shown().size(), 1u);

    // A drop from outside the box.
    MessageService::clear();
    QMimeData mime;
    // Each drop is preceded by a drag-enter event, as a real drag would send.
    const auto soltar = [&](const char* texto) {
        mime.setText(texto);
        QDragEnterEvent entra(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cargos, &entra);
        QDropEvent suelta(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cargos, &suelta);
    };
    soltar("12a");
    EXPECT_EQ(cargos->text(), "");
    EXPECT_EQ(MessageService::shown().size(), 1u);
    soltar("12");
    EXPECT_EQ(cargos->text(), "12");
}

// AplicarRegla removes tabs, line breaks and other control characters even when the rule has no
// allowed set.
TEST(Input, ControlCharactersNeverReachAFilteredText)
{
    ReglaTexto upper{QString(), Caso::Mayusculas, false, false};
    EXPECT_EQ(AplicarRegla(upper, QString::fromUtf8("a\tb\r\nc\x01")), "ABC");
}
