/*
 * Keeps the catalogue's tables and columns in one constant list in memory and answers questions
 * about names, kinds and text sizes by searching it. The lookups that take a table find it first
 * with tableNamed, then the column with columnNamed, both without regard to case. A failed search
 * gives a neutral answer rather than an error: an empty string or list, the Text kind, or 0. The
 * database itself is not consulted, so the list and the schema file have to be changed together.
 */
#include "catalogue/data/CatalogueSchema.h"

#include <algorithm>
#include <vector>

namespace catalogue::data {

namespace {

// The limit defaults to 0, so entries of the other kinds, and text without a limit such as
// CoverLocation, leave it out.
struct Column
{
    QString name;
    ColumnKind kind;
    int textLimit = 0; // UTF-16 units a text column holds; 0 for no limit
};

// The size of a text column filled from a lookup list, and of the list itself.
constexpr int ListTextLimit = 50;

struct Table
{
    QString name;
    std::vector<Column> columns;
};

// Built on the first call and constant from then on, so the pointers that tableNamed and
// columnNamed return into it stay valid.
const std::vector<Table>& tables()
{
    using K = ColumnKind;
    // One column a line, in stored order, as the schema file lists them.
    // clang-format off
    static const std::vector<Table> all{
        {"Movies",
         {{"Title", K::Text, 200},
          {"Rating", K::Text, ListTextLimit},
          {"Genre", K::Text, ListTextLimit},
          {"Length", K::WholeNumber},
          {"Media", K::Text, ListTextLimit},
          {"MyRating", K::Stars},
          {"Location", K::Text, 100},
          {"MovieNumber", K::Text, 100},
          {"Director_Producer", K::Text, 200},
          {"Staring", K::Text, 200},
          {"Plot", K::Text, 255},
          {"SpecialFeatures", K::Text, 255},
          {"PictureFormat", K::Text, ListTextLimit},
          {"AudioFormat", K::Text, ListTextLimit},
          {"No Discs", K::WholeNumber},
          {"Purchase Cost", K::Money},
          {"Purchase Date", K::Date},
          {"Rated", K::YesNo},
          {"Last Viewed", K::Date},
          {"LentOut", K::YesNo},
          {"Lent To", K::Text, 10},
          {"Date Lent", K::Date},
          {"CoverLocation", K::Text}}},
        {"Rating", {{"Rating", K::Text, ListTextLimit}}},
        {"Catagories", {{"Catagory", K::Text, ListTextLimit}}},
        {"Media", {{"Media", K::Text, ListTextLimit}}},
        {"Picture Format", {{"Format", K::Text, ListTextLimit}}},
        {"Audio Format", {{"Format", K::Text, ListTextLimit}}},
    };
    // clang-format on
    return all;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Returns nullptr for an unknown name; callers test for it before they look for a column.
const Table* tableNamed(const QString& name)
{
    const auto& all = tables();
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&](const Table& t) { return sameName(t.name, name); });
    return it == all.end() ? nullptr : &*it;
}

const Column* columnNamed(const Table& table, const QString& name)
{
    const auto it = std::find_if(table.columns.begin(), table.columns.end(),
                                 [&](const Column& c) { return sameName(c.name, name); });
    return it == table.columns.end() ? nullptr : &*it;
}

} // namespace

// The list is made once from tables(), so a table added there appears here as well.
const QStringList& CatalogueSchema::tableNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const Table& t : tables())
            list << t.name;
        return list;
    }();
    return names;
}

QStringList CatalogueSchema::columnNames(const QString& table)
{
    QStringList names;
    if (const Table* t = tableNamed(table)) {
        for (const Column& c : t->columns)
            names << c.name;
    }
    return names;
}

// Text is also the answer for an unknown name; a caller that must tell the two apart can ask
// findColumn, which returns an empty string then.
ColumnKind CatalogueSchema::columnKind(const QString& table, const QString& column)
{
    const Table* t = tableNamed(table);
    const Column* c = t ? columnNamed(*t, column) : nullptr;
    return c ? c->kind : ColumnKind::Text;
}

// For example ("movies", "PLOT") gives 255, while the number column "Length" gives 0.
int CatalogueSchema::textLimit(const QString& table, const QString& column)
{
    const Table* t = tableNamed(table);
    const Column* c = t ? columnNamed(*t, column) : nullptr;
    return c ? c->textLimit : 0;
}

QString CatalogueSchema::findTable(const QString& name)
{
    const Table* t = tableNamed(name);
    return t ? t->name : QString();
}

// Turns a name in any case into the stored one: ("movies", "no discs") gives "No Discs".
QString CatalogueSchema::findColumn(const QString& table, const QString& name)
{
    const Table* t = tableNamed(table);
    const Column* c = t ? columnNamed(*t, name) : nullptr;
    return c ? c->name : QString();
}

// Tables are searched in the order of tables(), so Movies comes first. The result is the spelling
// alone; it does not say which table matched, and "Format" belongs to two of them.
QString CatalogueSchema::findColumnInAnyTable(const QString& name)
{
    for (const Table& t : tables()) {
        if (const Column* c = columnNamed(t, name))
            return c->name;
    }
    return {};
}

} // namespace catalogue::data
