#pragma once

// Settings of the process made once, first thing in main(), before any
// thread or allocation that they would govern.
class ProcessTuning
{
public:
    static void apply();

private:
    static void setAllocator();
    static void setTimeZoneFile();
};
