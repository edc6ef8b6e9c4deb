#pragma once

#include "tests/catalogue/support/CatalogueCopy.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// A program folder of its own for a test: a copy of the delivered catalogue
// holding the movies the test asks for, as Data/data.mdb, beside copies of the
// built program folder's star picture, placeholder cover and help pages
// (REELHAUS_APP_DIR).
class CatalogueFixture
{
public:
    // Each movie is a map from column name to value; columns left out stay empty.
    explicit CatalogueFixture(const QList<QVariantMap>& movies);

    bool isValid() const { return m_valid; }
    QString programFolder() const { return m_copy.folder(); }
    QString catalogueFile() const;

    // The stored value of a column of the movie at `row`, in the table's order.
    QVariant stored(int row, const QString& column) const;
    // The stored values of a column of every movie, in the table's order.
    QVariantList storedColumn(const QString& column) const;
    // From now on the catalogue refuses every change to its movies (adding,
    // changing, deleting), as a full disk or a locked file would, with this
    // reason.
    void refuseChanges(const QString& reason) const;
    void removeFile(const QString& relativePath) const;
    // The catalogue as the program wrote it before it kept sort keys.
    void makeOlder() const { m_copy.dropSortKeys(); }
    // Straight to the file, without the data layer in between.
    void exec(const QString& sql) const { m_copy.exec(sql); }
    QVariantList column(const QString& sql) const { return m_copy.column(sql); }

private:
    CatalogueCopy m_copy;
    bool m_valid = false;
};
