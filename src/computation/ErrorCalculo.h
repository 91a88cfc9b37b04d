#pragma once
// The error a computation of debt, interest or fine gives when the reference
// data it needs are missing or unusable (an index row, a due date, a school's
// district region, a fine table row...).  Nothing is computed or written from
// such data: the routine stops and its window shows text() to the user.
//
// It is a DbError, so a window that catches the database's errors shows it
// too: the cause is always a row the data files lack or hold wrongly.

#include <QString>

#include "platform/Database.h"

namespace torven {

class ErrorCalculo : public DbError {
public:
    explicit ErrorCalculo(const QString& msg) : DbError(msg) {}
};

}  // namespace torven
