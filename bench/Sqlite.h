#pragma once
// A thin hand-written sqlite3 layer for the benchmark: the data generator's
// bulk inserts and the floors (the same reads done straight through the C
// API with statements prepared once).

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace torven::bench {

class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Stmt;

class Conn {
public:
    Conn() = default;
    explicit Conn(const std::string& path, int flags = SQLITE_OPEN_READWRITE);
    ~Conn();
    Conn(const Conn&) = delete;
    Conn& operator=(const Conn&) = delete;
    Conn(Conn&& o) noexcept : db_(o.db_) { o.db_ = nullptr; }

    void open(const std::string& path, int flags = SQLITE_OPEN_READWRITE);
    void close();
    void exec(const std::string& sql);
    sqlite3* handle() const { return db_; }
    void check(int rc, const char* what) const;

private:
    sqlite3* db_ = nullptr;
};

class Stmt {
public:
    Stmt() = default;
    Stmt(Conn& c, const std::string& sql);
    ~Stmt();
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    void prepare(Conn& c, const std::string& sql);
    Stmt& bind(int i, long long v);
    Stmt& bind(int i, int v) { return bind(i, static_cast<long long>(v)); }
    Stmt& bind(int i, double v);
    Stmt& bind(int i, const std::string& v);
    Stmt& bind(int i, const char* v) { return bind(i, std::string(v)); }
    Stmt& bindNull(int i);
    Stmt& null() { return bindNull(next_++); }
    // Binds the next parameter in order (the first after a reset is 1).
    template <class T>
    Stmt& operator<<(const T& v)
    {
        return bind(next_++, v);
    }
    // One step: true while there is a row.
    bool step();
    // Runs a statement without rows to the end and resets it.
    void run();
    void reset();
    long long integer(int col) const { return sqlite3_column_int64(s_, col); }
    double number(int col) const { return sqlite3_column_double(s_, col); }
    const unsigned char* text(int col) const { return sqlite3_column_text(s_, col); }
    int columns() const { return sqlite3_column_count(s_); }
    // Reads every column of the current row as the program's layer would
    // (text by text, numbers by number), so the work is not optimised away.
    long long touchRow() const;
    sqlite3_stmt* handle() const { return s_; }

private:
    Conn* c_ = nullptr;
    sqlite3_stmt* s_ = nullptr;
    int next_ = 1;
};

}  // namespace torven::bench
