#pragma once

#include <QString>
#include <QVariant>

// What the forms read from a record handed over in a QVariant, whether it
// is a Tweet_Data_S or a Follow_Data_S.
namespace RecordFields {

QString name(const QVariant &record);
bool isFollowing(const QVariant &record);

} // namespace RecordFields
