#pragma once

#include "platform/com/ComStatus.h"
#include "platform/com/Picture.h"
#include "platform/PropertyBag.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lanebarwidget {

// A bar's groups with their items, and its background picture: what a
// LanebarWidget keeps in its Contents text, and how that maps onto the
// control's entries in a property bag.
struct LanebarContents
{
    struct Item
    {
        QString caption;
        platform::com::PictureRef picture;
    };
    struct Group
    {
        QString caption;
        QList<Item> items;
    };

    QList<Group> groups;
    platform::com::PictureRef background;

    // Reads a Contents text. A text that is not of the documented form fails
    // (1001) and gives nothing; a picture that cannot be read leaves its item
    // (or the background) without one and is described in `pictureProblems`.
    static platform::com::ComStatus fromJson(const QString& text, LanebarContents& contents,
                                             QStringList& pictureProblems);
    // Compact JSON, each picture as its bytes.
    QString toJson() const;

    // The groups, items and background as the control stored them.
    static LanebarContents fromBag(const platform::PropertyBag& bag);
    // Writes them under the control's entry names, each with its default.
    void writeInto(platform::PropertyBag& bag) const;
    // Whether an entry (or a property the control reports) belongs to the
    // groups, items or background.
    static bool isContentsEntry(const QString& name);
};

} // namespace lanebarwidget
