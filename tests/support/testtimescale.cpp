#include "testtimescale.h"

#include <QtGlobal>

namespace TestTimeScale {

// The factor is read once; unset, zero or negative values give 1, so under a scale of 3 a 5000 ms
// limit becomes 15000.
int scaled(int milliseconds)
{
    static const int factor = qMax(1, qEnvironmentVariableIntValue("MURMELO_TEST_TIME_SCALE"));
    return milliseconds * factor;
}

} // namespace TestTimeScale
