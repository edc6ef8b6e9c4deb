#include "catalogue/data/CatalogueSchema.h"

#include <algorithm>
#include <vector>

namespace catalogue::data {

namespace {

struct Column
{
    QString name;
    ColumnKind kind;
};

struct Table
{
    QString name;
    std::vector<Column> columns;
};

const std::vector<Table>& tables()
{
    using K = ColumnKind;
    // One column a line, in stored order, as the schema file lists them.
    // clang-format off
    static const std::vector<Table> all{
        {"Movies",
         {{"Title", K::Text},
          {"Rating", K::Text},
          {"Genre", K::Text},
          {"Length", K::WholeNumber},
          {"Media", K::Text},
          {"MyRating", K::Stars},
          {"Location", K::Text},
          {"MovieNumber", K::Text},
          {"Director_Producer", K::Text},
          {"Staring", K::Text},
          {"Plot", K::Text},
          {"SpecialFeatures", K::Text},
          {"PictureFormat", K::Text},
          {"AudioFormat", K::Text},
          {"No Discs", K::WholeNumber},
          {"Purchase Cost", K::Money},
          {"Purchase Date", K::Date},
          {"Rated", K::YesNo},
          {"Last Viewed", K::Date},
          {"LentOut", K::YesNo},
          {"Lent To", K::Text},
          {"Date Lent", K::Date},
          {"CoverLocation", K::Text}}},
        {"Rating", {{"Rating", K::Text}}},
        {"Catagories", {{"Catagory", K::Text}}},
        {"Media", {{"Media", K::Text}}},
        {"Picture Format", {{"Format", K::Text}}},
        {"Audio Format", {{"Format", K::Text}}},
    };
    // clang-format on
    return all;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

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

ColumnKind CatalogueSchema::columnKind(const QString& table, const QString& column)
{
    const Table* t = tableNamed(table);
    const Column* c = t ? columnNamed(*t, column) : nullptr;
    return c ? c->kind : ColumnKind::Text;
}

QString CatalogueSchema::findTable(const QString& name)
{
    const Table* t = tableNamed(name);
    return t ? t->name : QString();
}

QString CatalogueSchema::findColumn(const QString& table, const QString& name)
{
    const Table* t = tableNamed(table);
    const Column* c = t ? columnNamed(*t, name) : nullptr;
    return c ? c->name : QString();
}

QString CatalogueSchema::findColumnInAnyTable(const QString& name)
{
    for (const Table& t : tables()) {
        if (const Column* c = columnNamed(t, name))
            return c->name;
    }
    return {};
}

} // namespace catalogue::data
