#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/ComStatus.h"

#include <memory>
#include <QDialog>
#include <QList>

class QDialogButtonBox;
class QPushButton;
class QTabWidget;

namespace platform::com {
class IPropertyPage;
}

namespace platform {

// The frame a host shows a control's design pages in: one tab per page, with
// the page's caption, and OK, Cancel and Apply. Apply is offered while any
// page is marked changed. A page gets the show notice the first time its tab
// comes up; OK and Apply give the apply notice to every page shown so far,
// which then counts as unchanged. Cancel closes without an apply notice.
class PropertyPageFrame : public QDialog
{
    Q_OBJECT

public:
    // Shows the pages that `control` names, made through the component
    // registry, for that one control, modally over `parent`, with page
    // `initialPage` on top. Fails when the control names no pages or a page
    // cannot be made; nothing is shown then.
    static com::ComStatus openPages(QWidget* parent, const com::ObjectRef& control,
                                    const QString& title = {}, int initialPage = 0);

    // Makes the pages the control names, in its order.
    static com::ComStatus createPages(const com::ObjectRef& control, QList<com::ObjectRef>& pages);

    // A frame over pages already made, for the selected objects.
    PropertyPageFrame(const QList<com::ObjectRef>& pages, const QList<com::ObjectRef>& selection,
                      QWidget* parent = nullptr, int initialPage = 0);
    ~PropertyPageFrame() override;

    QPushButton* okButton() const;
    QPushButton* cancelButton() const;
    QPushButton* applyButton() const;
    QTabWidget* tabs() const { return m_tabs; }

    // Every page shown so far gets the apply notice.
    void apply();

private:
    class Site;
    struct Page
    {
        com::ObjectRef object;
        std::shared_ptr<com::IPropertyPage> page;
        std::shared_ptr<Site> site;
        bool shown = false;
        bool changed = false;
    };

    void showPage(int index);
    void pageChanged();
    void accept() override;

    QTabWidget* m_tabs;
    QDialogButtonBox* m_buttons;
    QList<Page> m_pages;
};

} // namespace platform
