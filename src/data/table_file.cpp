/*
 * Saves a table as a self-describing SQLite database and loads it back only after checking it
 * thoroughly. On writing, writeTableDatabase opens a new file, and buildDatabase fills it in one
 * transaction: a meta table, a fields table with the layout, and a rows table with one typed
 * column per field, each row bound through bindRow. On reading, readTableFile first checks the
 * file itself, then its format, table name, layout and row count, and then reads every row with
 * readRow into an empty copy. It hands the rows to the table only when all of them pass. Database
 * and Statement own the SQLite handles, so early returns still close and finalize them.
 */
#include "data/table_file.h"

#include "data/table_storage.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace rd {

namespace {

// Both are written to meta; readTableFile compares the format tag but never reads the version
// back.
const char kFormat[] = "RallyDesk table";
const char kFormatVersion[] = "1";

// Column type in the rows table: Text gives TEXT, Double and Time give REAL, and every other field
// type (the integer kinds and Boolean) gives INTEGER.
QString sqlType(FieldType type)
{
    switch (type) {
    case FieldType::Text: return QStringLiteral("TEXT");
    case FieldType::Double:
    case FieldType::Time: return QStringLiteral("REAL");
    default: return QStringLiteral("INTEGER");
    }
}

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Returns an empty Statement when SQLite rejects the SQL; the reason is then available through
// lastError.
Statement prepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK)
        return nullptr;
    return Statement(statement);
}

