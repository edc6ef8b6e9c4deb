#pragma once

#include "catalogue/reports/ReportLayout.h"

namespace catalogue::reports {

// The program's two reports, control by control in twips.
class ReportLayouts
{
public:
    // `Report`: the movie list, eight columns; bound to the query a print
    // command names.
    static const ReportLayout& movieList();
    // `LentOut`: title, borrower, the day it was lent and the price of each
    // movie lent out; bound to the query `LentOut`.
    static const ReportLayout& lentOut();
};

} // namespace catalogue::reports
