#include "catalogue/cli/CompanionContext.h"

namespace catalogue::cli {

namespace {

void write(FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

CompanionContext::CompanionContext(const QString& programFolder, FILE* out, FILE* err)
    : m_programFolder(programFolder), m_out(out), m_err(err)
{}

std::unique_ptr<data::CatalogueConnection>
CompanionContext::openCatalogue(data::CatalogueConnection::Access access) const
{
    const auto location = data::CatalogueLocation::choose(m_programFolder, m_catalogueFile);
    location.prepare();
    return std::make_unique<data::CatalogueConnection>(
        location.file(), data::CatalogueConnection::DefaultBusyTimeoutMs, access);
}

void CompanionContext::print(const QString& text) const
{
    write(m_out, text);
}

void CompanionContext::tell(const QString& text) const
{
    write(m_err, text);
}

} // namespace catalogue::cli
