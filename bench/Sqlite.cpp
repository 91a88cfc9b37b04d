/*
 * Wraps sqlite3 handles in owning objects that turn failing result codes into SqlError. A Conn
 * owns one database handle. Each Stmt keeps a pointer to the Conn it was prepared on and reports
 * errors through that handle, so the Conn must outlive its statements. Binds return the Stmt for
 * chaining, and reset or run rewinds it for the next use.
 */
#include "Sqlite.h"

namespace torven::bench {

Conn::Conn(const std::string& path, int flags) { open(path, flags); }

Conn::~Conn() { close(); }

void Conn::open(const std::string& path, int flags)
{
    // Reopening first closes any handle already held, so an earlier one is never leaked.
    close();
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 may fail with a handle allocated, whose message is read before closing
        // it, or with none when memory ran out.
        const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        throw SqlError("open " + path + ": " + msg);
    }
}

void Conn::close()
{
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Conn::check(int rc, const char* what) const
{
    // ROW and DONE pass as well as OK.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw SqlError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void Conn::exec(const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : "?";
        sqlite3_free(err);
        throw SqlError(msg + " [" + sql + "]");
    }
}

Stmt::Stmt(Conn& c, const std::string& sql) { prepare(c, sql); }

Stmt::~Stmt()
{
    if (s_)
        sqlite3_finalize(s_);
}

void Stmt::prepare(Conn& c, const std::string& sql)
{
    // s_ is nulled before preparing, so a failed prepare leaves nothing to finalize twice.
    if (s_)
        sqlite3_finalize(s_);
    s_ = nullptr;
    c_ = &c;
    if (sqlite3_prepare_v2(c.handle(), sql.c_str(), -1, &s_, nullptr) != SQLITE_OK)
        throw SqlError(std::string(sqlite3_errmsg(c.handle())) + " [" + sql + "]");
}

Stmt& Stmt::bind(int i, long long v)
{
    c_->check(sqlite3_bind_int64(s_, i, v), "bind");
    return *this;
}

Stmt& Stmt::bind(int i, double v)
{
    c_->check(sqlite3_bind_double(s_, i, v), "bind");
    return *this;
}

Stmt& Stmt::bind(int i, const std::string& v)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so v may be destroyed right after the call.
    c_->check(sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

Stmt& Stmt::bindNull(int i)
{
    c_->check(sqlite3_bind_null(s_, i), "bind");
    return *this;
}

bool Stmt::step()
{
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw SqlError(std::string("step: ") + sqlite3_errmsg(c_->handle()));
}

void Stmt::run()
{
    while (step()) {
    }
    // The reset lets the next binds start again from parameter 1.
    reset();
}

void Stmt::reset()
{
    sqlite3_reset(s_);
    // sqlite3_reset keeps bindings, so they are cleared here; next_ restarts the << order.
    sqlite3_clear_bindings(s_);
    next_ = 1;
}

long long Stmt::touchRow() const
{
    long long acc = 0;
    const int n = sqlite3_column_count(s_);
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(s_, i)) {
        case SQLITE_INTEGER:
            acc += sqlite3_column_int64(s_, i);
            break;
        case SQLITE_FLOAT:
            acc += static_cast<long long>(sqlite3_column_double(s_, i));
            break;
        case SQLITE_TEXT:
            // Text adds its byte length plus one when non-null, so "abc" adds 4; NULL and BLOB
            // columns add nothing.
            acc += sqlite3_column_bytes(s_, i) + (sqlite3_column_text(s_, i) ? 1 : 0);
            break;
        default:
            break;
        }
    }
    return acc;
}

}  // namespace torven::bench
