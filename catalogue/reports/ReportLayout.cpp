/*
 * Finds a layout's section by its kind; the layout must hold that kind, because the match is
 * dereferenced.
 */
#include "catalogue/reports/ReportLayout.h"

#include <algorithm>

namespace catalogue::reports {

const ReportSection& ReportLayout::section(SectionKind kind) const
{
    const auto found = std::find_if(sections.cbegin(), sections.cend(),
                                    [kind](const ReportSection& s) { return s.kind == kind; });
    Q_ASSERT(found != sections.cend());
    return *found;
}

} // namespace catalogue::reports
