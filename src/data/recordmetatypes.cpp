#include "follow_data_s.h"
#include "tweet_data_s.h"

#include <QtGlobal>

namespace {

// Widgets put these records into QVariants and queued signals from the
// start, so they are known before main() runs.
void registerRecordMetaTypes()
{
    qRegisterMetaType<Tweet_Data_S>("Tweet_Data_S");
    qRegisterMetaType<Follow_Data_S>("Follow_Data_S");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerRecordMetaTypes)
