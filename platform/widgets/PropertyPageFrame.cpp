/*
 * Creates the design pages a control names and shows them as tabs of one dialog. Each page gets a
 * site carrying its index, through which it marks itself changed; Apply is enabled while any mark
 * is set. A page gets its show notice the first time its tab comes up, and only pages that had it
 * are written on Apply or OK. Tabs and m_pages share their indexes.
 */
#include "platform/widgets/PropertyPageFrame.h"

#include "platform/com/ComponentRegistry.h"
#include "platform/com/IPropertyPage.h"
#include "platform/com/ISpecifyPropertyPages.h"

#include <algorithm>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace platform {

using com::ComError;
using com::ComStatus;
using com::ObjectRef;

// Takes one page's changed mark to the frame.
class PropertyPageFrame::Site : public com::IPropertyPageSite
{
public:
    Site(PropertyPageFrame& frame, int index) : m_frame(&frame), m_index(index) {}

    void setChanged(bool changed) override
    {
        // A page may outlive its frame by a moment while both end.
        if (!m_frame)
            return;
        m_frame->m_pages[m_index].changed = changed;
        m_frame->pageChanged();
    }

    void detach() { m_frame = nullptr; }

private:
    // Not owned. The frame's destructor clears it through detach, because the page is handed
    // shared ownership of this site and may keep it after the frame is gone.
    PropertyPageFrame* m_frame;
    int m_index;
};

ComStatus PropertyPageFrame::createPages(const ObjectRef& control, QList<ObjectRef>& pages)
{
    pages.clear();
    const auto named = com::queryInterface<com::ISpecifyPropertyPages>(control);
    const QStringList classIds = named ? named->PropertyPages() : QStringList();
    if (classIds.isEmpty())
        return ComError(ComError::kMemberNotFound, QString(),
                        QStringLiteral("The control has no property pages."));
    for (const QString& classId : classIds) {
        ObjectRef page;
        // One failing class ends the whole call; pages made before it stay in the list, which
        // openPages then drops.
        if (ComStatus created = com::ComponentRegistry::createInstance(classId, page); !created)
            return created;
        if (!com::queryInterface<com::IPropertyPage>(page))
            return ComError(com::ComponentRegistry::kCannotCreateObject, QString(),
                            QStringLiteral("The class %1 is not a property page.").arg(classId));
        pages.append(page);
    }
    return ComStatus::ok();
}

ComStatus PropertyPageFrame::openPages(QWidget* parent, const ObjectRef& control,
                                       const QString& title, int initialPage)
{
    QList<ObjectRef> pages;
    if (ComStatus created = createPages(control, pages); !created)
        return created;
    PropertyPageFrame frame(pages, {control}, parent, initialPage);
    if (!title.isEmpty())
        frame.setWindowTitle(title);
    // The dialog's result is not passed on: Cancel also ends in ok, as only a failure to make the
    // pages is an error.
    frame.exec();
    return ComStatus::ok();
}

PropertyPageFrame::PropertyPageFrame(const QList<ObjectRef>& pages,
                                     const QList<ObjectRef>& selection, QWidget* parent,
                                     int initialPage)
    : QDialog(parent), m_tabs(new QTabWidget(this)),
      m_buttons(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this))
{
    setObjectName(QStringLiteral("PropertyPageFrame"));
    setWindowTitle(QStringLiteral("Property Pages"));
    okButton()->setText(QStringLiteral("OK"));
    cancelButton()->setText(QStringLiteral("Cancel"));
    applyButton()->setText(QStringLiteral("&Apply"));
    applyButton()->setEnabled(false);

    for (const ObjectRef& object : pages) {
        const auto page = com::queryInterface<com::IPropertyPage>(object);
        if (!page)
            continue;
        // Objects that are not pages take no index: given a page, another object and a page, the
        // last gets index 1 and tab 1.
        const int index = int(m_pages.size());
        auto site = std::make_shared<Site>(*this, index);
        // The entry goes in before the page gets its site, because setChanged looks it up by index
        // and the page may call it at once.
        m_pages.append({object, page, site});
        page->setPageSite(site);
        page->setSelectedObjects(selection);
        m_tabs->addTab(page->widget(), page->caption());
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_buttons);

    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &PropertyPageFrame::accept);
    connect(applyButton(), &QPushButton::clicked, this, &PropertyPageFrame::apply);
    setFixedSize(sizeHint());
    // Connected only after the tabs are added: the first addTab makes its page current and would
    // otherwise show page 0 even when another is asked for.
    connect(m_tabs, &QTabWidget::currentChanged, this, &PropertyPageFrame::showPage);
    m_tabs->setCurrentIndex(std::clamp(initialPage, 0, int(m_pages.size()) - 1));
    // When the wanted tab is current already, setCurrentIndex sends no signal, so the page is
    // shown here; when a signal did come, showPage finds the page shown and returns.
    showPage(m_tabs->currentIndex());
}

PropertyPageFrame::~PropertyPageFrame()
{
    // Pages leaving their tabs as they end must not be shown any more.
    disconnect(m_tabs, nullptr, this, nullptr);
    for (Page& page : m_pages)
        page.site->detach();
}

QPushButton* PropertyPageFrame::okButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

QPushButton* PropertyPageFrame::cancelButton() const
{
    return m_buttons->button(QDialogButtonBox::Cancel);
}

QPushButton* PropertyPageFrame::applyButton() const
{
    return m_buttons->button(QDialogButtonBox::Apply);
}

void PropertyPageFrame::showPage(int index)
{
    if (index < 0 || index >= m_pages.size() || m_pages[index].shown)
        return;
    m_pages[index].shown = true;
    m_pages[index].page->showSelection();
}

void PropertyPageFrame::apply()
{
    for (Page& page : m_pages) {
        // Pages that never had their show notice are left out; shown ones are written even when
        // unmarked.
        if (!page.shown)
            continue;
        page.page->applyChanges();
        // Cleared after applyChanges, so a mark the page sets while writing does not last.
        page.changed = false;
    }
    pageChanged();
}

void PropertyPageFrame::accept()
{
    // Settings are written while the dialog is still open; the base accept then closes it.
    apply();
    QDialog::accept();
}

void PropertyPageFrame::pageChanged()
{
    const bool anyChanged = std::any_of(m_pages.cbegin(), m_pages.cend(),
                                        [](const Page& page) { return page.changed; });
    applyButton()->setEnabled(anyChanged);
}

} // namespace platform
