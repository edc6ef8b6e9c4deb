#pragma once

#include "platform/PropertyBag.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// One control placed on a host form: its name on the form ("Lanebar1"), the
// program identifier of its class, and its stored settings.
struct FormInstance
{
    QString name;
    QString className;
    PropertyBag bag;
};

// The host's stored form: its control instances with their property bags,
// kept as a JSON document. Each entry keeps its kind, pictures their encoded
// bytes (base64), and each instance the container's entries ahead of the
// control's, both in the order they were written.
//
// Reading is strict about the document and lenient about entries: data that
// is not a form file at all throws FormFileError, while an entry that cannot
// be taken (no name, no value, a picture that does not decode, a number
// outside every kind) is left out, so that its control reads the default, and
// is described in warnings(). An entry whose value has another kind than the
// one it names is kept with the kind of its value: the control converts it.
class FormFile
{
public:
    static FormFile fromJson(const QByteArray& data);
    static FormFile load(const QString& path);

    QByteArray toJson() const;
    void save(const QString& path) const;

    QList<FormInstance>& instances() { return m_instances; }
    const QList<FormInstance>& instances() const { return m_instances; }
    // Matched without regard to case; nullptr when the form has no such instance.
    FormInstance* instance(const QString& name);

    const QStringList& warnings() const { return m_warnings; }

private:
    QList<FormInstance> m_instances;
    QStringList m_warnings;
};

} // namespace platform
