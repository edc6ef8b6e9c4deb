#pragma once

#include "catalogue/widgets/BoundWidget.h"

#include <QComboBox>
#include <QPointer>

namespace catalogue::data {
class DataSource;
}

namespace catalogue::widgets {

// A drop-down bound to a text column whose list comes from one column of a
// second data source (a lookup table). The value is the text itself: any text
// may be typed, in the list or not, and an empty value shows an empty field.
// The list is read again whenever the list source is refreshed. A long entry
// shows from its start, as in a text box.
class BoundComboBox : public QComboBox, public BoundWidget
{
    Q_OBJECT

public:
    explicit BoundComboBox(QWidget* parent = nullptr);

    void setListSource(catalogue::data::DataSource* source, const QString& column);
    // The most UTF-16 units that may be typed, as TextLengthLimit cuts them; 0 for no limit.
    void setLengthLimit(int units);
    int lengthLimit() const;
    // Reads the list from the list source's record set; keeps the typed text.
    void reloadList();

protected:
    void display(const QVariant& value) override;
    QVariant held() const override;

private:
    QPointer<catalogue::data::DataSource> m_listSource;
    QString m_listColumn;
};

} // namespace catalogue::widgets
