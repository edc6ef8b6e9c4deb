#pragma once

#include <QLabel>
#include <QUrl>

namespace catalogue::main {

// A label that looks and acts like a web link: blue, underlined, a hand
// pointer, and a click opens its address with the desktop's handler.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    LinkLabel(const QString& caption, const QUrl& address, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QUrl m_address;
};

} // namespace catalogue::main
