#pragma once

// Included before anything else in every test (see tests/CMakeLists.txt).
// MURMELO_TEST_TIME_SCALE in the environment (a whole number, 1 when unset)
// stretches the time limit of every QTRY_ wait, for slow runs such as the
// armhf build's tests under emulation. All QTRY_ macros, with or without a
// limit of their own, reach QTRY_IMPL, so the tests themselves stay as they
// are. The rest of QTRY_IMPL is Qt 5.15's own.
#include <QtTest/qtestcase.h>

namespace TestTimeScale {
int scaled(int milliseconds);
}

#undef QTRY_IMPL
#define QTRY_IMPL(expr, timeout) \
    const int qt_test_step = timeout < 350 ? timeout / 7 + 1 : 50; \
    const int qt_test_timeoutValue = TestTimeScale::scaled(timeout); \
    { QTRY_LOOP_IMPL((expr), qt_test_timeoutValue, qt_test_step); } \
    QTRY_TIMEOUT_DEBUG_IMPL((expr), qt_test_timeoutValue, qt_test_step)
