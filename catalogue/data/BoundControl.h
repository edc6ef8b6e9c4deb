#pragma once

#include <QString>
#include <QVariant>

namespace catalogue::data {

// A control that shows one column of a data source's current row and lets the
// user change it. The data source puts values in with showValue() and takes
// them back with value() when it saves. A null QVariant means "empty".
class BoundControl
{
public:
    virtual ~BoundControl() = default;

    // Shows a value of the current row; afterwards isModified() is false.
    virtual void showValue(const QVariant& value) = 0;
    // What the control holds now; a null QVariant when it is empty.
    virtual QVariant value() const = 0;
    // True when the user (or the program) changed the value since showValue().
    virtual bool isModified() const = 0;
    // The name the user knows the field by ("Purchase Price"), for messages
    // about its value; empty when the column's name has to serve.
    virtual QString caption() const { return {}; }
};

} // namespace catalogue::data
