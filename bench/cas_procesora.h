#pragma once

#include <sys/resource.h>

// Processor seconds of the whole process so far, every thread's summed.
inline double CasProcesora() {
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           1e-6 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}
