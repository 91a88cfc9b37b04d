#pragma once
// Print templates of our own format: a JSON file beside the program that lays
// out one kind of voucher over the rows of one table.
//
//   {
//     "title": "Comprobante de pago",
//     "table": "Boleta", "alias": "Bol", "key": "id",
//     "page": { "size": "A4", "margins": [left, top, right, bottom] },     // millimetres
//     "values": ["formaPago", "dsBanco"],             // named values the caller may hand over
//     "section": { "height": 277, "newPage": true },  // repeated for every selected row
//     "elements": [ ... ]
//   }
//
// Elements, placed in millimetres from the section's top-left corner:
//   text    { x, y, w, h, text, font, align, valign, color, wrap, fill }
//           text holds fixed words and placeholders (below); "{{" is a brace.
//   field   { x, y, w, h, column, format, ... }   same as text "{column:format}"
//   value   { x, y, w, h, name, ... }             same as text "{@name}"
//   memo    { x, y, w, h, column, font }           multi-line column, line by line
//   list    { x, y, w, h, columns, entries, titles, font }
//           a list of entries of two fields (e.g. date and amount) laid out
//           in as many side-by-side columns as fit, each under the titles.
//           entries "pairs": the first column's words are the first fields,
//           the second column's words the second fields, in order;
//           entries "lines": each line of the columns is an entry, taken
//           from the columns in turn (first line of each, then the second...),
//           its last word the second field and the rest the first.
//   barcode { x, y, w, h, column, digits }         Interleaved 2 of 5 of the column's digits
//   line    { x1, y1, x2, y2, width, color, style: "solid" | "dash" }
//   box     { x, y, w, h, width, color, fill, radius }
//   picture { x, y, w, h, file }                   a picture file of the program folder
// A text or list too long for its box first shrinks down to its "floor" size
// (points; by default 70 % of its size, not below 5.5), then wraps onto more
// lines; a text that is only amounts, dates or numbers never wraps.  Nothing
// is ever cut: should even that not fit, the size goes on shrinking.
// Any element may carry "when": "column" | "@name" | "!column" | "!@name":
// drawn only when the value is set (not empty, not zero); or
// "column=text" | "!column=text": drawn only when the column's value, as
// text, is (is not) exactly that text.
//
// Placeholders: {column}, {column:format}, {a+b+c:format} (sum of columns),
// {@name} (a named value), {column>Table.keyColumn.textColumn} (the text of
// the row of a reference table whose key is the column's value).
// Formats: text (default), upper, amount ("1.234,50"), money ("$ 1.234,50"),
// date ("dd/mm/yyyy", empty for no date), int, nz (int, empty when 0), yesno.
// font: { family: "sans" | "mono" | "serif", size (points), bold, italic }.
//
// Loading checks every table, column, named value and picture the template
// names, so a wrong template is refused with a message before anything is
// drawn.  Values are plain data: nothing of a row or a named value is ever
// read as template text.

#include <QColor>
#include <QJsonObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace torven::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& msg) : std::runtime_error(msg.toStdString()), text_(msg) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// One placeholder of a text.
struct Placeholder {
    enum class Kind { Literal, Column, Sum, Value, Lookup };
    Kind kind = Kind::Literal;
    QString literal;          // Literal
    QStringList columns;      // Column (one), Sum (several), Lookup (one)
    QString name;             // Value
    QString format;           // "" = text
    // Lookup: reference table, its key column and the text column (checked names).
    QString refTable, refKey, refText;
};

struct Font {
    QString family = QStringLiteral("sans");
    double size = 9;
    bool bold = false;
    bool italic = false;
};

struct Element {
    enum class Type { Text, Memo, Barcode, Line, Box, Picture, List };
    enum class Entries { Pairs, Lines };
    Type type = Type::Text;
    QRectF rect;                          // mm (x, y, w, h); for a line: from (x, y) to (x + w, y + h)
    std::vector<Placeholder> parts;       // Text
    QString column;                       // Memo, Barcode
    QStringList columns;                  // List
    Entries entries = Entries::Pairs;     // List
    QStringList titles;                   // List: the titles of the two fields
    QColor titleColor;                    // List: colour of the titles (invalid = the element's)
    Font font;
    double floor = 0;                     // smallest size before wrapping (points)
    bool numeric = false;                 // Text: only amounts, dates and numbers; never wrapped
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;
    bool digits = true;                   // Barcode: print the digits under the bars
    QColor color = Qt::black;
    QColor fill;                          // invalid = none
    double penWidth = 0.3;                // mm; 0 = no frame (box)
    double radius = 0;                    // mm
    bool dashed = false;
    QString file;                         // Picture: absolute path, checked to exist
    // Visibility condition.
    QString whenColumn, whenValue;
    std::optional<QString> whenEquals;   // with whenColumn: the text the value must be
    bool whenNegated = false;
};

class ReportTemplate {
public:
    // Loads and checks a template file against the voucher file's tables.
    // Throws ReportError with the message to show.
    static ReportTemplate load(const QString& path);
    // The same from JSON text (for tests); `name` is used in messages.
    static ReportTemplate parse(const QByteArray& json, const QString& name, const QString& pictureFolder = {});

    const QString& name() const { return name_; }
    const QString& title() const { return title_; }
    const QString& table() const { return table_; }     // as the file names it
    const QString& alias() const { return alias_; }
    const QString& key() const { return key_; }
    const QStringList& values() const { return values_; }
    // True when `t` names this template's table or its alias.
    bool namesTable(const QString& t) const;
    QSizeF pageSize() const { return pageSize_; }       // mm
    double marginLeft() const { return margins_[0]; }
    double marginTop() const { return margins_[1]; }
    double marginBottom() const { return margins_[3]; }
    double sectionHeight() const { return sectionHeight_; }
    bool newPagePerRow() const { return newPage_; }
    const std::vector<Element>& elements() const { return elements_; }

private:
    QString name_, title_, table_, alias_, key_;
    QStringList values_;
    QStringList tableColumns_;
    QSizeF pageSize_{210, 297};
    double margins_[4] = {10, 10, 10, 10};
    double sectionHeight_ = 277;
    bool newPage_ = true;
    std::vector<Element> elements_;

    void readElement(const QJsonObject& o, const QString& pictureFolder);
    QString checkColumn(const QString& column) const;   // the column as the table names it
    std::vector<Placeholder> parseText(const QString& text) const;
    void checkFormat(const QString& format) const;
    [[noreturn]] void fail(const QString& why) const;
};

}  // namespace torven::report
