#pragma once

#include "catalogue/data/CatalogueFileIdentity.h"
#include "catalogue/data/DataError.h"

namespace catalogue::data {

// A write refused because the catalogue file at the path is no longer the one
// the connection opened (see CatalogueFileIdentity). Nothing was written; the
// bound controls keep what was typed. Once refused, every later write of the
// connection is refused the same way: the program should open the catalogue
// anew from its path.
class CatalogueFileChanged : public DataError
{
public:
    CatalogueFileChanged(const QString& message, CatalogueFileIdentity::Change change)
        : DataError(message), m_change(change)
    {}

    CatalogueFileIdentity::Change change() const { return m_change; }
    // Whether a file lies at the path now, which could be opened in its place.
    bool anotherFileIsThere() const { return m_change != CatalogueFileIdentity::Change::Deleted; }

private:
    CatalogueFileIdentity::Change m_change;
};

} // namespace catalogue::data
