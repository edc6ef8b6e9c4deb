#pragma once

#include "catalogue/data/BoundControl.h"

// A bound control without a widget: the test types into it with type().
class FakeControl : public catalogue::data::BoundControl
{
public:
    void showValue(const QVariant& value) override
    {
        m_value = value;
        m_modified = false;
        ++shown;
    }
    QVariant value() const override { return m_value; }
    bool isModified() const override { return m_modified; }

    void type(const QVariant& value)
    {
        m_value = value;
        m_modified = true;
    }

    int shown = 0;

private:
    QVariant m_value;
    bool m_modified = false;
};