bool exec(sqlite3* db, const QString& sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString lastError(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

QString quoted(const QString& name)
{
    // The double quotes make a field name an SQL identifier, so a name that is also an SQL keyword
    // still works as a column.
    return QLatin1Char('"') + name + QLatin1Char('"');
}

void bindText(sqlite3_stmt* s, int column, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because the utf8 buffer is freed when this
    // function returns.
    sqlite3_bind_text(s, column, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Binds the fields in schema order to parameters 1..n, the same order as the placeholders built in
// buildDatabase. Int16 and Boolean are widened to int. The result is always true.
bool bindRow(sqlite3_stmt* s, const TableSchema& schema, const void* row)
{
    int column = 1;
    for (const FieldDef& f : schema.fields) {
        const void* p = f.address(row);
        switch (f.type) {
        case FieldType::Int32: sqlite3_bind_int(s, column, *static_cast<const qint32*>(p)); break;
        case FieldType::Int16: sqlite3_bind_int(s, column, *static_cast<const qint16*>(p)); break;
        case FieldType::Boolean: sqlite3_bind_int(s, column, *static_cast<const bool*>(p) ? 1 : 0); break;
        case FieldType::Double:
        case FieldType::Time: sqlite3_bind_double(s, column, *static_cast<const double*>(p)); break;
        case FieldType::Text: {
            // The row outlives the step, so SQLite may read the text in place.
            const QString& text = *static_cast<const QString*>(p);
            // The length is in bytes, two per UTF-16 unit: a 5-character text binds 10 bytes.
            sqlite3_bind_text16(s, column, text.utf16(), int(text.size() * 2), SQLITE_STATIC);
            break;
        }
        }
        ++column;
    }
    return true;
}

// Reads one row into `row`; the reason when a value is missing or does not
// fit its field, which only a damaged file can hold.
QString readRow(sqlite3_stmt* s, const TableSchema& schema, void* row)
{
    // Result columns count from 0, while bind parameters in bindRow count from 1.
    int column = 0;
    for (const FieldDef& f : schema.fields) {
        void* p = f.address(row);
        const int kind = sqlite3_column_type(s, column);
        const auto bad = [&](const QString& what) { return QStringLiteral("field %1 holds %2").arg(f.name, what); };
        // The writer never stores NULL, so a NULL cell rejects the row whatever the field type.
        if (kind == SQLITE_NULL)
            return bad(QStringLiteral("no value"));
        switch (f.type) {
        case FieldType::Int32:
        case FieldType::Int16:
        case FieldType::Boolean: {
            if (kind != SQLITE_INTEGER)
                return bad(QStringLiteral("a value that is not a whole number"));
            const qint64 value = sqlite3_column_int64(s, column);
            // The value must fit both the C++ type and the field's own bounds. For example, an
            // Int16 cell holding 40000 fails against 32767, and a cell holding 150 fails a field
            // whose maximum is 100.
            const qint64 low = f.type == FieldType::Boolean ? 0 : f.type == FieldType::Int16 ? -32768 : INT32_MIN;
            const qint64 high = f.type == FieldType::Boolean ? 1 : f.type == FieldType::Int16 ? 32767 : INT32_MAX;
            if (value < low || value > high || double(value) < f.minimum || double(value) > f.maximum)
                return bad(QString::number(value));
            if (f.type == FieldType::Int32)
                *static_cast<qint32*>(p) = qint32(value);
            else if (f.type == FieldType::Int16)
                *static_cast<qint16*>(p) = qint16(value);
            else
                *static_cast<bool*>(p) = value != 0;
            break;
        }
        case FieldType::Double:
        case FieldType::Time: {
            // An INTEGER cell is accepted as well and read as a double.
            if (kind != SQLITE_FLOAT && kind != SQLITE_INTEGER)
                return bad(QStringLiteral("a value that is not a number"));
            const double value = sqlite3_column_double(s, column);
            // NaN compares false against both bounds, so without isfinite it would pass the range
            // check.
            if (!std::isfinite(value) || value < f.minimum || value > f.maximum)
                return bad(QString::number(value, 'g', 10));
            *static_cast<double*>(p) = value;
            break;
        }
        case FieldType::Text: {
            if (kind != SQLITE_TEXT)
                return bad(QStringLiteral("a value that is not a text"));
            const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(s, column));
            // The count is in UTF-16 units, so f.size limits units, not user-visible characters.
            // Calling text16 before bytes16 makes the byte count refer to the UTF-16 form.
            const int characters = sqlite3_column_bytes16(s, column) / 2;
            if (characters > f.size)
                return bad(QStringLiteral("a text of %1 characters").arg(characters));
            *static_cast<QString*>(p) = QString::fromUtf16(text, characters);
            break;
        }
        }
        ++column;
    }
    return {};
}

// Writes the schema-driven tables and all rows of `table` into the empty database `db`. On any
// failure it returns false with SQLite's message in *error and issues no COMMIT.
bool buildDatabase(sqlite3* db, const TableBase& table, QString* error)
{
    const TableSchema& schema = table.schema();
    QStringList columns;
    QStringList placeholders;
    for (const FieldDef& f : schema.fields) {
        columns << quoted(f.name) + QLatin1Char(' ') + sqlType(f.type);
        placeholders << QStringLiteral("?");
    }
    if (!exec(db, QStringLiteral("PRAGMA encoding='UTF-16le'; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                                 "PRAGMA locking_mode=EXCLUSIVE; BEGIN;"
                                 "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT);"
                                 "CREATE TABLE fields(position INTEGER, name TEXT, type TEXT, size INTEGER,"
                                 " minimum REAL, maximum REAL);"
                                 "CREATE TABLE rows(%1);")
                      .arg(columns.join(QLatin1Char(','))))) {
        *error = lastError(db);
        return false;
    }
    Statement meta = prepare(db, QStringLiteral("INSERT INTO meta VALUES(?,?)"));
    // The rows entry stores rowCount as text; readTableFile compares it with count(*) to detect
    // lost rows.
    const QList<std::pair<QString, QString>> metaRows = {
        {QStringLiteral("format"), QString::fromLatin1(kFormat)},
        {QStringLiteral("version"), QString::fromLatin1(kFormatVersion)},
        {QStringLiteral("table"), schema.name},
        {QStringLiteral("rows"), QString::number(table.rowCount())}};
    for (const auto& [key, value] : metaRows) {
        bindText(meta.get(), 1, key);
        bindText(meta.get(), 2, value);
        sqlite3_step(meta.get());
        // Reset lets the same statement take the next pair; both parameters are rebound each time.
        sqlite3_reset(meta.get());
    }
    Statement fields = prepare(db, QStringLiteral("INSERT INTO fields VALUES(?,?,?,?,?,?)"));
    int position = 1;
    for (const FieldDef& f : schema.fields) {
        // Positions start at 1, so layoutDifference's ORDER BY position yields the fields in
        // schema order.
        sqlite3_bind_int(fields.get(), 1, position++);
        bindText(fields.get(), 2, f.name);
        bindText(fields.get(), 3, fieldTypeName(f.type));
        sqlite3_bind_int(fields.get(), 4, f.size);
        // A bound that is not set is stored as NULL rather than as a number.
        f.hasMinimum() ? sqlite3_bind_double(fields.get(), 5, f.minimum) : sqlite3_bind_null(fields.get(), 5);
        f.hasMaximum() ? sqlite3_bind_double(fields.get(), 6, f.maximum) : sqlite3_bind_null(fields.get(), 6);
        sqlite3_step(fields.get());
        sqlite3_reset(fields.get());
    }
    Statement insert =
        prepare(db, QStringLiteral("INSERT INTO rows VALUES(%1)").arg(placeholders.join(QLatin1Char(','))));
    if (!insert) {
        *error = lastError(db);
        return false;
    }
    // The first row whose step does not finish stops the write with SQLite's reason.
    for (int row = 0; row < table.rowCount(); ++row) {
        bindRow(insert.get(), schema, table.rowData(row));
        if (sqlite3_step(insert.get()) != SQLITE_DONE) {
            *error = lastError(db);
            return false;
        }
        sqlite3_reset(insert.get());
    }
    // Nothing from BEGIN onwards is kept until this COMMIT succeeds.
    if (!exec(db, QStringLiteral("COMMIT;"))) {
        *error = lastError(db);
        return false;
    }
    return true;
}

// A missing key and a stored empty value both return an empty string; *ok tells them apart. The
// key is bound as SQLITE_STATIC because callers pass string literals.
QString metaValue(sqlite3* db, const char* key, bool* ok)
{
    Statement s = prepare(db, QStringLiteral("SELECT value FROM meta WHERE key=?"));
    *ok = false;
    if (!s)
        return {};
    sqlite3_bind_text(s.get(), 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(s.get()) != SQLITE_ROW)
        return {};
    *ok = true;
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
}

// Empty when the stored layout is exactly the table's.
QString layoutDifference(sqlite3* db, const TableSchema& schema)
{
    // Only name, type name and size are compared position by position. Stored minimum and maximum
    // are not compared; readRow checks each value against the schema's bounds instead.
    Statement s = prepare(db, QStringLiteral("SELECT name, type, size FROM fields ORDER BY position"));
    if (!s)
        return QStringLiteral("it has no field definitions");
    std::size_t i = 0;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1)));
        const int size = sqlite3_column_int(s.get(), 2);
        // This is checked before indexing schema.fields: with 5 stored fields against a 4-field
        // schema, the fifth stored field returns here.
        if (i >= schema.fields.size())
            return QStringLiteral("it has more fields than %1").arg(schema.name);
        const FieldDef& f = schema.fields[i];
        // A sample message: field 2 is Nazev Text(20) instead of Nazev Text(30).
        if (name != f.name || type != fieldTypeName(f.type) || size != f.size)
            return QStringLiteral("field %1 is %2 %3(%4) instead of %5 %6(%7)")
                .arg(i + 1)
                .arg(name, type)
                .arg(size)
                .arg(f.name, fieldTypeName(f.type))
                .arg(f.size);
        ++i;
    }
    // The loop stopped on an SQLite error, not at the end of the rows.
    if (rc != SQLITE_DONE)
        return lastError(db);
    if (i != schema.fields.size())
        return QStringLiteral("it has %1 fields instead of %2").arg(i).arg(schema.fields.size());
    return {};
}

