/*
 * Resolves a catalogue path against the program folder; the lookup itself is CataloguePaths'.
 */
#include "catalogue/main/CatalogueLocation.h"

#include "catalogue/data/CataloguePaths.h"

namespace catalogue::main {

QString CatalogueLocation::file(const QString& relativeForm) const
{
    return data::CataloguePaths::resolve(m_programFolder, relativeForm);
}

} // namespace catalogue::main
