#pragma once

#include <QtDesigner/QExtensionFactory>

// Gives every LanebarWidget on a Designer form its task menu.
class LanebarTaskMenuFactory : public QExtensionFactory
{
    Q_OBJECT

public:
    explicit LanebarTaskMenuFactory(QExtensionManager* parent = nullptr);

protected:
    QObject* createExtension(QObject* object, const QString& interfaceId,
                             QObject* parent) const override;
};