// An SQLite file records its page size and page count in its header; a file
// cut short anywhere is shorter than they say.
QString truncation(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be opened");
    // An SQLite header is 100 bytes. The page size is a big-endian 16-bit value at offset 16,
    // where 1 stands for 65536. The page count is a big-endian 32-bit value at offset 28.
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QStringLiteral("it is not a table file of RallyDesk");
    const auto byte = [&](int i) { return quint32(quint8(header[i])); };
    quint32 pageSize = (byte(16) << 8) | byte(17);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = (byte(28) << 24) | (byte(29) << 16) | (byte(30) << 8) | byte(31);
    // Example: a page size of 4096 and 10 pages expect exactly 40960 bytes, so a 40000-byte file
    // is reported as damaged.
    const qint64 expected = qint64(pageSize) * qint64(pages);
    if (pages == 0 || file.size() != expected)
        return QStringLiteral("it is damaged: it holds %1 bytes instead of %2").arg(file.size()).arg(expected);
    return {};
}

} // namespace

// Messages name the schema's fileName rather than `path`. A failed open can still return a handle
// that carries the reason, so raw is read for the message and then closed.
bool writeTableDatabase(const TableBase& table, const QString& path, QString* error)
{
    const QString fileName = table.schema().fileName;
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        *error = QStringLiteral("The file %1 cannot be saved: %2").arg(fileName, raw ? lastError(raw) : QString());
        sqlite3_close(raw);
        return false;
    }
    Database db(raw);
    QString reason;
    if (!buildDatabase(db.get(), table, &reason)) {
        *error = QStringLiteral("The file %1 cannot be saved: %2").arg(fileName, reason);
        return false;
    }
    // release() hands the handle back so the close result can be checked; the Database deleter
    // would ignore it.
    if (sqlite3_close(db.release()) != SQLITE_OK) {
        *error = QStringLiteral("The file %1 cannot be saved: it cannot be closed.").arg(fileName);
        return false;
    }
    return true;
}

