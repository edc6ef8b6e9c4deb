#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/IDispatch.h"
#include "platform/FormFile.h"

#include <memory>
#include <optional>
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;

namespace catalogue::main {

// `Lanebar1`, the media filter bar of the main window. The program knows the
// Lanebar control only by its type library: it creates it by class identifier
// through the component registry, loads the instance stored with the main
// window's form, drives it by dispatch identifier and listens to one event,
// MenuItemSelected.
//
// A form designer's work reaches the bar through forms/Main.form.json in the
// program folder, which takes the place of the built-in form; a damaged file
// there is reported and the built-in form is used.
//
// When the control cannot be created or set up (its library is missing or
// not registered), a notice stands in its place and the program goes on
// without a filter: the grid keeps listing every movie.
class MediaFilterBar : public QObject
{
    Q_OBJECT

public:
    // The bar's place on the form, in twips.
    static QRect placeInTwips();

    // Creates the control on `form` and loads its stored settings.
    MediaFilterBar(QWidget& form, const QString& programFolder, QObject* parent = nullptr);
    ~MediaFilterBar() override;

    // The five filter items in order, each with its caption and the icon from
    // the program folder's ect folder. An icon that is missing or unreadable
    // leaves its item without a picture; the other items are filled all the
    // same. A control that refuses a setting is reported as unavailable.
    void fillItems();

    bool isAvailable() const { return m_dispatch != nullptr; }
    // What went wrong, for a bar that is not available.
    QString problem() const { return m_problem; }
    // The control by dispatch identifier; nullptr when it is not available.
    platform::com::IDispatch* dispatch() const { return m_dispatch.get(); }
    // The control's widget, or the notice in its place.
    QWidget* widget() const;

signals:
    // The user chose item `item` of the open group.
    void itemSelected(int item);

private:
    bool createControl(QWidget& form);
    bool loadStoredInstance(QWidget& form);
    std::optional<platform::FormInstance> designedInstance(QWidget& form) const;
    void dropControl();
    void fillItem(int item, const QString& caption, const QString& iconPath);
    bool setProperty(int32_t dispId, const platform::com::DispatchValue& value, bool byReference);
    void standInNotice(QWidget& form, const QString& problem);

    QString m_programFolder;
    platform::com::ObjectRef m_object;
    std::shared_ptr<platform::com::IDispatch> m_dispatch;
    QPointer<QWidget> m_controlWidget;
    QLabel* m_notice = nullptr;
    QString m_problem;
};

} // namespace catalogue::main
