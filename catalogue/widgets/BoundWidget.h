#pragma once

#include "catalogue/data/BoundControl.h"

namespace catalogue::widgets {

// The bookkeeping every bound widget shares. The widget shows a stored value
// through display() and says what it holds through held(); it counts as
// modified when that differs from what it held right after the value was
// shown. While unmodified, value() gives the stored value back untouched, so
// a text longer than the box's limit, or a date the picker cannot show, is
// never cut short by a save.
class BoundWidget : public catalogue::data::BoundControl
{
public:
    void showValue(const QVariant& value) final;
    QVariant value() const final;
    bool isModified() const final;
    // The widget's accessible name without its closing colon: "Minutes:"
    // gives "Minutes".
    QString caption() const override;

protected:
    // Puts a stored value (null for empty) into the widget.
    virtual void display(const QVariant& value) = 0;
    // What the widget holds now: null when it is empty.
    virtual QVariant held() const = 0;

private:
    QVariant m_stored;
    QVariant m_heldWhenShown;
};

} // namespace catalogue::widgets
