#pragma once

#include "catalogue/widgets/BoundWidget.h"

#include <QObject>
#include <QString>

namespace catalogue::widgets {

// A text bound to a column that the window holds but never shows: the
// rating digit behind the stars, the path behind the cover. Not a widget, so
// screen readers meet no hidden, unnamed field.
class BoundText : public QObject, public BoundWidget
{
    Q_OBJECT

public:
    explicit BoundText(QObject* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

protected:
    void display(const QVariant& value) override;
    QVariant held() const override;

private:
    QString m_text;
};

} // namespace catalogue::widgets
