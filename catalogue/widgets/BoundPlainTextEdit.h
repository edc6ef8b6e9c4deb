#pragma once

#include "catalogue/widgets/BoundWidget.h"

#include <QPlainTextEdit>

namespace catalogue::widgets {

// A multi-line text box bound to a column, with a length limit in UTF-16
// units: typing or pasting beyond the limit keeps only the whole characters
// that fit (see TextLengthLimit). A longer stored text is shown
// whole and kept as it is unless the user edits it.
class BoundPlainTextEdit : public QPlainTextEdit, public BoundWidget
{
    Q_OBJECT

public:
    explicit BoundPlainTextEdit(QWidget* parent = nullptr);

    // 0 means no limit.
    void setMaxLength(int characters);
    int maxLength() const { return m_maxLength; }

protected:
    void display(const QVariant& value) override;
    QVariant held() const override;

private:
    void keepWithinLimit(int position, int charsRemoved, int charsAdded);

    int m_maxLength = 0;
    bool m_showingStoredText = false;
};

} // namespace catalogue::widgets