// Checks run from the cheapest to the most thorough: existence, file kind, header and size, format
// tag, table name, layout, declared and present row counts, and finally every value. Each failure
// goes through fail, which adds the file name.
bool readTableFile(const QString& path, TableBase& table, QString* error)
{
    const QString fileName = QFileInfo(path).fileName();
    auto fail = [&](const QString& reason) {
        *error = QStringLiteral("The file %1 cannot be read: %2.").arg(fileName, reason);
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("it does not exist"));
    // A link to a table file is read (a save replaces the link); anything
    // but a regular file is not.
    if (!info.isFile())
        return fail(QStringLiteral("it is not a regular file"));
    // This runs before SQLite opens the file, so a cut file is reported by its size rather than by
    // a later read error.
    const QString cut = truncation(path);
    if (!cut.isEmpty())
        return fail(cut);

    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        sqlite3_close(raw);
        return fail(QStringLiteral("it cannot be opened"));
    }
    Database db(raw);
    bool ok = false;
    if (metaValue(db.get(), "format", &ok) != QLatin1String(kFormat) || !ok)
        return fail(QStringLiteral("it is not a table file of RallyDesk"));
    const QString storedTable = metaValue(db.get(), "table", &ok);
    const TableSchema& schema = table.schema();
    if (storedTable != schema.name)
        return fail(QStringLiteral("it holds the table %1 instead of %2").arg(storedTable, schema.name));
    const QString difference = layoutDifference(db.get(), schema);
    if (!difference.isEmpty())
        return fail(QStringLiteral("it holds a different layout (%1)").arg(difference));
    const QString declared = metaValue(db.get(), "rows", &ok);
    bool isNumber = false;
    // Declared counts such as "12a" or "-1" are rejected before being compared with count(*).
    const qint64 expectedRows = declared.toLongLong(&isNumber);
    if (!ok || !isNumber || expectedRows < 0)
        return fail(QStringLiteral("it is damaged: its row count \"%1\" is not a count").arg(declared));
    Statement count = prepare(db.get(), QStringLiteral("SELECT count(*) FROM rows"));
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW)
        return fail(QStringLiteral("it is damaged (%1)").arg(lastError(db.get())));
    const qint64 presentRows = sqlite3_column_int64(count.get(), 0);
    if (presentRows != expectedRows)
        return fail(
            QStringLiteral("it is damaged: it holds %1 rows but declares %2").arg(presentRows).arg(expectedRows));

    // Rows go into this separate copy, so `table` stays untouched on every failure below.
    std::unique_ptr<TableBase> loaded = TableStorage::emptyCopy(table);
    // Sizing first lets readRow write each row in place through TableStorage::row.
    TableStorage::resize(*loaded, int(presentRows));
    Statement select = prepare(db.get(), QStringLiteral("SELECT * FROM rows ORDER BY rowid"));
    // The column count guards readRow's 0..n-1 column indexes against a rows table whose columns
    // differ from the layout in the fields table.
    if (!select || sqlite3_column_count(select.get()) != int(schema.fields.size()))
        return fail(QStringLiteral("its rows do not match its layout"));
    int row = 0;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        // Keeps the row index inside the storage sized to presentRows.
        if (row >= presentRows)
            return fail(QStringLiteral("it holds more rows than it declares"));
        const QString wrong = readRow(select.get(), schema, TableStorage::row(*loaded, row));
        if (!wrong.isEmpty())
            return fail(QStringLiteral("it is damaged: row %1, %2").arg(row + 1).arg(wrong));
        ++row;
    }
    if (rc != SQLITE_DONE)
        return fail(QStringLiteral("it is damaged (%1)").arg(lastError(db.get())));
    if (row != presentRows)
        return fail(QStringLiteral("it is incomplete: %1 of %2 rows").arg(row).arg(presentRows));
    // This is the only step that changes `table`, and it is reached only after every row has been
    // read.
    TableStorage::takeRows(table, *loaded);
    return true;
}

} // namespace rd
